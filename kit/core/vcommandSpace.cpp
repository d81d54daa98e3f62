/*
 * Searches dictionaries for commands and keys through lists of plain pointers, while parallel
 * lists own the adopted ones. Adopting enters a dictionary in both lists, adding only in the
 * first. The space's own dictionaries are adopted ones that are also remembered by pointer.
 */
#include "kit/core/vcommandSpace.h"

#include <algorithm>

#include "kit/core/vcommandDictionary.h"
#include "kit/core/vkeyDictionary.h"
#include "kit/core/vkeystroke.h"

VK_DEFINE_CLASS(vcommandSpace, vinstance)

namespace {
template <class D>
std::unique_ptr<D> Take(std::vector<D*>& list, std::vector<std::unique_ptr<D>>& owned, D* dictionary) {
  // Leaves the search list whether owned or not, so lookups stop reaching it before the caller
  // gets it back.
  list.erase(std::remove(list.begin(), list.end(), dictionary), list.end());
  auto it = std::find_if(owned.begin(), owned.end(),
                         [dictionary](const std::unique_ptr<D>& d) { return d.get() == dictionary; });
  if (it == owned.end()) return nullptr;
  // Moved out first, since erasing the slot while it still held the dictionary would delete it.
  std::unique_ptr<D> taken = std::move(*it);
  owned.erase(it);
  return taken;
}
}  // namespace

void vcommandSpace::Destroy() {
  // The plain pointers go before the owners, so the search lists never name a deleted dictionary.
  m_commands.clear();
  m_keys.clear();
  m_ownedCommands.clear();
  m_ownedKeys.clear();
  m_ownCommands = nullptr;
  m_ownKeys = nullptr;
  vinstance::Destroy();
}

void vcommandSpace::AddCommands(vcommandDictionary* dictionary) {
  // Adding a dictionary again keeps its old position; to make it the newest it must be removed
  // first.
  if (!dictionary || std::find(m_commands.begin(), m_commands.end(), dictionary) != m_commands.end()) return;
  m_commands.push_back(dictionary);
}

void vcommandSpace::AdoptCommands(std::unique_ptr<vcommandDictionary> dictionary) {
  if (!dictionary) return;
  AddCommands(dictionary.get());
  m_ownedCommands.push_back(std::move(dictionary));
}

std::unique_ptr<vcommandDictionary> vcommandSpace::RemoveCommands(vcommandDictionary* dictionary) {
  // Forgotten here so that the next OwnCommands makes a fresh dictionary instead of returning one
  // the space no longer holds.
  if (dictionary == m_ownCommands) m_ownCommands = nullptr;
  return Take(m_commands, m_ownedCommands, dictionary);
}

void vcommandSpace::AddKeys(vkeyDictionary* dictionary) {
  if (!dictionary || std::find(m_keys.begin(), m_keys.end(), dictionary) != m_keys.end()) return;
  m_keys.push_back(dictionary);
}

void vcommandSpace::AdoptKeys(std::unique_ptr<vkeyDictionary> dictionary) {
  if (!dictionary) return;
  AddKeys(dictionary.get());
  m_ownedKeys.push_back(std::move(dictionary));
}

std::unique_ptr<vkeyDictionary> vcommandSpace::RemoveKeys(vkeyDictionary* dictionary) {
  if (dictionary == m_ownKeys) m_ownKeys = nullptr;
  return Take(m_keys, m_ownedKeys, dictionary);
}

vcommand* vcommandSpace::FindCommand(vname name) const {
  if (!name) return nullptr;
  // Walks backwards because additions go to the end: with A then B added, B is asked first.
  for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
    if (vcommand* command = (*it)->Find(name)) return command;
  }
  return nullptr;
}

vname vcommandSpace::FindKey(const vkeystroke& key) const {
  for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it) {
    if (vname name = (*it)->Find(key)) return name;
  }
  return nullptr;
}

vcommandDictionary& vcommandSpace::OwnCommands() {
  if (!m_ownCommands) {
    auto own = std::make_unique<vcommandDictionary>();
    own->Init();
    // The pointer is taken before the move, which leaves the local owner empty.
    m_ownCommands = own.get();
    AdoptCommands(std::move(own));
  }
  return *m_ownCommands;
}

vkeyDictionary& vcommandSpace::OwnKeys() {
  if (!m_ownKeys) {
    auto own = std::make_unique<vkeyDictionary>();
    own->Init();
    m_ownKeys = own.get();
    AdoptKeys(std::move(own));
  }
  return *m_ownKeys;
}
