#pragma once
// Loading a form file into a TForm with every class of the platform and of the layer controls
// known to the reader, whatever class the file's root names.

#include "Platform/Controls/Form.h"
#include "Platform/Core/SysTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace TavrelHost {

// Registers the platform's controls, tool bars, image lists, dialogs and the layer controls for
// the form reader. Calling it again does nothing more.
void RegisterFormClasses();

struct TLoadedForm {
  std::unique_ptr<Platform::TForm> Form;
  // Event handlers the file names that no published method answers; they stay unassigned.
  std::vector<std::string> UnboundEvents;
};

// Reads a form file (text or binary, with or without its resource header). Errors of the file
// or of the reader are raised; a file that is plainly something else is refused as "NAME is not
// a form file (it looks like a JPEG picture)".
TLoadedForm LoadFormFile(const std::string& FileName);

// The same for a form file held in memory.
TLoadedForm LoadFormBytes(const std::vector<Platform::Byte>& Bytes);

} // namespace TavrelHost
