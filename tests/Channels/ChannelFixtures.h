#pragma once
// Small builders for channels and surfaces given by image rows (top row first).

#include "Channels/Channels.h"
#include "Support/ChannelBuilders.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

namespace ChannelFixtures {

using namespace Channels;
using Platform::Byte;

using TestSupport::FilledChannel;
using TestSupport::MakeChannel;

inline void SetEntry(TChannel& Glyph, int Index, Byte B, Byte G, Byte R) {
  Byte* E = Glyph.Palette() + 4 * Index;
  E[0] = B;
  E[1] = G;
  E[2] = R;
}

struct TPixel {
  Byte B, G, R;
  friend bool operator==(const TPixel&, const TPixel&) = default;
};

// An active surface with every pixel set to P; padding bytes hold 0xEE so that tests notice a
// write into them.
inline std::ostream& operator<<(std::ostream& Out, const TPixel& P) {
  return Out << "(" << int(P.B) << ", " << int(P.G) << ", " << int(P.R) << ")";
}

inline std::unique_ptr<TRGBChannel> MakeSurface(int W, int H, TPixel P) {
  auto S = std::make_unique<TRGBChannel>();
  S->SetSize({W, H});
  S->SetActive(true);
  std::memset(S->Bits(), 0xEE, static_cast<size_t>(S->DataSize()));
  for (int Y = 1; Y <= H; ++Y) {
    Byte* Row = S->Seek(0, Y);
    for (int X = 0; X < W; ++X)
      std::memcpy(Row + 3 * X, &P, 3);
  }
  return S;
}

inline TPixel PixelAt(const TRGBChannel& S, int X, int Y) {
  const Byte* P = S.Seek(X, Y + 1);
  return {P[0], P[1], P[2]};
}

inline Byte ByteAt(const TChannel& C, int X, int Y) {
  return *C.Seek(X, Y + 1);
}

} // namespace ChannelFixtures
