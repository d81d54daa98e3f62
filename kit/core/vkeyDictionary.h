// A key dictionary: which command name each keystroke issues.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "kit/core/vinstance.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vname.h"

class vkeyDictionary : public vinstance {
  VK_DECLARE_CLASS(vkeyDictionary)
 public:
  vkeyDictionary() = default;

  // A key bound before is bound to the new name instead. A null name unbinds.
  void Bind(const vkeystroke& key, vname command);
  void Unbind(const vkeystroke& key);
  // The command name bound to a key that matches (vkeystroke::Matches), or null.
  vname Find(const vkeystroke& key) const;
  std::size_t GetCount() const { return m_bindings.size(); }

 private:
  std::vector<std::pair<vkeystroke, vname>> m_bindings;
};
