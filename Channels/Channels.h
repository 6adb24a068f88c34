#pragma once
// Unit Channels: 8-bit channels (masks and palette glyphs), 24-bit surfaces, alignment, the
// channel stream format and the compositing of channels into surfaces.

#include "Channels/Aligns.h"
#include "Channels/Channel.h"
#include "Channels/ChannelError.h"
#include "Channels/ProChannel.h"
#include "Channels/RGBChannel.h"
