#pragma once
// TWinControl: a control with a window of its own, and the parent of other controls. Its
// children are kept in two lists, those without a window first, then the windowed ones, each
// from the bottom of the stacking order up; Controls(i) walks both in that order, and the
// windows' z-order follows the windowed list.
//
// The window (Handle) is made when the control is shown on a shown parent (for a form: when it
// is shown), or when Handle is asked for; until then HandleAllocated is false and nothing about
// the control reaches the window manager. Children are laid out (AlignControls) once the
// control has its window.

#include "Platform/Controls/Control.h"
#include "Platform/Core/PlaceIndex.h"
#include "Platform/Graphics/Canvas/Brush.h"
#include "Platform/Windows/Window.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Platform {

struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ClassStyle = 0;
  TRect Bounds;
  TRect NonClient;
  HWND WndParent = nullptr;
};

class TWinControl;

// Told of every change of a windowed control that can alter what shows through the windows
// above it: before and after it moves, resizes, restacks, shows or hides, and whenever it is
// invalidated to paint anew (its colour, font or caption changed, or its own state). A unit whose
// controls keep copies of what lies under them (the layer controls) installs one, so that those
// copies follow controls that know nothing of them.
using TWindowChangeHook = void (*)(TWinControl& Control);
void SetWindowChangeHook(TWindowChangeHook Hook);

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  // The window, made on demand; raises EInvalidOperation for a child without a parent window.
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // Visible here and in every parent up to a shown form.
  bool Showing() const { return FShowing; }

  int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
  TControl* Controls(int Index) const;
  // The windowed children whose bounds meet Rect (client coordinates), above Above and below
  // Below in the stacking order (nullptr: no bound), bottom first. They are found by place, so
  // the children elsewhere cost nothing however many there are.
  std::vector<TWinControl*> WinControlsMeeting(const TRect& Rect,
                                               const TWinControl* Above = nullptr,
                                               const TWinControl* Below = nullptr) const {
    return FPlaces.Meeting(Rect, Above, Below);
  }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // The top-most visible child under Pos (client coordinates) that answers CM_HITTEST; windowed
  // children only with AllowWinControls.
  TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled,
                         bool AllowWinControls = false) const;
  bool ContainsControl(const TControl* Control) const;

  TBrush* Brush() const { return FBrush.get(); }

  // Lays the aligned children out in Rect (the client rectangle unless a subclass narrows it),
  // in the platform's order: alTop, alBottom, alLeft, alRight, then alClient. Children of one
  // alignment are placed in the order of their positions.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  // Paints the control and its visible windowed children into DC with its top-left corner at
  // (X, Y): WM_ERASEBKGND, then WM_PAINT with DC, then each child.
  void PaintTo(HDC DC, Integer X, Integer Y);

  // In a ground a window draws itself whole through PaintTo, over its bounds.
  TGroundPart GroundPart(TCanvas*) const override { return {true, std::nullopt, false}; }
  std::optional<TRect> GroundReach() const override { return BoundsRect(); }
  void PaintInGround(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin,
                     bool GroundShown) override;
  // What a child's ground shows of this control itself, without its children: where it can draw
  // (client coordinates; nullopt: anywhere) when asked for Rect, and the painting, onto Canvas
  // with the client origin at Origin, limited to Rect (Canvas coordinates). A windowed control
  // shows its brush there, not what it draws.
  virtual std::optional<TRect> OwnImageReach(const TRect& Rect) const { return Rect; }
  virtual void PaintOwnImage(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin);

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  void Invalidate() override;
  void Update() override;

  void SetFocus();
  bool Focused() const;
  bool CanFocus() const;
  Integer TabOrder() const { return FTabOrder; }
  void SetTabOrder(Integer Value) { FTabOrder = Value; }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, int Order) override;
  void Loaded() override;

  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  // The window's own control, or nullptr for a window that is not one.
  static TWinControl* FindControl(HWND Window);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

protected:
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  void CreateHandle();
  void DestroyHandle();
  // Draws the control's own content into DC (the paint DC, or the one PaintTo hands in).
  virtual void PaintWindow(HDC DC);
  // Paints the children without a window, from First (nullptr: all) upwards.
  void PaintControls(HDC DC, TControl* First);
  void PaintHandler(TWMPaint& Message);
  // Sends Msg to every child, with this control's colour or font as the parent's.
  void NotifyControls(Cardinal Msg);
  // Brings showing (visibility of the window) in line with Visible and the parent.
  void UpdateControlState();
  void UpdateShowing();
  // Reads the bounds back from the window after the window manager moved it.
  void UpdateBounds();
  virtual void AlignControl(TControl* AControl);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void DoEnter();
  virtual void DoExit();
  // Routes a mouse message meant for a child without a window to it; true if one took it.
  bool IsControlMouseMsg(TWMMouse& Message);
  // The window that the child's window goes just below: the window of the next windowed child
  // above it that has one, or HWND_TOP.
  HWND PrecedingWindow(const TWinControl* Control) const;
  void SetZOrder(bool TopMost) override;

  // Handlers, by message.
  void WMPaint(TWMPaint& Message) override;
  void WMEraseBkgnd(TWMEraseBkgnd& Message) override;
  void WMNCHitTest(TWMNCHitTest& Message) override;
  void WMWindowPosChanging(TWMWindowPosMsg& Message) override;
  void WMWindowPosChanged(TWMWindowPosMsg& Message) override;
  void WMSize(TWMSize& Message) override;
  void WMSetCursor(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMKeyDown(TWMKey& Message) override;
  void WMKeyUp(TWMKey& Message) override;
  void WMChar(TWMKey& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void CMInvalidate(TMessage& Message) override;

  HWND FHandle = nullptr;
  bool FShowing = false;
  std::unique_ptr<TBrush> FBrush;
  std::vector<TControl*> FControls;       // children without a window
  std::vector<TWinControl*> FWinControls; // windowed children
  TPlaceIndex<TWinControl> FPlaces;       // FWinControls by their bounds
  // The windowed children that have a window, by stacking key: the next window above a child
  // is found without looking at the children above it that have none yet.
  std::set<std::pair<std::uint64_t, TWinControl*>> FWindowed;
  int FAlignLevel = 0;
  Integer FTabOrder = -1;
  bool FTabStop = false;

private:
  friend class TControl;
  void InsertInList(TControl* AControl);
  void EraseWinControl(TWinControl* Control);
  // The windowed list was reordered: the stacking keys are taken again.
  void WinControlsRestacked();
  // Control got its window, or lost it.
  void ChildWindowChanged(TWinControl* Control, bool HasWindow);
  void SetHandle(HWND Handle);
  // Sets the bounds, which the parent's index of places follows.
  void StoreBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  // The window is gone: the control no longer answers for it.
  void ForgetHandle();
};

} // namespace Platform
