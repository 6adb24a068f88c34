// The big-form benchmark's pixman peer composes the pixels the layer controls show: after the
// first paint and after the lowest layer's change of colour, on forms of several sizes and
// numbers of layers. A stretch and pixman may pick a neighbouring source row of the backdrop
// now and then, and the two sides round their mixes differently, so a few pixels may differ and
// most by a little.

#include "BigForm.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using BigForm::TShape;

} // namespace

namespace BigForm {
void PrintTo(const TShape& Shape, std::ostream* Out) {
  *Out << Shape.Width << "x" << Shape.Height << " with " << Shape.Layers << " layers";
}
} // namespace BigForm

namespace {

using BigForm::TShape;

// Pixels of which some byte differs by more than Tolerance.
std::size_t PixelsOff(const std::vector<std::uint32_t>& A, const std::vector<std::uint32_t>& B,
                      int Tolerance) {
  std::size_t Off = 0;
  for (std::size_t I = 0; I < A.size(); ++I)
    for (int Shift = 0; Shift < 24; Shift += 8) {
      const int D =
          static_cast<int>((A[I] >> Shift) & 0xFF) - static_cast<int>((B[I] >> Shift) & 0xFF);
      if (std::abs(D) > Tolerance) {
        ++Off;
        break;
      }
    }
  return Off;
}

void ExpectSamePicture(const BigForm::TLayerForm& Layers, const BigForm::TPixmanForm& Pixman,
                       const char* When) {
  const auto Screen = Layers.Picture();
  ASSERT_EQ(Screen.size(), Pixman.Picture().size()) << When;
  const std::size_t Off = PixelsOff(Screen, Pixman.Picture(), 16);
  EXPECT_LE(Off * 1000, Screen.size())
      << When << ": " << Off << " of " << Screen.size() << " pixels differ by more than 16";
}

class BigFormPeer : public ::testing::TestWithParam<TShape> {};

TEST_P(BigFormPeer, ComposesThePixelsOfTheScreen) {
  const TShape Shape = GetParam();
  BigForm::TLayerForm Layers(Shape);
  BigForm::TPixmanForm Pixman(Shape);
  Pixman.Compose(Pixman.FormRect());
  ExpectSamePicture(Layers, Pixman, "first paint");

  // The lowest layer changes colour: the layers repaint what it changed, pixman that area.
  Layers.Layers[0]->SetColor(BigForm::ChangedTint(1));
  Layers.Scene.Paint();
  Pixman.SetColor(0, BigForm::ChangedTint(1));
  Pixman.Compose(Pixman.LayerBounds(0));
  ExpectSamePicture(Layers, Pixman, "after the lowest layer's change");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BigFormPeer,
                         ::testing::Values(TShape{1920, 1080, 50}, TShape{1920, 1080, 10},
                                           TShape{640, 480, 50}, TShape{800, 600, 200},
                                           TShape{1920, 1080, 1000}),
                         [](const auto& Info) {
                           return std::to_string(Info.param.Width) + "x" +
                                  std::to_string(Info.param.Height) + "_" +
                                  std::to_string(Info.param.Layers);
                         });

} // namespace
