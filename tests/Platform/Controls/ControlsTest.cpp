/*
 * Tests controls on the headless backend: when windows are made and how they stack, which messages
 * a changed property sends, how colours and fonts pass from parent to child, what is painted, and
 * how timers, message boxes and handler errors behave. Tests that need windows add controls to the
 * fixture's form and then call ShowAndPaint, because no control has a window before that. Later
 * changes are checked through pixels, paint counts or the backend's records. The message tests
 * read the fixture's Events log and clear it after setup, so that only the calls under test are
 * counted.
 */
#include "ControlFixture.h"
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Windows/MessageQueue.h"

#include <cstring>
#include <map>

namespace ControlTests {

TEST_F(ControlFixture, ANewControlHasThePlatformsDefaultStyle) {
  // The control has no owner and no parent, so the style comes from its construction alone. The
  // whole set is compared, so an additional flag fails the test too.
  TPaintedControl C(nullptr);
  EXPECT_EQ(C.ControlStyle(),
            (TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks}));
}

TEST_F(ControlFixture, AWindowComesWithShowingTheForm) {
  auto* Shown = Add("Shown", Form.get(), {0, 0, 10, 10}, clRed);
  auto* Hidden = Add("Hidden", Form.get(), {0, 0, 10, 10}, clRed);
  Hidden->SetVisible(false);
  EXPECT_FALSE(Form->HandleAllocated());
  EXPECT_FALSE(Shown->HandleAllocated());
  ShowAndPaint();
  EXPECT_TRUE(Form->HandleAllocated());
  EXPECT_TRUE(Shown->HandleAllocated());
  EXPECT_FALSE(Hidden->HandleAllocated());
  // The parent has its window by now, so becoming visible is enough to make the child's window,
  // with no second ShowAndPaint.
  Hidden->SetVisible(true);
  EXPECT_TRUE(Hidden->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(Hidden->Handle()));
}

// A window made late goes into the stacking order where its control is, below the windows of
// the controls above it, whichever of them have windows already.
TEST_F(ControlFixture, AWindowMadeLateTakesItsControlsPlaceInTheStack) {
  struct TCase {
    const char* Hidden;    // the controls hidden when the form is shown
    const char* ShownThen; // the order they are shown in
  } Cases[] = {{"B", "B"},   {"A", "A"},     {"E", "E"},        {"BD", "DB"},
               {"BD", "BD"}, {"ACE", "ECA"}, {"ABCDE", "CAEBD"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Hidden + std::string(" shown as ") + Case.ShownThen);
    // Each case needs controls that have never had a window, so it starts with a new form. The
    // border and bounds are set again because the fixture set them up only for its own form.
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect({0, 0, 200, 100});
    std::map<char, TPaintedControl*> Controls;
    for (char Name = 'A'; Name <= 'E'; ++Name) {
      Controls[Name] = Add(std::string(1, Name), Form.get(), {0, 0, 10, 10}, clRed);
      if (std::strchr(Case.Hidden, Name) != nullptr) Controls[Name]->SetVisible(false);
    }
    ShowAndPaint();
    // For "BD" shown as "DB", A, C and E already have windows; D's must go in between C and E,
    // then B's between A and C.
    for (const char* Name = Case.ShownThen; *Name != 0; ++Name)
      Controls[*Name]->SetVisible(true);
    std::vector<HWND> Expected;
    // The map iterates by name, A to E, which is also the order in which the controls were added.
    for (const auto& [Name, C] : Controls)
      Expected.push_back(C->Handle());
    EXPECT_EQ(GetChildWindows(Form->Handle()), Expected);
  }
}

TEST_F(ControlFixture, AChildWithoutParentWindowCannotHaveOne) {
  TPaintedControl Orphan(nullptr);
  Orphan.SetParent(nullptr);
  TForm Other(nullptr);
  TPaintedControl Child(nullptr);
  // Other is never shown, so Child has a parent but no window to live in, and setting the parent
  // must not force one into being.
  Child.SetParent(&Other);
  EXPECT_FALSE(Child.HandleAllocated());
  Child.SetParent(nullptr);
  // With no parent at all, asking for the handle raises an error instead of making a window.
  EXPECT_THROW(Orphan.Handle(), EInvalidOperation);
}

TEST_F(ControlFixture, ComponentMessagesAreSentWhenTheValueChanges) {
  auto* C = Add("C", Form.get(), {0, 0, 10, 10}, clRed);
  Events.clear();
  C->SetVisible(false);
  // The second call with the same value must send nothing; the same goes for the text and colour
  // below.
  C->SetVisible(false);
  C->SetText("x");
  C->SetText("x");
  C->SetEnabled(false);
  C->SetColor(clBlue);
  C->SetColor(clBlue);
  // The font is changed in place, not assigned to the control, yet the control must still get its
  // message and stop following the parent's font.
  C->Font()->SetColor(clRed);
  EXPECT_EQ(Received(CM_VISIBLECHANGED).size(), 1u);
  EXPECT_EQ(Received(CM_TEXTCHANGED).size(), 1u);
  EXPECT_EQ(Received(CM_ENABLEDCHANGED).size(), 1u);
  EXPECT_EQ(Received(CM_COLORCHANGED).size(), 1u);
  EXPECT_EQ(Received(CM_FONTCHANGED).size(), 1u);
  EXPECT_EQ(C->Caption(), "x");
  EXPECT_FALSE(C->ParentColor());
  EXPECT_FALSE(C->ParentFont());
}

TEST_F(ControlFixture, ColourAndFontFollowTheParentWhileParentColorAndParentFontHold) {
  auto* Panel = Add("Panel", Form.get(), {0, 0, 100, 100}, clRed);
  // Built without Add, which sets a colour and would thereby end ParentColor.
  auto* Follower = new TPaintedControl(Form.get());
  Follower->SetName("Follower");
  Follower->SetParent(Panel);
  auto* Own = Add("Own", Panel, {0, 0, 10, 10}, clLime);
  Watch(Follower);
  EXPECT_EQ(Follower->Color(), clRed); // taken when it was inserted
  Events.clear();
  Panel->SetColor(clBlue);
  Panel->Font()->SetName("Arial");
  EXPECT_EQ(Follower->Color(), clBlue);
  EXPECT_TRUE(Follower->ParentColor());
  EXPECT_EQ(Own->Color(), clLime);
  EXPECT_EQ(Follower->Font()->Name(), "Arial");
  EXPECT_TRUE(Follower->ParentFont());
  EXPECT_EQ(Own->Font()->Name(), "Arial"); // Own's font still follows
  // Panel gets the message before the child that follows it. Own is logged too but has its own
  // colour, so it gets none.
  EXPECT_EQ(Received(CM_COLORCHANGED), (std::vector<std::string>{"Panel", "Follower"}));
  EXPECT_EQ(Panel->Brush()->Color(), clBlue);
  // Switching ParentColor off keeps the current blue while Panel turns yellow; switching it on
  // again takes Panel's colour at once.
  Follower->SetParentColor(false);
  Panel->SetColor(clYellow);
  EXPECT_EQ(Follower->Color(), clBlue);
  Follower->SetParentColor(true);
  EXPECT_EQ(Follower->Color(), clYellow);
}

TEST_F(ControlFixture, SnapshotShowsTheFormAndItsControls) {
  Form->SetColor(clBtnFace);
  Add("Red", Form.get(), {10, 10, 40, 30}, clRed);
  auto* Blue = Add("Blue", Form.get(), {30, 20, 60, 50}, clBlue);
  Add("Green", Blue, {5, 5, 10, 10}, clLime);
  auto* Flat = new TPaintedGraphic(Form.get());
  Flat->SetBounds(100, 10, 20, 20);
  Flat->SetColor(clYellow);
  Flat->SetParent(Form.get());
  ShowAndPaint();
  const auto Shot = Backend.Snapshot(Form->Handle());
  ASSERT_EQ(Shot->Width(), 200);
  ASSERT_EQ(Shot->Height(), 100);
  // Tests the topmost control first, since the areas overlap. Green lies at 5 to 10 inside Blue,
  // whose corner is at 30, 20, so it covers x 35 to 39 and y 25 to 29 of the form.
  auto Expected = [&](Integer X, Integer Y) {
    if (X >= 35 && X < 40 && Y >= 25 && Y < 30) return clLime;
    if (X >= 30 && X < 60 && Y >= 20 && Y < 50) return clBlue;
    if (X >= 10 && X < 40 && Y >= 10 && Y < 30) return clRed;
    if (X >= 100 && X < 120 && Y >= 10 && Y < 30) return clYellow;
    // A system colour has to be resolved to its RGB value before it can equal a pixel.
    return ColorToRGB(clBtnFace);
  };
  // Mismatches are counted so that a bad picture gives one failure, not up to 20,000.
  int Wrong = 0;
  for (Integer Y = 0; Y < Shot->Height(); ++Y)
    for (Integer X = 0; X < Shot->Width(); ++X) {
      // Three bytes a pixel, in the order blue, green, red.
      const Byte* P = Shot->ScanLine(Y) + X * 3;
      if (RGB(P[2], P[1], P[0]) != Expected(X, Y)) ++Wrong;
    }
  EXPECT_EQ(Wrong, 0);
}

TEST_F(ControlFixture, OnlyTheInvalidControlIsPaintedAgain) {
  auto* A = Add("A", Form.get(), {10, 10, 40, 30}, clRed);
  auto* B = Add("B", Form.get(), {50, 10, 80, 30}, clBlue);
  ShowAndPaint();
  // Only the difference counts, so the test does not depend on how often showing the form paints.
  const int PaintsOfA = A->Paints, PaintsOfB = B->Paints;
  B->SetColor(clLime);
  Application().ProcessMessages();
  EXPECT_EQ(A->Paints, PaintsOfA);
  EXPECT_EQ(B->Paints, PaintsOfB + 1);
  EXPECT_EQ(Backend.Pixel(Form->Handle(), 60, 20), clLime);
}

TEST_F(ControlFixture, PaintToDrawsTheControlAndItsChildrenAtTheOffset) {
  auto* Outer = Add("Outer", Form.get(), {0, 0, 20, 20}, clRed);
  Add("Inner", Outer, {10, 10, 20, 20}, clBlue);
  ShowAndPaint();
  HDC DC = CreateCompatibleDC(nullptr);
  BITMAPINFO Info{};
  // The negative height makes the bitmap top-down.
  Info.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -40, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* Bits = nullptr;
  HBITMAP Target = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  SelectObject(DC, Target);
  Outer->PaintTo(DC, 5, 5);
  auto At = [&](Integer X, Integer Y) {
    const Byte* P = Target->ScanLine(Y) + X * 3;
    return RGB(P[2], P[1], P[0]);
  };
  // At offset 5 Outer covers 5 to 24 and Inner 15 to 24, so 4 and 26 fall just outside and keep
  // the black of a new bitmap.
  EXPECT_EQ(At(4, 4), clBlack);
  EXPECT_EQ(At(6, 6), clRed);
  EXPECT_EQ(At(16, 16), clBlue);
  EXPECT_EQ(At(26, 26), clBlack);
  TPoint Org;
  GetWindowOrgEx(DC, Org);
  // PaintTo must leave the caller's window origin as it found it.
  EXPECT_EQ(Org, (TPoint{0, 0}));
  // The DC goes first, since a bitmap cannot be deleted while it is selected into one.
  DeleteDC(DC);
  DeleteObject(Target);
}

TEST_F(ControlFixture, TimersTickOnTheVirtualClock) {
  TTimer Timer(nullptr);
  EXPECT_TRUE(Timer.Enabled());
  EXPECT_FALSE(NextTimerDue().has_value()); // no OnTimer, no platform timer
  int Ticks = 0;
  Timer.SetInterval(50);
  Timer.SetOnTimer([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Timer);
    ++Ticks;
  });
  // Ticks fall at 50, 100 and 150; the remaining 25 are too short for a fourth.
  Backend.AdvanceClock(175);
  EXPECT_EQ(Ticks, 3);
  Timer.SetEnabled(false);
  Backend.AdvanceClock(500);
  EXPECT_EQ(Ticks, 3);
}

TEST_F(ControlFixture, MessageBoxesTakeScriptedAnswers) {
  Backend.QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(Application().MessageBox("Text\rmore", "Caption", MB_OKCANCEL | MB_ICONWARNING),
            IDCANCEL);
  // No answer is queued for this box, and the backend then answers Yes.
  EXPECT_EQ(Application().MessageBox("Again", "Caption", MB_YESNO), IDYES);
  ASSERT_EQ(Backend.MessageBoxes().size(), 2u);
  EXPECT_EQ(Backend.MessageBoxes()[0].Text, "Text\rmore");
  EXPECT_EQ(Backend.MessageBoxes()[0].Flags, MB_OKCANCEL | 48u);
}

TEST_F(ControlFixture, TheScreenIsWhatTheBackendDescribes) {
  Backend.SetScreen({800, 480, 16, 0, 96});
  HDC DC = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(DC, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(DC, VERTRES), 480);
  EXPECT_EQ(GetDeviceCaps(DC, BITSPIXEL), 16);
  EXPECT_EQ(GetDeviceCaps(DC, SIZEPALETTE), 0);
  ReleaseDC(nullptr, DC);
  EXPECT_EQ(Screen().Width(), 800);
  Platform::SetCursor(Screen().Cursors(crAppStart));
  EXPECT_EQ(Backend.CurrentCursor(), LoadCursor(IDC_APPSTARTING));
}

TEST_F(ControlFixture, AnErrorInAHandlerIsShownAndTheLoopGoesOn) {
  auto* C = Add("C", Form.get(), {0, 0, 50, 50}, clRed);
  ShowAndPaint();
  C->OnClick = [](TObject*) { throw EInvalidOperation("Broken"); };
  // The point lies inside C. The exception must not escape from this call; it ends up as a message
  // box, with a full stop added to its text.
  Backend.Click({10, 10});
  ASSERT_EQ(Backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(Backend.MessageBoxes()[0].Text, "Broken.");
}

} // namespace ControlTests
