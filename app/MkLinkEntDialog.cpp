#include "app/MkLinkEntDialog.h"

#include "foundation/base/MkIList.h"
#include "kit/gui/vbutton.h"

VK_DEFINE_CLASS(MkLinkEntDialog, MkEntityDialog)

void MkLinkEntDialog::Init() {
  MkEntityDialog::Init();
  m_follow = nullptr;
}

void MkLinkEntDialog::BuildMore() {
  m_follow = Button(kFollowItem);
  if (m_follow) m_follow->SetEnabled(false);
}

void MkLinkEntDialog::Select(MkIList* list, bool readOnly) {
  MkEntityDialog::Select(list, readOnly);
  const bool rows = list && list->Count() > 0;
  if (!m_follow) return;
  m_follow->SetEnabled(rows);
  if (rows) m_follow->TakeFocus();
}
