#pragma once
// Small builders for channels and surfaces given by image rows (top row first).

#include "Channels/Channels.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

namespace ChannelFixtures {

using namespace Channels;
using Platform::Byte;

// An active channel whose image rows (top first) hold Rows.
inline std::unique_ptr<TChannel> MakeChannel(TChannelMode Mode,
                                             std::initializer_list<std::vector<Byte>> Rows) {
  auto C = std::make_unique<TChannel>(Mode);
  const int H = static_cast<int>(Rows.size());
  const int W = H == 0 ? 0 : static_cast<int>(Rows.begin()->size());
  C->SetSize({W, H});
  C->SetActive(true);
  int Y = 0;
  for (const auto& Row : Rows)
    std::memcpy(C->Seek(0, ++Y), Row.data(), Row.size());
  return C;
}

// An active channel of the given size filled with one value.
inline std::unique_ptr<TChannel> FilledChannel(TChannelMode Mode, int W, int H, Byte Value) {
  auto C = std::make_unique<TChannel>(Mode);
  C->SetSize({W, H});
  C->SetActive(true);
  for (int Y = 1; Y <= H; ++Y)
    std::memset(C->Seek(0, Y), Value, static_cast<size_t>(W));
  return C;
}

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
