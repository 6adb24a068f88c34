// The SDL2 backend under SDL's dummy video driver: windows open for shown forms, paint passes
// reach the window, SDL's events reach the controls and timers run on SDL's clock. The test
// pushes real SDL events, so it includes SDL itself.
#include "Platform/Backends/SdlBackend.h"

#include "Platform/Controls/Controls.h"
#include "Platform/StdCtrls/Edit.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Window.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

class SdlBackendFixture : public ::testing::Test {
protected:
  std::unique_ptr<TSdlBackend> Sdl;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Sdl = std::make_unique<TSdlBackend>();
  }
  void TearDown() override {
    PumpMessages();
    Sdl.reset();
  }

  // Lets the backend deliver what SDL has queued, then handles the messages.
  void Deliver() {
    Sdl->WaitForInput(0);
    PumpMessages();
  }

  void PushMouse(HWND Window, Uint32 Type, int X, int Y) {
    SDL_Event E{};
    E.type = Type;
    if (Type == SDL_MOUSEMOTION) {
      E.motion.windowID = Sdl->SdlWindowId(Window);
      E.motion.x = X;
      E.motion.y = Y;
    } else {
      E.button.windowID = Sdl->SdlWindowId(Window);
      E.button.button = SDL_BUTTON_LEFT;
      E.button.state = Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      E.button.x = X;
      E.button.y = Y;
    }
    ASSERT_EQ(SDL_PushEvent(&E), 1);
  }
};

TEST_F(SdlBackendFixture, AShownFormGetsAWindowAndItsPaintIsPresented) {
  TForm Form(nullptr);
  Form.SetBounds(10, 10, 200, 120);
  EXPECT_EQ(Sdl->SdlWindowId(Form.Handle()), 0u) << "no window before the form shows";
  Form.Show();
  PumpMessages();
  EXPECT_NE(Sdl->SdlWindowId(Form.Handle()), 0u);
  EXPECT_GT(Sdl->PresentCount(), 0);
  const int Before = Sdl->PresentCount();
  Form.Invalidate();
  PumpMessages();
  EXPECT_GT(Sdl->PresentCount(), Before) << "every paint pass is shown";
  Form.Hide();
  PumpMessages();
  EXPECT_EQ(Sdl->SdlWindowId(Form.Handle()), 0u);
}

TEST_F(SdlBackendFixture, SdlMouseEventsReachTheControlUnderThem) {
  TForm Form(nullptr);
  Form.SetBorderStyle(bsNone);
  Form.SetBounds(0, 0, 200, 120);
  TCustomControl* Child = new TCustomControl(&Form);
  Child->SetBounds(50, 40, 60, 30);
  Child->SetParent(&Form);
  std::vector<TPoint> Downs;
  int Clicks = 0;
  Child->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
    Downs.push_back({X, Y});
  };
  Child->OnClick = [&](TObject*) { ++Clicks; };
  Form.Show();
  PumpMessages();
  const HWND Window = Form.Handle();
  PushMouse(Window, SDL_MOUSEMOTION, 60, 50);
  PushMouse(Window, SDL_MOUSEBUTTONDOWN, 60, 50);
  PushMouse(Window, SDL_MOUSEBUTTONUP, 60, 50);
  Deliver();
  ASSERT_EQ(Downs.size(), 1u);
  EXPECT_EQ(Downs[0], Point(10, 10)) << "in the control's client coordinates";
  EXPECT_EQ(Clicks, 1);
}

// Typed text arrives from SDL as UTF-8 and reaches the control in the code page: "€" becomes the
// code page's euro, and U+0080, which the code page lacks, becomes '?' like any such character
// instead of passing through as a raw byte.
TEST_F(SdlBackendFixture, TypedTextReachesTheFocusedControlInTheAnsiCodePage) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 200, 120);
  TEdit* Edit = new TEdit(&Form);
  Edit->SetBounds(10, 10, 150, 24);
  Edit->SetParent(&Form);
  Form.Show();
  PumpMessages();
  Edit->SetFocus();
  SDL_Event E{};
  E.type = SDL_TEXTINPUT;
  E.text.windowID = Sdl->SdlWindowId(Form.Handle());
  std::strcpy(E.text.text, "\xE2\x82\xAC"
                           "\xC3\xA9"
                           "\xE4\xB8\xAD"
                           "\xC2\x80"
                           "A");
  ASSERT_EQ(SDL_PushEvent(&E), 1);
  Deliver();
  EXPECT_EQ(Edit->Text(), "\x80\xE9??A") << "euro, e acute, a CJK character, U+0080, A";
}

TEST_F(SdlBackendFixture, ClosingTheSdlWindowClosesTheForm) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 100, 80);
  bool Closed = false;
  Form.OnClose = [&](TObject*, TCloseAction& Action) {
    Closed = true;
    Action = caHide;
  };
  Form.Show();
  PumpMessages();
  SDL_Event E{};
  E.type = SDL_WINDOWEVENT;
  E.window.event = SDL_WINDOWEVENT_CLOSE;
  E.window.windowID = Sdl->SdlWindowId(Form.Handle());
  ASSERT_EQ(SDL_PushEvent(&E), 1);
  Deliver();
  EXPECT_TRUE(Closed);
  EXPECT_FALSE(Form.Visible());
}

TEST_F(SdlBackendFixture, ResizingTheSdlWindowResizesTheForm) {
  TForm Form(nullptr);
  Form.SetBorderStyle(bsSingle);
  Form.SetBounds(0, 0, 100, 80);
  Form.Show();
  PumpMessages();
  SDL_Event E{};
  E.type = SDL_WINDOWEVENT;
  E.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  E.window.windowID = Sdl->SdlWindowId(Form.Handle());
  E.window.data1 = 150;
  E.window.data2 = 90;
  ASSERT_EQ(SDL_PushEvent(&E), 1);
  Deliver();
  EXPECT_EQ(Form.ClientWidth(), 150);
  EXPECT_EQ(Form.ClientHeight(), 90);
}

TEST_F(SdlBackendFixture, TimersFireOnSdlsClock) {
  TTimer Timer(nullptr);
  int Ticks = 0;
  Timer.SetInterval(20);
  Timer.SetOnTimer([&](TObject*) { ++Ticks; });
  const DWORD Start = GetTickCount();
  // The loop waits in the backend until the timer is due; no test clock is involved.
  while (Ticks < 2 && GetTickCount() - Start < 5000)
    Application().HandleMessage();
  EXPECT_GE(Ticks, 2);
  EXPECT_GT(GetTickCount(), Start) << "the clock is SDL's and moves by itself";
}

} // namespace

namespace {

// A request to end the program (SIGTERM, SIGINT) arrives from SDL as SDL_QUIT: it ends the
// message loop as WM_QUIT does.
TEST_F(SdlBackendFixture, AQuitRequestEndsTheMessageLoop) {
  SDL_Event E{};
  E.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&E), 1);
  Sdl->WaitForInput(0);
  MSG Msg{};
  ASSERT_TRUE(PeekMessage(Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(Msg.message, WM_QUIT);
}

} // namespace
