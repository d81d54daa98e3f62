/*
 * Objects are looked up by data word through a linear scan of the base class's object list.
 * Removing, selecting and moving by data all rest on that scan, and do nothing when it finds no
 * match.
 */
#include "views/MkDomain.h"

VK_DEFINE_CLASS(MkDomain, vdomain)

void MkDomain::Init() {
  vdomain::Init();
  // The flag is added to those the base Init set, so it has to come after it.
  SetFlags(GetFlags() | kDataDomain);
}

vdomain::Object* MkDomain::AddTypedData(std::uint32_t data, std::int16_t type) {
  Object* object = AddData(data);
  object->type = type;
  return object;
}

vdomain::Object* MkDomain::AddData(std::uint32_t data) {
  Object* object = NewObject();
  object->data = data;
  object->flags |= kProgramObject;
  Update({object});
  return object;
}

void MkDomain::RemoveData(std::uint32_t data) {
  if (Object* object = FindByData(data)) RemoveObject(object);
}

std::uint32_t MkDomain::DataOf(const Object* object) const { return object ? object->data : 0; }

vdomain::Object* MkDomain::FindByData(std::uint32_t data) const {
  // 0 stands for no data, so an object added with 0 is never found by its data.
  if (data == 0) return nullptr;
  for (Object* object : GetObjects())
    if (object->data == data) return object;
  return nullptr;
}

std::uint32_t MkDomain::DataAt(std::int64_t x, std::int64_t y) const { return DataOf(ObjectAt(x, y)); }

void MkDomain::SelectObject(Object* object) {
  if (object) Select(object);
}

void MkDomain::SelectData(std::uint32_t data) { SelectObject(FindByData(data)); }

void MkDomain::SetDataBounds(std::uint32_t data, const vdomainRect& bounds) {
  if (Object* object = FindByData(data)) SetBounds(object, bounds);
}

void MkDomain::UpdateAll() { Update(GetObjects()); }
