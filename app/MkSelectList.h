// A dialog's list view that tells its dialog when the user selects another row, so the dialog
// can report the selection to its manager.
#pragma once

#include "kit/gui/vlistview.h"

class MkDialogML;

class MkSelectList : public vlistview {
  VK_DECLARE_CLASS(MkSelectList)
 public:
  MkSelectList() = default;
  void Init() override;

  // The dialog told (not owned; null tells nobody).
  void SetObserver(MkDialogML* observer) { m_observer = observer; }
  // The dialog's ListSelected with the row (from 1, 0 for none), then the base's.
  void ChangeNotify(int kind) override;
  // The selected row from 1, 0 for none.
  int SelectedRow() const { return GetSelectedRow() + 1; }

 private:
  MkDialogML* m_observer = nullptr;
};
