#pragma once
// TForm: a top-level window. Its bounds are the whole window, frame and caption included; the
// client area is smaller by the frame of its border style. Its window is made when it is shown
// (Show, ShowModal, Visible), and then every visible child gets its window and is laid out.

#include "Platform/Controls/ControlCanvas.h"
#include "Platform/Controls/WinControl.h"

namespace Platform {

enum TFormBorderStyle : Byte {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
enum TPosition : Byte {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TFormStyle : Byte { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState : Byte { wsNormal, wsMinimized, wsMaximized };
enum TBorderIcon : Byte { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSmallSet<TBorderIcon>;

using TModalResult = Integer;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

// The frame widths (Left, Top, Right, Bottom) a form of that border style has around its
// client area.
TRect FormFrame(TFormBorderStyle Style);

class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value) { FFormStyle = Value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value) { FWindowState = Value; }
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  Integer TextHeight() const { return FTextHeight; }
  void SetTextHeight(Integer Value) { FTextHeight = Value; }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  // Stored by form files; kept, without effect here.
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) { FCtl3D = Value; }
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value) { FBorderWidth = Value; }

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  TCanvas* Canvas() const { return FCanvas.get(); }

  void Show() override;
  // Shows the form and runs the message loop until ModalResult is set or the form is closed;
  // returns the modal result (mrCancel when closed).
  TModalResult ShowModal();
  // A modal form ends its loop with mrCancel. Otherwise OnCloseQuery may refuse; OnClose gets
  // caHide and may change it; the main form then ends the application, another form is hidden
  // (caHide) or released (caFree).
  void Close();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // Frees the form once the messages being handled are done.
  void Release();

  void Loaded() override;
  // The controls in child order, then, when the form itself is written, the components it owns
  // that have no parent (timers, image lists, dialogs).
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  void DefineProperties(TFiler* Filer) override;
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(HDC DC) override;
  void WMClose(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void CMRelease(TMessage& Message) override;

private:
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  Integer FPixelsPerInch = 96;
  Integer FTextHeight = 13;
  bool FKeyPreview = false;
  bool FAutoScroll = true;
  bool FScaled = true;
  bool FOldCreateOrder = false;
  bool FCtl3D = true;
  Integer FBorderWidth = 0;
  TModalResult FModalResult = mrNone;
  bool FInModal = false;
  std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace Platform
