#pragma once
// TBevel: a sunken or raised box, frame or line drawn on its parent, without a window, as
// dialogs use to set their buttons apart. Shape says what is drawn along the control's edges,
// Style whether it looks lowered (shadow above and left, highlight below and right) or raised.

#include "Platform/Controls/GraphicControl.h"

namespace Platform {

enum TBevelShape : Byte {
  bsBox,
  bsFrame,
  bsTopLine,
  bsBottomLine,
  bsLeftLine,
  bsRightLine,
  bsSpacer
};
enum TBevelStyle : Byte { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
  explicit TBevel(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

} // namespace Platform
