#pragma once
// The drawing layer in one include.

#include "Platform/Gdi/Blit/Blit.h"
#include "Platform/Gdi/Blit/DibBlit.h"
#include "Platform/Gdi/DeviceContext/Clip.h"
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Gdi/DeviceContext/Transform.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Objects/Brush.h"
#include "Platform/Gdi/Objects/Pen.h"
#include "Platform/Gdi/Regions/Region.h"
#include "Platform/Gdi/Text/ExtTextOut.h"
#include "Platform/Gdi/Text/Text.h"
#include "Platform/Gdi/Vector/Path.h"
#include "Platform/Gdi/Vector/Shapes.h"
