// Vector drawing: the pixel rules of shapes and lines, pens, brushes, raster operations, fill
// modes, mappings, paths and text at a reference point.
#include "Support/Surface.h"

#include <cmath>
#include <cstring>
#include <functional>

using namespace TestSupport;

namespace {

// The tests draw through GDI calls on a surface, then read pixels back and compare them with
// values worked out by hand or with a second drawing made another way. TCanvasSurface gives most
// of them a common start, where colour shows what touched a pixel: black is the outline, red the
// fill and white untouched ground. Edges are half-open throughout, so a box whose right is 8 has
// its last pixel in column 7. A colour holds red in its low byte, which makes Red 0x0000FF and
// Blue 0xFF0000.
constexpr COLORREF White = 0xFFFFFF, Black = 0x000000, Red = 0x0000FF, Blue = 0xFF0000;

// A surface filled white with a black one-pixel pen and a red brush selected; the objects it
// makes are freed with it.
class TCanvasSurface : public TSurface {
public:
  // Both tools go through Use, so the destructor frees them even after a test has selected
  // something else in their place.
  TCanvasSurface(Integer W, Integer H) : TSurface(W, H) {
    Fill(White);
    Use(CreatePen(PS_SOLID, 1, Black));
    Use(CreateSolidBrush(Red));
  }
  // Stock objects go back into the DC first, because an object must not be deleted while it is
  // selected. The font is put back too, since tests also hand fonts to Use. This body runs before
  // the base destructor, so the DC still exists here.
  ~TCanvasSurface() {
    SelectObject(DC, static_cast<HPEN>(GetStockObject(BLACK_PEN)));
    SelectObject(DC, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(DC, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    for (HGDIOBJ O : Made)
      DeleteObject(O);
  }
  // Takes ownership of Object: it stays in Made until the surface goes, even once another object
  // replaces it in the DC. An object passed here must not be deleted by the caller or passed
  // twice, or it would be deleted twice.
  void Use(HGDIOBJ Object) {
    SelectObject(DC, Object);
    Made.push_back(Object);
  }
  std::vector<HGDIOBJ> Made;
};

} // namespace

TEST(Shapes, ARectangleFillsUpToButNotIncludingItsRightAndBottomEdges) {
  TCanvasSurface S(12, 10);
  ASSERT_TRUE(Rectangle(S.DC, 2, 2, 8, 6));
  // Six columns, 2 to 7, and four rows, 2 to 5.
  EXPECT_EQ(S.InkBounds(White), Rect(2, 2, 8, 6));
  // The one-pixel outline runs just inside the edges, the brush inside it.
  for (Integer X = 2; X < 8; ++X) {
    EXPECT_EQ(S.Pixel(X, 2), Black) << X;
    EXPECT_EQ(S.Pixel(X, 5), Black) << X;
  }
  EXPECT_EQ(S.Pixel(2, 3), Black);
  EXPECT_EQ(S.Pixel(7, 4), Black);
  EXPECT_EQ(S.Pixel(3, 3), Red);
  EXPECT_EQ(S.Pixel(6, 4), Red);
  // Without a pen the brush alone covers the same pixels.
  TCanvasSurface N(12, 10);
  SelectObject(N.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
  Rectangle(N.DC, 2, 2, 8, 6);
  EXPECT_EQ(N.InkBounds(White), Rect(2, 2, 8, 6));
  // The bounding box alone would miss a hole inside, so the count also has to be the full 24
  // pixels.
  EXPECT_EQ(N.CountNot(White), 6 * 4);
}

TEST(Shapes, LinesStopBeforeTheirEndAndMoveTheCurrentPosition) {
  TCanvasSurface S(10, 5);
  MoveToEx(S.DC, 1, 2, nullptr);
  LineTo(S.DC, 7, 2);
  // The line covers x 1 to 6. Pixel 7 is left out, yet the current position below is (7, 2), so a
  // following line starts on the pixel this one skipped.
  EXPECT_EQ(S.InkBounds(White), Rect(1, 2, 7, 3));
  TPoint P;
  GetCurrentPositionEx(S.DC, P);
  EXPECT_EQ(P, (TPoint{7, 2}));
  // A vertical line from there: one pixel wide, the end pixel left out.
  LineTo(S.DC, 7, 0);
  EXPECT_EQ(S.Pixel(7, 1), Black);
  EXPECT_EQ(S.Pixel(7, 0), White);
  EXPECT_EQ(S.Pixel(8, 1), White);
}

TEST(Shapes, EllipsesStayInTheirBoxAndAreSymmetric) {
  TCanvasSurface S(13, 13);
  Ellipse(S.DC, 1, 1, 12, 12);
  EXPECT_EQ(S.InkBounds(White), Rect(1, 1, 12, 12));
  EXPECT_EQ(S.Pixel(6, 6), Red);
  EXPECT_EQ(S.Pixel(1, 1), White); // the corners stay out
  // The box covers columns 1 to 11 with its centre at 6, so column X mirrors to 12 - X: 1 pairs
  // with 11 and 6 with itself.
  for (Integer Y = 1; Y < 12; ++Y)
    for (Integer X = 1; X < 12; ++X)
      EXPECT_EQ(S.Pixel(X, Y), S.Pixel(12 - X, Y)) << X << "," << Y;
}

TEST(Shapes, PolygonFillModesDecideTheOverlap) {
  // A pentagram: its middle is wound twice.
  const TPoint Star[] = {{20, 2}, {32, 36}, {2, 14}, {38, 14}, {8, 36}};
  struct Case {
    int Mode;
    COLORREF Middle;
  };
  // ALTERNATE fills where the winding count is odd, so the middle, with a count of 2, stays white.
  // WINDING fills wherever the count is not zero. The tip at (20, 6) is wound once and is filled
  // in both modes.
  for (const Case& C : {Case{ALTERNATE, White}, Case{WINDING, Red}}) {
    TCanvasSurface S(40, 40);
    // At row 6 the tip is under three pixels wide, so an outline would leave little room for the
    // red that is checked there.
    SelectObject(S.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
    SetPolyFillMode(S.DC, C.Mode);
    Polygon(S.DC, Star, 5);
    EXPECT_EQ(S.Pixel(20, 20), C.Middle) << C.Mode;
    EXPECT_EQ(S.Pixel(20, 6), Red) << C.Mode; // a point of the star
  }
}

TEST(Shapes, BinaryRasterOperationsCombinePenAndPixel) {
  // The two colours share some bits and differ in others, so the operations give distinct results:
  // and is 0x030050, or is 0x3FFCF5, and xor is 0x3CFCA5.
  constexpr COLORREF Ground = 0x0F30F0, Pen = 0x33CC55;
  struct Case {
    int Rop;
    COLORREF Expected;
  };
  // The complements are masked because ~ also sets the top byte, which is zero in the colour a
  // pixel gives back.
  const Case Cases[] = {
      {R2_COPYPEN, Pen},
      {R2_XORPEN, Ground ^ Pen},
      {R2_NOT, ~Ground & 0xFFFFFF},
      {R2_MASKPEN, Ground & Pen},
      {R2_MERGEPEN, Ground | Pen},
      {R2_NOTCOPYPEN, ~Pen & 0xFFFFFF},
      {R2_BLACK, 0},
      {R2_WHITE, 0xFFFFFF},
      {R2_NOP, Ground},
  };
  for (const Case& C : Cases) {
    TSurface S(6, 3);
    S.Fill(Ground);
    HPEN P = CreatePen(PS_SOLID, 1, Pen);
    HPEN Old = SelectObject(S.DC, P);
    SetROP2(S.DC, C.Rop);
    MoveToEx(S.DC, 0, 1, nullptr);
    LineTo(S.DC, 5, 1);
    EXPECT_EQ(S.Pixel(2, 1), C.Expected) << C.Rop;
    EXPECT_EQ(S.Pixel(2, 0), Ground) << C.Rop;
    // The pen has to leave the DC before it can be deleted.
    SelectObject(S.DC, Old);
    DeleteObject(P);
  }
}

TEST(Shapes, HatchesRepeatEveryEightPixelsAndFillTheirGapsOnlyWhenOpaque) {
  for (int Mode : {TRANSPARENT, OPAQUE}) {
    TCanvasSurface S(24, 24);
    SelectObject(S.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
    S.Use(CreateHatchBrush(HS_CROSS, Blue));
    SetBkMode(S.DC, Mode);
    SetBkColor(S.DC, 0x00FF00);
    Rectangle(S.DC, 0, 0, 24, 24);
    int Lines = 0;
    for (Integer Y = 0; Y < 24; ++Y)
      for (Integer X = 0; X < 24; ++X) {
        const COLORREF P = S.Pixel(X, Y);
        // The surface is three tiles wide and high, so the wrapped position has the same place in
        // its tile: 20 goes to 28 % 24 = 4, and both are 4 within their tiles.
        EXPECT_EQ(P, S.Pixel((X + 8) % 24, (Y + 8) % 24));
        Lines += P == Blue;
        if (P != Blue) {
          EXPECT_EQ(P, Mode == OPAQUE ? 0x00FF00u : White) << X << "," << Y;
        }
      }
    // One row and one column in every 8 x 8 tile: 15 of its 64 pixels.
    EXPECT_EQ(Lines, 9 * 15) << Mode;
  }
}

TEST(Shapes, PatternBrushesTileTheirBitmapFromTheBrushOrigin) {
  TSurface Tile(2, 1);
  Tile.SetPixel(0, 0, Blue);
  Tile.SetPixel(1, 0, Red);
  TCanvasSurface S(8, 2);
  SelectObject(S.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
  // Tile is declared before S and so destroyed after it: its bitmap is still there when S frees
  // the brush.
  S.Use(CreatePatternBrush(Tile.Bitmap));
  // With the origin at 1, column X takes tile column (X - 1) mod 2. Column 0 wraps back to tile
  // column 1, which is red, column 1 takes tile column 0, which is blue, and column 2 is red
  // again. The tile is one row high, so row 1 repeats row 0.
  SetBrushOrgEx(S.DC, 1, 0, nullptr);
  Rectangle(S.DC, 0, 0, 8, 2);
  EXPECT_EQ(S.Pixel(0, 0), Red);
  EXPECT_EQ(S.Pixel(1, 0), Blue);
  EXPECT_EQ(S.Pixel(2, 1), Red);
}

TEST(Shapes, MappingModesAndWorldTransformsPlaceShapes) {
  struct Case {
    const char* Name;
    std::function<void(HDC)> Setup;
    TRect Logical;
    // The pixels expected to be inked, with Left < Right and Top < Bottom even where the mapping
    // flips an axis.
    TRect Device;
  };
  const Case Cases[] = {
      {"anisotropic",
       [](HDC DC) {
         // The mode comes before the extents, which the fixed modes ignore. X scales by 20 / 100
         // and y by 10 / 100, then the origin adds 5, so (100, 100) lands on (25, 15).
         SetMapMode(DC, MM_ANISOTROPIC);
         SetWindowExtEx(DC, 100, 100, nullptr);
         SetViewportExtEx(DC, 20, 10, nullptr);
         SetViewportOrgEx(DC, 5, 5, nullptr);
       },
       Rect(0, 0, 100, 100), Rect(5, 5, 25, 15)},
      {"isotropic keeps one scale",
       [](HDC DC) {
         // The axes ask for scales of 0.2 and 0.1. The smaller one serves both, so 100 units
         // become 10 pixels each way.
         SetMapMode(DC, MM_ISOTROPIC);
         SetWindowExtEx(DC, 100, 100, nullptr);
         SetViewportExtEx(DC, 20, 10, nullptr);
       },
       Rect(0, 0, 100, 100), Rect(0, 0, 10, 10)},
      {"isotropic keeps a y-up viewport's sign",
       [](HDC DC) {
         // The common scale is again 0.1, but y keeps its minus sign: 50 - 0.1 * 100 = 40 is the
         // top edge.
         SetMapMode(DC, MM_ISOTROPIC);
         SetWindowExtEx(DC, 100, 100, nullptr);
         SetViewportExtEx(DC, 20, -10, nullptr);
         SetViewportOrgEx(DC, 0, 50, nullptr);
       },
       Rect(0, 0, 100, 100), Rect(0, 40, 10, 50)},
      {"isotropic keeps a y-up window's sign",
       [](HDC DC) {
         // Both window extents are negative here, so both axes run backwards from the origin at
         // 50, and 100 units reach 40.
         SetMapMode(DC, MM_ISOTROPIC);
         SetWindowExtEx(DC, -100, -100, nullptr);
         SetViewportExtEx(DC, 20, 10, nullptr);
         SetViewportOrgEx(DC, 50, 50, nullptr);
       },
       Rect(0, 0, 100, 100), Rect(40, 40, 50, 50)},
      {"metric units grow upwards",
       [](HDC DC) {
         // A unit is 0.1 mm, so 254 units are one inch, or 96 pixels at the resolution expected
         // here. The origin is moved down to 96 because y grows upwards from it and the shape
         // would otherwise lie above the surface.
         SetMapMode(DC, MM_LOMETRIC);
         SetViewportOrgEx(DC, 0, 96, nullptr);
       },
       Rect(0, 0, 254, 254), Rect(0, 0, 96, 96)},
      {"metric units at another device's resolution",
       [](HDC DC) {
         // A unit is 0.01 inch, so 100 units are one inch: 48 pixels across and 24 up, from row 96
         // to row 72.
         SetMetricResolution(DC, 48, 24);
         SetMapMode(DC, MM_LOENGLISH);
         SetViewportOrgEx(DC, 0, 96, nullptr);
       },
       Rect(0, 0, 100, 100), Rect(0, 72, 48, 96)},
      {"world transform turns a quarter",
       [](HDC DC) {
         // World transforms need the advanced graphics mode, so it is set first. The matrix gives
         // x' = 40 - y and y' = x, which takes the corner (20, 10) to (30, 20).
         SetGraphicsMode(DC, GM_ADVANCED);
         SetWorldTransform(DC, XFORM{0, 1, -1, 0, 40, 0});
       },
       Rect(0, 0, 20, 10), Rect(30, 0, 40, 20)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TCanvasSurface S(100, 100);
    SelectObject(S.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
    C.Setup(S.DC);
    Rectangle(S.DC, C.Logical.Left, C.Logical.Top, C.Logical.Right, C.Logical.Bottom);
    EXPECT_EQ(S.InkBounds(White), C.Device);
    // A point sent to device units and back has to return unchanged, which checks the inverse
    // mapping as well.
    TPoint Corner{C.Logical.Left, C.Logical.Top};
    LPtoDP(S.DC, &Corner, 1);
    DPtoLP(S.DC, &Corner, 1);
    EXPECT_EQ(Corner, C.Logical.TopLeft());
  }
}

TEST(Shapes, ClipRectanglesGoThroughTheMapping) {
  TCanvasSurface S(40, 40);
  SetMapMode(S.DC, MM_ANISOTROPIC);
  SetWindowExtEx(S.DC, 10, 10, nullptr);
  SetViewportExtEx(S.DC, 20, 20, nullptr);
  // The scale is 2, so logical 2 to 8 becomes pixels 4 to 16. The rectangle below covers the whole
  // surface, which leaves the clip alone to decide the ink.
  IntersectClipRect(S.DC, 2, 2, 8, 8);
  SelectObject(S.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
  Rectangle(S.DC, 0, 0, 20, 20);
  EXPECT_EQ(S.InkBounds(White), Rect(4, 4, 16, 16));
}

TEST(Shapes, PiesAndArcsFollowTheArcDirection) {
  // From the radial pointing right to the one pointing up.
  struct Case {
    int Direction;
    COLORREF TopRight, BottomLeft;
  };
  // The quarter from right to up is the short way counterclockwise, so that pie holds the top
  // right. Clockwise, the same radials enclose the other three quarters, including the bottom
  // left.
  for (const Case& C : {Case{AD_COUNTERCLOCKWISE, Red, White}, Case{AD_CLOCKWISE, White, Red}}) {
    TCanvasSurface S(40, 40);
    SetArcDirection(S.DC, C.Direction);
    Pie(S.DC, 0, 0, 40, 40, 40, 20, 20, 0);
    EXPECT_EQ(S.Pixel(28, 12), C.TopRight) << C.Direction;
    EXPECT_EQ(S.Pixel(12, 28), C.BottomLeft) << C.Direction;
  }
}

TEST(Shapes, StyledAndGeometricPens) {
  TCanvasSurface Dots(64, 3);
  Dots.Use(CreatePen(PS_DOT, 1, Black));
  MoveToEx(Dots.DC, 0, 1, nullptr);
  LineTo(Dots.DC, 60, 1);
  const int Drawn = Dots.CountNot(White);
  // Three pixels on and three off along 60 pixels make 30; the margin of 5 leaves room for where
  // the pattern starts.
  EXPECT_GE(Drawn, 25);
  EXPECT_LE(Drawn, 35);

  // A geometric pen's width is logical: twice the scale, twice as thick; a cosmetic pen stays one
  // pixel.
  for (int Width : {1, 6}) {
    TCanvasSurface S(60, 60);
    S.Use(CreatePen(PS_SOLID, Width, Black));
    // The pen is made and selected before the mapping is set, so its width has to be scaled when
    // the line is drawn: 6 units become 12 pixels.
    SetMapMode(S.DC, MM_ANISOTROPIC);
    SetWindowExtEx(S.DC, 1, 1, nullptr);
    SetViewportExtEx(S.DC, 2, 2, nullptr);
    MoveToEx(S.DC, 5, 15, nullptr);
    LineTo(S.DC, 25, 15);
    const TRect Ink = S.InkBounds(White);
    EXPECT_NEAR(Ink.Height(), Width == 1 ? 1 : 12, 1) << Width;
  }
}

TEST(Shapes, StrokesThroughAClipAreTheWholeStrokesPartInsideIt) {
  // Lines that leave the clip far behind and come back, an outline partly far outside it: what
  // is drawn inside the clip is what the whole stroke draws there. Solid lines are exactly the
  // same; dashed ones are cut where they leave the clip's reach and go on in step, a few dash
  // ends a pixel apart at most (a dash a pixel out of step changes several times as many).
  const DWORD UserDashes[] = {7, 3, 1, 3};
  // Hides the colour constant of the same name within this test. The third pen's lambda refers to
  // it, and to UserDashes, by reference, so both must outlive Pens.
  const LOGBRUSH Black{BS_SOLID, 0, 0};
  struct TPen {
    std::function<HPEN()> Make;
    bool Dashed;
  };
  const TPen Pens[] = {
      {[] { return CreatePen(PS_DOT, 1, 0); }, true},
      {[] { return CreatePen(PS_DASHDOT, 1, 0); }, true},
      {[&] {
         return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, Black,
                             4, UserDashes);
       },
       true},
      {[] { return CreatePen(PS_DASH, 9, 0); }, true},
      {[] { return CreatePen(PS_SOLID, 3, 0); }, false},
      {[] { return CreatePen(PS_SOLID, 150, 0); }, false}, // wider than the clip
  };
  // The points lie by turns inside and outside the clip, so every segment crosses its edge. The
  // same holds for Outline, including the edge that closes it.
  const TPoint Wander[] = {{1190, 1200}, {2100, 1230}, {1210, 1215}, {300, 1180},
                           {1240, 1160}, {1230, 2300}, {1175, 1240}, {1200, 100}};
  const TPoint Outline[] = {{1160, 1160}, {2200, 1170}, {1240, 1240}, {1170, 2250}};
  const TRect Clip = Rect(1150, 1150, 1250, 1250);
  for (std::size_t Pen = 0; Pen < std::size(Pens); ++Pen) {
    for (const bool Closed : {false, true}) {
      // Each surface makes a pen of its own, because Use hands ownership to the surface. The null
      // brush keeps the polygon's inside empty, so the comparison concerns the stroke alone.
      auto Draw = [&](TCanvasSurface& S, bool Clipped) {
        S.Use(Pens[Pen].Make());
        SelectObject(S.DC, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        if (Clipped) IntersectClipRect(S.DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
        if (Closed)
          Polygon(S.DC, Outline, 4);
        else
          Polyline(S.DC, Wander, 8);
      };
      TCanvasSurface Whole(2400, 2400), Part(2400, 2400);
      Draw(Whole, false);
      Draw(Part, true);
      int Wrong = 0, Ink = 0;
      for (Integer Y = Clip.Top; Y < Clip.Bottom; ++Y)
        for (Integer X = Clip.Left; X < Clip.Right; ++X) {
          Wrong += Part.Pixel(X, Y) != Whole.Pixel(X, Y);
          Ink += Whole.Pixel(X, Y) != White;
        }
      // Without ink in the clip, the comparison below would pass on two blank areas.
      EXPECT_GT(Ink, 0) << Pen << Closed;
      // With 1000 inked pixels a dashed pen may differ in 2 + 1000 / 50 = 22 of them, a solid pen
      // in none.
      EXPECT_LE(Wrong, Pens[Pen].Dashed ? 2 + Ink / 50 : 0) << Pen << Closed << " of " << Ink;
      EXPECT_TRUE(Part.OnlyInside(Clip, White)) << Pen << Closed;
    }
  }
}

TEST(Shapes, PathsRecordFiguresAndFillStrokeOrClip) {
  const TPoint Triangle[] = {{2, 2}, {30, 2}, {2, 30}};
  TCanvasSurface Direct(32, 32);
  // FillPath uses the brush and draws no outline, so the polygon it is compared with must have
  // none either.
  SelectObject(Direct.DC, static_cast<HPEN>(GetStockObject(NULL_PEN)));
  Polygon(Direct.DC, Triangle, 3);

  TCanvasSurface Recorded(32, 32);
  BeginPath(Recorded.DC);
  MoveToEx(Recorded.DC, 2, 2, nullptr);
  LineTo(Recorded.DC, 30, 2);
  LineTo(Recorded.DC, 2, 30);
  CloseFigure(Recorded.DC);
  EndPath(Recorded.DC);
  EXPECT_EQ(Recorded.CountNot(White), 0); // nothing drawn while recording
  ASSERT_TRUE(FillPath(Recorded.DC));
  for (Integer Y = 0; Y < 32; ++Y)
    for (Integer X = 0; X < 32; ++X)
      ASSERT_EQ(Recorded.Pixel(X, Y), Direct.Pixel(X, Y)) << X << "," << Y;
  EXPECT_FALSE(FillPath(Recorded.DC)); // the path is used up

  TCanvasSurface Clipped(32, 32);
  BeginPath(Clipped.DC);
  // Inside the path bracket this call adds the triangle to the path instead of drawing it.
  Polygon(Clipped.DC, Triangle, 3);
  EndPath(Clipped.DC);
  ASSERT_TRUE(SelectClipPath(Clipped.DC, RGN_COPY));
  HBRUSH Fill = CreateSolidBrush(Blue);
  FillRect(Clipped.DC, Rect(0, 0, 32, 32), Fill);
  DeleteObject(Fill);
  // The colours differ by design, blue through the clip and red from the brush, so what is
  // compared is which pixels were covered.
  for (Integer Y = 0; Y < 32; ++Y)
    for (Integer X = 0; X < 32; ++X)
      ASSERT_EQ(Clipped.Pixel(X, Y) == Blue, Direct.Pixel(X, Y) == Red) << X << "," << Y;
}

TEST(Shapes, SavedStatesKeepTheVectorState) {
  TCanvasSurface S(20, 20);
  const int Level = SaveDC(S.DC);
  HPEN Pen = CreatePen(PS_SOLID, 1, Blue);
  // Selected without Use because the test deletes this pen itself; the destructor would otherwise
  // delete it again.
  SelectObject(S.DC, Pen);
  SetROP2(S.DC, R2_XORPEN);
  SetMapMode(S.DC, MM_TWIPS);
  MoveToEx(S.DC, 3, 4, nullptr);
  RestoreDC(S.DC, Level);
  EXPECT_TRUE(DeleteObject(Pen)); // no longer selected anywhere
  EXPECT_EQ(GetROP2(S.DC), R2_COPYPEN);
  EXPECT_EQ(GetMapMode(S.DC), MM_TEXT);
  // Starts away from the expected value, so (0, 0) has to come from the call.
  TPoint P{-1, -1};
  GetCurrentPositionEx(S.DC, P);
  EXPECT_EQ(P, (TPoint{0, 0}));
}

TEST(Shapes, AbsurdCoordinatesAndCountsAreHarmless) {
  TCanvasSurface S(16, 16);
  // The width is 4294967295, more than a signed 32-bit integer can hold.
  EXPECT_TRUE(Rectangle(S.DC, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
  EXPECT_EQ(S.Pixel(8, 8), Red);
  const TPoint One[] = {{1, 1}};
  // A polygon needs at least two points, and a Bezier needs one plus a multiple of three. The
  // array holds a single point, so the count of 2 has to be refused before the second is read.
  EXPECT_FALSE(Polygon(S.DC, One, 1));
  EXPECT_FALSE(Polyline(S.DC, One, -5));
  EXPECT_FALSE(PolyBezier(S.DC, One, 2));
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  // Millions of dots along a line reaching far past the surface: only the dots on it are
  // drawn, three pixels on and three off.
  S.Use(CreatePen(PS_DOT, 1, Blue));
  MoveToEx(S.DC, -2000000000, 3, nullptr);
  EXPECT_TRUE(LineTo(S.DC, 2000000000, 3));
  int Dots = 0;
  for (Integer X = 0; X < 16; ++X)
    Dots += S.Pixel(X, 3) == Blue;
  // Sixteen pixels are two full periods of six plus four more, which gives 7 to 9 blue pixels
  // depending on the phase; one more is allowed either way. The rectangle above left the row red,
  // so the dots stand out.
  EXPECT_GE(Dots, 6);
  EXPECT_LE(Dots, 10);
}

TEST(Shapes, AnAbsurdMiterLimitDrawsAsTheLargestOne) {
  // Returns the amount of ink as a measure of how far the join reaches. The legs meet at about
  // 0.002 radians, which makes the miter about 1006 times the pen width. That is far past a limit
  // of 100, so the join is cut short there, while a limit of 1e9 taken literally would let the
  // spike run across the right of the surface.
  auto Corner = [](float Limit) {
    TCanvasSurface S(48, 48);
    const LOGBRUSH Brush{BS_SOLID, Black, 0};
    S.Use(ExtCreatePen(PS_GEOMETRIC | PS_JOIN_MITER, 1000, Brush, 0, nullptr));
    SetMiterLimit(S.DC, Limit, nullptr);
    const TPoint Points[] = {{-4000, 20}, {24, 24}, {-4000, 28}};
    EXPECT_TRUE(Polyline(S.DC, Points, 3));
    return S.CountNot(White);
  };
  const int Largest = Corner(100);
  EXPECT_GT(Largest, 0);
  // NAN belongs in the list because every ordered comparison with it is false, so it can slip
  // through a plain upper bound.
  for (float Limit : {1e9f, 4.2e9f, INFINITY, NAN})
    EXPECT_EQ(Corner(Limit), Largest) << Limit;
}

TEST(TextAtAPoint, AlignmentPlacesTheTextAroundTheReferencePoint) {
  struct Case {
    UINT Align;
    bool LeftOfPoint, RightOfPoint;
  };
  const Case Cases[] = {{TA_LEFT, false, true}, {TA_RIGHT, true, false}, {TA_CENTER, true, true}};
  for (const Case& C : Cases) {
    TCanvasSurface S(120, 40);
    SetBkMode(S.DC, TRANSPARENT);
    SetTextAlign(S.DC, C.Align | TA_BASELINE);
    ASSERT_TRUE(ExtTextOutA(S.DC, 60, 25, 0, nullptr, "Wide", 4, nullptr));
    const TRect Ink = S.InkBounds(White);
    // The reference point is x = 60. The two pixels either side of it allow for the space between
    // a letter's origin and its ink.
    EXPECT_EQ(Ink.Left < 58, C.LeftOfPoint) << C.Align;
    EXPECT_EQ(Ink.Right > 62, C.RightOfPoint) << C.Align;
    EXPECT_LE(Ink.Bottom, 25 + 4) << C.Align; // on the baseline, descenders aside
  }
}

TEST(TextAtAPoint, EscapementTurnsTextAndAdvancesSpaceIt) {
  LOGFONTA L;
  L.lfHeight = -14;
  std::strcpy(L.lfFaceName, "Arial");
  TCanvasSurface Flat(200, 200);
  SetBkMode(Flat.DC, TRANSPARENT);
  Flat.Use(CreateFontIndirectA(L));
  ExtTextOutA(Flat.DC, 20, 100, 0, nullptr, "Rotated", 7, nullptr);
  const TRect FlatInk = Flat.InkBounds(White);
  EXPECT_GT(FlatInk.Width(), FlatInk.Height());

  // Escapement counts tenths of a degree counterclockwise, so 900 is a quarter turn.
  L.lfEscapement = 900; // upwards
  TCanvasSurface Up(200, 200);
  SetBkMode(Up.DC, TRANSPARENT);
  Up.Use(CreateFontIndirectA(L));
  ExtTextOutA(Up.DC, 100, 180, 0, nullptr, "Rotated", 7, nullptr);
  const TRect UpInk = Up.InkBounds(White);
  EXPECT_GT(UpInk.Height(), UpInk.Width());
  EXPECT_LT(UpInk.Top, 180 - 30); // it grows up from the reference point
  // A quarter turn swaps the sides, so the flat text's width becomes the height, give or take
  // rounding of the glyphs.
  EXPECT_NEAR(UpInk.Height(), FlatInk.Width(), 3);

  L.lfEscapement = 0;
  TCanvasSurface Spaced(200, 200);
  SetBkMode(Spaced.DC, TRANSPARENT);
  Spaced.Use(CreateFontIndirectA(L));
  // Each entry is the distance from one character's origin to the next. Seven letters have six
  // such steps before the last one, 120 pixels, and the check below adds about 8 for the final
  // letter's own ink.
  const Integer Dx[] = {20, 20, 20, 20, 20, 20, 20};
  ExtTextOutA(Spaced.DC, 20, 100, 0, nullptr, "Rotated", 7, Dx);
  EXPECT_NEAR(Spaced.InkBounds(White).Width(), 6 * 20 + 8, 6);
}

TEST(TextAtAPoint, OpaqueRectanglesAndClipping) {
  TCanvasSurface S(80, 30);
  SetBkColor(S.DC, Blue);
  const TRect Box = Rect(10, 5, 40, 25);
  ExtTextOutA(S.DC, 12, 8, ETO_OPAQUE | ETO_CLIPPED, &Box, "Clipped text", 12, nullptr);
  // These are the first and last pixels of the half-open box, so the background fills it right
  // into its corners.
  EXPECT_EQ(S.Pixel(10, 5), Blue);
  EXPECT_EQ(S.Pixel(39, 24), Blue);
  EXPECT_TRUE(S.OnlyInside(Box, White));
  // The call's clip ends with it.
  Rectangle(S.DC, 60, 5, 70, 15);
  EXPECT_EQ(S.Pixel(65, 10), Red);
}
