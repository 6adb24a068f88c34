#pragma once
// TPanel: a windowed container drawn as a raised (or lowered) slab: an outer bevel, a border of
// the panel's colour, an inner bevel, the face, and the caption in the middle row of the face.
// Aligned children are laid out inside the bevels and the border.

#include "Platform/Controls/CustomControl.h"
#include "Platform/StdCtrls/StdTypes.h"

namespace Platform {

class TPanel : public TCustomControl {
public:
  explicit TPanel(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth Value);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Kept for form files; painting always repaints what is invalid.
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool Value) { FParentBackground = Value; }
  bool Locked() const { return FLocked; }
  void SetLocked(bool Value) { FLocked = Value; }

  // The face: the client rectangle less the border, the bevels and the border width.
  TRect FaceRect() const;
  void AlignControls(TControl* AControl, TRect& Rect) override;

protected:
  void CMTextChanged(TMessage& Message) override;
  void Paint() override;

private:
  void Changed();

  TAlignment FAlignment = taCenter;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  TBevelWidth FBevelWidth = 1;
  Integer FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  bool FFullRepaint = true;
  bool FParentBackground = true;
  bool FLocked = false;
};

} // namespace Platform
