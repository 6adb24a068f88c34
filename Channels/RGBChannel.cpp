/*
 * Holds a 24-bit picture in a bitmap section and passes its pixels to the Compositing functions.
 * SetActive in the base class drives Activate and Deactivate, which set and clear FBitmap and
 * FBits together. The drawing methods do no blending themselves: they take the surface's view,
 * turn channel pointers into views, and choose the Compositing call that suits the glyph's data.
 */
#include "Channels/RGBChannel.h"

#include "Channels/ChannelError.h"
#include "Channels/Compositing.h"

namespace Channels {

namespace {

// The view of a channel that may take part: active and of the wanted mode; otherwise an
// inactive view, which every operation turns away.
TChannelView ViewOf(const TChannel* Channel, TChannelMode Mode) {
  if (Channel == nullptr || !Channel->Active() || Channel->Mode() != Mode) return {};
  return Channel->View();
}

} // namespace

// The storage has to go here, while the object is still a TRGBChannel: in the base destructor the
// virtual Deactivate would no longer reach this class.
TRGBChannel::~TRGBChannel() {
  SetActive(false);
}

void TRGBChannel::Activate() {
  Platform::BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(Platform::BITMAPINFOHEADER);
  Info.bmiHeader.biWidth = Width();
  Info.bmiHeader.biHeight = Height(); // positive: rows bottom-up
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 24;
  Info.bmiHeader.biCompression = Platform::BI_RGB;
  void* Bits = nullptr;
  // The section allocates the pixels itself, with rows padded to 4 bytes as the base class counts
  // them: 5 pixels need 15 bytes and take 16. A failure raises before FBits is set, so SetActive
  // leaves the channel inactive.
  FBitmap = Platform::CreateDIBSection(nullptr, &Info, Platform::DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (FBitmap == nullptr) throw EChannelError(SUnableToCreateDIBSection);
  FBits = static_cast<Byte*>(Bits);
}

void TRGBChannel::Deactivate() {
  // A section still selected into the canvas's DC could not be deleted.
  FCanvas.reset();
  // Deleting the section frees the pixels as well, so FBits must not outlive it.
  Platform::DeleteObject(FBitmap);
  FBitmap = nullptr;
  FBits = nullptr;
}

void TRGBChannel::Luminosity(ShortInt Amount) {
  Compositing::Luminosity(View(), Amount);
}

void TRGBChannel::LuminosityRect(const TRect& Rect, ShortInt Amount) {
  Compositing::LuminosityRect(View(), Rect, Amount);
}

void TRGBChannel::WhiteAlphaChannel(const TRect& Rect, const TPoint& Pos, const TChannel* Mask) {
  Compositing::WhiteAlphaChannel(View(), Rect, Pos, ViewOf(Mask, cmAlphaChannel));
}

void TRGBChannel::ColorAlphaChannel(const TRect& Rect, const TPoint& Pos, TColor Color,
                                    const TChannel* Mask, Byte Power) {
  Compositing::ColorAlphaChannel(View(), Rect, Pos, Color, ViewOf(Mask, cmAlphaChannel), Power);
}

void TRGBChannel::ColorChannel(const TRect& Rect, const TPoint& Pos, const TChannel* Glyph,
                               Byte Power) {
  const TChannelView G = ViewOf(Glyph, cmColorChannel);
  // G is tested first because Glyph may be null; a null Glyph gives an inactive view, and then
  // neither this test nor the palette choice below touches the pointer. Expanded colors, when
  // present, are used in place of the palette.
  if (G.Active() && Glyph->ExpandedColors().Active())
    Compositing::ColorPixels(View(), Rect, Pos, Glyph->ExpandedColors(), Power);
  else
    Compositing::ColorChannel(View(), Rect, Pos, G, G.Active() ? Glyph->Palette() : nullptr, Power);
}

void TRGBChannel::AlphaColorChannel(const TRect& Rect, const TPoint& Pos, const TChannel* Glyph,
                                    const TChannel* Mask, Byte Power) {
  const TChannelView G = ViewOf(Glyph, cmColorChannel), M = ViewOf(Mask, cmAlphaChannel);
  // The same choice as in ColorChannel, with the mask's view going to either path.
  if (G.Active() && Glyph->ExpandedColors().Active())
    Compositing::AlphaColorPixels(View(), Rect, Pos, Glyph->ExpandedColors(), M, Power);
  else
    Compositing::AlphaColorChannel(View(), Rect, Pos, G, G.Active() ? Glyph->Palette() : nullptr, M,
                                   Power);
}

void TRGBChannel::AlphaChannelFrame(const TRect& Rect, const TRect& Frame, const TChannel* Mask) {
  // The frame takes a mask of either mode.
  const TChannelView M = (Mask != nullptr && Mask->Active()) ? Mask->View() : TChannelView{};
  Compositing::AlphaChannelFrame(View(), Rect, Frame, M);
}

void TRGBChannel::AlphaChannelAlign(const TRect& Rect, const TRect& Dest, TColor Color,
                                    const TChannel* Mask, TAligns Align) {
  Compositing::AlphaChannelAlign(View(), Rect, Dest, Color, ViewOf(Mask, cmAlphaChannel), Align);
}

} // namespace Channels
