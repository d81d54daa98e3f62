/*
 * Connects the notation dialog's window to its manager. Setup stores the manager and opens the
 * dialog, and Build looks up the items and fills the two lists from the manager. A selection
 * travels to the manager as a command carrying this dialog, through which the manager can read
 * rows and set texts. The item pointers are null until Build succeeds, so the methods that use
 * them check first.
 */
#include "app/MkPubNotationDialog.h"

#include <memory>
#include <string>

#include "app/MkDialog.h"
#include "app/MkSelectList.h"
#include "dtd/MkPubNotationFile.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "kit/gui/vtextitem.h"

VK_DEFINE_CLASS(MkPubNotationDialog, MkDialogML)

namespace {
// Maps a null handle and a handle without text alike to an empty string, so setting either one
// clears the item.
std::string PubNotationDialogTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}
}  // namespace

void MkPubNotationDialog::Init() {
  MkDialogML::Init();
  m_manager = nullptr;
  m_name = m_path = nullptr;
  m_notations = m_applications = nullptr;
}

void MkPubNotationDialog::Setup(MkPubNotationMgr* manager) {
  // Stored before the base class calls, because Build reads it for both lists; set later, a Build
  // run by them would fill the lists with nothing.
  m_manager = manager;
  MkDialogML::Setup(nullptr, manager);
  MkDialogML::Open();
}

void MkPubNotationDialog::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  MkDialog* dialog = GetDialog();
  m_name = vcast<vtextitem>(dialog->FindItem(vnameIntern(kNameItem)));
  m_path = vcast<vtextitem>(dialog->FindItem(vnameIntern(kPathItem)));
  m_notations = vcast<MkSelectList>(dialog->FindItem(vnameIntern(kNotationListItem)));
  m_applications = vcast<MkSelectList>(dialog->FindItem(vnameIntern(kApplicationListItem)));
  if (m_notations) m_notations->SetObserver(this);
  if (m_applications) m_applications->SetObserver(this);
  SetNotationList(m_manager ? m_manager->GetEntries() : nullptr);
  SetApplicationList(m_manager ? m_manager->GetApplications() : nullptr);
}

void MkPubNotationDialog::ListSelected(std::int32_t, vinstance* listView) {
  if (!m_manager) return;
  // Just the application list is tested for; a selection from another view counts as a notation.
  const std::int32_t command = listView == m_applications ? MkPubNotationMgr::kCmdApplicationSelected
                                                          : MkPubNotationMgr::kCmdNotationSelected;
  m_manager->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
}

void MkPubNotationDialog::SetTitle(MkHandle*) {}

std::int32_t MkPubNotationDialog::NotationRow() {
  return m_notations ? m_notations->SelectedRow() : 0;
}

std::int32_t MkPubNotationDialog::ApplicationRow() {
  return m_applications ? m_applications->SelectedRow() : 0;
}

void MkPubNotationDialog::SelectNotation(std::int32_t row) {
  // Rows count from 1 for callers and from 0 in the list's SelectRow: row 3 is passed as 2.
  // NotationRow hands back the list's answer unshifted.
  if (m_notations) m_notations->SelectRow(row - 1);
}

void MkPubNotationDialog::SelectApplication(std::int32_t row) {
  if (m_applications) m_applications->SelectRow(row - 1);
}

MkOwner<MkHandle> MkPubNotationDialog::GetNotationName() {
  // The temporary string lives to the end of this statement, so the view stays valid while the
  // handle is made.
  return MkMake<MkHandle>(std::string_view{m_name ? m_name->GetText() : std::string()});
}

void MkPubNotationDialog::SetNotationName(const MkHandle* name) {
  if (m_name) m_name->SetText(PubNotationDialogTextOf(name));
}

void MkPubNotationDialog::ShowApplicationPath() {
  MkPubNotationFile* file = m_manager ? m_manager->GetNotationFile() : nullptr;
  // If the manager, the file or the path is null, the item is cleared, so it does not keep the
  // path of an earlier selection.
  const MkHandle* path = file ? file->ApplicationAt(ApplicationRow()) : nullptr;
  if (m_path) m_path->SetText(PubNotationDialogTextOf(path));
}

void MkPubNotationDialog::SetNotationList(MkIList* list) {
  if (m_notations) m_notations->SetList(list);
}

void MkPubNotationDialog::SetApplicationList(MkIList* list) {
  if (m_applications) m_applications->SetList(list);
}

void MkPubNotationDialog::Refresh() {
  if (m_notations) m_notations->Refresh();
  if (m_applications) m_applications->Refresh();
}
