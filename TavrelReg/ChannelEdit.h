#pragma once
// TChannelEdit: the channel editor window. It previews one channel (an alpha channel as the mask
// of an image layer over a tiled checkerboard, a colour channel as the glyph of a button layer)
// and imports, exports and clears it. It works on the channel it is given, which belongs to the
// component being edited: an import or a clear changes that component at once; the previews
// hold copies.
//
// The layout is the form resource "TCHANNELEDIT" of the package module, read into the instance
// when it is created; the tool buttons' clicks are bound by name to the published handlers.

#include "Channels/Channel.h"
#include "Platform/ComCtrls/ImageList.h"
#include "Platform/ComCtrls/ToolBar.h"
#include "Platform/Controls/Form.h"
#include "Platform/Dialogs/Dialogs.h"
#include "Tavrel/Tavrel.h"

namespace TavrelReg {

using Channels::TChannel;

class TChannelEdit : public Platform::TForm {
public:
  // Raises EResNotFound when the package's resources are not loaded.
  explicit TChannelEdit(Platform::TComponent* AOwner);

  static const Platform::TClassInfo& StaticClassInfo();
  const Platform::TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  // Value is the channel to edit, not owned.
  void SetChannel(TChannel* Value);
  void UpdateChannel();

  void SBOpenClick(Platform::TObject* Sender);
  void SBSaveClick(Platform::TObject* Sender);
  void SBClearClick(Platform::TObject* Sender);
  void SBFilterClick(Platform::TObject* Sender);
  void SBColorClick(Platform::TObject* Sender);

  // The components of the layout, owned by the form.
  Tavrel::TImageLayer* Image = nullptr;
  Platform::TToolBar* ToolBar = nullptr;
  Platform::TToolButton* SBOpen = nullptr;
  Platform::TToolButton* SBSave = nullptr;
  Platform::TToolButton* SBClear = nullptr;
  Platform::TImageList* ToolImages = nullptr;
  Platform::TToolButton* ToolButton1 = nullptr;
  Platform::TToolButton* SBFilter = nullptr;
  Tavrel::TButtonLayer* Button = nullptr;
  Platform::TToolButton* SBColor = nullptr;
  Platform::TOpenPictureDialog* OpenChannel = nullptr;
  Platform::TSavePictureDialog* SaveChannel = nullptr;
  Platform::TColorDialog* ColorSelect = nullptr;

private:
  template <class T> T* Field(const char* Name) const;

  TChannel* FChannel = nullptr;
};

} // namespace TavrelReg
