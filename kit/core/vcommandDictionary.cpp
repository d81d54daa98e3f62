/*
 * Keeps owned commands in a map keyed by interned name, so a lookup with a pointer that was not
 * interned finds nothing.
 */
#include "kit/core/vcommandDictionary.h"

#include "kit/core/vcommandSelector.h"

VK_DEFINE_CLASS(vcommandDictionary, vinstance)

void vcommandDictionary::Destroy() {
  m_commands.clear();
  vinstance::Destroy();
}

void vcommandDictionary::Add(vname name, std::unique_ptr<vcommand> command) {
  if (!name || !command) return;
  // Assigning over an existing entry deletes the command it held, so pointers from an earlier Find
  // then dangle.
  m_commands[name] = std::move(command);
}

void vcommandDictionary::AddSelector(vname name, int selector) {
  auto command = std::make_unique<vcommandSelector>(selector);
  command->SetTag(name);
  Add(name, std::move(command));
}

bool vcommandDictionary::Remove(vname name) { return m_commands.erase(name) > 0; }

vcommand* vcommandDictionary::Find(vname name) const {
  auto it = m_commands.find(name);
  return it == m_commands.end() ? nullptr : it->second.get();
}
