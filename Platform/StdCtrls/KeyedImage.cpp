/*
 * Turns pictures of any depth into premultiplied 32-bit copies and blends them onto a canvas.
 * Transparency is settled once, while the copy is made, so drawing needs only a single AlphaBlend.
 * BottomLeftColor can supply the key for MakeKeyedImage, whose result goes to BlendKeyedImage
 * directly or by way of MakeSilhouette. Pixels are handled as blue, green, red, alpha bytes
 * throughout.
 */
#include "Platform/StdCtrls/KeyedImage.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

namespace Platform {

std::unique_ptr<TDibSection> MakeKeyedImage(const TDibSection& Source, const TRect& Part,
                                            TColor Key, bool HasAlpha, const TDibSection* Mask) {
  TRect Clipped;
  IntersectRect(Clipped, Part, {0, 0, Source.Width(), Source.Height()});
  const Integer W = Clipped.Width(), H = Clipped.Height();
  auto Result = NewDib(W > 0 ? W : 1, H > 0 ? H : 1, 32);
  // An empty part still yields a 1 x 1 image, so callers never get null.
  if (W <= 0 || H <= 0) return Result;
  std::unique_ptr<TDibSection> Converted, WideMask;
  const TDibSection* Wide = &Source;
  if (Source.BitCount() != 32) {
    Converted = ConvertDib(Source, 32);
    Wide = Converted.get();
  }
  // A mask that does not reach the right and bottom of the part is ignored, as its rows would be
  // read past their end.
  if (Mask != nullptr && (Mask->Width() < Clipped.Right || Mask->Height() < Clipped.Bottom))
    Mask = nullptr;
  if (Mask != nullptr) WideMask = ConvertDib(*Mask, 32);
  const bool Keyed = Key != KeyNone;
  const Byte KR = GetRValue(Key), KG = GetGValue(Key), KB = GetBValue(Key);
  // Conversion to 32 bits does not make the fourth byte meaningful, so only a source that was
  // already 32-bit can supply alpha.
  const bool OwnAlpha = HasAlpha && Source.BitCount() == 32;
  for (Integer Y = 0; Y < H; ++Y) {
    const Byte* S = Wide->ScanLine(Clipped.Top + Y) + 4 * Clipped.Left;
    const Byte* M = WideMask ? WideMask->ScanLine(Clipped.Top + Y) + 4 * Clipped.Left : nullptr;
    Byte* D = Result->ScanLine(Y);
    for (Integer X = 0; X < W; ++X, S += 4, D += 4) {
      unsigned A = OwnAlpha ? S[3] : 255;
      // The key is compared with the stored colour, before premultiplying changes it.
      if (Keyed && S[0] == KB && S[1] == KG && S[2] == KR) A = 0;
      if (M != nullptr) {
        // Light means a channel sum above 381: grey 127 stays opaque, grey 128 becomes
        // transparent.
        if (M[0] + M[1] + M[2] > 3 * 127) A = 0;
        M += 4;
      }
      // AC_SRC_ALPHA expects premultiplied colour; adding 127 rounds to nearest, so 200 at alpha
      // 128 gives 25727 / 255 = 100.
      D[0] = static_cast<Byte>((S[0] * A + 127) / 255);
      D[1] = static_cast<Byte>((S[1] * A + 127) / 255);
      D[2] = static_cast<Byte>((S[2] * A + 127) / 255);
      D[3] = static_cast<Byte>(A);
    }
  }
  return Result;
}

// Image must be 32-bit, since four bytes are stepped per pixel and its colours are ignored.
std::unique_ptr<TDibSection> MakeSilhouette(const TDibSection& Image, TColor Color) {
  auto Result = NewDib(Image.Width(), Image.Height(), 32);
  const TColor RGBValue = ColorToRGB(Color);
  const unsigned R = GetRValue(RGBValue), G = GetGValue(RGBValue), B = GetBValue(RGBValue);
  for (Integer Y = 0; Y < Image.Height(); ++Y) {
    const Byte* S = Image.ScanLine(Y);
    Byte* D = Result->ScanLine(Y);
    for (Integer X = 0; X < Image.Width(); ++X, S += 4, D += 4) {
      const unsigned A = S[3];
      D[0] = static_cast<Byte>((B * A + 127) / 255);
      D[1] = static_cast<Byte>((G * A + 127) / 255);
      D[2] = static_cast<Byte>((R * A + 127) / 255);
      D[3] = static_cast<Byte>(A);
    }
  }
  return Result;
}

TColor BottomLeftColor(const TDibSection& Source) {
  // KeyNone for an empty picture turns keying off in MakeKeyedImage.
  if (Source.Width() <= 0 || Source.Height() <= 0) return KeyNone;
  auto Pixel = ConvertDib(Source, 32);
  const Byte* P = Pixel->ScanLine(Pixel->Height() - 1);
  return RGB(P[2], P[1], P[0]);
}

void BlendKeyedImage(TCanvas* Canvas, const TRect& Dest, TDibSection& Image, Byte Opacity) {
  HDC Target = Canvas->Handle();
  HDC Memory = CreateCompatibleDC(Target);
  if (Memory == nullptr) throw EOutOfMemory(SOutOfMemory);
  HBITMAP Old = SelectObject(Memory, &Image);
  BLENDFUNCTION Blend;
  Blend.AlphaFormat = AC_SRC_ALPHA;
  Blend.SourceConstantAlpha = Opacity;
  AlphaBlend(Target, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Memory, 0, 0, Image.Width(),
             Image.Height(), Blend);
  // The old bitmap goes back first, so that Image is no longer selected when the DC is deleted.
  SelectObject(Memory, Old);
  DeleteDC(Memory);
}

} // namespace Platform
