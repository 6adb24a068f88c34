#pragma once
// Parsing of the values the commands take on the command line. Each parser raises
// EArgumentError with a message naming what was wrong.

#include "Channels/Aligns.h"
#include "Platform/Core/Colors.h"
#include "Platform/Core/Exceptions.h"

#include <string>

namespace TavrelCli {

class EArgumentError : public Platform::Exception {
public:
  using Platform::Exception::Exception;
};

// Coordinates are kept well inside 32 bits so that no later sum can overflow.
constexpr long MaxCoordinate = 1 << 24;

// An integer in [Min, Max].
long ParseInteger(const std::string& Option, const std::string& Text, long Min, long Max);
// "X,Y".
Platform::TPoint ParsePoint(const std::string& Option, const std::string& Text);
// "WxH", each from 1 to MaxSide.
Platform::TPoint ParseSize(const std::string& Option, const std::string& Text, long MaxSide);
// "L,T,R,B", right not before left and bottom not above top (an empty rectangle is allowed).
Platform::TRect ParseRect(const std::string& Option, const std::string& Text);
// "none" (clNone) or any colour Platform::TextToColor reads: clRed and the other identifiers,
// "#RRGGBB" (red first, as in web colours), "$00BBGGRR" or a decimal TColor value.
Platform::TColor ParseColor(const std::string& Option, const std::string& Text);
// A TAligns identifier such as "aCenter".
Channels::TAligns ParseAlign(const std::string& Option, const std::string& Text);

} // namespace TavrelCli
