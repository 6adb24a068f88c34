/*
 * Checks that pictures load into a colour surface with transparency laid over white, and that the
 * composite command reads and writes PNG. The fixture makes a two-pixel PNG in a temporary folder,
 * LoadSurface turns it into a TRGBChannel, and PixelOf reads single pixels back. The command's own
 * output is loaded the same way, and a name ending in .tiff must give a usage error.
 */
#include "apps/tavrel/PictureIO.h"

#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/Graphics/Pictures/Icon.h"
#include "Platform/Graphics/Pictures/Picture.h"
#include "Support/TempFolder.h"
#include "apps/tavrel/Commands.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Platform::Byte;

namespace {

class PictureIO : public ::testing::Test {
protected:
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }

  // A 2 x 1 PNG: opaque red, then blue at alpha 0.
  std::string WritePng(const std::string& Name) {
    auto Pixels = Platform::NewDib(2, 1, 32);
    // Four bytes a pixel: blue, green, red, alpha.
    const Byte Row[] = {0, 0, 255, 255, 255, 0, 0, 0};
    std::memcpy(Pixels->ScanLine(0), Row, sizeof Row);
    Platform::SavePngFile(*Pixels, true, File(Name));
    return File(Name);
  }

  const TestSupport::TTempFolder Folder{"tavrel-pictureio"};
  // A reference into Folder, which must therefore be declared first.
  const fs::path& Dir = Folder.Path();
};

// Blue, green, red of pixel (X, Y), Y = 0 the top row.
std::array<Byte, 3> PixelOf(const Channels::TRGBChannel& Surface, int X, int Y) {
  // Seek is given rows counted from 1, so the top row, Y = 0, is asked for as 1.
  const Byte* P = Surface.Seek(X, Y + 1);
  return {P[0], P[1], P[2]};
}

} // namespace

TEST_F(PictureIO, ReadsAnyPictureWithTransparencyOverWhite) {
  Channels::TRGBChannel Surface;
  TavrelCli::LoadSurface(WritePng("in.png"), Surface);
  ASSERT_EQ(Surface.Width(), 2);
  EXPECT_EQ(PixelOf(Surface, 0, 0), (std::array<Byte, 3>{0, 0, 255}));
  // At alpha 0 nothing of the stored blue may show through.
  EXPECT_EQ(PixelOf(Surface, 1, 0), (std::array<Byte, 3>{255, 255, 255}));
}

TEST_F(PictureIO, CompositeReadsAPngAndWritesOne) {
  std::ostringstream Out, Err;
  const std::string In = WritePng("in.png");
  EXPECT_EQ(TavrelCli::RunTavrel({"composite", In, "--luminosity", "-128", "-o", File("out.png")},
                                 Out, Err),
            TavrelCli::ExitOk)
      << Err.str();
  Channels::TRGBChannel Result;
  TavrelCli::LoadSurface(File("out.png"), Result);
  // Darkened all the way: white becomes black.
  EXPECT_EQ(PixelOf(Result, 1, 0), (std::array<Byte, 3>{0, 0, 0}));
  EXPECT_EQ(TavrelCli::RunTavrel({"composite", In, "-o", File("out.tiff")}, Out, Err),
            TavrelCli::ExitUsage);
  const std::string Refused = File("out.tiff");
  EXPECT_NE(Err.str().find('\'' + Refused + "' does not end in .png"), std::string::npos)
      << Err.str();
}
