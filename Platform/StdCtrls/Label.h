#pragma once
// TLabel: text drawn on its parent, without a window. With AutoSize it takes the size of its
// text (keeping its right edge when right-justified); Layout places the text block at the top,
// middle or bottom of its height, Alignment within its width; WordWrap breaks lines at spaces
// to fit the width. An opaque label fills its rectangle with its colour first.

#include "Platform/Controls/GraphicControl.h"
#include "Platform/Controls/WinControl.h"
#include "Platform/StdCtrls/StdTypes.h"

namespace Platform {

class TLabel : public TGraphicControl {
public:
  explicit TLabel(TComponent* AOwner);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // The control an accelerator of the caption focuses.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

  // The DT_ flags the caption is drawn with (alignment, word break, prefix handling).
  UINT DrawFlags() const;
  // Where the caption's lines land in client coordinates: the text block placed by Layout.
  TRect TextRect() const;

  void Loaded() override;

protected:
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Resizes to the text when AutoSize holds (not while the form is being read).
  void AdjustBounds();
  // The caption as DrawTextA is given it: a blank line keeps its height when measured.
  std::string MeasuredText() const;

  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

} // namespace Platform
