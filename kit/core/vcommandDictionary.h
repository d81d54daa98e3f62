// A command dictionary: command objects by interned name.
#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "kit/core/vcommand.h"
#include "kit/core/vinstance.h"
#include "kit/core/vname.h"

class vcommandDictionary : public vinstance {
  VK_DECLARE_CLASS(vcommandDictionary)
 public:
  vcommandDictionary() = default;
  // Deletes the commands.
  void Destroy() override;

  // The dictionary owns the command from here; one stored earlier under the
  // same name is deleted. A null name or command is refused.
  void Add(vname name, std::unique_ptr<vcommand> command);
  // A vcommandSelector for the number under the name.
  void AddSelector(vname name, int selector);
  // Deletes the command of that name; false when there is none.
  bool Remove(vname name);
  vcommand* Find(vname name) const;
  std::size_t GetCount() const { return m_commands.size(); }

 private:
  // Interned names compare by identity, so the pointer is the key.
  std::map<vname, std::unique_ptr<vcommand>> m_commands;
};
