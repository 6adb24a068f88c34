// Text in metafiles: the face a recorded font gets and the characters its bytes stand for.
#include "MetafileBuilders.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/Text/FontEngine.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/Metafile.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <gtest/gtest.h>
#include <string>

using namespace Platform;
using namespace PictureFixtures;

namespace {

constexpr unsigned ExtCreateFontW = 82, ExtTextOutA = 83, ExtTextOutW = 84;

// The text as the record stores it: bytes, or UTF-16 code units.
struct TRecordedText {
  std::string Bytes;
  std::u16string Wide;
};

// A 200 x 50 pixel picture that writes Text at (4, 4) in a font of Face, 20 pixels high.
Bytes TextPicture(const char* Face, Byte CharSet, const TRecordedText& Text) {
  TEmfBuilder E(5000, 1250);
  Bytes Font;
  Put32(Font, 1); // its handle
  for (unsigned V : {unsigned(-20), 0u, 0u, 0u, 400u})
    Put32(Font, V); // height, width, escapement, orientation, weight
  for (unsigned B : {0u, 0u, 0u, unsigned(CharSet), 0u, 0u, 0u, 0u})
    Font.push_back(static_cast<Byte>(B));
  for (int I = 0; I < 32; ++I)
    Put16(Font, I < int(std::strlen(Face)) ? Byte(Face[I]) : 0);
  E.AddRaw(ExtCreateFontW, Font);
  E.Add(Emr::SelectObject, {1});
  E.Add(Emr::SetBkMode, {1}); // TRANSPARENT

  const bool Wide = Text.Bytes.empty();
  const unsigned Chars = unsigned(Wide ? Text.Wide.size() : Text.Bytes.size());
  Bytes Record;
  for (unsigned V : {0u, 0u, 200u, 50u, 1u, 0u, 0u}) // bounds, graphics mode, scales
    Put32(Record, V);
  for (unsigned V : {4u, 4u, Chars, 76u, 0u, 0u, 0u, 0u, 0u, 0u}) // reference, string, no Dx
    Put32(Record, V);
  if (Wide)
    for (char16_t C : Text.Wide)
      Put16(Record, C);
  else
    Record.insert(Record.end(), Text.Bytes.begin(), Text.Bytes.end());
  E.AddRaw(Wide ? ExtTextOutW : ExtTextOutA, Record);
  return E.Finish();
}

// The picture played over white at its size, as 0xRRGGBB pixels.
std::vector<unsigned> Played(const Bytes& File) {
  TMemoryStream S;
  S.WriteBuffer(File.data(), static_cast<Integer>(File.size()));
  S.SetPosition(0);
  TMetafile M;
  M.LoadFromStream(S);
  TBitmap B;
  B.SetSize(200, 50);
  for (int Y = 0; Y < 50; ++Y)
    std::memset(B.ScanLine(Y), 0xFF, B.Handle()->Stride());
  B.Canvas()->StretchDraw(Rect(0, 0, 200, 50), &M);
  std::vector<unsigned> Pixels;
  for (int Y = 0; Y < 50; ++Y)
    for (int X = 0; X < 200; ++X)
      Pixels.push_back(PixelAt(*B.Handle(), X, Y) & 0xFFFFFF);
  return Pixels;
}

bool Blank(const std::vector<unsigned>& Pixels) {
  return std::all_of(Pixels.begin(), Pixels.end(), [](unsigned P) { return P == 0xFFFFFF; });
}

TEST(MetafileText, ByteTextIsDecodedByTheRecordedFontsCharacterSet) {
  struct TCase {
    Byte CharSet;
    const char* Bytes;
    std::u16string Unicode;
  };
  for (const TCase& C : {TCase{RUSSIAN_CHARSET, "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
                         TCase{GREEK_CHARSET, "\xC1\xE8\xDE\xED\xE1", u"Αθήνα"},
                         TCase{EASTEUROPE_CHARSET, "\x8Esk\xFD", u"Žský"}}) {
    const auto Reference = Played(TextPicture("Arial", C.CharSet, {"", C.Unicode}));
    ASSERT_FALSE(Blank(Reference));
    EXPECT_EQ(Played(TextPicture("Arial", C.CharSet, {C.Bytes, u""})), Reference) << int(C.CharSet);
  }
}

TEST(MetafileText, SymbolTextDrawsItsSigns) {
  // The bytes and the private-use codes draw the same signs, not Latin letters; where no face
  // has Symbol's layout they are the Greek letters and signs of the fallback face.
  const auto Bytes = Played(TextPicture("Symbol", SYMBOL_CHARSET, {"a+b\xA3\xA5", u""}));
  ASSERT_FALSE(Blank(Bytes));
  EXPECT_EQ(Played(TextPicture("Symbol", SYMBOL_CHARSET, {"", u"\uF061\uF02B\uF062\uF0A3\uF0A5"})),
            Bytes);
  EXPECT_NE(Played(TextPicture("DejaVu Sans", ANSI_CHARSET, {"a+b\xA3\xA5", u""})), Bytes);
  LOGFONTA Symbol;
  std::strcpy(Symbol.lfFaceName, "Symbol");
  if (RealizeFont(Symbol)->FamilyName() == "DejaVu Sans") {
    EXPECT_EQ(Played(TextPicture("DejaVu Sans", ANSI_CHARSET, {"", u"\u03B1+\u03B2\u2264\u221E"})),
              Bytes);
  }
}

TEST(MetafileText, AFamilyIsDrawnInItsMetricCompatibleSubstitute) {
  const TRecordedText Text{"Quarterly figures", u""};
  const auto Calibri = Played(TextPicture("Calibri", ANSI_CHARSET, Text));
  EXPECT_EQ(Calibri, Played(TextPicture("Carlito", ANSI_CHARSET, Text)));
  EXPECT_NE(Calibri, Played(TextPicture("DejaVu Sans", ANSI_CHARSET, Text)));
  EXPECT_EQ(Played(TextPicture("Cambria", ANSI_CHARSET, Text)),
            Played(TextPicture("Caladea", ANSI_CHARSET, Text)));
}

} // namespace
