#pragma once
// A borderless form at the screen's top-left corner on the headless backend, so that form
// client, surface and screen coordinates coincide, with helpers that read what was painted.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Controls.h"
#include "Platform/Windows/MessageQueue.h"

#include <gtest/gtest.h>

namespace StdCtrlsTests {

using namespace Platform;

class ControlsFixture : public ::testing::Test {
protected:
  THeadlessBackend Headless;
  std::unique_ptr<TForm> Form;

  void SetUp() override {
    // As in a program, the application exists before any form: its loop (with the mouse
    // tracking of its idle work) is what pumping messages runs.
    Application();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 200, 150);
    Form->SetColor(clWhite);
  }
  void TearDown() override {
    Form.reset();
    PumpMessages();
  }

  template <typename T> T* Add(TWinControl* Parent, TRect Bounds) {
    auto* C = new T(Form.get());
    C->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    C->SetParent(Parent);
    return C;
  }

  void ShowAndPaint() {
    Form->Show();
    PumpMessages();
  }

  TColor Pixel(Integer X, Integer Y) const { return Headless.Pixel(Form->Handle(), X, Y); }

  // The bounds of every pixel in Area that is not Background (empty when there is none).
  TRect Ink(const TRect& Area, TColor Background) const {
    TRect R{Area.Right, Area.Bottom, Area.Left, Area.Top};
    const TColor Back = ColorToRGB(Background);
    for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
      for (Integer X = Area.Left; X < Area.Right; ++X)
        if (Pixel(X, Y) != Back) {
          R.Left = std::min(R.Left, X);
          R.Top = std::min(R.Top, Y);
          R.Right = std::max(R.Right, X + 1);
          R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return IsRectEmpty(R) ? TRect{} : R;
  }
};

inline TColor Rgb(TColor C) {
  return ColorToRGB(C);
}

} // namespace StdCtrlsTests
