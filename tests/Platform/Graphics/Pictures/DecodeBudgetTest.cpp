/*
 * Checks the limits on decoding pictures: a budget of pixels and a cap on progressive JPEG scans.
 * The helpers build small files in memory, some of them claiming far more pixels than they store,
 * and the tests load them while a TDecodeLimitsScope holds the limits to try. The limits are
 * shared state, so each scope sits in a block or loop body and is gone before the next check
 * relies on the defaults. Loading and decoding can be separate steps: a JPEG with too many scans
 * loads, and fails once its Dib is asked for.
 */
#include "JpegFixtures.h"
#include "MetafileBuilders.h"
#include "PictureFixtures.h"
#include "Platform/Core/DecodeLimits.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Codecs/JpegImage.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/Graphics/Pictures/Icon.h"
#include "Platform/Graphics/Pictures/Picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

constexpr int Width = 64, Height = 48; // 3072 pixels

TMemoryStream StreamOf(const Bytes& B) {
  TMemoryStream S;
  S.WriteBuffer(B.data(), static_cast<Integer>(B.size()));
  S.SetPosition(0);
  return S;
}

void LoadPicture(TPicture& Picture, const Bytes& File) {
  TMemoryStream S = StreamOf(File);
  Picture.LoadFromStream(S);
}

template <typename Encoder> Bytes Encoded(Encoder Encode) {
  const auto Image = NewDib(Width, Height, 24);
  TMemoryStream S;
  Encode(*Image, S);
  return S.Bytes();
}

Bytes PngFile() {
  return Encoded([](const TDibSection& I, TStream& S) { EncodePng(I, false, S); });
}

// An RLE8 bitmap whose data is only the end-of-bitmap code: the picture costs its full size
// whatever the file holds.
Bytes RleFile(int W, int H) {
  // A colour count of 0 means the full table in an 8-bit bitmap, so all 256 entries have to be
  // written.
  return MakeBmp({40, W, H, 8, 1, {}, std::vector<unsigned>(256, 0), 0, {0, 1}});
}

Bytes IconOf(Bytes Entry) {
  // The directory's zeros stand for 256 x 256, yet the icon is expected to measure 64 x 48, so the
  // size must come from the entry's own data.
  return MakeIco({{0, 0, 32, std::move(Entry)}});
}

void PutBigEndian(Bytes& B, std::size_t At, unsigned V) {
  for (int I = 0; I < 4; ++I)
    B[At + I] = static_cast<Byte>(V >> (24 - 8 * I));
}

// A PNG whose header claims W x H, with the header's CRC made right again.
Bytes WithPngSize(Bytes Png, unsigned W, unsigned H) {
  // Width and height follow the 8-byte signature and the chunk's length and type, at 16 and 20.
  // The CRC at 29 covers the type and 13 data bytes, 17 from offset 12, so it is computed after
  // both sizes are in place.
  PutBigEndian(Png, 16, W);
  PutBigEndian(Png, 20, H);
  PutBigEndian(Png, 29, static_cast<unsigned>(crc32(0, Png.data() + 12, 17)));
  return Png;
}

// A baseline JPEG whose frame header claims W x H.
Bytes JpegClaiming(unsigned W, unsigned H) {
  Bytes Jpeg = MakeJpeg(16, 16, 3, {1, 2, 3});
  // After the marker FF C0 come two length bytes and the precision, then height before width, each
  // high byte first: 16384 is stored as 40 00. The bound keeps I + 8 inside the file.
  for (std::size_t I = 0; I + 8 < Jpeg.size(); ++I)
    if (Jpeg[I] == 0xFF && Jpeg[I + 1] == 0xC0) {
      Jpeg[I + 5] = static_cast<Byte>(H >> 8), Jpeg[I + 6] = static_cast<Byte>(H);
      Jpeg[I + 7] = static_cast<Byte>(W >> 8), Jpeg[I + 8] = static_cast<Byte>(W);
      break;
    }
  return Jpeg;
}

struct TFormatCase {
  const char* Name;
  Bytes File;
};

// Each file measures 64 x 48, so one budget fits them all. The enhanced metafile's frame is in
// hundredths of a millimetre: 1693 * 96 / 2540 is 63.99, rounded to 64, and 1270 gives 48.
std::vector<TFormatCase> EveryFormat() {
  const Bytes Png = PngFile();
  return {
      {"bitmap", Encoded([](const TDibSection& I, TStream& S) { EncodeBmpFile(I, false, S); })},
      {"RLE bitmap", RleFile(Width, Height)},
      {"PNG", Png},
      {"JPEG", MakeJpeg(Width, Height, 3, {10, 20, 30})},
      {"icon holding a PNG", IconOf(Png)},
      // Played at their natural size, metafiles cost as much as any picture of it.
      {"Windows metafile", TWmfBuilder().FinishPlaceable(0, 0, Width, Height, 96)},
      {"enhanced metafile", TEmfBuilder(1693, 1270).Finish()},
  };
}

} // namespace

TEST(DecodeBudget, EveryFormatIsRefusedOverTheBudgetAndDecodesOnceItIsRaised) {
  for (const TFormatCase& C : EveryFormat()) {
    SCOPED_TRACE(C.Name);
    {
      // One pixel short of 64 * 48 = 3072. The block ends this scope before the exact budget is
      // set.
      TDecodeLimitsScope Low({Width * Height - 1, DefaultMaxProgressiveScans});
      TPicture Picture;
      try {
        LoadPicture(Picture, C.File);
        ADD_FAILURE() << "loaded";
      } catch (const EGraphicTooLarge& E) {
        EXPECT_NE(E.Message().find("too large to decode: size 64 x 48 is 3072 pixels, more than "
                                   "the decoding budget of 3071"),
                  std::string::npos)
            << E.Message();
      }
      EXPECT_EQ(Picture.Graphic(), nullptr);
    }
    // A picture of exactly the budget must pass, so the limit is inclusive.
    TDecodeLimitsScope Exact({Width * Height, DefaultMaxProgressiveScans});
    TPicture Picture;
    LoadPicture(Picture, C.File);
    EXPECT_EQ(Picture.Width(), Width);
    EXPECT_EQ(Picture.Height(), Height);
    ASSERT_NE(Picture.Graphic()->Dib(), nullptr);
  }
}

TEST(DecodeBudget, TinyFilesClaimingHugePicturesAreRefusedAtTheDefaultBudget) {
  // A limit left behind by another test would make the refusals below prove nothing about the
  // default.
  ASSERT_EQ(DecodeLimits().MaxPixels, DefaultMaxDecodePixels);
  const TFormatCase Cases[] = {
      {"JPEG header of 16384 x 16384", JpegClaiming(16384, 16384)},
      {"RLE bitmap of 16384 x 16384", RleFile(16384, 16384)},
      {"PNG of 16384 x 16384", WithPngSize(PngFile(), 16384, 16384)},
      {"icon holding a PNG of 16384 x 16384", IconOf(WithPngSize(PngFile(), 16384, 16384))},
  };
  for (const TFormatCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPicture Picture;
    EXPECT_THROW(LoadPicture(Picture, C.File), EGraphicTooLarge);
  }
}

TEST(DecodeBudget, LimitsOutsideTheirRangeAreRefusedAndTheOldOnesKept) {
  // No pixels, one pixel too many, and no scans. The last has a valid pixel count, which must not
  // be taken over either.
  const TDecodeLimits Refused[] = {{0, 10}, {MaxPicturePixels + 1, 10}, {1000, 0}};
  for (const TDecodeLimits& L : Refused) {
    EXPECT_THROW(SetDecodeLimits(L), EInvalidOperation);
    EXPECT_EQ(DecodeLimits().MaxPixels, DefaultMaxDecodePixels);
    EXPECT_EQ(DecodeLimits().MaxProgressiveScans, DefaultMaxProgressiveScans);
  }
  {
    TDecodeLimitsScope Largest({MaxPicturePixels, 1});
    EXPECT_EQ(DecodeLimits().MaxPixels, MaxPicturePixels);
  }
  EXPECT_EQ(DecodeLimits().MaxPixels, DefaultMaxDecodePixels);
}

TEST(DecodeBudget, ProgressiveJpegWithMoreScansThanTheLimitIsRefused) {
  // The simple progression of a colour picture has 10 scans.
  const Bytes Jpeg = MakeJpeg(32, 32, 3, {200, 100, 50}, /*Progressive=*/true);
  // Ten scans fail under a limit of 9 and pass under 10.
  for (int Limit : {9, 10}) {
    SCOPED_TRACE(Limit);
    TDecodeLimitsScope Scans({DefaultMaxDecodePixels, Limit});
    TJPEGImage Image;
    TMemoryStream S = StreamOf(Jpeg);
    Image.LoadFromStream(S);
    if (Limit == 10) {
      EXPECT_NE(Image.Dib(), nullptr);
      continue;
    }
    try {
      Image.Dib();
      ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find("more than 9 progressive scans"), std::string::npos)
          << E.Message();
    }
  }
}
