#include "Platform/Graphics/Pictures/Icon.h"

#include "PictureFixtures.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

// A bitmap entry: a 40-byte header with the doubled height, colours, the colour rows and the AND
// mask rows (both bottom row first, as given).
Bytes BitmapEntry(int Width, int Height, int BitCount, std::vector<unsigned> Colors, Bytes Rows,
                  Bytes MaskRows) {
  const unsigned Used = static_cast<unsigned>(Colors.size());
  TBmpLayout S{40, Width, 2 * Height, BitCount, 0, {}, std::move(Colors), Used, std::move(Rows)};
  Bytes Entry = MakeDib(S);
  Entry.insert(Entry.end(), MaskRows.begin(), MaskRows.end());
  return Entry;
}

// A 2 x 2 8-bit entry: top row colours 1, 2, bottom row 3, 1; the AND mask makes the top left
// pixel transparent.
TEntrySpec PaletteEntry() {
  return {2, 2, 8,
          BitmapEntry(2, 2, 8, {0, 0xFF0000, 0x00FF00, 0x0000FF}, {3, 1, 0, 0, 1, 2, 0, 0},
                      {0, 0, 0, 0, 0x80, 0, 0, 0})};
}

// A 4 x 4 32-bit entry of one colour with the given alpha and an all-transparent AND mask.
TEntrySpec AlphaEntry(Byte Alpha) {
  Bytes Rows;
  for (int I = 0; I < 16; ++I)
    Rows.insert(Rows.end(), {0x10, 0x20, 0x30, Alpha});
  return {4, 4, 32, BitmapEntry(4, 4, 32, {}, Rows, Bytes(16, 0xFF))};
}

TDecodedIcon Decode(const Bytes& Ico) {
  return DecodeIcon(Ico.data(), Ico.size());
}

} // namespace

TEST(IconDecode, AndMaskMakesTransparentPixels) {
  const TDecodedIcon Icon = Decode(MakeIco({PaletteEntry()}));
  ASSERT_EQ(Icon.Image->BitCount(), 32);
  EXPECT_EQ(PixelAt(*Icon.Image, 0, 0, true) >> 24, 0u);
  EXPECT_EQ(PixelAt(*Icon.Image, 1, 0, true), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(*Icon.Image, 0, 1, true), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(*Icon.Image, 1, 1, true), 0xFFFF0000u);
}

TEST(IconDecode, ThirtyTwoBitEntriesCarryTheirOwnAlphaUnlessItIsAllZero) {
  EXPECT_EQ(PixelAt(*Decode(MakeIco({AlphaEntry(0x80)})).Image, 2, 2, true), 0x80302010u);
  // Old 32-bit icons leave the fourth byte zero and rely on the mask (all transparent here).
  EXPECT_EQ(PixelAt(*Decode(MakeIco({AlphaEntry(0)})).Image, 2, 2, true) >> 24, 0u);
}

TEST(IconDecode, ChoosesTheLargestThenTheDeepestEntry) {
  auto Png = NewDib(8, 8, 32);
  TMemoryStream PngStream;
  EncodePng(*Png, true, PngStream);
  const TEntrySpec PngEntry{8, 8, 32, PngStream.Bytes()};
  EXPECT_EQ(Decode(MakeIco({PaletteEntry(), AlphaEntry(255)})).Image->Width(), 4);
  EXPECT_EQ(Decode(MakeIco({PngEntry, AlphaEntry(255), PaletteEntry()})).Image->Width(), 8);
  // Equal sizes: the 32-bit entry wins over the 8-bit one whatever their order.
  TEntrySpec Deep = AlphaEntry(0x80);
  TEntrySpec Shallow{4, 4, 8, BitmapEntry(4, 4, 8, {0xFFFFFF}, Bytes(16, 0), Bytes(16, 0))};
  EXPECT_EQ(PixelAt(*Decode(MakeIco({Shallow, Deep})).Image, 0, 0, true), 0x80302010u);
}

TEST(IconDecode, DamagedIconsRaiseEInvalidGraphicOrFallBackToAGoodEntry) {
  Bytes OutsideEntry = MakeIco({PaletteEntry()});
  Set32(OutsideEntry, 18, 100000); // the entry's offset
  Bytes Cut = MakeIco({PaletteEntry()});
  Cut.resize(6 + 16 + 20);
  struct Case {
    const char* Name;
    Bytes Ico;
    const char* Message;
  };
  const Case Cases[] = {
      {"not an icon", Text("BM......"), "icon directory is missing"},
      {"directory cut short", Bytes{0, 0, 1, 0, 3, 0, 16, 16, 0}, "truncated"},
      {"entry outside the file", OutsideEntry, "no image"},
      {"entry header cut short", Cut, "Bitmap image is not valid"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    try {
      Decode(C.Ico);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
    }
  }
  // A broken large entry does not hide a good small one.
  TEntrySpec Broken{64, 64, 32, Bytes(40, 0xEE)};
  EXPECT_EQ(Decode(MakeIco({Broken, PaletteEntry()})).Image->Width(), 2);
  // Ranking a PNG entry that claims 4294967295 x 4294967295 must not overflow its area.
  Bytes HugePng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  HugePng.resize(HugePng.size() + 8, 0xFF);
  HugePng.resize(48, 0);
  EXPECT_EQ(Decode(MakeIco({{0, 0, 32, HugePng}, PaletteEntry()})).Image->Width(), 2);
}

TEST(Icon, SavesTheIconItLoaded) {
  const Bytes Ico = MakeIco({PaletteEntry(), AlphaEntry(9)});
  TMemoryStream In;
  In.WriteBuffer(Ico.data(), static_cast<Integer>(Ico.size()));
  In.SetPosition(0);
  TIcon Icon;
  Icon.LoadFromStream(In);
  EXPECT_EQ(Icon.Width(), 4);
  EXPECT_TRUE(Icon.HasAlpha());
  TMemoryStream Out;
  Icon.SaveToStream(Out);
  EXPECT_EQ(Out.Bytes(), Ico);
}
