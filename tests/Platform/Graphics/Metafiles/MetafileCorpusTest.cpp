// The metafile corpus: real files written by other programs. Every good file plays without a
// damaged record and resembles the reference picture another renderer made of it, compared
// coarsely (both reduced to a grid of block luminances, since the references are antialiased,
// use other fonts and sizes); every damaged file is refused or plays as far as it is sound,
// never drawing outside its rectangle.
#include "Platform/Core/DecodeLimits.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/Metafile.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Support/TestPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

const fs::path Corpus = fs::path(TestSupport::SharedDir()) / "corpus" / "metafiles";

// Block luminances of a picture: Columns x Rows means, 0 (black) .. 255 (white).
struct TBlocks {
  int Columns = 0, Rows = 0;
  std::vector<double> Sum;
  std::vector<double> Count;
  void Reset(int C, int R) {
    Columns = C;
    Rows = R;
    Sum.assign(std::size_t(C) * R, 0);
    Count.assign(std::size_t(C) * R, 0);
  }
  void Add(int X, int Y, int Width, int Height, double Luminance) {
    const std::size_t I = std::size_t(Y * Rows / Height) * Columns + X * Columns / Width;
    Sum[I] += Luminance;
    Count[I] += 1;
  }
  double At(std::size_t I) const { return Count[I] > 0 ? Sum[I] / Count[I] : 255; }
};

double Luminance(double R, double G, double B) {
  return 0.299 * R + 0.587 * G + 0.114 * B;
}

struct TPngSize {
  int Width = 0, Height = 0;
};

// Reads a reference picture row by row (the largest are 14030 x 9920), over white, into blocks.
bool ReadReference(const fs::path& File, int Columns, int Rows, TBlocks& Out, TPngSize& Size) {
  FILE* F = std::fopen(File.c_str(), "rb");
  if (F == nullptr) return false;
  png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  std::vector<png_byte> Row;
  bool Done = false;
  if (setjmp(png_jmpbuf(Png)) == 0) {
    png_init_io(Png, F);
    png_read_info(Png, Info);
    png_set_expand(Png);
    png_set_strip_16(Png);
    png_set_gray_to_rgb(Png);
    png_set_add_alpha(Png, 0xFF, PNG_FILLER_AFTER);
    const int Passes = png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    Size = {static_cast<int>(png_get_image_width(Png, Info)),
            static_cast<int>(png_get_image_height(Png, Info))};
    Out.Reset(Columns, Rows);
    if (Passes == 1) {
      Row.resize(png_get_rowbytes(Png, Info));
      for (int Y = 0; Y < Size.Height; ++Y) {
        png_read_row(Png, Row.data(), nullptr);
        for (int X = 0; X < Size.Width; ++X) {
          const png_byte* P = &Row[std::size_t(X) * 4];
          const double A = P[3] / 255.0;
          Out.Add(X, Y, Size.Width, Size.Height, Luminance(P[0], P[1], P[2]) * A + 255 * (1 - A));
        }
      }
      Done = true;
    }
  }
  png_destroy_read_struct(&Png, &Info, nullptr);
  std::fclose(F);
  return Done;
}

void BlocksOf(const TDibSection& D, int Columns, int Rows, TBlocks& Out) {
  Out.Reset(Columns, Rows);
  for (int Y = 0; Y < D.Height(); ++Y) {
    const Byte* P = D.ScanLine(Y);
    for (int X = 0; X < D.Width(); ++X, P += 3)
      Out.Add(X, Y, D.Width(), D.Height(), Luminance(P[2], P[1], P[0]));
  }
}

std::unique_ptr<TMetafile> LoadFile(const fs::path& File) {
  auto M = std::make_unique<TMetafile>();
  M->LoadFromFile(File.string());
  return M;
}

std::vector<std::string> Files(const char* Folder, const char* Extension) {
  std::vector<std::string> Names;
  const fs::path Dir = Corpus / Folder;
  // Without the corpus each folder keeps one case of its own name, which then skips.
  if (!fs::is_directory(Dir)) return {std::string(Folder) + "/(no corpus)"};
  for (const auto& E : fs::directory_iterator(Dir))
    if (E.path().extension() == Extension)
      Names.push_back(std::string(Folder) + "/" + E.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::vector<std::string> GoodFiles() {
  auto Names = Files("wmf", ".wmf");
  const auto Emf = Files("emf", ".emf");
  Names.insert(Names.end(), Emf.begin(), Emf.end());
  return Names;
}

std::string TestName(const testing::TestParamInfo<std::string>& Info) {
  std::string Name = Info.param;
  for (char& C : Name)
    if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
  return Name;
}

// References that are another renderer's mistakes, not ours: they are compared for playing
// cleanly only. Each was looked at beside our rendering.
const char* const WrongReferences[] = {
    // The converter fills the open Bézier curve of the arrow as a blue area over the text.
    "emf/test-186.emf",
};

bool ReferenceIsWrong(const std::string& Name) {
  return std::find(std::begin(WrongReferences), std::end(WrongReferences), Name) !=
         std::end(WrongReferences);
}

// How far apart two block grids are: the mean absolute luminance difference.
double Distance(const TBlocks& A, const TBlocks& B) {
  double Sum = 0;
  for (std::size_t I = 0; I < A.Sum.size(); ++I)
    Sum += std::fabs(A.At(I) - B.At(I));
  return Sum / A.Sum.size();
}

// The mean distance that still counts as the same picture at this coarseness.
constexpr double Resemblance = 24;
constexpr int GridColumns = 16;
constexpr int MaxSide = 480;

class GoodMetafiles : public testing::TestWithParam<std::string> {};
class DamagedMetafiles : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(GoodMetafiles, PlayCleanlyAndResembleTheirReference) {
  const fs::path File = Corpus / GetParam();
  if (!fs::exists(File)) GTEST_SKIP() << "no metafile corpus at " << Corpus;
  // Some frames are larger than the default decoding budget allows at their natural size; they
  // are played here at the reference's size, never decoded at their own.
  const TDecodeLimitsScope Budget({MaxPicturePixels, DefaultMaxProgressiveScans});
  const auto M = LoadFile(File);
  ASSERT_GT(M->Width(), 0);
  ASSERT_GT(M->Height(), 0);

  const fs::path Reference = Corpus / "reference" / (File.filename().string() + ".png");
  TPngSize Size;
  TBlocks Theirs;
  // The grid follows the reference's shape; its size is read with the blocks.
  ASSERT_TRUE(ReadReference(Reference, 1, 1, Theirs, Size)) << Reference;
  const int Rows = std::clamp(
      static_cast<int>(std::lround(GridColumns * double(Size.Height) / Size.Width)), 2, 48);
  ASSERT_TRUE(ReadReference(Reference, GridColumns, Rows, Theirs, Size));

  const double Scale = std::min(1.0, double(MaxSide) / std::max(Size.Width, Size.Height));
  const int W = std::max(GridColumns, static_cast<int>(Size.Width * Scale));
  const int H = std::max(Rows, static_cast<int>(Size.Height * Scale));
  TBitmap Target;
  Target.SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    std::memset(Target.ScanLine(Y), 0xFF, Target.Handle()->Stride());
  const TMetafileHeader Header = ReadMetafileHeader(M->Data().data(), M->Data().size());
  EXPECT_TRUE(PlayMetafile(Target.Canvas()->Handle(), M->Data().data(), M->Data().size(), Header,
                           Rect(0, 0, W, H)))
      << "a record was found damaged";
  if (ReferenceIsWrong(GetParam())) return;
  TBlocks Ours;
  BlocksOf(*Target.Handle(), GridColumns, Rows, Ours);
  EXPECT_LT(Distance(Ours, Theirs), Resemblance);
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoodMetafiles, testing::ValuesIn(GoodFiles()), TestName);

TEST_P(DamagedMetafiles, AreRefusedOrPlayAsFarAsTheyAreSound) {
  const fs::path File = Corpus / GetParam();
  if (!fs::exists(File)) GTEST_SKIP() << "no metafile corpus at " << Corpus;
  std::unique_ptr<TMetafile> M;
  try {
    M = LoadFile(File);
  } catch (const EInvalidGraphic& E) {
    EXPECT_NE(E.Message().find("Metafile image is not valid"), std::string::npos);
    return;
  }
  // Drawn in the middle of a larger canvas, nothing lands outside its rectangle.
  const int W = std::clamp(M->Width(), 1, 400), H = std::clamp(M->Height(), 1, 400);
  TBitmap Target;
  Target.SetSize(W + 40, H + 40);
  for (int Y = 0; Y < H + 40; ++Y)
    std::memset(Target.ScanLine(Y), 0x80, Target.Handle()->Stride());
  Target.Canvas()->StretchDraw(Bounds(20, 20, W, H), M.get());
  for (int Y = 0; Y < H + 40; ++Y)
    for (int X = 0; X < W + 40; ++X)
      if (X < 20 || Y < 20 || X >= W + 20 || Y >= H + 20) {
        const Byte* P = Target.ScanLine(Y) + X * 3;
        ASSERT_TRUE(P[0] == 0x80 && P[1] == 0x80 && P[2] == 0x80) << X << "," << Y;
      }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedMetafiles, testing::ValuesIn(Files("emf-damaged", ".emf")),
                         TestName);
