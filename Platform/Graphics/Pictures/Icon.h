#pragma once
// TIcon: an icon file (.ico) holding one or more images, bitmap entries (a colour image of 1, 4,
// 8, 24 or 32 bits and a 1-bit AND mask) or PNG entries. The icon shows its best entry: the
// largest, then the deepest. It decodes to a 32-bit section with straight alpha (from the AND
// mask where the entry has no alpha of its own) and keeps the file's bytes, which saving writes
// back unchanged.

#include "Platform/Graphics/Pictures/Graphic.h"

#include <memory>
#include <vector>

namespace Platform {

class TIcon : public TGraphic {
public:
  Integer Width() const override { return FImage ? FImage->Width() : 0; }
  Integer Height() const override { return FImage ? FImage->Height() : 0; }
  bool Empty() const override { return !FImage; }
  bool HasAlpha() const override { return true; }
  const TDibSection* Dib() override { return FImage.get(); }

  void Assign(const TPersistent* Source) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;

private:
  std::vector<Byte> FData;
  std::unique_ptr<TDibSection> FImage;
};

bool IsIcon(const Byte* Head, std::size_t Size);

struct TDecodedIcon {
  std::unique_ptr<TDibSection> Image; // 32 bits, straight alpha
  std::size_t Consumed = 0;
};
// Raises EInvalidGraphic "Icon image is not valid: ..." when no entry can be decoded.
TDecodedIcon DecodeIcon(const Byte* Data, std::size_t Size);

} // namespace Platform
