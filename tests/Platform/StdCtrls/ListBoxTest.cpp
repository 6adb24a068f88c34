// The list box under the mouse.
#include "ControlsFixture.h"
#include "Platform/StdCtrls/StdCtrls.h"

namespace StdCtrlsTests {
namespace {

// With the box at 10 and a 2-pixel border, rows start at y = 12, so two item heights further is
// the third row, index 2. The handler reads ItemIndex itself, so the selection must precede the
// event.
TEST_F(ControlsFixture, ADoubleClickOnAListItemSelectsItAndRaisesTheDoubleClick) {
  auto* L = Add<TListBox>(Form.get(), {10, 10, 150, 110});
  L->SetItems({"first", "second", "third"});
  int DoubleClicks = 0, Chosen = -1;
  L->OnDblClick = [&](TObject*) {
    ++DoubleClicks;
    Chosen = L->ItemIndex();
  };
  ShowAndPaint();
  Backend.Click({20, 12 + L->ItemHeight()});
  EXPECT_EQ(DoubleClicks, 0) << "a single click";
  Backend.DoubleClick({20, 12 + 2 * L->ItemHeight()});
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_EQ(Chosen, 2);
}

} // namespace
} // namespace StdCtrlsTests
