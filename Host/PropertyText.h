#pragma once
// How a property's value given as text on a command line is read, alike by every command that
// sets one (a run-time set step, the designer's headless steps):
//  - a string property takes a string as a text form file writes it ('It''s', #39, parts joined
//    by +) and otherwise the text itself, so that a value the inspector prints pastes back
//    unchanged (Caption = Hello world);
//  - a colour takes what Platform::TextToColor reads (clRed, #RRGGBB, $00BBGGRR, a decimal);
//  - every other kind is read as a text form file reads it (False, alClient, [akLeft,akTop], 40).

#include "Platform/Classes/FormTree.h"
#include "Platform/Classes/TypeInfo.h"

#include <string>

namespace TavrelHost {

// The value Text gives a property of kind Kind, as the form reader takes it. Raises
// Platform::EParserError for a text that is no value.
Platform::TFormValue ReadPropertyText(Platform::TTypeKind Kind, const std::string& Text);

// The same value as the designer's inspector takes it (the text itself for a string, a colour's
// cl... name or number, anything else unchanged).
std::string InspectorPropertyText(Platform::TTypeKind Kind, const std::string& Text);

} // namespace TavrelHost
