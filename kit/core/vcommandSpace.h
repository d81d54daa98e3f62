// A command space: the command dictionaries (binding "Command") and key
// dictionaries (binding "Key") of one item, window or the application.
#pragma once

#include <memory>
#include <vector>

#include "kit/core/vcommandDictionary.h"
#include "kit/core/vinstance.h"
#include "kit/core/vkeyDictionary.h"
#include "kit/core/vname.h"

class vcommand;
struct vkeystroke;

// Dictionaries are searched newest first, so a dictionary added later hides
// the same names in earlier ones. A dictionary is either adopted (the space
// deletes it) or only added (its owner removes it before deleting it).
class vcommandSpace : public vinstance {
  VK_DECLARE_CLASS(vcommandSpace)
 public:
  vcommandSpace() = default;
  void Destroy() override;

  void AddCommands(vcommandDictionary* dictionary);
  void AdoptCommands(std::unique_ptr<vcommandDictionary> dictionary);
  // Takes the dictionary out; an adopted one is handed back, else null.
  std::unique_ptr<vcommandDictionary> RemoveCommands(vcommandDictionary* dictionary);

  void AddKeys(vkeyDictionary* dictionary);
  void AdoptKeys(std::unique_ptr<vkeyDictionary> dictionary);
  std::unique_ptr<vkeyDictionary> RemoveKeys(vkeyDictionary* dictionary);

  // The command bound to the name in the newest dictionary that has one.
  vcommand* FindCommand(vname name) const;
  // The command name bound to the key in the newest key dictionary that binds it.
  vname FindKey(const vkeystroke& key) const;

  // The space's own dictionaries, made on first use and adopted: the
  // simplest place for an item's or a window's few bindings.
  vcommandDictionary& OwnCommands();
  vkeyDictionary& OwnKeys();

 private:
  std::vector<vcommandDictionary*> m_commands;
  std::vector<vkeyDictionary*> m_keys;
  std::vector<std::unique_ptr<vcommandDictionary>> m_ownedCommands;
  std::vector<std::unique_ptr<vkeyDictionary>> m_ownedKeys;
  vcommandDictionary* m_ownCommands = nullptr;
  vkeyDictionary* m_ownKeys = nullptr;
};
