/*
 * Keeps a control's bounds, look and place under its parent, and tells the rest of the program
 * when they change. Most setters follow one path: return if nothing changes, store the value, then
 * Perform a message whose virtual handler does the visible work. Bounds and alignment changes end
 * in RequestAlign, which has the parent lay out its children again. Handlers can run program code
 * that destroys the control, so work after a message needs the liveness token. While a form is
 * being read, parent-related messages are held back and ReadState sends them at the end.
 */
#include "Platform/Controls/Control.h"

#include "Platform/Controls/Application.h"
#include "Platform/Controls/ControlProperties.h"
#include "Platform/Controls/PopupMenu.h"
#include "Platform/Controls/WinControl.h"
#include "Platform/Core/Exceptions.h"

namespace Platform {

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo Info("TControl", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
    const TIntegerRange Coordinates{MinCoordinate, MaxCoordinate};
    TClassBuilder<TControl>(I)
        .Integer("Left", Coordinates, &TControl::Left, &TControl::SetLeft)
        .Integer("Top", Coordinates, &TControl::Top, &TControl::SetTop)
        .Integer("Width", Coordinates, &TControl::Width, &TControl::SetWidth)
        .Integer("Height", Coordinates, &TControl::Height, &TControl::SetHeight)
        .IdentInteger("Cursor", Published::CursorToIdent, Published::IdentToCursor,
                      &TControl::Cursor, &TControl::SetCursor, crDefault)
        .String("Hint", &TControl::Hint, &TControl::SetHint,
                [](const TControl& C) { return C.IsHintStored(); });
  });
  return Info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  // Every edit of the font object arrives here, so changing just its size or style also counts as
  // giving the control a font of its own.
  FFont->OnChange = [this](TObject*) { FontChanged(); };
  WindowProc = [this](TMessage& Message) { WndProc(Message); };
}

TControl::~TControl() {
  *FAlive = false;
  Application().ControlDestroyed(this);
  // This has to come before RemoveControl: a control without a window holds the capture through
  // its parent's window and needs FParent to release it.
  ForgetCapture();
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // Checked before the old parent is left, so the exception does not orphan the control.
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // The old area is invalidated before the fields change and the new one after; otherwise a moved
  // control would leave its image behind at the old place.
  InvalidateControl(FVisible, false);
  const TRect Before = BoundsRect();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  FollowExplicitBounds(Before);
  Invalidate();
  RequestAlign();
}

TRect TControl::ClientRect() const {
  return {0, 0, FWidth, FHeight};
}

// Adds up offsets through the chain of parents: at (5, 7) in a parent whose client origin is (100,
// 50) the result is (105, 57). Without a parent the sum starts at (0, 0).
TPoint TControl::ClientOrigin() const {
  TPoint Origin = FParent != nullptr ? FParent->ClientOrigin() : TPoint();
  Origin.X += FLeft;
  Origin.Y += FTop;
  return Origin;
}

TPoint TControl::ClientToScreen(const TPoint& Point) const {
  const TPoint O = ClientOrigin();
  return {Point.X + O.X, Point.Y + O.Y};
}

TPoint TControl::ScreenToClient(const TPoint& Point) const {
  const TPoint O = ClientOrigin();
  return {Point.X - O.X, Point.Y - O.Y};
}

void TControl::SetClientSize(const TPoint& Size) {
  const TRect Client = ClientRect();
  // Keeps the difference between outer and client size: with width 200 and client width 192,
  // asking for 300 gives 200 - 192 + 300 = 308.
  SetBounds(FLeft, FTop, FWidth - Client.Right + Size.X, FHeight - Client.Bottom + Size.Y);
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  RequestAlign();
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  // The control holds the token's lasting reference, so it expires with the control. If a handler
  // destroyed it, RequestAlign must not run on the dead object.
  std::weak_ptr<bool> Alive = FAlive;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  if (!Alive.expired()) RequestAlign();
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  // During reading the flag alone is stored; ReadState performs the message once the whole record
  // is in.
  if (FParent != nullptr && !(ComponentState() & csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParent != nullptr && !(ComponentState() & csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged() {
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetText(const TCaption& Value) {
  if (FText == Value) return;
  // The string travels by address and is valid just for this call, so a handler must copy it.
  // FText is not assigned here but left to the handling of WM_SETTEXT.
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&Value));
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (FParent != nullptr && !(ComponentState() & csReading))
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  // The menu is not owned. The free notification lets Notification clear the pointer when the menu
  // is destroyed first.
  if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetZOrder(bool TopMost) {
  if (FParent == nullptr) return;
  // The end of the parent's list is the front of the z-order, its beginning the back.
  auto& List = FParent->FControls;
  auto It = std::find(List.begin(), List.end(), this);
  if (It == List.end()) return;
  List.erase(It);
  if (TopMost)
    List.push_back(this);
  else
    List.insert(List.begin(), this);
  InvalidateControl(FVisible, true);
}

void TControl::BringToFront() {
  SetZOrder(true);
}

void TControl::SendToBack() {
  SetZOrder(false);
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  // Null, or a component that is not a TWinControl, is ignored and leaves the present parent in
  // place.
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

void TControl::SetName(const std::string& NewName) {
  // Decided before the name changes, as it compares the old name with the text. A control
  // "Button1" captioned "Button1" takes a new name as its caption too; one captioned "Save" keeps
  // it. Loading leaves the text alone.
  const bool ChangeText = FControlStyle.Contains(csSetCaption) && !(ComponentState() & csLoading) &&
                          Name() == FText &&
                          !(Owner() != nullptr && (Owner()->ComponentState() & csLoading));
  TComponent::SetName(NewName);
  if (ChangeText) SetText(NewName);
}

void TControl::ReadState(TReader& Reader) {
  FControlState.Include(csReadingState);
  TComponent::ReadState(Reader);
  FControlState.Exclude(csReadingState);
  // What the stream left to the parent comes from the parent now that the record is read.
  if (FParent != nullptr) {
    Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Perform(CM_PARENTFONTCHANGED, 0, 0);
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  }
}

void TControl::RequestAlign() {
  if (FParent != nullptr) FParent->AlignControl(this);
}

} // namespace Platform
