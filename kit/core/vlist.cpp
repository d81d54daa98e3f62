/*
 * Keeps a table of object pointers in one flat vector, so that a cell sits at row * m_columns +
 * column. Each change of rows resizes the vector and m_rows together, and the column count is
 * fixed while rows exist because the offsets depend on it.
 */
#include "kit/core/vlist.h"

#include <string>

#include "kit/core/vexception.h"

VK_DEFINE_CLASS(vlist, vinstance)

void vlist::Init() {
  vinstance::Init();
  m_mode = 0;
  m_rows = 0;
  m_columns = 1;
  m_cells.clear();
}

void vlist::Destroy() {
  m_cells.clear();
  m_rows = 0;
  vinstance::Destroy();
}

void vlist::SetRowCount(int rows) {
  if (rows < 0) vraise("vlist::SetRowCount - negative row count");
  // Resized before m_rows changes: if the allocation throws, the count still matches the cells.
  m_cells.resize(static_cast<std::size_t>(rows) * m_columns, nullptr);
  m_rows = rows;
}

void vlist::SetColumnCount(int columns) {
  if (columns < 1 || m_rows != 0) vraise("vlist::SetColumnCount - list not empty or bad count");
  m_columns = columns;
}

void vlist::InsertRows(int row, int n) {
  if (row < 0 || row > m_rows || n < 0) vraise("vlist::InsertRows - row out of range");
  // One row added at the end of a one-column list, the common case: nothing to move or fill.
  if (n == 1 && row == m_rows && m_columns == 1) {
    m_cells.push_back(nullptr);
    ++m_rows;
    return;
  }
  auto at = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_columns;
  m_cells.insert(at, static_cast<std::size_t>(n) * m_columns, nullptr);
  m_rows += n;
}

void vlist::RemoveRows(int row, int n) {
  // Subtracting avoids overflow in row + n; a row past the end makes the right side negative, so
  // even n = 0 raises.
  if (row < 0 || n < 0 || n > m_rows - row) vraise("vlist::RemoveRows - row out of range");
  auto at = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_columns;
  m_cells.erase(at, at + static_cast<std::ptrdiff_t>(n) * m_columns);
  m_rows -= n;
}

void vlist::RaiseCell(int row, int column) const {
  vraise("vlist - cell " + std::to_string(row) + "," + std::to_string(column) + " out of range");
}

const void* vlist::GetCellContent(int row, int column) const {
  // Answers null where GetCellValue would raise.
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return nullptr;
  return GetCellValue(row, column);
}

const char* vlist::GetCellText(int, int) const { return nullptr; }
