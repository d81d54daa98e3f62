/*
 * Connects two selection lists in a window to the attribute manager. Open stores the manager and
 * sets the dialog up, Build finds the lists, and the manager then fills them and reads the
 * selected rows through the setters and GetSelection.
 */
#include "app/MkAttAssignDial.h"

#include "app/MkDialog.h"
#include "app/MkSelectList.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkVControl.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkAttAssignDial, MkDialogML)

void MkAttAssignDial::Init() {
  MkDialogML::Init();
  m_manager = nullptr;
  m_attributes = m_elements = nullptr;
}

void MkAttAssignDial::Open(MkManager* document, MkAttributeMgr* manager) {
  m_manager = manager;
  MkDialogML::Setup(vcast<MkVControl>(document), manager);
}

void MkAttAssignDial::Build(MkVControl*) {
  // Without the layout both list pointers stay null, which is why each later use tests them.
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  m_attributes = vcast<MkSelectList>(GetDialog()->FindItem(vnameIntern(kAttributesItem)));
  m_elements = vcast<MkSelectList>(GetDialog()->FindItem(vnameIntern(kElementsItem)));
}

void MkAttAssignDial::Notify(std::int32_t command) {
  if (command == MkCmd::kDialogActivated && m_manager) m_manager->Machine(command);
}

std::pair<std::int32_t, std::int32_t> MkAttAssignDial::GetSelection() {
  // A list that was not found reports row 0.
  return {m_attributes ? m_attributes->SelectedRow() : 0, m_elements ? m_elements->SelectedRow() : 0};
}

void MkAttAssignDial::SetAttributeList(MkIList* list) {
  if (m_attributes) m_attributes->SetList(list);
}

void MkAttAssignDial::SetElementList(MkIList* list) {
  if (m_elements) m_elements->SetList(list);
}
