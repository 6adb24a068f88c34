/*
 * Composes one bitmap of the designer's four windows through the headless backend. It first places
 * them from their current client sizes, then sizes the bitmap to reach past the furthest right and
 * bottom edges by one gap, and last paints them in turn. Window frames are not copied; a drawn
 * strip stands in for the title bar.
 */
#include "FormDesigner/DesignerShot.h"

#include "Platform/Windows/Paint.h"

#include <algorithm>
#include <array>

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Gap = 8;
constexpr Integer CaptionHeight = 18;

struct TPlaced {
  TForm* Window;
  TPoint At; // the top-left of its caption strip in the picture
};

void DrawWindow(TCanvas& Canvas, THeadlessBackend& Headless, const TPlaced& P) {
  const Integer Width = P.Window->ClientWidth();
  Canvas.Brush()->SetColor(clActiveCaption);
  Canvas.FillRect(Bounds(P.At.X, P.At.Y, Width, CaptionHeight));
  Canvas.Font()->SetColor(clCaptionText);
  // The clear brush lets the caption text sit on the strip's colour; solid style comes back
  // because the next window's strip is filled with the same canvas.
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.TextOut(P.At.X + 4, P.At.Y + 2, P.Window->Caption());
  Canvas.Brush()->SetStyle(bsSolid);
  // Painting precedes the snapshot so that the pixels copied are the window's present ones.
  PaintWindowTree(P.Window->Handle());
  TBitmap Client;
  Client.SetHandle(Headless.Snapshot(P.Window->Handle()));
  Canvas.Draw(P.At.X, P.At.Y + CaptionHeight, &Client);
}

} // namespace

std::unique_ptr<TBitmap> DesignerShot(const TDesignerWindows& Windows, THeadlessBackend& Headless) {
  const std::vector<TForm*> W = Windows.Windows(); // palette, tree, inspector, form
  auto Below = [](const TPlaced& P) {
    return P.At.Y + CaptionHeight + P.Window->ClientHeight() + Gap;
  };
  const TPlaced Palette{W[0], {Gap, Gap}};
  const TPlaced Tree{W[1], {Gap, Below(Palette)}};
  const TPlaced Inspector{W[2], {Gap, Below(Tree)}};
  // The form starts right of the wider left-hand window: client widths of 200 and 240 give 2 * 8 +
  // 240 = 256.
  const TPlaced Form{
      W[3], {2 * Gap + std::max(W[1]->ClientWidth(), W[2]->ClientWidth()), Below(Palette)}};
  const std::array<TPlaced, 4> Placed = {Palette, Tree, Inspector, Form};
  Integer Right = 0, Bottom = 0;
  for (const TPlaced& P : Placed) {
    Right = std::max(Right, P.At.X + P.Window->ClientWidth() + Gap);
    Bottom = std::max(Bottom, P.At.Y + CaptionHeight + P.Window->ClientHeight() + Gap);
  }
  auto Shot = std::make_unique<TBitmap>();
  Shot->SetPixelFormat(pf24bit);
  Shot->SetSize(Right, Bottom);
  TCanvas& Canvas = *Shot->Canvas();
  Canvas.Brush()->SetColor(clAppWorkSpace);
  Canvas.FillRect({0, 0, Right, Bottom});
  Canvas.Font()->Assign(W[0]->Font());
  for (const TPlaced& P : Placed)
    DrawWindow(Canvas, Headless, P);
  return Shot;
}

} // namespace TavrelDesigner
