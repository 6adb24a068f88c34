#pragma once
// TScreen: the screen the backend describes, its cursors and the application's forms.

#include "Platform/Classes/Component.h"
#include "Platform/Controls/ControlTypes.h"
#include "Platform/Windows/Input.h"

#include <map>
#include <vector>

namespace Platform {

class TForm;

class TScreen : public TComponent {
public:
  explicit TScreen(TComponent* AOwner);

  Integer Width() const;
  Integer Height() const;
  Integer PixelsPerInch() const;

  // The cursor of an index (crDefault, crArrow, ..., crAppStart, or one an application set);
  // an unknown index gives the arrow.
  HCURSOR Cursors(TCursor Index) const;
  void SetCursors(TCursor Index, HCURSOR Cursor);
  // The cursor that overrides every control's while it is not crDefault.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TForm* Forms(int Index) const { return FForms.at(static_cast<std::size_t>(Index)); }
  void AddForm(TForm* Form);
  void RemoveForm(TForm* Form);

private:
  std::map<TCursor, HCURSOR> FCursors;
  TCursor FCursor = crDefault;
  std::vector<TForm*> FForms;
};

// The screen object; made on first use, it lives for the whole run.
TScreen& Screen();

} // namespace Platform
