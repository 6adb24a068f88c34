/*
 * Builds the editor form from its layout resource and keeps its controls in step with one channel.
 * SetChannel must come before UpdateChannel and the open, save and clear handlers, which use
 * FChannel without a null check. Opening and clearing change the channel and then call
 * UpdateChannel; the filter and colour handlers change only the colour of the image layer.
 */
#include "TavrelReg/ChannelEdit.h"

#include "Platform/Classes/ComponentStream.h"
#include "Platform/ComCtrls/ComCtrls.h"
#include "TavrelReg/Module.h"

namespace TavrelReg {

using namespace Platform;

TChannelEdit::TChannelEdit(TComponent* AOwner) : TForm(AOwner) {
  // The layout names its components by class, so the classes are registered before it is read.
  RegisterComControls();
  RegisterDialogs();
  Tavrel::RegisterLayerClasses();
  TResourceStream Layout(HInstance(), "TCHANNELEDIT", RT_RCDATA);
  ReadComponentFile(Layout, this);
  // The lookups need the finished tree, so they follow the read; each name must match the layout
  // or the constructor throws.
  Image = Field<Tavrel::TImageLayer>("Image");
  ToolBar = Field<TToolBar>("ToolBar");
  SBOpen = Field<TToolButton>("SBOpen");
  SBSave = Field<TToolButton>("SBSave");
  SBClear = Field<TToolButton>("SBClear");
  ToolImages = Field<TImageList>("ToolImages");
  ToolButton1 = Field<TToolButton>("ToolButton1");
  SBFilter = Field<TToolButton>("SBFilter");
  Button = Field<Tavrel::TButtonLayer>("Button");
  SBColor = Field<TToolButton>("SBColor");
  OpenChannel = Field<TOpenPictureDialog>("OpenChannel");
  SaveChannel = Field<TSavePictureDialog>("SaveChannel");
  ColorSelect = Field<TColorDialog>("ColorSelect");
}

const TClassInfo& TChannelEdit::StaticClassInfo() {
  // Built once, on the first call. The strings are the names the layout binds to, so renaming one
  // here means renaming it there.
  static const TClassInfo Info("TChannelEdit", &TForm::StaticClassInfo(), [](TClassInfo& I) {
    TClassBuilder<TChannelEdit>(I)
        .Method<TNotifyEvent>("SBOpenClick", &TChannelEdit::SBOpenClick)
        .Method<TNotifyEvent>("SBSaveClick", &TChannelEdit::SBSaveClick)
        .Method<TNotifyEvent>("SBClearClick", &TChannelEdit::SBClearClick)
        .Method<TNotifyEvent>("SBFilterClick", &TChannelEdit::SBFilterClick)
        .Method<TNotifyEvent>("SBColorClick", &TChannelEdit::SBColorClick);
  });
  return Info;
}

// A component field of the layout; a layout without it is a broken resource, not a state the
// form can work in.
template <class T> T* TChannelEdit::Field(const char* Name) const {
  // The cast gives null both for an absent name and for a component of another class, so one check
  // covers both.
  T* Found = dynamic_cast<T*>(FindComponent(Name));
  if (Found == nullptr)
    throw EComponentError(Format("The channel editor's layout has no %s of class %s", Name,
                                 T::StaticClassInfo().Name().c_str()));
  return Found;
}

void TChannelEdit::SetChannel(TChannel* Value) {
  FChannel = Value;
  UpdateChannel();
}

void TChannelEdit::UpdateChannel() {
  Image->SetVisible(FChannel->Mode() == Channels::cmAlphaChannel);
  SBColor->SetVisible(Image->Visible());
  SBFilter->SetVisible(Image->Visible());
  Button->SetVisible(FChannel->Mode() == Channels::cmColorChannel);
  if (FChannel->Mode() == Channels::cmAlphaChannel)
    Image->SetMask(FChannel);
  else
    Button->SetGlyph(FChannel);
  SBSave->SetEnabled(FChannel->Active());
  SBClear->SetEnabled(FChannel->Active());
  // The filter button held down stands for clNone. The dialog's colour is left alone then, so it
  // remembers the last real one: with red chosen, pressing the filter sets clNone and releasing it
  // brings red back.
  SBFilter->SetDown(Image->Color() == clNone);
  if (!SBFilter->Down()) ColorSelect->SetColor(Image->Color());
}

void TChannelEdit::SBOpenClick(TObject*) {
  if (!OpenChannel->Execute()) return;
  // The load empties the channel before it reads the file: after a failed one the form shows
  // the empty channel the component now has, and the error goes on to be shown.
  try {
    FChannel->LoadFromFile(OpenChannel->FileName());
  } catch (...) {
    UpdateChannel();
    throw;
  }
  UpdateChannel();
}

void TChannelEdit::SBSaveClick(TObject*) {
  if (SaveChannel->Execute()) FChannel->SaveToFile(SaveChannel->FileName());
}

void TChannelEdit::SBClearClick(TObject*) {
  FChannel->SetActive(false);
  UpdateChannel();
}

void TChannelEdit::SBFilterClick(TObject*) {
  Image->SetColor(SBFilter->Down() ? clNone : ColorSelect->Color());
}

void TChannelEdit::SBColorClick(TObject*) {
  if (!ColorSelect->Execute()) return;
  // A picked colour replaces clNone, so the button must come up to match.
  SBFilter->SetDown(false);
  Image->SetColor(ColorSelect->Color());
}

} // namespace TavrelReg
