/*
 * Fills the window from a named layout, ignores the commands sent to it, and repaints only while
 * its dialog is open.
 */
#include "app/MkAboutDialog.h"

#include "app/MkDialog.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkAboutDialog, MkDialogML)

void MkAboutDialog::Build(MkVControl*) { BuildFromLayout(MkName(MkNameSlot::kAboutDialogXML)); }

void MkAboutDialog::Notify(std::int32_t) {}

void MkAboutDialog::RedrawNow() {
  if (MkDialog* dialog = GetDialog(); dialog && dialog->IsOpen()) dialog->RedrawNow();
}
