#pragma once
// Helpers that write components to text and read them back, so tests can state forms as text.

#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Streams.h"

#include <memory>
#include <string>

namespace TestClasses {

inline std::string BinaryToText(Platform::TMemoryStream& Binary) {
  Binary.SetPosition(0);
  Platform::TMemoryStream Text;
  Platform::ObjectBinaryToText(Binary, Text);
  return std::string(Text.Bytes().begin(), Text.Bytes().end());
}

inline std::string ToText(Platform::TComponent* C, Platform::TComponent* Ancestor = nullptr) {
  Platform::TMemoryStream Binary;
  Platform::WriteDescendent(Binary, C, Ancestor);
  return BinaryToText(Binary);
}

inline void ToStream(const std::string& Text, Platform::TMemoryStream& In) {
  In.WriteBuffer(Text.data(), static_cast<Platform::Integer>(Text.size()));
  In.SetPosition(0);
}

// Reads a text form into Into.
inline Platform::TComponent* ReadText(const std::string& Text, Platform::TComponent* Into) {
  Platform::TMemoryStream In;
  ToStream(Text, In);
  return Platform::ReadComponentFile(In, Into);
}

// Reads a text form into a new instance of its class, which must be a T.
template <typename T> std::unique_ptr<T> FromText(const std::string& Text) {
  Platform::TMemoryStream In;
  ToStream(Text, In);
  std::unique_ptr<Platform::TComponent> C = Platform::ReadComponentFile(In);
  T* Typed = dynamic_cast<T*>(C.get());
  if (Typed != nullptr) C.release();
  return std::unique_ptr<T>(Typed);
}

} // namespace TestClasses
