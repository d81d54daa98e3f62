/*
 * Connects the catalog dialog's window to its manager, in the same pattern as the notation dialog
 * but with one list. Setup stores the manager and opens the dialog, Build binds the items and the
 * list, and a selection goes back to the manager as a command. Without the layout the item
 * pointers stay null and the accessors fall back to 0, an empty text or no action.
 */
#include "app/MkPubRefDialog.h"

#include <memory>
#include <string>

#include "app/MkDialog.h"
#include "app/MkSelectList.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "kit/gui/vtextitem.h"

VK_DEFINE_CLASS(MkPubRefDialog, MkDialogML)

namespace {
std::string PubRefDialogTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}
}  // namespace

void MkPubRefDialog::Init() {
  MkDialogML::Init();
  m_manager = nullptr;
  m_identifier = m_file = nullptr;
  m_list = nullptr;
}

void MkPubRefDialog::Setup(MkPubCatMgr* manager) {
  // Must come before the base class calls: Build takes the list's entries from this pointer.
  m_manager = manager;
  MkDialogML::Setup(nullptr, manager);
  MkDialogML::Open();
}

void MkPubRefDialog::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  MkDialog* dialog = GetDialog();
  m_identifier = vcast<vtextitem>(dialog->FindItem(vnameIntern(kIdentifierItem)));
  m_file = vcast<vtextitem>(dialog->FindItem(vnameIntern(kFileItem)));
  m_list = vcast<MkSelectList>(dialog->FindItem(vnameIntern(kListItem)));
  if (m_list) {
    // Without a manager the list is given null rather than being left unset.
    m_list->SetList(m_manager ? m_manager->GetEntries() : nullptr);
    m_list->SetObserver(this);
  }
}

void MkPubRefDialog::ListSelected(std::int32_t, vinstance*) {
  // Row and view are ignored, since there is a single list; the manager can ask the dialog it
  // receives for SelectedRow.
  if (m_manager) m_manager->Machine(MkPubCatMgr::kCmdSelectionChanged, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
}

void MkPubRefDialog::SetTitle(MkHandle*) {}

std::int32_t MkPubRefDialog::SelectedRow() {
  return m_list ? m_list->SelectedRow() : 0;
}

void MkPubRefDialog::SelectRow(std::int32_t row) {
  // Callers count from 1 and the list from 0, so row 1 selects 0.
  if (m_list) m_list->SelectRow(row - 1);
}

MkOwner<MkHandle> MkPubRefDialog::GetIdentifier() {
  return MkMake<MkHandle>(std::string_view{m_identifier ? m_identifier->GetText() : std::string()});
}

void MkPubRefDialog::SetIdentifier(const MkHandle* identifier) {
  if (m_identifier) m_identifier->SetText(PubRefDialogTextOf(identifier));
}

void MkPubRefDialog::SetFile(const MkHandle* file) {
  if (m_file) m_file->SetText(PubRefDialogTextOf(file));
}

void MkPubRefDialog::Refresh() {
  if (m_list) m_list->Refresh();
}
