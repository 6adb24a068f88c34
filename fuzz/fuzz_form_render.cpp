// Feeds arbitrary bytes to the whole form path a program takes: a form file (text, binary or
// with its resource header) read into the real controls of the platform and the layer controls,
// then shown, moused over, timed and painted headless. Any error must be a platform exception.
//
// Costs are bounded the way a program that renders untrusted forms would bound them, and kept
// small so that each input takes a millisecond or so: the application, fonts and classes are
// set up once; a small decoding and pixel memory budget, so that a form that asks for more stops
// early; forms and controls of at most MaxSide pixels on a side painted (larger ones are only
// loaded) into a client area of at most MaxClient; and two short steps of virtual time.
#include "Host/FormLoader.h"
#include "Host/HeadlessRender.h"
#include "Platform/Controls/Control.h"
#include "Platform/Core/DecodeLimits.h"
#include "Platform/Core/Exceptions.h"
#include "Tavrel/Unit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Platform;

constexpr Integer MaxSide = 512;
constexpr Integer MaxClient = 96;

// Every control the form owns, also those of embedded frames, which own their own.
bool SmallEnoughToPaint(const TComponent& Owner) {
  for (int I = 0; I < Owner.ComponentCount(); ++I) {
    const TComponent* C = Owner.Components(I);
    const auto* Control = dynamic_cast<const TControl*>(C);
    if (Control != nullptr && (Control->Width() > MaxSide || Control->Height() > MaxSide))
      return false;
    if (!SmallEnoughToPaint(*C)) return false;
  }
  return true;
}

struct TFuzzHost {
  THeadlessBackend Headless;
  Tavrel::TUnitScope Layers;
  TDecodeLimitsScope Budget{{Int64(1) << 18, 8, Int64(16) << 20}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // A static object, not a leaked one: the layer unit must finish (freeing its fade timer)
  // before the message queue it uses goes away at exit.
  static TFuzzHost Host;
  try {
    TavrelHost::TLoadedForm Loaded =
        TavrelHost::LoadFormBytes(std::vector<Byte>(Data, Data + Size));
    TForm& Form = *Loaded.Form;
    if (!SmallEnoughToPaint(Form)) return 0;
    const TPoint ClientSize{std::clamp(Form.ClientWidth(), 1, MaxClient),
                            std::clamp(Form.ClientHeight(), 1, MaxClient)};
    // Into a button and out again: one tick of the fade and its end.
    const std::vector<TavrelHost::TRenderStep> Steps = {
        TavrelHost::TMouseStep{{ClientSize.X / 2, ClientSize.Y / 2}}, TavrelHost::TAfterStep{50},
        TavrelHost::TMouseStep{{-1, -1}}, TavrelHost::TAfterStep{400}};
    TavrelHost::RenderFormHeadless(Form, Host.Headless, ClientSize, Steps);
  } catch (const Exception&) {
  }
  return 0;
}
