/*
 * Shows the colour form for dkColor and the file form for any other kind, each living for one
 * modal run.
 */
#include "Platform/Dialogs/DialogForms.h"

namespace Platform {

bool RunDialogForm(TDialogRequest& Request) {
  if (Request.Kind == TDialogRequest::dkColor) {
    TColorDialogForm Form(Request);
    return Form.ShowModal() == mrOk;
  }
  TFileDialogForm Form(Request);
  return Form.ShowModal() == mrOk;
}

} // namespace Platform
