// Feeds arbitrary bytes to the metafile reader and player: the header is read, and what loads
// is played into a small canvas, straight or stretched and mirrored past its edges (which of the
// two the input's length says, so each input plays once and replays alike). A refused header
// must be a platform exception and a damaged record is skipped or ends the playback; a crash, a
// hang, an out-of-bounds access or a leak is a fault.
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/MetafileHeader.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using namespace Platform;

constexpr Integer Width = 32, Height = 24;

// One canvas for every input: playback restores the DC's state it started from, and the pixels
// are cleared before each input.
TBitmap& Canvas() {
  static TBitmap* const Target = [] {
    auto* B = new TBitmap;
    B->SetSize(Width, Height);
    return B;
  }();
  for (Integer Y = 0; Y < Height; ++Y)
    std::memset(Target->ScanLine(Y), 0, static_cast<std::size_t>(Target->Handle()->Stride()));
  return *Target;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TMetafileHeader Header;
  try {
    Header = ReadMetafileHeader(Data, Size);
  } catch (const Exception&) {
    return 0;
  }
  HDC DC = Canvas().Canvas()->Handle();
  PlayMetafile(DC, Data, Size, Header,
               Size % 2 == 0 ? Rect(0, 0, Width, Height) : Rect(40, -5, -8, 30));
  return 0;
}
