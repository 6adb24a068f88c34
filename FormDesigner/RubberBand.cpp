/*
 * Outlines a rectangle with four thin windows laid along its sides. They are made once and belong
 * to the band's array, having no owner; Show converts the rectangle to form coordinates, then
 * gives them the form as parent and places them, or hides them by taking the parent away.
 */
#include "FormDesigner/RubberBand.h"

#include "FormDesigner/FormCoordinates.h"

#include <algorithm>

namespace TavrelDesigner {

using namespace Platform;

namespace {

class TBandEdge : public TCustomControl {
public:
  TBandEdge() : TCustomControl(nullptr) { SetControlStyle({csOpaque}); }

protected:
  // Alternate dark and light pixels, visible over any colour.
  void Paint() override {
    TCanvas& C = *Canvas();
    C.Brush()->SetColor(clWhite);
    C.FillRect(ClientRect());
    C.Brush()->SetColor(clBlack);
    // Odd rows start one pixel in, so a one-pixel line alternates whether it runs across or down.
    for (Integer Y = 0; Y < ClientHeight(); ++Y)
      for (Integer X = (Y & 1); X < ClientWidth(); X += 2)
        C.FillRect({X, Y, X + 1, Y + 1});
  }
};

} // namespace

TRubberBand::TRubberBand() {
  for (auto& Edge : FEdges)
    Edge = std::make_unique<TBandEdge>();
}

TRubberBand::~TRubberBand() = default;

void TRubberBand::Show(TWinControl* Container, const TRect& Rect) {
  TWinControl* Form = Container != nullptr ? &FormOf(*Container) : nullptr;
  const TRect R = Container != nullptr ? RectOnForm(*Container, Rect) : TRect();
  // Right and Bottom are exclusive: a rectangle from 10 to 20 has its right edge in column 19.
  const TRect Sides[] = {{R.Left, R.Top, R.Right, R.Top + 1},
                         {R.Left, R.Bottom - 1, R.Right, R.Bottom},
                         {R.Left, R.Top, R.Left + 1, R.Bottom},
                         {R.Right - 1, R.Top, R.Right, R.Bottom}};
  for (std::size_t I = 0; I < FEdges.size(); ++I) {
    TCustomControl& Edge = *FEdges[I];
    Edge.SetParent(Form);
    if (Form == nullptr) continue;
    Edge.SetBoundsRect(Sides[I]);
    // Raised on each call, so that controls added since the last one do not cover the band.
    Edge.BringToFront();
  }
}

bool TRubberBand::Contains(const TControl* Control) const {
  return std::any_of(FEdges.begin(), FEdges.end(),
                     [Control](const auto& Edge) { return Edge.get() == Control; });
}

} // namespace TavrelDesigner
