/*
 * Judges from a layer's colour, mask, caption and own content whether it would paint anything, and
 * draws a dashed frame one pixel thick along a control's edges. The two functions are independent:
 * drawing does not test the condition, so that is left to the caller.
 */
#include "Designer/DesignOutline.h"

#include "Platform/Controls/ControlCanvas.h"
#include "Tavrel/Tavrel.h"

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Dash = 3;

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

void DrawDesignOutline(TControl& Control) {
  TControlCanvas Canvas(&Control);
  Canvas.Brush()->SetColor(clGray);
  const Integer W = Control.Width(), H = Control.Height();
  // With W = 10 the dashes cover 0 to 3 and 6 to 9; with W = 8 the second is cut to 6 to 8, so
  // none passes the right edge.
  for (Integer X = 0; X < W; X += 2 * Dash) {
    Canvas.FillRect({X, 0, std::min(X + Dash, W), 1});
    Canvas.FillRect({X, H - 1, std::min(X + Dash, W), H});
  }
  for (Integer Y = 0; Y < H; Y += 2 * Dash) {
    Canvas.FillRect({0, Y, 1, std::min(Y + Dash, H)});
    Canvas.FillRect({W - 1, Y, W, std::min(Y + Dash, H)});
  }
}

} // namespace TavrelDesigner
