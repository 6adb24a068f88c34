#pragma once
// A headless screen with the unit started and one shown form: what the layer benchmarks paint.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Controls/Application.h"
#include "Platform/Controls/Form.h"
#include "Platform/Windows/Paint.h"
#include "Tavrel/Tavrel.h"

#include <memory>
#include <vector>

namespace LayerScene {

using Platform::Int64;

inline Int64 Area(const std::vector<Platform::TRect>& Rects) {
  Int64 Pixels = 0;
  for (const Platform::TRect& R : Rects)
    Pixels += static_cast<Int64>(R.Width()) * R.Height();
  return Pixels;
}

struct TScene {
  Platform::THeadlessBackend Headless;
  Tavrel::TUnitScope Unit;
  std::unique_ptr<Platform::TForm> Form = std::make_unique<Platform::TForm>(nullptr);

  explicit TScene(const Platform::TScreenDescription& Screen = {}) : Headless(Screen) {}
  ~TScene() { Form.reset(); }

  void Show() {
    Form->Show();
    Paint();
  }
  // One paint pass; the pixels it presented.
  Int64 Paint() {
    Platform::Application().ProcessMessages();
    Platform::PaintWindowTree(Form->Handle());
    return Area(Headless.LastPresented());
  }
  Int64 FullArea() const { return static_cast<Int64>(Form->ClientWidth()) * Form->ClientHeight(); }
};

} // namespace LayerScene
