/*
 * Sets a DC's starting state for playback and passes the records to the player that the header's
 * format calls for.
 */
#include "Platform/Graphics/Metafiles/MetafilePlayer.h"

#include "Platform/Gdi/Gdi.h"

namespace Platform {

void ResetPlaybackState(HDC DC, HFONT Font) {
  SetStretchBltMode(DC, COLORONCOLOR);
  SelectObject(DC, static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  SelectObject(DC, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(DC, Font);
  SetBkMode(DC, OPAQUE);
  SetBkColor(DC, 0xFFFFFF);
  SetTextColor(DC, 0);
  SetTextAlign(DC, TA_LEFT | TA_TOP);
  SetROP2(DC, R2_COPYPEN);
  SetPolyFillMode(DC, ALTERNATE);
  MoveToEx(DC, 0, 0, nullptr);
}

bool PlayMetafile(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                  const TRect& Dest) {
  // Having nothing to draw counts as success, since false reports damage. Only equal edges stop
  // here: a Dest with Left greater than Right is still played.
  if (!IsDeviceContext(DC) || Dest.Left == Dest.Right || Dest.Top == Dest.Bottom) return true;
  TDCStateGuard Guard(DC);
  return Header.Format == TMetafileFormat::Emf ? PlayEnhancedRecords(DC, Data, Size, Header, Dest)
                                               : PlayWindowsRecords(DC, Data, Size, Header, Dest);
}

} // namespace Platform
