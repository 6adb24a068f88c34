#pragma once
// TPaletteWindow: the component palette's window. A row of page tabs, under it the active
// page's classes as buttons showing their palette bitmaps (their names as hints) after the
// arrow that chooses nothing, and at the bottom the loaded packages' descriptions. Choosing a
// class makes the next click on the designed form add one; the button stays down until then.

#include "FormDesigner/PaletteModel.h"
#include "Platform/Controls/CustomControl.h"
#include "Platform/Controls/Form.h"
#include "Platform/StdCtrls/Label.h"

#include <functional>
#include <memory>
#include <vector>

namespace TavrelDesigner {

// A palette button: a page tab (text) or a class (bitmap, or the class's initials when its
// package has no bitmap for it).
class TPaletteButton : public Platform::TCustomControl {
public:
  TPaletteButton(Platform::TComponent* AOwner, std::shared_ptr<Platform::TBitmap> Bitmap);

  bool Down() const { return FDown; }
  void SetDown(bool Value);

protected:
  void Paint() override;

private:
  std::shared_ptr<Platform::TBitmap> FBitmap;
  bool FDown = false;
};

class TPaletteWindow : public Platform::TForm {
public:
  // Chosen is called with the class chosen, or nullptr for the arrow. The window opens on the
  // first page of the loaded packages' classes, what the designer was started for.
  TPaletteWindow(const TPaletteModel& Palette,
                 std::function<void(const Platform::TClassInfo*)> Chosen);

  int ActivePage() const { return FActivePage; }
  void SetActivePage(int Index);
  // Shows which class is waiting to be placed (nullptr: none).
  void ShowPlacing(const Platform::TClassInfo* Class);

private:
  void Choose(const Platform::TClassInfo* Class);

  const TPaletteModel& FPalette;
  std::function<void(const Platform::TClassInfo*)> FChosen;
  std::vector<TPaletteButton*> FTabs;
  std::vector<std::pair<TPaletteButton*, const Platform::TClassInfo*>> FItems;
  int FActivePage = -1;
};

} // namespace TavrelDesigner
