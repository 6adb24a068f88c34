/*
 * Fades buttons from one shared list and one timer. StartFade enters a button and enables the
 * timer, Tick lowers the power step by step, and StopFade takes the button out and disables the
 * timer once the list is empty. The list holds plain pointers, so a button must leave it through
 * StopFade before it is destroyed.
 */
#include "Tavrel/HitTimer.h"

#include "Tavrel/ButtonLayer.h"

#include <algorithm>

namespace Tavrel {

namespace {

// The fade of Layer in Fades, or Fades.end().
template <typename TFades> auto FindFade(TFades& Fades, const TButtonLayer* Layer) {
  return std::find_if(Fades.begin(), Fades.end(),
                      [Layer](const auto& Fade) { return Fade.Layer == Layer; });
}

} // namespace

THitTimer::THitTimer(Platform::TComponent* AOwner) : TTimer(AOwner) {
  SetInterval(FadeInterval);
  SetOnTimer([this](Platform::TObject* Sender) { Tick(Sender); });
}

THitTimer::~THitTimer() {
  SetEnabled(false);
}

void THitTimer::StartFade(TButtonLayer* Layer) {
  const auto It = FindFade(FFades, Layer);
  if (It == FFades.end())
    FFades.push_back({Layer, FadeSteps});
  else
    It->StepsLeft = FadeSteps;
  SetEnabled(true);
}

void THitTimer::StopFade(TButtonLayer* Layer) {
  if (const auto It = FindFade(FFades, Layer); It != FFades.end()) FFades.erase(It);
  // Done even when no fade was found, so a caller that wants another power sets it afterwards.
  Layer->SetPower(Layer->GlyphInactive());
  SetEnabled(!FFades.empty());
}

void THitTimer::Tick(Platform::TObject*) {
  // Last to first, so that removing entry Index leaves the entries still to visit in place.
  for (std::size_t Index = FFades.size(); Index-- > 0;) {
    const int Count = --FFades[Index].StepsLeft;
    // Copied out first, because StopFade erases the entry. With powers 255 and 64 the first tick
    // leaves 7 steps and gives 64 + 7 * 191 / 8 = 231.
    TButtonLayer* Layer = FFades[Index].Layer;
    if (Count == 0)
      StopFade(Layer);
    else
      Layer->SetPower(FadePower(Layer->GlyphActive(), Layer->GlyphInactive(), Count));
  }
}

int THitTimer::StepsLeft(const TButtonLayer* Layer) const {
  const auto It = FindFade(FFades, Layer);
  return It == FFades.end() ? 0 : It->StepsLeft;
}

} // namespace Tavrel
