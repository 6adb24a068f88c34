// my-filter: the imaging library alone, without the controls or a screen. It reads a mask,
// inverts it (what was opaque becomes transparent, so a panel's shape becomes a hole of that
// shape) and writes it back as a channel file that image programs open too.
//   my-filter IN.bmp OUT.bmp
#include "Channels/Channels.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: my-filter IN.bmp OUT.bmp\n";
    return 2;
  }
  try {
    Channels::TChannel Mask(Channels::cmAlphaChannel);
    Mask.LoadFromFile(argv[1]); // an 8-bit palette bitmap: each byte is a pixel's coverage
    const Channels::TChannelView Pixels = Mask.View();
    for (int Y = 1; Y <= Pixels.Height; ++Y) { // Seek takes the row's exclusive bottom edge
      Channels::Byte* Pixel = Pixels.Seek(0, Y);
      for (int X = 0; X < Pixels.Width; ++X, ++Pixel)
        *Pixel = static_cast<Channels::Byte>(255 - *Pixel);
    }
    Mask.SaveToFile(argv[2]);
    std::cout << "my-filter: inverted a " << Mask.Width() << " x " << Mask.Height() << " mask\n";
  } catch (const std::exception& E) {
    std::cerr << "my-filter: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
