/*
 * Describes the file and colour dialogs to the class registry and carries their data through one
 * call to the backend. Execute copies the component's fields into a local TDialogRequest and
 * passes it to Run, which fires the events around the backend call. The answer comes back in that
 * same request, and the fields are assigned only after acceptance, so a cancelled dialog needs no
 * undoing. The open, save and picture dialogs share one Execute and differ in Kind and in their
 * starting filter.
 */
#include "Platform/Dialogs/Dialogs.h"

#include "Platform/Classes/ClassRegistry.h"
#include "Platform/Controls/ControlProperties.h"

#include <filesystem>

namespace Platform {

namespace {

// The names follow the declaration order of TOpenOption, so a name's position equals its
// enumerator's value: "ofHideReadOnly" is at position 2, as ofHideReadOnly is 2. A new option must
// go to the same place in both lists.
const TEnumInfo& OpenOptionEnum() {
  static const TEnumInfo Info{{"ofReadOnly",
                               "ofOverwritePrompt",
                               "ofHideReadOnly",
                               "ofNoChangeDir",
                               "ofShowHelp",
                               "ofNoValidate",
                               "ofAllowMultiSelect",
                               "ofExtensionDifferent",
                               "ofPathMustExist",
                               "ofFileMustExist",
                               "ofCreatePrompt",
                               "ofShareAware",
                               "ofNoReadOnlyReturn",
                               "ofNoTestFileCreate",
                               "ofNoNetworkButton",
                               "ofNoLongNames",
                               "ofOldStyleDialog",
                               "ofNoDereferenceLinks",
                               "ofEnableIncludeNotify",
                               "ofEnableSizing",
                               "ofDontAddToRecent",
                               "ofForceShowHidden"}};
  return Info;
}

// Positions match the values of TColorDialogOption in the same way, for example 3 for
// cdSolidColor.
const TEnumInfo& ColorOptionEnum() {
  static const TEnumInfo Info{
      {"cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor", "cdAnyColor"}};
  return Info;
}

// TCommonDialog's own class info publishes nothing, so the builders of TOpenDialog and
// TColorDialog each call this for the inherited events. T must derive from TCommonDialog.
template <typename T> void CommonEvents(TClassBuilder<T>& B) {
  Published::Event(B, "OnClose", &TCommonDialog::OnClose);
  Published::Event(B, "OnShow", &TCommonDialog::OnShow);
}

// The defaults given here, 1 for FilterIndex and ofHideReadOnly with ofEnableSizing for Options,
// repeat the field initialisers of TOpenDialog. Change both together, or the published default no
// longer describes a new component.
template <typename T> void FileProperties(TClassBuilder<T>& B) {
  B.String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
      .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
      .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
      .Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
      .String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
      .Set(
          "Options", OpenOptionEnum(), [](const TOpenDialog& D) { return D.Options().Bits(); },
          [](TOpenDialog& D, Cardinal V) { D.SetOptions(TOpenOptions::FromBits(V)); },
          TOpenOptions{ofHideReadOnly, ofEnableSizing}.Bits())
      .String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  CommonEvents(B);
  B.Creatable();
}

} // namespace

// Names and masks alternate between the bars. The combined entry stands first because the file
// form starts on entry 0, so every listed format shows at once.
const std::string& GraphicFilter() {
  static const std::string Filter =
      "All (*.bmp;*.jpg;*.jpeg;*.png;*.ico)|*.bmp;*.jpg;*.jpeg;*.png;*.ico|Bitmaps (*.bmp)|*.bmp|"
      "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
      "Portable Network Graphics (*.png)|*.png|Icons (*.ico)|*.ico";
  return Filter;
}

std::string WithDefaultExt(const std::string& Name, const std::string& Ext) {
  // With Ext "png" or ".png", "photo" becomes "photo.png". "photo.v2" stays as it is, since ".v2"
  // already counts as an extension, while ".profile" becomes ".profile.png" because a leading dot
  // alone does not start one.
  if (Ext.empty() || Name.empty() || std::filesystem::path(Name).has_extension()) return Name;
  return Name + "." + (Ext[0] == '.' ? Ext.substr(1) : Ext);
}

const TClassInfo& TCommonDialog::StaticClassInfo() {
  static const TClassInfo Info("TCommonDialog", &TComponent::StaticClassInfo());
  return Info;
}

// OnClose fires after a cancel as well as after an acceptance. It runs before Execute stores the
// answer, so a handler that reads FileName or Color still sees the value from before the dialog.
bool TCommonDialog::Run(TDialogRequest& Request) {
  if (OnShow) OnShow(this);
  const bool Accepted = Backend().ExecuteDialog(Request);
  if (OnClose) OnClose(this);
  return Accepted;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

const TClassInfo& TOpenDialog::StaticClassInfo() {
  static const TClassInfo Info("TOpenDialog", &TCommonDialog::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TOpenDialog> B(I);
    FileProperties(B);
  });
  return Info;
}

// Kind is virtual, which lets TSaveDialog reuse this method unchanged and still ask for a save
// dialog.
bool TOpenDialog::Execute() {
  TDialogRequest Request;
  Request.Kind = Kind();
  Request.Title = FTitle;
  Request.Filter = FFilter;
  Request.DefaultExt = FDefaultExt;
  Request.InitialDir = FInitialDir;
  Request.Options = FOptions.Bits();
  Request.FileName = FFileName;
  if (!Run(Request)) return false;
  // Completes names from backends that return them bare. A name that already got its extension in
  // TFileDialogForm::Accept passes through unchanged.
  FFileName = WithDefaultExt(Request.FileName, FDefaultExt);
  return true;
}

const TClassInfo& TSaveDialog::StaticClassInfo() {
  static const TClassInfo Info("TSaveDialog", &TOpenDialog::StaticClassInfo(),
                               [](TClassInfo& I) { TClassBuilder<TSaveDialog>(I).Creatable(); });
  return Info;
}

// This is only a starting value: a later SetFilter replaces it entirely.
TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  SetFilter(GraphicFilter());
}

const TClassInfo& TOpenPictureDialog::StaticClassInfo() {
  static const TClassInfo Info(
      "TOpenPictureDialog", &TOpenDialog::StaticClassInfo(),
      [](TClassInfo& I) { TClassBuilder<TOpenPictureDialog>(I).Creatable(); });
  return Info;
}

// Derives from TSaveDialog to get its Kind, not from TOpenPictureDialog, so the filter has to be
// set here again.
TSavePictureDialog::TSavePictureDialog(TComponent* AOwner) : TSaveDialog(AOwner) {
  SetFilter(GraphicFilter());
}

const TClassInfo& TSavePictureDialog::StaticClassInfo() {
  static const TClassInfo Info(
      "TSavePictureDialog", &TSaveDialog::StaticClassInfo(),
      [](TClassInfo& I) { TClassBuilder<TSavePictureDialog>(I).Creatable(); });
  return Info;
}

const TClassInfo& TColorDialog::StaticClassInfo() {
  static const TClassInfo Info(
      "TColorDialog", &TCommonDialog::StaticClassInfo(), [](TClassInfo& I) {
        TClassBuilder<TColorDialog> B(I);
        // The defaults clBlack and 0 mirror a new component's black FColor and empty FOptions.
        B.Color("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack)
            .Set(
                "Options", ColorOptionEnum(),
                [](const TColorDialog& D) { return D.Options().Bits(); },
                [](TColorDialog& D, Cardinal V) { D.SetOptions(TColorDialogOptions::FromBits(V)); },
                0);
        CommonEvents(B);
        B.Creatable();
      });
  return Info;
}

bool TColorDialog::Execute() {
  TDialogRequest Request;
  Request.Kind = TDialogRequest::dkColor;
  // The current colour goes in with the request, and FColor is overwritten only once the user
  // accepts.
  Request.Color = FColor;
  Request.Options = FOptions.Bits();
  if (!Run(Request)) return false;
  FColor = Request.Color;
  return true;
}

// TCommonDialog is left out because its pure virtual Execute means it cannot be instantiated. A
// new concrete dialog has to be added to this list.
void RegisterDialogs() {
  RegisterClasses({&TOpenDialog::StaticClassInfo(), &TSaveDialog::StaticClassInfo(),
                   &TOpenPictureDialog::StaticClassInfo(), &TSavePictureDialog::StaticClassInfo(),
                   &TColorDialog::StaticClassInfo()});
}

} // namespace Platform
