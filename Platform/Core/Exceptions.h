#pragma once
// The platform's exception classes. Every error the system raises derives from Exception and
// carries a human-readable message.

#include <exception>
#include <string>

namespace Platform {

class Exception : public std::exception {
public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const std::string& Message() const { return FMessage; }
  // Points into the exception's own string, so the text must be copied if it is to outlive the
  // exception.
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// The inherited constructors hand Message up to Exception. The macro ends without a semicolon, so
// each use supplies one, and Base must be declared before Name.
#define PLATFORM_EXCEPTION(Name, Base)                                                             \
  class Name : public Base {                                                                       \
  public:                                                                                          \
    using Base::Base;                                                                              \
  }

PLATFORM_EXCEPTION(EOutOfMemory, Exception);
// A pixel block refused by the pixel memory budget rather than by the system's allocator.
PLATFORM_EXCEPTION(EOutOfPixelMemory, EOutOfMemory);
PLATFORM_EXCEPTION(EAbstractError, Exception);
PLATFORM_EXCEPTION(EConvertError, Exception);
PLATFORM_EXCEPTION(EMathError, Exception);
PLATFORM_EXCEPTION(EZeroDivide, EMathError);
PLATFORM_EXCEPTION(EInvalidOp, EMathError);
PLATFORM_EXCEPTION(EIntError, Exception);
PLATFORM_EXCEPTION(ERangeError, EIntError);
PLATFORM_EXCEPTION(EStreamError, Exception);
PLATFORM_EXCEPTION(EFileStreamError, EStreamError);
PLATFORM_EXCEPTION(EFCreateError, EFileStreamError);
PLATFORM_EXCEPTION(EFOpenError, EFileStreamError);
PLATFORM_EXCEPTION(EFilerError, EStreamError);
PLATFORM_EXCEPTION(EReadError, EFilerError);
PLATFORM_EXCEPTION(EWriteError, EFilerError);
PLATFORM_EXCEPTION(EResNotFound, Exception);
PLATFORM_EXCEPTION(EClassNotFound, EFilerError);
PLATFORM_EXCEPTION(EMethodNotFound, EFilerError);
PLATFORM_EXCEPTION(EParserError, Exception);
PLATFORM_EXCEPTION(EComponentError, Exception);
PLATFORM_EXCEPTION(EInvalidOperation, Exception);

#undef PLATFORM_EXCEPTION

// The platform's standard messages, for the places that raise them.
inline constexpr const char* SOutOfMemory = "Out of memory";
inline constexpr const char* SZeroDivide = "Floating point division by zero";
inline constexpr const char* SInvalidOp = "Invalid floating point operation";
inline constexpr const char* SRangeError = "Range check error";
inline constexpr const char* SAbstractError = "Abstract Error";
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";

// printf-style formatting into a std::string (the platform's FmtStr/Format).
std::string Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace Platform
