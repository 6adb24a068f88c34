/*
 * Keeps a metafile's bytes beside the header parsed from them, and makes a picture by playing the
 * records, either straight onto a canvas or into a bitmap built on first request. Loading and
 * assigning replace bytes and header together, drop that bitmap and then call Changed.
 */
#include "Platform/Graphics/Metafiles/Metafile.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <cstring>

namespace Platform {

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (ACanvas == nullptr || Empty()) return;
  PlayMetafile(ACanvas->Handle(), FData.data(), FData.size(), FHeader, Rect);
}

const TDibSection* TMetafile::Dib() {
  if (Empty()) return nullptr;
  // The section stays owned by FImage, so a pointer handed out earlier dangles once Assign or
  // LoadFromStream resets it.
  if (!FImage) {
    auto Image = NewDib(Width(), Height(), 24);
    std::memset(Image->Bits(), 0xFF, Image->DataSize());
    HDC DC = CreateCompatibleDC(nullptr);
    HBITMAP Old = SelectObject(DC, Image.get());
    PlayMetafile(DC, FData.data(), FData.size(), FHeader, Bounds(0, 0, Width(), Height()));
    // The section must leave the DC before the DC is deleted, because FImage goes on using it.
    SelectObject(DC, Old);
    DeleteDC(DC);
    FImage = std::move(Image);
  }
  return FImage.get();
}

void TMetafile::Assign(const TPersistent* Source) {
  if (auto* Other = dynamic_cast<const TMetafile*>(Source)) {
    FData = Other->FData;
    FHeader = Other->FHeader;
    FImage.reset();
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TMetafile::LoadFromStream(TStream& Stream) {
  std::vector<Byte> Data = ReadRemaining(Stream);
  // Parsed from the local buffer before any member changes, so an exception here leaves the old
  // picture whole.
  const TMetafileHeader Header = ReadMetafileHeader(Data.data(), Data.size());
  FData = std::move(Data);
  FHeader = Header;
  FImage.reset();
  Changed();
}

void TMetafile::SaveToStream(TStream& Stream) {
  if (!FData.empty()) Stream.WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
}

bool IsMetafile(const Byte* Head, std::size_t Size) {
  // Placeable WMF key 0x9AC6CDD7; plain WMF: type 1 or 2, header of 9 words, version 1 or 3;
  // EMF: the first record is EMR_HEADER (1) with " EMF" at offset 40.
  if (Size >= 4 && std::memcmp(Head, "\xD7\xCD\xC6\x9A", 4) == 0) return true;
  // For example 01 00 09 00 00 03: type 1, nine words, version 0x0300.
  if (Size >= 6 && (Head[0] == 1 || Head[0] == 2) && Head[1] == 0 && Head[2] == 9 && Head[3] == 0 &&
      Head[4] == 0 && (Head[5] == 1 || Head[5] == 3))
    return true;
  return Size >= 44 && std::memcmp(Head, "\x01\x00\x00\x00", 4) == 0 &&
         std::memcmp(Head + 40, " EMF", 4) == 0;
}

} // namespace Platform
