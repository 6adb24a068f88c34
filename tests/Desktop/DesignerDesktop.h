#pragma once
// Scenarios of the form designer in real windows: `tavrel design FILE` started on the test's
// desktop, its three windows found by title, and the places a person clicks in them.

#include "Desktop/Desktop.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace Desktop {

class TDesignerDesktopTest : public TDesktopTest {
protected:
  // The inspector's layout: a title line above rows of the same height, each a name cell and
  // a value cell.
  static constexpr int InspectorTitleHeight = 20;
  static constexpr int InspectorRowHeight = 16;
  static constexpr int InspectorNameWidth = 110;

  // The palette's layout: page tabs along the top, the page's buttons below them, the arrow
  // first; the package's page (Tavrel) shows first, its classes as bitmaps of one width.
  static constexpr int ItemsTop = 28, ItemSide = 28;
  static int PackageItemX(int Index) { return 4 + (Index + 1) * (ItemSide + 2) + ItemSide / 2; }

  struct TDesigner {
    TProcess* Program = nullptr;
    TWindow Palette, Inspector, Form;
  };

  // Starts the designer on a form file (FormTitle: its caption, which titles its window) and
  // waits for its windows.
  TDesigner OpenDesigner(const std::string& FileName, const std::string& FormTitle) {
    TDesigner D;
    D.Program = &Start({"design", FileName});
    D.Palette = Window("Component Palette");
    D.Inspector = Window("Object Inspector");
    D.Form = Window(FormTitle);
    Settle(400ms);
    return D;
  }

  // The client point in the middle of inspector row Row's value (rows counted from 0), and of
  // its name.
  static int InspectorRowY(int Row) {
    return InspectorTitleHeight + Row * InspectorRowHeight + InspectorRowHeight / 2;
  }
  void ClickInspectorValue(const TDesigner& D, int Row) const {
    Click(D.Inspector, InspectorNameWidth + 40, InspectorRowY(Row));
  }
  // Replaces the text of the inspector's value being edited (the caret after Length
  // characters at most) and presses Enter.
  void RetypeValue(const std::string& Text, int Length = 24) const {
    Key("End");
    for (int I = 0; I < Length; ++I)
      Xdotool({"key", "BackSpace"});
    Type(Text);
    Key("Return");
  }

  // Saves with Ctrl+S and returns the file once it differs from Before.
  std::string SaveChanged(const std::string& FileName, const std::string& Before) {
    const auto Saved =
        SaveAndRead(FileName, [&](const std::string& Text) { return Text != Before; });
    EXPECT_TRUE(Saved) << "nothing new was saved";
    return Saved.value_or(Before);
  }
  // Saves with Ctrl+S (to the focused window) and returns the file once it satisfies Accept.
  // While it does not, Ctrl+S is pressed again: the window manager tells a program that its
  // window moved by an event it sends itself, which can come after keys pressed later, so the
  // first save may still hold the old place.
  std::optional<std::string> SaveAndRead(const std::string& FileName,
                                         const std::function<bool(const std::string&)>& Accept) {
    std::optional<std::string> Saved;
    WaitUntil([&] {
      Key("ctrl+s");
      Saved = WaitForFile(FileName, Accept, 1s);
      return Saved.has_value();
    });
    return Saved;
  }

  // The inspector row of a property of a component (a sub-property as "Font.Name", the objects
  // on its way open and no others), from tavrel inspect's lines: every property in the
  // inspector's order, each object's own beneath it.
  static int InspectorRow(const std::string& FormFile, const std::string& Name,
                          const std::string& Path) {
    const TCommandResult R = RunCommand({TAVREL_PROGRAM, "inspect", FormFile, Name});
    std::istringstream Lines(R.Out);
    int Row = 0;
    for (std::string Line; std::getline(Lines, Line);) {
      const std::string Shown = Line.substr(Name.size() + 1, Line.find(" = ") - Name.size() - 1);
      if (Shown == Path) return Row;
      const auto Dot = Shown.rfind('.');
      // A property is shown when it is the component's own or its object is on Path's way.
      if (Dot == std::string::npos || Path.rfind(Shown.substr(0, Dot + 1), 0) == 0) ++Row;
    }
    ADD_FAILURE() << Name << " has no property " << Path << " in\n" << R.Out;
    return 0;
  }

  // The value of a property of the file's top object in a text form file ("" when absent).
  static std::string TopProperty(const std::string& Form, const std::string& Name) {
    std::smatch Match;
    const std::regex Line("(^|\\n)  " + Name + " = ([^\\r\\n]*)");
    return std::regex_search(Form, Match, Line) ? Match[2].str() : "";
  }
  // The value of a property of a component on the form itself ("" when absent).
  static std::string ObjectProperty(const std::string& Form, const std::string& Object,
                                    const std::string& Name) {
    const auto Start = Form.find("object " + Object + ":");
    if (Start == std::string::npos) return "";
    const auto End = Form.find("\n  end", Start);
    std::smatch Match;
    const std::string Part = Form.substr(Start, End - Start);
    const std::regex Line("\\n    " + Name + " = ([^\\r\\n]*)");
    return std::regex_search(Part, Match, Line) ? Match[1].str() : "";
  }

  static std::string ReadText(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
  }
  static void WriteText(const std::string& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
  }
};

} // namespace Desktop
