/*
 * Fills the common part of an entity dialog from a named layout and passes what the user does to
 * the entity list manager. Open stores manager and document, Build finds the items and fills the
 * set pop-up, and from then on buttons and list selections leave through SendCommand. The manager
 * answers through the getters and setters, with Select refreshing the list and the enabled state.
 * Items absent from the layout stay null, and the methods that use them check for that.
 */
#include "app/MkEntityDialog.h"

#include <memory>
#include <string>
#include <vector>

#include "app/MkCommandTrap.h"
#include "views/base/MkCommands.h"
#include "app/MkDialog.h"
#include "app/MkDialogCommand.h"
#include "views/base/MkPopUp.h"
#include "app/MkSelectList.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vtextitem.h"

VK_DEFINE_CLASS(MkEntityDialog, MkDialogML)

namespace {
// A null handle and a handle without text both give an empty string, so callers can append or set
// the result unchecked.
std::string EntityDialogTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}
void Enable(vdialogItem* item, bool enabled) {
  if (item) item->SetEnabled(enabled);
}

// The buttons of the four entity dialogs: each reaches the dialog's own manager.
constexpr const char* kEntityButtons[] = {
    "frAddRef", "frRefClear", "frRefInsertBefore", "frRefInsertAfter", "frRefInsert", "frRefCancel",
    "shAddRef", "shRefModify", "shRefCancel",      "shRefInsert",      "chRefCancel", "chRefInsert",
    "leCancel", "leFollow"};
}  // namespace

// Clears every pointer, so the null checks in the other methods hold until Build has found the
// items.
void MkEntityDialog::Init() {
  MkDialogML::Init();
  m_manager = nullptr;
  m_document = nullptr;
  m_name = m_text = nullptr;
  m_setPopup = nullptr;
  m_list = nullptr;
  m_add = m_insert = nullptr;
  m_sets.reset();
}

void MkEntityDialog::Destroy() {
  MkDialogML::Destroy();  // the window first: its pop-up reads the set list
  m_sets.reset();
}

// Both pointers are set before the base Setup runs, because Build lists the sets through the
// manager and takes the title from the document.
void MkEntityDialog::Open(MkManager* document, MkEntityListMgr* manager) {
  m_manager = manager;
  m_document = document;
  MkDialogML::Setup(vcast<MkVControl>(document), manager);
}

vbutton* MkEntityDialog::Button(const char* name) const {
  MkDialog* dialog = GetDialog();
  return name && dialog ? vcast<vbutton>(dialog->FindItem(vnameIntern(name))) : nullptr;
}

void MkEntityDialog::Build(MkVControl*) {
  const Items& items = GetItems();
  // Without a layout the item pointers remain null and no set list is made.
  if (!BuildFromLayout(vnameIntern(items.layout))) return;
  MkDialog* dialog = GetDialog();
  m_name = vcast<vtextitem>(dialog->FindItem(vnameIntern(items.name)));
  m_text = vcast<vtextitem>(dialog->FindItem(vnameIntern(items.text)));
  m_setPopup = vcast<MkPopUp>(dialog->FindItem(vnameIntern(items.setPopup)));
  m_list = vcast<MkSelectList>(dialog->FindItem(vnameIntern(items.list)));
  m_add = Button(items.add);
  m_insert = Button(items.insert);
  // The list is filled before the pop-up receives it, and is kept as a member because the pop-up
  // gets only a raw pointer.
  m_sets = MkMake<MkIList>();
  if (m_manager) m_manager->ListEntities(m_sets.get());
  if (m_setPopup) m_setPopup->SetChoices(m_manager, this, m_sets.get(), 1, kCmdSetChosen);
  if (m_list) m_list->SetObserver(this);
  BuildMore();
  // The name table serves all the entity dialogs; a name without a command entry is left out, so
  // only known numbers are installed.
  std::vector<MkDialogCommand::Name> buttons;
  for (const char* name : kEntityButtons)
    if (const MkCommandTrap::Entry* entry = MkCommandTrap::Find(vnameIntern(name))) buttons.push_back({name, entry->number});
  MkDialogCommand::InstallOn(this, buttons.data(), buttons.size());
  MkDocumentServices* document = MkDocumentServices::Of(m_document);
  // The cast picks the const overload. Without document services the title is just the suffix.
  SetTitle(static_cast<const MkHandle*>(document ? document->GetTitle() : nullptr));
}

void MkEntityDialog::Notify(std::int32_t command) {
  // The buttons reach the manager through the dialog's own commands: an activation changes
  // nothing.
  if (!m_manager || command == MkCmd::kDialogActivated) return;
  SendCommand(command);
}

// The row is not passed on: the command carries the dialog, and its receiver can read the row with
// GetSelection.
void MkEntityDialog::ListSelected(std::int32_t, vinstance*) {
  SendCommand(kCmdSelectionChanged);
}

void MkEntityDialog::SendCommand(std::int32_t command) {
  if (m_manager) m_manager->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
}

void MkEntityDialog::SetTitle(MkHandle* title) {
  SetTitle(static_cast<const MkHandle*>(title));
}

void MkEntityDialog::SetTitle(const MkHandle* title) {
  if (MkDialog* dialog = GetDialog()) dialog->SetTitle(EntityDialogTextOf(title) + GetItems().suffix);
}

// Rows count from 0, so a dialog without a list gives the same answer as one with its first row
// selected.
std::int32_t MkEntityDialog::GetSelection() {
  return m_list ? m_list->SelectedRow() : 0;
}

// Set positions count from 1. A missing pop-up or an index of 0 or -1 gives 1, while an index of 3
// stays 3.
std::int32_t MkEntityDialog::GetSetPosition() {
  const std::int32_t position = m_setPopup ? m_setPopup->SelectedIndex() : 0;
  return position > 0 ? position : 1;
}

// A missing field gives an empty handle, not null. The temporary string lasts until the whole
// expression ends, so the view is valid while the handle is built.
MkOwner<MkHandle> MkEntityDialog::GetName() {
  return MkMake<MkHandle>(std::string_view{m_name ? m_name->GetText() : std::string()});
}

MkOwner<MkHandle> MkEntityDialog::GetText() {
  return MkMake<MkHandle>(std::string_view{m_text ? m_text->GetText() : std::string()});
}

void MkEntityDialog::SetName(const MkHandle* name) {
  if (m_name) m_name->SetText(EntityDialogTextOf(name));
}

void MkEntityDialog::SetText(const MkHandle* text) {
  if (m_text) m_text->SetText(EntityDialogTextOf(text));
}

void MkEntityDialog::Select(MkIList* list, bool readOnly) {
  // A null list counts as empty: the selection then becomes -1, no row, and inserting is disabled.
  const bool rows = list && list->Count() > 0;
  if (m_list) {
    m_list->SetList(list);
    m_list->SelectRow(rows ? 0 : -1);
  }
  // Inserting depends on rows alone, not on readOnly: a read-only set with two rows keeps the
  // insert button while adding and both fields are disabled.
  Enable(m_insert, rows);
  Enable(m_add, !readOnly);
  Enable(m_name, !readOnly);
  Enable(m_text, !readOnly);
  // Focus comes last, once the add button is enabled, and is left alone for a read-only set.
  if (m_add && !readOnly) m_add->TakeFocus();
}
