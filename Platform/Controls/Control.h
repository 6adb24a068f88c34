#pragma once
// TControl: the base of every visible control. A control has a parent (a TWinControl, which
// lists it among its Controls), bounds in the parent's client coordinates, visibility, colour
// and font (inherited from the parent while ParentColor / ParentFont hold), a caption, a hint,
// a cursor, a style and a state, and receives messages through WindowProc, which starts as
// WndProc; WndProc hands them to Dispatch, the one switch that routes each message number to its
// virtual handler (WMPaint, CMMouseEnter, ...), ending in DefaultHandler. A handler may destroy the
// control; code after a call that may run events checks the control's liveness token before
// touching it again.

#include "Platform/Classes/Component.h"
#include "Platform/Controls/ControlTypes.h"
#include "Platform/Controls/GroundPart.h"
#include "Platform/Graphics/Canvas/Font.h"
#include "Platform/Windows/Messages.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class TWinControl;
class TPopupMenu;
class TCanvas;

using TWndMethod = std::function<void(TMessage& Message)>;

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  Integer Left() const { return FLeft; }
  Integer Top() const { return FTop; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

  // (0, 0, client width, client height).
  virtual TRect ClientRect() const;
  Integer ClientWidth() const { return ClientRect().Right; }
  Integer ClientHeight() const { return ClientRect().Bottom; }
  void SetClientWidth(Integer Value) { SetClientSize({Value, ClientHeight()}); }
  void SetClientHeight(Integer Value) { SetClientSize({ClientWidth(), Value}); }
  // The screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(const TPoint& Point) const;
  TPoint ScreenToClient(const TPoint& Point) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Makes the control visible; a form also comes to the front.
  virtual void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  virtual bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  // The caption and the text are one string, as on the platform.
  const TCaption& GetText() const { return FText; }
  void SetText(const TCaption& Value);
  const TCaption& Caption() const { return FText; }
  void SetCaption(const TCaption& Value) { SetText(Value); }
  const std::string& Text() const { return FText; }

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  // Stored tests of the published properties.
  bool IsCaptionStored() const { return true; }
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  bool IsShowHintStored() const { return !FParentShowHint; }
  bool IsVisibleStored() const { return true; }
  bool IsEnabledStored() const { return true; }
  bool IsHintStored() const { return true; }
  bool IsOnClickStored() const { return true; }

  // Repaints the control's area the next time painting runs.
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  void Repaint();

  // The control in the ground of a window above it: its part (see TGroundPart) in a ground
  // painted onto Canvas; where painting it there, with its children, can draw (the parent's
  // client coordinates; nullopt where that is not bounded); and the painting itself, onto Canvas
  // with the control's client origin at Origin, as far as Rect (Canvas coordinates) asks
  // (GroundShown: what lies behind the control is on the canvas already). A graphic control
  // shows nothing there and draws nothing.
  virtual TGroundPart GroundPart(TCanvas* Canvas) const;
  virtual std::optional<TRect> GroundReach() const { return TRect(); }
  virtual void PaintInGround(TCanvas* Canvas, const TRect& Rect, const TPoint& Origin,
                             bool GroundShown);
  // What the control's ground shows changed inside Rect (screen coordinates; nullptr: anywhere),
  // as far as Reach says. A control that paints no ground has nothing to do.
  virtual void GroundChanged(const TRect* Rect, TChangeReach Reach);

  LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam);
  // Every message of the control passes here first; it can be replaced to watch or filter them.
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& Message);
  // The one switch from message numbers to handlers; numbers without a handler end in
  // DefaultHandler.
  void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  bool MouseCapture() const;
  void SetMouseCapture(bool Value);
  void BringToFront();
  void SendToBack();

  // Streaming: a control is stored under its parent.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void SetName(const std::string& NewName) override;
  void ReadState(TReader& Reader) override;

  // Shared by the control and everything that runs its events: false once the control is gone.
  std::weak_ptr<bool> LivenessToken() const { return FAlive; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // ExplicitLeft, ExplicitTop, ExplicitWidth and ExplicitHeight: the bounds a form file gives
  // the control apart from what aligning made of them. Those read are kept and stored again
  // (against an ancestor, where they differ from its), so a form keeps them through a save.
  void DefineProperties(TFiler* Filer) override;
  // The explicit bounds held follow those of a control placed by hand (not aligned, and not
  // being read) that changed from Before.
  void FollowExplicitBounds(const TRect& Before);
  virtual void SetClientSize(const TPoint& Size);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  // Asks the parent to lay out its children again because this one's place or size changed.
  void RequestAlign();
  // Invalidates the control's rectangle in its parent (for a control without a window).
  void InvalidateControl(bool IsVisible, bool IsOpaque);
  void FontChanged();
  virtual void SetZOrder(bool TopMost);

  // Handlers, by message. Dispatch routes each number to its handler; a subclass overrides the
  // handlers it changes and calls the inherited one where the base's work must still happen.
  // A handler the base does not act on passes the message to DefaultHandler.
  virtual void WMPaint(TWMPaint& Message);
  virtual void WMEraseBkgnd(TWMEraseBkgnd& Message);
  virtual void WMNCHitTest(TWMNCHitTest& Message);
  virtual void WMWindowPosChanging(TWMWindowPosMsg& Message);
  virtual void WMWindowPosChanged(TWMWindowPosMsg& Message);
  virtual void WMSize(TWMSize& Message);
  virtual void WMSetCursor(TMessage& Message);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMKeyDown(TWMKey& Message);
  virtual void WMKeyUp(TWMKey& Message);
  virtual void WMChar(TWMKey& Message);
  virtual void WMClose(TMessage& Message);
  virtual void WMMouseMove(TWMMouse& Message);
  virtual void WMLButtonDown(TWMMouse& Message);
  virtual void WMLButtonUp(TWMMouse& Message);
  virtual void WMLButtonDblClk(TWMMouse& Message);
  // Also for WM_RBUTTONDBLCLK and WM_MBUTTONDBLCLK: only the left button tells a double click.
  virtual void WMRButtonDown(TWMMouse& Message);
  virtual void WMRButtonUp(TWMMouse& Message);
  virtual void WMMButtonDown(TWMMouse& Message);
  virtual void WMMButtonUp(TWMMouse& Message);
  virtual void WMCancelMode(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMTextChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMHitTest(TMessage& Message);
  // CM_MOUSEENTER / CM_MOUSELEAVE: the parent hears of it too, with this control in LParam.
  virtual void CMMouseEnter(TMessage& Message);
  virtual void CMMouseLeave(TMessage& Message);
  virtual void CMShowingChanged(TMessage& Message);
  virtual void CMInvalidate(TMessage& Message);
  virtual void CMRelease(TMessage& Message);

  TWinControl* FParent = nullptr;
  Integer FLeft = 0;
  Integer FTop = 0;
  Integer FWidth = 0;
  Integer FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  TCaption FText;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;
  std::array<std::optional<Integer>, 4> FExplicitBounds; // left, top, width, height as read

  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);

private:
  friend class TWinControl;
  void DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TWMMouse& Message, TMouseButton Button);
  // A control that goes away gives up the capture it holds through its parent's window.
  void ForgetCapture();
};

// The control that holds the mouse capture (a control without a window holds it through its
// parent's window), or nullptr.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);

// Shift state from the MK_ flags of a mouse message.
TShiftState KeysToShiftState(WPARAM Keys);
// Shift, Ctrl and Alt as the keyboard holds them now (key messages carry no shift state).
TShiftState KeyboardShiftState();

} // namespace Platform
