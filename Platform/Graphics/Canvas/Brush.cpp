#include "Platform/Graphics/Canvas/Brush.h"

#include "Platform/Gdi/Objects/Brush.h"

#include <map>

namespace Platform {

namespace {

// One GDI brush per colour for the whole run; pinned so that DeleteObject refuses it.
HBRUSH SharedSolidBrush(COLORREF Color) {
  // Never destroyed: the handles stay valid for DCs that outlive static destruction.
  static auto& Handles = *new std::map<COLORREF, HBRUSH>;
  auto [It, Added] = Handles.try_emplace(Color, nullptr);
  if (Added) {
    It->second = CreateSolidBrush(Color);
    It->second->AddSelection();
  }
  return It->second;
}

} // namespace

void TBrush::SetColor(TColor Value) {
  if (Value == FColor && FStyle != bsClear) return;
  FColor = Value;
  FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

HBRUSH TBrush::Handle() const {
  if (FStyle == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  return SharedSolidBrush(ColorRef(ColorToRGB(FColor)));
}

void TBrush::Assign(const TPersistent* Source) {
  const auto* B = dynamic_cast<const TBrush*>(Source);
  if (B == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (B->FColor == FColor && B->FStyle == FStyle) return;
  FColor = B->FColor;
  FStyle = B->FStyle;
  Changed();
}

} // namespace Platform
