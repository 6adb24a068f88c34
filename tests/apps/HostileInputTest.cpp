// Forms made to hurt: each class of hostile input is loaded, rendered, inspected and converted in
// a child process, which must end with success or a one-line error naming the culprit, within
// the pixel memory budget's memory and a few seconds (measured with the child's resource
// usage). The sanitizer build runs the same cases.
#include "Support/TempFolder.h"
#include "Support/TestPaths.h"
#include "apps/TavrelRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A channel stream: info header, grey palette, then Rows (which may stop short).
std::string ChannelData(int Width, int Height, const std::string& Rows) {
  std::string Bytes;
  auto Put32 = [&Bytes](std::uint32_t V) {
    for (int I = 0; I < 4; ++I)
      Bytes += static_cast<char>((V >> (8 * I)) & 0xFF);
  };
  Put32(40);
  Put32(static_cast<std::uint32_t>(Width));
  Put32(static_cast<std::uint32_t>(Height));
  Bytes += std::string("\x01\x00\x08\x00", 4);
  for (int I = 0; I < 4; ++I)
    Put32(0);
  Put32(256);
  Put32(0);
  for (int I = 0; I < 256; ++I)
    Bytes += std::string{static_cast<char>(I), static_cast<char>(I), static_cast<char>(I), 0};
  return Bytes + Rows;
}

std::string Hex(const std::string& Bytes) {
  static const char* Digits = "0123456789ABCDEF";
  std::string Text = "{\n      ";
  for (std::size_t I = 0; I < Bytes.size(); ++I) {
    const auto B = static_cast<unsigned char>(Bytes[I]);
    Text += Digits[B >> 4];
    Text += Digits[B & 15];
    if (I % 32 == 31) Text += "\n      ";
  }
  return Text + "}";
}

std::string FormText(const std::string& Body, int Width = 300, int Height = 200) {
  return "object F: TForm\n  ClientWidth = " + std::to_string(Width) +
         "\n  ClientHeight = " + std::to_string(Height) + "\n" + Body + "end\n";
}

std::string ManyGlyphButtons() {
  std::string Body;
  const std::string Glyph = Hex(ChannelData(1500, 1500, "\x01"));
  for (int I = 0; I < 60; ++I)
    Body += "  object B" + std::to_string(I) + ": TButtonLayer\n    Left = " + std::to_string(I) +
            "\n    Width = 1500\n    Height = 1500\n    Glyph.Data = " + Glyph + "\n  end\n";
  return FormText(Body);
}

std::string ManyMaskedLayers() {
  std::string Body;
  const std::string Mask = Hex(ChannelData(1200, 1200, "\x80"));
  for (int I = 0; I < 60; ++I)
    Body += "  object L" + std::to_string(I) + ": TLayer\n    Left = " + std::to_string(I) +
            "\n    Width = 300\n    Height = 200\n    Color = clNone\n    Mask.Data = " + Mask +
            "\n  end\n";
  return FormText(Body);
}

std::string RowlessChannel() {
  return FormText("  object L: TLayer\n    Width = 100\n    Height = 100\n    Mask.Data = " +
                  Hex(ChannelData(4096, 4096, "")) + "\n  end\n");
}

std::string OffsetsAtTheLimits() {
  return FormText("  object L: TLayer\n    Left = 10\n    Width = 100\n    Height = 100\n"
                  "    Caption = 'X'\n    OffsetLeft = -134217728\n    OffsetTop = 134217727\n"
                  "    OffsetRight = -134217728\n    OffsetBottom = -134217728\n"
                  "    Outer = 134217727\n  end\n");
}

std::string StretchedFarBeyond() {
  std::ifstream In(TestSupport::SourceDir() + "/examples/pictures/landscape.jpg", std::ios::binary);
  const std::string Jpeg{std::istreambuf_iterator<char>(In), {}};
  std::string Picture = std::string("\x0ATJPEGImage", 11);
  for (int I = 0; I < 4; ++I)
    Picture += static_cast<char>((Jpeg.size() >> (8 * I)) & 0xFF);
  return FormText("  object I: TImageLayer\n    Width = 200\n    Height = 150\n"
                  "    ImageAlign = aStretch\n    OffsetLeft = -300000\n    OffsetTop = -30000\n"
                  "    OffsetRight = -300000\n    OffsetBottom = -30000\n    Image.Data = " +
                  Hex(Picture + Jpeg) + "\n  end\n");
}

std::string DeepNesting(int Depth) {
  std::string Open, Close;
  for (int I = 0; I < Depth; ++I) {
    Open += "object L" + std::to_string(I) + ": TLayer\nWidth = 100\nHeight = 100\n" +
            (I % 2 ? "Color = clNone\n" : "Caption = 'x'\n");
    Close += "end\n";
  }
  return FormText(Open + Close);
}

// A picture property's form data: the graphic's class name, then its size-prefixed file.
std::string PictureData(const std::string& ClassName, const std::string& File) {
  std::string Data(1, static_cast<char>(ClassName.size()));
  Data += ClassName;
  for (int I = 0; I < 4; ++I)
    Data += static_cast<char>((File.size() >> (8 * I)) & 0xFF);
  return Data + File;
}

// Image layers whose JPEGs are each within the decoding budget and together far past the
// pixel memory's: a 4000 x 4000 picture (made by rendering a form of that size) in each.
std::string ManyLargeJpegs(const TestSupport::TTempFolder& Folder) {
  const std::string Plain = Folder.File("plain.dfm"), Jpeg = Folder.File("plain.jpg");
  std::ofstream(Plain) << FormText("  Color = clYellow\n", 4000, 4000);
  if (RunTavrelCapturing({"render", Plain, "-o", Jpeg, "--quality", "1"}).Status != 0) return "";
  std::ifstream In(Jpeg, std::ios::binary);
  const std::string Picture =
      Hex(PictureData("TJPEGImage", {std::istreambuf_iterator<char>(In), {}}));
  std::string Body;
  for (int I = 0; I < 6; ++I)
    Body += "  object I" + std::to_string(I) + ": TImageLayer\n    Left = " + std::to_string(I) +
            "\n    Width = 100\n    Height = 100\n    Image.Data = " + Picture + "\n  end\n";
  return FormText(Body);
}

// A one-pixel picture tiled by many layers over a large client area: millions of copies.
std::string TinyPictureTiled() {
  // A 1 x 1 bitmap file of one red pixel: file header, info header, one padded row.
  std::string Bmp = "BM";
  for (const std::uint32_t V :
       {58u, 0u, 54u, 40u, 1u, 1u, 0x180001u, 0u, 4u, 0u, 0u, 0u, 0u, 0x00FF0000u})
    for (int I = 0; I < 4; ++I)
      Bmp += static_cast<char>((V >> (8 * I)) & 0xFF);
  const std::string Picture = Hex(PictureData("TBitmap", Bmp));
  std::string Body;
  for (int I = 0; I < 24; ++I)
    Body += "  object I" + std::to_string(I) +
            ": TImageLayer\n    Width = 4096\n    Height = 4096\n"
            "    ImageAlign = aTile\n    Image.Data = " +
            Picture + "\n  end\n";
  return FormText(Body, 4096, 4096);
}

struct TOutcome {
  int Status = -1;
  std::string Err;
  long MaxResidentKB = 0;
  double Seconds = 0;
};

// Runs the program on Args in a child process and measures what the child used.
TOutcome RunInChild(const std::vector<std::string>& Args, const std::string& ErrFile) {
  std::fflush(nullptr);
  const pid_t Child = ::fork();
  if (Child == 0) {
    const TTavrelRun R = RunTavrelCapturing(Args);
    std::ofstream(ErrFile) << R.Err;
    ::_exit(R.Status);
  }
  int Status = 0;
  rusage Usage{};
  ::wait4(Child, &Status, 0, &Usage);
  TOutcome O;
  O.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
  std::ifstream In(ErrFile);
  O.Err.assign(std::istreambuf_iterator<char>(In), {});
  O.MaxResidentKB = Usage.ru_maxrss;
  O.Seconds = static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
              static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6;
  return O;
}

TEST(HostileInput, EachClassEndsCleanlyWithinTheBudgetsMemoryAndTime) {
  TestSupport::TTempFolder Folder("tavrel-hostile");
  const struct {
    const char* Name;
    std::string Form;
    std::vector<std::string> RefusedBy; // the commands that must refuse the form
    const char* Culprit;                // what their one-line error names
  } Cases[] = {
      {"many glyph buttons", ManyGlyphButtons(), {"render", "inspect"}, "F.B"},
      {"many masked layers", ManyMaskedLayers(), {}, ""},
      {"a channel without rows", RowlessChannel(), {}, ""},
      {"a huge client area",
       FormText("", 16384, 16384),
       {"render"},
       "client area of 16384 x 16384"},
      {"offsets at the limits", OffsetsAtTheLimits(), {}, ""},
      {"an offset past them",
       FormText("  object L: TLayer\n    OffsetRight = -2147483648\n  end\n"),
       {"render", "inspect"}, // convert reads the syntax, not the values
       "L.OffsetRight"},
      {"a JPEG stretched far beyond", StretchedFarBeyond(), {}, ""},
      {"deep nesting", DeepNesting(40), {}, ""},
      {"many large JPEGs", ManyLargeJpegs(Folder), {"render"}, "I4 needs"},
      {"a huge masked layer",
       FormText("  object L: TLayer\n    Width = 16000\n    Height = 16000\n    Mask.Data = " +
                Hex(ChannelData(2, 2, std::string(8, '\x80'))) + "\n  end\n"),
       {"render"},
       "L needs"},
      {"a tiny picture tiled", TinyPictureTiled(), {}, ""},
  };
  // The pixel budget is 192 MB; the rest of a run (code, fonts, the sanitizers' own) stays well
  // inside the margin.
  const long MaxKB = 768 * 1024;
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Form = Folder.File("form.dfm");
    std::ofstream(Form, std::ios::binary) << C.Form;
    const std::vector<std::vector<std::string>> Commands = {
        {"render", Form, "-o", Folder.File("out.png")},
        {"inspect", Form},
        {"convert", Form, "-o", Folder.File("out.dfm")},
    };
    for (const auto& Args : Commands) {
      SCOPED_TRACE(Args[0]);
      const TOutcome O = RunInChild(Args, Folder.File("err.txt"));
      const bool Refuses =
          std::find(C.RefusedBy.begin(), C.RefusedBy.end(), Args[0]) != C.RefusedBy.end();
      if (Refuses) {
        EXPECT_EQ(O.Status, TavrelCli::ExitFailure) << O.Err;
        EXPECT_NE(O.Err.find(C.Culprit), std::string::npos) << O.Err;
        EXPECT_EQ(CountLines(O.Err), 1) << O.Err;
      } else {
        EXPECT_EQ(O.Status, 0) << O.Err;
      }
      EXPECT_LT(O.MaxResidentKB, MaxKB);
      EXPECT_LT(O.Seconds, 30.0);
      std::printf("%-28s %-8s exit %d  %6ld KB  %.2f s\n", C.Name, Args[0].c_str(), O.Status,
                  O.MaxResidentKB, O.Seconds);
    }
  }
  // A channel whose rows were missing is written back without them, not at full size.
  std::ofstream(Folder.File("rowless.dfm"), std::ios::binary) << RowlessChannel();
  ASSERT_EQ(RunInChild({"convert", Folder.File("rowless.dfm"), "-o", Folder.File("rowless.bin")},
                       Folder.File("err.txt"))
                .Status,
            0);
  EXPECT_LT(std::filesystem::file_size(Folder.File("rowless.bin")), 4096u);
}

} // namespace
