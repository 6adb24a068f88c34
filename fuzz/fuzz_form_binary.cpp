// Feeds arbitrary bytes to the binary form readers: the generic tree reader, the component
// reader (with one registered class that publishes a property of each kind), and the
// conversion to text and back. Any error must be a platform exception.
#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Classes/Component.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/FormResource.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace Platform;

// Two names, so the ordinals are 0 and 1; the enumeration property and the set property below
// share this table.
const TEnumInfo FuzzEnum{{"feA", "feB"}};

// The setters store what they are given without checks, so any value the reader lets through
// reaches the writer unchanged.
class TFuzzComponent : public TComponent {
public:
  explicit TFuzzComponent(TComponent* AOwner) : TComponent(AOwner) {}
  // The function-local static is built on the first call and filled in by the lambda; later calls
  // return the same object, so its address can serve as the class's identity.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo Info(
        "TFuzzComponent", &TComponent::StaticClassInfo(), [](TClassInfo& I) {
          // Several properties share a field: Left and Color both use FLeft, Kind and Style both
          // use FKind. When a form gives both of a pair, the one set last wins, and writing the
          // component reads the same number through both.
          TClassBuilder<TFuzzComponent>(I)
              .Integer("Left", &TFuzzComponent::Left, &TFuzzComponent::SetLeft, 0)
              .String("Caption", &TFuzzComponent::Caption, &TFuzzComponent::SetCaption)
              .Enumeration("Kind", FuzzEnum, &TFuzzComponent::Kind, &TFuzzComponent::SetKind, 0)
              .Set("Style", FuzzEnum, &TFuzzComponent::Kind, &TFuzzComponent::SetKind, 0)
              .Color("Color", &TFuzzComponent::Left, &TFuzzComponent::SetLeft)
              .Boolean("Flag", &TFuzzComponent::Flag, &TFuzzComponent::SetFlag, false)
              .Float("Ratio", &TFuzzComponent::Ratio, &TFuzzComponent::SetRatio)
              .Component<TFuzzComponent>("Buddy", &TFuzzComponent::Buddy, &TFuzzComponent::SetBuddy)
              .Event<TNotifyEvent>("OnClick", &TFuzzComponent::OnClick, &TFuzzComponent::SetOnClick)
              .Method<TNotifyEvent>("Click", &TFuzzComponent::Click)
              .Creatable();
        });
    return Info;
  }
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
  // Reports every owned component and ignores the second argument, so the children do not depend
  // on which root is asked for.
  void GetChildren(const TGetChildProc& Proc, TComponent*) override {
    for (int I = 0; I < ComponentCount(); ++I)
      Proc(Components(I));
  }

  Integer Left() const { return FLeft; }
  void SetLeft(Integer V) { FLeft = V; }
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  Integer Kind() const { return FKind; }
  void SetKind(Integer V) { FKind = V; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  TFuzzComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TFuzzComponent* V) { FBuddy = V; }
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent V) { FOnClick = std::move(V); }
  void Click(TObject*) {}

private:
  Integer FLeft = 0, FKind = 0;
  std::string FCaption;
  bool FFlag = false;
  double FRatio = 0;
  // A plain reference to another component, which may be this one; it is neither owned nor freed
  // here.
  TFuzzComponent* FBuddy = nullptr;
  TNotifyEvent FOnClick;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The fuzzer calls this function many times in one process. The comma expression registers the
  // class while the static is initialised, so it happens once, before the first input is read.
  static const bool Registered = (RegisterClass(TFuzzComponent::StaticClassInfo()), true);
  (void)Registered;
  const std::vector<Byte> Bytes(Data, Data + Size);
  // The two passes have separate try blocks, so input refused by the conversions still reaches the
  // component reader. Only the platform's Exception is caught; any other type escapes and ends the
  // run as a failure.
  try {
    const std::vector<Byte> Bare = FormFileToBinary(Bytes);
    const std::vector<Byte> Text = BinaryToFormFile(Bare, TFormFileKind::Text);
    // What converts to text must convert back.
    FormFileToBinary(Text);
  } catch (const Exception&) {
  }
  try {
    TMemoryStream Stream;
    // Empty input skips the write, since Data need not point at anything then; the reader gets an
    // empty stream.
    if (Size != 0) Stream.WriteBuffer(Data, static_cast<Integer>(Size));
    // Writing leaves the position at the end, so without the rewind the reader would find no
    // bytes.
    Stream.SetPosition(0);
    // Root is held by a smart pointer, so the tree is freed even when WriteComponent throws.
    const std::unique_ptr<TComponent> Root = ReadComponentFile(Stream);
    TMemoryStream Out;
    WriteComponent(Out, Root.get());
  } catch (const Exception&) {
  }
  return 0;
}
