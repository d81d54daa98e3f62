// The kit's two-dimensional list: rows by columns of object cells, with a
// storage mode and the cell queries a list view asks to show each cell.
#pragma once

#include <vector>

#include "kit/core/vinstance.h"

class vlist : public vinstance {
  VK_DECLARE_CLASS(vlist)
 public:
  vlist() = default;

  // No rows, one column, storage mode 0.
  void Init() override;
  // Drops every cell; the objects in them are not the list's.
  void Destroy() override;

  void SetStorageMode(int mode) { m_mode = mode; }
  int GetStorageMode() const { return m_mode; }

  int GetRowCount() const { return m_rows; }
  // Grows with empty rows or cuts rows off the end.
  void SetRowCount(int rows);
  int GetColumnCount() const { return m_columns; }
  // Only while the list has no rows; raises otherwise.
  void SetColumnCount(int columns);

  // Raise the kit's argument error for a row outside the list
  // (0..rows for an insertion, 0..rows-1 for a removal) or n below 0.
  void InsertRows(int row, int n);
  // Room for `rows` rows in all, so that a list filled to a known size takes no more.
  void ReserveRows(int rows) {
    if (rows > 0) m_cells.reserve(static_cast<std::size_t>(rows) * m_columns);
  }
  // A row added at the end holding `value` in its first column, the other columns empty.
  void AppendRow(vinstance* value) {
    if (m_columns == 1) {
      m_cells.push_back(value);
      ++m_rows;
      return;
    }
    InsertRows(m_rows, 1);
    m_cells[static_cast<std::size_t>(m_rows - 1) * m_columns] = value;
  }
  void RemoveRows(int row, int n);

  // Raise for a cell outside the list. Inline: every keyed-list lookup reads its cells.
  void SetCellValue(int row, int column, vinstance* value) {
    if (!HoldsCell(row, column)) RaiseCell(row, column);
    m_cells[static_cast<std::size_t>(row) * m_columns + column] = value;
  }
  vinstance* GetCellValue(int row, int column) const {
    if (!HoldsCell(row, column)) RaiseCell(row, column);
    return m_cells[static_cast<std::size_t>(row) * m_columns + column];
  }

  // What a list view shows in a cell. By default the stored value and no
  // text; subclasses show something of their entries instead.
  virtual const void* GetCellContent(int row, int column) const;
  virtual const char* GetCellText(int row, int column) const;

 private:
  bool HoldsCell(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_columns; }
  [[noreturn]] void RaiseCell(int row, int column) const;

  int m_mode = 0;
  int m_rows = 0;
  int m_columns = 1;
  std::vector<vinstance*> m_cells;  // row-major
};
