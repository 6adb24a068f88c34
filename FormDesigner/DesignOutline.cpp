#include "FormDesigner/DesignOutline.h"

#include "Platform/Controls/ControlCanvas.h"
#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Tavrel/Tavrel.h"

#include <optional>

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Dash = 3;

// Where a control shows on the screen: its bounds within every container's client area; false
// when it or a container is hidden, or it shows nowhere.
bool ShownArea(const TControl& Control, TRect& Area) {
  if (!Control.Visible() || Control.Parent() == nullptr || !Control.Parent()->Showing())
    return false;
  const TPoint Origin = Control.Parent()->ClientToScreen({Control.Left(), Control.Top()});
  Area = Bounds(Origin.X, Origin.Y, Control.Width(), Control.Height());
  for (const TWinControl* P = Control.Parent(); P != nullptr; P = P->Parent()) {
    const TPoint C = P->ClientToScreen({0, 0});
    if (!IntersectRect(Area, Area, Bounds(C.X, C.Y, P->ClientWidth(), P->ClientHeight())))
      return false;
  }
  return true;
}

// Dashes along the inside of R.
void DrawOutline(TCanvas& Canvas, const TRect& R) {
  Canvas.Brush()->SetColor(clGray);
  const Integer W = R.Width(), H = R.Height();
  auto Dot = [&](Integer X, Integer Y, Integer X2, Integer Y2) {
    Canvas.FillRect({R.Left + X, R.Top + Y, R.Left + X2, R.Top + Y2});
  };
  for (Integer X = 0; X < W; X += 2 * Dash) {
    Dot(X, 0, std::min(X + Dash, W), 1);
    Dot(X, H - 1, std::min(X + Dash, W), H);
  }
  for (Integer Y = 0; Y < H; Y += 2 * Dash) {
    Dot(0, Y, 1, std::min(Y + Dash, H));
    Dot(W - 1, Y, W, std::min(Y + Dash, H));
  }
}

} // namespace

bool ShowsNothing(const TControl& Control) {
  const auto* Layer = dynamic_cast<const Tavrel::TLayer*>(&Control);
  if (Layer == nullptr) return false;
  // A colour the same as the parent's shows as little as none.
  const bool Fills = Layer->Color() != clNone &&
                     (Layer->Parent() == nullptr ||
                      ColorToRGB(Layer->Color()) != ColorToRGB(Layer->Parent()->Color()));
  if (Fills || Layer->Mask()->Active() || !Layer->Caption().empty()) return false;
  if (const auto* Image = dynamic_cast<const Tavrel::TImageLayer*>(Layer))
    return Image->Image()->Graphic() == nullptr || Image->Image()->Width() == 0;
  if (const auto* Button = dynamic_cast<const Tavrel::TButtonLayer*>(Layer))
    return !Button->Glyph()->Active();
  return true;
}

void DrawDesignOutlines(TWinControl& Form, TControl& Painted) {
  std::optional<TControlCanvas> Canvas;
  const TPoint PaintedOrigin = Painted.ClientToScreen({0, 0});
  for (int I = 0; I < Form.ComponentCount(); ++I) {
    auto* Control = dynamic_cast<TControl*>(Form.Components(I));
    TRect Shown;
    if (Control == nullptr || !ShownArea(*Control, Shown) || !ShowsNothing(*Control)) continue;
    // In Painted's client coordinates, drawn only where the containers show the control and
    // where Painted lies.
    OffsetRect(Shown, -PaintedOrigin.X, -PaintedOrigin.Y);
    if (!IntersectRect(Shown, Shown, Painted.ClientRect())) continue;
    if (!Canvas) Canvas.emplace(&Painted);
    const TClipRegionGuard Clipped(Canvas->Handle());
    IntersectClipRect(Canvas->Handle(), Shown.Left, Shown.Top, Shown.Right, Shown.Bottom);
    const TPoint Corner =
        Painted.ScreenToClient(Control->Parent()->ClientToScreen(Control->BoundsRect().TopLeft()));
    DrawOutline(*Canvas, Bounds(Corner.X, Corner.Y, Control->Width(), Control->Height()));
  }
}

} // namespace TavrelDesigner
