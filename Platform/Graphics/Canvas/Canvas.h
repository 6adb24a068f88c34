#pragma once
// TCanvas: drawing through a device context with a font, a pen and a brush. The canvas selects
// its tools into the DC when they are needed: Handle() hands out the DC with the current font,
// text colour, pen (and its mode) and brush selected (so calls made straight on Handle() see
// them), and the canvas's own drawing calls do the same.
//
// Draw and StretchDraw hand the graphic its destination rectangle through the virtual
// TGraphic::Draw(TCanvas*, const TRect&) (Platform/Graphics/Pictures/Graphic.h); Draw uses the
// graphic's natural size, so it needs TGraphic::Width() and Height(); an empty graphic draws
// nothing.

#include "Platform/Core/Persistent.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Canvas/Brush.h"
#include "Platform/Graphics/Canvas/Font.h"
#include "Platform/Graphics/Canvas/Pen.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class TGraphic;

class TCanvas : public TPersistent {
public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The DC with the canvas's font and brush selected; a canvas without one asks CreateHandle
  // and raises EInvalidOperation "Canvas does not allow drawing" if it still has none.
  HDC Handle();
  // Takes another DC (0 to let go of the current one); the old one gets its stock objects back.
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(const TBrush* Value) { FBrush->Assign(Value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(const TPen* Value) { FPen->Assign(Value); }

  // Lines and shapes with the pen (outlines) and the brush (areas), as the drawing layer draws
  // them: a rectangle covers Left..Right-1, Top..Bottom-1; a line leaves out its end point.
  TPoint PenPos();
  void SetPenPos(const TPoint& Value) { MoveTo(Value.X, Value.Y); }
  void MoveTo(Integer X, Integer Y);
  void LineTo(Integer X, Integer Y);
  void Polyline(const std::vector<TPoint>& Points);
  void Polygon(const std::vector<TPoint>& Points);
  // Start point, then three points a curve.
  void PolyBezier(const std::vector<TPoint>& Points);
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  // Counterclockwise along the ellipse in (X1, Y1, X2, Y2) from the radial through (X3, Y3) to
  // the one through (X4, Y4).
  void Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
           Integer Y4);
  void Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
             Integer Y4);
  void Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4,
           Integer Y4);

  void Draw(Integer X, Integer Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Fills with the brush (nothing for bsClear).
  void FillRect(const TRect& Rect);
  // Text at (X, Y), the top left of its cell; the background is the brush's colour, or left
  // alone with a clear brush.
  void TextOut(Integer X, Integer Y, const std::string& Text);
  // TextOut clipped to Rect.
  void TextRect(const TRect& Rect, Integer X, Integer Y, const std::string& Text);
  TPoint TextExtent(const std::string& Text);
  Integer TextWidth(const std::string& Text) { return TextExtent(Text).X; }
  Integer TextHeight(const std::string& Text) { return TextExtent(Text).Y; }
  // The logical clip box.
  TRect ClipRect();
  // StretchBlt from Source's canvas, SRCCOPY.
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);

protected:
  // Derived canvases that make their DC on demand (a window's) override this.
  virtual void CreateHandle() {}

private:
  void RequireHandle();
  void RequireFont();
  void RequireBrush();
  void RequirePen();
  void DeselectTools();

  HDC FHandle = nullptr;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  bool FFontValid = false;
  bool FBrushValid = false;
  bool FPenValid = false;
};

} // namespace Platform
