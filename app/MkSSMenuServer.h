// The menu server: the Windows, Elements and Insert menus of the main menu
// bar, rebuilt from item lists, and the way back from an issued number (or
// a typed key) to the list entry it stands for.
#pragma once

#include <cstdint>
#include <string>

#include "app/MkSSMenu.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkManager.h"
#include "views/base/MkElementMenus.h"

class MkMachineData;
class vmenu;
class vmenubar;

class MkSSMenuServer : public MkManager, public MkElementMenus {
  VK_DECLARE_CLASS(MkSSMenuServer)
 public:
  MkSSMenuServer() = default;
  // The main window's menu bar "varekMainMenu" and the three menus.
  void Init() override;
  // Deletes the menus and the element lists it was given.
  void Destroy() override;

  // Ignores every command.
  using MkManager::Machine;
  void Machine(std::int32_t command) override;

  // Accepted and ignored: items keep the state the resource file gives them.
  virtual void EnableCommand(std::int32_t command, bool on);
  // The mark of every item of the menu bar that issues the command and shows a mark.
  virtual void CheckCommand(std::int32_t command, bool on);
  // A new command data (base of the range, entry's object) for an element
  // item whose key character is `key`; null when none has it.
  virtual MkOwner<MkMachineData> MachineDataForKey(std::int32_t key);
  // A new command data (base of the range, entry's object) for a menu
  // number; number 777 and no object when it falls in no list.
  virtual MkOwner<MkMachineData> MachineDataForId(std::int32_t number);
  // New contents for both element menus; the server owns the lists until
  // they are replaced (deleted then when `replace` is set, else left to
  // whoever gave them).
  // With the name of the position's element, the Elements menu heads the elements before it
  // "Before <name>" and those after it "After <name>".
  void SetMenuLists(MkOwner<MkIList> list1, MkOwner<MkIList> list2, MkOwner<MkIList> list3,
                    MkOwner<MkIList> list4, bool replace, const std::string& where = {}) override;
  void SetElementsLists(MkOwner<MkIList> list1, MkOwner<MkIList> list2, bool replace) override;
  void SetInsertLists(MkOwner<MkIList> list3, MkOwner<MkIList> list4, bool replace) override;
  // New contents for the Windows menu; the list stays its owner's unless
  // `replace` is set.
  virtual void RebuildWindowsMenu(MkIList* list, bool replace);
  virtual void RefreshMenuBar();

  MkSSMenu* GetWindowsMenu() const { return m_windowsMenu.get(); }
  MkSSMenu* GetElementsMenu() const { return m_elementsMenu.get(); }
  MkSSMenu* GetInsertMenu() const { return m_insertMenu.get(); }

  static MkSSMenuServer* Instance();
  static void SetInstance(MkSSMenuServer* server);

 private:
  static void CheckIn(vmenu* menu, std::int32_t command, bool on);
  // Keeps the list in place of the one kept; answers the list.
  static MkIList* Replace(MkOwner<MkIList>& kept, MkOwner<MkIList> list, bool replace);

  MkOwner<MkSSMenu> m_windowsMenu;
  MkIList* m_windows = nullptr;  // not owned
  MkOwner<MkSSMenu> m_elementsMenu;
  MkOwner<MkSSMenu> m_insertMenu;
  MkOwner<MkIList> m_lists[4];
  vmenubar* m_menubar = nullptr;       // the main window's
};
