/*
 * Feeds the Windows, Elements and Insert submenus and translates their commands back. The setters
 * take over lists, number the entries from a fixed start per list, and have an MkSSMenu build the
 * items. MachineDataForId and MachineDataForKey go the other way, from a number or key to the
 * list's base command and the entry's object. Both read the kept lists, so numbering and lists
 * must change together.
 */
#include "app/MkSSMenuServer.h"

#include "app/MkApplWindow.h"
#include "app/MkCommandTrap.h"
#include "app/MkSSMenu.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkMachineData.h"
#include "kit/core/vsentinel.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenubar.h"
#include "views/base/MkCommands.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkSSMenuServer, MkManager)

namespace {

MkSSMenuServer* g_instanceSSMenuServer = nullptr;

std::int32_t CountOf(MkIList* list) { return list ? list->Count() : 0; }

// Numbers are consecutive: three entries get start, start + 1 and start + 2, and numbers set
// earlier are overwritten. A null list counts as empty.
void Number(MkIList* list, std::int32_t start) {
  for (std::int32_t i = 1; i <= CountOf(list); ++i) list->SetNumberAt(i, start + i - 1);
}

vinstance* ObjectNumbered(MkIList* list, std::int32_t number) {
  MkItem* entry = list ? list->ItemForNumber(number) : nullptr;
  return entry ? entry->GetObject() : nullptr;
}

}  // namespace

void MkSSMenuServer::Init() {
  MkManager::Init();
  MkVAREKApp* application = MkVAREKApp::Instance();
  MkApplWindow* main = application ? application->GetMainWindow() : nullptr;
  // May be null when there is no application or main window; the menus are still made, just
  // without a vmenu, so the setters can call them without checks.
  m_menubar = main ? main->GetMenuBar() : nullptr;
  m_windowsMenu = MkMake<MkSSMenu>(m_menubar, MkSSMenu::kWindows);
  m_elementsMenu = MkMake<MkSSMenu>(m_menubar, MkSSMenu::kElements);
  m_insertMenu = MkMake<MkSSMenu>(m_menubar, MkSSMenu::kInsert);
}

void MkSSMenuServer::Destroy() {
  if (g_instanceSSMenuServer == this) g_instanceSSMenuServer = nullptr;
  m_windowsMenu.reset();
  m_elementsMenu.reset();
  m_insertMenu.reset();
  for (MkOwner<MkIList>& list : m_lists) list.reset();
  // Held by plain pointer, so it is forgotten here and not deleted.
  m_windows = nullptr;
  m_menubar = nullptr;
  MkManager::Destroy();
}

void MkSSMenuServer::Machine(std::int32_t) {}

void MkSSMenuServer::EnableCommand(std::int32_t, bool) {}

void MkSSMenuServer::CheckCommand(std::int32_t command, bool on) {
  for (int i = 0; m_menubar && i < m_menubar->GetMenuCount(); ++i) CheckIn(m_menubar->GetMenuAt(i), command, on);
}

// Walks submenus to any depth, because the same command may sit in more than one place. An item
// that opens a submenu is not itself compared.
void MkSSMenuServer::CheckIn(vmenu* menu, std::int32_t command, bool on) {
  for (int i = 0; menu && i < menu->GetItemCount(); ++i) {
    vmenuItem* item = menu->GetItemAt(i);
    if (!item) continue;
    if (item->GetSubmenu()) {
      CheckIn(item->GetSubmenu(), command, on);
      continue;
    }
    // The tag leads to the command's entry, and its number decides the match; an item that cannot
    // be checked is left alone.
    const MkCommandTrap::Entry* entry = item->IsCheckable() ? MkCommandTrap::Find(item->GetTag()) : nullptr;
    if (entry && entry->number == command && item->IsChecked() != on) item->SetChecked(on);
  }
}

MkOwner<MkMachineData> MkSSMenuServer::MachineDataForKey(std::int32_t key) {
  // Keys outside 0 to 255 become 0, which also is the flag of entries without a key; a result for
  // 0 is rejected below.
  const auto byte = static_cast<std::uint8_t>((key >= 0 && key < 256) ? key : 0);
  MkItem* found = nullptr;
  // Lists are searched in the order 1, 3, 2, 4, which is how the Elements menu shows the first
  // three. If two entries share a key, the first one found wins.
  for (MkIList* list : {m_lists[0].get(), m_lists[2].get(), m_lists[1].get(), m_lists[3].get()}) {
    if (!list) continue;
    std::int32_t at = list->PositionOfFlag(byte);
    if (at > 0) {
      found = static_cast<MkItem*>(list->GetAt(at));
      break;
    }
  }
  if (!found || byte == 0) return nullptr;
  const std::int32_t n = found->GetNumber();
  std::int32_t base = 0;
  // Finds the base whose range holds the number, which relies on the bases ascending in the order
  // tested. For example, kElementsList2 + 4 gives kElementsList2. The last range is 100 numbers
  // long.
  if (n >= MkCmd::kElementsList1 && n < MkCmd::kElementsList2) base = MkCmd::kElementsList1;
  else if (n >= MkCmd::kElementsList2 && n < MkCmd::kInsertList3) base = MkCmd::kElementsList2;
  else if (n >= MkCmd::kInsertList3 && n < MkCmd::kElementsList3) base = MkCmd::kInsertList3;
  else if (n >= MkCmd::kElementsList3 && n < MkCmd::kInsertList4) base = MkCmd::kElementsList3;
  else if (n >= MkCmd::kInsertList4 && n < MkCmd::kInsertList4 + 100) base = MkCmd::kInsertList4;
  if (base == 0) return nullptr;
  return MkMake<MkMachineData>(base, found->GetObject());
}

MkOwner<MkMachineData> MkSSMenuServer::MachineDataForId(std::int32_t number) {
  // Accepts start up to, but not including, start plus the count: with 3 entries, start + 2
  // matches and start + 3 does not. A null list matches nothing.
  const auto in = [number](std::int32_t start, MkIList* list) {
    return number >= start && number < start + CountOf(list);
  };
  if (in(MkCmd::kElementsList1, m_lists[0].get()))
    return MkMake<MkMachineData>(MkCmd::kElementsList1, ObjectNumbered(m_lists[0].get(), number));
  if (in(MkCmd::kElementsList2, m_lists[1].get()))
    return MkMake<MkMachineData>(MkCmd::kElementsList2, ObjectNumbered(m_lists[1].get(), number));
  // List 3 ends up numbered from its second listing.
  if (in(MkCmd::kInsertList3, m_lists[2].get()))
    return MkMake<MkMachineData>(MkCmd::kInsertList3,
                             ObjectNumbered(m_lists[2].get(), number + (MkCmd::kElementsList3 - MkCmd::kInsertList3)));
  // Numbers of the second listing are those the entries hold now, so no shift is needed. In the
  // branch above, kInsertList3 + 1 is looked up as kElementsList3 + 1, the second entry.
  if (in(MkCmd::kElementsList3, m_lists[2].get()))
    return MkMake<MkMachineData>(MkCmd::kElementsList3, ObjectNumbered(m_lists[2].get(), number));
  if (in(MkCmd::kInsertList4, m_lists[3].get()))
    return MkMake<MkMachineData>(MkCmd::kInsertList4, ObjectNumbered(m_lists[3].get(), number));
  // An unknown number still yields an object, with kMkUnset and no instance, whereas
  // MachineDataForKey returns null.
  return MkMake<MkMachineData>(kMkUnset, static_cast<vinstance*>(nullptr));
}

// Puts a new list in a slot and returns it as a plain pointer, since the callers' owner is empty
// after the move and they still have to number and show the list.
MkIList* MkSSMenuServer::Replace(MkOwner<MkIList>& kept, MkOwner<MkIList> list, bool replace) {
  MkIList* given = list.get();
  // When the same list comes back, two owners hold it; one must release it or it would be deleted
  // twice.
  if (kept.get() == given) {
    (void)list.release();  // kept already
    return given;
  }
  if (!replace) (void)kept.release();  // left to whoever gave it
  // With replace set, the slot still owns the old list here and the assignment disposes of it.
  kept = std::move(list);
  return given;
}

// Fills Elements from lists 1 to 3 and Insert from list 4. List 3 is shown twice, once with list 1
// and once with list 2. With a position text the two groups get "Before" and "After" headings;
// without one, separators divide them.
void MkSSMenuServer::SetMenuLists(MkOwner<MkIList> owner1, MkOwner<MkIList> owner2, MkOwner<MkIList> owner3,
                                  MkOwner<MkIList> owner4, bool replace, const std::string& where) {
  MkIList* list1 = Replace(m_lists[0], std::move(owner1), replace);
  MkIList* list2 = Replace(m_lists[1], std::move(owner2), replace);
  MkIList* list3 = Replace(m_lists[2], std::move(owner3), replace);
  MkIList* list4 = Replace(m_lists[3], std::move(owner4), replace);
  // Numbering has to precede AppendList, because building an item copies the entry's number into
  // its tag and command.
  Number(list1, MkCmd::kElementsList1);
  Number(list2, MkCmd::kElementsList2);
  Number(list3, MkCmd::kInsertList3);
  Number(list4, MkCmd::kInsertList4);
  // A null list removes the items there, so the appends below start from an empty menu.
  m_insertMenu->SetList(nullptr, true);
  m_elementsMenu->SetList(nullptr, true);
  if (where.empty()) {
    m_elementsMenu->AppendList(list1, true, false);
    m_elementsMenu->AppendList(list3, true, false);
    m_elementsMenu->AppendList(list2, true, true);
    if (list3) {
      // The items of the first listing keep their kInsertList3 numbers; only the entries change.
      // The same entry can therefore be picked from either place and told apart by its base
      // command.
      Number(list3, MkCmd::kElementsList3);
      // A list 2 that is not null has already brought the separator. If it is null, its AppendList
      // added nothing, so the second listing asks for one itself.
      m_elementsMenu->AppendList(list3, true, list2 == nullptr);
    }
  } else {
    // The two groups told apart: what goes before the position and what goes after it.
    const bool before = CountOf(list1) + CountOf(list3) > 0;
    if (before) {
      m_elementsMenu->AppendHeading("Before " + where);
      m_elementsMenu->AppendList(list1, true, false);
      m_elementsMenu->AppendList(list3, true, false);
    }
    if (CountOf(list2) + CountOf(list3) > 0) {
      if (before) m_elementsMenu->AppendSeparator();
      m_elementsMenu->AppendHeading("After " + where);
      m_elementsMenu->AppendList(list2, true, false);
    }
    if (list3) {
      Number(list3, MkCmd::kElementsList3);
      m_elementsMenu->AppendList(list3, true, false);
    }
  }
  m_insertMenu->AppendList(list4, true, true);
  m_elementsMenu->UpdateEnabled();
  m_insertMenu->UpdateEnabled();
  RefreshMenuBar();
}

// Touches just lists 1 and 2 and the Elements menu; lists 3 and 4 and the Insert menu stay as they
// are.
void MkSSMenuServer::SetElementsLists(MkOwner<MkIList> owner1, MkOwner<MkIList> owner2, bool replace) {
  MkIList* list1 = Replace(m_lists[0], std::move(owner1), replace);
  MkIList* list2 = Replace(m_lists[1], std::move(owner2), replace);
  Number(list1, MkCmd::kElementsList1);
  Number(list2, MkCmd::kElementsList2);
  m_elementsMenu->SetList(nullptr, true);
  if (list1 || list2) {
    m_elementsMenu->AppendList(list1, true, false);
    m_elementsMenu->AppendList(list2, true, true);
  }
  m_elementsMenu->UpdateEnabled();
  RefreshMenuBar();
}

void MkSSMenuServer::SetInsertLists(MkOwner<MkIList> owner3, MkOwner<MkIList> owner4, bool replace) {
  MkIList* list3 = Replace(m_lists[2], std::move(owner3), replace);
  MkIList* list4 = Replace(m_lists[3], std::move(owner4), replace);
  Number(list3, MkCmd::kInsertList3);
  Number(list4, MkCmd::kInsertList4);
  m_insertMenu->SetList(nullptr, true);
  if (list3 || list4) {
    m_insertMenu->AppendList(list3, true, false);
    m_insertMenu->AppendList(list4, true, true);
    if (list3) {
      // List 3 follows list 4 a second time under new numbers, as in SetMenuLists, so
      // MachineDataForId can treat both setters' results alike.
      Number(list3, MkCmd::kElementsList3);
      m_insertMenu->AppendList(list3, true, true);
    }
  }
  m_insertMenu->UpdateEnabled();
  RefreshMenuBar();
}

void MkSSMenuServer::RebuildWindowsMenu(MkIList* list, bool replace) {
  // The old list is deleted only on request, and not when it is passed in again, since it is used
  // right below.
  if (replace && m_windows && m_windows != list) delete m_windows;
  m_windows = list;
  // Done before SetList, which copies the numbers into the items. A null list is skipped here,
  // then empties and disables the menu.
  Number(list, MkCmd::kWindowsFirst);
  m_windowsMenu->SetList(list, true);
  m_windowsMenu->UpdateEnabled();
  RefreshMenuBar();
}

void MkSSMenuServer::RefreshMenuBar() {
  if (m_menubar) m_menubar->Redraw();
}

MkSSMenuServer* MkSSMenuServer::Instance() {
  return g_instanceSSMenuServer;
}
void MkSSMenuServer::SetInstance(MkSSMenuServer* server) {
  g_instanceSSMenuServer = server;
  MkElementMenus::Install(server);
}
