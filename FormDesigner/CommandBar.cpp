/*
 * Builds a tool bar from a list of commands and keeps its buttons enabled or disabled to match.
 * The constructor makes a button for each command, separators included, so a command and its
 * button share an index; UpdateEnabled and FindButton depend on that.
 */
#include "FormDesigner/CommandBar.h"

#include "FormDesigner/ToolIcons.h"

#include <algorithm>

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer TextButtonWidth = 48;
constexpr Integer SeparatorWidth = 8;

bool IsSeparator(const TCommand& C) {
  return C.Caption.empty() && C.Icon == nullptr;
}

} // namespace

TCommandBar::TCommandBar(TComponent* AOwner, std::vector<TCommand> Commands)
    : TToolBar(AOwner), FCommands(std::move(Commands)), FIcons(new TImageList(this)) {
  FIcons->SetWidth(ToolIconSide);
  FIcons->SetHeight(ToolIconSide);
  // A single caption anywhere turns captions and the wider buttons on for the whole bar.
  const bool Text = std::any_of(FCommands.begin(), FCommands.end(),
                                [](const TCommand& C) { return !C.Caption.empty(); });
  SetShowCaptions(Text);
  if (Text) SetButtonWidth(TextButtonWidth);
  SetImages(FIcons);
  SetFlat(true);
  SetShowHint(true);
  SetEdgeBorders({ebBottom});
  Integer Left = 0;
  for (const TCommand& C : FCommands) {
    auto* Button = new TToolButton(this);
    if (IsSeparator(C)) {
      Button->SetStyle(tbsSeparator);
      Button->SetWidth(SeparatorWidth);
    } else {
      Button->SetCaption(C.Caption);
      Button->SetHint(C.Hint);
      // White becomes the transparent colour of the picture; -1 stands for no picture.
      Button->SetImageIndex(C.Icon ? FIcons->AddMasked(C.Icon.get(), clWhite) : -1);
      // The closure holds its own copy of Run, and a command with an empty Run ignores the click.
      Button->OnClick = [Run = C.Run](TObject*) {
        if (Run) Run();
      };
    }
    Button->SetLeft(Left);
    Left += IsSeparator(C) ? SeparatorWidth : ButtonWidth();
    Button->SetParent(this);
    FButtons.push_back(Button);
  }
  UpdateEnabled();
}

void TCommandBar::UpdateEnabled() {
  // A button whose command has no Enabled test is left as it is.
  for (std::size_t I = 0; I < FCommands.size(); ++I)
    if (FCommands[I].Enabled) FButtons[I]->SetEnabled(FCommands[I].Enabled());
}

TToolButton* TCommandBar::FindButton(const std::string& Hint) const {
  // The first match wins when two commands share a hint.
  for (std::size_t I = 0; I < FCommands.size(); ++I)
    if (FCommands[I].Hint == Hint) return FButtons[I];
  return nullptr;
}

Integer TCommandBar::RowWidth() const {
  Integer Width = 0;
  for (const TCommand& C : FCommands)
    Width += IsSeparator(C) ? SeparatorWidth : ButtonWidth();
  return Width + 4;
}

} // namespace TavrelDesigner
