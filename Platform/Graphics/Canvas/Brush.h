#pragma once
// TBrush: a fill colour and style and the GDI brush made from them.

#include "Platform/Core/Colors.h"
#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Graphics/Canvas/GraphicsObject.h"

namespace Platform {

enum TBrushStyle : Byte { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
public:
  TBrush() = default;

  TColor Color() const { return FColor; }
  // Setting a colour on a clear brush makes it solid again, as on the platform.
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

  // The GDI brush: solid in ColorToRGB(Color), or NULL_BRUSH for bsClear. Equal brushes share
  // one handle, which lives for the whole run.
  HBRUSH Handle() const;

  void Assign(const TPersistent* Source) override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

} // namespace Platform
