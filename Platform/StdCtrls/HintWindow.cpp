/*
 * Shows a control's hint after a delay and takes it away again. THintManager keeps one current
 * control in FControl: MouseEntered starts the show timer, ShowHintNow sizes and places the window
 * and starts the hide timer, and CancelHint undoes whichever stage was reached. THintWindow
 * measures and paints the text, and both must use the same margins and flags.
 */
#include "Platform/StdCtrls/HintWindow.h"

#include "Platform/Controls/Application.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/StdCtrls/Frame3D.h"
#include "Platform/StdCtrls/StdTypes.h"
#include "Platform/Windows/Input.h"

namespace Platform {

namespace {
constexpr Integer HintMarginX = 4;
constexpr Integer HintMarginY = 2;
constexpr Integer CursorHeight = 20;
constexpr UINT HintTextFlags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
} // namespace

THintWindow::THintWindow(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsNone);
  SetColor(clInfoBk);
  Font()->SetColor(clInfoText);
}

TPoint THintWindow::CalcHintSize(const std::string& Hint, Integer MaxWidth) const {
  TRect R{0, 0, MaxWidth, 0};
  MeasureText(*Font(), Hint, R, HintTextFlags);
  // Adds the margins and one frame pixel per side: text of 100 by 13 needs a window of 110 by 19.
  // PaintWindow takes off the same amounts, so the lines wrap as measured.
  return {R.Right + 2 * HintMarginX + 2, R.Bottom + 2 * HintMarginY + 2};
}

void THintWindow::ActivateHint(const TRect& Rect, const std::string& Hint) {
  SetCaption(Hint);
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  Show();
  // A window already showing at the same bounds would otherwise keep the old text.
  Invalidate();
}

void THintWindow::PaintWindow(HDC DC) {
  TCanvas C;
  C.SetHandle(DC);
  TRect R = ClientRect();
  Frame3D(&C, R, clWindowFrame, clWindowFrame, 1);
  FillSolid(&C, R, Color());
  C.SetFont(Font());
  InflateRect(R, -HintMarginX, -HintMarginY);
  DrawControlText(&C, Caption(), R, HintTextFlags, true);
  // The DC belongs to the caller, so the canvas lets go of it before it is destroyed.
  C.SetHandle(nullptr);
}

THintManager::THintManager()
    : FShowTimer(std::make_unique<TTimer>(nullptr)), FHideTimer(std::make_unique<TTimer>(nullptr)) {
  FShowTimer->SetEnabled(false);
  FShowTimer->SetInterval(HintPause);
  FShowTimer->SetOnTimer([this](TObject*) { ShowHintNow(); });
  FHideTimer->SetEnabled(false);
  FHideTimer->SetInterval(HintHidePause);
  FHideTimer->SetOnTimer([this](TObject*) { CancelHint(); });
}

THintManager::~THintManager() = default;

void THintManager::MouseEntered(TControl* Control) {
  // Runs even if the new control has no hint, so the previous one goes and the delay starts
  // afresh.
  CancelHint();
  if (Control == nullptr || !Control->ShowHint() || Control->Hint().empty() ||
      !Application().ShowHint())
    return;
  FControl = Control;
  FShowTimer->SetEnabled(true);
}

void THintManager::MouseLeft(TControl* Control) {
  if (Control == FControl) CancelHint();
}

void THintManager::CancelHint() {
  FShowTimer->SetEnabled(false);
  FHideTimer->SetEnabled(false);
  FControl = nullptr;
  if (FWindow) FWindow->Hide();
}

void THintManager::ControlDestroyed(TControl* Control) {
  // FControl is not owned, so it must be cleared before the control is gone or the timer would use
  // a dangling pointer.
  if (Control == FControl) CancelHint();
}

THintWindow* THintManager::ShowingWindow() const {
  return FWindow && FWindow->Visible() ? FWindow.get() : nullptr;
}

void THintManager::ShowHintNow() {
  // Stopping the timer makes it fire once per hint.
  FShowTimer->SetEnabled(false);
  if (FControl == nullptr) return;
  if (!FWindow) FWindow = std::make_unique<THintWindow>(nullptr);
  TPoint Mouse;
  GetCursorPos(Mouse);
  const TPoint Size = FWindow->CalcHintSize(FControl->Hint(), HintMaxWidth);
  // The mouse is read now, not on entry. At 200,100 a 110 by 19 hint covers 200,120 to 310,139.
  FWindow->ActivateHint(Bounds(Mouse.X, Mouse.Y + CursorHeight, Size.X, Size.Y), FControl->Hint());
  FHideTimer->SetEnabled(true);
}

THintManager& HintManager() {
  static THintManager Manager;
  return Manager;
}

} // namespace Platform
