// render-form: loads a form file (text or binary) and writes its headless picture as PNG, the
// same bytes as `tavrel render FORM -o OUT.png`.
//   render-form FORM OUT.png [--size WxH]
#include "Host/HeadlessRender.h"
#include "Platform/Graphics/Codecs/PngImage.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// "WxH" with two positive sides, or nothing.
std::optional<Platform::TPoint> ParseSize(const std::string& Text) {
  int Width = 0, Height = 0;
  char X = 0, Rest = 0;
  if (std::sscanf(Text.c_str(), "%d%c%d%c", &Width, &X, &Height, &Rest) != 3 ||
      (X != 'x' && X != 'X') || Width <= 0 || Height <= 0 || Width > 16384 || Height > 16384)
    return std::nullopt;
  return Platform::TPoint{Width, Height};
}

} // namespace

int main(int argc, char** argv) {
  std::optional<Platform::TPoint> Size;
  if (argc == 5 && std::string(argv[3]) == "--size") {
    Size = ParseSize(argv[4]);
    if (!Size) {
      std::cerr << "render-form: --size needs WxH, not '" << argv[4] << "'\n";
      return 2;
    }
  } else if (argc != 3) {
    std::cerr << "usage: render-form FORM OUT.png [--size WxH]\n";
    return 2;
  }
  try {
    const auto Picture = TavrelHost::RenderFormFileHeadless(argv[1], Size);
    Platform::SavePngFile(*Picture, false, argv[2]);
  } catch (const std::exception& E) {
    std::cerr << "render-form: " << argv[1] << ": " << E.what() << "\n";
    return 1;
  }
  return 0;
}
