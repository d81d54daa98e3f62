// The menu server: the Windows, Elements and Insert menus of the main menu
// bar, rebuilt from item lists, and the way back from an issued number (or
// a typed key) to the list entry it stands for.
#pragma once

#include <cstdint>

#include "foundation/base/MkManager.h"

class MkIList;
class MkMachineData;
class MkSSMenu;
class vmenubar;

class MkSSMenuServer : public MkManager {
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

  // Accepted and ignored: items keep what the resource file gives them.
  virtual void EnableCommand(std::int32_t command, bool on);
  virtual void CheckCommand(std::int32_t command, bool on);
  // A new command data (base of the range, entry's object) for an element
  // item whose key character is `key`; null when none has it.
  virtual MkMachineData* MachineDataForKey(std::int32_t key);
  // A new command data (base of the range, entry's object) for a menu
  // number; number 777 and no object when it falls in no list.
  virtual MkMachineData* MachineDataForId(std::int32_t number);
  // New contents for both element menus; the server owns the lists until
  // they are replaced (deleted then when `replace` is set).
  virtual void SetMenuLists(MkIList* list1, MkIList* list2, MkIList* list3, MkIList* list4, bool replace);
  virtual void SetElementsLists(MkIList* list1, MkIList* list2, bool replace);
  virtual void SetInsertLists(MkIList* list3, MkIList* list4, bool replace);
  // New contents for the Windows menu; the list stays its owner's unless
  // `replace` is set.
  virtual void RebuildWindowsMenu(MkIList* list, bool replace);
  virtual void RefreshMenuBar();

  MkSSMenu* GetWindowsMenu() const { return m_windowsMenu; }
  MkSSMenu* GetElementsMenu() const { return m_elementsMenu; }
  MkSSMenu* GetInsertMenu() const { return m_insertMenu; }

  static MkSSMenuServer* Instance();
  static void SetInstance(MkSSMenuServer* server);

 private:
  void Replace(MkIList*& kept, MkIList* list, bool replace);

  MkSSMenu* m_windowsMenu = nullptr;  // owned
  MkIList* m_windows = nullptr;       // not owned
  MkSSMenu* m_elementsMenu = nullptr;  // owned
  MkSSMenu* m_insertMenu = nullptr;    // owned
  MkIList* m_lists[4] = {};            // owned once handed over
  vmenubar* m_menubar = nullptr;       // the main window's
};
