/*
 * Plays a metafile into a device context under a state guard, by the player for its format; an
 * invalid context or an empty destination counts as played.
 */
#include "Platform/Graphics/MetafilePlayer.h"

#include "Platform/Gdi/DeviceContext.h"

namespace Platform {

bool PlayMetafile(HDC DC, const Byte* Data, std::size_t Size, const TMetafileHeader& Header,
                  const TRect& Dest) {
  if (!IsDeviceContext(DC) || Dest.Left == Dest.Right || Dest.Top == Dest.Bottom) return true;
  TDCStateGuard Guard(DC);
  return Header.Format == TMetafileFormat::Emf ? PlayEnhancedRecords(DC, Data, Size, Header, Dest)
                                               : PlayWindowsRecords(DC, Data, Size, Header, Dest);
}

} // namespace Platform
