// tavrel render: a form file painted headless into a PNG of its client area; unknown roots and
// unpublished event handlers load; errors exit with 2 and leave no output.
#include "Platform/Core/Colors.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Support/TempFolder.h"
#include "apps/tavrel/Commands.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace Platform;

constexpr const char* SmallForm = R"(object Form1: TSomeDesignersForm
  Left = 200
  Top = 100
  BorderStyle = bsDialog
  Caption = 'Small'
  ClientHeight = 60
  ClientWidth = 80
  Color = clRed
  OnCreate = FormCreate
  OnClick = FormClick
  PixelsPerInch = 96
  TextHeight = 13
  object Timer1: TTimer
    OnTimer = FormCreate
  end
end
)";

class RenderCommand : public testing::Test {
protected:
  int Run(std::vector<std::string> Args) {
    Args.insert(Args.begin(), "render");
    Out.str("");
    Err.str("");
    return TavrelCli::RunTavrel(Args, Out, Err);
  }
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }
  void Write(const std::string& Path, const std::string& Data) {
    std::ofstream(Path, std::ios::binary) << Data;
  }
  TDecodedPng ReadPng(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    const std::string Data{std::istreambuf_iterator<char>(In), {}};
    return DecodePng(reinterpret_cast<const Byte*>(Data.data()), Data.size());
  }

  const TestSupport::TTempFolder Folder{"tavrel-render"};
  const fs::path& Dir = Folder.Path();
  std::ostringstream Out, Err;
};

} // namespace

TEST_F(RenderCommand, WritesTheClientAreaOfAnUnknownRootClass) {
  Write(File("small.dfm"), SmallForm);
  ASSERT_EQ(Run({File("small.dfm"), "-o", File("small.png")}), 0) << Err.str();
  const TDecodedPng Png = ReadPng(File("small.png"));
  ASSERT_EQ(Png.Image->Width(), 80);
  ASSERT_EQ(Png.Image->Height(), 60);
  const Byte* P = Png.Image->ScanLine(30) + 40 * 3;
  EXPECT_EQ(RGB(P[2], P[1], P[0]), clRed);
  // Each unbound handler is named once, on one line.
  const std::string Report = Err.str();
  EXPECT_EQ(std::count(Report.begin(), Report.end(), '\n'), 1);
  EXPECT_NE(Report.find("FormClick FormCreate"), std::string::npos);
}

TEST_F(RenderCommand, SizeOverridesTheStoredClientSize) {
  Write(File("small.dfm"), SmallForm);
  ASSERT_EQ(Run({File("small.dfm"), "-o", File("big.png"), "--size", "120x30"}), 0) << Err.str();
  const TDecodedPng Png = ReadPng(File("big.png"));
  EXPECT_EQ(Png.Image->Width(), 120);
  EXPECT_EQ(Png.Image->Height(), 30);
}

// A file it cannot use exits with 1, arguments it refuses with 2; neither writes anything.
TEST_F(RenderCommand, BadInputExitsWithItsStatusAndWritesNothing) {
  Write(File("broken.dfm"), "object Form1: TForm1\n  Left = \n");
  Write(File("unknown.dfm"), "object Form1: TForm1\n  object X: TNoSuchControl\n  end\nend\n");
  const std::pair<std::vector<std::string>, int> Cases[] = {
      {{File("missing.dfm"), "-o", File("out.png")}, 1},
      {{File("broken.dfm"), "-o", File("out.png")}, 1},
      {{File("unknown.dfm"), "-o", File("out.png")}, 1},
      {{File("broken.dfm")}, 2},
      {{File("broken.dfm"), "-o", File("out.png"), "--size", "0x10"}, 2},
      {{File("broken.dfm"), "-o", File("out.png"), "--size", "wide"}, 2},
      {{"-o", File("out.png"), "--set", "Framed.Mask=@" + File("missing.bmp")}, 1},
      {{"-o", File("out.png"), "--set", "Framed.Mask=@" + File("unknown.dfm")}, 1},
  };
  for (const auto& [Args, Status] : Cases) {
    EXPECT_EQ(Run(Args), Status) << Args.back();
    EXPECT_FALSE(Err.str().empty());
    EXPECT_FALSE(fs::exists(File("out.png")));
  }
}

namespace {

// The colour of pixel (X, Y) of a decoded picture, red in the low byte.
TColor PixelOf(const TDecodedPng& Png, int X, int Y) {
  const int Bytes = Png.Image->BitCount() / 8;
  const Byte* P = Png.Image->ScanLine(Y) + X * Bytes;
  return RGB(P[2], P[1], P[0]);
}

std::vector<Byte> PixelsOf(const TDecodedPng& Png) {
  return {Png.Image->Bits(), Png.Image->Bits() + Png.Image->DataSize()};
}

} // namespace

// The demo's first glyph button lies at (168, 268); its play glyph is solid body colour
// (60, 200, 90) at glyph point (16, 16), where its mask is 255.
TEST_F(RenderCommand, BuiltInDemoLightsAButtonAndFadesItBackInEightSteps) {
  ASSERT_EQ(Run({"-o", File("rest.png")}), 0) << Err.str();
  ASSERT_EQ(Run({"-o", File("lit.png"), "--mouse", "184,284"}), 0) << Err.str();
  const TDecodedPng Rest = ReadPng(File("rest.png")), Lit = ReadPng(File("lit.png"));
  ASSERT_EQ(Rest.Image->Width(), 480);
  ASSERT_EQ(Rest.Image->Height(), 320);
  EXPECT_EQ(PixelOf(Lit, 184, 284), RGB(60, 200, 90)); // full power, full mask: the exact colour
  EXPECT_NE(PixelOf(Rest, 184, 284), RGB(60, 200, 90));

  int Previous = GetGValue(PixelOf(Lit, 184, 284));
  for (int Step = 1; Step <= 8; ++Step) {
    const std::string Name = File("fade" + std::to_string(Step) + ".png");
    ASSERT_EQ(Run({"-o", Name, "--mouse", "184,284", "--mouse", "10,10", "--after",
                   std::to_string(50 * Step)}),
              0)
        << Err.str();
    const TDecodedPng Fade = ReadPng(Name);
    const int Green = GetGValue(PixelOf(Fade, 184, 284));
    EXPECT_LT(Green, Previous) << "step " << Step; // each tick dims the glyph further
    Previous = Green;
    if (Step < 8)
      EXPECT_NE(PixelsOf(Fade), PixelsOf(Rest)) << "step " << Step;
    else
      EXPECT_EQ(PixelsOf(Fade), PixelsOf(Rest)); // after 400 ms exactly at rest again
  }
}

TEST_F(RenderCommand, StepArgumentsAreChecked) {
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"-o", File("out.png"), "--mouse"},
        std::vector<std::string>{"-o", File("out.png"), "--mouse", "12"},
        std::vector<std::string>{"-o", File("out.png"), "--after", "-5"},
        std::vector<std::string>{"-o", File("out.png"), "--after", "soon"},
        // One millisecond past the hour that a run may pass, in one step or in two.
        std::vector<std::string>{"-o", File("out.png"), "--after", "3600001"},
        std::vector<std::string>{"-o", File("out.png"), "--after", "3600000", "--after", "1"},
        std::vector<std::string>{"-o", File("out.jpg"), "--quality", "0"},
        std::vector<std::string>{"-o", File("out.jpg"), "--quality", "101"}}) {
    EXPECT_EQ(Run(Args), 2) << Args.back();
    EXPECT_FALSE(fs::exists(File("out.png")));
    EXPECT_FALSE(fs::exists(File("out.jpg")));
  }
}

// Guards against a parser that groups repeated options by name: the steps must apply in the
// order of the command line, whichever options they come from.
TEST_F(RenderCommand, StepsOfDifferentOptionsKeepTheirOrder) {
  ASSERT_EQ(Run({"-o", File("lit.png"), "--mouse", "184,284"}), 0) << Err.str();
  // Time passes while the button is lit, then the mouse leaves: no fade step has run yet.
  ASSERT_EQ(
      Run({"-o", File("ordered.png"), "--mouse", "184,284", "--after", "50", "--mouse", "10,10"}),
      0)
      << Err.str();
  ASSERT_EQ(
      Run({"-o", File("grouped.png"), "--mouse", "184,284", "--mouse", "10,10", "--after", "50"}),
      0)
      << Err.str();
  EXPECT_EQ(PixelsOf(ReadPng(File("ordered.png"))), PixelsOf(ReadPng(File("lit.png"))));
  EXPECT_NE(PixelsOf(ReadPng(File("grouped.png"))), PixelsOf(ReadPng(File("lit.png"))));
}

TEST_F(RenderCommand, ValuesTakeBothFormsAndOutputHasALongName) {
  Write(File("small.dfm"), SmallForm);
  ASSERT_EQ(Run({File("small.dfm"), "-o", File("a.png"), "--size", "120x30"}), 0) << Err.str();
  ASSERT_EQ(Run({File("small.dfm"), "--output=" + File("b.png"), "--size=120x30"}), 0) << Err.str();
  ASSERT_EQ(Run({File("small.dfm"), "--output", File("c.png"), "--size=120x30"}), 0) << Err.str();
  const std::vector<Byte> A = PixelsOf(ReadPng(File("a.png")));
  EXPECT_EQ(ReadPng(File("a.png")).Image->Width(), 120);
  EXPECT_EQ(PixelsOf(ReadPng(File("b.png"))), A);
  EXPECT_EQ(PixelsOf(ReadPng(File("c.png"))), A);
}

TEST_F(RenderCommand, SetStepsChangePropertiesAfterTheFormIsShown) {
  Write(File("small.dfm"), SmallForm);
  ASSERT_EQ(Run({File("small.dfm"), "-o", File("set.png"), "--set", "Form1.Color=clBlue"}), 0)
      << Err.str();
  EXPECT_EQ(PixelOf(ReadPng(File("set.png")), 40, 30), clBlue);
  // In order with the other steps: the last colour set is the one shown.
  ASSERT_EQ(Run({File("small.dfm"), "-o", File("set.png"), "--set=Form1.Color=clBlue", "--after",
                 "10", "--set", "form1.Color=$0000FF00"}),
            0)
      << Err.str();
  EXPECT_EQ(PixelOf(ReadPng(File("set.png")), 40, 30), clLime);
}

TEST_F(RenderCommand, SetStepsThatCannotApplyExitWithTwoNamingThem) {
  // No unanswered events: the error is all that is reported.
  Write(File("small.dfm"), "object Form1: TForm\n  ClientHeight = 20\n  ClientWidth = 20\nend\n");
  const std::pair<std::string, std::string> Cases[] = {
      {"Form2.Color=clBlue", "Form2"},          {"Form1.Colour=clBlue", "Colour"},
      {"Form1.Color=clBleu", "clBleu"},         {"Form1.Font=@" + File("none.bmp"), "none.bmp"},
      {"Form1Color=clBlue", "NAME.PROP=VALUE"}, {"Form1.=clBlue", "NAME.PROP=VALUE"},
  };
  for (const auto& [Set, Named] : Cases) {
    EXPECT_EQ(Run({File("small.dfm"), "-o", File("out.png"), "--set", Set}), 2) << Set;
    const std::string Report = Err.str();
    EXPECT_NE(Report.find(Named), std::string::npos) << Report;
    EXPECT_EQ(std::count(Report.begin(), Report.end(), '\n'), 1) << Report;
    EXPECT_FALSE(fs::exists(File("out.png")));
  }
}
