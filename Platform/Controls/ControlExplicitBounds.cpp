// The explicit bounds a form file stores beside a control's Left, Top, Width and Height.
#include "Platform/Classes/Reader.h"
#include "Platform/Classes/Writer.h"
#include "Platform/Controls/Control.h"
#include "Platform/Core/Exceptions.h"

namespace Platform {

namespace {

constexpr const char* ExplicitNames[] = {"ExplicitLeft", "ExplicitTop", "ExplicitWidth",
                                         "ExplicitHeight"};

} // namespace

void TControl::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  const auto* Ancestor = dynamic_cast<const TControl*>(Filer->Ancestor());
  for (std::size_t I = 0; I < FExplicitBounds.size(); ++I) {
    std::optional<Integer>& Value = FExplicitBounds[I];
    const bool HasData =
        Value.has_value() && (Ancestor == nullptr || Ancestor->FExplicitBounds[I] != Value);
    Filer->DefineProperty(
        ExplicitNames[I],
        [&Value](TReader& Reader) {
          const Int64 Read = Reader.ReadInteger();
          if (Read < MinCoordinate || Read > MaxCoordinate)
            throw EReadError(Format("%lld is not a coordinate", static_cast<long long>(Read)));
          Value = static_cast<Integer>(Read);
        },
        Value ? TWriterProc([&Value](TWriter& Writer) { Writer.WriteInteger(*Value); })
              : TWriterProc(),
        HasData);
  }
}

void TControl::FollowExplicitBounds(const TRect& Before) {
  if ((ComponentState() & csLoading) || FAlign != alNone) return;
  const Integer Old[] = {Before.Left, Before.Top, Before.Width(), Before.Height()};
  const Integer New[] = {FLeft, FTop, FWidth, FHeight};
  for (std::size_t I = 0; I < FExplicitBounds.size(); ++I)
    if (FExplicitBounds[I] && Old[I] != New[I]) FExplicitBounds[I] = New[I];
}

} // namespace Platform
