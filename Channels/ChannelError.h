#pragma once
// The imaging library's one exception class and its fixed messages.

#include "Platform/Core/Exceptions.h"

namespace Channels {

class EChannelError : public Platform::Exception {
public:
  using Platform::Exception::Exception;
};

inline constexpr const char* SUnableToCreateDIBSection = "Unable to Create DIB Section!";
inline constexpr const char* SOnly256ColorBitmaps = "Channels support 256-colors bitmaps only!";
inline constexpr const char* SInvalidStreamFormat = "Invalid stream format!";

} // namespace Channels
