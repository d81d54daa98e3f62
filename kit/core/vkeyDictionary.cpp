/*
 * Keeps bindings in an unsorted vector where no two keys match each other: Bind removes matching
 * entries before it appends, so Find can answer with the first hit.
 */
#include "kit/core/vkeyDictionary.h"

#include <algorithm>

VK_DEFINE_CLASS(vkeyDictionary, vinstance)

void vkeyDictionary::Bind(const vkeystroke& key, vname command) {
  Unbind(key);
  if (!command) return;
  vkeystroke bound = key;
  // Matches does not look at the text, so a binding drops it.
  bound.text.clear();
  m_bindings.emplace_back(std::move(bound), command);
}

void vkeyDictionary::Unbind(const vkeystroke& key) {
  m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(),
                                  [&](const auto& binding) { return binding.first.Matches(key); }),
                   m_bindings.end());
}

vname vkeyDictionary::Find(const vkeystroke& key) const {
  for (const auto& [bound, name] : m_bindings) {
    if (bound.Matches(key)) return name;
  }
  return nullptr;
}
