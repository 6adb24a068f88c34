#include "LayerFixture.h"
#include "Platform/Controls/Screen.h"
#include "Platform/Core/PixelMemory.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/GraphicClasses.h"
#include "Support/TestPaths.h"

using namespace LayerFixture;

namespace {

// A 16 x 16 graphic that records where it is drawn, registered so that a picture can hold a
// copy of it.
class TCountingGraphic : public TGraphic {
public:
  static std::vector<TPoint>& Draws() {
    static std::vector<TPoint> List;
    return List;
  }
  static void Register() {
    RegisterGraphicClass({"TCountingGraphic",
                          "Counting graphic",
                          {},
                          [](const Byte*, std::size_t) { return false; },
                          [] { return std::make_unique<TCountingGraphic>(); }});
  }
  Integer Width() const override { return 16; }
  Integer Height() const override { return 16; }
  bool Empty() const override { return false; }
  void Assign(const TPersistent*) override {}
  void Draw(TCanvas*, const TRect& Rect) override { Draws().push_back(Rect.TopLeft()); }
  void LoadFromStream(TStream&) override {}
  void SaveToStream(TStream&) override {}
  const TDibSection* Dib() override { return nullptr; }
};

std::unique_ptr<TBitmap> SolidBitmap(Integer W, Integer H, TColor Colour) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  B->Canvas()->Brush()->SetColor(Colour);
  B->Canvas()->FillRect(Bounds(0, 0, W, H));
  return B;
}

// A 32-bit picture with alpha: its left half opaque Colour, its right half fully transparent.
std::unique_ptr<TBitmap> HalfTransparentBitmap(Integer W, Integer H, TColor Colour) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  B->SetPixelFormat(pf32bit);
  const TColor C = ColorToRGB(Colour);
  for (Integer Y = 0; Y < H; ++Y) {
    Byte* Pixel = B->ScanLine(Y);
    for (Integer X = 0; X < W; ++X, Pixel += 4) {
      const bool Opaque = X < W / 2;
      Pixel[0] = Opaque ? GetBValue(C) : 0;
      Pixel[1] = Opaque ? GetGValue(C) : 0;
      Pixel[2] = Opaque ? GetRValue(C) : 0;
      Pixel[3] = Opaque ? 255 : 0;
    }
  }
  B->SetHasAlpha(true);
  return B;
}

} // namespace

TEST_F(LayerTest, EmptyPictureDrawsNothingAndChangesNothing) {
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 30, 30));
  L->SetAutoSize(true);
  L->SetImageClient(true);
  L->SetScale(jsHalf);
  EXPECT_EQ(L->Scale(), jsHalf);
  EXPECT_EQ(L->BoundsRect(), Bounds(0, 0, 30, 30));
  EXPECT_FALSE(L->GetCanScroll());
  L->SetImageAlign(Channels::aScale); // an empty picture is never scaled
  ShowAndPaint();
  EXPECT_EQ(Pixel(10, 10), ColorToRGB(clWindow));
}

TEST_F(LayerTest, AutoSizeTakesThePictureAndTheOffsets) {
  auto* L = Add<TImageLayer>(Form.get(), Bounds(5, 5, 10, 10));
  L->SetOffset(0, 2);
  L->SetOffset(1, 3);
  L->SetOffset(2, 4);
  L->SetOffset(3, 5);
  auto Picture = SolidBitmap(100, 50, clRed);
  L->Image()->SetGraphic(Picture.get());
  EXPECT_EQ(L->Width(), 10); // a new picture alone does not resize
  L->SetAutoSize(true);
  EXPECT_EQ(L->BoundsRect(), Bounds(5, 5, 106, 58));
  auto Other = SolidBitmap(20, 20, clBlue);
  L->Image()->SetGraphic(Other.get());
  EXPECT_EQ(L->Width(), 106); // until AutoSize is set again
}

TEST_F(LayerTest, TilesCoverThePaintedRectangleFromTheContentCorner) {
  TCountingGraphic::Register();
  std::vector<TPoint>& Draws = TCountingGraphic::Draws();
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 40, 40));
  L->SetImageAlign(Channels::aTile);
  TCountingGraphic Tile;
  L->Image()->SetGraphic(&Tile);
  ShowAndPaint();
  Draws.clear();
  L->PaintClient(Form->Canvas(), L->ClientRect());
  std::vector<TPoint> Expected;
  for (int Y : {0, 16, 32, 48})
    for (int X : {0, 16, 32, 48})
      Expected.push_back({X, Y});
  EXPECT_EQ(Draws, Expected);
  // Tiles wholly above or left of the painted rectangle are skipped.
  Draws.clear();
  L->PaintClient(Form->Canvas(), Rect(20, 20, 40, 40));
  Expected.clear();
  for (int Y : {16, 32, 48})
    for (int X : {16, 32, 48})
      Expected.push_back({X, Y});
  EXPECT_EQ(Draws, Expected);
}

TEST_F(LayerTest, PicturePlacementsAndTheFillAroundThem) {
  Form->SetColor(clBlack);
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 40, 20));
  L->SetColor(clYellow);
  auto Picture = SolidBitmap(10, 10, clRed);
  L->Image()->SetGraphic(Picture.get());
  L->SetImageAlign(Channels::aRightDown);
  ShowAndPaint();
  EXPECT_EQ(Pixel(35, 15), clRed);    // the picture, bottom right
  EXPECT_EQ(Pixel(29, 15), clYellow); // the fill spares only the picture
  L->SetImageAlign(Channels::aStretch);
  Pump();
  EXPECT_EQ(Pixel(0, 0), clRed);
  EXPECT_EQ(Pixel(39, 19), clRed);
  L->SetImageAlign(Channels::aScale);
  Pump();
  EXPECT_EQ(Pixel(20, 10), clRed);
  EXPECT_EQ(Pixel(5, 10), clYellow); // a square picture scaled into the middle
}

// A 100 x 100 image layer whose 300 x 200 red picture the left button drags at aLeftUp.
class ScrollTest : public LayerTest {
protected:
  TImageLayer* AddScrollingLayer() {
    auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 100, 100));
    L->SetAutoScroll(true);
    L->SetImageAlign(Channels::aLeftUp);
    L->Image()->SetGraphic(Picture.get());
    return L;
  }
  // A drag with the left button from the form's client point (50, 50).
  void DragBy(int DX, int DY) {
    const TPoint Origin = Form->ClientToScreen({50, 50});
    Backend.MouseDown(Origin);
    Backend.MouseMove({Origin.X + DX, Origin.Y + DY});
    Backend.MouseUp({Origin.X + DX, Origin.Y + DY});
  }
  std::unique_ptr<TBitmap> Picture = SolidBitmap(300, 200, clRed);
};

TEST_F(ScrollTest, DragScrollingIsClampedToThePicture) {
  auto* L = AddScrollingLayer();
  ShowAndPaint();
  DragBy(10, 0); // right from (0, 0): the picture cannot move further left
  EXPECT_EQ(L->ScrollOffset(), (TPoint{0, 0}));
  DragBy(-45, -30);
  EXPECT_EQ(L->ScrollOffset(), (TPoint{45, 30}));
  DragBy(-49, -49);
  DragBy(-49, -49);
  DragBy(-49, -49);
  DragBy(-49, -49);
  EXPECT_EQ(L->ScrollOffset(), (TPoint{200, 100}));
  EXPECT_TRUE(L->GetCanScroll());
  // Another alignment does not drag, but the control still takes the mouse.
  L->SetImageAlign(Channels::aCenter);
  DragBy(30, 30);
  EXPECT_EQ(L->ScrollOffset(), (TPoint{200, 100}));
  EXPECT_EQ(L->Perform(WM_NCHITTEST, 0, PointToLParam(Form->ClientToScreen({50, 50}))), HTCLIENT);
}

// The upper bound is applied before the lower: a picture narrower than the content cannot be
// dragged sideways (its upper bound, 50 - 100, is below 0), yet still scrolls the way it is
// taller. Applied the other way round, the narrow side would end at -50.
TEST_F(ScrollTest, ANarrowPictureScrollsOnlyTheWayItIsLarger) {
  Picture = SolidBitmap(50, 300, clRed);
  auto* L = AddScrollingLayer();
  ShowAndPaint();
  DragBy(-30, -30);
  EXPECT_EQ(L->ScrollOffset(), (TPoint{0, 30}));
}

TEST_F(LayerTest, CanScrollComparesWithTheContentRectangle) {
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 100, 100));
  auto Picture = SolidBitmap(100, 100, clRed);
  L->Image()->SetGraphic(Picture.get());
  EXPECT_FALSE(L->GetCanScroll());
  L->SetOffset(2, 1);
  EXPECT_TRUE(L->GetCanScroll());
}

TEST_F(LayerTest, ImageClientLaysChildrenOverThePicture) {
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 100, 100));
  auto Picture = SolidBitmap(40, 20, clRed);
  L->Image()->SetGraphic(Picture.get());
  auto* Child = Add<TLayer>(L, Bounds(0, 0, 5, 5));
  Child->SetAlign(alClient);
  L->SetImageClient(true);
  ShowAndPaint();
  EXPECT_EQ(Child->BoundsRect(), Bounds(30, 40, 40, 20));
}

TEST_F(LayerTest, JpegScaleResizesWithAutoSizeAndResetsTheScroll) {
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 100, 100));
  L->Image()->LoadFromFile(TestSupport::SourceDir() + "/examples/pictures/landscape.jpg");
  L->SetOffset(0, 1);
  L->SetOffset(3, 2);
  L->SetAutoScroll(true);
  L->SetImageAlign(Channels::aLeftUp);
  L->SetAutoSize(true);
  ASSERT_EQ(L->BoundsRect(), Bounds(0, 0, 481, 322));
  L->SetBounds(0, 0, 100, 100);
  ShowAndPaint();
  const TPoint At = L->ClientToScreen({50, 50});
  Backend.MouseDown(At);
  Backend.MouseMove({At.X - 30, At.Y - 20});
  Backend.MouseUp({At.X - 30, At.Y - 20});
  ASSERT_EQ(L->ScrollOffset(), (TPoint{30, 20}));
  L->SetScale(jsHalf);
  EXPECT_EQ(L->Image()->Width(), 240);
  EXPECT_EQ(L->BoundsRect(), Bounds(0, 0, 241, 162));
  EXPECT_EQ(L->ScrollOffset(), (TPoint{0, 0}));
  // The busy cursor shown while decoding is gone again.
  EXPECT_EQ(Backend.CurrentCursor(), Screen().Cursors(L->Cursor()));
  EXPECT_NE(Backend.CurrentCursor(), Screen().Cursors(crAppStart));

  // On a bitmap the scale is only stored.
  auto* B = Add<TImageLayer>(Form.get(), Bounds(0, 0, 30, 30));
  auto Picture = SolidBitmap(20, 10, clRed);
  B->Image()->SetGraphic(Picture.get());
  B->SetAutoSize(true);
  B->SetScale(jsQuarter);
  EXPECT_EQ(B->Scale(), jsQuarter);
  EXPECT_EQ(B->BoundsRect(), Bounds(0, 0, 20, 10));
}

// Guards against a stale scaled picture: the copy kept of a stretched JPEG must follow every
// change of its place, scale, alignment and picture, as stretching at each paint does.
TEST_F(LayerTest, StretchedJpegPaintsAsStretchingAtEachPaint) {
  const std::string Jpeg = TestSupport::SourceDir() + "/examples/pictures/landscape.jpg";
  const std::string Other = TestSupport::SourceDir() + "/examples/pictures/pattern.jpg";
  auto Run = [&](TRenderPath Path) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 200, 150);
    auto* L = Add<TImageLayer>(Form.get(), Bounds(3, 4, 150, 120));
    L->Image()->LoadFromFile(Jpeg);
    L->SetImageAlign(Channels::aStretch);
    auto* Over = Add<TLayer>(Form.get(), Bounds(20, 30, 100, 60));
    Over->SetColor(clNone);
    Over->SetMask(FilledChannel(Channels::cmAlphaChannel, 20, 20, 200).get());
    Over->SetMaskAlign(Channels::aTile);
    std::vector<std::vector<Byte>> Pictures;
    auto Shoot = [&] {
      Pump();
      const auto Shot = Backend.Snapshot(Form->Handle());
      Pictures.emplace_back(Shot->Bits(), Shot->Bits() + Shot->DataSize());
    };
    ShowAndPaint(Path);
    Shoot();
    Over->SetColor(clRed);
    Shoot();
    L->SetBounds(3, 4, 170, 101);
    Shoot();
    L->SetScale(jsHalf);
    Shoot();
    L->SetImageAlign(Channels::aScale);
    Shoot();
    L->Image()->LoadFromFile(Other);
    Shoot();
    return Pictures;
  };
  const auto Reference = Run(TRenderPath::Reference);
  const auto Kept = Run(TRenderPath::Fast);
  ASSERT_EQ(Reference.size(), Kept.size());
  for (std::size_t Step = 0; Step < Reference.size(); ++Step)
    EXPECT_TRUE(Reference[Step] == Kept[Step]) << "after step " << Step;
}

// A JPEG stretched far beyond the control by negative offsets keeps a copy of its visible part
// only, with the pixels of the reference path. A copy of the whole stretched rectangle would take
// 481 MB at -20000, -2000, and further out could not be made at all, leaving the layer black.
TEST_F(LayerTest, StretchedJpegFarBeyondTheControlKeepsOnlyItsVisiblePart) {
  const std::string Jpeg = TestSupport::SourceDir() + "/examples/pictures/landscape.jpg";
  const TPoint Offsets[] = {{-20000, -2000}, {-300000, -30000}, {-7, 40}};
  for (const TPoint& Offset : Offsets) {
    auto Run = [&](TRenderPath Path, Int64& Held) {
      Form = std::make_unique<TForm>(nullptr);
      Form->SetBorderStyle(bsNone);
      Form->SetBounds(0, 0, 200, 150);
      auto* L = Add<TImageLayer>(Form.get(), Bounds(3, 4, 150, 120));
      L->Image()->LoadFromFile(Jpeg);
      L->SetImageAlign(Channels::aStretch);
      L->SetOffset(0, Offset.X);
      L->SetOffset(1, Offset.Y);
      L->SetOffset(2, Offset.X);
      L->SetOffset(3, Offset.Y / 2);
      const Int64 Before = PixelMemoryInUse();
      ShowAndPaint(Path);
      Held = PixelMemoryInUse() - Before;
      const auto Shot = Backend.Snapshot(Form->Handle());
      return std::vector<Byte>(Shot->Bits(), Shot->Bits() + Shot->DataSize());
    };
    Int64 ReferenceHeld = 0, KeptHeld = 0;
    const auto Reference = Run(TRenderPath::Reference, ReferenceHeld);
    const auto Kept = Run(TRenderPath::Fast, KeptHeld);
    EXPECT_TRUE(Reference == Kept) << Offset.X << "," << Offset.Y;
    // The form's surface and the kept part, both of the control's size or less.
    EXPECT_LE(KeptHeld, ReferenceHeld + 150 * 3 * 120 + 4 * 120) << Offset.X << "," << Offset.Y;
  }
}

// The colour fill reaches under a transparent picture, so its transparent parts show the fill,
// or the ground without one, and never undefined (black) pixels.
TEST_F(LayerTest, TransparentPictureShowsTheFillOrTheGroundBehindIt) {
  Form->SetColor(clBlue);
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 30, 30));
  L->SetColor(clYellow);
  auto Picture = HalfTransparentBitmap(10, 10, clRed);
  L->Image()->SetGraphic(Picture.get()); // centred: (10, 10) .. (20, 20)
  ShowAndPaint();
  EXPECT_EQ(Pixel(12, 15), clRed);
  EXPECT_EQ(Pixel(17, 15), clYellow); // under the transparent half: the fill
  EXPECT_EQ(Pixel(25, 15), clYellow);
  L->SetColor(clNone);
  Pump();
  EXPECT_EQ(Pixel(12, 15), clRed);
  EXPECT_EQ(Pixel(17, 15), clBlue); // without a colour: the ground
}

// A scroll offset left over from aLeftUp leaves the fill's cut-out under a stretched or tiled
// picture: no strip of fill lies over the picture.
TEST_F(ScrollTest, LeftoverScrollOffsetLeavesStretchedAndTiledPicturesWhole) {
  auto* L = AddScrollingLayer();
  L->SetColor(clYellow);
  ShowAndPaint();
  DragBy(-45, -30);
  ASSERT_EQ(L->ScrollOffset(), (TPoint{45, 30}));
  for (TAligns Align : {Channels::aStretch, Channels::aTile}) {
    L->SetImageAlign(Align);
    Pump();
    for (const TPoint P : {TPoint{0, 0}, TPoint{54, 69}, TPoint{60, 80}, TPoint{99, 99}})
      EXPECT_EQ(Pixel(P.X, P.Y), clRed)
          << Channels::AlignName(Align) << " at " << P.X << "," << P.Y;
  }
  // Back at its natural size the picture shows the old offset again, and the fill spares it.
  L->SetImageAlign(Channels::aLeftUp);
  Pump();
  EXPECT_EQ(Pixel(99, 99), clRed);
}

// Small pictures are tiled in blocks of their copies on the fast path: the pixels must be those
// of one draw per tile, which the reference path makes, for every depth a bitmap decodes to,
// with alpha, offsets that move the grid, and a repaint of part of the control.
TEST_F(LayerTest, ASmallPictureTiledInBlocksPaintsWhatOneDrawATilePaints) {
  const struct {
    TPixelFormat Format;
    bool Alpha;
    Integer W, H;
  } Cases[] = {{pf24bit, false, 1, 1}, {pf24bit, false, 3, 2}, {pf32bit, true, 1, 1},
               {pf32bit, true, 7, 5},  {pf8bit, false, 2, 3},  {pf32bit, false, 5, 1}};
  for (const auto& C : Cases) {
    const int Bytes = C.Format == pf8bit ? 1 : C.Format == pf24bit ? 3 : 4;
    SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << ", " << Bytes * 8 << " bits"
                                    << (C.Alpha ? ", alpha" : ""));
    TBitmap Picture;
    Picture.SetSize(C.W, C.H);
    Picture.SetPixelFormat(C.Format);
    for (Integer Y = 0; Y < C.H; ++Y)
      for (Integer X = 0; X < C.W * Bytes; ++X)
        Picture.ScanLine(Y)[X] = static_cast<Byte>(37 * (X + 1) + 91 * Y + (X % 4 == 3) * 128);
    if (C.Alpha) Picture.SetHasAlpha(true);
    std::vector<Byte> Painted[2];
    for (const TRenderPath Path : {TRenderPath::Reference, TRenderPath::Fast}) {
      Form = std::make_unique<TForm>(nullptr);
      Form->SetBorderStyle(bsNone);
      Form->SetBounds(0, 0, 200, 150);
      // A ground that differs from place to place, for the alpha to show.
      auto* Below = Add<TLayer>(Form.get(), Bounds(0, 0, 200, 150));
      Below->SetColor(clNavy);
      Below->SetCaption("Ground");
      auto* L = Add<TImageLayer>(Form.get(), Bounds(3, 4, 190, 140));
      L->SetColor(clNone);
      L->SetOffset(0, -5);
      L->SetOffset(1, 2);
      L->SetImageAlign(Channels::aTile);
      L->Image()->SetGraphic(&Picture);
      ShowAndPaint(Path);
      const TRect Part = Rect(37, 21, 120, 98);
      InvalidateRect(L->Handle(), &Part, FALSE_);
      Pump();
      const auto Shot = Backend.Snapshot(Form->Handle());
      Painted[Path == TRenderPath::Fast].assign(Shot->Bits(), Shot->Bits() + Shot->DataSize());
    }
    EXPECT_TRUE(Painted[0] == Painted[1]);
  }
}
