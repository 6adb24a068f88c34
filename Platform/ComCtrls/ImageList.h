#pragma once
// TImageList: a list of small images of one size (16 x 16 by default), each with its own
// transparency, drawn by index. Images come from bitmaps cut into Width-wide pieces, made
// transparent by a mask bitmap or a mask colour, or by the bitmap's own alpha. Each image is
// held as a premultiplied 32-bit section of Width x Height.
//
// In form files the list stores itself as the binary property "Bitmap" in the common-controls
// image-list stream: a 28-byte header ("IL", version 0x101, count, capacity, growth, width,
// height, background colour, flags, four overlay indices), a bitmap file of the images four to
// a row, and, when the flags say masked, a monochrome bitmap file of the masks (1 =
// transparent).

#include "Platform/Classes/Component.h"
#include "Platform/Core/DibSection.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <memory>
#include <vector>

namespace Platform {

class TImageList : public TComponent {
public:
  explicit TImageList(TComponent* AOwner);
  ~TImageList() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  // Changing the size empties the list.
  void SetWidth(Integer Value);
  void SetHeight(Integer Value);
  int Count() const { return static_cast<int>(FImages.size()); }
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value) { FBkColor = Value; }
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value) { FMasked = Value; }
  Integer AllocBy() const { return FAllocBy; }
  void SetAllocBy(Integer Value) { FAllocBy = Value; }

  // Adds the Width-wide pieces of Image (left to right); Mask (same size, may be null) marks
  // transparent pixels white. Returns the index of the first image added.
  int Add(TBitmap* Image, TBitmap* Mask);
  // As Add, with every pixel of MaskColor transparent (clDefault: the bottom-left pixel's
  // colour).
  int AddMasked(TBitmap* Image, TColor MaskColor);
  void Delete(int Index);
  void Clear();

  // Draws image Index with its top left at (X, Y); disabled images are drawn embossed, as
  // disabled tool buttons show them. An index out of range draws nothing.
  void Draw(TCanvas* Canvas, Integer X, Integer Y, int Index, bool Enabled = true);
  // The image, premultiplied 32 bits (nullptr for an index out of range).
  const TDibSection* Image(int Index) const;

  // The image-list stream.
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const;

  TNotifyEvent OnChange;

protected:
  void DefineProperties(TFiler* Filer) override;

private:
  void AddPieces(const TDibSection& Image, const TDibSection* Mask, TColor Key, bool Alpha);
  void Changed();

  Integer FWidth = 16;
  Integer FHeight = 16;
  TColor FBkColor = clNone;
  bool FMasked = true;
  Integer FAllocBy = 4;
  std::vector<std::unique_ptr<TDibSection>> FImages;
};

} // namespace Platform
