/*
 * Checks fonts, brushes and the canvas that draws with them, partly by asking GDI what a device
 * context has selected and partly by reading back the pixels of a test surface. The usual path is
 * to change the canvas's font, brush or pen, draw or ask for Handle(), and then compare. Such a
 * change reaches the device context at that next use, so a test has to go through the canvas again
 * before it looks at the result. A surface starts out white, so its ink bounds are the box around
 * what the test itself drew.
 */
#include "Platform/Graphics/Canvas/Canvas.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Pictures/Graphic.h"
#include "Support/CanvasSurface.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Platform;

// A COLORREF holds blue in the high byte and red in the low one, so red is 0x0000FF and blue
// 0xFF0000 in the pixel checks below. White reads the same either way round.
const COLORREF White = 0xFFFFFF;

using TestSupport::TCanvasSurface;

TEST(Font, SizeAndHeightConvertAt96PixelsPerInch) {
  struct TCase {
    Integer Height, Size;
  };
  // Size is -Height * 72 / 96, rounded: 11 gives 8.25 and so 8, while back again 8 * 96 / 72 is
  // 10.67 and so -11. Rounding must go to the nearest number, as cutting off would give -10.
  for (const TCase C : {TCase{-11, 8}, TCase{-13, 10}, TCase{-16, 12}, TCase{-32, 24}}) {
    TFont F;
    F.SetHeight(C.Height);
    EXPECT_EQ(F.Size(), C.Size) << C.Height;
    // Moves the height away from the expected value, so that SetSize has to compute it and cannot
    // pass on what the first half left behind.
    F.SetHeight(1);
    F.SetSize(C.Size);
    EXPECT_EQ(F.Height(), C.Height) << C.Size;
  }
  // A positive height (cell height) gives a negative size, as on the platform.
  TFont F;
  F.SetHeight(16);
  EXPECT_EQ(F.Size(), -12);
}

TEST(Font, DefaultsChangesAndAssign) {
  TFont F;
  EXPECT_EQ(F.Name(), "MS Sans Serif");
  EXPECT_EQ(F.Height(), -11);
  EXPECT_EQ(F.Color(), clWindowText);
  EXPECT_EQ(F.Charset(), DEFAULT_CHARSET);
  EXPECT_TRUE(F.Style().Empty());
  int Changes = 0;
  TObject* Sender = nullptr;
  F.OnChange = [&](TObject* S) {
    ++Changes;
    Sender = S;
  };
  F.SetName("Arial");
  // Repeating the same name must not raise an event, so these four setter calls count as three
  // changes.
  F.SetName("Arial");
  F.SetStyle({fsBold, fsUnderline});
  F.SetColor(clRed);
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(Sender, &F);
  TFont G;
  G.Assign(&F);
  EXPECT_EQ(G.Name(), "Arial");
  EXPECT_TRUE(G.Style().Contains(fsUnderline));
  EXPECT_FALSE(G.Style().Contains(fsItalic));
  EXPECT_EQ(G.Color(), clRed);
  EXPECT_EQ(G.Handle(), F.Handle()) << "equal fonts share one handle";
  EXPECT_FALSE(DeleteObject(F.Handle())) << "shared handles are never deleted";
  // Changing the copy must move it to another handle and leave the shared one to F.
  G.SetHeight(-20);
  EXPECT_NE(G.Handle(), F.Handle());
  TBrush B;
  EXPECT_THROW(G.Assign(&B), EConvertError);
  const LOGFONTA L = F.LogFont();
  EXPECT_STREQ(L.lfFaceName, "Arial");
  EXPECT_EQ(L.lfWeight, FW_BOLD);
  EXPECT_EQ(L.lfUnderline, 1);
}

TEST(Brush, ColourStyleAndHandle) {
  TBrush B;
  EXPECT_EQ(B.Color(), clWhite);
  int Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  B.SetStyle(bsClear);
  EXPECT_EQ(B.Handle(), GetStockObject(NULL_BRUSH));
  // This counts as the second change although the colour stays the same, because the style changes
  // with it.
  B.SetColor(clWhite); // the same colour still makes a clear brush solid
  EXPECT_EQ(B.Style(), bsSolid);
  EXPECT_EQ(Changes, 2);
  B.SetColor(clBtnFace);
  TBrush C;
  C.Assign(&B);
  EXPECT_EQ(C.Handle(), B.Handle());
  // clBtnFace names a system colour, not an RGB value, so it has to be resolved before it can
  // match what the brush object holds.
  EXPECT_EQ(C.Handle()->Color(), ColorRef(ColorToRGB(clBtnFace)));
}

TEST(Canvas, WithoutADCDrawingIsRefused) {
  TCanvas C;
  EXPECT_FALSE(C.HandleAllocated());
  EXPECT_THROW(C.Handle(), EInvalidOperation);
  EXPECT_THROW(C.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
}

TEST(Canvas, HandleCarriesTheFontTheTextColourAndTheBrush) {
  TCanvasSurface S(100, 40);
  S.Canvas.Font()->SetColor(clRed);
  S.Canvas.Brush()->SetColor(clBlue);
  // Keeps the raw DC, so that later lines can look at it without the canvas stepping in to update
  // it.
  HDC DC = S.Canvas.Handle();
  EXPECT_EQ(GetCurrentFont(DC), S.Canvas.Font()->Handle());
  EXPECT_EQ(GetTextColor(DC), 0x0000FFu);
  EXPECT_EQ(GetCurrentBrush(DC), S.Canvas.Brush()->Handle());
  EXPECT_EQ(GetBkColor(DC), 0xFF0000u);
  EXPECT_EQ(GetBkMode(DC), OPAQUE);
  // A change of the font reaches the DC on the next use of the handle, and a direct
  // SetBkMode survives it (the caption drawing relies on both).
  SetBkMode(DC, TRANSPARENT);
  S.Canvas.Font()->SetColor(clBlack);
  EXPECT_EQ(GetTextColor(S.Canvas.Handle()), 0u);
  EXPECT_EQ(GetBkMode(S.Canvas.Handle()), TRANSPARENT);
  // Letting go of the DC gives it its stock objects back.
  S.Canvas.SetHandle(nullptr);
  // The DC is still queried after the canvas has let go, so SetHandle(nullptr) must leave the DC
  // itself alive.
  EXPECT_EQ(GetCurrentFont(DC), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentBrush(DC), GetStockObject(WHITE_BRUSH));
}

TEST(Canvas, FillRectAndTextOutUseTheBrush) {
  TCanvasSurface S(100, 40);
  S.Canvas.Brush()->SetColor(clLime);
  S.Canvas.FillRect(Rect(2, 3, 7, 9));
  // Right and bottom are exclusive: the fill covers columns 2 to 6 and rows 3 to 8.
  EXPECT_EQ(S.InkBounds(White), Rect(2, 3, 7, 9));
  EXPECT_EQ(S.Pixel(2, 3), 0x00FF00u);
  S.Canvas.Brush()->SetStyle(bsClear);
  S.Canvas.FillRect(Rect(0, 0, 100, 40));
  EXPECT_EQ(S.InkBounds(White), Rect(2, 3, 7, 9)) << "a clear brush fills nothing";

  TCanvasSurface T(100, 40);
  T.Canvas.Brush()->SetColor(clYellow);
  T.Canvas.TextOut(10, 5, "Hi");
  const TPoint Size = T.Canvas.TextExtent("Hi");
  EXPECT_EQ(T.Canvas.TextWidth("Hi"), Size.X);
  EXPECT_EQ(T.Canvas.TextHeight("Hi"), Size.Y);
  // Bounds takes a width and a height where Rect takes right and bottom. The inked box must be the
  // full text cell, not just the strokes of the letters.
  EXPECT_EQ(T.InkBounds(White), Bounds(10, 5, Size.X, Size.Y))
      << "an opaque cell in the brush colour";
  EXPECT_TRUE(T.Has(0x00FFFFu));
  TCanvasSurface U(100, 40);
  U.Canvas.Brush()->SetStyle(bsClear);
  U.Canvas.TextOut(10, 5, "Hi");
  EXPECT_FALSE(U.Has(0x00FFFFu));
  EXPECT_FALSE(IsRectEmpty(U.InkBounds(White)));
}

TEST(Canvas, TextRectClipsToItsRectangle) {
  TCanvasSurface S(120, 40);
  S.Canvas.Brush()->SetStyle(bsClear);
  // The text starts at x = 5, left of the rectangle's edge at 10, so without clipping there could
  // be ink on both sides of it.
  S.Canvas.TextRect(Rect(10, 0, 20, 40), 5, 5, "Wide text");
  const TRect Ink = S.InkBounds(White);
  EXPECT_FALSE(IsRectEmpty(Ink));
  EXPECT_GE(Ink.Left, 10);
  EXPECT_LE(Ink.Right, 20);
  EXPECT_EQ(S.Canvas.ClipRect(), Rect(0, 0, 120, 40)) << "the clip is restored";
}

// Records what the canvas asks of it.
class TProbeGraphic : public TGraphic {
public:
  Integer Width() const override { return FEmpty ? 0 : 7; }
  Integer Height() const override { return FEmpty ? 0 : 5; }
  bool Empty() const override { return FEmpty; }
  void Draw(TCanvas* Canvas, const TRect& Rect) override {
    Calls.push_back(Rect);
    EXPECT_TRUE(Canvas->HandleAllocated());
  }
  void LoadFromStream(TStream&) override {}
  void SaveToStream(TStream&) override {}
  const TDibSection* Dib() override { return nullptr; }

  // Switches the reported size to 0 x 0 along with Empty(), so the probe stays consistent as an
  // empty graphic.
  bool FEmpty = false;
  std::vector<TRect> Calls;
};

TEST(Canvas, DrawAndStretchDrawHandTheGraphicItsRectangle) {
  TCanvasSurface S(10, 10);
  TProbeGraphic G;
  S.Canvas.Draw(3, 4, &G);
  // The rectangle reaches past the 10 x 10 surface on purpose: the graphic must receive it whole,
  // not cut to the surface.
  S.Canvas.StretchDraw(Rect(1, 2, 30, 40), &G);
  S.Canvas.Draw(0, 0, nullptr);
  ASSERT_EQ(G.Calls.size(), 2u);
  // Draw adds the graphic's own size of 7 x 5 to the position: 3 + 7 = 10 and 4 + 5 = 9. The null
  // graphic drawn last must add no call.
  EXPECT_EQ(G.Calls[0], Rect(3, 4, 10, 9));
  EXPECT_EQ(G.Calls[1], Rect(1, 2, 30, 40));
  G.FEmpty = true;
  S.Canvas.Draw(0, 0, &G);
  S.Canvas.StretchDraw(Rect(0, 0, 5, 5), &G);
  EXPECT_EQ(G.Calls.size(), 2u) << "an empty graphic is not drawn";
}

TEST(Canvas, CopyRectStretchesFromAnotherCanvas) {
  TCanvasSurface Source(2, 2), Dest(8, 8);
  Source.Canvas.Brush()->SetColor(clRed);
  // Colours the top left pixel alone; the other three stay white and so do not count as ink after
  // the copy.
  Source.Canvas.FillRect(Rect(0, 0, 1, 1));
  Dest.Canvas.CopyRect(Rect(0, 0, 8, 8), &Source.Canvas, Rect(0, 0, 2, 2));
  // Going from 2 x 2 to 8 x 8 turns each source pixel into a 4 x 4 block, so the red one covers
  // columns and rows 0 to 3.
  EXPECT_EQ(Dest.InkBounds(White), Rect(0, 0, 4, 4));
  EXPECT_EQ(Dest.Pixel(3, 3), 0x0000FFu);
}

TEST(Canvas, ShapesUseThePenAndTheBrush) {
  TCanvasSurface S(40, 30);
  S.Canvas.Pen()->SetColor(clRed);
  S.Canvas.Brush()->SetColor(clBlue);
  S.Canvas.Rectangle(2, 2, 12, 10);
  EXPECT_EQ(S.InkBounds(White), Rect(2, 2, 12, 10));
  EXPECT_EQ(S.Pixel(2, 2), 0x0000FFu);
  EXPECT_EQ(S.Pixel(6, 6), 0xFF0000u);
  // A changed pen reaches the DC on the next call, whoever asks for the handle.
  S.Canvas.Pen()->SetColor(clLime);
  S.Canvas.Pen()->SetWidth(3);
  EXPECT_EQ(GetCurrentPen(S.Canvas.Handle()), S.Canvas.Pen()->Handle());
  S.Canvas.MoveTo(20, 5);
  S.Canvas.LineTo(35, 5);
  EXPECT_EQ(S.Canvas.PenPos(), (TPoint{35, 5}));
  EXPECT_EQ(S.Pixel(25, 4), 0x00FF00u);
  EXPECT_EQ(S.Pixel(25, 6), 0x00FF00u);
  // pmXor draws the line twice back to nothing.
  S.Canvas.Pen()->SetWidth(1);
  S.Canvas.Pen()->SetMode(pmXor);
  S.Canvas.Polyline({{20, 20}, {35, 20}});
  // Lime over white gives 0x00FF00 xor 0xFFFFFF = 0xFF00FF.
  EXPECT_EQ(S.Pixel(25, 20), 0xFF00FFu);
  S.Canvas.Polyline({{20, 20}, {35, 20}});
  EXPECT_EQ(S.Pixel(25, 20), White);
  // A clear pen leaves the outline out; the brush alone fills.
  TCanvasSurface E(20, 20);
  E.Canvas.Pen()->SetStyle(psClear);
  E.Canvas.Brush()->SetColor(clBlue);
  E.Canvas.Ellipse(0, 0, 20, 20);
  // The topmost point of the ellipse would show the pen if an outline were drawn. The corner lies
  // outside the curve and has to stay white.
  EXPECT_EQ(E.Pixel(10, 0), 0xFF0000u);
  EXPECT_EQ(E.Pixel(0, 0), White);
}

} // namespace
