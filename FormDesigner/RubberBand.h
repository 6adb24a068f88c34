#pragma once
// The rubber band that a drag over the bare form draws: a one-pixel outline of four thin
// windows on the form, above everything on it (a band drawn inside a container too), so it
// needs nothing from the controls' own painting and takes away nothing when it goes.

#include "Platform/Controls/CustomControl.h"

#include <array>
#include <memory>

namespace TavrelDesigner {

class TRubberBand {
public:
  TRubberBand();
  ~TRubberBand();
  TRubberBand(const TRubberBand&) = delete;
  TRubberBand& operator=(const TRubberBand&) = delete;

  // Outlines Rect (client coordinates of Container), or hides the band for nullptr.
  void Show(Platform::TWinControl* Container, const Platform::TRect& Rect);
  void Hide() { Show(nullptr, {}); }
  bool Contains(const Platform::TControl* Control) const;

private:
  std::array<std::unique_ptr<Platform::TCustomControl>, 4> FEdges;
};

} // namespace TavrelDesigner
