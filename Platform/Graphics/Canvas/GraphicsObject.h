#pragma once
// TGraphicsObject: the base of the canvas's drawing tools (TFont, TBrush). Every change of a
// property ends in Changed, which raises OnChange; the owner (a canvas or a control) listens.

#include "Platform/Core/Persistent.h"

namespace Platform {

class TGraphicsObject : public TPersistent {
public:
  TNotifyEvent OnChange;

protected:
  void Changed();
};

} // namespace Platform
