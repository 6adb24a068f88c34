#pragma once
// The mask pixel under a client point, as the hit tests read it: the mask placed by its
// alignment in the client rectangle, repeated from the placed corner for aTile and spread as a
// nine-piece frame for the frame placements, as the painting shows it. Every read stays inside
// the mask.

#include "Channels/Aligns.h"
#include "Channels/Channel.h"

#include <optional>

namespace Tavrel {

// The mask byte under Point, or nothing where the placed mask does not reach.
std::optional<Platform::Byte> MaskPixelAt(const Channels::TChannel& Mask,
                                          const Platform::TRect& ClientRect,
                                          Channels::TAligns Align, const Platform::TPoint& Point);

} // namespace Tavrel
