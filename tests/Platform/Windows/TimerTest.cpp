/*
 * Checks timer delivery against a clock that the tests move with AdvanceClock, so tick times can
 * be compared exactly. The handlers record GetTickCount while WM_TIMER is being handled.
 */
#include "WindowFixture.h"

namespace WindowTests {

TEST_F(WindowFixture, TimersFireOnTheVirtualClockTickByTick) {
  HWND W = Make("W", nullptr, {0, 0, 10, 10}, clWhite);
  std::vector<std::pair<std::uintptr_t, DWORD>> Ticks;
  Extra = [&](HWND, TMessage& M) {
    if (M.Msg == WM_TIMER) Ticks.push_back({static_cast<std::uintptr_t>(M.WParam), GetTickCount()});
  };
  SetTimer(W, 1, 50);
  SetTimer(W, 2, 30);
  Headless.AdvanceClock(49);
  EXPECT_EQ(Ticks, (std::vector<std::pair<std::uintptr_t, DWORD>>{{2, 30}}));
  // Moves the clock from 49 to 120. Each tick sees its own due time, not 120, and the two timers
  // interleave in due order.
  Headless.AdvanceClock(71);
  EXPECT_EQ(Ticks, (std::vector<std::pair<std::uintptr_t, DWORD>>{
                       {2, 30}, {1, 50}, {2, 60}, {2, 90}, {1, 100}, {2, 120}}));
  KillTimer(W, 2);
  Ticks.clear();
  Headless.AdvanceClock(100);
  EXPECT_EQ(Ticks, (std::vector<std::pair<std::uintptr_t, DWORD>>{{1, 150}, {1, 200}}));
}

TEST_F(WindowFixture, RestartingATimerStartsItsIntervalAgain) {
  HWND W = Make("W", nullptr, {0, 0, 10, 10}, clWhite);
  std::vector<DWORD> Ticks;
  Extra = [&](HWND, TMessage& M) {
    if (M.Msg == WM_TIMER) Ticks.push_back(GetTickCount());
  };
  SetTimer(W, 1, 50);
  Headless.AdvanceClock(40);
  // The timer is now due at 40 + 50 = 90; the old deadline at 50 passes silently.
  SetTimer(W, 1, 50);
  Headless.AdvanceClock(60);
  EXPECT_EQ(Ticks, std::vector<DWORD>{90});
}

TEST_F(WindowFixture, ADestroyedWindowsTimersStop) {
  HWND W = Make("W", nullptr, {0, 0, 10, 10}, clWhite);
  SetTimer(W, 1, 10);
  DestroyWindow(W);
  // TearDown would otherwise destroy W again.
  Windows.clear();
  EXPECT_FALSE(NextTimerDue().has_value());
}

} // namespace WindowTests
