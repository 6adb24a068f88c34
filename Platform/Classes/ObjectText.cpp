/*
 * Converts a form between text and binary by way of a form tree: the input is read whole into
 * memory, parsed into a tree and written out in the other form.
 */
#include "Platform/Classes/ObjectText.h"

#include <algorithm>

namespace Platform {

namespace {

std::string ReadAllFrom(TStream& Input) {
  const Int64 Count = Input.Size() - Input.Position();
  std::string Data(static_cast<std::size_t>(std::max<Int64>(Count, 0)), '\0');
  if (!Data.empty()) Input.ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
  return Data;
}

} // namespace

void ObjectTextToBinary(TStream& Input, TStream& Output) {
  WriteFormTree(ParseFormText(ReadAllFrom(Input)), Output);
}

void ObjectBinaryToText(TStream& Input, TStream& Output) {
  const Int64 Start = Input.Position();
  const std::string Data = ReadAllFrom(Input);
  std::size_t Consumed = 0;
  const TFormObject Root =
      ReadFormTree(reinterpret_cast<const Byte*>(Data.data()), Data.size(), &Consumed);
  // Everything up to the end was read, so the input is moved back to just after the form.
  Input.SetPosition(Start + static_cast<Int64>(Consumed));
  const std::string Text = FormTreeToText(Root);
  Output.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
}

} // namespace Platform
