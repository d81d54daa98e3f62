/*
 * Owns a list of positioned objects and keeps a selection of plain pointers into it. Each object
 * is allocated separately, so its pointer stays valid while the list grows, until RemoveObject or
 * Destroy deletes it. Both drop the pointer from the selection before the object goes. SetBounds
 * is what calls the Update hook here; adding, removing and selecting do not.
 */
#include "kit/gui/vdomain.h"

#include <algorithm>
#include <memory>

VK_DEFINE_CLASS(vdomain, vinstance)

namespace {
// Compares addresses without looking into the object, so a null or foreign pointer is just not
// found.
auto Find(const std::vector<std::unique_ptr<vdomain::Object>>& objects, const vdomain::Object* object) {
  return std::find_if(objects.begin(), objects.end(),
                      [object](const auto& each) { return each.get() == object; });
}
}  // namespace

void vdomain::Destroy() {
  m_selection.clear();
  m_objects.clear();
  vinstance::Destroy();
}

vdomain::Object* vdomain::NewObject() {
  m_objects.push_back(std::make_unique<Object>());
  return m_objects.back().get();
}

// A pointer the domain does not own is ignored.
void vdomain::RemoveObject(Object* object) {
  auto it = Find(m_objects, object);
  if (it == m_objects.end()) return;
  Unselect(object);
  m_objects.erase(it);
}

std::vector<vdomain::Object*> vdomain::GetObjects() const {
  std::vector<Object*> objects;
  objects.reserve(m_objects.size());
  for (const auto& object : m_objects) objects.push_back(object.get());
  return objects;
}

vdomain::Object* vdomain::ObjectAt(std::int64_t x, std::int64_t y) const {
  for (const auto& object : m_objects) {
    const vdomainRect& b = object->bounds;
    // The left and bottom edges belong to the object, the far ones do not: x = 10 with width 5
    // holds 10 to 14. An object of zero width or height is never hit.
    if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return object.get();
  }
  return nullptr;
}

void vdomain::SetBounds(Object* object, const vdomainRect& bounds) {
  if (!object) return;
  object->bounds = bounds;
  Update({object});
}

// Joins the edges of all objects: {0, 0, 10, 10} and {20, 5, 5, 5} give {0, 0, 25, 10}. An object
// not yet placed counts as an empty rectangle at the origin and can stretch the result to there.
vdomainRect vdomain::GetBounds() const {
  if (m_objects.empty()) return {};
  std::int64_t left = m_objects[0]->bounds.x, bottom = m_objects[0]->bounds.y;
  std::int64_t right = left + m_objects[0]->bounds.width, top = bottom + m_objects[0]->bounds.height;
  for (const auto& o : m_objects) {
    left = std::min(left, o->bounds.x);
    bottom = std::min(bottom, o->bounds.y);
    right = std::max(right, o->bounds.x + o->bounds.width);
    top = std::max(top, o->bounds.y + o->bounds.height);
  }
  return {left, bottom, right - left, top - bottom};
}

// Takes only objects of this domain, each at most once, and keeps them in the order they were
// selected.
void vdomain::Select(Object* object) {
  if (!object || IsSelected(object)) return;
  if (Find(m_objects, object) == m_objects.end()) return;
  m_selection.push_back(object);
}

void vdomain::Unselect(Object* object) {
  m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), object), m_selection.end());
}

void vdomain::ClearSelection() { m_selection.clear(); }

bool vdomain::IsSelected(const Object* object) const {
  return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

void vdomain::Update(const std::vector<Object*>&) {}
