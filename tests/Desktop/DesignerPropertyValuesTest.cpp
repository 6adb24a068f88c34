// Editing values in the inspector in real windows, as a person does: a caption typed while the
// form follows each keystroke and Escape puts it back; an enumeration chosen from its list, which
// opens past the inspector's edge, by the keys and by the mouse; a set's elements checked; a font
// changed through its rows. Each checks the saved form file and keeps a screenshot of its step.
#include "Desktop/DesignerDesktop.h"

using namespace Desktop;

namespace {

const char* const Bench = R"(object Bench: TBenchForm
  Left = 700
  Top = 300
  Caption = 'Sampler'
  ClientWidth = 360
  ClientHeight = 240
  object Lamp: TLayer
    Left = 16
    Top = 16
    Width = 200
    Height = 56
    Caption = 'Lamp'
    Color = clYellow
    ParentColor = False
  end
  object Picture: TImageLayer
    Left = 16
    Top = 120
    Width = 120
    Height = 80
    Color = clSilver
    ParentColor = False
  end
end
)";

class DesignerPropertyValues : public TDesignerDesktopTest {
protected:
  static constexpr int ScrollBarWidth = 14;
  static constexpr int CheckBoxX = InspectorNameWidth + 8;

  // The designer on the bench, once its windows have settled where it placed them.
  TDesigner OpenBench() {
    WriteText(BenchFile(), Bench);
    // Titles are found without regard to case: the form's must not be the file's name.
    TDesigner D = OpenDesigner(BenchFile(), "Sampler");
    Settle(800ms);
    return D;
  }
  int Row(const std::string& Name, const std::string& Path) const {
    return InspectorRow(BenchFile(), Name, Path);
  }
  // Whether the component has more rows than the inspector shows at once.
  bool Scrolls(const TDesigner& D, const std::string& Name) const {
    const TCommandResult R = RunCommand({TAVREL_PROGRAM, "inspect", BenchFile(), Name});
    std::istringstream Lines(R.Out);
    int Rows = 0;
    for (std::string Line; std::getline(Lines, Line);)
      Rows += Line.substr(0, Line.find(" = ")).find('.', Name.size() + 1) == std::string::npos;
    return Rows > VisibleRows(D);
  }
  // The rows shown at once in the inspector.
  int VisibleRows(const TDesigner& D) const {
    return (Geometry(D.Inspector).Height - InspectorTitleHeight) / InspectorRowHeight;
  }
  // A value's drop-down button, at the right of the rows (before the scroll bar where the
  // component has more rows than fit).
  void ClickDropDown(const TDesigner& D, int ShownRow, bool Scrolls) const {
    const int Right = Geometry(D.Inspector).Width - (Scrolls ? ScrollBarWidth : 0);
    Click(D.Inspector, Right - 6, InspectorRowY(ShownRow));
  }
  // The open list's item, in inspector client coordinates: the list lies under the row.
  static int ListItemY(int ShownRow, int Item) {
    return InspectorTitleHeight + (ShownRow + 1) * InspectorRowHeight + 2 + Item * 16 + 8;
  }
  std::optional<std::string> SaveAndReadBench(const std::function<bool(const std::string&)>& Ok) {
    return SaveAndRead(BenchFile(), Ok);
  }
  // A screen rectangle of the form's client area.
  TRect OnForm(const TDesigner& D, int X, int Y, int Width, int Height) const {
    const TRect F = Geometry(D.Form);
    return {F.X + X, F.Y + Y, Width, Height};
  }

  std::string BenchFile() const { return File("bench.dfm"); }
};

// How many pixels of a screen rectangle differ between two shots.
int ChangedPixels(const TShot& A, const TShot& B, const TRect& Area) {
  int Changed = 0;
  for (int Y = Area.Y; Y < Area.Bottom(); ++Y)
    for (int X = Area.X; X < Area.Right(); ++X)
      Changed += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Changed;
}

bool Has(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

TEST_F(DesignerPropertyValues, ACaptionTypedIsFollowedByTheFormAndEscapePutsItBack) {
  TDesigner D = OpenBench();
  Click(D.Form, 120, 44);                                             // on the lamp: it is selected
  const TRect Caption = OnForm(D, 16 + 8, 16 + 8, 200 - 16, 56 - 16); // inside its handles
  const int CaptionRow = Row("Lamp", "Caption");
  ClickInspectorValue(D, CaptionRow);
  Key("End");
  const TShot Before = Screenshot("caption-before");
  Type("s");
  Settle(300ms);
  const TShot OneKey = Screenshot("caption-one-key");
  EXPECT_GT(ChangedPixels(Before, OneKey, Caption), 0) << "the lamp shows the letter typed";
  Type(" on");
  Settle(300ms);
  const TShot Typed = Screenshot("caption-typed");
  EXPECT_GT(ChangedPixels(OneKey, Typed, Caption), 0) << "and each one after it";
  Key("Escape");
  Settle(300ms);
  EXPECT_EQ(ChangedPixels(Before, Screenshot("caption-escaped"), Caption), 0)
      << "Escape puts the caption back";

  ClickInspectorValue(D, CaptionRow);
  Key("End");
  Type(" on");
  Key("Return");
  auto Saved = SaveAndReadBench([](const std::string& F) { return Has(F, "Caption = 'Lamp on'"); });
  ASSERT_TRUE(Saved) << ReadText(BenchFile());
  // The whole typing is one step: undone, the caption is what it was.
  Key("ctrl+z");
  Saved = SaveAndReadBench([](const std::string& F) { return Has(F, "Caption = 'Lamp'\n"); });
  ASSERT_TRUE(Saved) << ReadText(BenchFile());
  EXPECT_EQ(ObjectProperty(*Saved, "Lamp", "Caption"), "'Lamp'");
}

TEST_F(DesignerPropertyValues, AnEnumerationIsChosenFromItsListWhichOpensPastTheInspectorsEdge) {
  TDesigner D = OpenBench();
  // The picture's ImageAlign lies near the inspector's bottom: its list reaches past the edge.
  Click(D.Form, 60, 160);
  const int AlignRow = Row("Picture", "ImageAlign");
  ASSERT_LT(AlignRow, VisibleRows(D));
  const TRect Inspector = Geometry(D.Inspector);
  const TRect Below{Inspector.X + InspectorNameWidth + 10, Inspector.Bottom() + 12, 60, 40};
  ASSERT_LE(Below.Bottom(), ScreenHeight) << Inspector;
  const TShot Closed = Screenshot("enumeration-closed");
  ClickDropDown(D, AlignRow, Scrolls(D, "Picture"));
  Settle(300ms);
  const TShot Open = Screenshot("enumeration-list");
  EXPECT_EQ(ChangedPixels(Closed, Open, Below), Below.Width * Below.Height)
      << "the list covers the screen below the inspector, " << Inspector;
  Key("Down"); // aCenter, aLeft, aUp
  Key("Down");
  Key("Return");
  Settle(300ms);
  EXPECT_EQ(ChangedPixels(Closed, Screenshot("enumeration-chosen"), Below), 0)
      << "the list is gone";
  // By the mouse: the lamp's caption effect, its third value.
  Click(D.Form, 120, 44);
  const int FxRow = Row("Lamp", "CaptionFX");
  ClickDropDown(D, FxRow, Scrolls(D, "Lamp"));
  Settle(300ms);
  Click(D.Inspector, InspectorNameWidth + 40, ListItemY(FxRow, 2));
  const auto Saved = SaveAndReadBench([](const std::string& F) {
    return Has(F, "ImageAlign = aUp") && Has(F, "CaptionFX = tfxEmboss");
  });
  ASSERT_TRUE(Saved) << ReadText(BenchFile());
  EXPECT_EQ(ObjectProperty(*Saved, "Picture", "ImageAlign"), "aUp");
  EXPECT_EQ(ObjectProperty(*Saved, "Lamp", "CaptionFX"), "tfxEmboss");
}

TEST_F(DesignerPropertyValues, ASetsElementsAreCheckedInRowsOfTheirOwn) {
  TDesigner D = OpenBench();
  Click(D.Form, 300, 220); // the bare form: it is selected
  const int IconsRow = Row("Bench", "BorderIcons");
  Click(D.Inspector, 6, InspectorRowY(IconsRow)); // its + opens the elements beneath it
  Settle(200ms);
  // biSystemMenu, biMinimize, biMaximize, biHelp: take the maximize box away, give the help one.
  Click(D.Inspector, CheckBoxX, InspectorRowY(IconsRow + 3));
  Click(D.Inspector, CheckBoxX, InspectorRowY(IconsRow + 4));
  Settle(300ms);
  Screenshot("set-elements");
  auto Saved = SaveAndReadBench([](const std::string& F) {
    return Has(F, "BorderIcons = [biSystemMenu, biMinimize, biHelp]");
  });
  ASSERT_TRUE(Saved) << ReadText(BenchFile());
  // Each element was a step of its own: undoing the last one gives the maximize box alone back.
  Key("ctrl+z");
  Saved = SaveAndReadBench([](const std::string& F) { return !Has(F, "biHelp"); });
  ASSERT_TRUE(Saved) << ReadText(BenchFile());
  EXPECT_EQ(TopProperty(*Saved, "BorderIcons"), "[biSystemMenu, biMinimize]");
}

TEST_F(DesignerPropertyValues, AFontIsChangedThroughItsRows) {
  TDesigner D = OpenBench();
  Click(D.Form, 120, 44);
  const TRect Lamp = OnForm(D, 16 + 8, 16 + 8, 200 - 16, 56 - 16);
  const TShot Before = Screenshot("font-before");
  const int FontRow = Row("Lamp", "Font");
  Click(D.Inspector, 6, InspectorRowY(FontRow));
  Settle(200ms);
  for (const auto& [Path, Text] :
       {std::pair{"Font.Name", "DejaVu Serif"}, std::pair{"Font.Size", "14"},
        std::pair{"Font.Color", "clRed"}}) {
    ClickInspectorValue(D, Row("Lamp", Path));
    RetypeValue(Text);
  }
  // The style's elements lie past the inspector's last row: the wheel brings them up, the
  // rows below them (the font's last, then the lamp's after Font) counted from the bottom.
  const int StyleRow = Row("Lamp", "Font.Style");
  Click(D.Inspector, 16, InspectorRowY(StyleRow));
  Settle(200ms);
  Wheel(D.Inspector, 60, 300, -10);
  const int After = Row("Lamp", "PopupMenu") - FontRow; // ParentFont .. PopupMenu
  const int Bold = VisibleRows(D) - 1 - (3 + After);    // fsBold; then fsItalic
  Click(D.Inspector, CheckBoxX, InspectorRowY(Bold));
  Click(D.Inspector, CheckBoxX, InspectorRowY(Bold + 1));
  Settle(300ms);
  const TShot Changed = Screenshot("font");
  EXPECT_GT(ChangedPixels(Before, Changed, Lamp), 0);
  const auto Saved = SaveAndReadBench(
      [](const std::string& F) { return Has(F, "Font.Style = [fsBold, fsItalic]"); });
  ASSERT_TRUE(Saved) << ReadText(BenchFile());
  EXPECT_EQ(ObjectProperty(*Saved, "Lamp", "Font.Name"), "'DejaVu Serif'");
  EXPECT_EQ(ObjectProperty(*Saved, "Lamp", "Font.Height"), "-19");
  EXPECT_EQ(ObjectProperty(*Saved, "Lamp", "Font.Color"), "clRed");
  EXPECT_EQ(ObjectProperty(*Saved, "Lamp", "ParentFont"), "False");
}

} // namespace
