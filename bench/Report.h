#pragma once
// The counters every layer benchmark reports beside its time.

#include "Platform/Core/SysTypes.h"

#include <benchmark/benchmark.h>

namespace LayerScene {

inline void ReportRepainted(benchmark::State& State, Platform::Int64 Repainted,
                            Platform::Int64 Full) {
  State.counters["repainted_px"] = static_cast<double>(Repainted);
  State.counters["full_px"] = static_cast<double>(Full);
}

} // namespace LayerScene
