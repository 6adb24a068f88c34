#pragma once
// The drawing layer in one include.

#include "Platform/Gdi/Blit.h"
#include "Platform/Gdi/Brush.h"
#include "Platform/Gdi/Clip.h"
#include "Platform/Gdi/DeviceCaps.h"
#include "Platform/Gdi/DeviceContext.h"
#include "Platform/Gdi/DibBlit.h"
#include "Platform/Gdi/ExtTextOut.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Path.h"
#include "Platform/Gdi/Pen.h"
#include "Platform/Gdi/Region.h"
#include "Platform/Gdi/Shapes.h"
#include "Platform/Gdi/Text.h"
#include "Platform/Gdi/Transform.h"
