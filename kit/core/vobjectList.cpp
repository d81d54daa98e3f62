#include "kit/core/vobjectList.h"

#include <algorithm>

#include "kit/core/vexception.h"

VK_DEFINE_CLASS(vobjectList, vinstance)

void vobjectList::Init() {
  vinstance::Init();
  m_objects.clear();
}

void vobjectList::Destroy() {
  m_objects.clear();
  vinstance::Destroy();
}

void vobjectList::InsertObjectAt(std::ptrdiff_t index, vinstance* object) {
  if (index < 0 || index > static_cast<std::ptrdiff_t>(m_objects.size()))
    vraise("vobjectList::InsertObjectAt - index out of range");
  m_objects.insert(m_objects.begin() + index, object);
}

void vobjectList::RemoveObjectAt(std::ptrdiff_t index) {
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_objects.size()))
    vraise("vobjectList::RemoveObjectAt - index out of range");
  m_objects.erase(m_objects.begin() + index);
}

std::ptrdiff_t vobjectList::FindObject(const vinstance* object) const {
  auto it = std::find(m_objects.begin(), m_objects.end(), object);
  return it == m_objects.end() ? -1 : it - m_objects.begin();
}
