#pragma once
// The clipboard's form of components: their records in the form file's text form, one after
// the other ("object Button1: TButton ... end"), each with the controls on it, so a selection
// pastes into another form or into a text editor, and a text editor's records paste back.
//
// These work on the form's parsed tree (records by name, with no classes made), which the
// designer then reads back as the form, so pasted event handlers are known to the form as its
// own file's are.

#include "Platform/Classes/FormTree.h"
#include "Platform/Core/Geometry.h"

#include <string>
#include <vector>

namespace TavrelDesigner {

// The text of the records of Names in the form tree, in the form's order. A record inside
// another one named is written once, with its container.
std::string ComponentsText(const Platform::TFormObject& Form,
                           const std::vector<std::string>& Names);

// The component records of a clipboard text; EParserError, saying so, when the text holds none.
std::vector<Platform::TFormObject> ParseComponentsText(const std::string& Text);

// A record to add, and the name of the record it goes under (the form's name for the form).
struct TPlacedRecord {
  std::string Parent;
  Platform::TFormObject Record;
};

// Adds each record at the end of its parent's children. A record whose name the form has
// already, or an empty one, is renamed as the palette names new components (Button1 ->
// Button2), and the added records' references to it follow. Returns the names of the records
// added, in order; EComponentError for a parent the form lacks.
std::vector<std::string> InsertComponents(Platform::TFormObject& Form,
                                          std::vector<TPlacedRecord> Records);

// Moves a record's Left and Top by Delta (a record without them lies at 0, 0).
void OffsetRecord(Platform::TFormObject& Record, Platform::TPoint Delta);

// The record of that name in the tree (the root for its own name), or nullptr.
Platform::TFormObject* FindRecord(Platform::TFormObject& Tree, const std::string& Name);

} // namespace TavrelDesigner
