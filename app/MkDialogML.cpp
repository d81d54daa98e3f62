/*
 * Ties a program object to the one kit window it owns. Setup stores target and owner and calls the
 * virtual Build, where a derived class can make the window with BuildFromLayout. The methods that
 * act on the window do nothing while there is none.
 */
#include "app/MkDialogML.h"

#include <memory>

#include "app/MkDialog.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vname.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkDialogML, vinstance)

void MkDialogML::Init() {
  vinstance::Init();
  m_owner = nullptr;
  m_target = nullptr;
  m_dialog.reset();
}

void MkDialogML::Destroy() {
  m_dialog.reset();
  vinstance::Destroy();
}

void MkDialogML::Setup(MkVControl* owner, MkManager* target) {
  m_target = target;
  m_owner = owner;
  // The old window goes before Build, so a Build that makes none leaves the dialog without a
  // window.
  m_dialog.reset();
  Build(owner);
  // A document's dialog stays in front of the document's editing window.
  if (auto* document = vcast<MkMultiFileDoc>(owner); document && m_dialog) document->AttachWindow(m_dialog.get());
}

void MkDialogML::Close() {
  if (m_dialog) m_dialog->Close();
}

void MkDialogML::Open() {
  MkVAREKApp* application = MkVAREKApp::Instance();
  if (application && m_dialog) application->AttachToMainWindow(m_dialog.get());
}

void MkDialogML::ListSelected(std::int32_t, vinstance*) {}

void MkDialogML::Build(MkVControl*) {}

void MkDialogML::Show() {
  if (m_dialog) m_dialog->Open();
}

void MkDialogML::Notify(std::int32_t command) {
  if (command == MkCmd::kDialogActivated && m_target) m_target->Machine(MkCmd::kDialogActivated);
}

void MkDialogML::Raise() {
  if (m_dialog) m_dialog->Raise();
}

void MkDialogML::BringToFront() { Raise(); }

void MkDialogML::SetOwnerWindow(vdialog* window) {
  if (m_dialog) m_dialog->SetLeader(window);
}

void MkDialogML::SetTitle(MkHandle* title) {
  if (m_dialog && title && title->GetText()) m_dialog->SetTitle(*title->GetText());
}

bool MkDialogML::BuildFromLayout(vname layout) {
  m_dialog = MkMake<MkDialog>();
  MkDialog* dialog = m_dialog.get();
  // Set before the load, so the window knows its owner from the start.
  dialog->SetOwner(this);
  MkVAREKApp* application = MkVAREKApp::Instance();
  // Without an application the kit's own layout lookup is used.
  vresource found = application ? application->FindResource(layout) : vdialog::FindLayout(layout);
  if (!found) return false;
  dialog->Load(found);
  return true;
}
