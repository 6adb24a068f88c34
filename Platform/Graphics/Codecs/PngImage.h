#pragma once
// TPngImage: a PNG picture on libpng. Every PNG form (palette, grey, 1 to 16 bits, with or
// without alpha or a transparent colour, interlaced or not) decodes to a 24-bit section, or to a
// 32-bit one with straight alpha when the file has any transparency. Writing produces 8-bit RGB
// or RGBA (PngEncoder.h).

#include "Platform/Graphics/Codecs/PngEncoder.h"
#include "Platform/Graphics/Pictures/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct TDecodedPng {
  std::unique_ptr<TDibSection> Image;
  bool HasAlpha = false;
  std::size_t Consumed = 0; // bytes up to and including the IEND chunk
};

// Raises EInvalidGraphic "PNG image is not valid: ..." with libpng's reason.
TDecodedPng DecodePng(const Byte* Data, std::size_t Size);
bool IsPng(const Byte* Head, std::size_t Size);

class TPngImage : public TGraphic {
public:
  Integer Width() const override { return FImage ? FImage->Width() : 0; }
  Integer Height() const override { return FImage ? FImage->Height() : 0; }
  bool Empty() const override { return !FImage; }
  bool HasAlpha() const override { return FHasAlpha; }
  const TDibSection* Dib() override { return FImage.get(); }

  void Assign(const TPersistent* Source) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;

private:
  std::unique_ptr<TDibSection> FImage;
  bool FHasAlpha = false;
};

} // namespace Platform
