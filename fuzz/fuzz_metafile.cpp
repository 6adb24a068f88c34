// Feeds arbitrary bytes to the metafile reader and player: the header is read, and what loads
// is played into a small canvas, straight, stretched and mirrored. A refused header must be a
// platform exception and a damaged record is skipped or ends the playback; a crash, a hang, an
// out-of-bounds access or a leak is a fault.
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Metafiles/MetafileHeader.h"
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace Platform;
  TMetafileHeader Header;
  try {
    Header = ReadMetafileHeader(Data, Size);
  } catch (const Exception&) {
    return 0;
  }
  TBitmap Target;
  Target.SetSize(32, 24);
  HDC DC = Target.Canvas()->Handle();
  PlayMetafile(DC, Data, Size, Header, Rect(0, 0, 32, 24));
  PlayMetafile(DC, Data, Size, Header, Rect(40, -5, -8, 30));
  return 0;
}
