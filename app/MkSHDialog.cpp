/*
 * Adds a modify button to the entity dialog: BuildMore looks it up, and Select enables it for a
 * non-empty, writable list.
 */
#include "app/MkSHDialog.h"

#include "foundation/base/MkIList.h"
#include "kit/gui/vbutton.h"

VK_DEFINE_CLASS(MkSHDialog, MkEntityDialog)

void MkSHDialog::Init() {
  MkEntityDialog::Init();
  m_modify = nullptr;
}

void MkSHDialog::BuildMore() {
  m_modify = Button(kModifyItem);
}

void MkSHDialog::Select(MkIList* list, bool readOnly) {
  MkEntityDialog::Select(list, readOnly);
  if (m_modify) m_modify->SetEnabled(list && list->Count() > 0 && !readOnly);
}
