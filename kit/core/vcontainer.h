// A kit container item: holds the items of the controls that lay themselves
// out in it (not owned), the current item that takes its keys, and the road
// of the commands its items issue. kit/gui's panes draw the items.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kit/core/vdialogItem.h"

// A container's bounds are its content: the items lie in (0, 0, width,
// height), y counted up from the bottom. Where the container is shown on
// screen is the GUI's business.
class vcontainer : public vdialogItem {
  VK_DECLARE_CLASS(vcontainer)
 public:
  vcontainer() = default;
  // Lets go of the items still inside; they are not deleted.
  void Destroy() override;

  // An item that is in another container leaves that one first.
  virtual void AppendItem(vdialogItem* item);
  // Takes the item out without deleting it; nothing when it is not inside. Its place is
  // found at once and closed up when the items are next asked for, so a container of many
  // thousand items lets go of many of them in time proportional to their number.
  virtual void RemoveItem(vdialogItem* item);
  // In the order they came in.
  const std::vector<vdialogItem*>& Items() const;

  // The item that takes the container's keys; null when none.
  vdialogItem* GetCurrentItem() const { return m_current; }
  virtual void SetCurrentItem(vdialogItem* item);
  // Makes the item current and asks for the window's keyboard focus for the
  // container; false when there is no window to give it (without the GUI).
  virtual bool FocusItem(vdialogItem* item);

  // Marks the whole container for redraw; the core only counts the requests.
  void Invalidate() override { ++m_invalidations; }
  int Invalidations() const { return m_invalidations; }
  // Marks one item's rectangle for redraw; counted like the whole container.
  virtual void InvalidateItem(vdialogItem* item);
  // An item inside moved from `old` to its present bounds.
  virtual void ItemMoved(vdialogItem* item, const vrect& old);

  // The part of the content shown, in content coordinates; without the GUI
  // the whole content.
  virtual vrect GetVisibleRect() const;
  // Scrolls so that the rectangle (content coordinates) is shown.
  virtual void ScrollTo(const vrect& rect);

  // True when the window holding the keyboard focus is this container's
  // window; there are no windows without the GUI.
  virtual bool IsInFocusWindow() const { return false; }

  // The road of a command issued by an item inside (the origin, which may
  // sit in a container within this one): the base passes it to the container
  // that holds this one; the GUI's containers start the window's road at the
  // origin. The command's answer, or nothing when nobody has the name.
  virtual std::optional<int> IssueCommand(vname name, vdialogItem* origin);

 private:
  // Closes up the places of the items that left.
  void CloseUp() const;

  // Null where an item left, until CloseUp; the place of each item inside.
  mutable std::vector<vdialogItem*> m_items;
  mutable std::unordered_map<const vdialogItem*, std::size_t> m_places;
  mutable std::size_t m_left = 0;
  vdialogItem* m_current = nullptr;
  int m_invalidations = 0;
};
