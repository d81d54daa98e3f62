// The container's items, current item and command road.
#include "kit/core/vcontainer.h"

#include <algorithm>

VK_DEFINE_CLASS(vcontainer, vdialogItem)

void vcontainer::Destroy() {
  // Each item's back pointer is cleared, since the items outlive their place here and would
  // otherwise point to a destroyed container.
  std::vector<vdialogItem*> items = std::move(m_items);
  m_items.clear();
  m_places.clear();
  m_left = 0;
  m_current = nullptr;
  for (vdialogItem* item : items)
    if (item) item->m_container = nullptr;
  vdialogItem::Destroy();
}

void vcontainer::AppendItem(vdialogItem* item) {
  if (!item || item == this) return;
  if (item->m_container == this) return;
  if (item->m_container) item->m_container->RemoveItem(item);
  // The place is the index in the vector with its holes counted, so it stays right until CloseUp
  // renumbers.
  m_places[item] = m_items.size();
  m_items.push_back(item);
  item->m_container = this;
}

void vcontainer::RemoveItem(vdialogItem* item) {
  auto place = m_places.find(item);
  if (place == m_places.end()) return;
  m_items[place->second] = nullptr;
  m_places.erase(place);
  ++m_left;
  if (m_current == item) m_current = nullptr;
  item->m_container = nullptr;
  // Never more holes than items.
  if (m_left > m_places.size()) CloseUp();
}

const std::vector<vdialogItem*>& vcontainer::Items() const {
  if (m_left > 0) CloseUp();
  return m_items;
}

void vcontainer::CloseUp() const {
  std::size_t kept = 0;
  for (vdialogItem* item : m_items) {
    if (!item) continue;
    m_places[item] = kept;
    // Compacting in place is sound because kept never passes the position being read, and order is
    // preserved.
    m_items[kept++] = item;
  }
  m_items.resize(kept);
  m_left = 0;
}

void vcontainer::SetCurrentItem(vdialogItem* item) {
  if (item && item->m_container != this) return;
  m_current = item;
}

bool vcontainer::FocusItem(vdialogItem* item) {
  SetCurrentItem(item);
  vcontainer* outer = GetContainer();
  // Climbs outwards, making each container the current item of the one around it, until an
  // override answers or the outermost returns false.
  return outer ? outer->FocusItem(this) : false;
}

void vcontainer::InvalidateItem(vdialogItem*) { ++m_invalidations; }

void vcontainer::ItemMoved(vdialogItem*, const vrect&) {}

vrect vcontainer::GetVisibleRect() const { return {0, 0, GetBounds().width, GetBounds().height}; }

void vcontainer::ScrollTo(const vrect&) {}

std::optional<int> vcontainer::IssueCommand(vname name, vdialogItem* origin) {
  vcontainer* outer = GetContainer();
  // The origin is passed on unchanged, so outer containers still learn which item issued the
  // command.
  return outer ? outer->IssueCommand(name, origin) : std::nullopt;
}
