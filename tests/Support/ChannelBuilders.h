#pragma once
// Channels built for tests: from image rows (top row first), or filled with one value.

#include "Channels/Channel.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace TestSupport {

// An active channel whose image rows (top row first) hold Rows.
inline std::unique_ptr<Channels::TChannel>
MakeChannel(Channels::TChannelMode Mode, std::initializer_list<std::vector<Platform::Byte>> Rows) {
  auto C = std::make_unique<Channels::TChannel>(Mode);
  const int H = static_cast<int>(Rows.size());
  C->SetSize({H == 0 ? 0 : static_cast<int>(Rows.begin()->size()), H});
  C->SetActive(true);
  int Y = 0;
  for (const auto& Row : Rows)
    std::memcpy(C->Seek(0, ++Y), Row.data(), Row.size());
  return C;
}

// An active channel of the given size whose pixels are all Value.
inline std::unique_ptr<Channels::TChannel> FilledChannel(Channels::TChannelMode Mode, int W, int H,
                                                         Platform::Byte Value) {
  auto C = std::make_unique<Channels::TChannel>(Mode);
  C->SetSize({W, H});
  C->SetActive(true);
  for (int Y = 1; Y <= H; ++Y)
    std::memset(C->Seek(0, Y), Value, static_cast<std::size_t>(W));
  return C;
}

} // namespace TestSupport
