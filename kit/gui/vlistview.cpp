/*
 * Shows a vlist as a read-only table and keeps the selected row in step with the widget. Sync
 * copies the cells' texts and m_selected into the table. In the other direction, the
 * itemSelectionChanged handler stores the user's row in m_selected and calls ChangeNotify, which
 * issues the command. Sync raises m_syncing while it works, so its own changes to the table are
 * not taken for the user's.
 */
#include "kit/gui/vlistview.h"

#include <QHeaderView>
#include <QTableWidget>

#include "kit/core/vlist.h"
#include "kit/core/vnumber.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwidgetPeer.h"

VK_DEFINE_CLASS(vlistview, vcontrol)

void vlistview::Init() {
  vcontrol::Init();
  SetCanFocus(true);
  m_peer = std::make_unique<vwidgetPeer>(*this, [this] {
    auto* table = new QTableWidget();
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    QObject::connect(table, &QTableWidget::itemSelectionChanged, m_peer.get(), [this, table] {
      if (m_syncing) return;
      auto rows = table->selectionModel()->selectedRows();
      int row = rows.isEmpty() ? -1 : rows.first().row();
      // The same row reported again sends no second notice.
      if (row == m_selected) return;
      m_selected = row;
      ChangeNotify(kSelectionChanged);
    });
    m_peer->WatchKeys(table->viewport());
    return table;
  });
  m_peer->SetSync([this] { Sync(); });
}

void vlistview::SetList(vlist* list) {
  m_list = list;
  m_selected = -1;
  Sync();
}

void vlistview::Refresh() {
  // A list that shrank below the selected row loses the selection: with 3 rows left, index 3
  // becomes -1.
  if (m_list && m_selected >= m_list->GetRowCount()) m_selected = -1;
  Sync();
}

void vlistview::SelectRow(int row) {
  int rows = m_list ? m_list->GetRowCount() : 0;
  m_selected = row >= 0 && row < rows ? row : -1;
  Sync();
}

void vlistview::ChangeNotify(int kind) {
  if (kind == kSelectionChanged && GetCommand()) vcontrol::Hit();
}

std::optional<std::string> vlistview::GetValue() const { return vnumberFormat(m_selected + 1); }

bool vlistview::SetValue(const std::string& value) {
  // The text counts rows from 1. With 5 rows, "3" selects row 2 and "0" clears the selection,
  // while "6" is refused and leaves the selection as it was.
  std::int32_t row = vnumberParseGuarded(value);
  int rows = m_list ? m_list->GetRowCount() : 0;
  if (row == kMkBadNumber || row < 0 || row > rows) return false;
  SelectRow(row - 1);
  return true;
}

vsize vlistview::GetPreferredSize() const { return {160, 120}; }

void vlistview::Sync() {
  auto* table = m_peer ? static_cast<QTableWidget*>(m_peer->ExistingWidget()) : nullptr;
  if (!table) return;
  m_syncing = true;
  int rows = m_list ? m_list->GetRowCount() : 0;
  int columns = m_list ? m_list->GetColumnCount() : 1;
  table->clearContents();
  table->setRowCount(rows);
  table->setColumnCount(columns);
  // Without a list rows is 0, so the loop never reaches m_list.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const char* text = m_list->GetCellText(r, c);
      table->setItem(r, c, new QTableWidgetItem(vqtDecode(text ? text : "")));
    }
  }
  table->clearSelection();
  if (m_selected >= 0) {
    table->selectRow(m_selected);
    table->scrollToItem(table->item(m_selected, 0));
  }
  m_syncing = false;
}
