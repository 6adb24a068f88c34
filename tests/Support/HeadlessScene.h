#pragma once
// A headless screen and a borderless white form at the screen's top-left corner, so that form
// client, surface and screen coordinates coincide, with the helpers that place controls on it
// and read what was painted.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Controls/Form.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Paint.h"

#include <memory>

namespace TestSupport {

class THeadlessScene {
public:
  explicit THeadlessScene(const Platform::TRect& FormBounds,
                          const Platform::TScreenDescription& Screen = {})
      : Backend(Screen) {
    // As in a program, the application exists before any form: its loop is what pumping runs.
    Platform::Application();
    Form = std::make_unique<Platform::TForm>(nullptr);
    Form->SetBorderStyle(Platform::bsNone);
    Form->SetColor(Platform::clWhite);
    Form->SetBoundsRect(FormBounds);
  }
  // The form goes, and what its going leaves to do is done, before the screen goes.
  virtual ~THeadlessScene() {
    Form.reset();
    Pump();
  }
  THeadlessScene(const THeadlessScene&) = delete;
  THeadlessScene& operator=(const THeadlessScene&) = delete;

  // A control of class T owned by the form, placed in Parent.
  template <class T> T* Add(Platform::TWinControl* Parent, const Platform::TRect& Bounds) {
    auto* Control = new T(Form.get());
    Control->SetBoundsRect(Bounds);
    Control->SetParent(Parent);
    return Control;
  }

  void ShowAndPaint() {
    Form->Show();
    Pump();
  }
  // The form's windows paint on Path from the first paint on.
  void ShowAndPaint(Platform::TRenderPath Path) {
    Platform::SetWindowRenderPath(Form->Handle(), Path);
    ShowAndPaint();
  }
  // Handles what is queued, with the application's idle work (mouse tracking) between rounds.
  static void Pump() { Platform::PumpMessages(); }

  // The form's pixel at client point (X, Y), as a colour with red in the low byte.
  Platform::TColor Pixel(Platform::Integer X, Platform::Integer Y) const {
    return Backend.Pixel(Form->Handle(), X, Y);
  }

  Platform::THeadlessBackend Backend;
  std::unique_ptr<Platform::TForm> Form;
};

} // namespace TestSupport
