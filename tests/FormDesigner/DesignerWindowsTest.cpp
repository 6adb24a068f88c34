// The designer's windows under the mouse: a class chosen on the palette is placed by a click
// on the form, a value typed into the inspector is set, the ellipsis of a picture loads one,
// and closing the designed form's window asks about unsaved changes.
#include "DesignerWindowsFixture.h"
#include "Platform/Windows/Backend.h"
#include "Platform/Windows/Paint.h"
#include "Tavrel/Tavrel.h"

using namespace DesignerFixture;

namespace {

TEST_F(DesignerWindowsTest, APaletteButtonThenAClickOnTheFormAddsThatClass) {
  // The palette opens on the package's page: the arrow, then TLayer, TImageLayer, TButtonLayer.
  ClickOn(Windows->Palette(), {4 + 3 * 30 + 14, 28 + 14});
  EXPECT_EQ(Host->Surface().Placing(), &Tavrel::TButtonLayer::StaticClassInfo());
  ClickOn(Host->Form(), {40, 40});
  ASSERT_NE(Host->Form().FindComponent("ButtonLayer1"), nullptr);
  EXPECT_EQ(Host->Surface().Placing(), nullptr);
  EXPECT_EQ(Windows->Inspector().Grid().SelectedRow(), -1);
  EXPECT_EQ(Host->Inspector().Row("Name").Value(), "ButtonLayer1");
}

// (A caption follows while it is typed: PropertyListEditingTest.)
TEST_F(DesignerWindowsTest, AValueTypedIntoTheInspectorIsSetOnEnter) {
  Host->Add("TLayer", {8, 8});
  const int Hint = RowOf("Hint");
  ASSERT_GE(Hint, 0);
  ClickOn(Windows->Inspector(), ValueOf(Hint));
  for (char C : std::string("Hi"))
    Backend.KeyPress(static_cast<Word>(C), C);
  EXPECT_EQ(dynamic_cast<TControl&>(*Host->Form().FindComponent("Layer1")).Hint(), "");
  Backend.KeyPress(VK_RETURN, '\r');
  EXPECT_EQ(dynamic_cast<TControl&>(*Host->Form().FindComponent("Layer1")).Hint(), "Hi");
  EXPECT_TRUE(Host->CanUndo());
}

TEST_F(DesignerWindowsTest, TheEllipsisOfAPictureLoadsOneFromAFile) {
  Host->Add("TImageLayer", {8, 8});
  const int Image = RowOf("Image");
  ASSERT_GE(Image, 0);
  EXPECT_EQ(Host->Inspector().Row("Image").Value(), "(None)");
  Backend.QueueDialogAnswer({true, Examples + "pictures/pattern.jpg", clBlack});
  TPropertyListGrid& Grid = Windows->Inspector().Grid();
  Backend.Click(
      Grid.ClientToScreen({Grid.RowsRight() - 4, Image * TPropertyListGrid::RowHeight + 8}));
  EXPECT_EQ(Host->Inspector().Row("Image").Value(), "(TJPEGImage)");
  ASSERT_FALSE(Backend.Dialogs().empty());
  EXPECT_EQ(Backend.Dialogs().back().Kind, TDialogRequest::dkOpenFile);
}

TEST_F(DesignerWindowsTest, ClosingTheFormsWindowAsksAboutUnsavedChanges) {
  InputCloseWindow(Host->Form().Handle());
  Application().ProcessMessages();
  EXPECT_EQ(Closed, 1) << "nothing to save: it closes without asking";
  EXPECT_TRUE(Backend.MessageBoxes().empty());

  Host->Add("TLayer", {8, 8});
  Backend.QueueMessageBoxAnswer(IDCANCEL);
  InputCloseWindow(Host->Form().Handle());
  Application().ProcessMessages();
  EXPECT_EQ(Closed, 1);
  ASSERT_EQ(Backend.MessageBoxes().size(), 1u);
  EXPECT_TRUE(Host->Form().Showing()) << "the designed form stays, whatever the answer";

  Backend.QueueMessageBoxAnswer(IDYES);
  InputCloseWindow(Windows->Inspector().Handle());
  Application().ProcessMessages();
  EXPECT_EQ(Closed, 2);
  EXPECT_FALSE(Host->Modified());
  EXPECT_NE(ReadFile(File("sheet.dfm")), Text(Empty));
}

} // namespace

namespace {

// The keys of the designer's commands, pressed in each of its windows in turn.
TEST_F(DesignerWindowsTest, CommandKeysWorkFromEveryWindowButNotInTheEditBeingTyped) {
  Host->Add("TLayer", {8, 8});
  ClickOn(Host->Form(), {12, 12}); // selects it: the keyboard stays with the form
  EXPECT_EQ(GetFocus(), Host->Form().Handle());
  const struct {
    const char* Window;
    TForm* Form;
  } Cases[] = {{"palette", &Windows->Palette()}, {"inspector", &Windows->Inspector()}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Window);
    Host->Select("Layer1");
    InputWindowFocused(C.Form->Handle()); // as the window system gives it the keyboard
    Backend.KeyPress(VK_DELETE, 0);
    EXPECT_EQ(Host->Form().FindComponent("Layer1"), nullptr) << "Delete";
    Backend.KeyDown(VK_CONTROL);
    Backend.KeyPress('Z', 0);
    Backend.KeyUp(VK_CONTROL);
    EXPECT_NE(Host->Form().FindComponent("Layer1"), nullptr) << "Ctrl+Z";
  }
  // Typing into the inspector's editor: Delete deletes a letter, not the selection.
  Host->Select("Layer1");
  ClickOn(Windows->Inspector(), ValueOf(RowOf("Name")));
  Backend.KeyPress(VK_HOME, 0);
  Backend.KeyPress(VK_DELETE, 0);
  Backend.KeyPress(VK_RETURN, '\r');
  EXPECT_NE(Host->Form().FindComponent("ayer1"), nullptr);
}

TEST_F(DesignerWindowsTest, TextTypedIntoARowIsSetWhenAnotherRowIsClicked) {
  Host->Add("TLayer", {8, 8});
  ClickOn(Windows->Inspector(), ValueOf(RowOf("Hint")));
  for (char C : std::string("tip"))
    Backend.KeyPress(static_cast<Word>(C), C);
  ClickOn(Windows->Inspector(), ValueOf(RowOf("Tag")));
  EXPECT_EQ(dynamic_cast<TControl&>(*Host->Form().FindComponent("Layer1")).Hint(), "tip");
}

TEST_F(DesignerWindowsTest, ADoubleClickOnAValueStepsItsList) {
  Host->Add("TLayer", {8, 8});
  const int Row = RowOf("Visible");
  ASSERT_GE(Row, 0);
  const std::string Before = Host->Inspector().Rows()[static_cast<std::size_t>(Row)].Value();
  Backend.DoubleClick(Windows->Inspector().ClientToScreen(ValueOf(Row)));
  EXPECT_NE(Host->Inspector().Rows()[static_cast<std::size_t>(Row)].Value(), Before);
}

} // namespace

namespace {

// Rows past the window's height are reached by the wheel, the keys and the scroll bar.
TEST_F(DesignerWindowsTest, TheInspectorScrollsToItsLastRowAndGrowsWithItsWindow) {
  Host->Add("TImageLayer", {8, 8});
  TPropertyListGrid& Grid = Windows->Inspector().Grid();
  const int Rows = static_cast<int>(Host->Inspector().Rows().size());
  const int Shown = Grid.ClientHeight() / TPropertyListGrid::RowHeight;
  ASSERT_GT(Rows, Shown) << "the fixture needs more rows than fit";
  const TPoint Middle = Grid.ClientToScreen({60, Grid.ClientHeight() / 2});
  const TPoint BarBottom = Grid.ClientToScreen({Grid.ClientWidth() - 4, Grid.ClientHeight() - 2});
  const struct {
    const char* Way;
    std::function<void()> Scroll;
  } Ways[] = {
      {"wheel", [&] { Backend.Wheel(Middle, -20); }},
      {"page down",
       [&] {
         SetFocus(Grid.Handle());
         for (int I = 0; I < 4; ++I)
           Backend.KeyPress(VK_NEXT, 0);
       }},
      {"scroll bar",
       [&] {
         for (int I = 0; I < 4; ++I)
           Backend.Click(BarBottom);
       }},
  };
  for (const auto& W : Ways) {
    SCOPED_TRACE(W.Way);
    Grid.ScrollTo(0);
    W.Scroll();
    EXPECT_EQ(Grid.TopRow(), Rows - Shown);
    // The last row is where a click reaches it.
    Backend.Click(
        Grid.ClientToScreen({TPropertyListGrid::NameWidth / 2,
                             (Rows - 1 - Grid.TopRow()) * TPropertyListGrid::RowHeight + 8}));
    EXPECT_EQ(Grid.SelectedRow(), Rows - 1);
  }
  Backend.Wheel(Middle, 50);
  EXPECT_EQ(Grid.TopRow(), 0) << "the wheel back up";

  Windows->Inspector().SetClientHeight(Windows->Inspector().ClientHeight() + 200);
  Application().ProcessMessages();
  EXPECT_EQ(Grid.BoundsRect().Bottom, Windows->Inspector().ClientHeight()) << "grows with it";
}

} // namespace

namespace {

// A form of many components: the tree's rows past its window are reached by the wheel, the keys
// and the scroll bar, and a selection made elsewhere scrolls the tree to show it.
TEST_F(DesignerWindowsTest, TheTreeScrollsAndKeepsTheSelectionInSight) {
  for (int I = 0; I < 24; ++I)
    Host->Add("TLayer", {8 + 8 * (I % 6), 8 + 40 * (I / 6)});
  TTreeList& Tree = Windows->Tree().List();
  const int Rows = static_cast<int>(Tree.Nodes().size());
  const int Shown = Tree.ClientHeight() / TTreeList::RowHeight;
  ASSERT_GT(Rows, Shown) << "the fixture needs more rows than fit";
  ASSERT_EQ(Tree.TopRow(), Rows - Shown) << "the last one added is selected, so in sight";
  const TPoint Middle = Tree.ClientToScreen({60, Tree.ClientHeight() / 2});
  const TPoint BarBottom = Tree.ClientToScreen({Tree.ClientWidth() - 4, Tree.ClientHeight() - 2});
  auto Keys = [&](Word Key, int Times) {
    SetFocus(Tree.Handle());
    for (int I = 0; I < Times; ++I)
      Backend.KeyPress(Key, 0);
  };
  const struct {
    const char* Way;
    std::function<void()> Scroll;
  } Ways[] = {
      {"wheel", [&] { Backend.Wheel(Middle, -20); }},
      {"page down", [&] { Keys(VK_NEXT, 4); }},
      {"end", [&] { Keys(VK_END, 1); }},
      {"scroll bar",
       [&] {
         for (int I = 0; I < 4; ++I)
           Backend.Click(BarBottom);
       }},
  };
  for (const auto& W : Ways) {
    SCOPED_TRACE(W.Way);
    Host->Surface().Select(nullptr); // the form, on the first row
    EXPECT_EQ(Tree.TopRow(), 0);
    W.Scroll();
    EXPECT_EQ(Tree.TopRow(), Rows - Shown);
    // The last row is where a click reaches it.
    Backend.Click(Tree.ClientToScreen({20, (Rows - 1 - Tree.TopRow()) * TTreeList::RowHeight + 8}));
    EXPECT_EQ(Host->Surface().Selection(), Tree.Nodes().back().Component);
  }
  Keys(VK_HOME, 1);
  EXPECT_EQ(Tree.TopRow(), 0) << "home";
  Backend.Wheel(Middle, -1);
  EXPECT_EQ(Tree.TopRow(), 3) << "three rows a notch";
  Host->Surface().Select(Tree.Nodes()[static_cast<std::size_t>(Rows / 2)].Component);
  EXPECT_LE(Tree.TopRow(), Rows / 2);
  EXPECT_GT(Tree.TopRow() + Shown, Rows / 2);
}

} // namespace

namespace {

TEST_F(DesignerWindowsTest, PaletteButtonsShowWholeNamesAndBitmapsWithoutTheirSurround) {
  TPaletteWindow& P = Windows->Palette();
  std::vector<TPaletteButton*> Buttons;
  auto Collect = [&] {
    Buttons.clear();
    for (int I = 0; I < P.ControlCount(); ++I)
      if (auto* B = dynamic_cast<TPaletteButton*>(P.Controls(I)); B && B->Top() > 20)
        Buttons.push_back(B);
  };
  // The package's page: its bitmaps' one surrounding colour lets the button's face through.
  Collect();
  const auto& Page = Host->Palette().Pages()[static_cast<std::size_t>(P.ActivePage())];
  ASSERT_EQ(Buttons.size(), Page.Items.size() + 1); // the arrow first
  PaintWindowTree(P.Handle());
  for (std::size_t I = 0; I < Page.Items.size(); ++I) {
    const TBitmap& Bitmap = *Page.Items[I].Bitmap;
    SCOPED_TRACE(Page.Items[I].Hint);
    const TControl& B = *Buttons[I + 1];
    // The bitmap's bottom-left pixel, where the button draws it (centred).
    const TPoint Corner{B.Left() + (B.Width() - Bitmap.Width()) / 2,
                        B.Top() + (B.Height() - Bitmap.Height()) / 2 + Bitmap.Height() - 1};
    const Byte* Surround = Bitmap.ScanLine(Bitmap.Height() - 1);
    ASSERT_NE(RGB(Surround[2], Surround[1], Surround[0]), ColorToRGB(clBtnFace));
    EXPECT_EQ(Backend.Pixel(P.Handle(), Corner.X, Corner.Y), ColorToRGB(clBtnFace));
  }
  // The standard page: whole class names on buttons that hold them.
  int Standard = -1;
  for (int Index = 0; Index < static_cast<int>(Host->Palette().Pages().size()); ++Index)
    if (Host->Palette().Pages()[static_cast<std::size_t>(Index)].Name != Page.Name)
      Standard = Index;
  ASSERT_GE(Standard, 0);
  P.SetActivePage(Standard);
  Collect();
  std::vector<std::string> Names, Expected;
  for (TPaletteButton* B : Buttons)
    if (!B->Caption().empty()) {
      Names.push_back(B->Caption());
      EXPECT_LE(P.Canvas()->TextWidth(B->Caption()) + 4, B->Width()) << B->Caption();
    }
  for (const TPaletteItem& Item : Host->Palette().Pages()[static_cast<std::size_t>(Standard)].Items)
    Expected.push_back(Item.Hint.substr(1)); // TLabel: Label
  EXPECT_EQ(Names, Expected);
}

TEST_F(DesignerWindowsTest, AnErrorBoxHasATitle) {
  Application().HandleException(Exception("Something went wrong"));
  ASSERT_FALSE(Backend.MessageBoxes().empty());
  EXPECT_FALSE(Backend.MessageBoxes().back().Caption.empty());
}

} // namespace
