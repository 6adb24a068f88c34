#pragma once
// TMetafile: a vector picture, a Windows metafile (placeable or plain) or an enhanced metafile
// (EMF, EMF+ dual files included). It keeps the file's bytes, which saving writes back
// unchanged, and draws by playing the records onto the destination canvas, mapped from the
// picture's frame onto the destination rectangle. Width and Height are screen pixels at the
// screen's resolution; MMWidth and MMHeight hundredths of a millimetre; Inch the logical units
// an inch of a placeable file.
//
// In form streams it stores itself, as bitmaps do, as a 32-bit byte count and the file.

#include "Platform/Graphics/Metafiles/MetafileHeader.h"
#include "Platform/Graphics/Pictures/Graphic.h"

#include <memory>
#include <vector>

namespace Platform {

class TMetafile : public TGraphic {
public:
  Integer Width() const override { return FHeader.Width; }
  Integer Height() const override { return FHeader.Height; }
  bool Empty() const override { return FData.empty(); }
  bool Enhanced() const { return !Empty() && FHeader.Format == TMetafileFormat::Emf; }
  Integer MMWidth() const { return FHeader.MMWidth; }
  Integer MMHeight() const { return FHeader.MMHeight; }
  Word Inch() const { return FHeader.Placeable ? FHeader.Inch : 0; }
  const std::vector<Byte>& Data() const { return FData; }

  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  // The picture played at its natural size over white, as a 24-bit section.
  const TDibSection* Dib() override;
  // Playing the records touches only what they draw; the rest shows what lies under it.
  bool Transparent() const override { return !Empty(); }

  void Assign(const TPersistent* Source) override;
  // Raises EInvalidGraphic "Metafile image is not valid: ..." for a damaged header; the picture
  // is then left as it was.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void ReadData(TStream& Stream) override { ReadSizedData(Stream); }
  void WriteData(TStream& Stream) override { WriteSizedData(Stream); }

private:
  std::vector<Byte> FData;
  TMetafileHeader FHeader;
  std::unique_ptr<TDibSection> FImage;
};

// True for the first bytes of a placeable or plain Windows metafile or an enhanced metafile.
bool IsMetafile(const Byte* Head, std::size_t Size);

} // namespace Platform
