#pragma once
// The form a command works on: a form file named on the command line ("-" for the standard
// input), or the demo form built into the program when none is named.

#include "Host/FormLoader.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace TavrelCli {

// What messages call the built-in demo.
constexpr const char* DemoFormName = "the built-in demo";

// The name messages give the form of FileName ("" being the demo, "-" the standard input).
std::string FormDisplayName(const std::string& FileName);

// Loads FileName, or the built-in demo when it is empty; events the form names that nothing
// here answers are reported once on Err. Errors of the file or the reader are raised naming the
// form, and a file that is plainly no form says what it looks like.
TavrelHost::TLoadedForm LoadFormArgument(const std::string& FileName, std::ostream& Err);

// The content of a form file to design or inspect, read whole: FileName ("-" for the standard
// input) when it exists, checked to be no other kind of file; nothing for a missing file when
// MayBeNew (the designer then opens a new form), else EFOpenError "NAME: no such file".
std::optional<std::vector<Platform::Byte>> ReadFormToDesign(const std::string& FileName,
                                                            bool MayBeNew);

} // namespace TavrelCli
