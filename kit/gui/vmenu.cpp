/*
 * Keeps an ordered list of owned items and mirrors it in a QMenu once a peer exists. Until then
 * changes touch only the kit's own data, and vmenuPeer::Build carries them into Qt later. Searches
 * go down through the items' submenus, while GetMenubar climbs through m_parentItem and m_menu.
 * Inserting and removing an item must keep its m_menu in step with the list, since the climb
 * depends on it.
 */
#include "kit/gui/vmenu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "kit/core/vassert.h"
#include "kit/core/vresource.h"
#include "kit/core/vresourceReport.h"
#include "kit/gui/qt/vmenuPeer.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenuSeparatorItem.h"

VK_DEFINE_CLASS(vmenu, vinstance)

vmenu::vmenu() = default;

void vmenu::Destroy() {
  // Out of the list first: what an item's end sets off finds the menu empty.
  std::vector<std::unique_ptr<vmenuItem>> items = std::move(m_items);
  m_items.clear();
  for (auto& item : items) item.reset();
  // A submenu's QMenu is a child of the QMenu above it and a bar's menu is a child of the
  // QMenuBar, so just a menu standing alone deletes its own.
  if (m_peer && m_peer->menu && !m_bar && !m_parentItem) m_peer->menu->deleteLater();
  m_peer.reset();
  vinstance::Destroy();
}

namespace {
// How deep the submenus being loaded lie now.
int s_loadDepth = 0;

// Counts one level for as long as a Load runs, and takes it back however that Load ends.
struct Deeper {
  Deeper() { ++s_loadDepth; }
  ~Deeper() { --s_loadDepth; }
};
}  // namespace

void vmenu::Load(const vresource& node) {
  if (!node.IsDictionary()) return;
  // Tested before the count goes up: the outermost menu loads at depth 0 and the sixteenth at 15.
  // One met at 16 is left without name, title and items.
  if (s_loadDepth >= kMostDepth) {
    vresourceReport::Problem(node, "A menu holds submenus deeper than " + std::to_string(kMostDepth) +
                                       " levels; what lies deeper is left out.");
    return;
  }
  Deeper deeper;
  if (auto name = node.TextField("name")) m_tag = vnameIntern(*name);
  if (auto title = node.TextField("title")) m_title = *title;
  if (auto enabled = node.FlagField("enabled")) m_enabled = *enabled;
  vresource items = node.ListField("items");
  bool told = false;
  // Resource entries count from 1, unlike the items of the menu.
  for (std::size_t i = 1; i <= items.GetCount(); ++i) {
    vresource entry = items.GetEntry(static_cast<long>(i));
    if (!entry.IsDictionary()) {
      // Reported once for the list, however many entries are wrong; the good ones still load.
      if (!told) node.ReportField("items", "a list of menu items, each a dictionary");
      told = true;
      continue;
    }
    bool separator = entry.FlagField("separator").value_or(false);
    std::unique_ptr<vmenuItem> item(separator ? new vmenuSeparatorItem() : new vmenuItem());
    item->Init();
    if (!separator) item->Load(entry);
    AppendItem(std::move(item));
  }
}

void vmenu::SetTitle(std::string title) {
  m_title = std::move(title);
  if (m_peer && m_peer->menu) {
    // Qt takes a single ampersand as the mark of a mnemonic, so "Cut & Paste" is passed with two.
    m_peer->menu->setTitle(vqtDecode(m_title).replace('&', "&&"));
  }
}

void vmenu::SetEnabled(bool enabled) {
  m_enabled = enabled;
  if (m_peer && m_peer->menu) {
    m_peer->menu->setEnabled(enabled);
    m_peer->menu->menuAction()->setEnabled(enabled);
  }
}

vmenuItem* vmenu::GetItemAt(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_items[static_cast<std::size_t>(index)].get();
}

void vmenu::AppendItem(std::unique_ptr<vmenuItem> item) {
  InsertItem(GetItemCount(), std::move(item));
}

void vmenu::InsertItem(int index, std::unique_ptr<vmenuItem> owned) {
  if (!owned) return;
  // An item in a menu is that menu's: no one else can hand it on.
  VAREK_ASSERT(!owned->m_menu);
  index = std::clamp(index, 0, GetItemCount());
  vmenuItem* item = owned.get();
  m_items.insert(m_items.begin() + index, std::move(owned));
  item->m_menu = this;
  if (m_peer && m_peer->menu) {
    // The item is in the list already, so its follower stands at index + 1. A null action makes Qt
    // append at the end.
    vmenuItem* next = GetItemAt(index + 1);
    QAction* before = next && next->Peer() ? next->Peer()->action.data() : nullptr;
    vmenuItemPeer::Build(*item, m_peer->menu, before);
  }
}

std::unique_ptr<vmenuItem> vmenu::RemoveItemAt(int index) {
  if (!GetItemAt(index)) return nullptr;
  std::unique_ptr<vmenuItem> item = std::move(m_items[static_cast<std::size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  item->m_menu = nullptr;
  if (item->m_peer) {
    item->m_peer->Drop();
    item->m_peer.reset();
  }
  return item;
}

void vmenu::DeleteItemAt(int index) {
  // The returned pointer is dropped at once, which deletes the item.
  RemoveItemAt(index);
}

// Searches depth first: an item's own tag is compared before its submenu is entered, and the first
// match in menu order wins. Tags are compared as pointers.
vmenuItem* vmenu::FindItem(vname tag) const {
  if (!tag) return nullptr;
  for (const auto& item : m_items) {
    if (item->GetTag() == tag) return item.get();
    if (item->GetSubmenu()) {
      if (vmenuItem* found = item->GetSubmenu()->FindItem(tag)) return found;
    }
  }
  return nullptr;
}

vmenu* vmenu::FindMenu(vname name) {
  if (name && m_tag == name) return this;
  for (const auto& item : m_items) {
    if (!item->GetSubmenu()) continue;
    if (vmenu* found = item->GetSubmenu()->FindMenu(name)) return found;
  }
  return nullptr;
}

vmenubar* vmenu::GetMenubar() const {
  // Climbs from menu to opening item to the menu holding that item. Just the outermost menu has
  // m_bar set; outside a bar the result is null.
  const vmenu* menu = this;
  while (menu->m_parentItem && menu->m_parentItem->m_menu) menu = menu->m_parentItem->m_menu;
  return menu->m_bar;
}

void vmenuPeer::Build(vmenu& menu, QMenu* qt) {
  if (!menu.m_peer) menu.m_peer = std::make_unique<vmenuPeer>();
  menu.m_peer->menu = qt;
  qt->setEnabled(menu.IsEnabled());
  qt->menuAction()->setEnabled(menu.IsEnabled());
  // With no action to insert before, the items are appended in list order.
  for (const auto& item : menu.m_items) vmenuItemPeer::Build(*item, qt, nullptr);
}
