/*
 * Builds and drives the window in which a component class is picked. The constructor lays out one
 * tab per page of the model, sizes the window for the widest page and opens a first page.
 * SetActivePage deletes the buttons of the page being left and makes those of the new one. A click
 * on a class button goes to Choose, which marks the pressed button through ShowPlacing and then
 * tells the callback. The model is held by reference and read again at every page change, so it
 * must outlive the window.
 */
#include "FormDesigner/PaletteWindow.h"

#include "FormDesigner/FillBox.h"
#include "Platform/Graphics/Pictures/Bitmap.h"

namespace TavrelDesigner {

using namespace Platform;

namespace {

constexpr Integer Margin = 4;
constexpr Integer TabHeight = 20;
constexpr Integer ItemSide = 28;
constexpr Integer StatusHeight = 16;
// Tabs are sized before any canvas can measure text: wide enough for the dialog font.
constexpr Integer TabCharWidth = 7;

// A raised (or, when down, sunken) button frame one pixel wide.
void DrawFrame(TCanvas& Canvas, const TRect& R, bool Down) {
  // The same four strips serve both states: swapping the light and dark colours is what makes the
  // frame look pressed in.
  const TColor Light = Down ? clBtnShadow : clBtnHighlight;
  const TColor Dark = Down ? clBtnHighlight : clBtnShadow;
  FillBox(Canvas, {R.Left, R.Top, R.Right, R.Top + 1}, Light);
  FillBox(Canvas, {R.Left, R.Top, R.Left + 1, R.Bottom}, Light);
  FillBox(Canvas, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, Dark);
  FillBox(Canvas, {R.Right - 1, R.Top, R.Right, R.Bottom}, Dark);
}

// The arrow that chooses no class: a pointer drawn row by row.
void DrawArrow(TCanvas& Canvas, TPoint Tip) {
  for (Integer Row = 0; Row < 12; ++Row) {
    // Rows 0 to 8 widen from 1 to 9 pixels, then rows 9, 10 and 11 shrink to 3, 2 and 1, which
    // gives the head and a short tail.
    const Integer Width = Row < 9 ? Row + 1 : 12 - Row;
    FillBox(Canvas, Bounds(Tip.X, Tip.Y + Row, Width, 1), clBlack);
  }
}

// Palette bitmaps are drawn as designers draw them: the one colour that surrounds the picture,
// the colour of its bottom-left pixel, is transparent.
std::shared_ptr<TBitmap> WithClearSurround(const TBitmap& Source) {
  auto Result = std::make_shared<TBitmap>();
  // The work is done on a copy, because the source bitmap is shared with the palette model and the
  // alpha bytes are written below.
  Result->Assign(&Source);
  Result->SetPixelFormat(pf32bit);
  const Integer W = Result->Width(), H = Result->Height();
  // An empty bitmap has no bottom row, so the corner must not be read.
  if (W == 0 || H == 0) return Result;
  // With 32 bits a pixel is four bytes: blue, green, red, alpha. The match is by colour alone, so
  // pixels of the corner's colour inside the picture become clear too.
  const Byte* Corner = Result->ScanLine(H - 1);
  const Byte Blue = Corner[0], Green = Corner[1], Red = Corner[2];
  for (Integer Y = 0; Y < H; ++Y) {
    Byte* P = Result->ScanLine(Y);
    for (Integer X = 0; X < W; ++X, P += 4)
      P[3] = P[0] == Blue && P[1] == Green && P[2] == Red ? 0 : 255;
  }
  Result->SetHasAlpha(true);
  return Result;
}

// A class without a bitmap shows its name without the T, on a button wide enough for it.
std::string ItemCaption(const TPaletteItem& Item) {
  // "TLayer" gives "Layer", while a lone "T" stays as it is. With a bitmap the caption is empty.
  return Item.Bitmap ? "" : Item.Hint.substr(Item.Hint.size() > 1 && Item.Hint[0] == 'T' ? 1 : 0);
}
Integer ItemWidth(const std::string& Caption) {
  // "Layer" needs 5 * 7 + 8 = 43 pixels; an empty or very short caption gets the square side of
  // 28.
  return std::max<Integer>(ItemSide, static_cast<Integer>(Caption.size()) * TabCharWidth + 8);
}
// The arrow, then the page's classes.
Integer PageWidth(const TPalettePage& Page) {
  // The arrow takes 28 + 2 pixels and each class its width + 2. This must agree with how
  // SetActivePage advances Left, or the buttons would not fit the window.
  Integer Width = ItemSide + 2;
  for (const TPaletteItem& Item : Page.Items)
    Width += ItemWidth(ItemCaption(Item)) + 2;
  return Width;
}

// The first page with a class that has a palette bitmap, which only packages bring; else the
// first page.
int PackagePage(const TPaletteModel& Palette) {
  const auto& Pages = Palette.Pages();
  for (std::size_t I = 0; I < Pages.size(); ++I)
    for (const TPaletteItem& Item : Pages[I].Items)
      if (Item.Bitmap) return static_cast<int>(I);
  // Without pages the result is -1, which is also FActivePage's starting value, so the
  // constructor's SetActivePage call then does nothing.
  return Pages.empty() ? -1 : 0;
}

} // namespace

TPaletteButton::TPaletteButton(TComponent* AOwner, std::shared_ptr<TBitmap> Bitmap)
    : TCustomControl(AOwner), FBitmap(Bitmap ? WithClearSurround(*Bitmap) : nullptr) {
  SetControlStyle({csCaptureMouse, csClickEvents});
}

void TPaletteButton::SetDown(bool Value) {
  if (FDown == Value) return;
  FDown = Value;
  Invalidate();
}

void TPaletteButton::Paint() {
  TCanvas& C = *Canvas();
  const TRect R = ClientRect();
  FillBox(C, R, FDown ? clBtnHighlight : clBtnFace);
  DrawFrame(C, R, FDown);
  // A pressed button's content moves one pixel right and down along with its frame.
  const Integer Shift = FDown ? 1 : 0;
  if (FBitmap) {
    C.Draw((R.Width() - FBitmap->Width()) / 2 + Shift, (R.Height() - FBitmap->Height()) / 2 + Shift,
           FBitmap.get());
  } else if (Caption().empty()) {
    DrawArrow(C, {R.Width() / 2 - 3 + Shift, R.Height() / 2 - 6 + Shift});
  } else {
    C.Font()->Assign(Font());
    C.Brush()->SetStyle(bsClear);
    const TPoint Size = C.TextExtent(Caption());
    C.TextOut((R.Width() - Size.X) / 2 + Shift, (R.Height() - Size.Y) / 2 + Shift, Caption());
    C.Brush()->SetStyle(bsSolid);
  }
}

TPaletteWindow::TPaletteWindow(const TPaletteModel& Palette,
                               std::function<void(const TClassInfo*)> Chosen)
    : TForm(nullptr), FPalette(Palette), FChosen(std::move(Chosen)) {
  SetCaption("Component Palette");
  SetBorderStyle(bsToolWindow);
  SetColor(clBtnFace);
  SetShowHint(true);
  Integer X = Margin;
  for (std::size_t I = 0; I < Palette.Pages().size(); ++I) {
    auto* Tab = new TPaletteButton(this, nullptr);
    Tab->SetCaption(Palette.Pages()[I].Name);
    // A tab named "Tavrel" is 6 * 7 + 12 = 54 pixels wide, so the next one starts 56 pixels
    // further on.
    const Integer Width = static_cast<Integer>(Tab->Caption().size()) * TabCharWidth + 12;
    Tab->SetBounds(X, Margin, Width, TabHeight);
    Tab->SetParent(this);
    Tab->OnClick = [this, I](TObject*) { SetActivePage(static_cast<int>(I)); };
    FTabs.push_back(Tab);
    X += Width + 2;
  }
  Integer ItemsWidth = 0;
  for (const TPalettePage& Page : Palette.Pages())
    ItemsWidth = std::max(ItemsWidth, PageWidth(Page));
  // Taken over all pages, so changing pages never has to resize the window.
  const Integer Width = std::max(X, Margin + ItemsWidth) + Margin;
  const Integer StatusTop = Margin + TabHeight + Margin + ItemSide + Margin;

  auto* Status = new TLabel(this);
  Status->SetParent(this);
  Status->SetBounds(Margin, StatusTop, Width - 2 * Margin, StatusHeight);
  std::string Text;
  for (const TDesignPackage& P : Palette.Packages())
    Text += (Text.empty() ? "" : "; ") + P.Description + " (" + P.Name + ")";
  Status->SetCaption(Text);

  SetClientWidth(Width);
  SetClientHeight(StatusTop + StatusHeight + Margin);
  SetActivePage(PackagePage(Palette));
}

void TPaletteWindow::SetActivePage(int Index) {
  if (Index == FActivePage) return;
  FActivePage = Index;
  for (std::size_t I = 0; I < FTabs.size(); ++I)
    FTabs[I]->SetDown(static_cast<int>(I) == Index);
  // The buttons are deleted before FItems is cleared, and the list is refilled from scratch, so
  // ShowPlacing never meets a pointer to a deleted button.
  for (auto& [Button, Class] : FItems)
    delete Button;
  FItems.clear();
  if (Index < 0) return;
  const Integer Top = Margin + TabHeight + Margin;
  Integer Left = Margin;
  auto AddItem = [&](const TClassInfo* Class, std::shared_ptr<TBitmap> Bitmap,
                     const std::string& Hint, const std::string& Caption) {
    auto* Button = new TPaletteButton(this, std::move(Bitmap));
    Button->SetCaption(Caption);
    Button->SetBounds(Left, Top, ItemWidth(Caption), ItemSide);
    Left += Button->Width() + 2;
    Button->SetHint(Hint);
    Button->SetParent(this);
    Button->OnClick = [this, Class](TObject*) { Choose(Class); };
    FItems.emplace_back(Button, Class);
    return Button;
  };
  // The arrow is stored with a null class, which is how ShowPlacing(nullptr) finds it. A newly
  // opened page starts with the arrow down.
  AddItem(nullptr, nullptr, "Select", "")->SetDown(true);
  for (const TPaletteItem& Item : FPalette.Pages()[static_cast<std::size_t>(Index)].Items)
    AddItem(Item.Class, Item.Bitmap, Item.Hint, ItemCaption(Item));
}

void TPaletteWindow::ShowPlacing(const TClassInfo* Class) {
  for (auto& [Button, ItemClass] : FItems)
    Button->SetDown(ItemClass == Class);
}

void TPaletteWindow::Choose(const TClassInfo* Class) {
  ShowPlacing(Class);
  if (FChosen) FChosen(Class);
}

} // namespace TavrelDesigner
