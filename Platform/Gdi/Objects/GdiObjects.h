#pragma once
// The handle-table objects behind HBRUSH, HPEN and HFONT. All are immutable once made; a handle
// converts to its object with static_cast once GetStockObject or SelectObject handed it out.

#include "Platform/Core/GdiObject.h"
#include "Platform/Gdi/GdiTypes.h"

#include <memory>
#include <vector>

namespace Platform {

class TGdiBrush : public TGdiObject {
public:
  TGdiBrush(UINT Style, COLORREF Color, UINT Hatch = 0,
            std::shared_ptr<const TDibSection> Pattern = nullptr)
      : FStyle(Style), FColor(Color), FHatch(Hatch), FPattern(std::move(Pattern)) {}
  UINT Style() const { return FStyle; }
  COLORREF Color() const { return FColor; }
  // The HS_ hatch of a BS_HATCHED brush.
  UINT Hatch() const { return FHatch; }
  // The tile of a pattern brush (a private copy, so the brush outlives the bitmap it came from).
  const TDibSection* Pattern() const { return FPattern.get(); }

private:
  UINT FStyle;
  COLORREF FColor;
  UINT FHatch;
  std::shared_ptr<const TDibSection> FPattern;
};

class TGdiPen : public TGdiObject {
public:
  // Width in logical units (a cosmetic pen is one pixel whatever it says); Dashes, for
  // PS_USERSTYLE, alternate drawn and skipped lengths.
  TGdiPen(UINT Style, Integer Width, COLORREF Color, std::vector<DWORD> Dashes = {})
      : FStyle(Style), FWidth(Width), FColor(Color), FDashes(std::move(Dashes)) {}
  UINT Style() const { return FStyle; }
  Integer Width() const { return FWidth; }
  COLORREF Color() const { return FColor; }
  const std::vector<DWORD>& Dashes() const { return FDashes; }

private:
  UINT FStyle;
  Integer FWidth;
  COLORREF FColor;
  std::vector<DWORD> FDashes;
};
using HPEN = TGdiPen*;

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
