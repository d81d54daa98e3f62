/*
 * Adds two steps to the kit dialog: centring after a load, and word to its owner before
 * activation.
 */
#include "app/MkDialog.h"

#include "app/MkDialogML.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkDialog, vdialog)

void MkDialog::Load(const vresource& layout) {
  vdialog::Load(layout);
  Centre();
}

void MkDialog::Activate() {
  if (m_owner) m_owner->Notify(MkCmd::kDialogActivated);
  vdialog::Activate();
}

void MkDialog::Centre() { PlaceCentred(); }
