#pragma once
// THitTimer: the one fade timer that every button layer shares. Every 50 ms it steps the power of
// each fading button back towards rest, 8 steps in all.
//
// Invariant: a button has at most one fade, with 1..8 steps left.

#include "Platform/Controls/Timer.h"

#include <vector>

namespace Tavrel {

class TButtonLayer;

constexpr int FadeSteps = 8;
constexpr Platform::Cardinal FadeInterval = 50;

class THitTimer : public Platform::TTimer {
public:
  explicit THitTimer(Platform::TComponent* AOwner);
  ~THitTimer() override;

  // Starts (or restarts from the top) the fade of Layer.
  void StartFade(TButtonLayer* Layer);
  // Ends the fade of Layer, if any, and puts Layer at rest.
  void StopFade(TButtonLayer* Layer);
  void Tick(Platform::TObject* Sender);

  // Steps left for Layer, 0 when it is not fading.
  int StepsLeft(const TButtonLayer* Layer) const;

private:
  struct TFade {
    TButtonLayer* Layer;
    int StepsLeft;
  };
  std::vector<TFade> FFades;
};

// The power after a tick that leaves Count steps: Inactive + Count * (Active - Inactive) / 8,
// truncated toward zero.
constexpr Platform::Byte FadePower(Platform::Byte Active, Platform::Byte Inactive, int Count) {
  return static_cast<Platform::Byte>(Inactive + (Count * (Active - Inactive)) / FadeSteps);
}

// The unit's fade timer while the unit is initialized, else nullptr.
THitTimer* HitTimer();

} // namespace Tavrel
