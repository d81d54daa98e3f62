// A list view: the rows of a kit list, one text per cell, with one row
// selected at most.
#pragma once

#include "kit/gui/vcontrol.h"

class vlist;

class vlistview : public vcontrol {
  VK_DECLARE_CLASS(vlistview)
 public:
  // The kind of notice for a selection the user changed.
  static constexpr int kSelectionChanged = 3;

  vlistview() = default;
  void Init() override;

  // The list shown (not owned; null shows nothing). The view reads the
  // cells' texts (vlist::GetCellText) now and at each Refresh.
  virtual void SetList(vlist* list);
  vlist* GetList() const { return m_list; }
  // The list's rows or texts changed.
  void Refresh();

  // The selected row counted from 0, -1 for none.
  int GetSelectedRow() const { return m_selected; }
  // Selects a row (-1: none) and scrolls it into view. Tells nobody.
  void SelectRow(int row);

  // A notice of the user's doing; kSelectionChanged after a click or a key
  // selected another row. The base issues the view's command for it, when
  // the view has one.
  virtual void ChangeNotify(int kind);

  // The selected row counted from 1, "0" for none.
  std::optional<std::string> GetValue() const override;
  bool SetValue(const std::string& value) override;
  vsize GetPreferredSize() const override;

 private:
  void Sync();
  vlist* m_list = nullptr;
  int m_selected = -1;
  bool m_syncing = false;
};
