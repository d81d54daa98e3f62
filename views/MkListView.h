// A list view over a keyed list's names that tells its hook of the row the user selects
// (from 1), while notification is on.
#pragma once

#include <cstdint>
#include <functional>

#include "kit/gui/vlistview.h"
#include "views/MkNameRows.h"

class MkIList;

class MkListView : public vlistview {
  VK_DECLARE_CLASS(MkListView)
 public:
  using Hook = std::function<void(std::int32_t row, MkListView* view)>;

  MkListView() = default;
  void Init() override;
  void Destroy() override;

  // The entries shown (not owned); null shows none.
  void SetEntries(MkIList* entries);
  MkIList* GetEntries() const { return m_rows.GetEntries(); }
  // The list grew or shrank: the rows again.
  void Reload();
  void SetHook(Hook hook) { m_hook = std::move(hook); }
  void SetNotify(bool on) { m_notify = on; }
  bool GetNotify() const { return m_notify; }
  // From 1; 0 for none. Tells nobody.
  void SelectEntry(std::int32_t row);
  std::int32_t SelectedEntry() const { return GetSelectedRow() + 1; }
  // No row selected; tells nobody.
  void ClearSelection() { SelectEntry(0); }

  void ChangeNotify(int kind) override;

 private:
  MkNameRows m_rows;
  Hook m_hook;
  bool m_notify = true;
};
