#pragma once
// The steps every shape call shares: fill an area with the brush, stroke a line with the pen,
// or, inside a path bracket, record the figure instead. Paths are in device coordinates.

#include "Platform/Gdi/DeviceContext/DeviceContextData.h"
#include "Platform/Gdi/Vector/Paint.h"

namespace Platform {

void FillDevicePath(TDeviceContext& DC, const TVectorPath& Area, bool Winding, const TPaint& Paint);
void StrokeDevicePath(TDeviceContext& DC, const TVectorPath& Line);
// Area filled with the brush unless Filled is false, then Outline stroked with the pen; or Area
// appended to the open path.
void RenderShape(TDeviceContext& DC, const TVectorPath& Area, const TVectorPath& Outline,
                 bool Filled);

} // namespace Platform
