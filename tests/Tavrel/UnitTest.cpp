#include "Platform/Backends/HeadlessBackend.h"
#include "Support/ChannelBuilders.h"
#include "Support/HeadlessScene.h"
#include "Tavrel/HitTimer.h"
#include "Tavrel/Tavrel.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TScreenDescription Screen(Integer Bits, Integer Palette, Integer Width, Integer Height) {
  TScreenDescription S;
  S.BitsPerPixel = Bits;
  S.PaletteSize = Palette;
  S.Width = Width;
  S.Height = Height;
  return S;
}

} // namespace

// The cases sit at the edges: 16 bits and a width of 800 pass even at a height of 480, a width of
// 799 fails, and so does a 32-bit screen with 16 palette entries.
TEST(TavrelUnit, DisplayCheck) {
  struct Case {
    TScreenDescription Screen;
    bool Good;
  } Cases[] = {
      {Screen(8, 256, 1024, 768), false}, {Screen(16, 0, 800, 480), true},
      {Screen(24, 0, 640, 480), false},   {Screen(32, 16, 1024, 768), false},
      {Screen(32, 0, 799, 600), false},   {Screen(24, 0, 800, 600), true},
  };
  for (const auto& C : Cases) {
    THeadlessBackend Backend(C.Screen);
    EXPECT_EQ(Tavrel::CheckMode(), C.Good) << C.Screen.BitsPerPixel << " " << C.Screen.Width;
    ASSERT_EQ(Backend.MessageBoxes().size(), C.Good ? 0u : 1u);
    if (!C.Good) {
      const auto& Box = Backend.MessageBoxes()[0];
      EXPECT_EQ(Box.Text, "The program requires Hi-Color 800x600 video mode or better.\r"
                          "Change your display settings and restart the program.");
      EXPECT_EQ(Box.Caption, "Tavrel");
      EXPECT_EQ(Box.Flags, MB_ICONWARNING);
    }
  }
}

// The 8-bit screen makes the check warn, so a repeated check would show as a second box. The count
// runs 1, 2, 1, 0 and then stays at 0.
TEST(TavrelUnit, InitializationNests) {
  THeadlessBackend Backend(Screen(8, 256, 1024, 768));
  ASSERT_EQ(Tavrel::UnitInitCount(), 0);
  Tavrel::InitializeUnit();
  ASSERT_NE(Tavrel::HitTimer(), nullptr); // created after the warning, all the same
  EXPECT_EQ(Backend.MessageBoxes().size(), 1u);
  Tavrel::THitTimer* Timer = Tavrel::HitTimer();
  Tavrel::InitializeUnit(); // neither a second check nor a second timer
  EXPECT_EQ(Backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(Tavrel::HitTimer(), Timer);
  Tavrel::FinalizeUnit();
  EXPECT_EQ(Tavrel::HitTimer(), Timer);
  Tavrel::FinalizeUnit();
  EXPECT_EQ(Tavrel::HitTimer(), nullptr);
  Tavrel::FinalizeUnit(); // one too many does nothing
  EXPECT_EQ(Tavrel::UnitInitCount(), 0);
}

// A program that starts no unit of its own still gets buttons that light and fade back: each
// button keeps the unit, and so the fade timer, while it exists.
TEST(TavrelUnit, ButtonsFadeInAProgramThatStartsNoUnit) {
  ASSERT_EQ(Tavrel::UnitInitCount(), 0);
  {
    TestSupport::THeadlessScene Scene({0, 0, 100, 100});
    auto* Button = Scene.Add<Tavrel::TButtonLayer>(Scene.Form.get(), Bounds(10, 10, 20, 20));
    Button->SetGlyph(TestSupport::FilledChannel(Channels::cmColorChannel, 20, 20, 1).get());
    Scene.ShowAndPaint();
    Scene.Backend.MouseMove({15, 15});
    Scene.Pump();
    EXPECT_EQ(Button->Power(), Button->GlyphActive());
    Scene.Backend.MouseMove({90, 90});
    Scene.Pump();
    Scene.Backend.AdvanceClock(Tavrel::FadeInterval * Tavrel::FadeSteps);
    EXPECT_EQ(Button->Power(), Button->GlyphInactive());
  }
  EXPECT_EQ(Tavrel::UnitInitCount(), 0); // the last button gave it back
  EXPECT_EQ(Tavrel::HitTimer(), nullptr);
}

TEST(TavrelUnit, ButtonOutlivingTheUnitIsDestroyedSafely) {
  THeadlessBackend Backend;
  auto* Button = new Tavrel::TButtonLayer(nullptr);
  {
    Tavrel::TUnitScope Unit;
    Button->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Tavrel::HitTimer()->StepsLeft(Button), Tavrel::FadeSteps);
    Tavrel::HitTimer()->StopFade(Button);
  }
  delete Button; // after the last finalization: no timer to reach
  SUCCEED();
}
