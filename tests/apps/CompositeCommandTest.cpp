/*
 * Runs the composite command in-process on bitmaps and channel files made in a scratch folder,
 * then checks the exit status, the messages and the pixels of the written result. A test writes
 * its input with WriteSurface or a TChannel, passes the paths to Run and reads the output back
 * with PixelOf; Out and Err hold the text of the latest Run only. Expected pixels are listed as
 * blue, green, red, with y counted from the top row. Runs that fail must also leave no output
 * file.
 */
#include "Channels/Channels.h"
#include "Support/TempFolder.h"
#include "apps/tavrel/Commands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Platform::Byte;

namespace {

class CompositeCommand : public ::testing::Test {
protected:
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }

  // Args is a copy, so putting the command name in front leaves the caller's list alone. Both
  // streams are emptied first, which lets a test match Err against one run's message even inside a
  // loop.
  int Run(std::vector<std::string> Args) {
    Args.insert(Args.begin(), "composite");
    Out.str("");
    Err.str("");
    return TavrelCli::RunTavrel(Args, Out, Err);
  }

  // A 24-bit bitmap file of W x H pixels of one colour (blue, green, red), rows bottom-up or
  // top-down.
  void WriteSurface(const std::string& Name, int W, int H, Byte B, Byte G, Byte R,
                    bool TopDown = false) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 takes 15 bytes of colour
    // and gives (15 + 3) & ~3 = 16, while a width of 4 gives exactly 12.
    const int Stride = (3 * W + 3) & ~3;
    std::vector<Byte> F(54 + Stride * H, 0);
    F[0] = 'B';
    F[1] = 'M';
    Put32(F, 10, 54);
    Put32(F, 14, 40);
    Put32(F, 18, W);
    // A negative height marks rows stored top-down. The loop below needs no matching flip because
    // all pixels have one colour.
    Put32(F, 22, TopDown ? -H : H);
    F[26] = 1;
    F[28] = 24;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        Byte* P = &F[54 + Y * Stride + 3 * X];
        P[0] = B;
        P[1] = G;
        P[2] = R;
      }
    std::ofstream(File(Name), std::ios::binary)
        .write(reinterpret_cast<const char*>(F.data()), F.size());
  }

  // Stores V low byte first, as bitmap headers need. The cast to unsigned gives a negative height
  // its two's complement bytes: -2 becomes FE FF FF FF.
  static void Put32(std::vector<Byte>& F, std::size_t At, int V) {
    for (int I = 0; I < 4; ++I)
      F[At + I] = static_cast<Byte>(static_cast<unsigned>(V) >> (8 * I));
  }

  // Reads back a written result through the channel surface reader's layout: pixel (X, Y).
  std::array<Byte, 3> PixelOf(const std::string& Name, int X, int Y) {
    std::ifstream In(File(Name), std::ios::binary);
    std::vector<Byte> F{std::istreambuf_iterator<char>(In), {}};
    // Takes the low 16 bits of width and height, enough for these small pictures. The file must
    // have 24-bit pixels from byte 54 and a positive height, and X and Y must lie inside the
    // picture.
    const int W = F[18] | (F[19] << 8), H = F[22] | (F[23] << 8);
    const int Stride = (3 * W + 3) & ~3;
    // Rows are stored bottom-up, so with H = 3 the top row, Y = 0, is stored row 2.
    const Byte* P = &F[54 + (H - 1 - Y) * Stride + 3 * X];
    return {P[0], P[1], P[2]};
  }

  const TestSupport::TTempFolder Folder{"tavrel-cli"};
  const fs::path& Dir = Folder.Path();
  std::ostringstream Out, Err;
};

} // namespace

TEST_F(CompositeCommand, WorkedExampleThroughTheCommandLine) {
  WriteSurface("s.bmp", 4, 3, 100, 100, 100);
  Channels::TChannel Mask(Channels::cmAlphaChannel);
  Mask.SetSize({2, 2});
  Mask.SetActive(true);
  // aLeftUp puts the mask's first pixel on the corner (1, 1) of the destination. Coverage 0 keeps
  // the grey and 255 gives full red. With 128, red gains 155 * 128 / 255 = 77 to reach 177, and
  // blue and green lose 100 * 128 / 255 = 50; with 64 the steps are 38 and 25.
  const Byte Top[2] = {0, 255}, Bottom[2] = {128, 64};
  std::memcpy(Mask.Seek(0, 1), Top, 2);
  std::memcpy(Mask.Seek(0, 2), Bottom, 2);
  Mask.SaveToFile(File("m.bmp"));

  ASSERT_EQ(Run({File("s.bmp"), "--mask", File("m.bmp"), "--align", "aLeftUp", "--dest", "1,1,4,3",
                 "--color", "#FF0000", "-o", File("out.bmp")}),
            0)
      << Err.str();
  EXPECT_EQ(PixelOf("out.bmp", 1, 1), (std::array<Byte, 3>{100, 100, 100}));
  EXPECT_EQ(PixelOf("out.bmp", 2, 1), (std::array<Byte, 3>{0, 0, 255}));
  EXPECT_EQ(PixelOf("out.bmp", 1, 2), (std::array<Byte, 3>{50, 50, 177}));
  EXPECT_EQ(PixelOf("out.bmp", 2, 2), (std::array<Byte, 3>{75, 75, 138}));
  EXPECT_EQ(PixelOf("out.bmp", 0, 0), (std::array<Byte, 3>{100, 100, 100}));
}

TEST_F(CompositeCommand, StepsRunInOrderAndObeyTheClip) {
  WriteSurface("s.bmp", 5, 2, 200, 200, 200, /*TopDown=*/true);
  ASSERT_EQ(Run({File("s.bmp"), "--luminosity", "-64", "--clip", "0,0,2,1", "-o", File("o.bmp")}),
            0)
      << Err.str();
  // The clip's right and bottom edges are exclusive: 0,0,2,1 covers x = 0 and 1 of the top row,
  // where -64 halves 200 to 100, while x = 2 and the second row keep their value.
  EXPECT_EQ(PixelOf("o.bmp", 1, 0), (std::array<Byte, 3>{100, 100, 100}));
  EXPECT_EQ(PixelOf("o.bmp", 2, 0), (std::array<Byte, 3>{200, 200, 200}));
  EXPECT_EQ(PixelOf("o.bmp", 0, 1), (std::array<Byte, 3>{200, 200, 200}));

  // A glyph with a mask of its size is laid through the mask, not masked twice.
  Channels::TChannel Glyph(Channels::cmColorChannel), Mask(Channels::cmAlphaChannel);
  for (auto* C : {&Glyph, &Mask}) {
    C->SetSize({1, 1});
    C->SetActive(true);
  }
  // A palette entry starts blue, green, red, so byte 2 is the red of entry 0, the entry the
  // glyph's one pixel is expected to use.
  Glyph.Palette()[2] = 255; // entry 0: red
  *Mask.Bits() = 255;
  Glyph.SaveToFile(File("g.bmp"));
  Mask.SaveToFile(File("m.bmp"));
  ASSERT_EQ(Run({File("s.bmp"), "--glyph", File("g.bmp"), "--mask", File("m.bmp"), "--pos", "3,1",
                 "-o", File("g.out.bmp")}),
            0)
      << Err.str();
  EXPECT_EQ(PixelOf("g.out.bmp", 3, 1), (std::array<Byte, 3>{0, 0, 255}));
  EXPECT_EQ(PixelOf("g.out.bmp", 3, 0), (std::array<Byte, 3>{200, 200, 200}));
}

// The decoding budget: a picture over it is refused before it is decoded; --max-pixels raises
// or lowers it for the one run, and the next run has the default again.
TEST_F(CompositeCommand, MaxPixelsSetsTheDecodingBudgetForTheRun) {
  WriteSurface("s.bmp", 64, 48, 10, 20, 30); // 3072 pixels
  // The picture has 64 * 48 pixels, so 3071 is one too few and 3072 just enough: a picture that
  // equals the budget is still decoded.
  EXPECT_EQ(Run({File("s.bmp"), "--max-pixels", "3071", "-o", File("low.bmp")}),
            TavrelCli::ExitFailure);
  EXPECT_NE(Err.str().find("more than the decoding budget of 3071"), std::string::npos)
      << Err.str();
  EXPECT_FALSE(fs::exists(File("low.bmp")));
  ASSERT_EQ(Run({File("s.bmp"), "--max-pixels=3072", "-o", File("exact.bmp")}), 0) << Err.str();
  EXPECT_EQ(PixelOf("exact.bmp", 63, 47), (std::array<Byte, 3>{10, 20, 30}));
  ASSERT_EQ(Run({File("s.bmp"), "-o", File("default.bmp")}), 0) << Err.str();
  for (const char* Bad : {"0", "268435457", "many"}) {
    EXPECT_EQ(Run({File("s.bmp"), "--max-pixels", Bad, "-o", File("bad.bmp")}), 2) << Bad;
    EXPECT_NE(Err.str().find("--max-pixels"), std::string::npos) << Err.str();
  }
}

// Arguments it refuses exit with 2, files it cannot use with 1.
TEST_F(CompositeCommand, BadInputFailsWithItsStatusAndWritesNothing) {
  WriteSurface("s.bmp", 4, 4, 1, 2, 3);
  std::ofstream(File("text.bmp")) << "not a bitmap at all, just words";
  WriteSurface("big.bmp", 1, 1, 0, 0, 0);
  {
    // Opened for reading and writing so that the file is not truncated; only the width at byte 18
    // changes, to 0x40000000 = 1073741824 stored low byte first. The file still holds a single
    // pixel, so the refusal has to come from the header.
    std::fstream F(File("big.bmp"), std::ios::in | std::ios::out | std::ios::binary);
    F.seekp(18);
    const char Huge[4] = {0, 0, 0, 0x40};
    F.write(Huge, 4);
  }
  // A channel file of an inactive channel: the file header, then a header size of 0.
  std::ofstream(File("empty.bmp"), std::ios::binary)
      << std::string("\x34\x12", 2) << std::string(12, '\0') << std::string(4, '\0');
  // Rows without a third value expect ExitUsage. Several usage rows name s.bmp as glyph or mask
  // although it is no channel; status 2 there shows that option conflicts are reported before
  // those files are read as channels.
  struct Case {
    std::vector<std::string> Args;
    const char* Expected; // part of the one-line message
    int Status = TavrelCli::ExitUsage;
  } Cases[] = {
      {{File("s.bmp")}, "--output is required"},
      {{"-o", File("out.bmp")}, "SURFACE is required"},
      {{File("missing.bmp"), "-o", File("out.bmp")}, "missing.bmp", TavrelCli::ExitFailure},
      {{File("text.bmp"), "-o", File("out.bmp")},
       "text.bmp: Unknown picture format",
       TavrelCli::ExitFailure},
      {{File("big.bmp"), "-o", File("out.bmp")},
       "big.bmp: Bitmap image is not valid: size 1073741824 x 1",
       TavrelCli::ExitFailure},
      {{File("s.bmp"), "--luminosity", "300", "-o", File("out.bmp")}, "--luminosity: '300'"},
      {{File("s.bmp"), "--align", "aMiddle", "-o", File("out.bmp")}, "--align: 'aMiddle'"},
      {{File("s.bmp"), "--color", "#12345", "-o", File("out.bmp")}, "--color"},
      {{File("s.bmp"), "--dest", "1,2,3", "-o", File("out.bmp")}, "--dest"},
      {{File("s.bmp"), "--pos", "1,x", "-o", File("out.bmp")}, "--pos"},
      {{File("s.bmp"), "--power", "-1", "-o", File("out.bmp")}, "--power"},
      {{File("s.bmp"), "--frobnicate", "1", "-o", File("out.bmp")}, "--frobnicate"},
      {{File("s.bmp"), "--mask"}, "--mask: 1 required FILE missing"},
      // Options that would do nothing for the operation given are refused.
      {{File("s.bmp"), "--power", "9", "-o", File("out.bmp")}, "--power requires --glyph"},
      {{File("s.bmp"), "--pos", "1,1", "-o", File("out.bmp")}, "--pos requires --glyph"},
      {{File("s.bmp"), "--align", "aLeft", "-o", File("out.bmp")}, "--align requires --mask"},
      {{File("s.bmp"), "--glyph", File("s.bmp"), "--mask", File("s.bmp"), "--dest", "0,0,1,1", "-o",
        File("out.bmp")},
       "--dest excludes --glyph"},
      {{File("s.bmp"), "--glyph", File("s.bmp"), "--mask", File("s.bmp"), "--color", "none", "-o",
        File("out.bmp")},
       "--color excludes --glyph"},
      {{File("s.bmp"), "--font", "Arial", "-o", File("out.bmp")}, "--font requires --text"},
      // A 24-bit file is not a channel: the channel's own message, naming the file.
      {{File("s.bmp"), "--mask", File("s.bmp"), "-o", File("out.bmp")},
       "s.bmp: Channels support 256-colors bitmaps only!",
       TavrelCli::ExitFailure},
      {{File("s.bmp"), "-o", File("no/such/dir/out.bmp")},
       "Cannot create file",
       TavrelCli::ExitFailure},
      // The library composites an empty channel as nothing; given on purpose, it is refused.
      {{File("s.bmp"), "--mask", File("empty.bmp"), "-o", File("out.bmp")},
       "empty.bmp: the channel in it is empty, so there is nothing to composite",
       TavrelCli::ExitFailure},
      {{File("s.bmp"), "--glyph", File("empty.bmp"), "-o", File("out.bmp")},
       "empty.bmp: the channel in it is empty",
       TavrelCli::ExitFailure},
  };
  // All cases run in one folder, which must end with its four inputs: s.bmp, text.bmp, big.bmp and
  // empty.bmp. An input added to the setup changes that count.
  for (const auto& C : Cases) {
    EXPECT_EQ(Run(C.Args), C.Status) << C.Expected;
    const std::string Message = Err.str();
    EXPECT_NE(Message.find(C.Expected), std::string::npos) << Message;
    EXPECT_EQ(std::count(Message.begin(), Message.end(), '\n'), 1) << Message;
    EXPECT_FALSE(fs::exists(File("out.bmp"))) << C.Expected;
  }
  // Nothing but the inputs is left in the folder: no partial or temporary output.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator{}), 4);
}

TEST_F(CompositeCommand, HelpDescribesEveryOption) {
  EXPECT_EQ(Run({"--help"}), 0);
  for (const char* Option : {"--luminosity", "--mask", "--align", "--color", "--dest", "--glyph",
                             "--pos", "--power", "--clip", "-o,--output"})
    EXPECT_NE(Out.str().find(Option), std::string::npos) << Option;
  std::ostringstream ProgramOut, ProgramErr;
  EXPECT_EQ(TavrelCli::RunTavrel({"--help"}, ProgramOut, ProgramErr), 0);
  EXPECT_NE(ProgramOut.str().find("composite"), std::string::npos);
  EXPECT_EQ(TavrelCli::RunTavrel({"nonsense"}, ProgramOut, ProgramErr), TavrelCli::ExitUsage);
}
