#pragma once
// The handle-table objects behind HBRUSH and HFONT. Both are immutable once made; a handle
// converts to its object with static_cast once GetStockObject or SelectObject handed it out.

#include "Platform/Core/GdiObject.h"
#include "Platform/Gdi/GdiTypes.h"

#include <memory>

namespace Platform {

class TGdiBrush : public TGdiObject {
public:
  TGdiBrush(UINT Style, COLORREF Color) : FStyle(Style), FColor(Color) {}
  UINT Style() const { return FStyle; }
  COLORREF Color() const { return FColor; }

private:
  UINT FStyle;
  COLORREF FColor;
};

class TFontInstance;

class TGdiFont : public TGdiObject {
public:
  explicit TGdiFont(const LOGFONTA& LogFont) : FLogFont(LogFont) {}
  const LOGFONTA& LogFont() const { return FLogFont; }
  // The face at its size, found and loaded on first use; nullptr if no face can be had.
  TFontInstance* Instance() const;

private:
  LOGFONTA FLogFont;
  mutable std::shared_ptr<TFontInstance> FInstance;
  mutable bool FResolved = false;
};

} // namespace Platform
