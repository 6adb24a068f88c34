// Writing PNG: the platform's writer at each setting beside libpng at its defaults, on a drawn
// picture (the demo form rendered at 1920x1080) and a photograph's texture (the landscape JPEG
// enlarged to 4096x4096 with seeded sensor noise). Each run reports the file's size.
// Names: png/write/<size>/<setting>, with setting default, fast, best or libpng.

#include "Host/HeadlessRender.h"
#include "Platform/Core/Streams.h"
#include "Platform/Gdi/Blit/Blit.h"
#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Graphics/Codecs/JpegImage.h"
#include "Platform/Graphics/Codecs/PngEncoder.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Support/LibpngDefaultWriter.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace {

using namespace Platform;

std::string SourcePath(const std::string& Name) {
  return std::string(TAVREL_SOURCE_DIR) + "/" + Name;
}

std::unique_ptr<TDibSection> DrawnPicture() {
  return TavrelHost::RenderFormFileHeadless(SourcePath("examples/demo.dfm"), TPoint{1920, 1080});
}

// The generator's fixed seed gives the same noise in every run, so file sizes can be compared
// between runs.
std::unique_ptr<TDibSection> PhotoPicture() {
  TJPEGImage Jpeg;
  Jpeg.LoadFromFile(SourcePath("examples/pictures/landscape.jpg"));
  TBitmap Source, Enlarged;
  Source.Assign(&Jpeg);
  Enlarged.SetSize(4096, 4096);
  // StretchBlt reads the mode from the destination context, so it has to be set before the call.
  SetStretchBltMode(Enlarged.Canvas()->Handle(), HALFTONE);
  StretchBlt(Enlarged.Canvas()->Handle(), 0, 0, 4096, 4096, Source.Canvas()->Handle(), 0, 0,
             Source.Width(), Source.Height(), SRCCOPY);
  // At 24 bits a pixel is three bytes, which is what the loop below counts on: it visits Width * 3
  // bytes of a row and leaves any padding alone.
  auto Image = ConvertDib(*Enlarged.Handle(), 24);
  std::mt19937 Random(11);
  std::normal_distribution<float> Noise(0, 1.5f);
  for (Integer Y = 0; Y < Image->Height(); ++Y) {
    Byte* P = Image->ScanLine(Y);
    // Each colour byte gets its own noise. The cast drops the fraction (1.9 adds 1, -0.7 adds 0),
    // and the clamp keeps 254 + 3 at 255 where a plain cast to a byte would wrap to 1.
    for (Integer X = 0; X < Image->Width() * 3; ++X)
      P[X] = static_cast<Byte>(std::clamp(P[X] + static_cast<int>(Noise(Random)), 0, 255));
  }
  return Image;
}

// Both pictures are built on the first call, whichever is asked for, and then shared by all the
// benchmarks here. The callers fetch theirs before the timed loop, so that building is not
// measured.
const TDibSection& Picture(bool Photo) {
  static const auto Drawn = DrawnPicture();
  static const auto Texture = PhotoPicture();
  return Photo ? *Texture : *Drawn;
}

void WritePlatform(benchmark::State& State, bool Photo, TPngCompression Compression) {
  const TDibSection& Image = Picture(Photo);
  std::size_t Size = 0;
  for (auto _ : State) {
    // A new stream for each pass makes Size the length of one file, not a running total.
    TMemoryStream Stream;
    EncodePng(Image, false, Stream, Compression);
    Size = Stream.Bytes().size();
  }
  State.counters["bytes"] = static_cast<double>(Size);
}

void WriteLibpng(benchmark::State& State, bool Photo) {
  const TDibSection& Image = Picture(Photo);
  std::size_t Size = 0;
  for (auto _ : State)
    Size = EncodePngWithLibpngDefaults(Image).size();
  State.counters["bytes"] = static_cast<double>(Size);
}

void Register() {
  for (const bool Photo : {false, true}) {
    const std::string Prefix = Photo ? "png/write/4096x4096/" : "png/write/1920x1080/";
    const struct {
      const char* Name;
      TPngCompression Compression;
    } Settings[] = {{"default", TPngCompression::Default},
                    {"fast", TPngCompression::Fast},
                    {"best", TPngCompression::Best}};
    for (const auto& S : Settings)
      benchmark::RegisterBenchmark((Prefix + S.Name).c_str(), WritePlatform, Photo, S.Compression)
          ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((Prefix + "libpng").c_str(), WriteLibpng, Photo)
        ->Unit(benchmark::kMillisecond);
  }
}

// The comma expression runs Register while the program's statics are initialised and then yields
// 0; the variable exists only for that effect.
const int Registered = (Register(), 0);

} // namespace
