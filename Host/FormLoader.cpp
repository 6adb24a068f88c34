/*
 * Turns form files into live TForm objects. The bytes are checked, brought to bare binary form and
 * streamed through a TReader into a new TForm. A text form is first parsed to a tree, which
 * outlives the read so that a failure can be given its source line. Event names are collected
 * instead of resolved.
 */
#include "Host/FormLoader.h"

#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Classes/Reader.h"
#include "Platform/ComCtrls/ComCtrls.h"
#include "Platform/Controls/Registration.h"
#include "Platform/Core/FileContent.h"
#include "Platform/Core/Streams.h"
#include "Platform/Dialogs/Dialogs.h"
#include "Platform/StdCtrls/StdCtrls.h"
#include "Tavrel/Unit.h"

#include <optional>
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
  Platform::CheckFormContent(File.Bytes(), FileName);
  return LoadFormBytes(File.Bytes());
}

namespace {

// A text form is parsed here rather than in FormFileToBinary, so that a reader's error can be
// traced back to the line that gave the value.
std::vector<Byte> BinaryOf(const std::vector<Byte>& Bytes, std::optional<TFormObject>& Text) {
  // Text stays empty on this path, which later tells LoadFormBytes that no line numbers exist.
  if (DetectFormFileKind(Bytes) != TFormFileKind::Text) return FormFileToBinary(Bytes);
  Text = ParseFormText(std::string(Bytes.begin(), Bytes.end()));
  TMemoryStream Binary;
  WriteFormTree(*Text, Binary);
  return Binary.Bytes();
}

} // namespace

TLoadedForm LoadFormBytes(const std::vector<Byte>& Bytes) {
  RegisterFormClasses();
  std::optional<TFormObject> Text;
  const std::vector<Byte> Bare = BinaryOf(Bytes, Text);
  TMemoryStream Binary;
  // An empty vector's data() may be null, so nothing is written then.
  if (!Bare.empty()) Binary.WriteBuffer(Bare.data(), static_cast<Integer>(Bare.size()));
  Binary.SetPosition(0);
  std::set<std::string> Unbound;
  TReader Reader(Binary);
  // Clearing Error lets the read go on past an unknown handler. The set lists a name used twice
  // once, in sorted order.
  Reader.OnFindMethod = [&Unbound](const std::string& Method, bool& Error) {
    Unbound.insert(Method);
    Error = false;
  };
  TLoadedForm Loaded;
  Loaded.Form = std::make_unique<TForm>(nullptr);
  try {
    Reader.ReadRootComponent(Loaded.Form.get());
  } catch (const EReadError& E) {
    const int Line = Text ? PropertyLine(*Text, Reader.FailedAt()) : 0;
    if (Line == 0) throw;
    throw EReadError(Format("%s on line %d", E.Message().c_str(), Line));
  }
  Loaded.UnboundEvents.assign(Unbound.begin(), Unbound.end());
  return Loaded;
}

} // namespace TavrelHost
