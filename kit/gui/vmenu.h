// A menu: a titled list of items, found by its name in its menu bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/core/vinstance.h"
#include "kit/core/vname.h"

class vmenuItem;
class vmenubar;
class vmenuPeer;
class vresource;

class vmenu : public vinstance {
  VK_DECLARE_CLASS(vmenu)
 public:
  // The most levels of submenus loaded one inside another.
  static constexpr int kMostDepth = 16;

  // Out of line, where the types of the parts it owns are known.
  vmenu();
  // Deletes the items.
  void Destroy() override;
  // "name", "title", "enabled", "items": [item, ...]; an item with
  // "separator": true is a separator. A field of the wrong kind is reported
  // and taken as not given; submenus deeper than kMostDepth are left out.
  void Load(const vresource& node);

  vname GetTag() const { return m_tag; }
  void SetTag(vname tag) { m_tag = tag; }
  const std::string& GetTitle() const { return m_title; }
  void SetTitle(std::string title);
  // A disabled menu shows greyed and none of its items can be picked.
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Items count from 0; null outside the menu.
  vmenuItem* GetItemAt(int index) const;
  // Null adds nothing.
  void AppendItem(std::unique_ptr<vmenuItem> item);
  void InsertItem(int index, std::unique_ptr<vmenuItem> item);
  // Takes the item out. Null outside the menu.
  std::unique_ptr<vmenuItem> RemoveItemAt(int index);
  void DeleteItemAt(int index);
  // The item whose tag (command name) is the name, searched into submenus.
  vmenuItem* FindItem(vname tag) const;
  // The menu of that name, this one or one of its submenus.
  vmenu* FindMenu(vname name);

  // The item that opens this menu, or the bar that shows it.
  vmenuItem* GetParentItem() const { return m_parentItem; }
  vmenubar* GetMenubar() const;

  vmenuPeer* Peer() const { return m_peer.get(); }

 private:
  friend class vmenuItem;
  friend class vmenubar;
  friend class vmenuPeer;
  std::string m_title;
  vname m_tag = nullptr;
  bool m_enabled = true;
  std::vector<std::unique_ptr<vmenuItem>> m_items;
  vmenuItem* m_parentItem = nullptr;
  vmenubar* m_bar = nullptr;
  std::unique_ptr<vmenuPeer> m_peer;
};
