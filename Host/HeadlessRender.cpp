/*
 * Renders a form to a bitmap through the headless backend: size, show, handle pending messages,
 * apply the steps, paint, copy.
 */
#include "Host/HeadlessRender.h"

#include "Host/FormLoader.h"
#include "Platform/Controls/Application.h"
#include "Platform/Windows/Paint.h"
#include "Tavrel/Unit.h"

namespace TavrelHost {

using namespace Platform;

std::unique_ptr<TDibSection> RenderFormHeadless(TForm& Form, THeadlessBackend& Headless,
                                                std::optional<TPoint> ClientSize,
                                                const std::vector<TRenderStep>& Steps) {
  // Sized before Show, so the form first appears at the requested size.
  if (ClientSize) {
    Form.SetClientWidth(ClientSize->X);
    Form.SetClientHeight(ClientSize->Y);
  }
  Form.Show();
  Application().ProcessMessages();
  for (const TRenderStep& Step : Steps)
    ApplyRenderStep(Form, Headless, Step);
  // Painted after the last step, so that the snapshot includes what the steps changed.
  PaintWindowTree(Form.Handle());
  return Headless.Snapshot(Form.Handle());
}

std::unique_ptr<TDibSection> RenderFormFileHeadless(const std::string& FileName,
                                                    std::optional<TPoint> ClientSize,
                                                    const std::vector<TRenderStep>& Steps) {
  // Locals are destroyed in reverse order, so the form goes first, while the layer unit and the
  // backend still exist. Keep this order of declaration.
  THeadlessBackend Headless;
  Tavrel::TUnitScope Layers;
  TLoadedForm Loaded = LoadFormFile(FileName);
  return RenderFormHeadless(*Loaded.Form, Headless, ClientSize, Steps);
}

} // namespace TavrelHost
