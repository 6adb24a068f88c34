#pragma once
// TPen: a line colour, width, style and mode (the raster operation lines and outlines draw
// with), and the GDI pen made from them.

#include "Platform/Core/Colors.h"
#include "Platform/Gdi/Objects/GdiObjects.h"
#include "Platform/Graphics/Canvas/GraphicsObject.h"

namespace Platform {

enum TPenStyle : Byte { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : Byte {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

class TPen : public TGraphicsObject {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  Integer Width() const { return FWidth; }
  // Widths below 1 are 1.
  void SetWidth(Integer Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);

  // The GDI pen. Equal pens share one handle, which lives for the whole run.
  HPEN Handle() const;
  // The binary raster operation (R2_*) of Mode.
  int Rop2() const;

  void Assign(const TPersistent* Source) override;

private:
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

} // namespace Platform
