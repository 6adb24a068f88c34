// The values every command takes: one reader each for points, sizes, rectangles and colours, whose
// errors name the option.
#include "apps/tavrel/Arguments.h"

#include <gtest/gtest.h>

namespace {

using namespace TavrelCli;
using namespace Platform;

// Hands back the message of an EArgumentError, or "" when the parse succeeds, so a test that looks
// for the option's name fails on a value taken by mistake. An exception of another type passes
// through.
std::string ErrorOf(const std::function<void()>& Parse) {
  try {
    Parse();
  } catch (const EArgumentError& E) {
    return E.Message();
  }
  return "";
}

TEST(Arguments, RectanglesKeepTheirCornersInOrder) {
  EXPECT_EQ(ParseRect("--dest", "8,8,472,312"), (TRect{8, 8, 472, 312}));
  EXPECT_EQ(ParseRect("--clip", "-4,-4,-4,-4"), (TRect{-4, -4, -4, -4})); // empty is allowed
  // Each row breaks one rule: in 10,0,9,5 the right edge 9 lies before the left edge 10. Equal
  // edges are no error, as the -4 rectangle above shows.
  const std::pair<const char*, const char*> Bad[] = {
      {"10,0,9,5", "right before its left"},
      {"0,10,5,9", "bottom above its top"},
      {"0,0,5", "L,T,R,B"},
      {"0,0,5,5,5", "L,T,R,B"},
      {"0,0,5,x", "L,T,R,B"},
      {"0,0,5,99999999", "L,T,R,B"},
  };
  for (const auto& Case : Bad) {
    const std::string Message = ErrorOf([&] { ParseRect("--dest", Case.first); });
    EXPECT_EQ(Message.rfind("--dest", 0), 0u) << Message;
    EXPECT_NE(Message.find(Case.second), std::string::npos) << Message;
  }
}

TEST(Arguments, SizesArePointsAreCommaPairs) {
  EXPECT_EQ(ParseSize("--size", "40x30", 100), (TPoint{40, 30}));
  EXPECT_EQ(ParseSize("--size", "40X30", 100), (TPoint{40, 30}));
  EXPECT_EQ(ParsePoint("--at", "-3,7"), (TPoint{-3, 7}));
  // The third argument, 100, bounds a side: 101x1 is refused for its width, 0x10 for a width of
  // zero, and 40,30 because a size wants an x between its numbers.
  for (const char* Bad : {"40,30", "0x10", "101x1", "x", "40x", "ax3"})
    EXPECT_NE(ErrorOf([&] { ParseSize("--size", Bad, 100); }).find("--size"), std::string::npos)
        << Bad;
  for (const char* Bad : {"40x30", "1", "1,2,3", ",", "1,"})
    EXPECT_NE(ErrorOf([&] { ParsePoint("--at", Bad); }).find("--at"), std::string::npos) << Bad;
}

TEST(Arguments, ColoursTakeIdentifiersWebAndStoredForms) {
  // #FF0000 puts red first, while the number 255, or $000000FF, carries it in the low byte; all
  // three must give clRed.
  const std::pair<const char*, TColor> Good[] = {
      {"clRed", clRed},     {"clMaroon", clMaroon}, {"#FF0000", clRed},
      {"$000000FF", clRed}, {"255", clRed},         {"none", clNone},
  };
  for (const auto& [Text, Expected] : Good)
    EXPECT_EQ(ParseColor("--color", Text), Expected) << Text;
  const std::string Message = ErrorOf([] { ParseColor("--text-color", "reddish"); });
  EXPECT_EQ(Message.rfind("--text-color: 'reddish' is not a colour", 0), 0u) << Message;
}

} // namespace
