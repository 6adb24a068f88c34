#pragma once
// TJPEGImage: a JPEG picture on libjpeg-turbo. It keeps the file's bytes (saving writes them back
// unchanged) and decodes them on demand (DIBNeeded) at its Scale: full size, or a half, a
// quarter or an eighth of it as libjpeg scales while it decodes, each side rounded up. Grey,
// colour and CMYK files decode to a 24-bit section.

#include "Platform/Graphics/Pictures/Graphic.h"

#include <memory>
#include <vector>

namespace Platform {

enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };

class TJPEGImage : public TGraphic {
public:
  // The size at the current scale.
  Integer Width() const override;
  Integer Height() const override;
  bool Empty() const override { return FData.empty(); }

  TJPEGScale Scale() const { return FScale; }
  // A new scale drops the decoded picture; the next DIBNeeded decodes at the new size.
  void SetScale(TJPEGScale Value);
  // Decodes now if the picture at the current scale is not decoded yet.
  void DIBNeeded();
  bool Grayscale() const { return FGrayscale; }

  const TDibSection* Dib() override;
  void Assign(const TPersistent* Source) override;
  // Takes what is left of the stream as the JPEG file; its header is checked at once.
  void LoadFromStream(TStream& Stream) override;
  // The bytes that were loaded, unchanged.
  void SaveToStream(TStream& Stream) override;
  void ReadData(TStream& Stream) override { ReadSizedData(Stream); }
  void WriteData(TStream& Stream) override { WriteSizedData(Stream); }

private:
  std::vector<Byte> FData;
  Integer FFullWidth = 0;
  Integer FFullHeight = 0;
  bool FGrayscale = false;
  TJPEGScale FScale = jsFullSize;
  std::unique_ptr<TDibSection> FImage;
};

bool IsJpeg(const Byte* Head, std::size_t Size);

} // namespace Platform
