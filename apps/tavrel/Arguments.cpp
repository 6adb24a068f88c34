/*
 * Turns option text into numbers, points, sizes, rectangles, colours and alignments, raising
 * EArgumentError for text it refuses. ParseLong does the raw conversion and reports failure as
 * false; its callers add the range checks and the message. Points and rectangles go through
 * ParseList, sizes through two calls of ParseInteger.
 */
#include "apps/tavrel/Arguments.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace TavrelCli {

namespace {

[[noreturn]] void Invalid(const std::string& Option, const std::string& Text, const char* Want) {
  throw EArgumentError(Option + ": '" + Text + "' is not " + Want);
}

// The whole text must be used up, so "12a" fails. errno is cleared first because strtol sets it on
// overflow but does not reset it on success.
bool ParseLong(const std::string& Text, int Base, long& Value) {
  if (Text.empty()) return false;
  char* End = nullptr;
  errno = 0;
  Value = std::strtol(Text.c_str(), &End, Base);
  return errno == 0 && End != nullptr && *End == '\0';
}

std::vector<long> ParseList(const std::string& Option, const std::string& Text, std::size_t Count,
                            const char* Want) {
  std::vector<long> Values;
  // Each pass takes the text up to the next comma. "3,,4" and "3," both produce an empty part,
  // which ParseLong refuses.
  for (std::size_t Start = 0;;) {
    const std::size_t Comma = Text.find(',', Start);
    const std::string Part =
        Text.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start);
    long V = 0;
    // This bound also lets the callers cast each value to int without loss.
    if (!ParseLong(Part, 10, V) || V < -MaxCoordinate || V > MaxCoordinate)
      Invalid(Option, Text, Want);
    Values.push_back(V);
    if (Comma == std::string::npos) break;
    Start = Comma + 1;
  }
  if (Values.size() != Count) Invalid(Option, Text, Want);
  return Values;
}

} // namespace

long ParseInteger(const std::string& Option, const std::string& Text, long Min, long Max) {
  long V = 0;
  if (!ParseLong(Text, 10, V) || V < Min || V > Max)
    throw EArgumentError(Option + ": '" + Text + "' is not an integer from " + std::to_string(Min) +
                         " to " + std::to_string(Max));
  return V;
}

Platform::TPoint ParsePoint(const std::string& Option, const std::string& Text) {
  const auto V = ParseList(Option, Text, 2, "a point X,Y");
  return {static_cast<int>(V[0]), static_cast<int>(V[1])};
}

Platform::TPoint ParseSize(const std::string& Option, const std::string& Text, long MaxSide) {
  // "640x480" splits at index 3 into 640 and 480. A second x stays in the height part and makes it
  // fail.
  const auto X = Text.find_first_of("xX");
  if (X == std::string::npos) throw EArgumentError(Option + " needs WxH, not '" + Text + "'");
  return {static_cast<Platform::Integer>(ParseInteger(Option, Text.substr(0, X), 1, MaxSide)),
          static_cast<Platform::Integer>(ParseInteger(Option, Text.substr(X + 1), 1, MaxSide))};
}

Platform::TRect ParseRect(const std::string& Option, const std::string& Text) {
  const auto V = ParseList(Option, Text, 4, "a rectangle L,T,R,B");
  return {static_cast<int>(V[0]), static_cast<int>(V[1]), static_cast<int>(V[2]),
          static_cast<int>(V[3])};
}

Platform::TColor ParseColor(const std::string& Option, const std::string& Text) {
  static constexpr const char* Want = "a colour (none, #RRGGBB, or a TColor value)";
  if (Text == "none") return Platform::clNone;
  long V = 0;
  if (Text.size() == 7 && Text[0] == '#') {
    // The sign test refuses text such as "#-12345", which strtol reads as a negative number.
    // "#FF8000" gives 0xFF8000, from which the shifts below take red 0xFF, green 0x80 and blue 0.
    if (!ParseLong(Text.substr(1), 16, V) || V < 0) Invalid(Option, Text, Want);
    return Platform::RGB(static_cast<Platform::Byte>(V >> 16), static_cast<Platform::Byte>(V >> 8),
                         static_cast<Platform::Byte>(V));
  }
  const bool Hex = !Text.empty() && Text[0] == '$';
  if (!ParseLong(Hex ? Text.substr(1) : Text, Hex ? 16 : 10, V) || (Hex && Text.size() < 2))
    Invalid(Option, Text, Want);
  // Negative values and those with the top bit set name system colours.
  if (V < INT32_MIN || V > static_cast<long>(UINT32_MAX)) Invalid(Option, Text, Want);
  // Going through 32 unsigned bits joins both spellings of a value: with a 64-bit long, -1 and
  // 4294967295 both become 0xFFFFFFFF.
  return static_cast<Platform::TColor>(static_cast<std::uint32_t>(V));
}

Channels::TAligns ParseAlign(const std::string& Option, const std::string& Text) {
  Channels::TAligns A = Channels::aCenter;
  // The starting value of A is not returned for an unknown name, since Invalid throws.
  if (!Channels::AlignFromName(Text.c_str(), A))
    Invalid(Option, Text, "an alignment (aFrame .. aStretch)");
  return A;
}

} // namespace TavrelCli
