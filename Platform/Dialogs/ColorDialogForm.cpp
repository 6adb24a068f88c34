/*
 * Lets the user pick a colour from the grid or type it as hex digits, and writes it back to the
 * request only when accepted. Select brings grid, sample and field to one colour, and a grid
 * change goes through it. Typing updates just FSelected and the sample, while Accept parses the
 * field again, so the field has the last word. Cancelling leaves the request's colour as it was.
 */
#include "Platform/Dialogs/ColorDialogForm.h"

#include "Platform/Controls/Application.h"
#include "Platform/Dialogs/DialogLayout.h"

#include <algorithm>
#include <cstdio>

namespace Platform {

using namespace DialogLayout;

std::string ColorToHex(TColor Color) {
  const TColor C = ColorToRGB(Color);
  // Exactly fits '#', six digits and the terminator.
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%02X%02X%02X", GetRValue(C), GetGValue(C), GetBValue(C));
  return Text;
}

bool HexToColor(const std::string& Text, TColor& Color) {
  std::string Digits = Text;
  if (!Digits.empty() && Digits[0] == '#') Digits.erase(0, 1);
  // The cast matters because isxdigit is undefined for negative char values. Passing this check
  // also means stoul cannot throw.
  if (Digits.size() != 6 || !std::all_of(Digits.begin(), Digits.end(), [](char C) {
        return std::isxdigit(static_cast<unsigned char>(C)) != 0;
      }))
    return false;
  const unsigned long V = std::stoul(Digits, nullptr, 16);
  // "#FF8040" gives 0xFF8040, split into red 255, green 128 and blue 64.
  Color = RGB(static_cast<Byte>(V >> 16), static_cast<Byte>(V >> 8), static_cast<Byte>(V));
  return true;
}

TColorDialogForm::TColorDialogForm(TDialogRequest& Request)
    : TForm(nullptr), FRequest(Request), FSelected(ColorToRGB(Request.Color)) {
  FormLook(this, !Request.Title.empty() ? Request.Title : "Color", 176, 232);
  FGrid = Place<TColorGrid>(this, {8, 8, 168, 128});
  FSample = Place<TPanel>(this, {8, 136, 80, 160});
  FSample->SetBevelOuter(bvLowered);
  FHex = Place<TEdit>(this, {88, 138, 168, 159});
  // mrNone leaves closing to Accept, so an unreadable colour keeps the dialog open.
  auto* Ok = PlaceButton(this, {8, 196, 84, 221}, "OK", mrNone);
  Ok->SetDefault(true);
  auto* Cancel = PlaceButton(this, {92, 196, 168, 221}, "Cancel", mrCancel);
  Cancel->SetCancel(true);
  Ok->OnClick = [this](TObject*) { Accept(); };
  FGrid->OnChange = [this](TObject*) {
    if (FGrid->SelectedIndex() >= 0)
      Select(TColorGrid::BasicColors()[static_cast<std::size_t>(FGrid->SelectedIndex())]);
  };
  FHex->OnChange = [this](TObject*) {
    TColor C;
    if (HexToColor(FHex->Text(), C)) {
      FSelected = C;
      FSample->SetColor(C);
    }
  };
  Select(FSelected);
}

// Changing the grid index calls back into Select through OnChange. The nested call finds the index
// already set, so the recursion stops there. A colour outside the grid gives index -1, which the
// handler ignores.
void TColorDialogForm::Select(TColor Color) {
  FSelected = ColorToRGB(Color);
  const auto& Colors = TColorGrid::BasicColors();
  const auto It = std::find(Colors.begin(), Colors.end(), FSelected);
  FGrid->SetSelectedIndex(It == Colors.end() ? -1 : static_cast<int>(It - Colors.begin()));
  FSample->SetColor(FSelected);
  if (const std::string Hex = ColorToHex(FSelected); FHex->Text() != Hex) FHex->SetText(Hex);
}

bool TColorDialogForm::Accept() {
  TColor C;
  if (!HexToColor(FHex->Text(), C)) {
    Application().MessageBox("Type a colour as #RRGGBB.", Caption(), MB_ICONWARNINGOK);
    return false;
  }
  FRequest.Color = C;
  SetModalResult(mrOk);
  return true;
}

} // namespace Platform
