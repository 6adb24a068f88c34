#pragma once
// The colour dialog a real window shows: a grid of the basic colours with a field for any
// colour as #RRGGBB.

#include "Platform/Controls/Form.h"
#include "Platform/Dialogs/ColorGrid.h"
#include "Platform/StdCtrls/StdCtrls.h"
#include "Platform/Windows/Backend.h"

#include <string>

namespace Platform {

class TColorDialogForm : public TForm {
public:
  explicit TColorDialogForm(TDialogRequest& Request);

  TColor Selected() const { return FSelected; }
  void Select(TColor Color);
  TColorGrid* Grid() const { return FGrid; }
  TEdit* HexEdit() const { return FHex; }
  // Takes the #RRGGBB field (which follows the grid); true when it holds a colour, with the
  // request's Color set and ModalResult mrOk.
  bool Accept();

private:
  TDialogRequest& FRequest;
  TColor FSelected;
  TColorGrid* FGrid;
  TPanel* FSample;
  TEdit* FHex;
};

// "#RRGGBB" of a colour, and the colour of such a text (false when it is not one).
std::string ColorToHex(TColor Color);
bool HexToColor(const std::string& Text, TColor& Color);

} // namespace Platform
