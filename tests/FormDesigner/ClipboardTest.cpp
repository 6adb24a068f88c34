// Cut, copy, paste and duplicate through the system clipboard as the text form of the
// components: into the same form (renamed as the palette names new components), into another
// form, from a text editor, and back out to one.
#include "Platform/Windows/Clipboard.h"

#include "DesignerFixture.h"
#include "FormDesigner/ComponentClipboard.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/ComCtrls/ToolBar.h"
#include "Platform/StdCtrls/Label.h"

using namespace DesignerFixture;

namespace {

// Inner sits on Panel to show that nested controls travel along, the doubled quote in the caption
// tests quoting both ways, and Go carries an event handler's name.
const char* const Shelf = R"(object Shelf: TShelfForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientWidth = 320
  ClientHeight = 240
  object Panel: TLayer
    Left = 16
    Top = 16
    Width = 160
    Height = 120
    Caption = 'Panel''s caption'
    object Inner: TLayer
      Left = 8
      Top = 8
      Width = 40
      Height = 40
    end
  end
  object Go: TButton
    Left = 200
    Top = 200
    Width = 75
    Height = 25
    Caption = 'Go'
    OnClick = GoClick
  end
end
)";

class ClipboardTest : public DesignerTest {
protected:
  ClipboardTest() {
    Open("shelf.dfm", Text(Shelf));
    // Keys go where the person works, the designed form.
    SetFocus(Host->Form().Handle());
  }

  // Looks the name up in the current form at each call, because a paste makes the form anew and a
  // pointer kept from before it could be stale. Null when the name is missing or belongs to
  // something that is not a control.
  TControl* Named(const std::string& Name) {
    return dynamic_cast<TControl*>(Host->Form().FindComponent(Name));
  }
  // The modifier is held down around the key and released afterwards, so it does not carry over
  // into the next press.
  void Press(Word Key, Word Modifier = VK_CONTROL) {
    Backend.KeyDown(Modifier);
    Backend.KeyPress(Key, 0);
    Backend.KeyUp(Modifier);
  }
  // Takes the bytes from the document in memory, so edits show here without a save.
  std::string Saved() {
    const std::vector<Byte> Bytes = Host->Document().FileBytes();
    return {Bytes.begin(), Bytes.end()};
  }
  using Names = std::vector<std::string>;
};

TEST_F(ClipboardTest, CopyPutsTheComponentsTextWithTheControlsOnThem) {
  Host->SelectMany({"Go", "Panel"});
  Press('C');
  const std::string Copied = Clipboard().AsText();
  // In the form's order, which keeps their stacking order when they are pasted.
  EXPECT_EQ(Copied.rfind("object Panel: TLayer", 0), 0u) << Copied;
  // Two records, not three: Inner comes as a child of Panel's record.
  const std::vector<TFormObject> Records = ParseComponentsText(Copied);
  ASSERT_EQ(Records.size(), 2u);
  EXPECT_EQ(Records[0].Name, "Panel");
  EXPECT_EQ(Records[1].Name, "Go");
  ASSERT_EQ(Records[0].Children.size(), 1u);
  EXPECT_EQ(Records[0].Children[0].Name, "Inner");
  EXPECT_FALSE(Host->Modified());
  // Copying with the form selected leaves the clipboard alone.
  Host->Select("Shelf");
  // The text from the first copy must still be there, so an ignored copy does not empty the
  // clipboard either.
  Press('C');
  EXPECT_EQ(Clipboard().AsText(), Copied);
}

TEST_F(ClipboardTest, PastingIntoTheSameFormRenamesAsThePaletteWould) {
  Host->Select("Panel");
  Press('C');
  Host->Select("Shelf");
  Press('V');
  // The selection holds the pasted top-level control alone. New names are the class name without
  // its T and a free number: Panel's copy takes Layer1, then Inner's copy takes Layer2.
  EXPECT_EQ(Host->SelectedNames(), (Names{"Layer1"}));
  ASSERT_NE(Named("Layer2"), nullptr);
  EXPECT_EQ(Named("Layer2")->Parent(), Named("Layer1")) << "Inner's copy is on Panel's copy";
  // A paste keeps the copied position, unlike a duplicate, which is shifted.
  EXPECT_EQ(Named("Layer1")->BoundsRect(), Named("Panel")->BoundsRect());
  // The searches run from the front and from the back; with a single such caption both would stop
  // at the same place, so different positions mean that the copy has the caption too.
  EXPECT_NE(Saved().find("Caption = 'Panel''s caption'"), Saved().rfind("Caption = 'Panel"));
  // Pasted onto a selected control that takes children, it goes on it.
  Host->Select("Inner");
  Press('V');
  ASSERT_NE(Named("Layer3"), nullptr) << "the keys still reach the form made by the paste";
  EXPECT_EQ(Named("Layer3")->Parent(), Named("Inner"));
  // One undo for each of the two pastes; after both, the form counts as unmodified again.
  Host->Undo();
  Host->Undo();
  EXPECT_EQ(Named("Layer1"), nullptr);
  EXPECT_FALSE(Host->Modified());
}

TEST_F(ClipboardTest, APasteReachesAnotherFormWithItsEventHandlerNames) {
  Host->Select("Go");
  // The cut both removes Go and fills the clipboard, whose text outlives the change to another
  // form below.
  Press('X');
  EXPECT_EQ(Named("Go"), nullptr);
  OpenExisting(File("other.dfm")); // a new form
  SetFocus(Host->Form().Handle());
  Press('V');
  ASSERT_NE(Named("Go"), nullptr);
  // The name is free in the new form, so the button keeps it instead of being renamed.
  EXPECT_EQ(Host->SelectedNames(), (Names{"Go"}));
  Host->Save();
  const std::vector<Byte> Bytes = ReadFile(File("other.dfm"));
  // Reads the saved file back instead of asking the live control, so the handler's name is shown
  // to survive both the paste and the save.
  const TFormObject Written = ParseFormText(std::string(Bytes.begin(), Bytes.end()));
  ASSERT_EQ(Written.Children.size(), 1u);
  bool Handler = false;
  for (const TFormProperty& P : Written.Children[0].Properties)
    Handler = Handler || (P.Name == "OnClick" && P.Value.Str == "GoClick");
  EXPECT_TRUE(Handler) << "the button keeps its OnClick handler's name";
}

TEST_F(ClipboardTest, ATextEditorsRecordsPasteAndTheirReferencesFollowRenames) {
  // Bar refers to Icons by name, which makes the three records depend on each other when they are
  // renamed.
  const std::string Typed = "object Note: TLabel\n  Left = 4\n  Caption = 'typed by hand'\nend\n"
                            "object Icons: TImageList\nend\n"
                            "object Bar: TToolBar\n  Images = Icons\nend\n";
  Clipboard().SetAsText(Typed);
  Host->Paste();
  Host->Paste(); // every name is taken now
  // The first paste used the typed names; the second falls back on class names, so Note's copy
  // becomes Label1 rather than a variant of Note.
  EXPECT_EQ(Host->SelectedNames(), (Names{"Label1", "ImageList1", "ToolBar1"}));
  ASSERT_NE(Named("Note"), nullptr);
  EXPECT_EQ(dynamic_cast<TLabel*>(Named("Note"))->Caption(), "typed by hand");
  auto* Bar = dynamic_cast<TToolBar*>(Named("ToolBar1"));
  ASSERT_NE(Bar, nullptr);
  ASSERT_NE(Bar->Images(), nullptr);
  // The second toolbar must point to the image list pasted with it, while the first one still
  // points to Icons.
  EXPECT_EQ(Bar->Images()->Name(), "ImageList1");
  EXPECT_EQ(dynamic_cast<TToolBar*>(Named("Bar"))->Images()->Name(), "Icons");
}

TEST_F(ClipboardTest, TextThatHoldsNoComponentsIsRefusedAndChangesNothing) {
  // In turn: nothing at all, plain words, a record without its end, an unknown class, and a
  // property ahead of the first object. The cases share one form, so a change left by one would
  // show in the next.
  for (const char* Text : {"", "hello", "object Half: TLayer\n  Left = 1\n",
                           "object X: TNoSuchClass\nend\n", "Left = 3\nobject Y: TLayer\nend\n"}) {
    SCOPED_TRACE(Text);
    Clipboard().SetAsText(Text);
    EXPECT_THROW(Host->Paste(), Exception);
    // A refused paste must not leave an undo step behind.
    EXPECT_FALSE(Host->CanUndo());
    EXPECT_NE(Named("Panel"), nullptr);
  }
}

TEST_F(ClipboardTest, DuplicateLaysACopyOneGridStepAway) {
  Host->SelectMany({"Inner"});
  Press('D');
  EXPECT_EQ(Host->SelectedNames(), (Names{"Layer1"}));
  EXPECT_EQ(Named("Layer1")->Parent(), Named("Panel"));
  // Inner lies at 8, 8 and the grid step is 8, so the copy lands at 16, 16 on the same parent with
  // its 40 x 40 size kept.
  EXPECT_EQ(Named("Layer1")->BoundsRect(), Bounds(16, 16, 40, 40));
  EXPECT_EQ(Named("Inner")->BoundsRect(), Bounds(8, 8, 40, 40));
  // This also relies on the clipboard being empty when the test starts.
  EXPECT_EQ(Clipboard().AsText(), "") << "duplicating leaves the clipboard alone";
}

} // namespace
