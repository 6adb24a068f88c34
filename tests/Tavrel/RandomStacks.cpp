/*
 * Builds a random pile of layers, with one plain panel among them, on a form, and then changes it
 * one step at a time. The stack's constructor first makes the masks, glyphs and pictures, then the
 * controls that draw on them, so the lists that Decorate picks from are filled before it runs.
 * RandomChanges produces raw numbers without knowing any stack, and Apply reduces them to a layer,
 * a value or a list index that fits the stack at hand. Apply returns a text for each step, which
 * makes a sequence of changes readable as a log. The stack keeps the masks, glyphs and pictures in
 * its own lists and hands the controls plain pointers to them.
 */
#include "RandomStacks.h"

#include "Platform/Controls/Application.h"
#include "Platform/Graphics/Codecs/JpegEncoder.h"
#include "Platform/Graphics/MetafileBuilders.h"
#include "Platform/Graphics/Metafiles/Metafile.h"
#include "Platform/StdCtrls/Panel.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Paint.h"

#include <cstring>

namespace RandomStacks {

using namespace Platform;
using Channels::TAligns;
using Channels::TChannel;
using Tavrel::TButtonLayer;
using Tavrel::TImageLayer;
using Tavrel::TLayer;

namespace {

// Coverage values biased to the ones the compositing and the hit tests treat specially.
constexpr Byte MaskValues[] = {0, 0, 63, 64, 127, 128, 129, 192, 193, 255, 255, 255};

// Two of the ten places are clNone, so a plain draw leaves a layer transparent about one time in
// five.
const TColor Colours[] = {clNone,  clNone,  clRed,    clBtnFace,        clWindow,
                          clBlack, clWhite, clYellow, RGB(20, 40, 200), RGB(90, 160, 60)};

// The texts cover an empty caption, an accelerator mark next to a doubled ampersand, a line break
// and an apostrophe.
const char* const Captions[] = {"", "Layer", "&Open && close", "Two\r\nlines", "It's here"};

// Half the places are alNone, so about half of the nested layers keep the random bounds they were
// given.
const TAlign ChildAligns[] = {alNone, alNone, alNone, alTop, alLeft, alClient};

// N is deduced from the array, so adding an entry to a table widens its draws without another
// edit. A value of 13 on the ten colours gives index 3, clBtnFace. The result refers into the
// array itself.
template <class T, std::size_t N> const T& Pick(const T (&Items)[N], std::uint32_t Value) {
  return Items[Value % N];
}

// Reaches the alignments from value 0 through aTile, which relies on the enumerators between them
// having no gaps. The two functions below take other stretches of the same enumeration, so
// reordering it changes what all three can return.
TAligns MaskAlignOf(std::uint32_t Value) {
  return static_cast<TAligns>(Value % (Channels::aTile + 1));
}
// Shifts the remainder by aCenter, so the result runs from aCenter through aStretch, both
// included.
TAligns ImageAlignOf(std::uint32_t Value) {
  return static_cast<TAligns>(Channels::aCenter +
                              Value % (Channels::aStretch - Channels::aCenter + 1));
}
// Captions stop at aRightDown, a different upper end from the one pictures use.
TAligns CaptionAlignOf(std::uint32_t Value) {
  return static_cast<TAligns>(Channels::aCenter +
                              Value % (Channels::aRightDown - Channels::aCenter + 1));
}

// The class in brackets tells a reader of the log which kind of layer changed, since the names L1,
// L2 and so on do not.
std::string Name(const TControl& C) {
  return C.Name() + " (" + C.ClassInfo()->Name() + ")";
}

// Gives the position and then the size, not the right and bottom edges: a rectangle from (10, 20)
// to (40, 60) reads "10, 20, 30 x 40".
std::string RectText(const TRect& R) {
  return std::to_string(R.Left) + ", " + std::to_string(R.Top) + ", " + std::to_string(R.Width()) +
         " x " + std::to_string(R.Height());
}

// One pixel in four on average is any byte at all; the others come from MaskValues, so the special
// coverages turn up often even in a tiny mask.
std::unique_ptr<TChannel> RandomMask(TRandom& Random, TPoint Size) {
  auto Mask = std::make_unique<TChannel>(Channels::cmAlphaChannel);
  Mask->SetSize(Size);
  Mask->SetActive(true);
  // Seek counts rows from 1 and columns from 0, hence the loop from 1 through Size.Y.
  for (Integer Y = 1; Y <= Size.Y; ++Y) {
    Byte* Row = Mask->Seek(0, Y);
    for (Integer X = 0; X < Size.X; ++X)
      Row[X] = Random() % 4 == 0 ? static_cast<Byte>(Random()) : Pick(MaskValues, Random());
  }
  return Mask;
}

// The glyph's pixels are palette indexes. They stay below 8 because only the first eight palette
// entries are filled here.
std::unique_ptr<TChannel> RandomGlyph(TRandom& Random, TPoint Size) {
  auto Glyph = std::make_unique<TChannel>(Channels::cmColorChannel);
  Glyph->SetSize(Size);
  Glyph->SetActive(true);
  // Each entry takes four bytes, so 32 bytes are written; the fourth byte of each entry is 0 and
  // uses no draw.
  Byte* Palette = Glyph->Palette();
  for (int I = 0; I < 4 * 8; ++I)
    Palette[I] = I % 4 == 3 ? 0 : static_cast<Byte>(Random());
  for (Integer Y = 1; Y <= Size.Y; ++Y) {
    Byte* Row = Glyph->Seek(0, Y);
    for (Integer X = 0; X < Size.X; ++X)
      Row[X] = static_cast<Byte>(Random() % 8);
  }
  return Glyph;
}

// A picture of coloured blocks; with alpha, each block has its own coverage, 0 and 255 included.
std::unique_ptr<TBitmap> RandomPicture(TRandom& Random, TPoint Size, bool Alpha) {
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetSize(Size.X, Size.Y);
  if (Alpha) Picture->SetPixelFormat(pf32bit);
  // Must match the bitmap's pixel format, because the copy below steps through a row by this many
  // bytes a pixel.
  const int Bytes = Alpha ? 4 : 3;
  const Integer Block = 2 + static_cast<Integer>(Random() % 6);
  std::vector<Byte> Colours;
  // Sixteen entries of three colour bytes and one coverage byte. All 64 draws are made without
  // alpha too, so both kinds of picture use up the same amount of the random sequence.
  for (Integer I = 0; I < 4 * 16; ++I)
    Colours.push_back(I % 4 == 3 ? Pick(MaskValues, Random()) : static_cast<Byte>(Random()));
  for (Integer Y = 0; Y < Size.Y; ++Y) {
    Byte* Row = Picture->ScanLine(Y);
    for (Integer X = 0; X < Size.X; ++X) {
      // Each step down a block row moves the colour on by three, so vertical neighbours differ as
      // well. With Block 4, the pixel (9, 5) lies in block column 2, row 1: entry 2 + 3 = 5, byte
      // offset 20.
      const std::size_t C = 4 * static_cast<std::size_t>((X / Block + 3 * (Y / Block)) % 16);
      std::memcpy(Row + X * Bytes, &Colours[C], static_cast<std::size_t>(Bytes));
    }
  }
  if (Alpha) Picture->SetHasAlpha(true);
  return Picture;
}

// A number below Limit.
std::uint32_t Draw(TRandom& Random, std::uint32_t Limit) {
  // Limit must be above zero, as it is the divisor.
  return static_cast<std::uint32_t>(Random() % Limit);
}

// A JPEG file made from a picture of coloured blocks.
std::unique_ptr<TGraphic> RandomJpeg(TRandom& Random, TPoint Size) {
  const std::unique_ptr<TBitmap> Blocks = RandomPicture(Random, Size, false);
  TMemoryStream File;
  EncodeJpeg(*Blocks->Dib(), 30 + static_cast<int>(Random() % 70), File);
  // Writing leaves the position at the end of the data, and loading reads from the current
  // position, so the stream is rewound first.
  File.SetPosition(0);
  auto Jpeg = std::make_unique<TJPEGImage>();
  Jpeg->LoadFromStream(File);
  return Jpeg;
}

// A metafile of Size pixels that fills a few rectangles of it, some reaching past its edges, and
// leaves the rest undrawn.
std::unique_ptr<TGraphic> RandomMetafile(TRandom& Random, TPoint Size) {
  using namespace PictureFixtures;
  // The frame is in hundredths of a millimetre at 96 pixels an inch; the records draw in the
  // reference device's units, four to a millimetre.
  const int FrameRight = Size.X * 2540 / 96, FrameBottom = Size.Y * 2540 / 96;
  // For a picture 70 pixels wide the frame is 70 * 2540 / 96 = 1852, and this gives 1852 * 4 / 100
  // + 1 = 75 units.
  const auto Units = [](int Frame) { return static_cast<std::uint32_t>(Frame * 4 / 100 + 1); };
  TEmfBuilder Emf(FrameRight, FrameBottom);
  const int Count = 1 + static_cast<int>(Random() % 4);
  for (int I = 0; I < Count; ++I) {
    const std::uint32_t W = Units(FrameRight) + 8, H = Units(FrameBottom) + 8;
    // The numbers are unsigned, so a draw below 4 wraps round to the bit pattern of a small
    // negative coordinate, which puts the edge left of or above the picture. Adding to it below
    // wraps back: -2 + 1 + 5 gives 4.
    const std::uint32_t Left = Draw(Random, W) - 4, Top = Draw(Random, H) - 4;
    const std::uint32_t Right = Left + 1 + Draw(Random, W), Bottom = Top + 1 + Draw(Random, H);
    // Every rectangle uses object number 1 again; the delete record at the end of the round frees
    // the number for the next brush.
    Emf.Add(Emr::CreateBrush, {1, 0, static_cast<std::uint32_t>(Pick(Colours, Random() | 2)), 0});
    Emf.Add(Emr::SelectObject, {1});
    Emf.Add(Emr::Rectangle, {Left, Top, Right, Bottom});
    Emf.Add(Emr::DeleteObject, {1});
  }
  const Bytes Data = Emf.Finish();
  TMemoryStream File;
  File.WriteBuffer(Data.data(), static_cast<Integer>(Data.size()));
  File.SetPosition(0);
  auto Meta = std::make_unique<TMetafile>();
  Meta->LoadFromStream(File);
  return Meta;
}

// Both ends are included: from 6 to 70 the span is 65, and a remainder of 64 gives 70. The braces
// also fix the order of the two draws, X before Y, which plain call arguments would not.
TPoint RandomSize(TRandom& Random, Integer Min, Integer Max) {
  const auto Span = static_cast<std::uint32_t>(Max - Min + 1);
  return {Min + static_cast<Integer>(Random() % Span), Min + static_cast<Integer>(Random() % Span)};
}

} // namespace

// The order is what the log's picture numbers refer to: 0 is an opaque bitmap, 1 a bitmap with
// alpha, 2 a JPEG and 3 a metafile.
std::vector<std::unique_ptr<TGraphic>> RandomPictures(TRandom& Random) {
  std::vector<std::unique_ptr<TGraphic>> Pictures;
  for (int I = 0; I < 2; ++I)
    Pictures.push_back(RandomPicture(Random, RandomSize(Random, 6, 70), I == 1));
  Pictures.push_back(RandomJpeg(Random, RandomSize(Random, 6, 140)));
  Pictures.push_back(RandomMetafile(Random, RandomSize(Random, 6, 70)));
  return Pictures;
}

// Returns from 1 to MaxCount changes, so MaxCount must be at least 1. Target and Args stay
// unreduced, because only Apply knows how many layers, masks or pictures there are to choose from.
std::vector<TChange> RandomChanges(TRandom& Random, int MaxCount) {
  std::vector<TChange> Changes(1 + Random() % static_cast<std::uint32_t>(MaxCount));
  for (TChange& C : Changes) {
    C.Kind = static_cast<TChange::TKind>(Random() % TChange::ckKinds);
    C.Target = Random();
    for (std::uint32_t& A : C.Args)
      A = Random();
  }
  return Changes;
}

// The order of the draws decides what a seed stands for: adding, removing or moving one alters
// everything drawn after it. Crowded caps the random part of each control's size at 24, whatever
// its parent's size.
TStack::TStack(TForm& Form, unsigned Seed, bool Crowded)
    : FForm(Form), FRandom(Seed), FMaxSize(Crowded ? 24 : 0) {
  for (int I = 0; I < 4; ++I)
    FMasks.push_back(RandomMask(FRandom, RandomSize(FRandom, 2, 24)));
  for (int I = 0; I < 3; ++I) {
    FGlyphs.push_back(RandomGlyph(FRandom, RandomSize(FRandom, 4, 24)));
    // A mask of the glyph's size, the one a glyph is drawn through.
    FMasks.push_back(RandomMask(FRandom, FGlyphs.back()->Size()));
  }
  FPictures = RandomPictures(FRandom);

  FForm.SetColor(Pick(Colours, Next() | 2)); // never clNone
  // A crowded stack has 90 to 129 layers, an ordinary one 2 to 6. There is never an empty one,
  // which Apply needs when it takes Target modulo the number of layers.
  const int Count = Crowded ? 90 + static_cast<int>(Next() % 40) : 2 + static_cast<int>(Next() % 5);
  // One place more than there are layers: with 3 layers, 0 to 2 put the panel before that layer
  // and 3 puts it after the last, which the check below the loop handles. Either way exactly one
  // panel is made.
  const int SiblingAt = static_cast<int>(Next() % static_cast<std::uint32_t>(Count + 1));
  for (int I = 0; I < Count; ++I) {
    if (I == SiblingAt) AddSibling();
    TWinControl* Parent = &FForm;
    // Only layers already made can be chosen, so no layer can end up inside itself. The first
    // layer goes on the form without using a draw here.
    if (!FLayers.empty() && Next() % 3 == 0) Parent = FLayers[Next() % FLayers.size()];
    AddLayer(Parent);
  }
  if (SiblingAt == Count) AddSibling();
}

// Turns four raw numbers into bounds and draws none itself, so the constructor and the changes in
// Apply share one rule.
TRect TStack::RandomBounds(const TWinControl& Parent, std::uint32_t A, std::uint32_t B,
                           std::uint32_t C, std::uint32_t D) const {
  const TRect P = Parent.ClientRect();
  // The floor of 8 keeps the divisors above zero when a parent has shrunk to nothing. In a parent
  // 100 wide, A = 107 gives a left of 107 % 110 - 5 = 102, just past the edge, and C = 203 gives a
  // width of 4 + 3 = 7.
  const auto W = static_cast<std::uint32_t>(std::max<Integer>(P.Width(), 8));
  const auto H = static_cast<std::uint32_t>(std::max<Integer>(P.Height(), 8));
  const auto MaxW = FMaxSize > 0 ? static_cast<std::uint32_t>(FMaxSize) : W;
  const auto MaxH = FMaxSize > 0 ? static_cast<std::uint32_t>(FMaxSize) : H;
  // Controls may reach a little past their parent's edges.
  return Bounds(static_cast<Integer>(A % (W + 10)) - 5, static_cast<Integer>(B % (H + 10)) - 5,
                4 + static_cast<Integer>(C % MaxW), 4 + static_cast<Integer>(D % MaxH));
}

// The form is passed to the constructor even when the parent is another layer. The new layer joins
// FLayers last, so its number is the list's size before that plus one.
TLayer* TStack::AddLayer(TWinControl* Parent) {
  TLayer* Layer = nullptr;
  switch (Next() % 3) {
  case 0:
    Layer = new TLayer(&FForm);
    break;
  case 1:
    Layer = new TImageLayer(&FForm);
    break;
  default:
    Layer = new TButtonLayer(&FForm);
  }
  std::string Name(1, 'L');
  Name += std::to_string(FLayers.size() + 1);
  Layer->SetName(Name);
  Layer->SetBoundsRect(RandomBounds(*Parent, Next(), Next(), Next(), Next()));
  Layer->SetParent(Parent);
  // Only nested layers are aligned; those directly on the form keep their random bounds, which
  // leaves them free to overlap.
  if (Parent != &FForm) Layer->SetAlign(Pick(ChildAligns, Next()));
  Decorate(*Layer);
  FLayers.push_back(Layer);
  return Layer;
}

// Sets each property only by chance, so many stay at their defaults and simple layers mix with
// elaborate ones. A draw made inside a condition is used up only when that condition holds.
void TStack::Decorate(TLayer& Layer) {
  if (Next() % 5 < 3) Layer.SetColor(Pick(Colours, Next()));
  if (Next() % 5 < 2) {
    Layer.SetMask(FMasks[Next() % FMasks.size()].get());
    Layer.SetMaskAlign(MaskAlignOf(Next()));
  }
  if (Next() % 5 < 2) {
    Layer.SetCaption(Pick(Captions, Next()));
    Layer.SetCaptionFX(static_cast<Tavrel::TTextFX>(Next() % 3));
    Layer.SetCaptionAlign(CaptionAlignOf(Next()));
    if (Next() % 2) Layer.Font()->SetColor(Pick(Colours, Next() | 2));
  }
  // Each of the four offsets is set one time in four, to a value from -3 to 6: a draw of 17 gives
  // 7 - 3 = 4.
  for (int I = 0; I < 4; ++I)
    if (Next() % 4 == 0) Layer.SetOffset(I, static_cast<Integer>(Next() % 10) - 3);
  if (Next() % 6 == 0) Layer.SetOuter(static_cast<Integer>(Next() % 5));
  if (auto* Image = dynamic_cast<TImageLayer*>(&Layer)) {
    // The picture comes before Scale and AutoSize, since a picture given afterwards would be
    // neither scaled nor sized by them. One image layer in four stays without a picture.
    if (Next() % 4 != 0) Image->Image()->SetGraphic(FPictures[Next() % FPictures.size()].get());
    Image->SetImageAlign(ImageAlignOf(Next()));
    if (Next() % 3 == 0) Image->SetScale(static_cast<TJPEGScale>(Next() % 4));
    if (Next() % 4 == 0) Image->SetAutoSize(true);
  }
  if (auto* Button = dynamic_cast<TButtonLayer*>(&Layer)) {
    if (Next() % 5 != 0) Button->SetGlyph(FGlyphs[Next() % FGlyphs.size()].get());
    Button->SetGlyphPower(1, static_cast<Byte>(Next()));
  }
}

// A windowed control of another kind among the layers: it shows in their grounds as it paints.
void TStack::AddSibling() {
  auto* Panel = new TPanel(&FForm);
  Panel->SetName("P1");
  Panel->SetCaption(Next() % 2 ? "Panel" : "");
  Panel->SetColor(Pick(Colours, Next() | 2));
  Panel->SetBoundsRect(RandomBounds(FForm, Next(), Next(), Next(), Next()));
  Panel->SetParent(&FForm);
  // Kept for the panel changes in Apply, which use it without a check and so depend on the
  // constructor having added the panel.
  FPanel = Panel;
}

// Takes its values from Change alone and draws nothing, so the same list of changes can be applied
// to several stacks. A change that does not suit the kind of layer does nothing and says so. Most
// texts read the property back after setting it, so they show what the control holds.
std::string TStack::Apply(const TChange& Change, THeadlessBackend& Backend) {
  TLayer& L = *FLayers[Change.Target % FLayers.size()];
  const auto& A = Change.Args;
  auto* Image = dynamic_cast<TImageLayer*>(&L);
  auto* Button = dynamic_cast<TButtonLayer*>(&L);
  const std::string Who = Name(L);
  switch (Change.Kind) {
  case TChange::ckVisible:
    L.SetVisible(!L.Visible());
    return Who + ".Visible := " + (L.Visible() ? "True" : "False");
  case TChange::ckBounds: {
    // The bounds are fitted to the parent's client area as it is now, which earlier changes may
    // have altered.
    const TRect R = RandomBounds(*L.Parent(), A[0], A[1], A[2], A[3]);
    L.SetBoundsRect(R);
    // Image is null for other kinds of layer, and the call then does nothing.
    KeepStoredMeaning(Image, false);
    return Who + ".SetBounds(" + RectText(R) + ")";
  }
  case TChange::ckColor:
    L.SetColor(Pick(Colours, A[0]));
    return Who + ".Color := " + std::to_string(L.Color());
  case TChange::ckMask: {
    // The extra remainder stands for no mask: with seven masks, A[0] = 15 gives 7, which clears
    // it. Glyphs and pictures are chosen the same way.
    const std::size_t I = A[0] % (FMasks.size() + 1);
    L.SetMask(I < FMasks.size() ? FMasks[I].get() : nullptr);
    return Who + ".Mask := " + (I < FMasks.size() ? "mask " + std::to_string(I) : "none");
  }
  case TChange::ckMaskAlign:
    L.SetMaskAlign(MaskAlignOf(A[0]));
    return Who + ".MaskAlign := " + Channels::AlignName(L.MaskAlign());
  case TChange::ckGlyph: {
    if (Button == nullptr) return Who + ": no glyph to change";
    const std::size_t I = A[0] % (FGlyphs.size() + 1);
    Button->SetGlyph(I < FGlyphs.size() ? FGlyphs[I].get() : nullptr);
    return Who + ".Glyph := " + (I < FGlyphs.size() ? "glyph " + std::to_string(I) : "none");
  }
  case TChange::ckCaption:
    L.SetCaption(Pick(Captions, A[0]));
    return Who + ".Caption := '" + L.Caption() + "'";
  case TChange::ckCaptionFX:
    L.SetCaptionFX(static_cast<Tavrel::TTextFX>(A[0] % 3));
    return Who + ".CaptionFX := " + std::to_string(L.CaptionFX());
  case TChange::ckCaptionAlign:
    L.SetCaptionAlign(CaptionAlignOf(A[0]));
    return Who + ".CaptionAlign := " + Channels::AlignName(L.CaptionAlign());
  case TChange::ckOffset: {
    const int Index = static_cast<int>(A[0] % 4);
    L.SetOffset(Index, static_cast<Integer>(A[1] % 10) - 3);
    KeepStoredMeaning(Image, false);
    return Who + ".Offset[" + std::to_string(Index) + "] := " + std::to_string(L.Offset(Index));
  }
  case TChange::ckOuter:
    L.SetOuter(static_cast<Integer>(A[0] % 5));
    return Who + ".Outer := " + std::to_string(L.Outer());
  case TChange::ckImage: {
    if (Image == nullptr) return Who + ": no picture to change";
    const std::size_t I = A[0] % (FPictures.size() + 1);
    Image->Image()->SetGraphic(I < FPictures.size() ? FPictures[I].get() : nullptr);
    // This is the one change that brings a new picture, so Scale is applied again here as well as
    // AutoSize.
    KeepStoredMeaning(Image, true);
    return Who + ".Image := " + (I < FPictures.size() ? "picture " + std::to_string(I) : "none");
  }
  case TChange::ckImageAlign:
    if (Image == nullptr) return Who + ": no picture to align";
    Image->SetImageAlign(ImageAlignOf(A[0]));
    return Who + ".ImageAlign := " + Channels::AlignName(Image->ImageAlign());
  case TChange::ckBringToFront:
    L.BringToFront();
    return Who + ".BringToFront";
  case TChange::ckSendToBack:
    L.SendToBack();
    return Who + ".SendToBack";
  case TChange::ckHover:
    return Hover(L, Change, Backend);
  case TChange::ckPaint:
    // Paints in the middle of a sequence, so that later changes meet controls already drawn.
    // Without one, the changes before and after it would pile up into a single repaint.
    PumpMessages();
    return "paint";
  case TChange::ckFormColor:
    FForm.SetColor(Pick(Colours, A[0] | 2));
    return "form Color := " + std::to_string(FForm.Color());
  case TChange::ckAutoSize:
    if (Image == nullptr) return Who + ": nothing to size to";
    Image->SetAutoSize(!Image->AutoSize());
    return Who + ".AutoSize := " + (Image->AutoSize() ? "True" : "False");
  case TChange::ckScale:
    if (Image == nullptr) return Who + ": no picture to scale";
    Image->SetScale(static_cast<TJPEGScale>(A[0] % 4));
    return Who + ".Scale := " + std::to_string(Image->Scale());
  case TChange::ckPanelBounds: {
    const TRect R = RandomBounds(FForm, A[0], A[1], A[2], A[3]);
    FPanel->SetBoundsRect(R);
    return "P1.SetBounds(" + RectText(R) + ")";
  }
  case TChange::ckPanelColor:
    FPanel->SetColor(Pick(Colours, A[0] | 2));
    return "P1.Color := " + std::to_string(FPanel->Color());
  case TChange::ckPanelVisible:
    FPanel->SetVisible(!FPanel->Visible());
    return std::string("P1.Visible := ") + (FPanel->Visible() ? "True" : "False");
  case TChange::ckFormFont:
    return ChangeFormFont(Change);
  // This is the number of kinds, not a change; RandomChanges takes its remainder by it and so
  // never produces it.
  case TChange::ckKinds:
    break;
  }
  return "nothing";
}

// A form stores an image layer's Scale and AutoSize, and reading it applies them to the picture
// read before them; a new picture, offset or size at run time is neither re-scaled nor re-sized,
// so a program sets them again (as the stack does) for its form to be what it stores.
void TStack::KeepStoredMeaning(TImageLayer* Image, bool NewPicture) {
  if (Image == nullptr) return;
  // Setting a property to the value it already has looks idle, but the call is what applies it to
  // the present picture. Scale goes before AutoSize, as in Decorate.
  if (NewPicture) Image->SetScale(Image->Scale());
  if (Image->AutoSize()) Image->SetAutoSize(true);
}

// The form's font, which every control that keeps ParentFont (the panel's caption and the
// layers' captions among them) takes on.
std::string TStack::ChangeFormFont(const TChange& Change) {
  const auto& A = Change.Args;
  TFont* Font = FForm.Font();
  // Sizes run from 6 to 19 points: A[0] = 33 gives 6 + 5 = 11.
  Font->SetSize(6 + static_cast<Integer>(A[0] % 14));
  Font->SetColor(Pick(Colours, A[1] | 2));
  // Starts from an empty set, so a bold or italic left by an earlier change goes away unless it is
  // drawn again.
  TFontStyles Styles;
  if (A[2] % 3 == 0) Styles.Include(fsBold);
  if (A[3] % 4 == 0) Styles.Include(fsItalic);
  Font->SetStyle(Styles);
  return "form Font := " + std::to_string(Font->Size()) + " pt, colour " +
         std::to_string(Font->Color()) + (Styles.Contains(fsBold) ? ", bold" : "") +
         (Styles.Contains(fsItalic) ? ", italic" : "");
}

// The mouse over a point of the control (lighting a button there), perhaps painted while it is
// there, then away; some of the fade's time passes.
std::string TStack::Hover(TLayer& Layer, const TChange& Change, THeadlessBackend& Backend) {
  // A layer without a window handle is left alone, and the clock does not advance either.
  if (!Layer.HandleAllocated()) return Name(Layer) + ": not shown, not hovered";
  const auto& A = Change.Args;
  // The added 1 keeps the divisor above zero for a layer of no width, and lets the point fall just
  // outside: a width of 40 gives 0 to 40, where 39 is the last column.
  const TPoint At{static_cast<Integer>(A[0] % static_cast<std::uint32_t>(Layer.Width() + 1)),
                  static_cast<Integer>(A[1] % static_cast<std::uint32_t>(Layer.Height() + 1))};
  Backend.MouseMove(Layer.ClientToScreen(At));
  // Half the hovers are painted while the mouse is there; in the others it leaves again before
  // this method lets any message through.
  if (A[2] % 2) PumpMessages();
  Backend.MouseMove(Away());
  // From 0 to 499 ms. Nothing is pumped afterwards, so what the passing time brings about is left
  // for a later paint.
  const DWORD Wait = A[3] % 500;
  Backend.AdvanceClock(Wait);
  return "hover " + Name(Layer) + " at " + std::to_string(At.X) + "," + std::to_string(At.Y) +
         ", away, " + std::to_string(Wait) + " ms";
}

} // namespace RandomStacks
