#pragma once
// TBitmap: a picture held as one DIB section, read from and written to bitmap files, with a
// canvas that draws onto that section. Palette bitmaps keep 8 bits per pixel and their colour
// table; a 32-bit bitmap may carry straight alpha (HasAlpha), drawn by blending.

#include "Platform/Graphics/Pictures/Graphic.h"

#include <memory>
#include <string>

namespace Platform {

enum TPixelFormat {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit,
  pfCustom
};

class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;

  Integer Width() const override;
  Integer Height() const override;
  bool Empty() const override { return !FImage; }
  // Resizing keeps the pixels of the part both sizes share; a new area is black.
  void SetSize(Integer AWidth, Integer AHeight);
  void SetWidth(Integer Value) { SetSize(Value, Height()); }
  void SetHeight(Integer Value) { SetSize(Width(), Value); }

  // pf1bit, pf4bit and pf8bit give a palette section (a new one with a grey ramp), pf24bit and
  // pf32bit (and pfDevice, pf15bit, pf16bit, which mean 24 here) a true-colour one; existing
  // pixels are converted.
  TPixelFormat PixelFormat() const;
  void SetPixelFormat(TPixelFormat Value);
  bool HasAlpha() const override { return FHasAlpha; }
  // Marks the fourth byte of a 32-bit bitmap as alpha (or as unused).
  void SetHasAlpha(bool Value);

  // The section, nullptr while the bitmap is empty.
  HBITMAP Handle() const { return FImage.get(); }
  // Takes the section over (nullptr empties the bitmap).
  void SetHandle(std::unique_ptr<TDibSection> Image, bool Alpha = false);
  // Row Y (0 = top) of the section.
  Byte* ScanLine(Integer Y) const;
  // A canvas on the section; a size or format change keeps it attached to the new section.
  TCanvas* Canvas();

  void Assign(const TPersistent* Source) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void ReadData(TStream& Stream) override { ReadSizedData(Stream); }
  void WriteData(TStream& Stream) override { WriteSizedData(Stream); }

  const TDibSection* Dib() override { return FImage.get(); }
  // Call after drawing on the pixels directly, so that listeners repaint.
  void Modified() { Changed(); }

private:
  void ReplaceImage(std::unique_ptr<TDibSection> Image, bool Alpha);

  std::unique_ptr<TDibSection> FImage;
  bool FHasAlpha = false;
  std::unique_ptr<TCanvas> FCanvas;
  HDC FCanvasDC = nullptr;
  HBITMAP FCanvasOldBitmap = nullptr;
};

} // namespace Platform
