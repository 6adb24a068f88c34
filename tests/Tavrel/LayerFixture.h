#pragma once
// A headless screen, the unit initialized, and a borderless form whose client area is its
// surface, so that form pixels can be compared with what the imaging library computes.

#include "Channels/RGBCanvas.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Controls/Form.h"
#include "Tavrel/Tavrel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace LayerFixture {

using namespace Platform;
using namespace Tavrel;

inline TScreenDescription GoodScreen() {
  TScreenDescription S;
  S.Width = 1024;
  S.Height = 768;
  S.BitsPerPixel = 24;
  S.PaletteSize = 0;
  return S;
}

// An active channel whose image rows (top row first) hold Rows.
inline std::unique_ptr<TChannel> MakeChannel(Channels::TChannelMode Mode,
                                             std::initializer_list<std::vector<Byte>> Rows) {
  auto C = std::make_unique<TChannel>(Mode);
  const int H = static_cast<int>(Rows.size());
  C->SetSize({H == 0 ? 0 : static_cast<int>(Rows.begin()->size()), H});
  C->SetActive(true);
  int Y = 0;
  for (const auto& Row : Rows)
    std::memcpy(C->Seek(0, ++Y), Row.data(), Row.size());
  return C;
}

inline std::unique_ptr<TChannel> FilledChannel(Channels::TChannelMode Mode, int W, int H,
                                               Byte Value) {
  auto C = std::make_unique<TChannel>(Mode);
  C->SetSize({W, H});
  C->SetActive(true);
  for (int Y = 1; Y <= H; ++Y)
    std::memset(C->Seek(0, Y), Value, static_cast<std::size_t>(W));
  return C;
}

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
