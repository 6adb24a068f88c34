// hello-layers: a form built in code with the layer controls (a backdrop picture, a tinted layer
// shaped by a soft mask with a shadowed caption, a glyph button that closes the form), shown in
// a window, or painted headless into a PNG file with --render OUT.png.
#include "Host/HeadlessRender.h"
#include "Host/WindowRun.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Tavrel/Tavrel.h"

#include <iostream>
#include <string>

using namespace Platform;
using namespace Tavrel;

namespace {

// The pictures, masks and glyphs of Tavrel's examples folder: run the program from the checkout.
const std::string Assets = "examples";

template <class TControlClass> TControlClass* AddTo(TForm& Form, const TRect& Bounds) {
  auto* Control = new TControlClass(&Form); // the form owns and frees it
  Control->SetParent(&Form);
  Control->SetBoundsRect(Bounds);
  return Control;
}

std::unique_ptr<TForm> BuildForm() {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption("Hello, layers");
  Form->SetClientWidth(360);
  Form->SetClientHeight(240);

  auto* Backdrop = AddTo<TImageLayer>(*Form, Bounds(0, 0, 360, 240));
  Backdrop->Image()->LoadFromFile(Assets + "/pictures/landscape.jpg");
  Backdrop->SetImageAlign(Channels::aScale);

  auto* Tinted = AddTo<TLayer>(*Form, Bounds(24, 24, 140, 70));
  Tinted->SetColor(clNavy); // blended into the backdrop through the mask
  Tinted->Mask()->LoadFromFile(Assets + "/masks/rounded-panel.bmp");
  Tinted->SetMaskAlign(Channels::aCenter);
  Tinted->SetCaption("Hello, layers");
  Tinted->SetCaptionFX(tfxShadow);
  Tinted->SetParentFont(false);
  Tinted->Font()->SetName("Arial");
  Tinted->Font()->SetHeight(-16);
  Tinted->Font()->SetStyle({fsBold});
  Tinted->Font()->SetColor(clWhite);

  auto* Close = AddTo<TButtonLayer>(*Form, Bounds(312, 192, 32, 32));
  Close->Glyph()->LoadFromFile(Assets + "/glyphs/stop.bmp");
  Close->Mask()->LoadFromFile(Assets + "/glyphs/stop-mask.bmp");
  Close->SetGlyphPower(1, 96); // dimmer at rest; it lights to full power under the mouse
  Close->OnClick = [Shown = Form.get()](TObject*) { Shown->Close(); };
  return Form;
}

} // namespace

int main(int argc, char** argv) {
  const std::string Option = argc > 1 ? argv[1] : "";
  try {
    if (argc == 3 && Option == "--render") {
      THeadlessBackend Headless; // the screen comes first, then the unit and the form on it
      TUnitScope Layers;
      const std::unique_ptr<TForm> Form = BuildForm();
      SavePngFile(*TavrelHost::RenderFormHeadless(*Form, Headless), false, argv[2]);
    } else if (argc == 1) {
      TavrelHost::TWindowHost Window;
      Window.Run(BuildForm());
    } else {
      std::cerr << "usage: hello-layers [--render OUT.png]\n";
      return 2;
    }
  } catch (const std::exception& E) {
    std::cerr << "hello-layers: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
