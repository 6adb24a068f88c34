/*
 * Loads bitmaps embedded as resources into channels by name and by number, and checks a successful
 * load by saving the channel and comparing it with the source bitmap's bytes; failed loads are
 * checked by error and by whether the channel stays active.
 */
#include "Channels/Channel.h"
#include "Channels/ChannelError.h"
#include "Platform/Core/Exceptions.h"
#include "Support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace Channels;
using Platform::Byte;

namespace {

// The embedded bitmap file less its file header: what the channel must read and write back.
std::vector<Byte> GlyphStream() {
  std::ifstream In(std::filesystem::path(TestSupport::SourceDir()) /
                       "tests/Channels/resources/glyph.bmp",
                   std::ios::binary);
  std::vector<Byte> File((std::istreambuf_iterator<char>(In)), {});
  // The file must hold at least these 14 header bytes, or the range would start past its end.
  return std::vector<Byte>(File.begin() + 14, File.end());
}

std::vector<Byte> Saved(const TChannel& Channel) {
  Platform::TMemoryStream Stream;
  Channel.SaveToStream(Stream);
  return Stream.Bytes();
}

} // namespace

TEST(ChannelResources, LoadsBitmapResourcesByNameAndByNumber) {
  const std::vector<Byte> Expected = GlyphStream();
  TChannel ByName(cmColorChannel);
  int Changes = 0;
  ByName.SetOnChange([&](Platform::TObject*) { ++Changes; });
  // Lower case here and upper case in the next test reach a resource alike.
  ByName.LoadFromResourceName("glyph");
  EXPECT_EQ(ByName.Width(), 3);
  EXPECT_EQ(ByName.Height(), 2);
  // A 3 x 2 channel saves as 40 header bytes, 1024 of palette and two rows padded to 4, 1072 in
  // all.
  EXPECT_EQ(Saved(ByName), Expected);
  // The channel starts inactive, so no deactivation is reported before the load.
  EXPECT_EQ(Changes, 1);

  TChannel ByNumber(cmColorChannel);
  ByNumber.LoadFromResourceID(101);
  EXPECT_EQ(Saved(ByNumber), Expected);
}

TEST(ChannelResources, MissingResourceRaisesEResNotFoundAndKeepsTheChannel) {
  TChannel Channel(cmAlphaChannel);
  Channel.LoadFromResourceName("GLYPH");
  try {
    Channel.LoadFromResourceName("NOPE");
    ADD_FAILURE() << "no error";
  } catch (const Platform::EResNotFound& E) {
    EXPECT_EQ(E.Message(), "Resource NOPE not found");
  }
  EXPECT_THROW(Channel.LoadFromResourceID(102), Platform::EResNotFound);
  // The resource is looked up before the channel is touched.
  EXPECT_TRUE(Channel.Active());
}

TEST(ChannelResources, TrueColourResourceIsRefusedLikeATrueColourFile) {
  TChannel Channel(cmAlphaChannel);
  try {
    Channel.LoadFromResourceName("TRUECOLOUR");
    ADD_FAILURE() << "no error";
  } catch (const EChannelError& E) {
    EXPECT_STREQ(E.what(), "Channels support 256-colors bitmaps only!");
  }
  EXPECT_FALSE(Channel.Active());
}
