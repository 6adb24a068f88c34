#pragma once
// The platform core in one include.

#include "Platform/Core/Colors.h"
#include "Platform/Core/DecodeLimits.h"
#include "Platform/Core/DibSection.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Filer.h"
#include "Platform/Core/GdiObject.h"
#include "Platform/Core/Geometry.h"
#include "Platform/Core/Memory.h"
#include "Platform/Core/Persistent.h"
#include "Platform/Core/Streams.h"
#include "Platform/Core/SysTypes.h"
#include "Platform/Core/Unicode.h"
