#include "Platform/Gdi/Text/AnsiCodePage.h"
#include "Platform/Gdi/Text/FontEngine.h"
#include "Support/Surface.h"

#include <cstring>
#include <string>

namespace GdiTest {

using namespace TestSupport;
namespace {

const COLORREF White = 0xFFFFFF;

LOGFONTA Font(const char* Face, Integer Height, Integer Weight = FW_NORMAL) {
  LOGFONTA L;
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  L.lfHeight = Height;
  L.lfWeight = Weight;
  return L;
}

// A white surface with a font selected, black transparent text.
class TTextSurface : public TSurface {
public:
  TTextSurface(Integer W, Integer H, const LOGFONTA& L = Font("Arial", -20))
      : TSurface(W, H), FFont(CreateFontIndirect(L)) {
    Fill(White);
    FOldFont = SelectObject(DC, FFont);
    SetBkMode(DC, TRANSPARENT);
  }
  ~TTextSurface() {
    SelectObject(DC, FOldFont);
    DeleteObject(FFont);
  }
  TEXTMETRICA Metrics() {
    TEXTMETRICA M;
    EXPECT_TRUE(GetTextMetrics(DC, M));
    return M;
  }
  Integer Width(const std::string& S) {
    TPoint Size;
    GetTextExtentPoint32(DC, S.c_str(), static_cast<int>(S.size()), Size);
    return Size.X;
  }
  int Draw(const std::string& S, TRect R, UINT Format) {
    return DrawTextA(DC, S.c_str(), -1, R, Format);
  }

private:
  HFONT FFont;
  HFONT FOldFont;
};

TEST(FontMapping, PlatformNamesMapToInstalledFacesWithAFallback) {
  struct TCase {
    const char* Name;
    const char* Family;
  };
  for (const TCase C :
       {TCase{"MS Sans Serif", "Liberation Sans"}, TCase{"Arial", "Liberation Sans"},
        TCase{"tahoma", "Liberation Sans"}, TCase{"System", "Liberation Sans"},
        TCase{"Times New Roman", "Liberation Serif"}, TCase{"Courier New", "Liberation Mono"},
        TCase{"DejaVu Serif", "DejaVu Serif"}, TCase{"No Such Face 123", "DejaVu Sans"}}) {
    auto F = RealizeFont(Font(C.Name, -12));
    ASSERT_NE(F, nullptr) << C.Name;
    EXPECT_EQ(F->FamilyName(), C.Family) << C.Name;
  }
}

TEST(FontMetrics, NegativeHeightIsTheCharacterHeightPositiveTheCell) {
  for (Integer H : {8, 11, 20, 37}) {
    auto Char = RealizeFont(Font("Arial", -H));
    auto Cell = RealizeFont(Font("Arial", H));
    const TEXTMETRICA& C = Char->Metrics();
    EXPECT_EQ(C.tmHeight - C.tmInternalLeading, H) << H;
    EXPECT_EQ(C.tmAscent + C.tmDescent, C.tmHeight);
    EXPECT_GT(C.tmInternalLeading, 0);
    EXPECT_EQ(Cell->Metrics().tmHeight, H) << H;
  }
  auto Default = RealizeFont(Font("Arial", 0));
  EXPECT_EQ(Default->Metrics().tmHeight - Default->Metrics().tmInternalLeading, 13);
}

TEST(FontMetrics, BoldItalicUnderlineAndStrikeOut) {
  TTextSurface Plain(200, 40), Bold(200, 40, Font("Arial", -20, FW_BOLD));
  EXPECT_GT(Bold.Width("Hello"), Plain.Width("Hello"));
  EXPECT_GT(
      [&] {
        Bold.Draw("Hello", Rect(0, 0, 200, 40), 0);
        return Bold.CountNot(White);
      }(),
      [&] {
        Plain.Draw("Hello", Rect(0, 0, 200, 40), 0);
        return Plain.CountNot(White);
      }());
  LOGFONTA U = Font("Arial", -20);
  U.lfUnderline = 1;
  TTextSurface Under(200, 40, U);
  Under.Draw("Hello", Rect(0, 0, 200, 40), 0);
  const TEXTMETRICA M = Under.Metrics();
  // A full-width line below the baseline.
  bool Line = false;
  for (Integer Y = M.tmAscent; Y < M.tmHeight; ++Y) {
    bool Full = true;
    for (Integer X = 1; X < Under.Width("Hello") - 1; ++X)
      Full = Full && Under.Pixel(X, Y) != White;
    Line = Line || Full;
  }
  EXPECT_TRUE(Line);
  LOGFONTA S = Font("Arial", -20);
  S.lfStrikeOut = 1;
  TTextSurface Struck(200, 40, S);
  Struck.Draw("o o", Rect(0, 0, 200, 40), 0);
  // The space between the two letters is crossed above the baseline.
  const Integer Gap = Struck.Width("o") + Struck.Width(" ") / 2;
  bool Crossed = false;
  for (Integer Y = 0; Y < M.tmAscent; ++Y)
    Crossed = Crossed || Struck.Pixel(Gap, Y) != White;
  EXPECT_TRUE(Crossed);
}

// Where a caption lands for each of the nine caption formats.
struct TPlacement {
  const char* Name;
  UINT Format;
  int H; // -1 left, 0 centre, 1 right
  int V; // -1 top, 0 centre, 1 bottom
};
const TPlacement Placements[] = {
    {"aCenter", 37, 0, 0},    {"aLeft", 36, -1, 0},   {"aUp", 1, 0, -1},
    {"aRight", 38, 1, 0},     {"aDown", 41, 0, 1},    {"aLeftUp", 0, -1, -1},
    {"aLeftDown", 40, -1, 1}, {"aRightUp", 2, 1, -1}, {"aRightDown", 42, 1, 1}};

TEST(DrawText, EveryCaptionAlignmentPlacesTheInkInItsCell) {
  const TRect Box = Rect(10, 10, 190, 90);
  for (const TPlacement& P : Placements) {
    TTextSurface S(200, 100);
    const TEXTMETRICA M = S.Metrics();
    const Integer W = S.Width("Hg");
    const Integer Left = P.H < 0   ? Box.Left
                         : P.H > 0 ? Box.Right - W
                                   : Box.Left + (Box.Width() - W) / 2;
    const Integer Top = P.V < 0   ? Box.Top
                        : P.V > 0 ? Box.Bottom - M.tmHeight
                                  : Box.Top + (Box.Height() - M.tmHeight) / 2;
    const int Result = S.Draw("Hg", Box, P.Format);
    const TRect Ink = S.InkBounds(White);
    SCOPED_TRACE(P.Name);
    ASSERT_FALSE(IsRectEmpty(Ink));
    // 'H' starts and 'g' ends within a few pixels of the cell's sides; the cap of 'H' sits
    // below the internal leading, the descender of 'g' reaches near the cell's bottom.
    EXPECT_NEAR(Ink.Left, Left, 3);
    EXPECT_NEAR(Ink.Right, Left + W, 3);
    EXPECT_GE(Ink.Top, Top);
    EXPECT_LE(Ink.Top, Top + M.tmInternalLeading + 3);
    EXPECT_LE(Ink.Bottom, Top + M.tmHeight + 1);
    EXPECT_GE(Ink.Bottom, Top + M.tmAscent + 2);
    const bool Placed = (P.Format & DT_SINGLELINE) && (P.Format & (DT_VCENTER | DT_BOTTOM));
    EXPECT_EQ(Result, Placed ? Top - Box.Top + M.tmHeight : M.tmHeight);
  }
}

TEST(DrawText, LineBreaksCountOnlyWithoutSingleLine) {
  TTextSurface Up(200, 100), Centre(200, 100);
  const TEXTMETRICA M = Up.Metrics();
  Up.Draw("H\nH", Rect(0, 0, 200, 100), 1);      // aUp
  Centre.Draw("H\nH", Rect(0, 0, 200, 100), 37); // aCenter
  const TRect Two = Up.InkBounds(White), One = Centre.InkBounds(White);
  EXPECT_GT(Two.Height(), M.tmHeight) << "two lines at the top";
  EXPECT_LT(Two.Top, M.tmHeight);
  EXPECT_LT(One.Height(), M.tmHeight) << "one line";
  EXPECT_NEAR((One.Top + One.Bottom) / 2, 50, M.tmHeight / 2);
  EXPECT_GT(One.Width(), Centre.Width("H")) << "both letters on the line";
  TRect R = Rect(0, 0, 200, 100);
  EXPECT_EQ(Up.Draw("a\r\nb\rc", R, DT_CALCRECT), 3 * M.tmHeight) << "CR LF is one break";
}

// A font height near the integer limit once made the height of a few lines overflow.
TEST(DrawText, HugeFontHeightsAreCappedAndLineHeightsCannotOverflow) {
  for (Integer Height : {INT32_MAX, INT32_MIN + 1, 100000}) {
    SCOPED_TRACE(Height);
    TTextSurface S(64, 64, Font("Arial", Height));
    const TEXTMETRICA M = S.Metrics();
    EXPECT_GT(M.tmHeight, 0);
    EXPECT_LE(M.tmHeight, 4000) << "capped far past any screen, but not at the asked size";
    TRect R = Rect(0, 0, 64, 64);
    EXPECT_EQ(DrawTextA(S.DC, "a\nb\nc", -1, R, DT_CALCRECT), 3 * M.tmHeight);
    EXPECT_EQ(R.Bottom, 3 * M.tmHeight);
  }
  // So many lines that their height passes 32 bits: it saturates, and drawing them stops there.
  TTextSurface S(64, 64, Font("Arial", INT32_MAX));
  const std::string Lines(1000000, '\n');
  TRect R = Rect(0, 0, 64, 64);
  EXPECT_EQ(DrawTextA(S.DC, Lines.c_str(), -1, R, DT_CALCRECT), INT32_MAX);
  EXPECT_EQ(R.Bottom, INT32_MAX);
  EXPECT_EQ(S.Draw(Lines, Rect(0, 0, 64, 64), DT_LEFT), INT32_MAX);
}

TEST(DrawText, CalcRectBoundsTheTextAndDrawsNothing) {
  TTextSurface S(200, 100);
  const TEXTMETRICA M = S.Metrics();
  TRect R = Rect(5, 7, 150, 8);
  EXPECT_EQ(DrawTextA(S.DC, "Hello", -1, R, DT_CALCRECT | DT_SINGLELINE), M.tmHeight);
  EXPECT_EQ(R, Rect(5, 7, 5 + S.Width("Hello"), 7 + M.tmHeight));
  EXPECT_EQ(S.CountNot(White), 0);
  // Word breaks: the widest line sets the width, every line the height.
  TRect W = Rect(0, 0, S.Width("bbbbbb") + 2, 0);
  EXPECT_EQ(DrawTextA(S.DC, "bbbbbb aa c", -1, W, DT_CALCRECT | DT_WORDBREAK), 2 * M.tmHeight);
  EXPECT_EQ(W.Right, S.Width("bbbbbb"));
  // A word wider than the rectangle keeps its own line.
  TRect N = Rect(0, 0, 1, 0);
  EXPECT_EQ(DrawTextA(S.DC, "wide words", -1, N, DT_CALCRECT | DT_WORDBREAK), 2 * M.tmHeight);
  EXPECT_EQ(N.Right, S.Width("words"));
  // Count limits the text.
  TRect C = Rect(0, 0, 100, 0);
  DrawTextA(S.DC, "HelloWorld", 5, C, DT_CALCRECT);
  EXPECT_EQ(C.Right, S.Width("Hello"));
}

TEST(DrawText, TabsExpandOnlyWhenAsked) {
  TTextSurface S(300, 40);
  const Integer Stop = 8 * S.Metrics().tmAveCharWidth;
  TRect Expanded = Rect(0, 0, 300, 40), Plain = Expanded;
  S.Draw("", Expanded, 0);
  DrawTextA(S.DC, "a\tb", -1, Expanded, DT_CALCRECT | DT_EXPANDTABS);
  DrawTextA(S.DC, "a\tb", -1, Plain, DT_CALCRECT);
  EXPECT_EQ(Expanded.Right, Stop + S.Width("b"));
  EXPECT_EQ(Plain.Right, S.Width("ab"));
}

// The ink of a drawing, as a comparable picture.
std::vector<COLORREF> Picture(const TSurface& S) {
  std::vector<COLORREF> P;
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X)
      P.push_back(S.Pixel(X, Y));
  return P;
}

TEST(DrawText, AmpersandUnderlinesTheNextCharacter) {
  TTextSurface Marked(200, 40), Plain(200, 40);
  const TRect R = Rect(0, 0, 200, 40);
  Marked.Draw("A&Bc", R, 0);
  Plain.Draw("ABc", R, 0);
  const TEXTMETRICA M = Plain.Metrics();
  const Integer BStart = Plain.Width("A"), BEnd = Plain.Width("AB");
  // Above the baseline the two are the same; below it only the marked one has a line, and
  // only under the B.
  int Extra = 0;
  for (Integer Y = 0; Y < 40; ++Y)
    for (Integer X = 0; X < 200; ++X)
      if (Marked.Pixel(X, Y) != Plain.Pixel(X, Y)) {
        ++Extra;
        EXPECT_GE(Y, M.tmAscent);
        EXPECT_GE(X, BStart);
        EXPECT_LT(X, BEnd);
      }
  EXPECT_GE(Extra, BEnd - BStart - 1);
}

TEST(DrawText, DoubleAmpersandShowsOneAndNoPrefixShowsThemAll) {
  TTextSurface Doubled(200, 40), Literal(200, 40), NoPrefix(200, 40);
  const TRect R = Rect(0, 0, 200, 40);
  Doubled.Draw("R&&D", R, 0);
  Literal.Draw("R&D", R, DT_NOPREFIX);
  EXPECT_EQ(Picture(Doubled), Picture(Literal));
  NoPrefix.Draw("&&", R, DT_NOPREFIX);
  TRect C = R;
  DrawTextA(NoPrefix.DC, "&&", -1, C, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(C.Right, NoPrefix.Width("&&"));
  TRect P = R;
  DrawTextA(NoPrefix.DC, "&&", -1, P, DT_CALCRECT);
  EXPECT_EQ(P.Right, NoPrefix.Width("&"));
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
  const TRect Small = Rect(20, 10, 40, 20);
  TTextSurface Clipped(200, 60), Free(200, 60);
  Clipped.Draw("Wide caption", Small, DT_LEFT);
  Free.Draw("Wide caption", Small, DT_LEFT | DT_NOCLIP);
  EXPECT_TRUE(Clipped.OnlyInside(Small, White));
  EXPECT_GT(Clipped.CountNot(White), 0);
  const TRect Ink = Free.InkBounds(White);
  EXPECT_GT(Ink.Right, Small.Right + 20);
  EXPECT_GT(Ink.Bottom, Small.Bottom);
}

TEST(DrawText, ObeysTheDCsClipAndOrigin) {
  TTextSurface S(200, 60);
  SetWindowOrgEx(S.DC, 50, 0, nullptr);
  IntersectClipRect(S.DC, 50, 0, 60, 60); // pixels x 0..10
  S.Draw("HHHH", Rect(50, 0, 250, 60), DT_NOCLIP);
  EXPECT_GT(S.CountNot(White), 0);
  EXPECT_TRUE(S.OnlyInside(Rect(0, 0, 10, 60), White));
}

TEST(TextOut, ColourAndBackgroundMode) {
  TTextSurface S(120, 40);
  SetTextColor(S.DC, 0x0000FF);
  TextOut(S.DC, 2, 2, "H", 1);
  // Glyph pixels mix red into white: red stays full, green and blue fall together, and the
  // stem of a 20-pixel H is fully red somewhere.
  bool Solid = false;
  for (Integer Y = 0; Y < 40; ++Y)
    for (Integer X = 0; X < 120; ++X) {
      const COLORREF C = S.Pixel(X, Y);
      ASSERT_EQ(C & 0xFF, 0xFFu);
      ASSERT_EQ((C >> 8) & 0xFF, (C >> 16) & 0xFF);
      Solid = Solid || C == 0x0000FF;
    }
  EXPECT_TRUE(Solid);
  // OPAQUE fills the cell in the background colour.
  S.Fill(White);
  SetBkMode(S.DC, OPAQUE);
  SetBkColor(S.DC, 0x00FF00);
  TextOut(S.DC, 10, 5, "H", 1);
  const TEXTMETRICA M = S.Metrics();
  EXPECT_EQ(S.InkBounds(White), Bounds(10, 5, S.Width("H"), M.tmHeight));
  EXPECT_EQ(S.Pixel(10, 5), 0x00FF00u);
  EXPECT_FALSE(TextOut(nullptr, 0, 0, "H", 1));
}

// A line placed at the limits of 32 bits forms its glyph boxes, cell and underline without an
// overflow (the sanitizer build stops at one). It lies off the surface and paints nothing.
TEST(TextOut, PositionsAtTheLimitsOfThirtyTwoBitsPaintNothing) {
  const TPoint Places[] = {{INT32_MAX, 5},
                           {INT32_MAX - 3, INT32_MAX},
                           {INT32_MIN, INT32_MIN},
                           {5, INT32_MIN + 2},
                           {INT32_MIN, 5}};
  LOGFONTA Lined = Font("Arial", -20);
  Lined.lfUnderline = 1;
  Lined.lfStrikeOut = 1;
  for (const bool Shifted : {false, true})
    for (const TPoint& At : Places) {
      TTextSurface S(80, 40, Lined);
      if (Shifted) SetWindowOrgEx(S.DC, -30, 30, nullptr);
      SetBkMode(S.DC, OPAQUE);
      SetBkColor(S.DC, 0x00FF00);
      TextOut(S.DC, At.X, At.Y, "&H&&W\tgj", 9);
      EXPECT_EQ(S.CountNot(White), 0) << At.X << "," << At.Y << (Shifted ? " shifted" : "");
    }
}

TEST(Text, AnsiCodePage) {
  EXPECT_EQ(AnsiToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(AnsiToUnicode(0xE9), U'\u00E9');
  EXPECT_EQ(Utf8ToAnsi("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD \xC3"), "caf\xE9 \x80 ? ?");
  // The euro sign is drawn as itself, not as a missing glyph.
  TTextSurface Euro(40, 40), Missing(40, 40);
  Euro.Draw("\x80", Rect(0, 0, 40, 40), 0);
  Missing.Draw("\x81", Rect(0, 0, 40, 40), 0);
  EXPECT_GT(Euro.CountNot(White), 0);
  EXPECT_NE(Picture(Euro), Picture(Missing));
}

} // namespace
} // namespace GdiTest
