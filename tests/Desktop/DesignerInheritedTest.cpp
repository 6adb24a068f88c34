// An inherited form in real windows: it opens onto its ancestors, a button the ancestor placed
// is dragged, and the saved file stays inherited and stores the move alone.
#include "Desktop/DesignerDesktop.h"
#include "Support/CodesnipForms.h"

#include <filesystem>

using namespace Desktop;
namespace fs = std::filesystem;

namespace {

class DesignerInherited : public TDesignerDesktopTest {};

TEST_F(DesignerInherited, AButtonOfTheAncestorIsMovedAndTheSavedFormStoresTheMoveAlone) {
  const fs::path Codesnip = fs::path(TAVREL_SHARED_DIR) / "corpus/forms/codesnip";
  if (!fs::exists(Codesnip)) GTEST_SKIP() << "no shared corpus at " << Codesnip;
  const fs::path Folder = fs::path(File("okdlg.dfm")).parent_path();
  TestSupport::PlaceCodesnipForms(Codesnip, Folder);
  // Under a name no window's title shares with the form's caption (GenericOKDlg).
  fs::rename(Folder / "FmGenericOKDlg.dfm", File("okdlg.dfm"));
  fs::rename(Folder / "FmGenericOKDlg.pas", Folder / "okdlg.pas");
  const std::string Original = ReadText(File("okdlg.dfm"));

  TDesigner D = OpenDesigner(File("okdlg.dfm"), "GenericOKDlg");
  // The ancestor put Help (75x25) at 312,304 and the file does not say so; a drag of 19
  // pixels to the left moves it by two grid steps.
  Drag(D.Form, 312 + 37, 304 + 12, 312 + 37 - 19, 304 + 12);
  Screenshot("moved");
  const auto Saved =
      SaveAndRead(File("okdlg.dfm"), [&](const std::string& Text) { return Text != Original; });
  ASSERT_TRUE(Saved) << "the form was not saved";
  const std::string Header = "  inherited btnHelp: TButton\n";
  std::string Expected = Original;
  Expected.insert(Expected.find(Header) + Header.size(), "    Left = 296\n");
  EXPECT_EQ(*Saved, Expected);
}

} // namespace
