// The pictures commands write: the format chosen by --format or the extension, never silently
// PNG for a name that says otherwise, and JPEG at the quality asked for.
#include "apps/tavrel/PictureOutput.h"

#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/Graphics/Pictures/Picture.h"
#include "Support/TempFolder.h"
#include "Support/TestPaths.h"
#include "apps/TavrelRun.h"
#include "apps/tavrel/Arguments.h"

#include <gtest/gtest.h>

using namespace TavrelCli;
using Platform::Byte;

using TestSupport::TTempFolder;

namespace {

// A 16 x 16 picture: red at the top left, a grey ramp elsewhere.
std::unique_ptr<Platform::TDibSection> TestPicture() {
  // The ramp runs from 0 to (15 + 15) * 8 = 240, so it fits a byte; equal values in all three
  // channels make it grey.
  auto Image = Platform::NewDib(16, 16, 24);
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X)
      for (int C = 0; C < 3; ++C)
        Image->ScanLine(Y)[X * 3 + C] = static_cast<Byte>((X + Y) * 8);
  // The red block covers 4 x 4 pixels, which leaves the pixel checked later, (1, 1), with red
  // neighbours on every side.
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) {
      Byte* P = Image->ScanLine(Y) + X * 3;
      P[0] = 0, P[1] = 0, P[2] = 255;
    }
  return Image;
}

} // namespace

TEST(PictureOutput, TheFormatFollowsTheOptionOrTheExtension) {
  TTempFolder Folder("tavrel-scratch");
  const auto Image = TestPicture();
  const struct {
    const char* Name;
    std::optional<TPictureFormat> Given;
    const char* ClassName;
  } Cases[] = {
      {"out.png", std::nullopt, "TPngImage"},
      {"OUT.BMP", std::nullopt, "TBitmap"},
      {"out.dib", std::nullopt, "TBitmap"},
      {"photo.jpg", std::nullopt, "TJPEGImage"},
      {"photo.JPEG", std::nullopt, "TJPEGImage"},
      {"named.png", TPictureFormat::Bmp, "TBitmap"},
      {"no-extension", TPictureFormat::Jpeg, "TJPEGImage"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TPictureOutput Output{C.Given, std::nullopt, std::nullopt};
    WritePicture(*Image, Folder.File(C.Name), ChoosePictureFormat(C.Name, Output), Output);
    // "named.png" is written as a bitmap and must load as TBitmap, so the class compared here has
    // to come from the file's content, not from its name.
    Platform::TPicture Picture;
    Picture.LoadFromFile(Folder.File(C.Name));
    EXPECT_EQ(Picture.Graphic()->ClassName(), C.ClassName);
    // Row 1, three bytes in: pixel (1, 1), inside the red block. Byte 2 is its red and byte 0 its
    // blue.
    const Byte* TopLeft = Picture.Graphic()->Dib()->ScanLine(1) + 3;
    EXPECT_GT(TopLeft[2], 240); // red, also through JPEG's loss
    EXPECT_LT(TopLeft[0], 16);
  }
  // Standard output has no extension to go by and gets PNG.
  EXPECT_EQ(ChoosePictureFormat("-", {}), TPictureFormat::Png);
}

TEST(PictureOutput, ANameThatSaysNoKnownFormatIsRefused) {
  // Only the last extension of the file's own name counts: neither the .png inside "out.png.tmp"
  // nor the one on the folder in "folder.png/out" may be taken for it.
  for (const char* Name : {"out.gif", "out.png.tmp", "folder.png/out", "out"}) {
    SCOPED_TRACE(Name);
    try {
      ChoosePictureFormat(Name, {});
      // Reached only if no exception came; the failure is recorded and the remaining names are
      // still tried.
      ADD_FAILURE() << "accepted";
    } catch (const EArgumentError& E) {
      EXPECT_NE(E.Message().find(std::string("'") + Name + "'"), std::string::npos) << E.Message();
    }
  }
  // A quality belongs to JPEG alone. It is refused for a PNG name, yet accepted below for the same
  // name once the format is given as JPEG.
  EXPECT_THROW(ChoosePictureFormat("out.png", {std::nullopt, 80, std::nullopt}), EArgumentError);
  EXPECT_EQ(ChoosePictureFormat("out.png", {TPictureFormat::Jpeg, 80, std::nullopt}),
            TPictureFormat::Jpeg);
  const auto Best = Platform::TPngCompression::Best;
  // The compression level is likewise refused for JPEG, but goes with "-", which means PNG.
  EXPECT_THROW(ChoosePictureFormat("out.jpg", {std::nullopt, std::nullopt, Best}), EArgumentError);
  EXPECT_EQ(ChoosePictureFormat("-", {std::nullopt, std::nullopt, Best}), TPictureFormat::Png);
}

TEST(PictureOutput, JpegQualityTradesSizeForFidelity) {
  TTempFolder Folder("tavrel-scratch");
  const auto Image = TestPicture();
  const auto SizeAt = [&](std::optional<int> Quality) {
    // The missing quality is named q0, which none of the given ones (5, 90, 100) uses, so each
    // call writes a file of its own.
    std::string Base = std::to_string(Quality.value_or(0));
    Base.insert(Base.begin(), 'q');
    const std::string Name = Folder.File(Base + ".jpg");
    WritePicture(*Image, Name, TPictureFormat::Jpeg, {std::nullopt, Quality, std::nullopt});
    return std::filesystem::file_size(Name);
  };
  const auto Low = SizeAt(5), Default = SizeAt(std::nullopt), Ninety = SizeAt(90),
             High = SizeAt(100);
  EXPECT_LT(Low, Default);
  EXPECT_EQ(Default, Ninety); // 90 unless given
  EXPECT_LT(Default, High);
}

// Every command that writes a picture takes its format alike: by the extension or --format, and a
// name without either (a device such as /dev/stdout) is refused with a word about --format.
TEST(PictureOutput, EveryCommandChoosesTheFormatAlike) {
  TTempFolder Folder("tavrel-scratch");
  const std::string Examples = TestSupport::SourceDir() + "/examples/";
  // Each command with the arguments it needs before an output is named; the loops below add -o and
  // the format.
  const std::vector<std::string> Commands[] = {
      {"render"},
      {"composite", Examples + "pictures/landscape.jpg"},
      {"design", Folder.File("new.dfm"), "--headless"},
      {"edit-channel", Examples + "masks/soft-disc.bmp", "--headless"},
  };
  const struct {
    const char* Name;
    std::vector<std::string> Format;
    const char* ClassName;
  } Written[] = {
      {"shot.jpg", {}, "TJPEGImage"},
      {"shot.bmp", {}, "TBitmap"},
      {"shot.png", {}, "TPngImage"},
      {"shot", {"--format", "bmp"}, "TBitmap"},
  };
  for (const auto& Command : Commands) {
    for (const auto& W : Written) {
      SCOPED_TRACE(Command[0] + " -o " + W.Name);
      // A copy, so that the options of one case do not pile up in the next.
      std::vector<std::string> Args = Command;
      Args.insert(Args.end(), {"-o", Folder.File(W.Name)});
      Args.insert(Args.end(), W.Format.begin(), W.Format.end());
      const TTavrelRun R = RunTavrelCapturing(Args);
      ASSERT_EQ(R.Status, ExitOk) << R.Err;
      Platform::TPicture Picture;
      Picture.LoadFromFile(Folder.File(W.Name));
      EXPECT_EQ(Picture.Graphic()->ClassName(), W.ClassName);
      // The next command uses the same names, and a file left here could pass for its output.
      std::filesystem::remove(Folder.File(W.Name));
    }
    // One name has an extension that stands for no known format, the other has none at all.
    for (const std::string& Refused : {Folder.File("shot.gif"), std::string("/dev/stdout")}) {
      std::vector<std::string> Args = Command;
      Args.insert(Args.end(), {"-o", Refused});
      const TTavrelRun R = RunTavrelCapturing(Args);
      EXPECT_EQ(R.Status, ExitUsage) << Command[0] << " " << Refused;
      EXPECT_NE(R.Err.find("--format"), std::string::npos) << R.Err;
      // The refusal is the whole report, on a single line.
      EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
    }
    // The name must be refused before the file is created, not after.
    EXPECT_FALSE(std::filesystem::exists(Folder.File("shot.gif")));
  }
}
