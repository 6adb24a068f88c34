/*
 * Tests how an image list cuts a bitmap strip into images, makes one colour transparent and
 * survives being streamed. All but one of the tests load the known colours of Strip() with
 * AddMasked, and At() reads single pixels to check the result. The stream tests write the list
 * with WriteData, then either rewind and read it into a second list or damage the bytes and expect
 * a refusal. The remaining test takes its stream from a real form file, where HexBlock() turns hex
 * text back into bytes, and is skipped if that file is missing.
 */
#include "Platform/ComCtrls/ImageList.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Support/TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace ComCtrlsTests {
namespace {

using namespace Platform;

// Three 16 x 16 images on lime: a red square in the first, nothing in the second, navy all over
// the third.
std::unique_ptr<TBitmap> Strip() {
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(pf24bit);
  B->SetSize(48, 16);
  B->Canvas()->Brush()->SetColor(clLime);
  B->Canvas()->FillRect({0, 0, 48, 16});
  B->Canvas()->Brush()->SetColor(clRed);
  // Right and bottom edges are exclusive, so the square covers pixels 2 to 5: (3, 3) is red, (10,
  // 10) stays lime.
  B->Canvas()->FillRect({2, 2, 6, 6});
  B->Canvas()->Brush()->SetColor(clNavy);
  B->Canvas()->FillRect({32, 0, 48, 16});
  return B;
}

// Alpha and colour of one pixel of image Index (premultiplied, as the list keeps it).
std::array<int, 4> At(const TImageList& List, int Index, int X, int Y) {
  const Byte* P = List.Image(Index)->ScanLine(Y) + 4 * X;
  // A pixel is stored as blue, green, red, alpha; the result is red, green, blue, alpha, so index
  // 3 is the alpha.
  return {P[2], P[1], P[0], P[3]};
}

TEST(ImageList, AddMaskedCutsTheStripAndKeysTheColour) {
  TImageList List(nullptr);
  auto B = Strip();
  // The result is the index of the first image added; 48 pixels give three images of 16.
  EXPECT_EQ(List.AddMasked(B.get(), clLime), 0);
  ASSERT_EQ(List.Count(), 3);
  EXPECT_EQ(At(List, 0, 3, 3), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(At(List, 0, 10, 10)[3], 0) << "lime is transparent";
  EXPECT_EQ(At(List, 2, 5, 5), (std::array<int, 4>{0, 0, 128, 255}));
  EXPECT_EQ(List.Image(3), nullptr);
}

TEST(ImageList, DefaultMaskColourIsTheBottomLeftPixel) {
  TImageList List(nullptr);
  auto B = Strip();
  List.AddMasked(B.get(), clDefault);
  // The bottom-left pixel of the strip is lime, so the untouched second image becomes transparent.
  EXPECT_EQ(At(List, 1, 0, 0)[3], 0);
}

TEST(ImageList, StreamRoundTripKeepsSizeImagesAndTransparency) {
  TImageList List(nullptr);
  auto B = Strip();
  List.AddMasked(B.get(), clLime);
  TMemoryStream Data;
  List.WriteData(Data);
  EXPECT_EQ(Data.Bytes()[0], 'I');
  EXPECT_EQ(Data.Bytes()[1], 'L');
  Data.SetPosition(0);
  TImageList Copy(nullptr);
  Copy.ReadData(Data);
  ASSERT_EQ(Copy.Count(), 3);
  for (int I = 0; I < 3; ++I)
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X)
        ASSERT_EQ(At(Copy, I, X, Y), At(List, I, X, Y)) << I << " " << X << "," << Y;
}

// Gives the bytes between the first pair of braces that follows After, skipping spaces and line
// breaks. The result is empty if After does not occur, so the caller has to check the size.
std::vector<Byte> HexBlock(const std::string& Text, const std::string& After) {
  std::vector<Byte> Bytes;
  std::size_t P = Text.find(After);
  if (P == std::string::npos) return Bytes;
  P = Text.find('{', P) + 1;
  const std::size_t End = Text.find('}', P);
  std::string Digits;
  for (std::size_t I = P; I < End; ++I)
    if (std::isxdigit(static_cast<unsigned char>(Text[I]))) Digits += Text[I];
  for (std::size_t I = 0; I + 1 < Digits.size(); I += 2)
    Bytes.push_back(static_cast<Byte>(std::stoi(Digits.substr(I, 2), nullptr, 16)));
  return Bytes;
}

TEST(ImageList, ReadsACommonControlsStreamFromARealForm) {
  const std::string Path =
      TestSupport::SharedDir() + "/corpus/forms/inno-setup/text-2019/CompForm.dfm";
  std::ifstream File(Path, std::ios::binary);
  if (!File) GTEST_SKIP() << "no form corpus at " << Path;
  std::stringstream Text;
  Text << File.rdbuf();
  const std::vector<Byte> Bytes = HexBlock(Text.str(), "object BuildImageList: TImageList");
  ASSERT_GT(Bytes.size(), 28u);
  TMemoryStream Data;
  Data.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  Data.SetPosition(0);
  TImageList List(nullptr);
  List.ReadData(Data);
  EXPECT_EQ(List.Count(), 4);
  EXPECT_EQ(List.Width(), 16);
  // No size was set on the list, so a height of 17 has to come from the stream.
  EXPECT_EQ(List.Height(), 17);
}

TEST(ImageList, DamagedStreamsAreRefusedAndLeaveTheListAlone) {
  TImageList List(nullptr);
  auto B = Strip();
  List.AddMasked(B.get(), clLime);
  TMemoryStream Good;
  List.WriteData(Good);
  const std::vector<Byte> Whole = Good.Bytes();
  const std::vector<std::vector<Byte>> Bad = {
      {},
      {'L', 'z', 2, 0},
      std::vector<Byte>(Whole.begin(), Whole.begin() + 27),
      std::vector<Byte>(Whole.begin(), Whole.begin() + 60),
      [&] {
        auto V = Whole;
        V[10] = 0; // width 0
        V[11] = 0;
        return V;
      }(),
      [&] {
        auto V = Whole;
        V[4] = 200; // more images than the bitmap holds
        return V;
      }(),
  };
  for (const auto& Bytes : Bad) {
    TMemoryStream S;
    if (!Bytes.empty()) S.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    S.SetPosition(0);
    EXPECT_THROW(List.ReadData(S), Exception);
    // The same list goes through each case, so a refused stream must not have cleared or partly
    // replaced it.
    EXPECT_EQ(List.Count(), 3);
  }
}

} // namespace
} // namespace ComCtrlsTests
