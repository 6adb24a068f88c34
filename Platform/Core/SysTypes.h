#pragma once
// The platform's fixed-width integer names, so that sizes match the stored formats.

#include <cstdint>

namespace Platform {

using Byte = std::uint8_t;
using ShortInt = std::int8_t;
using Word = std::uint16_t;
using SmallInt = std::int16_t;
using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using LongWord = std::uint32_t;
using DWORD = std::uint32_t;
using Int64 = std::int64_t;
using BOOL = std::int32_t;

// BOOL is an integer as the platform's calls return it; its two values carry an underscore because
// libjpeg's headers, which the JPEG codec includes, define TRUE and FALSE as macros.
constexpr BOOL FALSE_ = 0;
constexpr BOOL TRUE_ = 1;

} // namespace Platform
