/*
 * Ties each object of a domain to a dialog item in the pane. The domain holds the true place in
 * 64-bit coordinates; the item gets a copy clamped to 32 bits, so positions flow from object to
 * item and not back. The view owns the domain but not the items, and either link can end first:
 * RemoveObject drops the object, RemoveItem only empties its item pointer.
 */
#include "kit/gui/vdomainview.h"

#include <algorithm>
#include <limits>
#include <utility>

VK_DEFINE_CLASS(vdomainview, vpane)

namespace {
// Limits a coordinate to half the 32-bit range, so that a clamped position plus a clamped size
// still fits: 1073741823 + 1073741823 = 2147483646.
std::int32_t Clamp(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min() / 2,
                                                            std::numeric_limits<std::int32_t>::max() / 2));
}
}  // namespace

void vdomainview::Init() {
  vpane::Init();
  // CreateDomain is virtual, so a subclass's own kind of domain is installed here.
  SetDomain(CreateDomain());
}

void vdomainview::Destroy() {
  // With the domain gone first, a RemoveItem call during the base's teardown has no objects to
  // visit.
  m_domain.reset();
  vpane::Destroy();
}

void vdomainview::SetDomain(std::unique_ptr<vdomain> domain) {
  m_domain.reset();
  m_domain = std::move(domain);
}

std::unique_ptr<vdomain> vdomainview::CreateDomain() {
  auto domain = std::make_unique<vdomain>();
  domain->Init();
  return domain;
}

// The new object has empty bounds and the item keeps its own until PlaceObject or RefitAll is
// called.
vdomain::Object* vdomainview::AddObject(vdialogItem* item, std::int16_t type) {
  if (!m_domain || !item) return nullptr;
  vdomain::Object* object = m_domain->NewObject();
  object->item = item;
  object->type = type;
  AppendItem(item);
  Invalidate();
  return object;
}

void vdomainview::RemoveObject(vdialogItem* item) {
  vdomain::Object* object = ObjectOf(item);
  if (!object) return;
  m_domain->RemoveObject(object);
  // Calls the base directly, since the object is already deleted and has no item pointer left to
  // empty.
  if (item->GetContainer() == this) vpane::RemoveItem(item);
  Invalidate();
}

void vdomainview::RemoveItem(vdialogItem* item) {
  vpane::RemoveItem(item);
  // An item that leaves the view (deleted, say) leaves its object empty.
  if (!m_domain || !item) return;
  for (vdomain::Object* object : m_domain->GetObjects()) {
    if (object->item == item) object->item = nullptr;
  }
}

vdomain::Object* vdomainview::ObjectOf(const vdialogItem* item) const {
  if (!m_domain || !item) return nullptr;
  for (vdomain::Object* object : m_domain->GetObjects()) {
    if (object->item == item) return object;
  }
  return nullptr;
}

void vdomainview::PlaceObject(vdialogItem* item, const vdomainRect& bounds) {
  vdomain::Object* object = ObjectOf(item);
  if (!object) return;
  // The object keeps the unclamped bounds, and the domain's Update hook runs before the item has
  // moved.
  m_domain->SetBounds(object, bounds);
  item->SetBounds({Clamp(bounds.x), Clamp(bounds.y), Clamp(bounds.width), Clamp(bounds.height)});
  Invalidate();
}

// Needed after bounds are changed in the domain directly, which does not move the items. Objects
// whose item has left are skipped.
void vdomainview::RefitAll() {
  if (!m_domain) return;
  for (vdomain::Object* object : m_domain->GetObjects()) {
    if (!object->item) continue;
    const vdomainRect& b = object->bounds;
    object->item->SetBounds({Clamp(b.x), Clamp(b.y), Clamp(b.width), Clamp(b.height)});
  }
  Invalidate();
}
