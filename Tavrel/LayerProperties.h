#pragma once
// The identifiers of the layer controls' enumerations, for their property tables.

#include "Platform/Classes/TypeInfo.h"

namespace Tavrel {

const Platform::TEnumInfo& AlignsEnum(); // aFrame .. aStretch
const Platform::TEnumInfo& TextFXEnum(); // tfxNone .. tfxEmboss

} // namespace Tavrel
