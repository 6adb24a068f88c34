// Channel files are bitmap files other programs open: the platform's own bitmap class reads an
// exported mask or glyph as the very picture it was imported from.

#include "Channels/Channel.h"
#include "Platform/Gdi/Blit/PixelAccess.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Support/TempFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Channels;
using namespace Platform;

namespace {

// Every pixel of the bitmap, top row first, as blue, green, red.
std::vector<Byte> ColoursOf(TBitmap& Bitmap) {
  const TDibSection& Section = *Bitmap.Dib();
  std::vector<TPixel> Row(static_cast<std::size_t>(Bitmap.Width()));
  std::vector<Byte> Colours;
  for (Integer Y = 0; Y < Bitmap.Height(); ++Y) {
    ReadRow(Section, Y, 0, Bitmap.Width(), Row.data());
    for (const TPixel& P : Row)
      Colours.insert(Colours.end(), {P.B, P.G, P.R});
  }
  return Colours;
}

} // namespace

TEST(ChannelFiles, ExportedChannelsOpenInTheBitmapClassAsTheBitmapsTheyCameFrom) {
  struct TCase {
    const char* File;
    TChannelMode Mode;
  };
  const TestSupport::TTempFolder Dir("tavrel-channel-file");
  for (const TCase& Case : {TCase{"masks/soft-disc.bmp", cmAlphaChannel},
                            TCase{"masks/bevel-frame.bmp", cmAlphaChannel},
                            TCase{"glyphs/heart.bmp", cmColorChannel}}) {
    SCOPED_TRACE(Case.File);
    const std::string Source = TestSupport::SourceDir() + "/examples/" + Case.File;
    TChannel Channel(Case.Mode);
    Channel.LoadFromFile(Source);
    Channel.SaveToFile(Dir.File("exported.bmp"));

    TBitmap Original, Exported;
    Original.LoadFromFile(Source);
    ASSERT_NO_THROW(Exported.LoadFromFile(Dir.File("exported.bmp")));
    EXPECT_EQ(Exported.PixelFormat(), pf8bit);
    ASSERT_EQ(Exported.Width(), Channel.Width());
    ASSERT_EQ(Exported.Height(), Channel.Height());
    EXPECT_EQ(ColoursOf(Exported), ColoursOf(Original));
  }
}
