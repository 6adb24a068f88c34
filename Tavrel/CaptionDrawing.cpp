/*
 * Draws a caption as one to three offset passes of the same text, all sharing one format looked up
 * by alignment.
 */
#include "Tavrel/CaptionDrawing.h"

#include "Platform/Gdi/DeviceContext/DeviceContext.h"
#include "Platform/Gdi/Text/Text.h"

namespace Tavrel {

Platform::UINT CaptionFormat(TTextAlign Align) {
  // Subtracting aCenter turns the alignment into a table index, so the table must keep the
  // enumeration's order.
  return CaptionFormats[Channels::IsTextAlign(Align) ? Align - Channels::aCenter : 0];
}

const char* TextFXName(TTextFX FX) {
  switch (FX) {
  case tfxNone:
    return "tfxNone";
  case tfxShadow:
    return "tfxShadow";
  case tfxEmboss:
    return "tfxEmboss";
  }
  return nullptr;
}

void DrawCaption(Platform::TCanvas& Canvas, const Platform::TRect& ContentRect,
                 const std::string& Text, const Platform::TFont& Font, TTextAlign Align,
                 TTextFX FX) {
  const Platform::UINT Format = CaptionFormat(Align);
  auto Draw = [&](Platform::TRect R) {
    Platform::DrawTextA(Canvas.Handle(), Text.c_str(), -1, R, Format);
  };
  Canvas.SetFont(&Font);
  // An opaque background would let each later pass paint over the earlier ones.
  Platform::SetBkMode(Canvas.Handle(), Platform::TRANSPARENT);
  if (FX == tfxShadow || FX == tfxEmboss) {
    Platform::TRect T = ContentRect;
    Platform::OffsetRect(T, 1, 1);
    Canvas.Font()->SetColor(Platform::clBlack);
    Draw(T);
    if (FX == tfxEmboss) {
      // T already sits at +1, so -2 brings it to -1: a left edge of 10 goes to 11, then 9.
      Platform::OffsetRect(T, -2, -2);
      Canvas.Font()->SetColor(Platform::clWhite);
      Draw(T);
    }
  }
  // Read from Font, since an effect has recoloured the canvas's own copy.
  Canvas.Font()->SetColor(Font.Color());
  Draw(ContentRect);
}

} // namespace Tavrel
