#pragma once
// The identifiers of the layer controls' enumerations, for their property tables.

#include "Platform/Classes/TypeInfo.h"

namespace Tavrel {

// The subranges of TAligns, each listing only its own identifiers.
const Platform::TEnumInfo& ChannelAlignEnum(); // aFrame .. aTile
const Platform::TEnumInfo& ImageAlignEnum();   // aCenter .. aStretch
const Platform::TEnumInfo& TextAlignEnum();    // aCenter .. aRightDown
const Platform::TEnumInfo& TextFXEnum();       // tfxNone .. tfxEmboss

// Raises the platform's range error unless InRange: the alignment setters take any TAligns
// value from code and refuse those outside their subrange.
void CheckAlignRange(bool InRange);

} // namespace Tavrel
