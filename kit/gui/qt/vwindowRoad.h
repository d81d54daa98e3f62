// From an item to its window: the dialog's root container, which holds the
// layout's items, and the road that keys and commands take from there.
#pragma once

#include <vector>

#include "kit/core/vcontainer.h"

class QWidget;
class vdialog;
struct vkeystroke;

// The container of a dialog's layout items. Commands its items issue go
// along the window's road; the focus goes to the item's widget. Besides
// the items it holds (a light item's host stands in for it), it keeps the
// layout's items themselves, in layout order: those the dialog owns.
class vdialogRoot : public vcontainer {
 public:
  explicit vdialogRoot(vdialog& dialog) : m_dialog(&dialog) {}
  vdialog* Dialog() const { return m_dialog; }
  void Detach() { m_dialog = nullptr; }

  void Adopt(vdialogItem* item) { m_layoutItems.push_back(item); }
  const std::vector<vdialogItem*>& LayoutItems() const { return m_layoutItems; }
  std::vector<vdialogItem*>& LayoutItems() { return m_layoutItems; }

  std::optional<int> IssueCommand(vname name, vdialogItem* origin) override;
  bool FocusItem(vdialogItem* item) override;
  bool IsInFocusWindow() const override;
  void InvalidateItem(vdialogItem*) override {}
  void Invalidate() override {}

 private:
  vdialog* m_dialog;
  std::vector<vdialogItem*> m_layoutItems;
};

namespace vwindowRoad {
// The dialog an item lies in (through panes, hosts and groups), or null.
vdialog* WindowOf(const vdialogItem* item);
// The focused item did not take the key: the window's key road has it.
void KeyNotTaken(vdialogItem& item, const vkeystroke& key);
// Tab or Shift+Tab that the item did not take: the command bound to the key
// along the road (a dialog's focus command), else the focus moves on from
// `from` in the Tab order. True when something took it.
bool FocusKey(vdialogItem& item, const vkeystroke& key, QWidget* from);
}  // namespace vwindowRoad
