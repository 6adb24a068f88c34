// Feeds arbitrary text to the form text parser, and what it accepts through the binary form and
// back to text. The written text is a fixed point: parsing and writing it again changes nothing
// (the first writing may round a float to the eighteen digits the text form keeps).
#include "Platform/Classes/FormTree.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Core/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TFormObject Tree;
  try {
    Tree = ParseFormText(std::string(reinterpret_cast<const char*>(Data), Size));
  } catch (const Exception&) {
    return 0;
  }
  TMemoryStream First;
  try {
    WriteFormTree(Tree, First);
  } catch (const EWriteError&) {
    return 0; // a value the binary form cannot hold
  }
  const std::string Text = FormTreeToText(Tree);
  if (FormTreeToText(ParseFormText(Text)) != Text) std::abort();
  return 0;
}
