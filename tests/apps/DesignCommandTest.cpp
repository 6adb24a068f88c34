// tavrel design, inspect and edit-channel headless: steps give the expected form file, failed
// steps save nothing, the inspector's lines and the palette print as the designer shows them,
// and the channel editor writes back what it imported.
#include "Channels/Channel.h"
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/FormTree.h"
#include "Platform/Core/Streams.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Support/TestPaths.h"
#include "apps/TavrelRun.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace Platform;
using TavrelCli::ExitOk;
using TavrelCli::ExitUsage;

const std::string Examples = TestSupport::SourceDir() + "/examples/";

// Loads the file whole, unparsed, so that tests can compare two files byte for byte as well as
// decode one.
std::vector<Byte> ReadBytes(const std::string& FileName) {
  TMemoryStream S;
  S.LoadFromFile(FileName);
  return S.Bytes();
}

// The picture of a PNG file.
std::unique_ptr<TDibSection> LoadPngFile(const std::string& FileName) {
  const std::vector<Byte> Data = ReadBytes(FileName);
  return DecodePng(Data.data(), Data.size()).Image;
}

// The value of a stored property as text (integers as numbers, identifiers and strings as
// they are), or "" when it is not stored.
std::string Stored(const TFormObject& Object, const std::string& Name) {
  // The first property of that name wins. Any type outside the three text ones is read through its
  // integer, so a stored Left of 24 gives "24", while Color gives its identifier "clRed". An
  // absent property and a stored empty text both give "".
  for (const TFormProperty& P : Object.Properties) {
    if (P.Name != Name) continue;
    if (P.Value.Type == vaIdent || P.Value.Type == vaString || P.Value.Type == vaLString)
      return P.Value.Str;
    return std::to_string(P.Value.Int);
  }
  return "";
}

// Gives each test a folder of its own and is shared, through aliases, by the three suites below.
// The process id in the folder's name keeps test processes that run at the same time apart, and
// the test's name keeps the tests of one process apart.
class CommandFiles : public testing::Test {
protected:
  void SetUp() override {
    Dir =
        fs::temp_directory_path() / ("tavrel-design-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  // Runs after a failed ASSERT too, so everything a test or a command put in the folder goes with
  // it.
  void TearDown() override { fs::remove_all(Dir); }
  // Only builds the path and creates nothing, so tests also use it to name files that must be
  // missing.
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }

  fs::path Dir;
};

using DesignCommand = CommandFiles;

TEST_F(DesignCommand, AddSetMoveAndSaveGiveTheExpectedFormFile) {
  const std::string Form = File("new.dfm");
  const TTavrelRun R = RunTavrelCapturing(
      {"design",       Form,     "--headless",   "--add",    "TLayer",          "--at",
       "17,18",        "--set",  "Color=clRed",  "--set",    "Font.Height=-13", "--move",
       "8,0",          "--add",  "TButtonLayer", "--at",     "100,40",          "--set",
       "Caption=Play", "--size", "40x30",        "--select", "Layer1",          "--save"});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  const std::vector<Byte> Saved = ReadBytes(Form);
  EXPECT_EQ(DetectFormFileKind(Saved), TFormFileKind::Text);
  const TFormObject Root = ReadFormFile(Saved);
  EXPECT_EQ(Root.ClassName, "TForm1");
  ASSERT_EQ(Root.Children.size(), 2u);
  const TFormObject& Layer = Root.Children[0];
  EXPECT_EQ(Layer.ClassName, "TLayer");
  EXPECT_EQ(Layer.Name, "Layer1");
  // Placed on the grid at (16, 16), then moved by exactly 8.
  EXPECT_EQ(Stored(Layer, "Left"), "24");
  EXPECT_EQ(Stored(Layer, "Top"), "16");
  EXPECT_EQ(Stored(Layer, "Color"), "clRed");
  EXPECT_EQ(Stored(Layer, "Font.Height"), "-13");
  const TFormObject& Button = Root.Children[1];
  EXPECT_EQ(Button.Name, "ButtonLayer1");
  EXPECT_EQ(Stored(Button, "Caption"), "Play");
  EXPECT_EQ(Stored(Button, "Width"), "40");
  EXPECT_EQ(Stored(Button, "Height"), "30");

  // Reloaded, it is the same form: saved again without changes, the same bytes.
  ASSERT_EQ(
      RunTavrelCapturing({"design", Form, "--headless", "--select", "Layer1", "--save"}).Status,
      ExitOk);
  EXPECT_EQ(ReadBytes(Form), Saved);
}

// --set reads its value as render's --set does: a string as the inspector prints it or as a text
// form writes it (never stored with its quotes), a colour in any of its written forms.
TEST_F(DesignCommand, SetValuesReadAsRenderReadsThem) {
  const std::string Form = File("values.dfm");
  const struct {
    const char* Set;
    const char* Property;
    const char* Expected;
  } Cases[] = {
      {"Caption=Hello world", "Caption", "Hello world"},
      {"Caption='Q'", "Caption", "Q"},
      {"Caption='It''s'", "Caption", "It's"},
      {"Caption=#39", "Caption", "'"},
      {"Color=#FF0000", "Color", "clRed"},
      {"Color=$00336699", "Color", "3368601"},
      {"Color=255", "Color", "clRed"},
  };
  for (const auto& C : Cases) {
    fs::remove(Form);
    const TTavrelRun R = RunTavrelCapturing(
        {"design", Form, "--headless", "--add", "TLayer", "--at", "8,8", "--set", C.Set, "--save"});
    ASSERT_EQ(R.Status, ExitOk) << C.Set << ": " << R.Err;
    const std::vector<Byte> Saved = ReadBytes(Form);
    const TFormObject Root = ReadFormFile(Saved);
    ASSERT_EQ(Root.Children.size(), 1u);
    EXPECT_EQ(Stored(Root.Children[0], C.Property), C.Expected) << C.Set;
  }
}

// A channel property takes a file as render's --set takes one: @FILE.
TEST_F(DesignCommand, AChannelPropertyTakesAFile) {
  const std::string Form = File("masked.dfm");
  const TTavrelRun R =
      RunTavrelCapturing({"design", Form, "--headless", "--add", "TLayer", "--at", "8,8", "--set",
                          "Mask=@" + Examples + "masks/soft-disc.bmp", "--save"});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  const TFormObject Root = ReadFormFile(ReadBytes(Form));
  ASSERT_EQ(Root.Children.size(), 1u);
  bool HasMask = false;
  for (const TFormProperty& P : Root.Children[0].Properties)
    HasMask |= P.Name.rfind("Mask", 0) == 0 && P.Value.Type == vaBinary && !P.Value.Bytes.empty();
  EXPECT_TRUE(HasMask) << "the layer's mask was not stored";
}

// Each case holds one step that must fail. The run has to end with a usage error of one line that
// names the step, and the form file must keep its bytes.
TEST_F(DesignCommand, AStepThatCannotBeDoneNamesItselfAndSavesNothing) {
  const std::string Form = File("demo.dfm");
  fs::copy_file(Examples + "demo.dfm", Form);
  const std::vector<Byte> Before = ReadBytes(Form);
  // The last two cases have no --select before the step that needs a selected component. In the
  // fourth, --save comes ahead of the failing step, and the file must still be unchanged.
  const struct {
    std::vector<std::string> Steps;
    // The text the error must contain: the step as typed, with its arguments. An --add is named
    // together with its --at, as the two make one step.
    const char* Named;
  } Cases[] = {
      {{"--select", "Nobody", "--save"}, "--select Nobody"},
      {{"--select", "Backdrop", "--set", "Colour=clRed", "--save"}, "--set Colour=clRed"},
      {{"--select", "Backdrop", "--set", "Color=clPuce", "--save"}, "--set Color=clPuce"},
      {{"--save", "--add", "TNoSuchLayer", "--at", "0,0"}, "--add TNoSuchLayer --at 0,0"},
      {{"--delete", "--save"}, "--delete"},
      {{"--move", "1,1", "--save"}, "--move 1,1"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Named);
    std::vector<std::string> Args{"design", Form, "--headless"};
    Args.insert(Args.end(), C.Steps.begin(), C.Steps.end());
    // All cases work on the same copy of the form without restoring it, which holds only while no
    // case writes to it. One that did would make the later ones fail as well.
    const TTavrelRun R = RunTavrelCapturing(Args);
    EXPECT_EQ(R.Status, ExitUsage);
    EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
    EXPECT_NE(R.Err.find(C.Named), std::string::npos) << R.Err;
    EXPECT_EQ(ReadBytes(Form), Before);
  }
}

TEST_F(DesignCommand, ArgumentsAreChecked) {
  const std::string Form = File("form.dfm");
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"design"},
        {"design", Form, "--add", "TLayer", "--at", "0,0"}, // steps without --headless
        {"design", Form, "--headless", "--add", "TLayer"},  // no --at
        {"design", Form, "--headless", "--at", "1,1"},      // --at without --add
        {"design", Form, "--headless", "--set", "Color"},
        {"design", Form, "--headless", "--size", "-1x4"},
        {"design", Form, "--headless", "--size", "40,30"},
        {"design", Form, "--headless", "--select", "A,,B"},
        {"design", Form, "--headless", "--align", "diagonal"}}) {
    const TTavrelRun R = RunTavrelCapturing(Args);
    EXPECT_EQ(R.Status, ExitUsage) << Args.back();
    EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
  }
  EXPECT_FALSE(fs::exists(Form));
}

TEST_F(DesignCommand, SeveralSelectedAreAlignedAndTheClipboardStepsCopyAndPaste) {
  const std::string Form = File("three.dfm");
  const TTavrelRun R = RunTavrelCapturing({"design",
                                           Form,
                                           "--headless",
                                           "--add",
                                           "TLayer",
                                           "--at",
                                           "16,16",
                                           "--add",
                                           "TLayer",
                                           "--at",
                                           "112,96",
                                           "--add",
                                           "TLayer",
                                           "--at",
                                           "208,176",
                                           "--select",
                                           "Layer2,Layer1,Layer3",
                                           "--align",
                                           "lefts",
                                           "--align",
                                           "front",
                                           "--select",
                                           "Layer1",
                                           "--copy",
                                           "--select",
                                           "Form1",
                                           "--paste",
                                           "--duplicate",
                                           "--save"});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  const TFormObject Root = ReadFormFile(ReadBytes(Form));
  std::vector<std::string> Names, Lefts;
  for (const TFormObject& C : Root.Children) {
    Names.push_back(C.Name);
    Lefts.push_back(Stored(C, "Left"));
  }
  // Aligned to Layer2's left (112) and brought to the front in the order chosen; Layer1 then
  // copied and pasted (as Layer4, its place kept) and that copy duplicated a grid step away.
  EXPECT_EQ(Names, (std::vector<std::string>{"Layer2", "Layer1", "Layer3", "Layer4", "Layer5"}));
  EXPECT_EQ(Lefts, (std::vector<std::string>{"112", "112", "112", "112", "120"}));
}

TEST_F(DesignCommand, ThePictureShowsTheDesignersWindows) {
  const std::string Shot = File("designer.png");
  // Asks for a picture with -o but gives no --save. The two are independent, which the last check
  // of the test relies on.
  const TTavrelRun R = RunTavrelCapturing({"design", File("f.dfm"), "--headless", "--add", "TLayer",
                                           "--at", "40,40", "--set", "Color=clRed", "-o", Shot});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  const auto Picture = LoadPngFile(Shot);
  ASSERT_NE(Picture, nullptr);
  // Palette above, inspector and form beside each other: wider and taller than any one.
  EXPECT_GT(Picture->Width(), 600);
  EXPECT_GT(Picture->Height(), 500);
  EXPECT_FALSE(fs::exists(File("f.dfm"))) << "no --save, no file";
}

using InspectCommand = CommandFiles;

TEST_F(InspectCommand, PrintsThePropertiesAsTheInspectorShowsThem) {
  const TTavrelRun R = RunTavrelCapturing({"inspect", Examples + "demo.dfm", "Button1"});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  // Each expected text includes the line end, so a longer value fails: "-11\n" is not found in a
  // line that ends in "-110".
  for (const char* Line :
       {"Button1.Name = Button1\n", "Button1.Font.Height = -11\n", "Button1.Glyph = (32 x 32)\n",
        "Button1.Mask = (32 x 32)\n", "Button1.MaskAlign = aCenter\n", "Button1.Font = (TFont)\n"})
    EXPECT_NE(R.Out.find(Line), std::string::npos) << Line << R.Out;
  // In published order: Name before Left, Left before Mask.
  EXPECT_LT(R.Out.find("Button1.Name"), R.Out.find("Button1.Left"));
  // A text that is not found gives npos, the largest position. A missing Left therefore fails here
  // as the smaller side, and the loop above has already shown that a Mask line is present.
  EXPECT_LT(R.Out.find("Button1.Left"), R.Out.find("Button1.Mask"));
  EXPECT_EQ(R.Out.find("OnClick"), std::string::npos) << "events are not properties";
}

// With no component named, the form's own properties come first, which position 0 checks, and
// those of its components are in the same output.
TEST_F(InspectCommand, EveryComponentFollowsTheForm) {
  const TTavrelRun R = RunTavrelCapturing({"inspect", Examples + "demo.dfm"});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  EXPECT_EQ(R.Out.find("DemoForm.Name = DemoForm\n"), 0u);
  EXPECT_NE(R.Out.find("Backdrop.ImageAlign = "), std::string::npos);
}

// What inspect prints pastes back unchanged: each line NAME.PROP = VALUE given back to design's
// --set PROP=VALUE leaves the form as it was, and to render's --set NAME.PROP=VALUE leaves the
// picture as it was.
TEST_F(InspectCommand, WhatItPrintsPastesBackIntoSet) {
  const std::string Form = File("demo.dfm");
  fs::copy_file(Examples + "demo.dfm", Form);
  const TTavrelRun Before = RunTavrelCapturing({"inspect", Form, "Framed"});
  ASSERT_EQ(Before.Status, ExitOk) << Before.Err;
  std::vector<std::string> Design{"design", Form, "--headless", "--select", "Framed"};
  std::vector<std::string> Render{"render", Form, "-o", File("set.png")};
  std::istringstream Lines(Before.Out);
  int Pasted = 0;
  for (std::string Line; std::getline(Lines, Line);) {
    const std::size_t Dot = Line.find('.'), Equals = Line.find(" = ");
    ASSERT_NE(Equals, std::string::npos) << Line;
    const std::string Property = Line.substr(Dot + 1, Equals - Dot - 1);
    const std::string Value = Line.substr(Equals + 3);
    // Objects show their class or size, and references name no component here.
    if (Value.rfind("(", 0) == 0 || Property == "PopupMenu" || Property == "Name") continue;
    Design.insert(Design.end(), {"--set", Property + "=" + Value});
    Render.insert(Render.end(), {"--set", "Framed." + Property + "=" + Value});
    ++Pasted;
  }
  EXPECT_GT(Pasted, 20);
  Design.push_back("--save");
  const TTavrelRun Designed = RunTavrelCapturing(Design);
  ASSERT_EQ(Designed.Status, ExitOk) << Designed.Err;
  EXPECT_EQ(RunTavrelCapturing({"inspect", Form, "Framed"}).Out, Before.Out);
  const TTavrelRun Rendered = RunTavrelCapturing(Render);
  ASSERT_EQ(Rendered.Status, ExitOk) << Rendered.Err;
  ASSERT_EQ(RunTavrelCapturing({"render", Form, "-o", File("plain.png")}).Status, ExitOk);
  EXPECT_EQ(ReadBytes(File("set.png")), ReadBytes(File("plain.png")));
}

TEST_F(InspectCommand, PrintsThePaletteOneLinePerPage) {
  const TTavrelRun R = RunTavrelCapturing({"inspect", "--palette"});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  // The line ends on both sides pin the whole line: the page must hold exactly these three classes
  // in this order, and it cannot be the first page.
  EXPECT_NE(R.Out.find("\nTavrel: TLayer TImageLayer TButtonLayer\n"), std::string::npos) << R.Out;
  EXPECT_EQ(R.Out.find("Standard: "), 0u) << R.Out;
}

TEST_F(InspectCommand, BadArgumentsAndMissingThingsAreErrors) {
  const std::pair<std::vector<std::string>, int> Cases[] = {
      {{"inspect"}, ExitUsage},
      {{"inspect", "--palette", Examples + "demo.dfm"}, ExitUsage},
      {{"inspect", File("missing.dfm")}, TavrelCli::ExitFailure},
      {{"inspect", Examples + "demo.dfm", "Nobody"}, ExitUsage}};
  for (const auto& [Args, Status] : Cases) {
    const TTavrelRun R = RunTavrelCapturing(Args);
    EXPECT_EQ(R.Status, Status) << Args.back();
    EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
  }
}

using EditChannelCommand = CommandFiles;

// Inactive channels are equal when their sizes match, and their bits are not touched. The size
// checks come before memcmp because the length is taken from A alone and has to fit B too.
bool SameChannel(const Channels::TChannel& A, const Channels::TChannel& B) {
  return A.Active() == B.Active() && A.Width() == B.Width() && A.Height() == B.Height() &&
         (!A.Active() || std::memcmp(A.Bits(), B.Bits(), A.DataSize()) == 0);
}

TEST_F(EditChannelCommand, TheSavedChannelEqualsTheImportedOne) {
  const std::string Mask = File("mask.bmp");
  const std::string Shot = File("editor.png");
  const std::string Source = Examples + "masks/soft-disc.bmp";
  // The mask file does not exist yet and no save step is given: a headless run that changed the
  // channel writes it by itself.
  const TTavrelRun R =
      RunTavrelCapturing({"edit-channel", Mask, "--headless", "--import", Source, "-o", Shot});
  ASSERT_EQ(R.Status, ExitOk) << R.Err;
  // Both files are loaded in the same mode, so the pixels are compared and the two files may
  // differ in their bytes.
  Channels::TChannel Imported(Channels::cmAlphaChannel), Saved(Channels::cmAlphaChannel);
  Imported.LoadFromFile(Source);
  Saved.LoadFromFile(Mask);
  EXPECT_TRUE(SameChannel(Saved, Imported));
  const auto Picture = LoadPngFile(Shot);
  ASSERT_NE(Picture, nullptr);
  // An exact size, unlike the lower bounds for the designer's picture, so a change to the editor's
  // layout has to be followed here.
  EXPECT_EQ(Picture->Width(), 237);
  EXPECT_EQ(Picture->Height(), 265);
}

TEST_F(EditChannelCommand, ClearingWritesTheEmptyChannelAndNoChangeWritesNothing) {
  const std::string Glyph = File("glyph.bmp");
  fs::copy_file(Examples + "glyphs/play.bmp", Glyph);
  // The time stamp can show a rewrite that puts the same bytes back, which a comparison of
  // contents cannot.
  const auto Stamp = fs::last_write_time(Glyph);
  // Moving the mouse and letting time pass are steps that leave the channel as it was, so the run
  // succeeds without writing.
  ASSERT_EQ(RunTavrelCapturing(
                {"edit-channel", Glyph, "--headless", "--mouse", "100,100", "--after", "500"})
                .Status,
            ExitOk);
  EXPECT_EQ(fs::last_write_time(Glyph), Stamp);
  EXPECT_EQ(ReadBytes(Glyph), ReadBytes(Examples + "glyphs/play.bmp"));

  ASSERT_EQ(RunTavrelCapturing({"edit-channel", Glyph, "--headless", "--clear"}).Status, ExitOk);
  // The file header, then the four zero bytes of an empty channel.
  const std::vector<Byte> Empty = ReadBytes(Glyph);
  // 14 bytes of BMP file header and 4 more make 18. The size has to be asserted first, because the
  // next line steps 14 bytes into the vector.
  ASSERT_EQ(Empty.size(), 18u);
  EXPECT_EQ(std::vector<Byte>(Empty.begin() + 14, Empty.end()), std::vector<Byte>(4, 0));
}

TEST_F(EditChannelCommand, AButtonThatIsNotThereIsAStepThatCannotBeDone) {
  const std::string Glyph = File("glyph.bmp");
  fs::copy_file(Examples + "glyphs/play.bmp", Glyph);
  const struct {
    std::vector<std::string> Args;
    const char* Named;
    int Status = ExitUsage; // a file that cannot be read fails the work instead
  } Cases[] = {
      // A colour channel (the glyph's palette is coloured) has no filter or colour button.
      {{"edit-channel", Glyph, "--headless", "--clear", "--filter"}, "--filter"},
      {{"edit-channel", Glyph, "--headless", "--color", "#ff0000"}, "--color #ff0000"},
      // A new, empty channel can be neither exported nor cleared.
      {{"edit-channel", File("new.bmp"), "--headless", "--export", File("out.bmp")}, "--export"},
      {{"edit-channel", Glyph, "--headless", "--import", File("missing.bmp")},
       "--import",
       TavrelCli::ExitFailure},
      // The clock's steps add up to an hour at most, as in every command that takes them.
      {{"edit-channel", Glyph, "--headless", "--clear", "--after", "3600000", "--after", "1"},
       "--after"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Named);
    const TTavrelRun R = RunTavrelCapturing(C.Args);
    EXPECT_EQ(R.Status, C.Status);
    EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
    EXPECT_NE(R.Err.find(C.Named), std::string::npos) << R.Err;
  }
  EXPECT_EQ(ReadBytes(Glyph), ReadBytes(Examples + "glyphs/play.bmp")) << "the clear was undone";
  EXPECT_FALSE(fs::exists(File("new.bmp")));
  EXPECT_FALSE(fs::exists(File("out.bmp")));
}

// --export takes the name as written, without the save dialog's default extension (so
// --export /dev/full fails instead of writing /dev/full.bmp), and writes nothing unless every
// step succeeds, so a later step that fails leaves no file behind.
TEST_F(EditChannelCommand, ExportsAreWrittenAsNamedAndOnlyWhenEveryStepSucceeds) {
  const std::string Glyph = File("glyph.bmp");
  fs::copy_file(Examples + "glyphs/play.bmp", Glyph);
  fs::create_directory(File("folder"));
  const struct {
    std::string Target;
    std::vector<std::string> Later; // steps after the export
    int Status;
    std::string NotCreated;
  } Cases[] = {
      {File("plain"), {}, ExitOk, File("plain.bmp")},
      {File("later-fails"), {"--filter"}, ExitUsage, File("later-fails")},
      {"/dev/full", {}, TavrelCli::ExitFailure, "/dev/full.bmp"},
      {File("folder"), {}, TavrelCli::ExitFailure, File("folder.bmp")},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Target);
    std::vector<std::string> Args = {"edit-channel", Glyph, "--headless", "--export", C.Target};
    Args.insert(Args.end(), C.Later.begin(), C.Later.end());
    const TTavrelRun R = RunTavrelCapturing(Args);
    EXPECT_EQ(R.Status, C.Status) << R.Err;
    EXPECT_FALSE(fs::exists(C.NotCreated));
    if (C.Status == ExitOk) {
      Channels::TChannel Exported(Channels::cmColorChannel), Source(Channels::cmColorChannel);
      Exported.LoadFromFile(C.Target);
      Source.LoadFromFile(Glyph);
      EXPECT_TRUE(SameChannel(Exported, Source));
    } else {
      EXPECT_EQ(CountLines(R.Err), 1) << R.Err;
    }
  }
  EXPECT_TRUE(fs::is_directory(File("folder")));
}

TEST_F(EditChannelCommand, ModeComesFromThePaletteUnlessGiven) {
  // An alpha channel shows the filter button, a colour one does not: --filter tells them apart.
  const std::string Mask = File("mask.bmp");
  // The same mask is opened twice with the same step and only --mode differs, so the second result
  // can come only from the mode given.
  fs::copy_file(Examples + "masks/soft-disc.bmp", Mask);
  EXPECT_EQ(RunTavrelCapturing({"edit-channel", Mask, "--headless", "--filter"}).Status, ExitOk);
  EXPECT_EQ(RunTavrelCapturing({"edit-channel", Mask, "--headless", "--mode", "color", "--filter"})
                .Status,
            ExitUsage);
  // This run has no --headless, so an unknown mode must be refused whether or not that option is
  // there.
  EXPECT_EQ(RunTavrelCapturing({"edit-channel", Mask, "--mode", "grey"}).Status, ExitUsage);
}

} // namespace
