// Hostile metafiles, small files whose records ask for huge work: fonts tens of thousands of
// pixels high, pens wider than the picture, dashed lines running far past it, thousands of large
// text records, nested saves of a complex clip, hundreds of fonts of hundreds of glyphs. Each
// plays at its own size and at 800 x 600 within a generous bound of memory and processor time, a
// guard against work that grows with what the records ask rather than with what the picture
// shows.
#include "MetafileBuilders.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/Metafile.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

using namespace Platform;
using namespace PictureFixtures;

namespace {

constexpr unsigned ExtCreateFontW = 82, ExtTextOutW = 84, CreatePen = 38, Polyline16 = 87,
                   ExcludeClip = 29;

// The peak memory and the processor time a piece of work adds to the process.
struct TCost {
  double Seconds = 0;
  long PeakKilobytes = 0;
};

template <typename TWork> TCost CostOf(TWork Work) {
  rusage Before{}, After{};
  getrusage(RUSAGE_SELF, &Before);
  Work();
  getrusage(RUSAGE_SELF, &After);
  auto Seconds = [](const rusage& U) {
    return U.ru_utime.tv_sec + U.ru_stime.tv_sec + (U.ru_utime.tv_usec + U.ru_stime.tv_usec) / 1e6;
  };
  return {Seconds(After) - Seconds(Before), After.ru_maxrss - Before.ru_maxrss};
}

// Far beyond what the pictures below need when only what they show is worked out.
constexpr double MaxSeconds = 30;
// The sanitizer build runs the same work slower, and takes far more memory for it (freed blocks
// wait in a quarantine of up to 256 MB, every block has guard zones and a recorded stack).
#if defined(__SANITIZE_ADDRESS__)
constexpr double SanitizerSlowdown = 4;
constexpr long SanitizerKilobytes = 640 * 1024;
#else
constexpr double SanitizerSlowdown = 1;
constexpr long SanitizerKilobytes = 0;
#endif
constexpr long MaxKilobytes = 128 * 1024 + SanitizerKilobytes;

// Plays the picture at its size and stretched to 800 x 600, and answers what it cost; the
// pictures must show something.
TCost PlayBothSizes(const Bytes& File, int Width, int Height) {
  TMemoryStream S;
  S.WriteBuffer(File.data(), static_cast<Integer>(File.size()));
  S.SetPosition(0);
  TMetafile M;
  M.LoadFromStream(S);
  long Ink = 0;
  const TCost Cost = CostOf([&] {
    for (const TPoint Size : {TPoint{Width, Height}, TPoint{800, 600}}) {
      TBitmap B;
      B.SetSize(Size.X, Size.Y);
      for (int Y = 0; Y < Size.Y; ++Y)
        std::memset(B.ScanLine(Y), 0xFF, B.Handle()->Stride());
      B.Canvas()->StretchDraw(Rect(0, 0, Size.X, Size.Y), &M);
      for (int Y = 0; Y < Size.Y; ++Y)
        for (int X = 0; X < Size.X; ++X)
          Ink += (PixelAt(*B.Handle(), X, Y) & 0xFFFFFF) != 0xFFFFFF;
    }
  });
  EXPECT_GT(Ink, 0);
  return Cost;
}

void ExpectBounded(const TCost& C, double Seconds = MaxSeconds) {
  EXPECT_LT(C.Seconds, Seconds);
  EXPECT_LT(C.PeakKilobytes, MaxKilobytes);
}

void AddFont(TEmfBuilder& E, unsigned Handle, int Height, const char* Face) {
  Bytes F;
  Put32(F, Handle);
  for (unsigned V : {unsigned(Height), 0u, 0u, 0u, 400u})
    Put32(F, V);
  for (int I = 0; I < 8; ++I)
    F.push_back(0);
  for (int I = 0; I < 32; ++I)
    Put16(F, I < int(std::strlen(Face)) ? Byte(Face[I]) : 0);
  E.AddRaw(ExtCreateFontW, F);
  E.Add(Emr::SelectObject, {Handle});
}

// Text at (X, Y); with AllAtOnePlace every character is advanced by nothing, so that all of
// them are drawn over the first.
void AddText(TEmfBuilder& E, int X, int Y, const std::u16string& Text, bool AllAtOnePlace = false) {
  Bytes R;
  for (unsigned V : {0u, 0u, 200u, 50u, 1u, 0u, 0u})
    Put32(R, V);
  const unsigned TextBytes = unsigned(Text.size() + Text.size() % 2) * 2;
  for (unsigned V : {unsigned(X), unsigned(Y), unsigned(Text.size()), 76u, 0u, 0u, 0u, 0u, 0u,
                     AllAtOnePlace ? 76 + TextBytes : 0u})
    Put32(R, V);
  for (char16_t C : Text)
    Put16(R, C);
  if (Text.size() % 2) Put16(R, 0);
  for (std::size_t I = 0; AllAtOnePlace && I < Text.size(); ++I)
    Put32(R, 0);
  E.AddRaw(ExtTextOutW, R);
}

TEST(MetafileCost, HugeFontsCostWhatTheyShow) {
  // Two faces at the largest height a record can give, lines of a thousand different Latin,
  // Greek and Cyrillic letters each, across the picture and far beyond it.
  std::u16string Letters;
  for (char16_t C = 0x21; C < 0x7F; ++C)
    Letters += C;
  for (char16_t C = 0x391; C < 0x3CF; ++C)
    Letters += C;
  for (char16_t C = 0x410; C < 0x450; ++C)
    Letters += C;
  TEmfBuilder E(5000, 1250);
  for (unsigned Face = 0; Face < 2; ++Face) {
    AddFont(E, Face + 1, -32767, Face == 0 ? "Arial" : "Times New Roman");
    for (int Line = 0; Line < 40; ++Line) {
      std::u16string Text;
      while (Text.size() < 1000)
        Text += Letters.substr(std::size_t(Line * 7) % Letters.size());
      AddText(E, -3000 + 150 * Line, -1500 + 20 * Line, Text.substr(0, 1000));
    }
  }
  ExpectBounded(PlayBothSizes(E.Finish(), 200, 50));
}

// A polyline of Count points from a fixed sequence, each coordinate within [Low, High].
void AddPolyline(TEmfBuilder& E, int Count, int Low, int High) {
  Bytes R(16, 0); // bounds
  Put32(R, unsigned(Count));
  unsigned Seed = 12345;
  auto Next = [&] {
    Seed = Seed * 1103515245 + 12345;
    return Low + int((Seed >> 8) % unsigned(High - Low + 1));
  };
  for (int I = 0; I < 2 * Count; ++I)
    Put16(R, unsigned(Next()) & 0xFFFF);
  E.AddRaw(Polyline16, R);
}

TEST(MetafileCost, PensWiderThanThePictureAndDashesPastItCostWhatTheyShow) {
  // A path of sixty thousand points inside the picture drawn with a pen thousands of times
  // wider than it, then dotted lines zigzagging far beyond it.
  TEmfBuilder E(5000, 5000);
  E.Add(CreatePen, {1, 0, 30000, 0, 0x0000FF});
  E.Add(Emr::SelectObject, {1});
  AddPolyline(E, 60000, 0, 200);
  E.Add(CreatePen, {2, 2, 1, 0, 0xFF0000}); // PS_DOT
  E.Add(Emr::SelectObject, {2});
  AddPolyline(E, 60000, -32000, 32000);
  ExpectBounded(PlayBothSizes(E.Finish(), 200, 200));
}

// A picture of 200 x 150 mm (756 x 567 pixels at its own size).
constexpr int FrameWidth = 20000, FrameHeight = 15000;

Bytes ManyLargeTextRecords() {
  // Characters no installed face has, so each is drawn as the missing-glyph box, about as high
  // as the picture, over an opaque background.
  TEmfBuilder E(FrameWidth, FrameHeight);
  AddFont(E, 1, -900, "Arial");
  for (int I = 0; I < 1600; ++I)
    AddText(E, I * 37 % 400 - 200, I * 53 % 300 - 150, u"\uE000\uE001\uE002\u4E00\u4E01");
  return E.Finish();
}

Bytes NestedSavesOfAComplexClip() {
  TEmfBuilder E(FrameWidth, FrameHeight);
  for (int Y = 0; Y < 600; Y += 4)
    for (int X = 0; X < 800; X += 40)
      E.Add(ExcludeClip, {unsigned(X), unsigned(Y), unsigned(X + 20), unsigned(Y + 1)});
  for (int I = 0; I < 20000; ++I)
    E.Add(Emr::SaveDC, {});
  E.Add(Emr::CreateBrush, {1, 0, 0x603010, 0});
  E.Add(Emr::SelectObject, {1});
  E.Add(Emr::Rectangle, {0, 0, 800, 600});
  return E.Finish();
}

Bytes ManyFontsOfManyGlyphs() {
  // Hundreds of sizes of three faces, each drawing two hundred letters one over the other.
  std::u16string Letters;
  for (char16_t C = 0x21; C < 0x7F; ++C)
    Letters += C;
  for (char16_t C = 0x410; C < 0x450; ++C)
    Letters += C;
  for (char16_t C = 0x391; C < 0x3C0; ++C)
    Letters += C;
  const char* Faces[] = {"Arial", "Times New Roman", "Courier New"};
  TEmfBuilder E(FrameWidth, FrameHeight);
  for (int Size = 0; Size < 300; ++Size) {
    AddFont(E, 1 + Size % 2, -(60 + Size * 190 / 300), Faces[Size % 3]);
    AddText(E, 100, 100, Letters, true);
  }
  return E.Finish();
}

TEST(MetafileCost, HostileRecordsCostWhatThePictureShows) {
  // The text records take a second here when each is painted a row at a time, over ten when
  // painted pixel by pixel: their bound is closer. The peak memory only grows, so the cases
  // come in the order of the memory they would take unbounded.
  const struct {
    const char* Name;
    Bytes (*Make)();
    double Seconds;
  } Cases[] = {
      {"many large text records", ManyLargeTextRecords, 6 * SanitizerSlowdown},
      {"many fonts of many glyphs", ManyFontsOfManyGlyphs, MaxSeconds},
      {"nested saves of a complex clip", NestedSavesOfAComplexClip, MaxSeconds},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const Bytes File = C.Make();
    EXPECT_LT(File.size(), 1u << 20);
    ExpectBounded(PlayBothSizes(File, 756, 567), C.Seconds);
  }
}

} // namespace
