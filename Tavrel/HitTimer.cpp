#include "Tavrel/HitTimer.h"

#include "Tavrel/ButtonLayer.h"

#include <algorithm>

namespace Tavrel {

THitTimer::THitTimer(Platform::TComponent* AOwner) : TTimer(AOwner) {
  SetInterval(FadeInterval);
  SetOnTimer([this](Platform::TObject* Sender) { Tick(Sender); });
}

THitTimer::~THitTimer() {
  SetEnabled(false);
}

void THitTimer::StartFade(TButtonLayer* Layer) {
  const auto It = std::find(FButtons.begin(), FButtons.end(), Layer);
  if (It == FButtons.end()) {
    FButtons.push_back(Layer);
    FCounts.push_back(FadeSteps);
  } else {
    FCounts[static_cast<std::size_t>(It - FButtons.begin())] = FadeSteps;
  }
  SetEnabled(true);
}

void THitTimer::StopFade(TButtonLayer* Layer) {
  const auto It = std::find(FButtons.begin(), FButtons.end(), Layer);
  if (It != FButtons.end()) {
    FCounts.erase(FCounts.begin() + (It - FButtons.begin()));
    FButtons.erase(It);
  }
  Layer->SetPower(Layer->GlyphInactive());
  SetEnabled(!FButtons.empty());
}

void THitTimer::Tick(Platform::TObject*) {
  // Last to first, so that removing entry I leaves the entries still to visit in place.
  for (std::size_t I = FButtons.size(); I-- > 0;) {
    const int Count = --FCounts[I];
    TButtonLayer* Layer = FButtons[I];
    if (Count == 0)
      StopFade(Layer);
    else
      Layer->SetPower(FadePower(Layer->GlyphActive(), Layer->GlyphInactive(), Count));
  }
}

int THitTimer::StepsLeft(const TButtonLayer* Layer) const {
  const auto It = std::find(FButtons.begin(), FButtons.end(), Layer);
  return It == FButtons.end() ? 0 : FCounts[static_cast<std::size_t>(It - FButtons.begin())];
}

} // namespace Tavrel
