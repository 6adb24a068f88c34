/*
 * Sends mouse and keyboard input to a small tree of overlapping windows and checks which window
 * gets which message. Mouse tests follow the path from the hit test, through transparency and
 * capture, to client coordinates and double clicks. Keyboard tests check that the key state
 * changes when messages are taken from the queue, not when the keys are typed. The tests steer the
 * windows through the fixture's Transparent map and Extra hook, and read the results from its Log.
 */
#include "Platform/Windows/Input.h"

#include "WindowFixture.h"

namespace WindowTests {

namespace {

// Root (screen 100,100)-(300,300); Lower and Upper overlap on (50,50)-(100,100) of the root's
// client area; Inner is Upper's child.
class Hits : public WindowFixture {
protected:
  HWND Root, Lower, Upper, Inner;
  void SetUp() override {
    // Root and Lower ask for double clicks while Upper and Inner do not, which the double-click
    // test relies on.
    Root = Make("Root", nullptr, {100, 100, 300, 300}, clWhite, CS_DBLCLKS);
    Lower = Make("Lower", Root, {0, 0, 100, 100}, clRed, CS_DBLCLKS);
    Upper = Make("Upper", Root, {50, 50, 150, 150}, clBlue);
    Inner = Make("Inner", Upper, {40, 40, 60, 60}, clLime);
    PaintWindowTree(Root);
    // Creating and painting the windows has filled the log; each test must see only its own
    // messages.
    Log.clear();
  }
  // Root's client area starts at 100,100 on the screen.
  TPoint Screen(Integer X, Integer Y) const { return {100 + X, 100 + Y}; }
};

} // namespace

TEST_F(Hits, TransparentWindowsPassThePointToTheWindowsBelow) {
  struct {
    bool UpperTransparent, LowerTransparent, InnerTransparent;
    TPoint P;
    const char* Expected;
  } Cases[] = {
      {false, false, false, {75, 75}, "Upper"},
      {true, false, false, {75, 75}, "Lower"},
      {true, true, false, {75, 75}, "Root"},
      {true, false, false, {95, 95}, "Inner"}, // a transparent parent still has opaque children
      {false, false, true, {95, 95}, "Upper"},
      {true, true, true, {95, 95}, "Root"},
      {false, false, false, {250, 250}, ""}, // outside every window
  };
  for (const auto& C : Cases) {
    // All three flags are set in every round, so nothing is left over from the case before.
    Transparent[Upper] = C.UpperTransparent;
    Transparent[Lower] = C.LowerTransparent;
    Transparent[Inner] = C.InnerTransparent;
    HWND Found = WindowFromPoint(Screen(C.P.X, C.P.Y));
    EXPECT_EQ(Found ? Names[Found] : std::string(), C.Expected) << C.P.X << "," << C.P.Y;
  }
}

TEST_F(Hits, TheTopmostWindowIsAskedFirst) {
  Transparent[Upper] = true;
  WindowFromPoint(Screen(75, 75));
  // Inner covers 90 to 110 and is not at this point, and Root is not asked because Lower has
  // already accepted it.
  EXPECT_EQ(Sequence(WM_NCHITTEST), (std::vector<std::string>{"Upper", "Lower"}));
}

TEST_F(Hits, MouseMessagesCarryClientCoordinatesOfTheWindowHit) {
  Headless.MouseMove(Screen(10, 20));
  ASSERT_FALSE(Sequence(WM_MOUSEMOVE).empty());
  EXPECT_EQ(Log.back().Window, "Lower");
  EXPECT_EQ(Log.back().Pos, (TPoint{10, 20}));
  Headless.MouseMove(Screen(95, 95));
  EXPECT_EQ(Log.back().Window, "Inner");
  // Inner starts at 50 + 40 = 90 within the root, so 95 becomes 5.
  EXPECT_EQ(Log.back().Pos, (TPoint{5, 5}));
}

TEST_F(Hits, TheCaptureWindowGetsTheMouseWherever) {
  // The window pressed on takes the capture and gives it up on release, as a button would.
  Extra = [&](HWND H, TMessage& M) {
    if (M.Msg == WM_LBUTTONDOWN) SetCapture(H);
    if (M.Msg == WM_LBUTTONUP) ReleaseCapture();
  };
  Headless.MouseMove(Screen(10, 10));
  Headless.MouseDown(Screen(10, 10));
  Headless.MouseMove(Screen(120, 130)); // over Upper, far outside Lower
  EXPECT_EQ(Log.back().Window, "Lower");
  // Lower sits at the root's origin, so its coordinates equal the root's, even far outside its own
  // 100 x 100.
  EXPECT_EQ(Log.back().Pos, (TPoint{120, 130}));
  Headless.MouseUp(Screen(120, 130));
  EXPECT_EQ(Log.back().Window, "Lower");
  EXPECT_EQ(GetCapture(), nullptr);
  Headless.MouseMove(Screen(121, 130));
  EXPECT_EQ(Log.back().Window, "Upper");
}

TEST_F(Hits, DoubleClicksNeedTheClassStyleTheTimeAndThePlace) {
  // Collects the left-button messages since the last call and clears the log, so each check starts
  // afresh. The range works because down, up and double click have consecutive numbers.
  auto Buttons = [&] {
    std::vector<Cardinal> R;
    for (const auto& E : Log)
      if (E.Msg >= WM_LBUTTONDOWN && E.Msg <= WM_LBUTTONDBLCLK) R.push_back(E.Msg);
    Log.clear();
    return R;
  };
  const std::vector<Cardinal> Double{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
  const std::vector<Cardinal> Twice{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
  Headless.DoubleClick(Screen(10, 10));
  EXPECT_EQ(Buttons(), Double);
  Headless.DoubleClick(Screen(120, 120)); // Upper has no CS_DBLCLKS
  EXPECT_EQ(Buttons(), Twice);
  // Long enough that the next click cannot pair with an earlier one; the same step separates the
  // cases below.
  Headless.AdvanceClock(1000);
  Headless.Click(Screen(10, 10));
  // One past the limit, so the second click counts as a new single click.
  Headless.AdvanceClock(GetDoubleClickTime() + 1);
  Headless.Click(Screen(10, 10));
  EXPECT_EQ(Buttons(), Twice);
  Headless.AdvanceClock(1000);
  Headless.Click(Screen(10, 10));
  Headless.Click(Screen(20, 10)); // too far away
  EXPECT_EQ(Buttons(), Twice);
  Headless.AdvanceClock(1000);
  Headless.Click(Screen(10, 10)); // a third click starts over
  Headless.Click(Screen(10, 10));
  Headless.Click(Screen(10, 10));
  EXPECT_EQ(Buttons(), (std::vector<Cardinal>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                              WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(Hits, NoMouseMessageOutsideEveryClientArea) {
  // The root starts at 100,100, so no window lies under this point.
  Headless.MouseMove({5, 5});
  EXPECT_TRUE(Sequence(WM_MOUSEMOVE).empty());
}

} // namespace WindowTests

namespace WindowTests {

// A program busy while Ctrl+Z was typed takes the four key messages after the keys were all
// released: while it handles Z's, Ctrl must still count as down.
TEST_F(Hits, TheKeyStateFollowsTheKeyMessagesAsTheyAreTaken) {
  SetFocus(Lower);
  PumpMessages();
  std::vector<std::string> Seen;
  // Records whether Ctrl counts as down at the moment each message is handled.
  Extra = [&](HWND, TMessage& M) {
    if (M.Msg == WM_KEYDOWN || M.Msg == WM_KEYUP)
      Seen.push_back(std::string(M.Msg == WM_KEYDOWN ? "down " : "up ") +
                     (M.WParam == VK_CONTROL ? "Ctrl" : "Z") +
                     (KeyIsDown(VK_CONTROL) ? " with Ctrl" : ""));
  };
  // All four keys are queued before any message is taken, so at the end Ctrl is physically up
  // while its press is still waiting.
  for (const auto& [Key, Down] :
       {std::pair<Word, bool>{VK_CONTROL, true}, {'Z', true}, {'Z', false}, {VK_CONTROL, false}})
    InputKey(Key, Down);
  EXPECT_FALSE(KeyIsDown(VK_CONTROL)) << "no message taken yet: as before the keys";
  PumpMessages();
  // The state changes before the handler runs: Ctrl's own press already counts as down, and its
  // own release no longer does.
  EXPECT_EQ(Seen, (std::vector<std::string>{"down Ctrl with Ctrl", "down Z with Ctrl",
                                            "up Z with Ctrl", "up Ctrl"}));
  EXPECT_FALSE(KeyIsDown(VK_CONTROL));
}

// A key typed into a window that goes before its message is taken counts as it is held.
TEST_F(Hits, AKeyTypedIntoAWindowThatGoesCountsAsItIsHeld) {
  HWND Gone = Make("Gone", Root, {200, 0, 210, 10}, clRed);
  SetFocus(Gone);
  PumpMessages();
  InputKey(VK_CONTROL, true);
  // The Ctrl press is still waiting for this window when it is destroyed, so no handler will ever
  // receive it.
  DestroyWindow(Gone);
  Windows.pop_back();
  PumpMessages();
  // The press must still reach the key state, or Ctrl would count as up while it is held.
  EXPECT_TRUE(KeyIsDown(VK_CONTROL)) << "held";
  InputKey(VK_CONTROL, false);
  PumpMessages();
  EXPECT_FALSE(KeyIsDown(VK_CONTROL)) << "released";
}

} // namespace WindowTests
