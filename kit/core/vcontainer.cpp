// The container's items, current item and command road.
#include "kit/core/vcontainer.h"

#include <algorithm>

VK_DEFINE_CLASS(vcontainer, vdialogItem)

void vcontainer::Destroy() {
  std::vector<vdialogItem*> items = std::move(m_items);
  m_items.clear();
  m_current = nullptr;
  for (vdialogItem* item : items) item->m_container = nullptr;
  vdialogItem::Destroy();
}

void vcontainer::AppendItem(vdialogItem* item) {
  if (!item || item == this) return;
  if (item->m_container == this) return;
  if (item->m_container) item->m_container->RemoveItem(item);
  m_items.push_back(item);
  item->m_container = this;
}

void vcontainer::RemoveItem(vdialogItem* item) {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end()) return;
  m_items.erase(it);
  if (m_current == item) m_current = nullptr;
  item->m_container = nullptr;
}

void vcontainer::SetCurrentItem(vdialogItem* item) {
  if (item && item->m_container != this) return;
  m_current = item;
}

bool vcontainer::FocusItem(vdialogItem* item) {
  SetCurrentItem(item);
  vcontainer* outer = GetContainer();
  return outer ? outer->FocusItem(this) : false;
}

void vcontainer::InvalidateItem(vdialogItem*) { ++m_invalidations; }

void vcontainer::ItemMoved(vdialogItem*, const vrect&) {}

vrect vcontainer::GetVisibleRect() const { return {0, 0, GetBounds().width, GetBounds().height}; }

void vcontainer::ScrollTo(const vrect&) {}

std::optional<int> vcontainer::IssueCommand(vname name, vdialogItem* origin) {
  vcontainer* outer = GetContainer();
  return outer ? outer->IssueCommand(name, origin) : std::nullopt;
}
