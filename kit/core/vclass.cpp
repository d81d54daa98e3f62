#include "kit/core/vclass.h"

#include <algorithm>
#include <map>
#include <string>

#include "kit/core/vinstance.h"

namespace {
// Sorted by name; a function-local static so registrars in any translation
// unit may run first.
std::map<std::string, vclass*, std::less<>>& Table() {
  static std::map<std::string, vclass*, std::less<>> table;
  return table;
}
}  // namespace

bool vclass::Inherits(const vclass* other) const {
  for (const vclass* r = this; r; r = r->parent)
    if (r == other) return true;
  return false;
}

std::vector<const vclass*> vclass::Children() const {
  std::vector<const vclass*> out;
  for (const vclass* c = firstChild; c; c = c->nextSibling) out.push_back(c);
  return out;
}

void vclassRegistry::Register(vclass* record) {
  if (!record || record->registered) return;
  auto& table = Table();
  if (table.find(record->name) != table.end()) return;
  record->registered = true;
  vnameIntern(record->name);
  table.emplace(record->name, record);
  // The parent record is a static object, so it can be linked to before it
  // registers itself.
  if (record->parent) {
    auto* parent = const_cast<vclass*>(record->parent);
    record->nextSibling = parent->firstChild;
    parent->firstChild = record;
  }
}

const vclass* vclassRegistry::Find(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

std::vector<const vclass*> vclassRegistry::All() {
  std::vector<const vclass*> out;
  for (auto& [name, record] : Table()) out.push_back(record);
  return out;
}

vinstance* vclassRegistry::Create(const vclass* record) {
  if (!record || !record->factory) return nullptr;
  vinstance* object = record->factory();
  if (!object) return nullptr;
  object->Init();
  return object;
}
