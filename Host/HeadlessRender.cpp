#include "Host/HeadlessRender.h"

#include "Host/FormLoader.h"
#include "Platform/Controls/Application.h"
#include "Platform/Windows/Paint.h"
#include "Tavrel/Unit.h"

#include <exception>

namespace TavrelHost {

using namespace Platform;

namespace {

// Keeps the first error that a message handler raised while it lives, in place of the message
// box the application would show: a picture that could not be painted (a cache refused by the
// pixel memory budget, say) must fail the render, not leave a black square and succeed.
class TFirstPaintError {
public:
  TFirstPaintError() : FSaved(std::move(Application().OnException)) {
    Application().OnException = [this](TObject*, const std::exception&) {
      if (!FFirst) FFirst = std::current_exception();
    };
  }
  ~TFirstPaintError() { Application().OnException = std::move(FSaved); }
  TFirstPaintError(const TFirstPaintError&) = delete;
  TFirstPaintError& operator=(const TFirstPaintError&) = delete;
  void RaiseIfAny() const {
    if (FFirst) std::rethrow_exception(FFirst);
  }

private:
  TExceptionEvent FSaved;
  std::exception_ptr FFirst;
};

} // namespace

std::unique_ptr<TDibSection> RenderFormHeadless(TForm& Form, THeadlessBackend& Headless,
                                                std::optional<TPoint> ClientSize,
                                                const std::vector<TRenderStep>& Steps) {
  const TFirstPaintError Errors;
  if (ClientSize) {
    Form.SetClientWidth(ClientSize->X);
    Form.SetClientHeight(ClientSize->Y);
  }
  Form.Show();
  Application().ProcessMessages();
  for (const TRenderStep& Step : Steps)
    ApplyRenderStep(Form, Headless, Step);
  PaintWindowTree(Form.Handle());
  Errors.RaiseIfAny();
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
