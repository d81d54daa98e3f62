// The rows of a keyed list as a list view shows them: one row per entry, its name.
#pragma once

#include "kit/core/vlist.h"

class MkIList;

class MkNameRows : public vlist {
  VK_DECLARE_CLASS(MkNameRows)
 public:
  MkNameRows() = default;
  // The entries (not owned); the rows follow the list's count when asked again.
  void SetEntries(MkIList* entries);
  MkIList* GetEntries() const { return m_entries; }
  // The row count again from the list, which may have grown.
  void Reload();
  const char* GetCellText(int row, int column) const override;

 private:
  MkIList* m_entries = nullptr;
};
