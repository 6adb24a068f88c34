/*
 * Moves and clicks a simulated mouse over overlapping controls and checks which of them hear of
 * it. Tracking builds the controls, parks the mouse on bare form at (190,95) and clears the log,
 * so a test starts with the mouse on Form. Crossings turns the log into signed names and empties
 * it, so a call reports what came since the last one. An enter or leave meant for the control
 * itself has LParam 0, while a parent told about a child gets that child's pointer there.
 */
#include "ControlFixture.h"

namespace ControlTests {

namespace {

// While Transparent is set, answers the hit test with HTTRANSPARENT, so that the search for the
// control under the mouse goes on to what lies below.
class TTransparentControl : public TPaintedControl {
public:
  using TPaintedControl::TPaintedControl;
  bool Transparent = true;
  void WMNCHitTest(TWMNCHitTest& Message) override {
    if (Transparent)
      Message.Result = HTTRANSPARENT;
    else
      TPaintedControl::WMNCHitTest(Message);
  }
};

// Outer (10,10)-(110,90) holds Inner (10,10)-(40,40) (at 20..50 on the form); Over (80,20)-(150,60)
// lies above Outer.
class Tracking : public ControlFixture {
protected:
  TPaintedControl *Outer, *Inner, *Over;
  void SetUp() override {
    ControlFixture::SetUp();
    Outer = Add("Outer", Form.get(), {10, 10, 110, 90}, clRed);
    Inner = Add("Inner", Outer, {10, 10, 40, 40}, clBlue);
    Over = Add("Over", Form.get(), {80, 20, 150, 60}, clLime);
    ShowAndPaint();
    Backend.MouseMove({190, 95});
    Events.clear();
  }
  // Enter and leave messages sent to controls directly, as "+Name" and "-Name".
  std::vector<std::string> Crossings() {
    std::vector<std::string> R;
    for (const auto& E : Events)
      if ((E.Msg == CM_MOUSEENTER || E.Msg == CM_MOUSELEAVE) && E.LParam == 0)
        R.push_back((E.Msg == CM_MOUSEENTER ? "+" : "-") + E.Control);
    Events.clear();
    return R;
  }
};

} // namespace

TEST_F(Tracking, EnterAndLeaveFollowTheControlUnderTheMouse) {
  // The steps build on one another: the control left is the one the step before ended on. A move
  // inside one control, such as (25,25) to (26,26), gives nothing.
  struct {
    TPoint P;
    std::vector<std::string> Expected;
  } Steps[] = {
      {{15, 15}, {"-Form", "+Outer"}},
      {{25, 25}, {"-Outer", "+Inner"}},
      {{26, 26}, {}},
      {{70, 70}, {"-Inner", "+Outer"}},
      {{90, 30}, {"-Outer", "+Over"}}, // Over lies above Outer
      {{140, 30}, {}},
      {{190, 95}, {"-Over", "+Form"}},
  };
  for (const auto& S : Steps) {
    Backend.MouseMove(S.P);
    EXPECT_EQ(Crossings(), S.Expected) << S.P.X << "," << S.P.Y;
  }
}

TEST_F(Tracking, TheParentHearsOfItsChildrenEnteringAndLeaving) {
  Backend.MouseMove({25, 25});
  // The mouse goes from Form straight into Inner, and the news climbs one level at a time: Outer
  // is told of Inner, then Form of Outer and not of Inner.
  std::vector<std::pair<std::string, LPARAM>> Told;
  for (const auto& E : Events)
    if (E.Msg == CM_MOUSEENTER && E.LParam != 0) Told.push_back({E.Control, E.LParam});
  ASSERT_EQ(Told.size(), 2u);
  EXPECT_EQ(Told[0], (std::pair<std::string, LPARAM>{"Outer", reinterpret_cast<LPARAM>(Inner)}));
  EXPECT_EQ(Told[1], (std::pair<std::string, LPARAM>{"Form", reinterpret_cast<LPARAM>(Outer)}));
}

TEST_F(Tracking, TransparentControlsLetTheMouseThrough) {
  // Glass covers the whole form and is added last, so it would take the mouse everywhere if it
  // were not transparent.
  auto* Glass = Add<TTransparentControl>("Glass", Form.get(), {0, 0, 200, 100}, clNone);
  Application().ProcessMessages();
  Events.clear();
  Backend.MouseMove({25, 25});
  EXPECT_EQ(Crossings(), (std::vector<std::string>{"-Form", "+Inner"}));
  Glass->Transparent = false;
  // The changed flag shows at the next hit test, so the mouse has to move for Glass to be entered.
  Backend.MouseMove({26, 25});
  EXPECT_EQ(Crossings(), (std::vector<std::string>{"-Inner", "+Glass"}));
}

TEST_F(Tracking, ADestroyedControlIsForgotten) {
  Backend.MouseMove({25, 25});
  delete Inner;
  Events.clear();
  Backend.MouseMove({26, 26});
  // There is no "-Inner": the tracker must have dropped its pointer when Inner went, or this move
  // would send to a deleted control.
  EXPECT_EQ(Crossings(), (std::vector<std::string>{"+Outer"}));
}

TEST_F(Tracking, WhileCapturedOnlyTheCapturingControlIsTold) {
  Outer->SetControlStyle(Outer->ControlStyle() + TControlStyle{csCaptureMouse});
  Backend.MouseMove({70, 70});
  Crossings();
  Backend.MouseDown({70, 70});
  // Outer still holds the mouse here, yet it is told that the pointer has left its bounds, and
  // told again when it comes back.
  Backend.MouseMove({90, 30}); // over Over, which hears nothing
  EXPECT_EQ(Crossings(), std::vector<std::string>{"-Outer"});
  Backend.MouseMove({70, 70});
  EXPECT_EQ(Crossings(), std::vector<std::string>{"+Outer"});
  Backend.MouseMove({90, 30});
  Crossings();
  Backend.MouseUp({90, 30});
  // The control under the mouse was already taken as Over while it was kept quiet.
  EXPECT_TRUE(Crossings().empty());
  EXPECT_EQ(Application().MouseTracker().MouseControl(), Over);
}

TEST_F(Tracking, ClickAndDoubleClick) {
  int Clicks = 0, DoubleClicks = 0;
  Outer->OnClick = [&](TObject*) { ++Clicks; };
  Outer->OnDblClick = [&](TObject*) { ++DoubleClicks; };
  Backend.Click({70, 70});
  EXPECT_EQ(Clicks, 1);
  // Time passes so that the next press is not paired with the click before it.
  Backend.AdvanceClock(1000);
  Backend.DoubleClick({70, 70});
  // A double click gives one OnClick and one OnDblClick, so Clicks goes from 1 to 2.
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(DoubleClicks, 1);
  Outer->SetControlStyle(Outer->ControlStyle() - TControlStyle{csDoubleClicks});
  Outer->OnDblClick = nullptr;
  // Without csDoubleClicks the window no longer asks for double clicks once it is made again.
  Backend.AdvanceClock(1000);
  Backend.DoubleClick({70, 70});
  // Both presses now count as plain clicks: 2 + 2.
  EXPECT_EQ(Clicks, 4);
}

TEST_F(Tracking, TheCaptureHoldsTheMouseWhileTheButtonIsDown) {
  std::vector<TPoint> Moves;
  std::vector<TShiftState> Shifts;
  int Clicks = 0, Ups = 0;
  Outer->OnMouseMove = [&](TObject*, TShiftState S, Integer X, Integer Y) {
    Moves.push_back({X, Y});
    Shifts.push_back(S);
  };
  Outer->OnClick = [&](TObject*) { ++Clicks; };
  Outer->OnMouseUp = [&](TObject*, TMouseButton B, TShiftState, Integer, Integer) {
    EXPECT_EQ(B, mbLeft);
    ++Ups;
  };
  Backend.MouseMove({70, 70});
  Backend.MouseDown({70, 70});
  EXPECT_TRUE(Outer->ControlState().Contains(csLButtonDown));
  EXPECT_TRUE(Outer->MouseCapture());
  Backend.MouseMove({190, 95});
  ASSERT_FALSE(Moves.empty());
  // Positions stay relative to Outer at (10,10), even beyond its edge: 190 - 10 and 95 - 10.
  EXPECT_EQ(Moves.back(), (TPoint{180, 85}));
  EXPECT_TRUE(Shifts.back().Contains(ssLeft));
  Backend.MouseUp({190, 95});
  EXPECT_EQ(Clicks, 0); // released outside
  EXPECT_EQ(Ups, 1);
  EXPECT_FALSE(Outer->MouseCapture());
  EXPECT_FALSE(Outer->ControlState().Contains(csLButtonDown));
}

TEST_F(Tracking, AGraphicControlGetsTheMouseOfItsParentsWindow) {
  auto* Flat = new TPaintedGraphic(Form.get());
  Flat->SetBounds(5, 50, 20, 20);
  Flat->SetParent(Outer);
  int Clicks = 0;
  TPoint Down;
  Flat->OnClick = [&](TObject*) { ++Clicks; };
  Flat->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
    Down = {X, Y};
  };
  Backend.Click({20, 65});
  EXPECT_EQ(Clicks, 1);
  // From (20,65) on the form, Outer's (10,10) and Flat's (5,50) are taken off, which leaves (5,5).
  EXPECT_EQ(Down, (TPoint{5, 5}));
  EXPECT_EQ(Application().MouseTracker().MouseControl(), Flat);
}

TEST_F(Tracking, AClickHandlerMayFreeItsControl) {
  // Inner goes while its own click is still being handled, so what runs after the handler returns
  // must not touch the control.
  Inner->OnClick = [&](TObject*) { delete Inner; };
  Backend.Click({25, 25});
  EXPECT_EQ(Outer->ControlCount(), 0);
}

} // namespace ControlTests
