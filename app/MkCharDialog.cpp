/*
 * Adds two shortcut key fields to the entity dialog: BuildMore finds them in the window and
 * ShowKeys fills them.
 */
#include "app/MkCharDialog.h"

#include <string>

#include "app/MkDialog.h"
#include "kit/gui/vtextitem.h"

VK_DEFINE_CLASS(MkCharDialog, MkEntityDialog)

void MkCharDialog::Init() {
  MkEntityDialog::Init();
  m_setKey = m_entityKey = nullptr;
}

void MkCharDialog::BuildMore() {
  m_setKey = vcast<vtextitem>(GetDialog()->FindItem(vnameIntern(kSetKeyItem)));
  m_entityKey = vcast<vtextitem>(GetDialog()->FindItem(vnameIntern(kEntityKeyItem)));
}

void MkCharDialog::ShowKeys(char setKey, char entityKey) {
  // A key of 0 leaves the field's earlier text standing.
  if (setKey && m_setKey) m_setKey->SetText(std::string(1, setKey));
  if (entityKey && m_entityKey) m_entityKey->SetText(std::string(1, entityKey));
}
