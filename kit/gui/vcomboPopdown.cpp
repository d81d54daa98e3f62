/*
 * Holds a popdown's rows and shown row in the item and mirrors them in a QComboBox made on first
 * use. Changes from the program update the fields and rebuild the widget through Sync, without
 * calling TextChanged. A user's pick goes the other way: it updates m_selected and then calls
 * TextChanged. Rows count from 0 here, but from 1 in resources and values.
 */
#include "kit/gui/vcomboPopdown.h"

#include <QComboBox>

#include "kit/core/vnumber.h"
#include "kit/core/vresource.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vwidgetPeer.h"

VK_DEFINE_CLASS(vcomboPopdown, vcontrol)

namespace {
// GetRow answers a reference, so the text for a missing row must outlive the call.
const std::string kEmpty;
}

void vcomboPopdown::Init() {
  vcontrol::Init();
  SetCanFocus(true);
  m_peer = std::make_unique<vwidgetPeer>(*this, [this] {
    auto* combo = new QComboBox();
    QObject::connect(combo, &QComboBox::activated, m_peer.get(), [this](int row) {
      if (m_syncing) return;
      // Qt also reports a pick of the row already shown, which is no change.
      if (row == m_selected) return;
      m_selected = row;
      TextChanged();
    });
    return combo;
  });
  m_peer->SetSync([this] { Sync(); });
}

void vcomboPopdown::Load(const vresource& node) {
  vcontrol::Load(node);
  vresource rows = node.ListField("rows");
  bool told = false;
  for (std::size_t i = 1; i <= rows.GetCount(); ++i) {
    std::optional<std::string> row = rows.GetEntry(static_cast<long>(i)).GetString();
    if (!row && !told) {
      node.ReportField("rows", "a list of texts");
      told = true;
    }
    // An entry that is no text still takes up an empty row, so later rows keep their numbers; the
    // report is made once per list.
    m_rows.push_back(row.value_or(""));
  }
  // With three rows, 3 selects index 2, while 0 and 4 select none.
  if (auto selected = node.IntegerField("selected"))
    m_selected = *selected >= 1 && *selected <= GetRowCount() ? static_cast<int>(*selected) - 1 : -1;
  if (m_selected >= GetRowCount()) m_selected = -1;
  Sync();
}

void vcomboPopdown::InitCopy(const vdialogItem& source) {
  vcontrol::InitCopy(source);
  if (auto* popdown = vcast<vcomboPopdown>(&source)) {
    m_rows = popdown->m_rows;
    m_selected = popdown->m_selected;
  }
}

void vcomboPopdown::SetRowCount(int count) {
  m_rows.resize(static_cast<std::size_t>(std::max(0, count)));
  // A shown row that was cut off leaves none shown.
  if (m_selected >= GetRowCount()) m_selected = -1;
  Sync();
}

void vcomboPopdown::AppendRow(std::string text) {
  m_rows.push_back(std::move(text));
  Sync();
}

void vcomboPopdown::SetRow(int row, std::string text) {
  if (row < 0 || row >= GetRowCount()) return;
  m_rows[static_cast<std::size_t>(row)] = std::move(text);
  Sync();
}

const std::string& vcomboPopdown::GetRow(int row) const {
  if (row < 0 || row >= GetRowCount()) return kEmpty;
  return m_rows[static_cast<std::size_t>(row)];
}

void vcomboPopdown::ClearRows() {
  m_rows.clear();
  m_selected = -1;
  Sync();
}

const std::string& vcomboPopdown::GetText() const { return GetRow(m_selected); }

void vcomboPopdown::SelectRow(int row) {
  m_selected = row >= 0 && row < GetRowCount() ? row : -1;
  Sync();
}

// The first of several equal rows is chosen; a text not in the list leaves the selection alone.
void vcomboPopdown::SetText(const std::string& text) {
  for (int row = 0; row < GetRowCount(); ++row) {
    if (m_rows[static_cast<std::size_t>(row)] == text) {
      SelectRow(row);
      return;
    }
  }
}

void vcomboPopdown::TextChanged() {
  if (GetCommand()) vcontrol::Hit();
}

std::optional<std::string> vcomboPopdown::GetValue() const { return vnumberFormat(m_selected + 1); }

bool vcomboPopdown::SetValue(const std::string& value) {
  std::int32_t row = vnumberParseGuarded(value);
  // With three rows, "3" selects index 2, "0" passes as -1 for none, and "4" is refused with
  // nothing changed.
  if (row == kMkBadNumber || row < 0 || row > GetRowCount()) return false;
  SelectRow(row - 1);
  return true;
}

vsize vcomboPopdown::GetPreferredSize() const { return {90, 20}; }

void vcomboPopdown::Sync() {
  auto* combo = m_peer ? static_cast<QComboBox*>(m_peer->ExistingWidget()) : nullptr;
  if (!combo) return;
  m_syncing = true;
  combo->clear();
  for (const std::string& row : m_rows) combo->addItem(vqtDecode(row));
  // Adding to an empty combo box makes Qt select its first row, so the index is set after the
  // rows, even when it is -1.
  combo->setCurrentIndex(m_selected);
  m_syncing = false;
}
