/*
 * Turns option texts into checked numbers, points, sizes, rectangles, colours and alignments.
 * Whole numbers go through ParseLong, which only reports success; its callers add the range check
 * and the error. Comma lists are split by ParseList, and the point and rectangle parsers then
 * narrow its values to int.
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

// The whole text must be a number: strtol stops at the x of "12x", so End is not at the terminator
// and the result is false. It reports overflow only through errno, which it never clears, hence
// the reset first.
bool ParseLong(const std::string& Text, int Base, long& Value) {
  if (Text.empty()) return false;
  char* End = nullptr;
  errno = 0;
  Value = std::strtol(Text.c_str(), &End, Base);
  return errno == 0 && End != nullptr && *End == '\0';
}

// Splits at each comma: "3,-4" gives "3", then Start is 2 and the rest is "-4". An empty part, as
// in "1,,2" or after a trailing comma, fails in ParseLong. The coordinate limit also makes the
// callers' casts to int lossless.
std::vector<long> ParseList(const std::string& Option, const std::string& Text, std::size_t Count,
                            const char* Want) {
  std::vector<long> Values;
  for (std::size_t Start = 0;;) {
    const std::size_t Comma = Text.find(',', Start);
    const std::string Part =
        Text.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start);
    long V = 0;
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

// Splits at the first x only: "64x32" gives 64 and 32, while "64x32x2" leaves "32x2", which
// ParseInteger refuses.
Platform::TPoint ParseSize(const std::string& Option, const std::string& Text, long MaxSide) {
  const auto X = Text.find_first_of("xX");
  if (X == std::string::npos) throw EArgumentError(Option + " needs WxH, not '" + Text + "'");
  return {static_cast<Platform::Integer>(ParseInteger(Option, Text.substr(0, X), 1, MaxSide)),
          static_cast<Platform::Integer>(ParseInteger(Option, Text.substr(X + 1), 1, MaxSide))};
}

Platform::TRect ParseRect(const std::string& Option, const std::string& Text) {
  const auto V = ParseList(Option, Text, 4, "a rectangle L,T,R,B");
  // Equal edges pass, so 5,5,5,9 is accepted with a width of zero.
  if (V[2] < V[0]) throw EArgumentError(Option + ": '" + Text + "' has its right before its left");
  if (V[3] < V[1]) throw EArgumentError(Option + ": '" + Text + "' has its bottom above its top");
  return {static_cast<int>(V[0]), static_cast<int>(V[1]), static_cast<int>(V[2]),
          static_cast<int>(V[3])};
}

Platform::TColor ParseColor(const std::string& Option, const std::string& Text) {
  if (Text == "none") return Platform::clNone;
  Platform::TColor Color = Platform::clNone;
  if (!Platform::TextToColor(Text, Color))
    Invalid(Option, Text,
            "a colour (clRed or another cl... name, #RRGGBB, $00BBGGRR, a decimal value, or none)");
  return Color;
}

Channels::TAligns ParseAlign(const std::string& Option, const std::string& Text) {
  Channels::TAligns A = Channels::aCenter;
  if (!Channels::AlignFromName(Text.c_str(), A))
    Invalid(Option, Text, "an alignment (aFrame .. aStretch)");
  return A;
}

} // namespace TavrelCli
