// A kit container item: holds the items of the controls that lay themselves
// out in it (not owned), can be resized and marked for redraw.
#pragma once

#include <vector>

#include "kit/core/vdialogItem.h"

class vcontainer : public vdialogItem {
  VK_DECLARE_CLASS(vcontainer)
 public:
  vcontainer() = default;
  // Lets go of the items still inside; they are not deleted.
  void Destroy() override;

  // An item that is in another container leaves that one first.
  virtual void AppendItem(vdialogItem* item);
  // Takes the item out without deleting it; nothing when it is not inside.
  virtual void RemoveItem(vdialogItem* item);
  const std::vector<vdialogItem*>& Items() const { return m_items; }

  // Marks the whole container for redraw; the core only counts the requests.
  virtual void Invalidate() { ++m_invalidations; }
  int Invalidations() const { return m_invalidations; }

  // True when the window holding the keyboard focus is this container's
  // window; there are no windows without the GUI.
  virtual bool IsInFocusWindow() const { return false; }

 private:
  std::vector<vdialogItem*> m_items;
  int m_invalidations = 0;
};
