/*
 * Reads resources linked into the test program and into a second module, by name and by number.
 * Lookups go through FindResource, which gives null when there is no match, or through a resource
 * stream, which raises EResNotFound instead. The bitmap test also passes the raw bytes to the DIB
 * decoder, to show that they are usable as stored.
 */
#include "Platform/Resources/Resources.h"

#include "PictureFixtures.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "ResourceModuleProbe.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

// Reads Size() bytes from the current position, so the stream must still be at its beginning.
Bytes ReadAll(TStream& S) {
  Bytes B(static_cast<std::size_t>(S.Size()));
  S.ReadBuffer(B.data(), static_cast<Integer>(B.size()));
  return B;
}

} // namespace

TEST(Resources, BitmapsAreStoredWithoutTheFileHeader) {
  TResourceStream Stream(MainInstance(), "Checker", RT_BITMAP);
  const Bytes Dib = ReadAll(Stream);
  // 64 bytes in all. With the 14-byte file header of a .bmp file it would be 78.
  ASSERT_EQ(Dib.size(), 40u + 16u + 8u);
  EXPECT_EQ(Dib[0], 40); // the info header comes first
  const TDecodedBmp Decoded = DecodePackedDib(Dib.data(), Dib.size());
  // Blue at the top left and green at 1,1. Red and blue exchanged would give 0xFFFF0000 for the
  // first.
  EXPECT_EQ(PixelAt(*Decoded.Image, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(*Decoded.Image, 1, 1), 0xFF00FF00u);
}

TEST(Resources, ByNameInAnyCaseAndByNumber) {
  for (const char* Name : {"CHECKER", "checker", "ChEcKeR"})
    EXPECT_NE(FindResource(MainInstance(), Name, RT_BITMAP), nullptr) << Name;
  TResourceStream ByNumber(MainInstance(), 100, RT_RCDATA);
  // The length is given because the text holds a zero byte, where a plain C string would end: 18
  // characters and the bytes 0, 1, 2 make 21.
  EXPECT_EQ(ReadAll(ByNumber), Text(std::string("raw resource bytes\0\1\2", 21)));
  // A name and a number are different keys, and the type counts.
  EXPECT_EQ(FindResource(MainInstance(), "100", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource(MainInstance(), "CHECKER", RT_RCDATA), nullptr);
}

TEST(Resources, MissingResourcesRaiseEResNotFound) {
  struct Case {
    std::function<void()> Open;
    const char* Message;
  };
  // The constructor itself raises the error, so building a temporary is enough. A number appears
  // in the message in decimal, and a null module is reported like a missing resource.
  const Case Cases[] = {
      {[] { TResourceStream(MainInstance(), "NOPE", RT_BITMAP); }, "Resource NOPE not found"},
      {[] { TResourceStream(MainInstance(), 7, RT_BITMAP); }, "Resource 7 not found"},
      {[] { TResourceStream(nullptr, "CHECKER", RT_BITMAP); }, "Resource CHECKER not found"},
  };
  for (const Case& C : Cases) {
    try {
      C.Open();
      ADD_FAILURE() << "no error for " << C.Message;
    } catch (const EResNotFound& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

TEST(Resources, EachModuleFindsOnlyItsOwn) {
  // If both handles were the same, the checks below would say nothing about keeping modules apart.
  ASSERT_NE(ProbeModuleInstance(), MainInstance());
  EXPECT_NE(FindResource(ProbeModuleInstance(), "LIBDATA", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource(MainInstance(), "LIBDATA", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource(ProbeModuleInstance(), "CHECKER", RT_BITMAP), nullptr);
}

TEST(Resources, StreamsAreReadOnlyAndSeekable) {
  TResourceStream Stream(MainInstance(), 100, RT_RCDATA);
  EXPECT_THROW(Stream.WriteBuffer("x", 1), EStreamError);
  EXPECT_THROW(Stream.SetSize(0), EStreamError);
  // Three bytes before the end of 21 is position 18, where the bytes 0, 1, 2 begin.
  Stream.Seek(-3, soEnd);
  Byte Tail[3] = {};
  Stream.ReadBuffer(Tail, 3);
  EXPECT_EQ(Bytes(Tail, Tail + 3), (Bytes{0, 1, 2}));
  // At the end, Read reports 0 bytes and raises nothing, while seeking before the beginning is an
  // error.
  EXPECT_EQ(Stream.Read(Tail, 3), 0);
  EXPECT_THROW(Stream.Seek(-1, soBeginning), EStreamError);
}
