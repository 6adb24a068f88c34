/*
 * Maps cursor indexes to platform cursors, keeps the list of forms and asks the backend for the
 * screen's measurements at each call, storing none of them. The constructor fills the cursor
 * table, on which the fallback in Cursors depends.
 */
#include "Platform/Controls/Screen.h"

#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Windows/Backend.h"

#include <algorithm>

namespace Platform {

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
  const std::pair<TCursor, int> Standard[] = {
      {crDefault, IDC_ARROW},
      {crArrow, IDC_ARROW},
      {crCross, IDC_CROSS},
      {crIBeam, IDC_IBEAM},
      {crSizeNESW, IDC_SIZENESW},
      {crSizeNS, IDC_SIZENS},
      {crSizeNWSE, IDC_SIZENWSE},
      {crSizeWE, IDC_SIZEWE},
      {crUpArrow, IDC_UPARROW},
      {crHourGlass, IDC_WAIT},
      {crNo, IDC_NO},
      {crAppStart, IDC_APPSTARTING},
      {crHelp, IDC_HELP},
      {crHandPoint, IDC_HAND},
      {crSizeAll, IDC_SIZEALL},
      {crHSplit, IDC_SIZEWE},
      {crVSplit, IDC_SIZENS},
      {crDrag, IDC_ARROW},
      {crNoDrop, IDC_NO},
      {crMultiDrag, IDC_ARROW},
      {crSQLWait, IDC_WAIT},
  };
  for (const auto& [Index, Id] : Standard)
    FCursors[Index] = LoadCursor(Id);
  // Null is a real entry meaning no pointer; without it the lookup would fall back to the arrow.
  FCursors[crNone] = nullptr;
}

Integer TScreen::Width() const {
  return Backend().Screen().Width;
}
Integer TScreen::Height() const {
  return Backend().Screen().Height;
}
Integer TScreen::PixelsPerInch() const {
  return Backend().Screen().PixelsPerInch;
}

HCURSOR TScreen::Cursors(TCursor Index) const {
  auto It = FCursors.find(Index);
  // The crDefault entry is made by the constructor and never erased, so at cannot throw.
  return It != FCursors.end() ? It->second : FCursors.at(crDefault);
}

void TScreen::SetCursors(TCursor Index, HCURSOR Cursor) {
  // A null cursor is kept for crNone alone; for another index it turns into the arrow.
  FCursors[Index] = Cursor != nullptr || Index == crNone ? Cursor : LoadCursor(IDC_ARROW);
}

void TScreen::SetCursor(TCursor Value) {
  FCursor = Value;
  Platform::SetCursor(Cursors(Value));
}

void TScreen::AddForm(TForm* Form) {
  if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TScreen::RemoveForm(TForm* Form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
}

TScreen& Screen() {
  // Never deleted, so destructors running at exit can still use it.
  static TScreen* Instance = new TScreen(nullptr);
  return *Instance;
}

} // namespace Platform
