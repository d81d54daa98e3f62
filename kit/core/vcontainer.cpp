#include "kit/core/vcontainer.h"

#include <algorithm>

VK_DEFINE_CLASS(vcontainer, vdialogItem)

void vcontainer::Destroy() {
  for (vdialogItem* item : m_items) item->m_container = nullptr;
  m_items.clear();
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
  item->m_container = nullptr;
}
