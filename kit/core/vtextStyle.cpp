// Attribute access of the kit text style.
#include "kit/core/vtextStyle.h"

void vtextStyle::SetAttribute(vname name, std::string value) {
  // A null name is dropped, so the map never gains a null key and a lookup of null gives null.
  if (!name) return;
  m_attributes[name] = std::move(value);
}

void vtextStyle::RemoveAttribute(vname name) { m_attributes.erase(name); }

const std::string* vtextStyle::FindAttribute(vname name) const {
  auto it = m_attributes.find(name);
  return it == m_attributes.end() ? nullptr : &it->second;
}
