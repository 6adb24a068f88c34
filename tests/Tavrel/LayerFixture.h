#pragma once
// A headless screen, the unit initialized, and a borderless form whose client area is its
// surface, so that form pixels can be compared with what the imaging library computes.

#include "Channels/RGBCanvas.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Controls/Form.h"
#include "Support/ChannelBuilders.h"
#include "Support/Screens.h"
#include "Tavrel/Tavrel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace LayerFixture {

using namespace Platform;
using namespace Tavrel;

using TestSupport::FilledChannel;
using TestSupport::GoodScreen;
using TestSupport::MakeChannel;

class LayerTest : public ::testing::Test {
protected:
  LayerTest() : Backend(GoodScreen()) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetColor(clWhite);
    Form->SetBounds(0, 0, 200, 150);
  }
  ~LayerTest() override { Form.reset(); }

  // A control of class T owned by the form, placed in Parent.
  template <class T> T* Add(TWinControl* Parent, const TRect& Bounds) {
    auto* C = new T(Form.get());
    C->SetParent(Parent);
    C->SetBoundsRect(Bounds);
    return C;
  }

  void ShowForm() {
    Form->Show();
    Pump();
  }
  static void Pump() { Application().ProcessMessages(); }

  // The form's pixel at client point (X, Y), as a colour with red in the low byte.
  TColor Pixel(int X, int Y) const { return Backend.Pixel(Form->Handle(), X, Y); }

  THeadlessBackend Backend;
  TUnitScope Unit;
  std::unique_ptr<TForm> Form;
};

} // namespace LayerFixture
