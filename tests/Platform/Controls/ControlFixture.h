#pragma once
// A form on the headless backend and a custom control that paints itself in its colour and
// logs the messages it gets.

#include "Platform/Controls/Controls.h"
#include "Support/HeadlessScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ControlTests {

using namespace Platform;

struct TEvent {
  std::string Control;
  Cardinal Msg;
  LPARAM LParam;
};

class TPaintedControl : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  int Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

class TPaintedGraphic : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

class ControlFixture : public ::testing::Test, public TestSupport::THeadlessScene {
protected:
  std::vector<TEvent> Events;

  ControlFixture() : THeadlessScene({0, 0, 200, 100}) {
    Form->SetName("Form");
    Watch(Form.get());
  }
  // The form goes while the log its messages go to is still there.
  ~ControlFixture() override { Form.reset(); }

  template <typename T = TPaintedControl>
  T* Add(const std::string& Name, TWinControl* Parent, TRect Bounds, TColor Color) {
    T* C = new T(Form.get());
    C->SetName(Name);
    C->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    C->SetColor(Color);
    C->SetParent(Parent);
    Watch(C);
    return C;
  }

  // Logs every message the control gets, then lets it handle it.
  void Watch(TControl* C) {
    auto Inner = C->WindowProc;
    const std::string Name = C->Name();
    C->WindowProc = [this, Inner, Name](TMessage& M) {
      Events.push_back({Name, M.Msg, M.LParam});
      Inner(M);
    };
  }

  std::vector<std::string> Received(Cardinal Msg, bool DirectOnly = false) const {
    std::vector<std::string> R;
    for (const auto& E : Events)
      if (E.Msg == Msg && (!DirectOnly || E.LParam == 0)) R.push_back(E.Control);
    return R;
  }
};

} // namespace ControlTests
