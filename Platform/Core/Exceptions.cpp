/*
 * Formats in two passes, the first measuring and the second writing.
 */
#include "Platform/Core/Exceptions.h"

#include <cstdarg>
#include <cstdio>

namespace Platform {

std::string Format(const char* Fmt, ...) {
  va_list Args;
  va_start(Args, Fmt);
  va_list Copy;
  // A va_list is used up by the call it is given to, so the measuring pass gets a copy.
  va_copy(Copy, Args);
  const int Length = std::vsnprintf(nullptr, 0, Fmt, Copy);
  va_end(Copy);
  std::string Result;
  if (Length > 0) {
    Result.resize(static_cast<std::size_t>(Length));
    std::vsnprintf(Result.data(), Result.size() + 1, Fmt, Args);
  }
  va_end(Args);
  return Result;
}

} // namespace Platform
