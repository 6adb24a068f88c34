#include "LayerFixture.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/ObjectText.h"
#include "Tavrel/HitTimer.h"

using namespace LayerFixture;

namespace {

LRESULT HitTest(TControl* C, const TPoint& ClientPoint) {
  return C->Perform(WM_NCHITTEST, 0, PointToLParam(C->ClientToScreen(ClientPoint)));
}

} // namespace

class ButtonTest : public LayerTest {
protected:
  TButtonLayer* AddButton(const TPoint& At) {
    auto* B = Add<TButtonLayer>(Form.get(), Bounds(At.X, At.Y, 5, 5));
    auto Glyph = FilledChannel(Channels::cmColorChannel, 20, 20, 1);
    B->SetGlyph(Glyph.get());
    return B;
  }
  void Hover(TControl* C) { Backend.MouseMove(C->ClientToScreen({10, 10})); }
  void Away() { Backend.MouseMove(Form->ClientToScreen({190, 140})); }
  // The powers after each of the next N ticks.
  std::vector<int> Ticks(TButtonLayer* B, int N) {
    std::vector<int> Powers;
    for (int I = 0; I < N; ++I) {
      Backend.AdvanceClock(FadeInterval);
      Powers.push_back(B->Power());
    }
    return Powers;
  }
};

TEST_F(ButtonTest, NewButtonDefaults) {
  auto* B = Add<TButtonLayer>(Form.get(), Bounds(0, 0, 10, 10));
  EXPECT_EQ(B->Power(), 64);
  EXPECT_EQ(B->GlyphActive(), 255);
  EXPECT_EQ(B->GlyphInactive(), 64);
  EXPECT_EQ(B->MaskAlign(), Channels::aCenter);
  EXPECT_EQ(B->Color(), clNone);
  EXPECT_FALSE(B->ParentColor());
  EXPECT_FALSE(B->Glyph()->Active());
  EXPECT_EQ(B->Glyph()->Mode(), Channels::cmColorChannel);
}

TEST_F(ButtonTest, GlyphSizesTheButtonAndClearingSnapsBackOnce) {
  auto* B = Add<TButtonLayer>(Form.get(), Bounds(3, 4, 10, 10));
  B->SetOffset(0, 2);
  B->SetOffset(1, 3);
  B->SetOffset(2, 4);
  B->SetOffset(3, 5);
  auto Glyph = FilledChannel(Channels::cmColorChannel, 32, 20, 0);
  B->SetGlyph(Glyph.get());
  EXPECT_EQ(B->BoundsRect(), Bounds(3, 4, 38, 28));
  B->SetBounds(3, 4, 60, 60);
  B->SetGlyph(nullptr);
  EXPECT_EQ(B->BoundsRect(), Bounds(3, 4, 38, 28));
  B->SetBounds(3, 4, 70, 70);
  B->SetGlyph(nullptr);
  EXPECT_EQ(B->BoundsRect(), Bounds(3, 4, 70, 70));
}

// A button from a form that stores no Width and Height takes its glyph's size with the offsets,
// as setting the glyph gives, instead of staying 0 x 0 and showing nothing.
TEST_F(ButtonTest, ReadingAGlyphWithoutStoredBoundsTakesTheGlyphsSize) {
  auto* B = Add<TButtonLayer>(Form.get(), Bounds(3, 4, 5, 5));
  B->SetName("B1");
  B->SetOffset(0, 2);
  B->SetOffset(3, 5);
  B->SetGlyph(FilledChannel(Channels::cmColorChannel, 20, 16, 1).get());
  const TRect FromGlyph = Bounds(3, 4, 22, 21);
  ASSERT_EQ(B->BoundsRect(), FromGlyph);
  TMemoryStream Binary;
  WriteComponent(Binary, Form.get());
  Binary.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(Binary, Text);
  std::string Form(reinterpret_cast<const char*>(Text.Memory()),
                   static_cast<std::size_t>(Text.Size()));
  for (const char* Line : {"    Width = ", "    Height = "}) {
    const std::size_t At = Form.find(Line);
    ASSERT_NE(At, std::string::npos) << Line;
    Form.erase(At, Form.find('\n', At) + 1 - At);
  }
  TMemoryStream Stripped;
  Stripped.WriteBuffer(Form.data(), static_cast<Integer>(Form.size()));
  Stripped.SetPosition(0);
  TForm Read(nullptr);
  ReadComponentFile(Stripped, &Read);
  auto* Copy = dynamic_cast<TButtonLayer*>(Read.FindComponent("B1"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->BoundsRect(), FromGlyph);
}

// A button read back from a form file keeps the bounds stored with it over its glyph's size, so
// that a form saved after a resize comes back as it was saved.
TEST_F(ButtonTest, ReadingAGlyphKeepsTheStoredBounds) {
  auto* B = AddButton({3, 4});
  B->SetName("B1");
  B->SetBounds(3, 4, 60, 45);
  TMemoryStream Stream;
  WriteComponent(Stream, Form.get());
  Stream.SetPosition(0);
  TForm Read(nullptr);
  ReadComponent(Stream, &Read);
  auto* Copy = dynamic_cast<TButtonLayer*>(Read.FindComponent("B1"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_TRUE(Copy->Glyph()->Active());
  EXPECT_EQ(Copy->BoundsRect(), Bounds(3, 4, 60, 45));
}

TEST_F(ButtonTest, LightsOnEnterAndFadesInEightTicks) {
  auto* B = AddButton({10, 10});
  ShowAndPaint();
  Hover(B);
  EXPECT_EQ(B->Power(), 255);
  Away();
  EXPECT_EQ(B->Power(), 255); // the power holds until the first tick
  EXPECT_EQ(Ticks(B, 8), (std::vector<int>{231, 207, 183, 159, 135, 111, 87, 64}));
  EXPECT_EQ(HitTimer()->StepsLeft(B), 0);
  EXPECT_FALSE(HitTimer()->Enabled());
}

TEST_F(ButtonTest, FadeRisesWhenInactiveIsAboveActive) {
  auto* B = AddButton({10, 10});
  B->SetGlyphPower(0, 0);
  B->SetGlyphPower(1, 255);
  ShowAndPaint();
  Hover(B);
  EXPECT_EQ(B->Power(), 0);
  Away();
  EXPECT_EQ(Ticks(B, 8), (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 255}));
}

TEST_F(ButtonTest, ReenteringDuringAFadeRelightsAndLeavingRestarts) {
  auto* B = AddButton({10, 10});
  ShowAndPaint();
  Hover(B);
  Away();
  Ticks(B, 3);
  Hover(B);
  EXPECT_EQ(B->Power(), 255);
  EXPECT_EQ(HitTimer()->StepsLeft(B), 0);
  Away();
  EXPECT_EQ(HitTimer()->StepsLeft(B), FadeSteps);
  EXPECT_EQ(Ticks(B, 1), (std::vector<int>{231}));
}

TEST_F(ButtonTest, TwoFadesKeepSeparateCounts) {
  auto* First = AddButton({10, 10});
  auto* Second = AddButton({60, 10});
  ShowAndPaint();
  Hover(First);
  Away();
  Ticks(First, 3);
  Hover(Second);
  Away();
  Ticks(First, 5); // First finishes; Second has had 5 ticks
  EXPECT_EQ(First->Power(), 64);
  EXPECT_EQ(Second->Power(), FadePower(255, 64, 3));
  EXPECT_TRUE(HitTimer()->Enabled());
  EXPECT_EQ(Ticks(Second, 3), (std::vector<int>{FadePower(255, 64, 2), FadePower(255, 64, 1), 64}));
  EXPECT_FALSE(HitTimer()->Enabled());
}

TEST_F(ButtonTest, DestroyedMidFadeLeavesTheTimer) {
  auto* B = AddButton({10, 10});
  ShowAndPaint();
  Hover(B);
  Away();
  Ticks(B, 2);
  delete B;
  EXPECT_FALSE(HitTimer()->Enabled());
  Backend.AdvanceClock(FadeInterval * 10); // nothing left to step
}

TEST_F(ButtonTest, ChangingTheShownPowerChangesWhatIsShown) {
  auto* B = AddButton({10, 10});
  ShowAndPaint();
  B->SetGlyphPower(1, 100); // at rest: the power follows
  EXPECT_EQ(B->Power(), 100);
  Hover(B);
  B->SetGlyphPower(1, 120); // lit: the power stays at GlyphActive
  EXPECT_EQ(B->Power(), 255);
}

TEST_F(ButtonTest, GlyphIsComposedAtThePowerShown) {
  Form->SetColor(clWhite);
  auto* B = Add<TButtonLayer>(Form.get(), Bounds(50, 50, 5, 5));
  auto Glyph = FilledChannel(Channels::cmColorChannel, 2, 1, 0);
  Glyph->Palette()[2] = 255; // entry 0: red
  B->SetGlyph(Glyph.get());
  ShowAndPaint();
  // Red over white at power 64 (MixByte8): blue and green (0 * 64 + 255 * 192) >> 8 = 191.
  EXPECT_EQ(Pixel(50, 50), RGB(255, 191, 191));
  Backend.MouseMove(B->ClientToScreen({0, 0}));
  EXPECT_EQ(Pixel(50, 50), RGB(255, 0, 0)); // power 255: 255 over 255 stays, 0 over 255 gives 0
}

// The hit test places the glyph where the painting lays it, once in the content rectangle (a
// framed mask is not spread over the client rectangle), so a button answers the mouse where its
// glyph shows and nowhere else.
TEST_F(ButtonTest, HitWhereTheGlyphShows) {
  struct TCase {
    TAligns Align;
    std::array<Integer, 4> Offsets;
    enum { NoMask, SameSizeMask, OtherSizeMask } Mask;
  };
  const TCase Cases[] = {
      {Channels::aCenter, {0, 0, 0, 0}, TCase::NoMask},
      {Channels::aCenter, {20, 0, 0, 0}, TCase::NoMask},
      {Channels::aRightDown, {3, 5, 7, 2}, TCase::NoMask},
      {Channels::aFrame, {0, 0, 0, 0}, TCase::NoMask},
      {Channels::aFrameRight, {4, 4, 4, 4}, TCase::NoMask},
      {Channels::aTile, {2, 0, 0, 0}, TCase::NoMask},
      {Channels::aFrame, {0, 0, 0, 0}, TCase::SameSizeMask},
      {Channels::aLeftDown, {6, 0, 0, 3}, TCase::SameSizeMask},
      {Channels::aTile, {0, 0, 0, 0}, TCase::SameSizeMask},
      {Channels::aCenter, {0, 0, 0, 0}, TCase::OtherSizeMask},
  };
  Form->SetColor(clWhite);
  // Palette entry 0 is black: the glyph darkens the white form wherever it is laid.
  auto Glyph = FilledChannel(Channels::cmColorChannel, 12, 8, 0);
  // Opaque in a diagonal half, clear in the other: far from the middle either way.
  auto SameSize = FilledChannel(Channels::cmAlphaChannel, 12, 8, 0);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 12; ++X)
      *SameSize->Seek(X, Y + 1) = X > Y ? 255 : 0;
  auto OtherSize = FilledChannel(Channels::cmAlphaChannel, 5, 5, 255);
  for (const TCase& Case : Cases) {
    auto* B = Add<TButtonLayer>(Form.get(), Bounds(0, 0, 5, 5));
    B->SetGlyph(Glyph.get());
    B->SetMaskAlign(Case.Align);
    for (int I = 0; I < 4; ++I)
      B->SetOffset(I, Case.Offsets[static_cast<std::size_t>(I)]);
    if (Case.Mask == TCase::SameSizeMask) B->SetMask(SameSize.get());
    if (Case.Mask == TCase::OtherSizeMask) B->SetMask(OtherSize.get());
    B->SetBounds(10, 10, 40, 30);
    ShowAndPaint();
    int Hits = 0;
    for (int Y = 0; Y < 30; ++Y)
      for (int X = 0; X < 40; ++X) {
        const bool Shows = Pixel(10 + X, 10 + Y) != clWhite;
        const bool Hit = HitTest(B, {X, Y}) == HTCLIENT;
        Hits += Hit;
        ASSERT_EQ(Hit, Shows) << Channels::AlignName(Case.Align) << " offsets " << Case.Offsets[0]
                              << "," << Case.Offsets[1] << " mask " << Case.Mask << " at " << X
                              << "," << Y;
      }
    // A mask of another size keeps the glyph from being drawn, and from being hit.
    EXPECT_EQ(Hits == 0, Case.Mask == TCase::OtherSizeMask) << Channels::AlignName(Case.Align);
    delete B;
    Pump();
  }
}

// With a glyph, the mask laid with it decides the hit by the same threshold: above 128 only.
TEST_F(ButtonTest, TheGlyphIsHitWhereItsMaskIsAbove128) {
  auto* B = Add<TButtonLayer>(Form.get(), Bounds(10, 10, 5, 5));
  B->SetGlyph(FilledChannel(Channels::cmColorChannel, 4, 1, 1).get());
  B->SetMask(MakeChannel(Channels::cmAlphaChannel, {{127, 128, 129, 255}}).get());
  ShowAndPaint();
  const TPoint At = Channels::AlignRect(B->ClientRect(), {4, 1}, B->MaskAlign()).TopLeft();
  const LRESULT Expected[] = {HTTRANSPARENT, HTTRANSPARENT, HTCLIENT, HTCLIENT};
  for (Integer X = 0; X < 4; ++X)
    EXPECT_EQ(HitTest(B, {At.X + X, At.Y}), Expected[X]) << X;
}

TEST_F(ButtonTest, WithoutAGlyphTheMaskIsHitAsItShapesTheControl) {
  auto* B = Add<TButtonLayer>(Form.get(), Bounds(10, 10, 20, 20));
  ShowAndPaint();
  EXPECT_EQ(HitTest(B, {10, 10}), HTTRANSPARENT); // neither glyph nor mask
  auto Mask = MakeChannel(Channels::cmAlphaChannel, {{128, 129}});
  B->SetMask(Mask.get());
  const TRect A = Channels::AlignRect(B->ClientRect(), Mask->Size(), Channels::aCenter);
  EXPECT_EQ(HitTest(B, A.TopLeft()), HTTRANSPARENT); // exactly 128 is no hit
  EXPECT_EQ(HitTest(B, {A.Left + 1, A.Top}), HTCLIENT);
  EXPECT_EQ(HitTest(B, {0, 0}), HTTRANSPARENT);
  // The designer handles every point as a plain layer does.
  Form->SetDesigning(true);
  EXPECT_EQ(HitTest(B, {0, 0}), HTCLIENT);
}

// A button with a colour and no mask shows its glyph where it takes the mouse: the colour fill
// does not cover it. The glyph lies over the colour as it lies over a ground of that colour, and
// the colour fills the rest.
TEST_F(ButtonTest, AColouredButtonWithoutAMaskShowsItsGlyphOverTheColour) {
  auto Shoot = [&](bool Coloured) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 200, 150);
    Form->SetColor(Coloured ? clBlue : clMaroon);
    auto* B = Add<TButtonLayer>(Form.get(), Bounds(10, 10, 5, 5));
    auto Glyph = FilledChannel(Channels::cmColorChannel, 20, 16, 1);
    Glyph->Palette()[4] = 0x20; // entry 1: blue, green, red
    Glyph->Palette()[5] = 0xC0;
    Glyph->Palette()[6] = 0xF0;
    B->SetGlyph(Glyph.get());
    B->SetBounds(10, 10, 40, 16); // the glyph centred: colour 10 pixels either side
    if (Coloured) B->SetColor(clMaroon);
    ShowAndPaint();
    return std::make_pair(Pixel(12, 15), Pixel(20, 15));
  };
  const auto [GroundMargin, OverGround] = Shoot(false);
  const auto [Margin, OverColour] = Shoot(true);
  EXPECT_EQ(GroundMargin, clMaroon);
  EXPECT_EQ(Margin, clMaroon);
  EXPECT_NE(OverGround, clMaroon); // the glyph shows at all
  EXPECT_EQ(OverColour, OverGround);
}
