/*
 * Shows a menu as a frameless form filled by one list control that draws its own rows. Popup
 * builds the form, sizes it from the list's Measure, keeps it on the screen, then gives the list
 * the mouse capture and the form the focus. Clicks and Escape lead to CloseUp, which hands the
 * form over for a later release. Measure, ItemAt and Paint walk the items with the same top offset
 * and row heights, so a change of layout has to be made in all three.
 */
#include "Platform/Controls/PopupMenu.h"

#include "Platform/Controls/CustomControl.h"
#include "Platform/Controls/Form.h"
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Windows/Input.h"

#include <algorithm>

namespace Platform {

namespace {

constexpr Integer ItemHeight = 20;
constexpr Integer LineHeight = 7;
constexpr Integer TextIndent = 20;
constexpr Integer ShortCutGap = 24;

// The items of a shown menu, painted one below the other, the one under the mouse highlighted.
class TMenuList : public TCustomControl {
public:
  TMenuList(TComponent* AOwner, TPopupMenu& Menu) : TCustomControl(AOwner), FMenu(Menu) {
    // Paint fills the whole client area, so nothing needs to be drawn behind the list.
    SetControlStyle({csOpaque});
    SetColor(clMenu);
  }

  // The item at a client point, or -1.
  int ItemAt(TPoint P) const {
    // While the list holds the capture, points outside its window arrive here too.
    if (P.X < 0 || P.X >= ClientWidth()) return -1;
    Integer Top = 2;
    // For the items Copy, a line and Paste the rows cover Y 2 to 21, 22 to 28 and 29 to 48: 25
    // gives 1, 50 gives -1.
    for (std::size_t I = 0; I < FMenu.Items().size(); ++I) {
      const Integer H = FMenu.Items()[I].IsLine() ? LineHeight : ItemHeight;
      if (P.Y >= Top && P.Y < Top + H) return static_cast<int>(I);
      Top += H;
    }
    return -1;
  }

  // Measured on a canvas of its own, before the window has one.
  TPoint Measure() const {
    TBitmap Scratch;
    TCanvas& C = *Scratch.Canvas();
    C.Font()->Assign(Font());
    // The 4 is the margin of 2 above the first row and 2 below the last.
    Integer Text = 0, Keys = 0, Height = 4;
    for (const TMenuItem& Item : FMenu.Items()) {
      Text = std::max(Text, C.TextWidth(Item.Caption));
      if (!Item.ShortCut.empty()) Keys = std::max(Keys, C.TextWidth(Item.ShortCut));
      Height += Item.IsLine() ? LineHeight : ItemHeight;
    }
    // Captions 60 wide with shortcuts 40 wide give 20 + 60 + 24 + 40 + 20 = 164; without shortcuts
    // the gap goes too, leaving 100.
    return {TextIndent + Text + (Keys > 0 ? ShortCutGap + Keys : 0) + TextIndent, Height};
  }

protected:
  void Paint() override {
    TCanvas& C = *Canvas();
    C.Font()->Assign(Font());
    C.Brush()->SetColor(clMenu);
    C.FillRect(ClientRect());
    Integer Top = 2;
    for (std::size_t I = 0; I < FMenu.Items().size(); ++I) {
      const TMenuItem& Item = FMenu.Items()[I];
      if (Item.IsLine()) {
        C.Brush()->SetColor(clBtnShadow);
        C.FillRect({4, Top + 3, ClientWidth() - 4, Top + 4});
        Top += LineHeight;
        continue;
      }
      // FHot can name a disabled item or a line, as ItemAt counts them; neither is highlighted.
      const bool Hot = static_cast<int>(I) == FHot && Item.Enabled;
      const TRect Row{2, Top, ClientWidth() - 2, Top + ItemHeight};
      C.Brush()->SetColor(Hot ? clHighlight : clMenu);
      C.FillRect(Row);
      C.Brush()->SetStyle(bsClear);
      C.Font()->SetColor(!Item.Enabled ? clGrayText : Hot ? clHighlightText : clMenuText);
      const Integer Y = Top + (ItemHeight - C.TextHeight("Ag")) / 2;
      C.TextOut(TextIndent, Y, Item.Caption);
      if (!Item.ShortCut.empty())
        C.TextOut(ClientWidth() - TextIndent - C.TextWidth(Item.ShortCut), Y, Item.ShortCut);
      C.Brush()->SetStyle(bsSolid);
      Top += ItemHeight;
    }
    C.Brush()->SetColor(clBtnShadow);
    const Integer W = ClientWidth(), H = ClientHeight();
    for (const TRect& Edge :
         {TRect{0, 0, W, 1}, TRect{0, H - 1, W, H}, TRect{0, 0, 1, H}, TRect{W - 1, 0, W, H}})
      C.FillRect(Edge);
  }

  void MouseMove(TShiftState, Integer X, Integer Y) override {
    const int Hot = ItemAt({X, Y});
    if (Hot == FHot) return;
    FHot = Hot;
    Invalidate();
  }

  void MouseUp(TMouseButton, TShiftState, Integer X, Integer Y) override {
    const int Index = ItemAt({X, Y});
    if (Index < 0) return FMenu.CloseUp();
    const TMenuItem& Item = FMenu.Items()[static_cast<std::size_t>(Index)];
    if (Item.IsLine() || !Item.Enabled) return;
    // Copied out first, because the handler may change the items or free the menu; nothing here is
    // touched once it runs.
    std::function<void()> Chosen = Item.OnClick;
    FMenu.CloseUp();
    if (Chosen) Chosen();
  }

private:
  TPopupMenu& FMenu;
  int FHot = -1;
};

// The frameless window of a shown menu, around its list.
class TMenuWindow : public TForm {
public:
  // The form has no owner: the menu's FWindow holds it, and the list goes with the form.
  explicit TMenuWindow(TPopupMenu& Menu)
      : TForm(nullptr), FMenu(Menu), FList(new TMenuList(this, Menu)) {
    SetBorderStyle(bsNone);
    SetKeyPreview(true);
    FList->SetParent(this);
    FList->SetAlign(alClient);
  }
  TMenuList& List() const { return *FList; }

protected:
  void KeyDown(Word& Key, TShiftState) override {
    if (Key == VK_ESCAPE) FMenu.CloseUp();
  }

private:
  TPopupMenu& FMenu;
  TMenuList* FList;
};

} // namespace

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

// Defined here, where TForm is a complete type that FWindow can delete.
TPopupMenu::~TPopupMenu() = default;

const TClassInfo& TPopupMenu::StaticClassInfo() {
  static const TClassInfo Info("TPopupMenu", &TComponent::StaticClassInfo(),
                               [](TClassInfo& I) { TClassBuilder<TPopupMenu>(I).Creatable(); });
  return Info;
}

TMenuItem& TPopupMenu::Add(std::string Caption, std::function<void()> OnClick,
                           std::string ShortCut) {
  // The reference returned points into the vector and lasts only until items are next added or
  // removed.
  FItems.push_back({std::move(Caption), std::move(ShortCut), true, std::move(OnClick)});
  return FItems.back();
}

void TPopupMenu::Popup(Integer X, Integer Y) {
  CloseUp();
  auto Window = std::make_unique<TMenuWindow>(*this);
  const TPoint Size = Window->List().Measure();
  const TScreenDescription Screen = ScreenDescription();
  // On a screen 800 wide a menu of 164 asked for at 700 moves to 636; one wider than the screen
  // starts at 0.
  X = std::max<Integer>(0, std::min<Integer>(X, Screen.Width - Size.X));
  Y = std::max<Integer>(0, std::min<Integer>(Y, Screen.Height - Size.Y));
  Window->SetBounds(X, Y, Size.X, Size.Y);
  Window->Show();
  SetCapture(Window->List().Handle());
  SetFocus(Window->Handle());
  // Stored last: if a step above throws, the local pointer still frees the form.
  FWindow = std::move(Window);
}

void TPopupMenu::CloseUp() {
  if (FWindow == nullptr) return;
  // Another window may have taken the capture since, and it is left alone then.
  if (GetCapture() == dynamic_cast<TMenuWindow&>(*FWindow).List().Handle()) ReleaseCapture();
  // The window may be the one whose message is being handled: it goes once that is done.
  TForm* Closing = FWindow.release();
  // FWindow is already null, so a CloseUp called from within Hide returns at once.
  Closing->Hide();
  Closing->Release();
}

} // namespace Platform
