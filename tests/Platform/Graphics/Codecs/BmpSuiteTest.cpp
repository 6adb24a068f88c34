// The public bitmap suite: good files must look like the suite's reference renderings,
// questionable ones must either decode to one of them or fail cleanly, bad ones must fail
// cleanly or give some picture; none may crash (the sanitizer build runs this too).

#include "PictureFixtures.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Pictures/Graphic.h"
#include "Support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>

using namespace Platform;
using namespace PictureFixtures;
namespace fs = std::filesystem;

namespace {

const fs::path Suite = fs::path(TestSupport::SharedDir()) / "corpus" / "bmpsuite";

Bytes ReadFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(In), {});
}

// The reference renderings of each file, from the suite's page: the PNGs shown just before the
// file's own image.
std::map<std::string, std::vector<std::string>> References() {
  const Bytes Page = ReadFile(Suite / "html" / "bmpsuite.html");
  const std::string Html(Page.begin(), Page.end());
  std::map<std::string, std::vector<std::string>> Result;
  std::vector<std::string> Pending;
  const std::regex Image(R"re(<img[^>]*src="([^"]+)")re");
  for (auto It = std::sregex_iterator(Html.begin(), Html.end(), Image);
       It != std::sregex_iterator(); ++It) {
    const std::string Source = (*It)[1];
    if (Source.starts_with("../")) {
      Result[Source.substr(3)] = Pending;
      Pending.clear();
    } else if (Source.ends_with(".png")) {
      Pending.push_back(Source);
    } else {
      Pending.clear();
    }
  }
  return Result;
}

// The largest difference of any channel between the decoded picture and a reference; colour
// differences under fully transparent reference pixels do not count.
int Difference(const TDecodedBmp& Decoded, const TDecodedPng& Reference) {
  const TDibSection& D = *Decoded.Image;
  const TDibSection& R = *Reference.Image;
  if (D.Width() != R.Width() || D.Height() != R.Height()) return 1000;
  int Worst = 0;
  for (int Y = 0; Y < D.Height(); ++Y)
    for (int X = 0; X < D.Width(); ++X) {
      const unsigned P = PixelAt(D, X, Y, Decoded.HasAlpha);
      const unsigned Q = PixelAt(R, X, Y, Reference.HasAlpha);
      const int AlphaP = P >> 24, AlphaQ = Q >> 24;
      Worst = std::max(Worst, std::abs(AlphaP - AlphaQ));
      if (AlphaQ == 0) continue;
      for (int Shift = 0; Shift < 24; Shift += 8)
        Worst = std::max(Worst, std::abs(int((P >> Shift) & 0xFF) - int((Q >> Shift) & 0xFF)));
    }
  return Worst;
}

// The best match among the references.
int BestDifference(const TDecodedBmp& Decoded, const std::vector<std::string>& Names) {
  int Best = 1000;
  for (const std::string& Name : Names) {
    const Bytes Png = ReadFile(Suite / "html" / Name);
    Best = std::min(Best, Difference(Decoded, DecodePng(Png.data(), Png.size())));
  }
  return Best;
}

std::vector<fs::path> FilesIn(const char* Folder) {
  std::vector<fs::path> Files;
  for (const auto& Entry : fs::directory_iterator(Suite / Folder))
    if (Entry.path().extension() == ".bmp") Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  return Files;
}

std::string Key(const fs::path& File) {
  return File.parent_path().filename().string() + "/" + File.filename().string();
}

// Rounding of 5- and 6-bit channels differs by one step between decoders.
constexpr int Tolerance = 2;

// Its reference was rendered through the embedded colour profile, which swaps red and green;
// colour profiles are not applied here.
bool NeedsColourManagement(const std::string& Key) {
  return Key == "q/rgb24prof2.bmp";
}

class BmpSuite : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(Suite / "INDEX.md")) GTEST_SKIP() << "no bitmap suite at " << Suite;
  }
};

} // namespace

TEST_F(BmpSuite, GoodFilesLookLikeTheirReferences) {
  const auto Refs = References();
  const auto Files = FilesIn("g");
  ASSERT_FALSE(Files.empty());
  for (const fs::path& File : Files) {
    SCOPED_TRACE(Key(File));
    const Bytes Data = ReadFile(File);
    const TDecodedBmp Decoded = DecodeBmpFile(Data.data(), Data.size());
    const auto Found = Refs.find(Key(File));
    ASSERT_TRUE(Found != Refs.end() && !Found->second.empty());
    EXPECT_LE(BestDifference(Decoded, Found->second), Tolerance);
  }
}

TEST_F(BmpSuite, QuestionableFilesDecodeToAReferenceOrFailCleanly) {
  const auto Refs = References();
  for (const char* Folder : {"q", "x"}) {
    for (const fs::path& File : FilesIn(Folder)) {
      SCOPED_TRACE(Key(File));
      const Bytes Data = ReadFile(File);
      try {
        const TDecodedBmp Decoded = DecodeBmpFile(Data.data(), Data.size());
        const auto Found = Refs.find(Key(File));
        if (Found != Refs.end() && !Found->second.empty() && !NeedsColourManagement(Key(File))) {
          EXPECT_LE(BestDifference(Decoded, Found->second), Tolerance);
        }
      } catch (const EInvalidGraphic& E) {
        EXPECT_NE(E.Message().find("Bitmap image is not valid: "), std::string::npos);
      }
    }
  }
}

TEST_F(BmpSuite, BadFilesFailCleanlyOrGiveAPicture) {
  int Refused = 0;
  for (const fs::path& File : FilesIn("b")) {
    SCOPED_TRACE(Key(File));
    const Bytes Data = ReadFile(File);
    try {
      const TDecodedBmp Decoded = DecodeBmpFile(Data.data(), Data.size());
      EXPECT_GT(Decoded.Image->Width(), 0);
    } catch (const EInvalidGraphic& E) {
      ++Refused;
      EXPECT_NE(E.Message().find("Bitmap image is not valid: "), std::string::npos);
    }
  }
  // The sizes, depths and headers that cannot be drawn at all must be among the refused.
  EXPECT_GE(Refused, 6);
}
