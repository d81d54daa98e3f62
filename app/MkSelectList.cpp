/*
 * Passes a changed selection to the observing dialog, if one is set, before the base handles the
 * notification.
 */
#include "app/MkSelectList.h"

#include "app/MkDialogML.h"

VK_DEFINE_CLASS(MkSelectList, vlistview)

void MkSelectList::Init() {
  vlistview::Init();
  m_observer = nullptr;
}

void MkSelectList::ChangeNotify(int kind) {
  if (kind == kSelectionChanged && m_observer) m_observer->ListSelected(SelectedRow(), this);
  vlistview::ChangeNotify(kind);
}
