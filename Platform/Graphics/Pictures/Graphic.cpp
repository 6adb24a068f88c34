/*
 * Supplies what picture classes share: size checks, drawing, and loading and saving through files
 * and form streams. It builds on what a derived class provides: Dib and HasAlpha feed Draw, while
 * LoadFromStream and SaveToStream serve the file and form-stream methods. Draw keeps a
 * premultiplied copy between calls, and it stays current only because Changed discards it, so a
 * class must call Changed after altering its pixels.
 */
#include "Platform/Graphics/Pictures/Graphic.h"

#include "Platform/Gdi/Blit/Blit.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

namespace Platform {

void CheckGraphicSize(const char* Kind, Int64 Width, Int64 Height) {
  if (Width <= 0 || Height <= 0)
    InvalidGraphic(Kind, Format("size %lld x %lld is not positive", static_cast<long long>(Width),
                                static_cast<long long>(Height)));
  // The sides are tested before the product, so the multiplication is reached only with sides
  // within the limit and cannot overflow Int64.
  if (Width > MaxPictureSide || Height > MaxPictureSide || Width * Height > MaxPicturePixels)
    InvalidGraphic(Kind, Format("size %lld x %lld is larger than the supported %d x %d pixels "
                                "and %lld pixels in all",
                                static_cast<long long>(Width), static_cast<long long>(Height),
                                MaxPictureSide, MaxPictureSide,
                                static_cast<long long>(MaxPicturePixels)));
}

void CheckDecodeSize(const char* Kind, Int64 Width, Int64 Height) {
  // This runs first, so a size that breaks the fixed limits raises plain EInvalidGraphic and
  // EGraphicTooLarge is left for sizes that pass them.
  CheckGraphicSize(Kind, Width, Height);
  const std::string Problem = DecodeSizeProblem(Width, Height);
  if (!Problem.empty())
    throw EGraphicTooLarge(Format("%s image is too large to decode: %s", Kind, Problem.c_str()));
}

void InvalidGraphic(const char* Kind, const std::string& Problem) {
  throw EInvalidGraphic(Format("%s image is not valid: %s", Kind, Problem.c_str()));
}

std::vector<Byte> ReadRemaining(TStream& Stream) {
  const Int64 Count = Stream.Size() - Stream.Position();
  if (Count > INT32_MAX) throw EReadError("Stream read error: the picture is larger than 2 GB");
  // A position beyond the end gives a negative count, which is treated as nothing left to read.
  std::vector<Byte> Bytes(static_cast<std::size_t>(Count > 0 ? Count : 0));
  Stream.ReadBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  return Bytes;
}

TGraphic::~TGraphic() = default;

void TGraphic::Changed() {
  // The old copy goes before the listeners run, since one that redraws at once would otherwise
  // show the previous pixels.
  FBlendImage.reset();
  if (OnChange) OnChange(this);
}

void TGraphic::Draw(TCanvas* ACanvas, const TRect& Rect) {
  const TDibSection* Image = Dib();
  if (Image == nullptr || ACanvas == nullptr) return;
  // A 32-bit picture without alpha takes the plain copy below, so its fourth byte has no effect on
  // the drawing.
  const bool Blend = HasAlpha() && Image->BitCount() == 32;
  if (Blend && !FBlendImage) FBlendImage = PremultiplyDib(*Image);
  TDibSection* Source = Blend ? FBlendImage.get() : const_cast<TDibSection*>(Image);

  HDC Dest = ACanvas->Handle();
  HDC Memory = CreateCompatibleDC(Dest);
  if (Memory == nullptr) throw EOutOfMemory(SOutOfMemory);
  HBITMAP Old = SelectObject(Memory, Source);
  {
    TDCStateGuard Guard(Dest);
    if (Blend) {
      BLENDFUNCTION Function;
      Function.AlphaFormat = AC_SRC_ALPHA;
      AlphaBlend(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Memory, 0, 0,
                 Source->Width(), Source->Height(), Function);
    } else {
      // Colour pictures are scaled by picking pixels; merging them (the DC's default mode)
      // would darken a shrunk photograph.
      SetStretchBltMode(Dest, COLORONCOLOR);
      StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Memory, 0, 0,
                 Source->Width(), Source->Height(), SRCCOPY);
    }
  }
  // The section belongs to this graphic and not to the DC, so it is deselected before the DC is
  // deleted.
  SelectObject(Memory, Old);
  DeleteDC(Memory);
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(Stream);
}

void TGraphic::SaveToFile(const std::string& FileName) {
  TAtomicFileStream Stream(FileName);
  SaveToStream(Stream);
  Stream.Commit();
}

void TGraphic::ReadData(TStream& Stream) {
  LoadFromStream(Stream);
}

void TGraphic::WriteData(TStream& Stream) {
  SaveToStream(Stream);
}

void TGraphic::ReadSizedData(TStream& Stream) {
  Integer Size = 0;
  Stream.ReadBuffer(&Size, sizeof Size);
  // The count is checked before any copying, so a damaged one fails here and not after a large
  // read.
  if (Size < 0 || Size > Stream.Size() - Stream.Position())
    throw EReadError(Format("%s: the stored picture claims %d bytes, more than the data holds",
                            SReadError, Size));
  TMemoryStream Data;
  if (Size > 0) Data.CopyFrom(Stream, Size);
  Data.SetPosition(0);
  // Data holds just this picture, so a decoder that reads to the end of its stream, as
  // ReadRemaining does, cannot swallow the form data that follows.
  LoadFromStream(Data);
}

void TGraphic::WriteSizedData(TStream& Stream) {
  // The picture is written to memory first because its length has to precede it.
  TMemoryStream Data;
  SaveToStream(Data);
  const Integer Size = static_cast<Integer>(Data.Size());
  Stream.WriteBuffer(&Size, sizeof Size);
  Data.SaveToStream(Stream);
}

} // namespace Platform
