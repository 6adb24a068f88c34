/*
 * Stores the handle without counting: a second InitializeUnit replaces it, and a single
 * FinalizeUnit clears it.
 */
#include "TavrelReg/Module.h"

namespace TavrelReg {

namespace {

Platform::HINSTANCE Instance = nullptr;

} // namespace

void InitializeUnit(Platform::HINSTANCE Module) {
  Instance = Module;
}

void FinalizeUnit() {
  Instance = nullptr;
}

Platform::HINSTANCE HInstance() {
  return Instance;
}

} // namespace TavrelReg
