#include "Platform/Graphics/Canvas/Pen.h"

#include "Platform/Gdi/Objects/Pen.h"

#include <map>
#include <tuple>

namespace Platform {

namespace {

// One GDI pen per style, width and colour for the whole run; pinned so that DeleteObject
// refuses it.
HPEN SharedPen(TPenStyle Style, Integer Width, COLORREF Color) {
  // Never destroyed: the handles stay valid for DCs that outlive static destruction.
  static auto& Handles = *new std::map<std::tuple<int, Integer, COLORREF>, HPEN>;
  auto [It, Added] = Handles.try_emplace({Style, Width, Color}, nullptr);
  if (Added) {
    It->second = CreatePen(Style, Width, Color);
    It->second->AddSelection();
  }
  return It->second;
}

} // namespace

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(Integer Value) {
  Value = Value < 1 ? 1 : Value;
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

HPEN TPen::Handle() const {
  return SharedPen(FStyle, FWidth, ColorRef(ColorToRGB(FColor)));
}

int TPen::Rop2() const {
  // The modes in the order of the R2_ codes they stand for.
  static constexpr int Codes[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                  R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                  R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                  R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
  return Codes[FMode];
}

void TPen::Assign(const TPersistent* Source) {
  const auto* P = dynamic_cast<const TPen*>(Source);
  if (P == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (P->FColor == FColor && P->FWidth == FWidth && P->FStyle == FStyle && P->FMode == FMode)
    return;
  FColor = P->FColor;
  FWidth = P->FWidth;
  FStyle = P->FStyle;
  FMode = P->FMode;
  Changed();
}

} // namespace Platform
