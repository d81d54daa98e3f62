/*
 * Shows a list it does not own as one row per entry, with the row count taken at each Reload.
 */
#include "views/MkNameRows.h"

#include "foundation/base/MkIList.h"

VK_DEFINE_CLASS(MkNameRows, vlist)

void MkNameRows::SetEntries(MkIList* entries) {
  m_entries = entries;
  Reload();
}

void MkNameRows::Reload() {
  SetRowCount(m_entries ? static_cast<int>(m_entries->Count()) : 0);
}

const char* MkNameRows::GetCellText(int row, int) const {
  if (!m_entries || row < 0 || row >= static_cast<int>(m_entries->Count())) return "";
  // NameAt counts from 1, so row 0 reads entry 1.
  const std::string* name = m_entries->NameAt(row + 1);
  return name ? name->c_str() : "";
}
