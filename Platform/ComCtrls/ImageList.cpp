/*
 * Holds small pictures of one size as premultiplied 32-bit sections and moves them between
 * bitmaps, a canvas and a form file. Add and AddMasked differ in how transparency is chosen; both
 * pass the bitmap to AddPieces, which cuts it up and appends the pieces to FImages. Draw blends
 * one stored piece, or two silhouettes of it when disabled. ReadData and WriteData convert between
 * FImages and the image-list stream and must agree on the header's byte offsets. OnChange runs
 * after FImages has been updated, so a handler sees the new pictures.
 */
#include "Platform/ComCtrls/ImageList.h"

#include "Platform/Controls/ControlProperties.h"
#include "Platform/Core/Filer.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/StdCtrls/KeyedImage.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

constexpr Word StreamMagic = 0x4C49; // "IL"
constexpr Word StreamVersion = 0x0101;
constexpr Word ILC_MASK = 0x0001;
constexpr Word ILC_COLOR32 = 0x0020;
constexpr int ImagesPerRow = 4;
constexpr Integer MaxImageSide = 256;
// Twelve 2-byte fields and the 4-byte background colour: 12 * 2 + 4 = 28. WriteData builds the
// header field by field, so a field added there has to be counted here.
constexpr std::size_t HeaderSize = 28;

Word ReadWord(const Byte* P) {
  return static_cast<Word>(P[0] | (P[1] << 8));
}
void PutWord(std::vector<Byte>& Out, Word V) {
  Out.push_back(static_cast<Byte>(V & 0xFF));
  Out.push_back(static_cast<Byte>(V >> 8));
}

[[noreturn]] void BadStream(const std::string& Problem) {
  throw EReadError("Image list data is not valid: " + Problem);
}

// A straight-alpha copy of a premultiplied image, the form bitmap files store.
void Unpremultiply(const TDibSection& Source, TDibSection& Dest, Integer DX, Integer DY) {
  for (Integer Y = 0; Y < Source.Height(); ++Y) {
    const Byte* S = Source.ScanLine(Y);
    Byte* D = Dest.ScanLine(DY + Y) + 4 * DX;
    for (Integer X = 0; X < Source.Width(); ++X, S += 4, D += 4) {
      const unsigned A = S[3];
      // Dividing by alpha undoes the premultiplication, rounded to nearest: a stored 64 at alpha
      // 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is kept apart to avoid dividing by zero,
      // and the cap covers a colour value above its alpha.
      for (int C = 0; C < 3; ++C)
        D[C] = A == 0 ? 0 : static_cast<Byte>(std::min(255u, (S[C] * 255 + A / 2) / A));
      D[3] = static_cast<Byte>(A);
    }
  }
}

} // namespace

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}
TImageList::~TImageList() = default;

const TClassInfo& TImageList::StaticClassInfo() {
  static const TClassInfo Info("TImageList", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TImageList> B(I);
    // The defaults given here repeat the initial values of the fields in the class; change both
    // together.
    B.Integer("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy, 4)
        .Color("BkColor", &TImageList::BkColor, &TImageList::SetBkColor, clNone)
        .Integer("Height", &TImageList::Height, &TImageList::SetHeight, 16)
        .Boolean("Masked", &TImageList::Masked, &TImageList::SetMasked, true)
        .Integer("Width", &TImageList::Width, &TImageList::SetWidth, 16)
        .Creatable();
    Published::Event(B, "OnChange", &TImageList::OnChange);
  });
  return Info;
}

void TImageList::SetWidth(Integer Value) {
  // A size outside 1 to 256 is ignored. An accepted one empties the list, because the stored
  // sections still have the old size while Draw and WriteData work with the new one.
  if (Value < 1 || Value > MaxImageSide || Value == FWidth) return;
  FWidth = Value;
  Clear();
}

void TImageList::SetHeight(Integer Value) {
  if (Value < 1 || Value > MaxImageSide || Value == FHeight) return;
  FHeight = Value;
  Clear();
}

void TImageList::Changed() {
  if (OnChange) OnChange(this);
}

void TImageList::AddPieces(const TDibSection& Image, const TDibSection* Mask, TColor Key,
                           bool Alpha) {
  // A bitmap narrower than FWidth still counts as one column, but one lower than FHeight gives no
  // rows and adds nothing. What is left over at the right or bottom is dropped: 40 x 16 cut into
  // 16 x 16 makes two pieces.
  const int Columns = std::max<Integer>(1, Image.Width() / FWidth);
  const int Rows = Image.Height() / FHeight;
  for (int Row = 0; Row < Rows; ++Row)
    for (int Column = 0; Column < Columns; ++Column)
      FImages.push_back(MakeKeyedImage(
          Image, Bounds(Column * FWidth, Row * FHeight, FWidth, FHeight), Key, Alpha, Mask));
}

int TImageList::Add(TBitmap* Image, TBitmap* Mask) {
  // Taken before the pieces are appended, so it is the index the first of them gets. With a null
  // or empty bitmap it is returned with nothing added and no OnChange.
  const int First = Count();
  if (Image == nullptr || Image->Empty()) return First;
  AddPieces(*Image->Dib(), Mask != nullptr ? Mask->Dib() : nullptr, KeyNone, Image->HasAlpha());
  Changed();
  return First;
}

int TImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  const int First = Count();
  if (Image == nullptr || Image->Empty()) return First;
  const TDibSection& Dib = *Image->Dib();
  const TColor Key = MaskColor == clDefault ? BottomLeftColor(Dib) : ColorToRGB(MaskColor);
  AddPieces(Dib, nullptr, Key, Image->HasAlpha());
  Changed();
  return First;
}

void TImageList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  FImages.erase(FImages.begin() + Index);
  Changed();
}

void TImageList::Clear() {
  if (FImages.empty()) return;
  FImages.clear();
  Changed();
}

// The section stays owned by the list: Delete, Clear, a size change or ReadData can destroy it, so
// callers should not keep the pointer.
const TDibSection* TImageList::Image(int Index) const {
  return Index >= 0 && Index < Count() ? FImages[static_cast<std::size_t>(Index)].get() : nullptr;
}

void TImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, int Index, bool Enabled) {
  if (Index < 0 || Index >= Count()) return;
  TDibSection& Picture = *FImages[static_cast<std::size_t>(Index)];
  const TRect Dest = Bounds(X, Y, FWidth, FHeight);
  if (Enabled) {
    BlendKeyedImage(Canvas, Dest, Picture);
    return;
  }
  // The highlight copy goes down first, one pixel right and below, so that the shadow copy drawn
  // over it leaves just a light rim showing.
  auto Light = MakeSilhouette(Picture, clBtnHighlight);
  auto Dark = MakeSilhouette(Picture, clBtnShadow);
  BlendKeyedImage(Canvas, Bounds(X + 1, Y + 1, FWidth, FHeight), *Light);
  BlendKeyedImage(Canvas, Dest, *Dark);
}

// Takes everything left in the stream as image-list data. All of it is decoded and checked in
// local variables before a field is assigned, so an exception leaves the list as it was.
void TImageList::ReadData(TStream& Stream) {
  const std::vector<Byte> Data = ReadRemaining(Stream);
  if (Data.size() < HeaderSize) BadStream("the header is cut short");
  const Byte* H = Data.data();
  if (ReadWord(H) != StreamMagic) BadStream("it is not a common-controls image-list stream");
  const Word ImageCount = ReadWord(H + 4);
  const Integer CX = ReadWord(H + 10), CY = ReadWord(H + 12);
  std::uint32_t Back;
  std::memcpy(&Back, H + 14, 4);
  const Word Flags = ReadWord(H + 18);
  if (CX < 1 || CY < 1 || CX > MaxImageSide || CY > MaxImageSide)
    BadStream("the image size is out of range");

  TDecodedBmp Images = DecodeBmpFile(H + HeaderSize, Data.size() - HeaderSize);
  TDecodedBmp Masks;
  if (Flags & ILC_MASK) {
    // The stream stores no offset for the mask; it begins where the decoder stopped reading the
    // image bitmap.
    const std::size_t MaskStart = HeaderSize + Images.Consumed;
    if (MaskStart >= Data.size()) BadStream("the mask bitmap is missing");
    Masks = DecodeBmpFile(H + MaskStart, Data.size() - MaskStart);
    if (Masks.Image->Width() != Images.Image->Width() ||
        Masks.Image->Height() != Images.Image->Height())
      BadStream("the mask bitmap's size differs from the images'");
  }
  const Integer Columns = Images.Image->Width() / CX;
  // The row count is rounded up: 5 images of height 16 in 4 columns need (5 + 3) / 4 = 2 rows, so
  // 32 pixel rows. Testing Columns first prevents a division by zero when the bitmap is narrower
  // than one image.
  if (ImageCount > 0 &&
      (Columns < 1 || (ImageCount + Columns - 1) / Columns * CY > Images.Image->Height()))
    BadStream("the bitmap holds fewer images than the header counts");

  std::vector<std::unique_ptr<TDibSection>> Loaded;
  for (int I = 0; I < ImageCount; ++I)
    Loaded.push_back(MakeKeyedImage(*Images.Image,
                                    Bounds(I % Columns * CX, I / Columns * CY, CX, CY), KeyNone,
                                    Images.HasAlpha, Masks.Image.get()));
  FWidth = CX;
  FHeight = CY;
  // All bits set stands for no background colour, matching what WriteData stores for clNone.
  FBkColor = Back == 0xFFFFFFFF ? clNone : static_cast<TColor>(Back & 0xFFFFFF);
  FMasked = (Flags & ILC_MASK) != 0;
  FImages = std::move(Loaded);
  Changed();
}

void TImageList::WriteData(TStream& Stream) const {
  const Word ImageCount = static_cast<Word>(Count());
  // At least one row is written, so an empty list still gets bitmaps with a real height. Five
  // images take 2 rows and give a capacity of 8.
  const Integer Rows = std::max(1, (Count() + ImagesPerRow - 1) / ImagesPerRow);
  std::vector<Byte> Header;
  PutWord(Header, StreamMagic);
  PutWord(Header, StreamVersion);
  PutWord(Header, ImageCount);
  PutWord(Header, static_cast<Word>(Rows * ImagesPerRow)); // capacity
  PutWord(Header, static_cast<Word>(FAllocBy));
  PutWord(Header, static_cast<Word>(FWidth));
  PutWord(Header, static_cast<Word>(FHeight));
  const std::uint32_t Back = FBkColor == clNone ? 0xFFFFFFFF : static_cast<std::uint32_t>(FBkColor);
  for (int Shift = 0; Shift < 32; Shift += 8)
    Header.push_back(static_cast<Byte>(Back >> Shift));
  // The mask flag is what makes ReadData look for the second bitmap, which is written below in
  // every case.
  PutWord(Header, ILC_MASK | ILC_COLOR32);
  for (int Overlay = 0; Overlay < 4; ++Overlay)
    PutWord(Header, 0xFFFF);
  Stream.WriteBuffer(Header.data(), static_cast<Integer>(Header.size()));

  auto Sheet = NewDib(FWidth * ImagesPerRow, FHeight * Rows, 32);
  auto Mask = NewDib(FWidth * ImagesPerRow, FHeight * Rows, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}});
  // Mask bits start at 1 (transparent) and are cleared under every opaque pixel.
  std::memset(Mask->Bits(), 0xFF, Mask->DataSize());
  for (int I = 0; I < Count(); ++I) {
    const TDibSection& Picture = *FImages[static_cast<std::size_t>(I)];
    const Integer DX = I % ImagesPerRow * FWidth, DY = I / ImagesPerRow * FHeight;
    Unpremultiply(Picture, *Sheet, DX, DY);
    // The leftmost pixel is the highest bit of its byte: column 10 is byte 1, bit 0x80 >> 2 =
    // 0x20. A partly transparent pixel counts as opaque here; its exact alpha is kept in the
    // 32-bit sheet.
    for (Integer Y = 0; Y < FHeight; ++Y) {
      const Byte* S = Picture.ScanLine(Y);
      Byte* M = Mask->ScanLine(DY + Y);
      for (Integer X = 0; X < FWidth; ++X)
        if (S[4 * X + 3] != 0) M[(DX + X) / 8] &= static_cast<Byte>(~(0x80 >> ((DX + X) % 8)));
    }
  }
  EncodeBmpFile(*Sheet, true, Stream);
  EncodeBmpFile(*Mask, false, Stream);
}

void TImageList::DefineProperties(TFiler* Filer) {
  // The last argument tells the filer whether there is data to store, so an empty list has no
  // "Bitmap" entry to write.
  Filer->DefineBinaryProperty(
      "Bitmap", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); },
      Count() > 0);
}

} // namespace Platform
