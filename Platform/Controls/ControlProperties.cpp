/*
 * Holds the name tables behind the published Align and cursor properties, with lookups that turn a
 * cursor number into its identifier and back by scanning one shared table.
 */
#include "Platform/Controls/ControlProperties.h"

#include <strings.h>

namespace Platform::Published {

const TEnumInfo& AlignEnum() {
  // The position of a name is the ordinal in TAlign, so alClient stands at 5; both lists must
  // change together.
  static const TEnumInfo Info{
      {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
  return Info;
}

namespace {

// A cursor constant added to ControlTypes.h needs a row here, or neither lookup will find it.
const std::pair<TCursor, const char*> CursorNames[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

} // namespace

// Returns false and leaves Ident alone for a number outside the table, such as 5.
bool CursorToIdent(Int64 Value, std::string& Ident) {
  for (const auto& [Cursor, Name] : CursorNames)
    if (Cursor == Value) {
      Ident = Name;
      return true;
    }
  return false;
}

// Letter case is ignored, so "CRHELP" gives -20. On failure Value is unchanged.
bool IdentToCursor(const std::string& Ident, Int64& Value) {
  for (const auto& [Cursor, Name] : CursorNames)
    if (strcasecmp(Name, Ident.c_str()) == 0) {
      Value = Cursor;
      return true;
    }
  return false;
}

} // namespace Platform::Published
