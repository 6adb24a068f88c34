#pragma once
// Unit Tavrel: the layer controls (TLayer, TImageLayer, TButtonLayer), their caption effects, the
// display check and the unit's start-up and shut-down.

#include "Tavrel/ButtonLayer.h"
#include "Tavrel/CaptionDrawing.h"
#include "Tavrel/ImageLayer.h"
#include "Tavrel/Layer.h"
#include "Tavrel/Unit.h"
