#include "Platform/StdCtrls/DropDownList.h"

#include "Platform/Controls/Form.h"
#include "Platform/Gdi/DeviceContext/DeviceCaps.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Windows/Input.h"

#include <algorithm>

namespace Platform {

namespace {

constexpr Integer FrameWidth = 2;
constexpr Integer TextMargin = 6;

} // namespace

// The open list: it holds the mouse without letting a button release give it up, and chooses
// or closes on the mouse and keys.
class TDropDownBox : public TListBox {
public:
  TDropDownBox(TComponent* AOwner, TDropDownList& Drop) : TListBox(AOwner), FDrop(Drop) {
    SetControlStyle({csSetCaption, csOpaque});
  }

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    if (!PtInRect(ClientRect(), {X, Y})) return FDrop.CloseUp();
    TListBox::MouseDown(Button, Shift, X, Y);
  }
  // A release on an item chooses it, also after a press on the button that opened the list and
  // a drag down to it; a release elsewhere (the opening press's own) leaves the list open.
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TListBox::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (const int Index = ItemAtPos({X, Y}); Index >= 0) FDrop.Choose(Index);
  }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    TListBox::MouseMove(Shift, X, Y);
    if (const int Index = ItemAtPos({X, Y}); Index >= 0 && Index != ItemIndex())
      SetItemIndex(Index);
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    if (Key == VK_RETURN || Key == VK_ESCAPE) {
      const bool Enter = Key == VK_RETURN;
      Key = 0;
      return Enter && ItemIndex() >= 0 ? FDrop.Choose(ItemIndex()) : FDrop.CloseUp();
    }
    TListBox::KeyDown(Key, Shift);
  }
  void WMKillFocus(TMessage& Message) override {
    TListBox::WMKillFocus(Message);
    FDrop.CloseUp();
  }

private:
  TDropDownList& FDrop;
};

TDropDownList::TDropDownList() = default;

TDropDownList::~TDropDownList() {
  CloseUp();
}

void TDropDownList::DropDown(const TRect& Anchor, std::vector<std::string> Items, int Selected,
                             int Rows) {
  CloseUp();
  auto Window = std::make_unique<TForm>(nullptr);
  Window->SetBorderStyle(bsNone);
  auto* List = new TDropDownBox(Window.get(), *this);
  List->SetParent(Window.get());
  List->SetStyle(Style);
  List->OnDrawItem = OnDrawItem;
  // Measured on a canvas of its own, before the window has one.
  TBitmap Scratch;
  Scratch.Canvas()->Font()->Assign(List->Font());
  Integer Widest = 0;
  for (const std::string& Item : Items)
    Widest = std::max(Widest, Scratch.Canvas()->TextWidth(Item));
  const Integer Width = std::max(Anchor.Width(), 2 * FrameWidth + ItemIndent + Widest +
                                                     2 * TextMargin + TListBox::GutterWidth);
  const Integer Shown = std::clamp<Integer>(static_cast<Integer>(Items.size()), 1, Rows);
  const Integer Height = 2 * FrameWidth + Shown * List->ItemHeight();
  const TScreenDescription& Screen = ScreenDescription();
  Integer Top = Anchor.Bottom;
  if (Top + Height > Screen.Height && Anchor.Top - Height >= 0) Top = Anchor.Top - Height;
  Top = std::clamp<Integer>(Top, 0, std::max<Integer>(0, Screen.Height - Height));
  const Integer Left =
      std::clamp<Integer>(Anchor.Left, 0, std::max<Integer>(0, Screen.Width - Width));
  Window->SetBounds(Left, Top, Width, Height);
  List->SetBounds(0, 0, Width, Height);
  List->SetItems(std::move(Items));
  List->SetItemIndex(Selected);
  FFocusBefore = GetFocus();
  Window->Show();
  FList = List;
  FWindow = std::move(Window);
  SetCapture(List->Handle());
  SetFocus(List->Handle());
}

void TDropDownList::CloseUp() {
  if (FWindow == nullptr) return;
  // Taken out first: giving the keyboard back makes the list lose it, which closes it again.
  TForm* Closing = FWindow.release();
  const HWND ListWindow = FList->Handle();
  FList = nullptr;
  if (GetCapture() == ListWindow) ReleaseCapture();
  if (GetFocus() == ListWindow) SetFocus(IsWindow(FFocusBefore) ? FFocusBefore : nullptr);
  // The window may be the one whose message is being handled: it goes once that is done.
  Closing->Hide();
  Closing->Release();
}

void TDropDownList::Choose(int Index) {
  CloseUp();
  if (OnChoose) OnChoose(Index);
}

} // namespace Platform
