/*
 * Holds a picture in one owned DIB section and swaps the section whole when its size, depth or
 * content is replaced. Loading, assigning, resizing and converting build the new section first and
 * then hand it to ReplaceImage, so a failure while building leaves the old picture in place.
 * ReplaceImage moves the canvas's DC over to the new section, settles the alpha flag and notifies
 * listeners. The canvas and its memory DC are made on the first request and last until the
 * destructor.
 */
#include "Platform/Graphics/Pictures/Bitmap.h"

#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

Word BitCountOf(TPixelFormat Format) {
  switch (Format) {
  case pf1bit:
    return 1;
  case pf4bit:
    return 4;
  case pf8bit:
    return 8;
  case pf32bit:
    return 32;
  default:
    return 24;
  }
}

} // namespace

TBitmap::TBitmap() = default;

// The canvas drops its handle before the DC is deleted, and the section leaves the DC here because
// FImage is freed only after this body has run.
TBitmap::~TBitmap() {
  if (FCanvas) {
    FCanvas->SetHandle(nullptr);
    SelectObject(FCanvasDC, FCanvasOldBitmap);
    DeleteDC(FCanvasDC);
  }
}

Integer TBitmap::Width() const {
  return FImage ? FImage->Width() : 0;
}

Integer TBitmap::Height() const {
  return FImage ? FImage->Height() : 0;
}

void TBitmap::ReplaceImage(std::unique_ptr<TDibSection> Image, bool Alpha) {
  // The canvas's DC lets go of the old section before it is freed.
  if (FCanvas) SelectObject(FCanvasDC, Image ? Image.get() : FCanvasOldBitmap);
  FImage = std::move(Image);
  // Alpha needs the fourth byte, so converting a 32-bit alpha bitmap to 24 bits clears the flag
  // even though SetPixelFormat passes the old one.
  FHasAlpha = Alpha && FImage && FImage->BitCount() == 32;
  Changed();
}

void TBitmap::SetHandle(std::unique_ptr<TDibSection> Image, bool Alpha) {
  ReplaceImage(std::move(Image), Alpha);
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth == Width() && AHeight == Height()) return;
  // A side of zero or less empties the bitmap. SetWidth on an empty bitmap passes height 0 and so
  // leaves it empty; SetSize has to give both sides.
  if (AWidth <= 0 || AHeight <= 0) {
    ReplaceImage(nullptr, false);
    return;
  }
  CheckGraphicSize("Bitmap", AWidth, AHeight);
  const Word BitCount = FImage ? FImage->BitCount() : 24;
  auto Image =
      NewDib(AWidth, AHeight, BitCount, FImage ? FImage->Colors() : std::vector<RGBQUAD>());
  if (FImage) {
    const Integer Rows = std::min(AHeight, FImage->Height());
    // Rows can be copied as raw bytes because the depth is unchanged, and the smaller stride stays
    // inside both rows. Shrinking a 24-bit bitmap from 10 to 5 pixels wide copies 16 of the 32
    // bytes in a row.
    const std::size_t Bytes = static_cast<std::size_t>(std::min(Image->Stride(), FImage->Stride()));
    for (Integer Y = 0; Y < Rows; ++Y)
      std::memcpy(Image->ScanLine(Y), FImage->ScanLine(Y), Bytes);
  }
  ReplaceImage(std::move(Image), FHasAlpha);
}

TPixelFormat TBitmap::PixelFormat() const {
  if (!FImage) return pfDevice;
  switch (FImage->BitCount()) {
  case 1:
    return pf1bit;
  case 4:
    return pf4bit;
  case 8:
    return pf8bit;
  case 32:
    return pf32bit;
  default:
    return pf24bit;
  }
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  const Word BitCount = BitCountOf(Value);
  // Formats are compared by depth, so pf15bit on a 24-bit bitmap changes nothing. An empty bitmap
  // does not remember the format.
  if (!FImage || FImage->BitCount() == BitCount) return;
  std::unique_ptr<TDibSection> Image =
      BitCount <= 8 ? ConvertDibToPalette(*FImage, BitCount, DefaultPalette(BitCount))
                    : ConvertDib(*FImage, BitCount);
  ReplaceImage(std::move(Image), FHasAlpha);
}

void TBitmap::SetHasAlpha(bool Value) {
  const bool Alpha = Value && FImage && FImage->BitCount() == 32;
  if (Alpha == FHasAlpha) return;
  FHasAlpha = Alpha;
  Changed();
}

Byte* TBitmap::ScanLine(Integer Y) const {
  if (!FImage || Y < 0 || Y >= FImage->Height())
    throw EInvalidGraphic(Format("Scan line index out of range: %d", Y));
  return FImage->ScanLine(Y);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvasDC = CreateCompatibleDC(nullptr);
    if (FCanvasDC == nullptr) throw EOutOfMemory(SOutOfMemory);
    FCanvasOldBitmap = FImage ? SelectObject(FCanvasDC, FImage.get()) : nullptr;
    // With no section to select, the DC's own initial bitmap is recorded, so that ReplaceImage and
    // the destructor have something to put back.
    if (FCanvasOldBitmap == nullptr) FCanvasOldBitmap = GetCurrentBitmap(FCanvasDC);
    FCanvas = std::make_unique<TCanvas>();
    FCanvas->SetHandle(FCanvasDC);
  }
  return FCanvas.get();
}

void TBitmap::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    ReplaceImage(nullptr, false);
    return;
  }
  if (auto* Graphic = dynamic_cast<const TGraphic*>(Source)) {
    // Decoding may be deferred (JPEG), which changes the source's state but not its picture.
    auto* Other = const_cast<TGraphic*>(Graphic);
    const TDibSection* Image = Other->Dib();
    // The copy is complete before the current section is freed, so a bitmap can be assigned to
    // itself.
    ReplaceImage(Image ? CopyDib(*Image) : nullptr, Other->HasAlpha());
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::LoadFromStream(TStream& Stream) {
  const Int64 Start = Stream.Position();
  const std::vector<Byte> Bytes = ReadRemaining(Stream);
  if (Bytes.empty()) {
    ReplaceImage(nullptr, false);
    return;
  }
  TDecodedBmp Decoded = DecodeBmpFile(Bytes.data(), Bytes.size());
  // ReadRemaining took everything up to the end, so the position goes back to just after the
  // picture for whoever reads on.
  Stream.SetPosition(Start + static_cast<Int64>(Decoded.Consumed));
  ReplaceImage(std::move(Decoded.Image), Decoded.HasAlpha);
}

void TBitmap::SaveToStream(TStream& Stream) {
  // An empty bitmap writes no bytes, which LoadFromStream reads back as empty.
  if (FImage) EncodeBmpFile(*FImage, FHasAlpha, Stream);
}

} // namespace Platform
