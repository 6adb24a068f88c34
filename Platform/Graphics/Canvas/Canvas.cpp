/*
 * Draws through one device context and keeps the canvas's font, brush and pen selected in it. A
 * change to a tool raises its OnChange, which here only clears that tool's valid flag. The next
 * call that goes through Handle() obtains a DC if there is none and reselects whatever is stale.
 * SetHandle clears all three flags, since a newly attached DC has none of the tools selected yet.
 */
#include "Platform/Graphics/Canvas/Canvas.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Pictures/Graphic.h"

namespace Platform {

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()),
      FPen(std::make_unique<TPen>()) {
  // The handlers may capture this because the canvas owns the tools and cannot be copied. Several
  // changes in a row cost one selection at the next Handle(). Giving a tool another OnChange would
  // leave its old selection in the DC.
  FFont->OnChange = [this](TObject*) { FFontValid = false; };
  FBrush->OnChange = [this](TObject*) { FBrushValid = false; };
  FPen->OnChange = [this](TObject*) { FPenValid = false; };
}

TCanvas::~TCanvas() {
  // Takes the tools out of the DC while they still exist; the DC itself is not released here.
  SetHandle(nullptr);
}

HDC TCanvas::Handle() {
  // Must come first: the three calls after it use FHandle without checking it.
  RequireHandle();
  RequireFont();
  RequireBrush();
  RequirePen();
  return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
  if (Value == FHandle) return;
  // Works on the old FHandle, so it has to run before the new value is stored.
  if (FHandle != nullptr) DeselectTools();
  FHandle = Value;
  FFontValid = false;
  FBrushValid = false;
  FPenValid = false;
}

void TCanvas::RequireHandle() {
  if (FHandle == nullptr) CreateHandle();
  // The base CreateHandle does nothing, so a plain canvas without a DC ends here. FHandle is
  // private, so an override delivers its DC through SetHandle.
  if (FHandle == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
}

void TCanvas::RequireFont() {
  if (FFontValid) return;
  SelectObject(FHandle, FFont->Handle());
  // The text colour belongs to the DC, not to the GDI font, so the font's flag covers both.
  SetTextColor(FHandle, ColorRef(ColorToRGB(FFont->Color())));
  FFontValid = true;
}

void TCanvas::RequireBrush() {
  if (FBrushValid) return;
  SelectObject(FHandle, FBrush->Handle());
  SetBkColor(FHandle, ColorRef(ColorToRGB(FBrush->Color())));
  SetBkMode(FHandle, FBrush->Style() == bsClear ? TRANSPARENT : OPAQUE);
  FBrushValid = true;
}

void TCanvas::RequirePen() {
  if (FPenValid) return;
  SelectObject(FHandle, FPen->Handle());
  SetROP2(FHandle, FPen->Rop2());
  FPenValid = true;
}

void TCanvas::DeselectTools() {
  // The DC may outlive the canvas; it must not keep the canvas's tools.
  SelectObject(FHandle, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  SelectObject(FHandle, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(FHandle, static_cast<HPEN>(GetStockObject(BLACK_PEN)));
}

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  // Called for its effect: it raises if there is no DC, before the graphic starts drawing.
  Handle();
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  Handle();
  Graphic->Draw(this, Rect);
}

void TCanvas::FillRect(const TRect& Rect) {
  // Leaves before Handle(), so a clear brush neither creates a DC nor raises without one.
  if (FBrush->Style() == bsClear) return;
  Platform::FillRect(Handle(), Rect, FBrush->Handle());
}

void TCanvas::TextOut(Integer X, Integer Y, const std::string& Text) {
  TextOutA(Handle(), X, Y, Text.data(), static_cast<int>(Text.size()));
}

void TCanvas::TextRect(const TRect& Rect, Integer X, Integer Y, const std::string& Text) {
  HDC DC = Handle();
  // Placed after Handle(): if the tools were selected inside the guarded span, restoring the DC's
  // state would undo them while the flags still said valid.
  TDCStateGuard Guard(DC);
  IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  if (FBrush->Style() != bsClear) Platform::FillRect(DC, Rect, FBrush->Handle());
  TextOutA(DC, X, Y, Text.data(), static_cast<int>(Text.size()));
}

TPoint TCanvas::TextExtent(const std::string& Text) {
  TPoint Size;
  GetTextExtentPoint32A(Handle(), Text.data(), static_cast<int>(Text.size()), Size);
  return Size;
}

TRect TCanvas::ClipRect() {
  TRect R;
  GetClipBox(Handle(), R);
  return R;
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  if (Source == nullptr) return;
  // Source needs a DC as well, or its Handle() raises. Rectangles of different sizes scale the
  // picture.
  StretchBlt(Handle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source->Handle(),
             SourceRect.Left, SourceRect.Top, SourceRect.Width(), SourceRect.Height(), SRCCOPY);
}

} // namespace Platform

namespace Platform {

TPoint TCanvas::PenPos() {
  TPoint P;
  // The position is kept by the DC, not the canvas, so it does not follow the canvas to another
  // DC.
  GetCurrentPositionEx(Handle(), P);
  return P;
}

void TCanvas::MoveTo(Integer X, Integer Y) {
  MoveToEx(Handle(), X, Y, nullptr);
}

void TCanvas::LineTo(Integer X, Integer Y) {
  // The qualifier is needed: a bare LineTo would find the member and not the drawing function. The
  // same holds for the shapes below.
  Platform::LineTo(Handle(), X, Y);
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  Platform::Polyline(Handle(), Points.data(), static_cast<int>(Points.size()));
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  Platform::Polygon(Handle(), Points.data(), static_cast<int>(Points.size()));
}

void TCanvas::PolyBezier(const std::vector<TPoint>& Points) {
  // Two joined curves take 1 + 2 * 3 = 7 points.
  Platform::PolyBezier(Handle(), Points.data(), static_cast<DWORD>(Points.size()));
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Platform::Rectangle(Handle(), X1, Y1, X2, Y2);
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  Platform::RoundRect(Handle(), X1, Y1, X2, Y2, X3, Y3);
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Platform::Ellipse(Handle(), X1, Y1, X2, Y2);
}

void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3,
                  Integer X4, Integer Y4) {
  Platform::Arc(Handle(), X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3,
                    Integer X4, Integer Y4) {
  Platform::Chord(Handle(), X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3,
                  Integer X4, Integer Y4) {
  Platform::Pie(Handle(), X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

} // namespace Platform
