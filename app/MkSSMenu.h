// One dynamic submenu of the main menu bar (Windows, Elements or Insert):
// its items rebuilt from an item list, each item with its command number
// and a command object of its own in the menu's command dictionary.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vcommandDictionary.h"

class MkIList;
class vmenu;
class vmenubar;

class MkSSMenu : public MkBasicData {
  VK_DECLARE_CLASS(MkSSMenu)
 public:
  static constexpr std::int32_t kWindows = 1001;
  static constexpr std::int32_t kElements = 1002;
  static constexpr std::int32_t kInsert = 1003;

  MkSSMenu() = default;
  // The submenu of the kind's name in the bar (none when the bar has no
  // such menu); a new command dictionary, installed for the kind in the
  // application's command space in place of the one installed before.
  MkSSMenu(vmenubar* bar, std::int32_t kind);
  // Takes the dictionary out of the command space and deletes it.
  void Destroy() override;

  virtual void AppendSeparator();
  // A title over the items that follow: an item that cannot be picked.
  void AppendHeading(const std::string& title);
  // Appends the list's items after the ones there, after a separator when
  // asked and the menu is not empty.
  virtual void AppendList(MkIList* list, bool withCommands, bool separator);
  // The list's items from position `first` (from 1) on, reusing the items
  // there and removing the surplus.
  virtual void Rebuild(MkIList* list, bool withCommands, std::int32_t first);
  // Rebuild from the first item; no list empties the menu.
  virtual void SetList(MkIList* list, bool withCommands);
  virtual void SetPlainList(MkIList* list) { SetList(list, false); }
  // An empty menu is disabled, any other enabled.
  virtual void UpdateEnabled();

  vmenu* GetMenu() const { return m_menu; }
  vcommandDictionary* GetCommands() const { return m_commands.get(); }
  std::int32_t GetKind() const { return m_kind; }

 private:
  vmenu* m_menu = nullptr;                   // the bar's
  MkOwner<vcommandDictionary> m_commands;
  std::int32_t m_kind = 0;
};
