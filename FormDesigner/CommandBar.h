#pragma once
// TCommandBar: a tool bar of the designer's commands. Each button runs its command and says
// what it does in its hint; a command that cannot be done now is disabled, as its Enabled test
// tells each time the designer changes (UpdateEnabled). Buttons show their caption, or a
// picture where the command has one.

#include "Platform/ComCtrls/ToolBar.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TavrelDesigner {

struct TCommand {
  std::string Caption;
  std::string Hint;
  std::function<void()> Run;
  std::function<bool()> Enabled;           // empty: always
  std::shared_ptr<Platform::TBitmap> Icon; // 16 x 16 on white, or none
};

class TCommandBar : public Platform::TToolBar {
public:
  // A separator stands where a command has neither a caption nor an icon.
  TCommandBar(Platform::TComponent* AOwner, std::vector<TCommand> Commands);

  void UpdateEnabled();
  // The button of the command with that hint, or nullptr.
  Platform::TToolButton* FindButton(const std::string& Hint) const;
  // The width the buttons take in a row.
  Platform::Integer RowWidth() const;

private:
  std::vector<TCommand> FCommands;
  std::vector<Platform::TToolButton*> FButtons; // one per command, in order
  Platform::TImageList* FIcons;
};

} // namespace TavrelDesigner
