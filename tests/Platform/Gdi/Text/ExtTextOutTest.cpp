// Text at a reference point drawn through a clip: only the part of the line that reaches the
// clip is rendered, and that part is the same as when the whole line is drawn.
#include "Support/Surface.h"

#include <cstring>
#include <string>

namespace GdiTest {

using namespace TestSupport;
namespace {

const COLORREF White = 0xFFFFFF;

void DrawTurned(TSurface& S, Integer Height, Integer Escapement, const TRect* Clip) {
  S.Fill(White);
  LOGFONTA L;
  std::strcpy(L.lfFaceName, "Arial");
  L.lfHeight = Height;
  L.lfEscapement = L.lfOrientation = Escapement;
  HFONT F = CreateFontIndirect(L);
  HFONT Old = SelectObject(S.DC, F);
  SetBkMode(S.DC, TRANSPARENT);
  if (Clip != nullptr) IntersectClipRect(S.DC, Clip->Left, Clip->Top, Clip->Right, Clip->Bottom);
  const std::string Text = "Wavy glyphs, quirky jumps";
  ExtTextOutA(S.DC, 90, 110, 0, nullptr, Text.data(), UINT(Text.size()), nullptr);
  SelectClipRgn(S.DC, nullptr);
  SelectObject(S.DC, Old);
  DeleteObject(F);
}

TEST(ExtTextOut, TextThroughAClipIsTheWholeLinesPartInsideIt) {
  // Small and large heights (glyphs kept rendered, glyphs rasterised where drawn), upright and
  // turned; clips at the line's start, in its middle and past the picture's corner.
  const TRect Clips[] = {Rect(85, 60, 120, 140), Rect(130, 95, 150, 125), Rect(0, 0, 60, 60),
                         Rect(150, 150, 200, 200)};
  for (const Integer Height : {-24, -300}) {
    for (const Integer Escapement : {0, 300, 900, 1800, 2150}) {
      TSurface Whole(200, 200), Part(200, 200);
      DrawTurned(Whole, Height, Escapement, nullptr);
      ASSERT_GT(Whole.CountNot(White), 0);
      for (const TRect& Clip : Clips) {
        DrawTurned(Part, Height, Escapement, &Clip);
        int Wrong = 0;
        for (Integer Y = 0; Y < 200; ++Y)
          for (Integer X = 0; X < 200; ++X)
            Wrong += Part.Pixel(X, Y) != (PtInRect(Clip, {X, Y}) ? Whole.Pixel(X, Y) : White);
        EXPECT_EQ(Wrong, 0) << Height << " " << Escapement << " " << Clip.Left << "," << Clip.Top;
      }
    }
  }
}

} // namespace

} // namespace GdiTest
