#include "Host/FormLoader.h"

#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/Reader.h"
#include "Platform/ComCtrls/ComCtrls.h"
#include "Platform/Controls/Registration.h"
#include "Platform/Core/Streams.h"
#include "Platform/Dialogs/Dialogs.h"
#include "Platform/StdCtrls/StdCtrls.h"
#include "Tavrel/Unit.h"

#include <set>

namespace TavrelHost {

using namespace Platform;

void RegisterFormClasses() {
  RegisterStandardControls();
  RegisterStdControls();
  RegisterComControls();
  RegisterDialogs();
  Tavrel::RegisterLayerClasses();
}

TLoadedForm LoadFormFile(const std::string& FileName) {
  TMemoryStream File;
  File.LoadFromFile(FileName);
  return LoadFormBytes(File.Bytes());
}

TLoadedForm LoadFormBytes(const std::vector<Byte>& Bytes) {
  RegisterFormClasses();
  const std::vector<Byte> Bare = FormFileToBinary(Bytes);
  TMemoryStream Binary;
  if (!Bare.empty()) Binary.WriteBuffer(Bare.data(), static_cast<Integer>(Bare.size()));
  Binary.SetPosition(0);
  std::set<std::string> Unbound;
  TReader Reader(Binary);
  Reader.OnFindMethod = [&Unbound](const std::string& Method, bool& Error) {
    Unbound.insert(Method);
    Error = false;
  };
  TLoadedForm Loaded;
  Loaded.Form = std::make_unique<TForm>(nullptr);
  Reader.ReadRootComponent(Loaded.Form.get());
  Loaded.UnboundEvents.assign(Unbound.begin(), Unbound.end());
  return Loaded;
}

} // namespace TavrelHost
