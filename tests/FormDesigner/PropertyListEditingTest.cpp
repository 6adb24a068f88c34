// Editing values in the inspector as a person does: a set opens into a row per element, each a
// check box; a list opens in a window of its own that takes the keys; a caption follows each
// keystroke on the form, Escape puts it back, and the whole typing is one step to undo.
#include "DesignerWindowsFixture.h"
#include "Platform/Windows/Backend.h"
#include "Platform/Windows/Paint.h"

using namespace DesignerFixture;

namespace {

// Plays a person at the inspector: clicks and keys go through the test backend to the real grid,
// and the outcome is read back from the property model, the components, the saved file or painted
// pixels. The model holds the visible rows, each found by a path such as Font.Style.fsBold, and a
// row exists once its parents are open. Helpers turn a row into a screen point, so a row must be
// scrolled into view before it is clicked. Undo serves throughout as the measure of how many steps
// an action left behind.
class PropertyListEditing : public DesignerWindowsTest {
protected:
  TPropertyListModel& Model() { return Host->Inspector(); }
  TPropertyListGrid& Grid() { return Windows->Inspector().Grid(); }
  // Name must belong to a component on the form, as the pointer is dereferenced unchecked; one
  // that is not a control makes the cast throw std::bad_cast. Each call looks the control up
  // afresh, so a test need not hold a reference across an undo.
  TControl& Control(const std::string& Name) {
    return dynamic_cast<TControl&>(*Host->Form().FindComponent(Name));
  }
  // A client point of the grid's row (as shown now, scrolled or not) at X, on the screen.
  TPoint GridPoint(int Row, Integer X) {
    // Aims at the middle of the row. With TopRow 3, row 5 lies two row heights and a half below
    // the grid's top.
    return Grid().ClientToScreen({X, (Row - Grid().TopRow()) * TPropertyListGrid::RowHeight +
                                         TPropertyListGrid::RowHeight / 2});
  }
  void ClickMarker(const std::string& Path) {
    const int Row = RowOf(Path);
    // A failed ASSERT leaves this helper but not the test that called it, so callers check for
    // themselves that the row they wanted has opened.
    ASSERT_GE(Row, 0) << Path;
    // The marker moves right by 10 for each level: x is 6 at depth 0 and 16 at depth 1.
    Backend.Click(GridPoint(Row, 2 + Model().Rows()[static_cast<std::size_t>(Row)].Depth * 10 + 4));
  }
  TPoint CheckBoxCentre(const std::string& Path) {
    const TRect Box = Grid().CheckBoxRect(RowOf(Path));
    return Grid().ClientToScreen({Box.Left + Box.Width() / 2, Box.Top + Box.Height() / 2});
  }
  void Type(const std::string& Text) {
    for (char C : Text)
      Backend.KeyPress(static_cast<Word>(C), C);
  }
};

// Builds the inspector's spelling of a set from the first Count names, with commas and no spaces:
// a, b, c with Count 2 gives [a,b], and Count 0 gives []. Count must not exceed the number of
// names.
std::string Joined(const std::vector<std::string>& Names, std::size_t Count) {
  std::string Text;
  for (std::size_t I = 0; I < Count; ++I)
    Text += (I ? "," : "") + Names[I];
  return "[" + Text + "]";
}

// Every set a component shows (its own, and those of its objects), each with its rows open.
std::vector<std::string> OpenEverySet(TPropertyListModel& Model) {
  std::vector<std::string> Sets;
  // The size is read again on each pass because opening a row adds rows beneath it; the walk then
  // reaches those too, and so finds sets nested inside objects such as a font.
  for (std::size_t I = 0; I < Model.Rows().size(); ++I) {
    const TPropertyListRow& Row = Model.Rows()[I];
    if (!Row.Expandable) continue;
    // Copied so that the path stays usable whatever Toggle does to the rows that Row refers into.
    const std::string Path = Row.Path;
    if (Row.Editor->GetPropInfo().Kind == tkSet) Sets.push_back(Path);
    if (!Row.Expanded) Model.Toggle(Path); // the rows open before stay open
  }
  return Sets;
}

TEST_F(PropertyListEditing, EverySetOfTheRegisteredClassesOpensIntoARowPerElement) {
  std::vector<std::string> Names = {Host->Form().Name()};
  for (const TPalettePage& Page : Host->Palette().Pages())
    for (const TPaletteItem& Item : Page.Items)
      Names.push_back(Host->Add(Item.Class->Name(), {8, 8}).Name());
  std::size_t Sets = 0;
  for (const std::string& Name : Names) {
    Host->Select(Name);
    for (const std::string& Set : OpenEverySet(Model())) {
      SCOPED_TRACE(Name + "." + Set);
      ++Sets;
      const TPropertyListRow& Row = Model().Row(Set);
      EXPECT_FALSE(Row.Editor->GetAttributes().Contains(paValueList))
          << "no list of names that the set would refuse";
      const int Depth = Row.Depth;
      // Depth and the names are taken as copies before the first SetProperty, since the rows may
      // be rebuilt once a value changes.
      const std::vector<std::string> Elements = Row.Editor->GetPropInfo().Enum->Names;
      ASSERT_FALSE(Elements.empty());
      // Starting from the empty set makes each expected value simply the elements turned on so
      // far, whatever the component's default was.
      Host->SetProperty(Set, "[]");
      const int SetRow = RowOf(Set);
      for (std::size_t I = 0; I < Elements.size(); ++I) {
        const TPropertyListRow& Element =
            Model().Rows()[static_cast<std::size_t>(SetRow) + 1 + I]; // beneath it, in order
        EXPECT_EQ(Element.Path, Set + "." + Elements[I]);
        EXPECT_EQ(Element.Depth, Depth + 1);
        EXPECT_TRUE(Element.Editor->IsBoolean());
        EXPECT_EQ(Element.Value(), "False");
        Host->SetProperty(Element.Path, "True");
        EXPECT_EQ(Model().Row(Set).Value(), Joined(Elements, I + 1));
        EXPECT_EQ(Model().Row(Set + "." + Elements[I]).Value(), "True");
      }
      // Each element was a step of its own; clearing one keeps the others.
      Host->Undo();
      // With four elements, the undo takes back the fourth and leaves the first three; clearing
      // the first then leaves the second and third, hence the counts less one and less two.
      EXPECT_EQ(Model().Row(Set).Value(), Joined(Elements, Elements.size() - 1));
      Host->SetProperty(Set + "." + Elements[0], "False");
      EXPECT_EQ(Model().Row(Set).Value(),
                Joined({Elements.begin() + 1, Elements.end()}, Elements.size() - 2));
    }
  }
  // A set on each palette control that has a font, and on the form.
  EXPECT_GE(Sets, 4u);
}

TEST_F(PropertyListEditing, CheckedElementsAreSavedAsTheFormFileWritesASet) {
  Host->Add("TLayer", {8, 8});
  Host->SetProperty("Font.Style.fsBold", "True");
  // Lower case and surrounding spaces are both accepted for a Boolean element. Underline is set
  // before italic on purpose of the next check: the set lists its elements in their declared
  // order, not in the order they were turned on.
  Host->SetProperty("Font.Style.fsUnderline", "true");
  Host->SetProperty("Font.Style.fsItalic", " True ");
  EXPECT_EQ(Model().Row("Font.Style").Value(), "[fsBold,fsItalic,fsUnderline]");
  Host->SetProperty("Font.Style.fsUnderline", "False");
  Host->Save();
  const std::vector<Byte> Saved = ReadFile(File("sheet.dfm"));
  const std::string Form(Saved.begin(), Saved.end());
  // The file puts a space after each comma, while the inspector's value has none.
  EXPECT_NE(Form.find("    Font.Style = [fsBold, fsItalic]\n"), std::string::npos) << Form;
  try {
    Host->SetProperty("Font.Style.fsBold", "maybe");
    ADD_FAILURE() << "'maybe' was taken";
  } catch (const EPropertyError& E) {
    EXPECT_NE(std::string(E.what()).find("fsBold"), std::string::npos) << E.what();
  }
  // The refused value left the set as it was.
  EXPECT_EQ(Model().Row("Font.Style").Value(), "[fsBold,fsItalic]");
}

TEST_F(PropertyListEditing, AClickOnAnElementsCheckBoxTurnsItAsOneStep) {
  Host->Add("TLayer", {8, 8});
  InputWindowFocused(Windows->Inspector().Handle()); // as the window system does on a click
  ClickMarker("Font");
  ClickMarker("Font.Style");
  ASSERT_GE(RowOf("Font.Style.fsBold"), 0) << "the marks open the font, then its style";
  // Brings the font's rows to the top, so that the style's check boxes are in view before their
  // positions are measured; scrolling later would make Tick stale.
  Grid().ScrollTo(RowOf("Font"));
  TControl& Layer = Control("Layer1");
  const TRect Box = Grid().CheckBoxRect(RowOf("Font.Style.fsBold"));
  const TPoint Tick =
      Windows->Inspector().ScreenToClient(Grid().ClientToScreen({Box.Left + 4, Box.Top + 7}));
  // Paints afresh before reading, so the pixel shows the present state. The point lies on the
  // tick's stroke: it has the window colour in an empty box and the text colour in a ticked one.
  const auto TickPixel = [&] {
    PaintWindowTree(Windows->Inspector().Handle());
    return Backend.Pixel(Windows->Inspector().Handle(), Tick.X, Tick.Y);
  };
  EXPECT_EQ(TickPixel(), ColorToRGB(clWindow)) << "an empty box";
  Backend.Click(CheckBoxCentre("Font.Style.fsBold"));
  EXPECT_EQ(Layer.Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(TickPixel(), ColorToRGB(clWindowText)) << "a ticked box";
  Backend.Click(CheckBoxCentre("Font.Style.fsItalic"));
  Backend.Click(CheckBoxCentre("Font.Style.fsBold"));
  EXPECT_EQ(Control("Layer1").Font()->Style(), TFontStyles{fsItalic});
  // The box is no text being typed: the designer's keys work on.
  Backend.KeyDown(VK_CONTROL);
  Backend.KeyPress('Z', 0);
  Backend.KeyUp(VK_CONTROL);
  // The three clicks gave bold, then bold with italic, then italic alone. Ctrl+Z takes back the
  // third and the Undo after it the second, so each click was one step.
  EXPECT_EQ(Control("Layer1").Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  Host->Undo();
  EXPECT_EQ(Control("Layer1").Font()->Style(), TFontStyles{fsBold});
  // A double click turns it twice, as two clicks do.
  Backend.AdvanceClock(1000);
  // Underline goes on and off again, leaving bold alone; a single undo brings underline back,
  // which shows that the two halves were separate steps.
  Backend.DoubleClick(CheckBoxCentre("Font.Style.fsUnderline"));
  EXPECT_EQ(Control("Layer1").Font()->Style(), TFontStyles{fsBold});
  Host->Undo();
  EXPECT_EQ(Control("Layer1").Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
}

TEST_F(PropertyListEditing, AListOpensInAWindowOfItsOwnPastTheInspectorsEdgeAndTakesTheKeys) {
  TPropertyListWindow& Inspector = Windows->Inspector();
  // A low inspector makes the bottom row's list reach past the window's edge, which a list drawn
  // inside the inspector could not do.
  Inspector.SetBounds(0, 0, Inspector.Width(), 320);
  Host->Add("TLayer", {8, 8});
  const int Row = RowOf("MaskAlign");
  ASSERT_GE(Row, 0);
  const int Visible = Grid().ClientHeight() / TPropertyListGrid::RowHeight;
  const std::vector<std::string> Values = Model().Row("MaskAlign").Editor->GetValues();
  const std::string Before = Model().Row("MaskAlign").Value();
  const auto At =
      static_cast<std::size_t>(std::find(Values.begin(), Values.end(), Before) - Values.begin());
  // The cases choose the next value and the one after it, so two must follow the current one. A
  // value not found in the list gives At equal to the size and fails here as well.
  ASSERT_LT(At + 2, Values.size());
  // Finds a screen point inside an item, allowing for how far the list is scrolled: 2 for the
  // border, then whole item heights from the top item, then 8 into the item.
  const auto ItemPoint = [this](int Item) {
    const TRect Box = Grid().DropDown().Window()->BoundsRect();
    const int Top = Grid().DropDown().List()->TopIndex();
    return TPoint{Box.Left + 20,
                  Box.Top + 2 + (Item - Top) * Grid().DropDown().List()->ItemHeight() + 8};
  };
  const struct {
    const char* Way;
    std::function<void()> Act;
    std::string After;
  } Cases[] = {
      {"Down, Enter",
       [this] {
         Backend.KeyPress(VK_DOWN, 0);
         Backend.KeyPress(VK_RETURN, '\r');
       },
       Values[At + 1]},
      {"a click on an item", [&] { Backend.Click(ItemPoint(static_cast<int>(At) + 2)); },
       Values[At + 2]},
      {"Down, Escape",
       [this] {
         Backend.KeyPress(VK_DOWN, 0);
         Backend.KeyPress(VK_ESCAPE, 0);
       },
       Before},
      {"a click on the form",
       [this] {
         ClickOn(Host->Form(), {150, 120});
       },
       Before},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Way);
    Backend.AdvanceClock(1000); // no double click with the case before
    Host->Select("Layer1");
    // With 10 rows visible and the property at row 14, the top row becomes 5 and rows 5 to 14 are
    // shown.
    Grid().ScrollTo(Row - Visible + 1); // the row last in view, at the inspector's bottom
    Application().ProcessMessages();
    Backend.Click(GridPoint(Row, Grid().RowsRight() - 4)); // its drop-down button
    ASSERT_TRUE(Grid().DropDown().DroppedDown());
    TForm& List = *Grid().DropDown().Window();
    EXPECT_EQ(GetParent(List.Handle()), nullptr) << "a window of its own";
    EXPECT_GT(List.BoundsRect().Bottom, Inspector.BoundsRect().Bottom) << "past the edge";
    EXPECT_EQ(GetFocus(), Grid().DropDown().List()->Handle()) << "it has the keyboard";
    C.Act();
    Application().ProcessMessages();
    EXPECT_FALSE(Grid().DropDown().DroppedDown());
    // Compares the ordinal stored in the component with that of the expected name, so a grid that
    // merely shows the right text would not pass.
    EXPECT_EQ(Control("Layer1").ClassInfo()->FindProperty("MaskAlign")->GetOrd(Control("Layer1")),
              *Model().Row("MaskAlign").Editor->GetPropInfo().Enum->OrdinalOf(C.After));
    // Undo is for the cases that changed the value; after Escape or a click elsewhere there is no
    // such step, and an undo would take back the placing of the layer.
    if (C.After != Before) {
      EXPECT_EQ(GetFocus(), Grid().Handle()) << "a choice ends the editing, as Enter does";
      Host->Undo(); // one step, back to where it was
      Host->Select("Layer1");
      EXPECT_EQ(Model().Row("MaskAlign").Value(), Before);
    }
  }
}

TEST_F(PropertyListEditing, AltDownOpensTheListOfTheValueBeingEdited) {
  Host->Add("TLayer", {8, 8});
  const struct {
    const char* Path;
    bool Opens;
  } Cases[] = {{"CaptionFX", true}, {"Visible", true}, {"Color", true}, {"Hint", false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Path);
    Backend.AdvanceClock(1000);
    ClickOn(Windows->Inspector(), ValueOf(RowOf(C.Path)));
    Backend.KeyDown(VK_MENU);
    Backend.KeyPress(VK_DOWN, 0);
    Backend.KeyUp(VK_MENU);
    EXPECT_EQ(Grid().DropDown().DroppedDown(), C.Opens);
    // Closes the list where one opened, so that the next case starts with none.
    Backend.KeyPress(VK_ESCAPE, 0);
    EXPECT_FALSE(Grid().DropDown().DroppedDown());
  }
}

// A reference's list: the form's components of the reference's class, by name; chosen from the
// list as any value is.
TEST_F(PropertyListEditing, AReferencesListOffersTheComponentsOfItsClass) {
  // Zeta stands before Alpha in the file, so the expected Alpha, Zeta shows that the list is
  // sorted by name and does not follow the file's order.
  WriteFile(File("refs.dfm"), Text(R"(object Refs: TRefsForm
  Left = 400
  Top = 100
  ClientWidth = 240
  ClientHeight = 160
  object Panel: TPanel
    Left = 8
    Top = 60
    Width = 100
    Height = 60
  end
  object Lamp: TLayer
    Left = 8
    Top = 8
    Width = 80
    Height = 40
  end
  object Note: TLabel
    Left = 120
    Top = 8
    Width = 40
    Height = 13
  end
  object Zeta: TPopupMenu
  end
  object Alpha: TPopupMenu
  end
end
)"));
  ASSERT_TRUE(Host->Open(File("refs.dfm")));
  const struct {
    const char* Component;
    const char* Property;
    std::vector<std::string> Offered;
  } Cases[] = {{"Lamp", "PopupMenu", {"Alpha", "Zeta"}},
               {"Note", "FocusControl", {"Lamp", "Panel", "Refs"}}, // windowed ones, the form too
               {"Panel", "PopupMenu", {"Alpha", "Zeta"}}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Component) + "." + C.Property);
    Host->Select(C.Component);
    const TPropertyListRow& Row = Model().Row(C.Property);
    EXPECT_TRUE(Row.Editor->GetAttributes().Contains(paValueList));
    EXPECT_EQ(Row.Editor->GetValues(), C.Offered);
    // The list's last item, chosen by the keys.
    Backend.AdvanceClock(1000);
    Backend.Click(GridPoint(RowOf(C.Property), Grid().RowsRight() - 4));
    ASSERT_TRUE(Grid().DropDown().DroppedDown());
    // End goes to the last item whatever was selected, so the value chosen is the last one
    // offered: Zeta for the menus and Refs, the form itself, for FocusControl.
    Backend.KeyPress(VK_END, 0);
    Backend.KeyPress(VK_RETURN, '\r');
    EXPECT_EQ(Model().Row(C.Property).Value(), C.Offered.back());
  }
  Host->Save();
  const std::vector<Byte> Saved = ReadFile(File("refs.dfm"));
  const std::string Form(Saved.begin(), Saved.end());
  EXPECT_NE(Form.find("    PopupMenu = Zeta\n"), std::string::npos) << Form;
  EXPECT_NE(Form.find("    FocusControl = Refs\n"), std::string::npos) << Form;
}

// Caption-like properties of the three kinds of control: the layers' caption, a label's, an
// edit field's text.
const struct {
  const char* Class;
  const char* Property;
} CaptionCases[] = {{"TLayer", "Caption"}, {"TLabel", "Caption"}, {"TEdit", "Text"}};

TEST_F(PropertyListEditing, ACaptionFollowsEachKeystrokeAndEscapePutsItBack) {
  for (const auto& C : CaptionCases) {
    SCOPED_TRACE(C.Class);
    // The name is kept instead of a reference because the undo at the end removes the component,
    // and the test then looks for it by name.
    const std::string Name = Host->Add(C.Class, {8, 8}).Name();
    const std::string Before = Control(Name).GetText();
    ClickOn(Windows->Inspector(), ValueOf(RowOf(C.Property)));
    // Puts the caret behind the existing text, so the keys add to it: a caption of Abc becomes
    // AbcH, AbcHe, AbcHey.
    Backend.KeyPress(VK_END, 0);
    std::string Typed = Before;
    for (char Key : std::string("Hey")) {
      Type(std::string(1, Key));
      Typed += Key;
      EXPECT_EQ(Control(Name).GetText(), Typed) << "the control follows at once";
    }
    Backend.KeyPress(VK_ESCAPE, 0);
    EXPECT_EQ(Control(Name).GetText(), Before);
    EXPECT_EQ(Model().Row(C.Property).Value(), Before);
    // Had the typing left a step, this undo would take that back and the component would still be
    // there.
    Host->Undo(); // the placing: the typing left no step of its own
    EXPECT_EQ(Host->Form().FindComponent(Name), nullptr);
  }
}

TEST_F(PropertyListEditing, TypingACaptionIsOneStepEndedByEnterOrByWorkingElsewhere) {
  const struct {
    const char* Way;
    std::function<void()> End;
  } Ways[] = {
      {"Enter", [this] { Backend.KeyPress(VK_RETURN, '\r'); }},
      {"a click on the bare form",
       [this] {
         ClickOn(Host->Form(), {180, 150});
       }},
      {"another row", [this] { ClickOn(Windows->Inspector(), ValueOf(RowOf("Tag"))); }},
  };
  for (const auto& C : CaptionCases)
    for (const auto& W : Ways) {
      SCOPED_TRACE(std::string(C.Class) + ", " + W.Way);
      const std::string Name = Host->Add(C.Class, {8, 8}).Name();
      const std::string Before = Control(Name).GetText();
      ClickOn(Windows->Inspector(), ValueOf(RowOf(C.Property)));
      Backend.KeyPress(VK_END, 0);
      Type("Hey");
      W.End();
      EXPECT_EQ(Control(Name).GetText(), Before + "Hey");
      // The first undo must restore the whole text at once, and the second remove the component. A
      // step for each key would leave two of the three letters after the first.
      Host->Undo();
      ASSERT_NE(Host->Form().FindComponent(Name), nullptr) << "the typing was a step";
      EXPECT_EQ(Control(Name).GetText(), Before) << "the whole of it";
      Host->Undo();
      EXPECT_EQ(Host->Form().FindComponent(Name), nullptr) << "then the placing";
    }
}

// The selection's grab handles sit on its corners whatever changes its bounds in the inspector:
// a width set, a label sizing itself to the caption being typed.
TEST_F(PropertyListEditing, TheGrabHandlesFollowBoundsChangedInTheInspector) {
  const std::string Label = Host->Add("TLabel", {8, 8}).Name();
  // Pending messages run first so that the handles can catch up with the new bounds. Right and
  // Bottom lie just outside the control, so black there comes from a handle and not from the
  // label's own painting.
  const auto BottomRightIsAHandle = [&] {
    Application().ProcessMessages();
    PaintWindowTree(Host->Form().Handle());
    const TRect R = Control(Label).BoundsRect();
    return Backend.Pixel(Host->Form().Handle(), R.Right, R.Bottom) == clBlack;
  };
  // Shows that the probe finds a handle before anything changes, so the later checks have
  // something to compare with.
  ASSERT_TRUE(BottomRightIsAHandle());
  ClickOn(Windows->Inspector(), ValueOf(RowOf("Caption")));
  Backend.KeyPress(VK_END, 0);
  const Integer Width = Control(Label).Width();
  Type(" and a good many more words");
  ASSERT_GT(Control(Label).Width(), Width) << "the label sizes itself to its caption";
  EXPECT_TRUE(BottomRightIsAHandle()) << "while it is typed";
  Backend.KeyPress(VK_RETURN, '\r');
  // AutoSize goes off first, so that the label's own sizing does not compete with the height set
  // next.
  Host->SetProperty("AutoSize", "False");
  Host->SetProperty("Height", "40");
  EXPECT_TRUE(BottomRightIsAHandle()) << "a height set";
}

} // namespace
