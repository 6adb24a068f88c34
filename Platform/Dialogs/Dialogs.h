#pragma once
// The file and colour dialog components. Execute hands a request to the backend, which runs
// the dialog (a dialog form in a real window, a scripted answer headless), and takes the answer
// back: true and the chosen file name or colour, or false and nothing changed when the user
// cancelled. A file name chosen without an extension gets DefaultExt.

#include "Platform/Classes/Component.h"
#include "Platform/Controls/ControlTypes.h"
#include "Platform/Core/Colors.h"
#include "Platform/Windows/Backend.h"

#include <string>

namespace Platform {

enum TOpenOption : Byte {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
using TOpenOptions = TSmallSet<TOpenOption>;

enum TColorDialogOption : Byte {
  cdFullOpen,
  cdPreventFullOpen,
  cdShowHelp,
  cdSolidColor,
  cdAnyColor
};
using TColorDialogOptions = TSmallSet<TColorDialogOption>;

class TCommonDialog : public TComponent {
public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  // Runs the dialog; true when the user accepted it.
  virtual bool Execute() = 0;

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

protected:
  // Hands the request to the backend between OnShow and OnClose.
  bool Run(TDialogRequest& Request);
};

class TOpenDialog : public TCommonDialog {
public:
  explicit TOpenDialog(TComponent* AOwner);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }

  bool Execute() override;

protected:
  virtual TDialogRequest::TKind Kind() const { return TDialogRequest::dkOpenFile; }

private:
  std::string FFileName;
  std::string FFilter;
  Integer FFilterIndex = 1;
  std::string FTitle;
  std::string FDefaultExt;
  std::string FInitialDir;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
public:
  using TOpenDialog::TOpenDialog;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  TDialogRequest::TKind Kind() const override { return TDialogRequest::dkSaveFile; }
};

// The picture dialogs start with a filter of every picture format the platform reads.
class TOpenPictureDialog : public TOpenDialog {
public:
  explicit TOpenPictureDialog(TComponent* AOwner);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

class TSavePictureDialog : public TSaveDialog {
public:
  explicit TSavePictureDialog(TComponent* AOwner);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

class TColorDialog : public TCommonDialog {
public:
  using TCommonDialog::TCommonDialog;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

  bool Execute() override;

private:
  TColor FColor = clBlack;
  TColorDialogOptions FOptions;
};

// The filter of every picture format the platform reads, as the picture dialogs start with.
const std::string& GraphicFilter();
// Name with ".Ext" appended when it has no extension of its own (and Ext is not empty).
std::string WithDefaultExt(const std::string& Name, const std::string& Ext);

// Registers the dialog components for form files; calling it again is harmless.
void RegisterDialogs();

} // namespace Platform
