/*
 * Shows named entries through a row adapter it owns and reports selections to a hook. Rows count
 * from 0 in the base list but from 1 here, so no selection, -1, becomes 0.
 */
#include "views/MkListView.h"

VK_DEFINE_CLASS(MkListView, vlistview)

void MkListView::Init() {
  vlistview::Init();
  m_rows.Init();
  m_notify = true;
}

void MkListView::Destroy() {
  SetList(nullptr);
  m_hook = nullptr;
  vlistview::Destroy();
}

void MkListView::SetEntries(MkIList* entries) {
  m_rows.SetEntries(entries);
  SetList(&m_rows);
  Refresh();
}

void MkListView::Reload() {
  m_rows.Reload();
  Refresh();
}

void MkListView::SelectEntry(std::int32_t row) {
  SelectRow(row - 1);
}

void MkListView::ChangeNotify(int kind) {
  vlistview::ChangeNotify(kind);
  if (kind == kSelectionChanged && m_notify && m_hook) m_hook(SelectedEntry(), this);
}
