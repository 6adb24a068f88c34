/*
 * Checks how a picture object picks its graphic class from the bytes it is given, and how it
 * stores and restores that graphic. Small builders make one valid file each of BMP, PNG, ICO and
 * JPEG data, and the tests feed them in through files, through streams and through the form data
 * layout. Failing loads are checked as closely as good ones: the error type, its text and, for
 * files, the picture that was there before. The file tests share a fixture that removes what it
 * wrote, while the other tests work in memory, except one that reads a form from a corpus.
 */
#include "Platform/Graphics/Pictures/Picture.h"

#include "PictureFixtures.h"
#include "Platform/Graphics/Codecs/JpegImage.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/Icon.h"
#include "Support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Platform;
using namespace PictureFixtures;
namespace fs = std::filesystem;

namespace {

// Two 24-bit pixels take 6 bytes, and a BMP row is padded to a multiple of 4, hence the two zeros
// at the end. The six colour bytes all differ, so a swapped channel or pixel would show.
Bytes SmallBmp() {
  return MakeBmp({40, 2, 1, 24, 0, {}, {}, 0, {1, 2, 3, 4, 5, 6, 0, 0}});
}

// Made with the encoder instead of by hand, at 3 x 2 so that its size cannot be mistaken for the 2
// x 1 bitmap.
Bytes SmallPng() {
  TBitmap Bitmap;
  Bitmap.SetSize(3, 2);
  TMemoryStream Stream;
  EncodePng(*Bitmap.Handle(), false, Stream);
  return Stream.Bytes();
}

// The 6-byte icon header and the first 8 bytes of its single directory entry. The two Put32 calls
// complete the 16-byte entry.
Bytes SmallIco() {
  Bytes Ico = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 32, 0};
  // An icon's DIB states twice the image height, because the colour rows are followed by mask
  // rows: height 2 here means a 1 x 1 icon, with 4 bytes of colour and one 4-byte mask row.
  const Bytes Dib = MakeDib({40, 1, 2, 32, 0, {}, {}, 0, {9, 8, 7, 255, 0, 0, 0, 0}});
  Put32(Ico, static_cast<unsigned>(Dib.size()));
  // The offset of the image: 6 bytes of header plus 16 of directory entry make 22, so the DIB must
  // follow at once.
  Put32(Ico, 22);
  Ico.insert(Ico.end(), Dib.begin(), Dib.end());
  return Ico;
}

// A 3 x 2 grey baseline JPEG written out by hand: a quantisation table, the frame, two
// single-code Huffman tables and one scan.
Bytes SmallJpeg() {
  static const Byte Data[] = {
      0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x02, 0x02, 0x02, 0x03, 0x02,
      0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04, 0x06, 0x04, 0x04, 0x04, 0x04, 0x04, 0x08, 0x06,
      0x06, 0x05, 0x06, 0x09, 0x08, 0x0A, 0x0A, 0x09, 0x08, 0x09, 0x09, 0x0A, 0x0C, 0x0F, 0x0C,
      0x0A, 0x0B, 0x0E, 0x0B, 0x09, 0x09, 0x0D, 0x11, 0x0D, 0x0E, 0x0F, 0x10, 0x10, 0x11, 0x10,
      0x0A, 0x0C, 0x12, 0x13, 0x12, 0x10, 0x13, 0x0F, 0x10, 0x10, 0x10, 0xFF, 0xC0, 0x00, 0x0B,
      0x08, 0x00, 0x02, 0x00, 0x03, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x09, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01,
      0x01, 0x00, 0x00, 0x3F, 0x00, 0x2A, 0x9F, 0xFF, 0xD9};
  return Bytes(std::begin(Data), std::end(Data));
}

// Keeps the path of each file made through Write, so that TearDown can remove them even when an
// assertion ends the test early.
class PictureFiles : public ::testing::Test {
protected:
  // A repeated name overwrites the earlier file and records the path twice. That does no harm,
  // since removing a file that is already gone is not an error for fs::remove.
  fs::path Write(const std::string& Name, const Bytes& Data) {
    const fs::path Path = fs::temp_directory_path() / ("pics_picture_" + Name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test opens the path.
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Data.data()),
               static_cast<std::streamsize>(Data.size()));
    FPaths.push_back(Path);
    return Path;
  }
  void TearDown() override {
    for (const auto& P : FPaths)
      fs::remove(P);
  }

private:
  std::vector<fs::path> FPaths;
};

TMemoryStream StreamOf(const Bytes& B) {
  TMemoryStream S;
  S.WriteBuffer(B.data(), static_cast<Integer>(B.size()));
  // Writing leaves the position at the end, so without this a reader would find nothing.
  S.SetPosition(0);
  return S;
}

} // namespace

TEST_F(PictureFiles, TheClassIsChosenByContentNotByName) {
  struct Case {
    const char* FileName;
    Bytes Data;
    const char* ClassName;
    int Width, Height;
  };
  // Each extension belongs to another format than the data, so a choice made by file name would
  // fail in every row.
  const Case Cases[] = {
      {"bitmap.png", SmallBmp(), "TBitmap", 2, 1},
      {"png.bmp", SmallPng(), "TPngImage", 3, 2},
      {"jpeg.ico", SmallJpeg(), "TJPEGImage", 3, 2},
      {"icon.jpg", SmallIco(), "TIcon", 1, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.FileName);
    TPicture Picture;
    Picture.LoadFromFile(Write(C.FileName, C.Data).string());
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Graphic()->ClassName(), C.ClassName);
    EXPECT_EQ(Picture.Width(), C.Width);
    EXPECT_EQ(Picture.Height(), C.Height);
  }
}

TEST_F(PictureFiles, MetafilesUnknownAndDamagedFilesFailAndKeepThePicture) {
  Bytes Placeable = {0xD7, 0xCD, 0xC6, 0x9A};
  Placeable.resize(40, 0);
  // In a placeable header the checksum at byte 20 is the XOR of the ten 16-bit words before it.
  // Here that is 0xCDD7 ^ 0x9AC6 = 0x5711, as the other words are zero, so a stored 1 does not
  // match.
  Placeable[20] = 1; // a checksum that was filled in wrongly
  Bytes Emf = {1, 0, 0, 0};
  Emf.resize(40, 0);
  // The signature lands at byte 40, where an enhanced metafile header has it. The data ends right
  // there, so it is recognised and then found too short.
  Emf.insert(Emf.end(), {' ', 'E', 'M', 'F'});
  Bytes BrokenBmp = SmallBmp();
  // Still begins as a bitmap, but ends inside the info header, which starts at byte 14 and is 40
  // bytes long. The error is therefore about a bad bitmap, not an unknown format.
  BrokenBmp.resize(30);
  struct Case {
    const char* FileName;
    Bytes Data;
    const char* Message;
  };
  const Case Cases[] = {
      {"placeable.wmf", Placeable, "Metafile image is not valid: the placeable header's checksum"},
      {"plain.wmf", {1, 0, 9, 0, 0, 3, 0, 0}, "Metafile image is not valid: the metafile header"},
      {"enhanced.emf", Emf, "Metafile image is not valid: the header is cut short"},
      {"text.bmp", Text("hello, world"), "Unknown picture format"},
      {"empty.bmp", {}, "Unknown picture format"},
      {"broken.bmp", BrokenBmp, "Bitmap image is not valid"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.FileName);
    TPicture Picture;
    // Each case starts from a good 2 x 1 picture, which the failing load must leave in place.
    Picture.LoadFromFile(Write("keep.bmp", SmallBmp()).string());
    int Changes = 0;
    // Attached after the good load, so the counter sees only what the failing load does.
    Picture.OnChange = [&](TObject*) { ++Changes; };
    const fs::path Path = Write(C.FileName, C.Data);
    try {
      Picture.LoadFromFile(Path.string());
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
      // The message must also name the file, not just the reason.
      EXPECT_NE(E.Message().find(Path.string()), std::string::npos) << E.Message();
    }
    // A load that fails must not announce a change, and the old graphic must still be there with
    // its width of 2.
    EXPECT_EQ(Changes, 0);
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Width(), 2);
  }
  // A file that cannot be opened raises a different exception from one with bad contents.
  TPicture Picture;
  EXPECT_THROW(Picture.LoadFromFile((fs::temp_directory_path() / "pics_no_such_file").string()),
               EFOpenError);
}

TEST_F(PictureFiles, SaveToFileWritesTheGraphicsFormat) {
  TPicture Picture;
  Picture.LoadFromFile(Write("in.bmp", SmallBmp()).string());
  // This path does not go through Write, so TearDown does not know it and the test removes it
  // itself.
  const fs::path Out = fs::temp_directory_path() / "pics_picture_out.bmp";
  Picture.SaveToFile(Out.string());
  TPicture Again;
  Again.LoadFromFile(Out.string());
  fs::remove(Out);
  EXPECT_EQ(Again.Graphic()->ClassName(), "TBitmap");
  // The second pixel is stored as the bytes 4, 5, 6 in blue, green, red order, which reads as
  // 0xFF060504 with opaque alpha.
  EXPECT_EQ(PixelAt(*Again.Graphic()->Dib(), 1, 0), 0xFF060504u);
}

TEST(Picture, OnChangeFiresWhenTheGraphicChangesOrIsReplaced) {
  TPicture Picture;
  std::vector<TObject*> Senders;
  Picture.OnChange = [&](TObject* Sender) { Senders.push_back(Sender); };
  TBitmap Bitmap;
  Bitmap.SetSize(4, 3);
  Picture.Assign(&Bitmap); // replaced
  ASSERT_EQ(Senders.size(), 1u);
  // The sender is the picture itself, not the graphic inside it.
  EXPECT_EQ(Senders[0], &Picture);
  // The picture holds a copy: changing the source does nothing to it.
  Bitmap.SetSize(9, 9);
  EXPECT_EQ(Picture.Width(), 4);
  EXPECT_EQ(Senders.size(), 1u);
  // Changing the held graphic tells the picture's listeners.
  static_cast<TBitmap*>(Picture.Graphic())->SetSize(5, 5);
  EXPECT_EQ(Senders.size(), 2u);
  EXPECT_EQ(Picture.Width(), 5);
  TPicture Other;
  Other.Assign(&Picture);
  // Assigning one picture to another copies the graphic, so the two never share one object.
  EXPECT_NE(Other.Graphic(), Picture.Graphic());
  EXPECT_EQ(Other.Width(), 5);
  Picture.Assign(nullptr);
  EXPECT_EQ(Picture.Graphic(), nullptr);
  // The three calls are the first Assign, the SetSize on the held graphic and this clearing.
  // Copying into Other added none.
  EXPECT_EQ(Senders.size(), 3u);
}

TEST(PictureData, BitmapLayoutIsClassNameThenSizeThenTheFile) {
  TMemoryStream In = StreamOf(SmallBmp());
  TPicture Picture;
  Picture.LoadFromStream(In);
  TMemoryStream Data;
  Picture.WriteData(Data);
  const Bytes& B = Data.Bytes();
  const Bytes File = SmallBmp();
  // One length byte, seven letters of class name, a four-byte size and then the file.
  ASSERT_EQ(B.size(), 1 + 7 + 4 + File.size());
  EXPECT_EQ(Bytes(B.begin(), B.begin() + 8), Text("\x07TBitmap"));
  // Only the lowest byte of the size is compared, which is enough because this file is shorter
  // than 256 bytes.
  EXPECT_EQ(B[8], File.size());
  EXPECT_EQ(Bytes(B.begin() + 12, B.end()), File);
}

TEST(PictureData, EveryClassRoundTrips) {
  const Bytes Sources[] = {SmallBmp(), SmallPng(), SmallJpeg(), SmallIco()};
  for (const Bytes& Source : Sources) {
    TMemoryStream In = StreamOf(Source);
    TPicture Picture;
    Picture.LoadFromStream(In);
    SCOPED_TRACE(Picture.Graphic()->ClassName());
    TMemoryStream Data;
    Picture.WriteData(Data);
    Data.WriteBuffer("after", 5); // what follows in the form stream stays unread
    // Back to the start, as both writes left the position at the end.
    Data.SetPosition(0);
    TPicture Back;
    Back.ReadData(Data);
    ASSERT_NE(Back.Graphic(), nullptr);
    EXPECT_EQ(Back.Graphic()->ClassName(), Picture.Graphic()->ClassName());
    EXPECT_EQ(Back.Width(), Picture.Width());
    EXPECT_EQ(PixelAt(*Back.Graphic()->Dib(), 0, 0, true),
              PixelAt(*Picture.Graphic()->Dib(), 0, 0, true));
    // Reading must stop exactly before the five extra bytes. A reader that took the rest of the
    // stream would lose whatever follows the picture.
    EXPECT_EQ(Data.Position(), Data.Size() - 5);
  }
}

TEST(PictureData, EmptyUnknownAndDamagedData) {
  TPicture Empty;
  TMemoryStream Data;
  Empty.WriteData(Data);
  // A picture without a graphic is written as a class name of length zero and nothing more, and
  // reading that byte gives no graphic again.
  EXPECT_EQ(Data.Bytes(), Bytes{0});
  Data.SetPosition(0);
  TPicture Back;
  Back.ReadData(Data);
  EXPECT_EQ(Back.Graphic(), nullptr);

  // 0x0E is 14, the length of the class name that follows. The name itself is read correctly, so
  // the error can quote it.
  TMemoryStream Unknown = StreamOf(Text("\x0ETNoSuchGraphic\x01\x02"));
  try {
    Back.ReadData(Unknown);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), "Unknown picture class TNoSuchGraphic");
  }
  // A size prefix that claims more than the data holds.
  Bytes Claim = Text("\x07TBitmap");
  // Claims a million bytes where two follow. The read must fail with an error instead of yielding
  // a partly filled bitmap.
  Put32(Claim, 1000000);
  Claim.insert(Claim.end(), {'B', 'M'});
  TMemoryStream TooLong = StreamOf(Claim);
  EXPECT_THROW(Back.ReadData(TooLong), EReadError);
  // The name is cut as well: the prefix promises seven letters and only four are there.
  TMemoryStream Cut = StreamOf(Text("\x07TBit"));
  EXPECT_THROW(Back.ReadData(Cut), EReadError);
}

TEST(PictureData, ReadsTheBitmapOfAFormFromTheCorpus) {
  const fs::path Form =
      fs::path(TestSupport::SharedDir()) / "corpus/forms/inno-setup/binary-2018/CompStartup.dfm";
  // The corpus is optional, so the test is skipped, not failed, where it is absent.
  if (!fs::exists(Form)) GTEST_SKIP() << "no form corpus at " << Form;
  std::ifstream In(Form, std::ios::binary);
  const Bytes File((std::istreambuf_iterator<char>(In)), {});
  // The property name with its length byte, 12, and the byte 0x0A that stands before the four-byte
  // length of the value.
  const Bytes Key = Text("\x0CPicture.Data\x0A");
  const auto At = std::search(File.begin(), File.end(), Key.begin(), Key.end());
  ASSERT_NE(At, File.end());
  const std::size_t Start = static_cast<std::size_t>(At - File.begin()) + Key.size();
  // Builds the little-endian length from its three low bytes, which covers values below 16 MB; the
  // bytes 0x10, 0x02, 0x00 would give 0x210 = 528. The data starts after all four length bytes,
  // hence the + 4 below.
  const unsigned Length = File[Start] | (File[Start + 1] << 8) | (File[Start + 2] << 16);
  TMemoryStream Data;
  Data.WriteBuffer(File.data() + Start + 4, static_cast<Integer>(Length));
  Data.SetPosition(0);
  TPicture Picture;
  Picture.ReadData(Data);
  ASSERT_NE(Picture.Graphic(), nullptr);
  EXPECT_EQ(Picture.Graphic()->ClassName(), "TBitmap");
  EXPECT_GT(Picture.Width(), 0);
  // The picture must use up its value to the last byte, so the inner size agrees with the length
  // in the form.
  EXPECT_EQ(Data.Position(), static_cast<Int64>(Length));
}
