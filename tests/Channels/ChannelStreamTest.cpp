#include "ChannelFixtures.h"
#include "Platform/Core/Exceptions.h"
#include "Support/TempFolder.h"
#include "Support/TestPaths.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace ChannelFixtures;
using Platform::TMemoryStream;
namespace fs = std::filesystem;

namespace {

std::vector<Byte> Saved(const TChannel& C) {
  TMemoryStream S;
  C.SaveToStream(S);
  return S.Bytes();
}

// Writing leaves the position at the end, so it is set back to 0 for the reader. An empty vector
// is not written, as its data pointer may be null.
TMemoryStream StreamOf(const std::vector<Byte>& Bytes) {
  TMemoryStream S;
  if (!Bytes.empty()) S.WriteBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
  S.SetPosition(0);
  return S;
}

// Stores V with the lowest byte first: 300 is 0x12C and becomes 2C 01 00 00. The four bytes must
// already exist in B.
void Put32(std::vector<Byte>& B, std::size_t At, std::uint32_t V) {
  for (int I = 0; I < 4; ++I)
    B[At + I] = static_cast<Byte>(V >> (8 * I));
}

std::uint32_t Get32(const std::vector<Byte>& B, std::size_t At) {
  return B[At] | (B[At + 1] << 8) | (B[At + 2] << 16) | (std::uint32_t{B[At + 3]} << 24);
}

// An info-header channel stream: the 40-byte header, ClrUsed palette quads (0 meaning 256),
// then the given row bytes.
std::vector<Byte> InfoStream(int W, int H, std::uint16_t BitCount, std::uint32_t ClrUsed,
                             const std::vector<Byte>& Palette, const std::vector<Byte>& Rows) {
  // Sized once and filled in place: growing it with insert trips a false GCC 12 bounds warning.
  std::vector<Byte> B(40 + Palette.size() + Rows.size(), 0);
  Put32(B, 0, 40);
  // The cast keeps the bit pattern of a negative size, so -2 is stored as FE FF FF FF and reads
  // back as -2 in a signed field.
  Put32(B, 4, static_cast<std::uint32_t>(W));
  Put32(B, 8, static_cast<std::uint32_t>(H));
  B[12] = 1;
  B[14] = static_cast<Byte>(BitCount);
  B[15] = static_cast<Byte>(BitCount >> 8);
  // ClrUsed is not checked against the length of Palette, which lets a test announce more entries
  // than it supplies. Header fields not set here stay 0.
  Put32(B, 32, ClrUsed);
  // The copy returns the end of the palette, so the rows follow directly, however short the
  // palette is.
  const auto RowsAt = std::copy(Palette.begin(), Palette.end(), B.begin() + 40);
  std::copy(Rows.begin(), Rows.end(), RowsAt);
  return B;
}

struct ChangeCounter {
  int Calls = 0;
  explicit ChangeCounter(TChannel& C) {
    C.SetOnChange([this](Platform::TObject*) { ++Calls; });
  }
};

std::string Corpus(const std::string& Name) {
  return TestSupport::SharedDir() + "/corpus/bmpsuite/" + Name;
}

std::vector<Byte> FileBytes(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

} // namespace

// The first four bytes otherwise give the header size, so a zero there stands for a channel
// without data. The 5x5 size is not saved.
TEST(ChannelStream, InactiveChannelIsFourZeroBytes) {
  TChannel C(cmAlphaChannel);
  C.SetSize({5, 5});
  EXPECT_EQ(Saved(C), (std::vector<Byte>{0, 0, 0, 0}));

  // Loading them into an inactive channel keeps its size and raises nothing.
  TChannel Target(cmAlphaChannel);
  Target.SetSize({3, 9});
  ChangeCounter Changes(Target);
  auto S = StreamOf({0, 0, 0, 0});
  Target.LoadFromStream(S);
  EXPECT_FALSE(Target.Active());
  EXPECT_EQ(Target.Size(), (TPoint{3, 9}));
  EXPECT_EQ(Changes.Calls, 0);
}

TEST(ChannelStream, ActiveChannelBytesAreExact) {
  auto C = MakeChannel(cmColorChannel, {{1, 2, 3}, {4, 5, 6}});
  SetEntry(*C, 0, 10, 20, 30);
  C->Palette()[3] = 99; // the reserved byte is written as 0
  const auto B = Saved(*C);
  // 40 header bytes, 1024 palette bytes and two rows of four bytes. The rows therefore start at 40
  // + 1024 = 1064.
  ASSERT_EQ(B.size(), 1072u);
  const std::vector<Byte> Header = {0x28, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0};
  EXPECT_TRUE(std::equal(Header.begin(), Header.end(), B.begin()));
  for (std::size_t I = 16; I < 40; ++I) {
    // 256 is 0x0100 with the low byte first, so its only nonzero byte is the second one, at offset
    // 33.
    const Byte Expected = I == 33 ? 1 : 0; // biClrUsed = 256 at offset 32
    EXPECT_EQ(B[I], Expected) << "header byte " << I;
  }
  EXPECT_EQ(B[40], 10);
  EXPECT_EQ(B[41], 20);
  EXPECT_EQ(B[42], 30);
  EXPECT_EQ(B[43], 0);
  // Rows bottom first, each padded to 4 bytes.
  const std::vector<Byte> Rows = {4, 5, 6, 0, 1, 2, 3, 0};
  EXPECT_TRUE(std::equal(Rows.begin(), Rows.end(), B.begin() + 1064));
}

// A channel file is a standard bitmap file: "BM", its own size, the offset of its rows, then the
// channel stream; a mask's palette is a grey ramp so that each coverage byte shows as its grey,
// a glyph's is its own. Each loads back as the channel that was saved.
TEST(ChannelStream, SaveToFileWritesAStandardBitmapFileHeader) {
  auto Glyph = MakeChannel(cmColorChannel, {{1, 2, 3}, {4, 5, 6}});
  SetEntry(*Glyph, 1, 10, 20, 30);
  auto Mask = MakeChannel(cmAlphaChannel, {{0, 128, 255}, {7, 8, 9}});
  TChannel Empty(cmAlphaChannel);
  Empty.SetSize({4, 4});
  struct TCase {
    const char* Name;
    const TChannel& Channel;
  };
  for (const TCase& Case : {TCase{"glyph", *Glyph}, TCase{"mask", *Mask}, TCase{"empty", Empty}}) {
    SCOPED_TRACE(Case.Name);
    const TestSupport::TTempFolder Dir("tavrel-chan");
    Case.Channel.SaveToFile(Dir.File("c.bmp"));
    const auto B = FileBytes(Dir.File("c.bmp"));
    const auto Stream = Saved(Case.Channel);
    ASSERT_EQ(B.size(), 14 + Stream.size());
    EXPECT_EQ(B[0], 'B');
    EXPECT_EQ(B[1], 'M');
    EXPECT_EQ(Get32(B, 2), B.size());
    EXPECT_EQ(Get32(B, 6), 0u); // the two reserved words
    const std::size_t Rows = Get32(B, 10);
    EXPECT_EQ(Rows, Case.Channel.Active() ? 14u + 40 + 1024 : B.size());
    // Header and rows as in the stream; the rows where the offset says.
    EXPECT_TRUE(std::equal(
        Stream.begin(), Stream.begin() + std::min<std::size_t>(40, Stream.size()), B.begin() + 14));
    if (Case.Channel.Active()) {
      EXPECT_TRUE(
          std::equal(B.begin() + static_cast<std::ptrdiff_t>(Rows), B.end(), Case.Channel.Bits()));
      for (int I = 0; I < 256; ++I) {
        const Byte* Entry = &B[54 + 4 * static_cast<std::size_t>(I)];
        const Byte* Own = Case.Channel.Palette() + 4 * I;
        const std::vector<Byte> Expected = Case.Channel.Mode() == cmAlphaChannel
                                               ? std::vector<Byte>{Byte(I), Byte(I), Byte(I), 0}
                                               : std::vector<Byte>{Own[0], Own[1], Own[2], 0};
        ASSERT_EQ(std::vector<Byte>(Entry, Entry + 4), Expected) << "palette entry " << I;
      }
    }

    TChannel Back(Case.Channel.Mode());
    Back.LoadFromFile(Dir.File("c.bmp"));
    EXPECT_EQ(Saved(Back), Stream);
  }
}

// Files written before the standard header (type word 0x1234, twelve zero bytes) load as ever.
TEST(ChannelStream, FilesWithTheOldHeaderStillLoad) {
  const TestSupport::TTempFolder Dir("tavrel-chan");
  for (auto Mode : {cmColorChannel, cmAlphaChannel}) {
    auto C = MakeChannel(Mode, {{1, 2, 3}, {4, 5, 6}});
    if (Mode == cmColorChannel) SetEntry(*C, 5, 1, 2, 3); // a mask reads no palette
    std::vector<Byte> File = {0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto Stream = Saved(*C);
    File.insert(File.end(), Stream.begin(), Stream.end());
    std::ofstream(Dir.File("old.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(File.data()),
               static_cast<std::streamsize>(File.size()));
    TChannel Back(Mode);
    Back.LoadFromFile(Dir.File("old.bmp"));
    EXPECT_EQ(Saved(Back), Stream) << "mode " << int{Mode};
  }
}

// Rows of five pixels are padded to eight bytes, which makes the reader step over padding between
// rows. The colour formula gives each palette entry its own blue value, so a shifted entry would
// show.
TEST(ChannelStream, RoundTripKeepsSizePixelsAndColourPalette) {
  auto C = MakeChannel(cmColorChannel, {{9, 8, 7, 6, 5}, {1, 2, 3, 4, 5}, {0, 255, 0, 255, 0}});
  for (int I = 0; I < 256; ++I)
    SetEntry(*C, I, Byte(I), Byte(255 - I), Byte(I * 7));
  C->Palette()[4 * 9 + 3] = 0x55;
  TChannel Back(cmColorChannel);
  ChangeCounter Changes(Back);
  auto S = StreamOf(Saved(*C));
  Back.LoadFromStream(S);
  EXPECT_EQ(Changes.Calls, 1);
  ASSERT_EQ(Back.Size(), C->Size());
  // DataSize counts the padding too, 3 * 8 = 24 bytes here, so those bytes must match as well.
  EXPECT_EQ(std::memcmp(Back.Bits(), C->Bits(), C->DataSize()), 0);
  EXPECT_EQ(Back.Palette()[4 * 9 + 3], 0); // reserved bytes come back as 0
  C->Palette()[4 * 9 + 3] = 0;
  EXPECT_EQ(std::memcmp(Back.Palette(), C->Palette(), 1024), 0);
}

TEST(ChannelStream, LoadingIntoAnActiveChannelReportsTwice) {
  auto Target = MakeChannel(cmAlphaChannel, {{1}});
  ChangeCounter Changes(*Target);
  auto C = MakeChannel(cmAlphaChannel, {{1, 2}});
  auto S = StreamOf(Saved(*C));
  Target->LoadFromStream(S);
  EXPECT_EQ(Changes.Calls, 2); // deactivation, then the completed load
}

// The stored palette is dropped, but the reader still has to step over it to reach the rows; the 4
// read back shows that it did. Saving again writes 1024 zero bytes in its place, so the layout is
// the same for both modes.
TEST(ChannelStream, AlphaChannelKeepsOnlyThePixels) {
  auto Glyph = MakeChannel(cmColorChannel, {{3, 4}});
  SetEntry(*Glyph, 3, 1, 2, 3);
  TChannel Mask(cmAlphaChannel);
  auto S = StreamOf(Saved(*Glyph));
  Mask.LoadFromStream(S);
  EXPECT_EQ(ByteAt(Mask, 1, 0), 4);
  EXPECT_TRUE(std::all_of(Mask.Palette(), Mask.Palette() + 1024, [](Byte B) { return B == 0; }));
  const auto Out = Saved(Mask);
  EXPECT_TRUE(std::all_of(Out.begin() + 40, Out.begin() + 1064, [](Byte B) { return B == 0; }));
}

// Sixteen entries take 64 bytes, so the row begins at 40 + 64 = 104. A reader that expected 256
// entries would run past the end of this stream.
TEST(ChannelStream, ShortPaletteStartsTheRowsRightAfterIt) {
  std::vector<Byte> Palette(16 * 4, 0);
  Palette[4 * 15 + 2] = 200; // entry 15: red 200
  const auto Bytes = InfoStream(2, 1, 8, 16, Palette, {15, 1, 0, 0});
  TChannel C(cmColorChannel);
  auto S = StreamOf(Bytes);
  C.LoadFromStream(S);
  EXPECT_EQ(ByteAt(C, 0, 0), 15);
  EXPECT_EQ(ByteAt(C, 1, 0), 1);
  EXPECT_EQ(C.Palette()[4 * 15 + 2], 200);
  EXPECT_EQ(C.Palette()[4 * 16 + 2], 0); // entries beyond the stored count stay 0
}

// The 12-byte header has 16-bit width and height fields, and its palette entries are three bytes
// each: 256 * 3 = 768. Loading widens every entry to four bytes with a zero at the end.
TEST(ChannelStream, CoreHeaderKeepsItsColours) {
  std::vector<Byte> B = {12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 8, 0};
  std::vector<Byte> Palette(768, 0);
  Palette[0] = 10;
  Palette[1] = 20;
  Palette[2] = 30;
  B.insert(B.end(), Palette.begin(), Palette.end());
  B.insert(B.end(), {0, 7, 0, 0});
  TChannel C(cmColorChannel);
  auto S = StreamOf(B);
  C.LoadFromStream(S);
  EXPECT_EQ(C.Size(), (TPoint{2, 1}));
  EXPECT_EQ(ByteAt(C, 1, 0), 7);
  EXPECT_EQ(std::vector<Byte>(C.Palette(), C.Palette() + 4), (std::vector<Byte>{10, 20, 30, 0}));
}

// Two of the eight row bytes are present. Missing pixels are tolerated and keep the zeros from
// activation, whereas a palette cut short is refused in the next test.
TEST(ChannelStream, ShortPixelDataLeavesZeros) {
  const auto Bytes = InfoStream(3, 2, 8, 0, std::vector<Byte>(1024, 0), {1, 2});
  TChannel C(cmAlphaChannel);
  auto S = StreamOf(Bytes);
  C.LoadFromStream(S);
  EXPECT_TRUE(C.Active());
  EXPECT_EQ(ByteAt(C, 0, 1), 1); // the bottom row is stored first
  EXPECT_EQ(ByteAt(C, 1, 1), 2);
  EXPECT_EQ(ByteAt(C, 0, 0), 0);
}

// Headers the reader refuses: the error, and the size the channel is left with (inactive).
TEST(ChannelStream, RefusedAndDamagedHeaders) {
  const std::vector<Byte> FullPalette(1024, 0);
  std::vector<Byte> V4 = InfoStream(2, 2, 8, 0, FullPalette, {});
  Put32(V4, 0, 108);
  std::vector<Byte> Truncated = InfoStream(2, 2, 8, 0, {}, {});
  Truncated.resize(20);
  std::vector<Byte> CoreTruncatedPalette = {12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 8, 0, 1, 2, 3};

  struct Case {
    const char* Name;
    std::vector<Byte> Bytes;
    const char* Message;
    TPoint SizeAfter;
  } Cases[] = {
      {"108-byte header", V4, "Invalid stream format!", {7, 7}},
      {"24 bits",
       InfoStream(3, 4, 24, 0, {}, {}),
       "Channels support 256-colors bitmaps only!",
       {3, 4}},
      {"negative height",
       InfoStream(2, -2, 8, 0, FullPalette, {}),
       "Invalid stream format!",
       {7, 7}},
      {"negative width",
       InfoStream(-2, 2, 8, 0, FullPalette, {}),
       "Invalid stream format!",
       {7, 7}},
      {"size beyond 32 bits",
       InfoStream(70000, 70000, 8, 0, {}, {}),
       "Invalid stream format!",
       {7, 7}},
      {"biClrUsed 300",
       InfoStream(2, 2, 8, 300, std::vector<Byte>(1200, 0), {}),
       "Invalid stream format!",
       {2, 2}},
      {"absurd biClrUsed",
       InfoStream(2, 2, 8, 305402420, FullPalette, {}),
       "Invalid stream format!",
       {2, 2}},
      {"ends inside the header", Truncated, "Invalid stream format!", {7, 7}},
      {"ends inside the palette",
       InfoStream(2, 2, 8, 0, std::vector<Byte>(100, 0), {}),
       "Invalid stream format!",
       {2, 2}},
      {"core header, short palette", CoreTruncatedPalette, "Invalid stream format!", {2, 2}},
      {"empty stream", {}, "Invalid stream format!", {7, 7}},
  };
  for (const auto& C : Cases) {
    auto Target = FilledChannel(cmColorChannel, 7, 7, 1);
    ChangeCounter Changes(*Target);
    auto S = StreamOf(C.Bytes);
    try {
      Target->LoadFromStream(S);
      ADD_FAILURE() << C.Name << ": loaded";
    } catch (const EChannelError& E) {
      EXPECT_STREQ(E.what(), C.Message) << C.Name;
    }
    EXPECT_FALSE(Target->Active()) << C.Name;
    EXPECT_EQ(Target->Size(), C.SizeAfter) << C.Name;
    EXPECT_EQ(Changes.Calls, 1) << C.Name; // only the deactivation
  }
}

// A few header bytes must not make the channel allocate beyond the decoding budget; the error
// says so, where it once said only "Invalid stream format!". Rows missing after the palette
// leave the channel empty instead of a full block of zeros that a save would write back.
TEST(ChannelStream, OverTheBudgetOrWithoutRowsNothingIsAllocated) {
  const std::vector<Byte> FullPalette(1024, 0);
  auto Target = FilledChannel(cmColorChannel, 7, 7, 1);
  auto Over = StreamOf(InfoStream(4097, 4096, 8, 0, FullPalette, {}));
  try {
    Target->LoadFromStream(Over);
    ADD_FAILURE() << "loaded";
  } catch (const Platform::EOutOfPixelMemory& E) {
    EXPECT_EQ(E.Message(), "Channel size 4097 x 4096 is 16781312 pixels, more than the decoding "
                           "budget of 16777216");
  }
  EXPECT_FALSE(Target->Active());
  EXPECT_EQ(Target->Size(), (TPoint{7, 7}));

  std::vector<Byte> Core = {12, 0, 0, 0, 0, 16, 0, 16, 1, 0, 8, 0}; // 4096 x 4096
  Core.resize(Core.size() + 768, 0);
  for (const auto& Header : {InfoStream(4096, 4096, 8, 0, FullPalette, {}), Core}) {
    auto Target2 = FilledChannel(cmAlphaChannel, 7, 7, 1);
    ChangeCounter Changes(*Target2);
    const Platform::Int64 Before = Platform::PixelMemoryInUse();
    auto S = StreamOf(Header);
    Target2->LoadFromStream(S);
    EXPECT_FALSE(Target2->Active());
    EXPECT_EQ(Target2->Size(), (TPoint{4096, 4096}));
    EXPECT_LE(Platform::PixelMemoryInUse(), Before);
    EXPECT_EQ(Changes.Calls, 1); // only the deactivation
    Platform::TMemoryStream Saved;
    Target2->SaveToStream(Saved);
    EXPECT_EQ(Saved.Size(), 4);
  }
}

// A file the channel refuses is named with the reason, what a channel file must be and, where its
// first bytes tell, what it looks like instead.
TEST(ChannelStream, RefusedFilesAreNamedWithWhatAChannelNeeds) {
  const struct {
    const char* File;
    const char* Reason;
    const char* Looks; // nothing for a bitmap: it is one, of the wrong kind
  } Cases[] = {
      {"examples/pictures/landscape.jpg", "Invalid stream format!", "a JPEG picture"},
      {"docs/demo.png", "Invalid stream format!", "a PNG picture"},
      {"examples/pictures/emblem.emf", "Invalid stream format!", "an enhanced metafile"},
      {"examples/pictures/backdrop.bmp", "Channels support 256-colors bitmaps only!", nullptr},
  };
  for (const auto& Case : Cases) {
    const std::string File = TestSupport::SourceDir() + "/" + Case.File;
    TChannel C(cmAlphaChannel);
    try {
      C.LoadFromFile(File);
      ADD_FAILURE() << File << " loaded";
    } catch (const EChannelError& E) {
      const std::string Message = E.what();
      EXPECT_EQ(Message.rfind('"' + File + "\": " + Case.Reason, 0), 0u) << Message;
      EXPECT_NE(Message.find("8-bit palette bitmap"), std::string::npos) << Message;
      EXPECT_EQ(Message.find("looks like") != std::string::npos, Case.Looks != nullptr) << Message;
      if (Case.Looks) {
        EXPECT_NE(Message.find(Case.Looks), std::string::npos) << Message;
      }
    }
    EXPECT_FALSE(C.Active());
  }
}

// The missing folder makes both calls fail, and the error class tells opening for reading from
// creating for writing.
TEST(ChannelStream, MissingFileRaisesTheOpenError) {
  TChannel C(cmAlphaChannel);
  EXPECT_THROW(C.LoadFromFile("/nonexistent/mask.bmp"), Platform::EFOpenError);
  EXPECT_THROW(C.SaveToFile("/nonexistent/mask.bmp"), Platform::EFCreateError);
}

TEST(ChannelStream, FailedSaveKeepsTheOldFile) {
  const TestSupport::TTempFolder Dir("tavrel-chan");
  const std::string Target = Dir.File("keep.bmp");
  auto Small = MakeChannel(cmAlphaChannel, {{1, 2, 3}});
  Small->SaveToFile(Target);
  const auto Before = FileBytes(Target);

  // Cap the size of files this process may write, so the next save fails half-way, as on a
  // full disk.
  rlimit Old{};
  getrlimit(RLIMIT_FSIZE, &Old);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the save can report.
  auto* OldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Capped = Old;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be put back without
  // special rights.
  Capped.rlim_cur = 1500;
  setrlimit(RLIMIT_FSIZE, &Capped);
  // This file needs 14 + 40 + 1024 + 64 * 64 = 5174 bytes and so passes 1500 part of the way
  // through; the small one took only 1082.
  auto Big = FilledChannel(cmAlphaChannel, 64, 64, 9);
  EXPECT_THROW(Big->SaveToFile(Target), Platform::EWriteError);
  // The limit holds for the whole process, so it must be lifted before other tests write files.
  // EXPECT_THROW does not leave the test when it fails, so this line is reached either way.
  setrlimit(RLIMIT_FSIZE, &Old);
  std::signal(SIGXFSZ, OldHandler);

  EXPECT_EQ(FileBytes(Target), Before);
  // The single entry is the old file: the failed save must not leave a partial or temporary one
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path()), fs::directory_iterator{}), 1);
}

// DataStored tells whether a channel differs from its ancestor and so needs its data written.
// Size, mode and pixels count for both modes, the palette for colour channels only. An ancestor of
// another class is treated like none at all.
TEST(ChannelStream, StoredTest) {
  auto Active = [](Byte V) { return FilledChannel(cmColorChannel, 4, 2, V); };
  TChannel InactiveA(cmAlphaChannel), InactiveB(cmAlphaChannel);
  InactiveA.SetSize({4, 2});
  InactiveB.SetSize({4, 2});

  // Without an ancestor channel: stored exactly when active.
  EXPECT_FALSE(InactiveA.DataStored(nullptr));
  EXPECT_TRUE(Active(1)->DataStored(nullptr));
  TRGBChannel NotAChannel;
  EXPECT_TRUE(Active(1)->DataStored(&NotAChannel));

  EXPECT_FALSE(InactiveA.DataStored(&InactiveB));
  InactiveB.SetSize({4, 3});
  EXPECT_TRUE(InactiveA.DataStored(&InactiveB)); // heights differ

  auto A = Active(5), B = Active(5);
  EXPECT_FALSE(A->DataStored(B.get()));
  // No pixel uses entry 200, since both channels are filled with 5, but the palettes are compared
  // whole.
  SetEntry(*B, 200, 0, 0, 1);
  EXPECT_TRUE(A->DataStored(B.get())); // one palette entry differs in a colour channel
  // A fresh pair, equal in size, mode and pixels, so that the palette byte changed next is the
  // sole difference.
  auto MaskA = FilledChannel(cmAlphaChannel, 4, 2, 5),
       MaskB = FilledChannel(cmAlphaChannel, 4, 2, 5);
  MaskB->Palette()[0] = 1;
  EXPECT_FALSE(MaskA->DataStored(MaskB.get())); // an alpha channel's palette is not compared
  *MaskB->Seek(3, 2) = 6;
  EXPECT_TRUE(MaskA->DataStored(MaskB.get()));
  auto Other = FilledChannel(cmAlphaChannel, 4, 2, 5);
  EXPECT_TRUE(A->DataStored(Other.get())); // modes differ
}

// The suite's 8-bit pictures are one test image; every file the channel format accepts must
// show it alike (palette colour of every pixel), and the others must be refused cleanly.
TEST(ChannelStream, BitmapSuite) {
  if (!fs::exists(Corpus("g/pal8.bmp"))) GTEST_SKIP() << "no bitmap suite at " << Corpus("");
  auto Look = [](const TChannel& C) {
    std::vector<Byte> L;
    for (int Y = 0; Y < C.Height(); ++Y)
      for (int X = 0; X < C.Width(); ++X) {
        const Byte* E = C.Palette() + 4 * ByteAt(C, X, Y);
        L.insert(L.end(), E, E + 3);
      }
    return L;
  };
  TChannel Reference(cmColorChannel);
  Reference.LoadFromFile(Corpus("g/pal8.bmp"));
  ASSERT_EQ(Reference.Size(), (TPoint{127, 64}));
  const auto Expected = Look(Reference);
  for (const char* Name :
       {"g/pal8-0.bmp", "g/pal8os2.bmp", "q/pal8os2-hs.bmp", "q/pal8os2v2-40sz.bmp"}) {
    TChannel C(cmColorChannel);
    C.LoadFromFile(Corpus(Name));
    EXPECT_EQ(Look(C), Expected) << Name;
  }
  struct Refused {
    const char* Name;
    const char* Message;
  } RefusedFiles[] = {
      {"g/pal8v4.bmp", "Invalid stream format!"},
      {"g/pal8v5.bmp", "Invalid stream format!"},
      {"g/pal8topdown.bmp", "Invalid stream format!"},
      {"q/pal8oversizepal.bmp", "Invalid stream format!"},
      {"b/badpalettesize.bmp", "Invalid stream format!"},
      {"g/rgb24.bmp", "Channels support 256-colors bitmaps only!"},
      {"g/pal4.bmp", "Channels support 256-colors bitmaps only!"},
      {"b/badbitcount.bmp", "Channels support 256-colors bitmaps only!"},
  };
  for (const auto& R : RefusedFiles) {
    TChannel C(cmAlphaChannel);
    try {
      C.LoadFromFile(Corpus(R.Name));
      ADD_FAILURE() << R.Name << " loaded";
    } catch (const EChannelError& E) {
      const std::string Named = '"' + Corpus(R.Name) + "\": " + R.Message;
      EXPECT_EQ(std::string(E.what()).substr(0, Named.size()), Named);
    }
    EXPECT_FALSE(C.Active());
  }
  // Every file of the suite either loads or gives the channel's own error; none crashes.
  for (const auto& Entry : fs::recursive_directory_iterator(Corpus(""))) {
    if (Entry.path().extension() != ".bmp") continue;
    TChannel C(cmColorChannel);
    try {
      C.LoadFromFile(Entry.path().string());
    } catch (const EChannelError&) {
      EXPECT_FALSE(C.Active()) << Entry.path();
    }
  }
}
