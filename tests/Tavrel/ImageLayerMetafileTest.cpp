// An image layer holding a metafile: every picture alignment places the played picture where a
// bitmap of its size would go, and a form stores the metafile in Image.Data.
#include "LayerFixture.h"
#include "Platform/Classes/ComponentStream.h"
#include "Platform/Classes/ObjectText.h"
#include "Platform/Graphics/MetafileBuilders.h"
#include "Platform/Graphics/Metafiles/Metafile.h"

using namespace LayerFixture;
using PictureFixtures::TEmfBuilder;

namespace {

std::unique_ptr<TMetafile> Loaded(const PictureFixtures::Bytes& File) {
  TMemoryStream S;
  S.WriteBuffer(File.data(), static_cast<Integer>(File.size()));
  S.SetPosition(0);
  auto M = std::make_unique<TMetafile>();
  M->LoadFromStream(S);
  return M;
}

// A 20 x 10 pixel picture (frame 5.29 x 2.65 mm) whose records paint all of it red.
std::unique_ptr<TMetafile> RedPicture() {
  TEmfBuilder E(529, 265);
  E.Add(PictureFixtures::Emr::CreateBrush, {1, 0, 0x0000FF, 0});
  E.Add(PictureFixtures::Emr::SelectObject, {1});
  E.Add(PictureFixtures::Emr::Rectangle, {unsigned(-100), unsigned(-100), 1000, 1000});
  return Loaded(E.Finish());
}

} // namespace

TEST_F(LayerTest, AMetafileTakesEveryPictureAlignment) {
  // Black under a yellow layer: a pixel that neither the picture nor the fill covers shows as
  // black and fails the check below.
  Form->SetColor(clBlack);
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 60, 40));
  L->SetColor(clYellow);
  const auto Picture = RedPicture();
  // The expected rectangles are worked out from this size, so a wrong one stops the test here.
  ASSERT_EQ(Picture->Width(), 20);
  ASSERT_EQ(Picture->Height(), 10);
  L->Image()->SetGraphic(Picture.get());
  struct Case {
    Channels::TAligns Align;
    TRect Red;
  };
  // In the 60 x 40 layer, aCenter leaves (60 - 20) / 2 = 20 at the left and (40 - 10) / 2 = 15 at
  // the top. aScale takes the smaller of 60 / 20 = 3 and 40 / 10 = 4, giving 60 x 30 with 5 rows
  // of fill above and below.
  const Case Cases[] = {
      {Channels::aCenter, Rect(20, 15, 40, 25)},    {Channels::aLeft, Rect(0, 15, 20, 25)},
      {Channels::aUp, Rect(20, 0, 40, 10)},         {Channels::aRight, Rect(40, 15, 60, 25)},
      {Channels::aDown, Rect(20, 30, 40, 40)},      {Channels::aLeftUp, Rect(0, 0, 20, 10)},
      {Channels::aLeftDown, Rect(0, 30, 20, 40)},   {Channels::aRightUp, Rect(40, 0, 60, 10)},
      {Channels::aRightDown, Rect(40, 30, 60, 40)}, {Channels::aTile, Rect(0, 0, 60, 40)},
      {Channels::aScale, Rect(0, 5, 60, 35)},       {Channels::aStretch, Rect(0, 0, 60, 40)},
  };
  ShowAndPaint();
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Align));
    L->SetImageAlign(C.Align);
    Pump();
    TRect Red;
    for (Integer Y = 0; Y < 40; ++Y)
      for (Integer X = 0; X < 60; ++X) {
        const TColor P = Pixel(X, Y);
        // UnionRect ignores an empty rectangle, so Red grows from nothing to the box around the
        // red pixels.
        if (P == clRed)
          UnionRect(Red, Red, Bounds(X, Y, 1, 1));
        else
          EXPECT_EQ(P, clYellow) << X << "," << Y; // the fill around the picture
      }
    EXPECT_EQ(Red, C.Red);
  }
}

TEST_F(LayerTest, AFormStoresTheMetafileInImageData) {
  const auto Picture = RedPicture();
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 60, 40));
  L->SetName("Emblem");
  L->Image()->SetGraphic(Picture.get());
  TMemoryStream Binary;
  WriteComponent(Binary, Form.get());
  Binary.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(Binary, Text);
  const std::string Written(reinterpret_cast<const char*>(Text.Memory()),
                            static_cast<std::size_t>(Text.Size()));
  // The class name, then the file's size, then the file.
  EXPECT_NE(Written.find("Image.Data = {\r\n      09544D65746166696C65"), std::string::npos)
      << Written;

  // The conversion to text has read the stream to its end, so it is rewound before the form is
  // read again.
  Binary.SetPosition(0);
  auto Back = std::make_unique<TForm>(nullptr);
  ReadComponent(Binary, Back.get());
  auto* Read = dynamic_cast<TImageLayer*>(Back->FindComponent("Emblem"));
  ASSERT_NE(Read, nullptr);
  auto* Meta = dynamic_cast<TMetafile*>(Read->Image()->Graphic());
  ASSERT_NE(Meta, nullptr);
  EXPECT_EQ(Meta->Data(), Picture->Data());
}

// A metafile says that it leaves undrawn parts, so the layer puts its colour behind it and its
// place never keeps what the surface held before (the sibling below, stale pixels). A metafile
// that draws nothing shows the layer's colour, or the ground without one.
TEST_F(LayerTest, AMetafileShowsTheFillOrTheGroundWhereItDrawsNothing) {
  Form->SetColor(clBlue);
  auto* Below = Add<TLayer>(Form.get(), Bounds(0, 0, 60, 40));
  Below->SetColor(clLime);
  auto* L = Add<TImageLayer>(Form.get(), Bounds(0, 0, 60, 40));
  L->SetColor(clYellow);
  const auto Nothing = Loaded(TEmfBuilder(529, 265).Finish());
  L->Image()->SetGraphic(Nothing.get());
  L->SetImageAlign(Channels::aStretch);
  EXPECT_TRUE(L->Image()->Graphic()->Transparent());
  ShowAndPaint();
  for (const TPoint& P : {TPoint{1, 1}, TPoint{30, 20}, TPoint{59, 39}})
    EXPECT_EQ(Pixel(P.X, P.Y), clYellow) << P.X << "," << P.Y;
  L->SetColor(clNone);
  Pump();
  for (const TPoint& P : {TPoint{1, 1}, TPoint{30, 20}, TPoint{59, 39}})
    EXPECT_EQ(Pixel(P.X, P.Y), clLime) << P.X << "," << P.Y;
}
