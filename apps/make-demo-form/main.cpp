// Writes the demo form (a text form file) from the example pictures, masks and glyphs, the way
// the form designer stores such a form: make-demo-form EXAMPLES_DIR OUT.dfm

#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Controls/Form.h"
#include "Tavrel/Tavrel.h"

#include <iostream>

using namespace Platform;
using namespace Tavrel;

namespace {

std::string Dir;

std::string Asset(const std::string& Name) {
  return Dir + "/" + Name;
}

template <class T> T* Add(TForm& Form, const char* Name, const TRect& Bounds) {
  auto* C = new T(&Form);
  C->SetName(Name);
  C->SetParent(&Form);
  C->SetBoundsRect(Bounds);
  return C;
}

void Caption(TLayer& L, const char* Text, TTextFX FX, TAligns Align) {
  L.SetCaption(Text);
  L.SetCaptionFX(FX);
  L.SetCaptionAlign(Align);
  L.SetParentFont(false);
  L.Font()->SetName("Arial");
  L.Font()->SetHeight(-16);
  L.Font()->SetStyle({fsBold});
  L.Font()->SetColor(clWhite);
}

void BuildDemo(TForm& Form) {
  Form.SetName("DemoForm");
  Form.SetCaption("Tavrel demo");
  Form.SetBorderStyle(bsSingle);
  Form.SetClientWidth(480);
  Form.SetClientHeight(320);
  Form.SetColor(clBlack);

  auto* Backdrop = Add<TImageLayer>(Form, "Backdrop", Bounds(0, 0, 480, 320));
  Backdrop->SetAlign(alClient);
  Backdrop->Image()->LoadFromFile(Asset("pictures/landscape.jpg"));
  Backdrop->SetImageAlign(Channels::aScale);
  Backdrop->SetColor(clBlack);
  Backdrop->SetParentColor(false);

  // A frame that lightens its top-left edges and darkens its bottom-right ones.
  auto* Framed = Add<TLayer>(Form, "Framed", Bounds(16, 16, 208, 120));
  Framed->SetColor(clNone);
  Framed->SetParentColor(false);
  Framed->Mask()->LoadFromFile(Asset("masks/bevel-frame.bmp"));
  Framed->SetMaskAlign(Channels::aFrame);
  Caption(*Framed, "&Framed", tfxEmboss, Channels::aUp);
  Framed->SetOffset(1, 10);

  // A colour blended into the ground through a soft mask at the centre.
  auto* Tinted = Add<TLayer>(Form, "Tinted", Bounds(286, 41, 140, 70));
  Tinted->SetColor(clNavy);
  Tinted->SetParentColor(false);
  Tinted->Mask()->LoadFromFile(Asset("masks/rounded-panel.bmp"));
  Tinted->SetMaskAlign(Channels::aCenter);
  Caption(*Tinted, "Tinted", tfxShadow, Channels::aCenter);

  // A tiled mask that only lightens and darkens what lies behind it.
  auto* Tiled = Add<TLayer>(Form, "Tiled", Bounds(16, 148, 208, 100));
  Tiled->SetColor(clNone);
  Tiled->SetParentColor(false);
  Tiled->Mask()->LoadFromFile(Asset("masks/diamond-tile.bmp"));
  Tiled->SetMaskAlign(Channels::aTile);
  Caption(*Tiled, "Tiled", tfxShadow, Channels::aRightDown);
  Tiled->SetOffset(2, 8);
  Tiled->SetOffset(3, 6);

  // A picture larger than its panel, dragged with the left button, framed by a bevel.
  auto* Scroller = Add<TImageLayer>(Form, "Scroller", Bounds(248, 148, 216, 100));
  Scroller->Image()->LoadFromFile(Asset("pictures/pattern.jpg"));
  Scroller->SetImageAlign(Channels::aLeftUp);
  Scroller->SetAutoScroll(true);
  Scroller->Mask()->LoadFromFile(Asset("masks/bevel-frame.bmp"));
  Scroller->SetMaskAlign(Channels::aFrame);

  // A soft glow under a row of glyph buttons.
  auto* Glow = Add<TLayer>(Form, "Glow", Bounds(180, 256, 120, 64));
  Glow->SetColor(clYellow);
  Glow->SetParentColor(false);
  Glow->Mask()->LoadFromFile(Asset("masks/soft-disc.bmp"));
  Glow->SetMaskAlign(Channels::aCenter);

  const char* Glyphs[] = {"play", "pause", "stop", "heart"};
  for (int I = 0; I < 4; ++I) {
    const std::string Name = std::string("Button") + static_cast<char>('1' + I);
    auto* B = Add<TButtonLayer>(Form, Name.c_str(), Bounds(168 + I * 38, 268, 32, 32));
    B->Glyph()->LoadFromFile(Asset(std::string("glyphs/") + Glyphs[I] + ".bmp"));
    B->Mask()->LoadFromFile(Asset(std::string("glyphs/") + Glyphs[I] + "-mask.bmp"));
    B->SetGlyphPower(1, 96);
    B->SetHint(Glyphs[I]);
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-demo-form EXAMPLES_DIR OUT.dfm\n";
    return 2;
  }
  Dir = argv[1];
  try {
    TUnitScope Unit;
    TForm Form(nullptr);
    BuildDemo(Form);
    TMemoryStream Binary;
    WriteComponent(Binary, &Form);
    Binary.SetPosition(0);
    TAtomicFileStream Out(argv[2]);
    ObjectBinaryToText(Binary, Out);
    Out.Commit();
  } catch (const std::exception& E) {
    std::cerr << "make-demo-form: " << E.what() << "\n";
    return 2;
  }
  return 0;
}
