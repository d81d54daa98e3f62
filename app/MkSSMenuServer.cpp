#include "app/MkSSMenuServer.h"

#include "app/MkApplWindow.h"
#include "app/MkCommands.h"
#include "app/MkNameTable.h"
#include "app/MkSSMenu.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkMachineData.h"
#include "kit/core/vsentinel.h"
#include "kit/gui/vmenubar.h"

VK_DEFINE_CLASS(MkSSMenuServer, MkManager)

namespace {

MkSSMenuServer* g_instance = nullptr;

std::int32_t CountOf(MkIList* list) { return list ? list->Count() : 0; }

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
  m_menubar = main ? main->GetMenuBar() : nullptr;
  m_windowsMenu = new MkSSMenu(m_menubar, MkSSMenu::kWindows);
  m_elementsMenu = new MkSSMenu(m_menubar, MkSSMenu::kElements);
  m_insertMenu = new MkSSMenu(m_menubar, MkSSMenu::kInsert);
}

void MkSSMenuServer::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  delete m_windowsMenu;
  delete m_elementsMenu;
  delete m_insertMenu;
  m_windowsMenu = m_elementsMenu = m_insertMenu = nullptr;
  // Lists still held would be lost otherwise: their owner handed them over.
  for (MkIList*& list : m_lists) {
    delete list;
    list = nullptr;
  }
  m_windows = nullptr;
  m_menubar = nullptr;
  MkManager::Destroy();
}

void MkSSMenuServer::Machine(std::int32_t) {}

void MkSSMenuServer::EnableCommand(std::int32_t, bool) {}

void MkSSMenuServer::CheckCommand(std::int32_t, bool) {}

MkMachineData* MkSSMenuServer::MachineDataForKey(std::int32_t key) {
  const auto byte = static_cast<std::uint8_t>((key >= 0 && key < 256) ? key : 0);
  MkItem* found = nullptr;
  for (MkIList* list : {m_lists[0], m_lists[2], m_lists[1], m_lists[3]}) {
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
  if (n >= MkCmd::kElementsList1 && n < MkCmd::kElementsList2) base = MkCmd::kElementsList1;
  else if (n >= MkCmd::kElementsList2 && n < MkCmd::kInsertList3) base = MkCmd::kElementsList2;
  else if (n >= MkCmd::kInsertList3 && n < MkCmd::kElementsList3) base = MkCmd::kInsertList3;
  else if (n >= MkCmd::kElementsList3 && n < MkCmd::kInsertList4) base = MkCmd::kElementsList3;
  else if (n >= MkCmd::kInsertList4 && n < MkCmd::kInsertList4 + 100) base = MkCmd::kInsertList4;
  if (base == 0) return nullptr;
  return new MkMachineData(base, found->GetObject());
}

MkMachineData* MkSSMenuServer::MachineDataForId(std::int32_t number) {
  const auto in = [number](std::int32_t start, MkIList* list) {
    return number >= start && number < start + CountOf(list);
  };
  if (in(MkCmd::kElementsList1, m_lists[0]))
    return new MkMachineData(MkCmd::kElementsList1, ObjectNumbered(m_lists[0], number));
  if (in(MkCmd::kElementsList2, m_lists[1]))
    return new MkMachineData(MkCmd::kElementsList2, ObjectNumbered(m_lists[1], number));
  // List 3 ends up numbered from its second listing.
  if (in(MkCmd::kInsertList3, m_lists[2]))
    return new MkMachineData(MkCmd::kInsertList3,
                             ObjectNumbered(m_lists[2], number + (MkCmd::kElementsList3 - MkCmd::kInsertList3)));
  if (in(MkCmd::kElementsList3, m_lists[2]))
    return new MkMachineData(MkCmd::kElementsList3, ObjectNumbered(m_lists[2], number));
  if (in(MkCmd::kInsertList4, m_lists[3]))
    return new MkMachineData(MkCmd::kInsertList4, ObjectNumbered(m_lists[3], number));
  return new MkMachineData(kMkUnset, static_cast<vinstance*>(nullptr));
}

void MkSSMenuServer::Replace(MkIList*& kept, MkIList* list, bool replace) {
  if (replace && kept && kept != list) delete kept;
  kept = list;
}

void MkSSMenuServer::SetMenuLists(MkIList* list1, MkIList* list2, MkIList* list3, MkIList* list4, bool replace) {
  Replace(m_lists[0], list1, replace);
  Replace(m_lists[1], list2, replace);
  Replace(m_lists[2], list3, replace);
  Replace(m_lists[3], list4, replace);
  Number(list1, MkCmd::kElementsList1);
  Number(list2, MkCmd::kElementsList2);
  Number(list3, MkCmd::kInsertList3);
  Number(list4, MkCmd::kInsertList4);
  m_insertMenu->SetList(nullptr, true);
  m_elementsMenu->SetList(nullptr, true);
  m_elementsMenu->AppendList(list1, true, false);
  m_elementsMenu->AppendList(list3, true, false);
  m_elementsMenu->AppendList(list2, true, true);
  if (list3) {
    Number(list3, MkCmd::kElementsList3);
    m_elementsMenu->AppendList(list3, true, list2 == nullptr);
  }
  m_insertMenu->AppendList(list4, true, true);
  m_elementsMenu->UpdateEnabled();
  m_insertMenu->UpdateEnabled();
  RefreshMenuBar();
}

void MkSSMenuServer::SetElementsLists(MkIList* list1, MkIList* list2, bool replace) {
  Replace(m_lists[0], list1, replace);
  Replace(m_lists[1], list2, replace);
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

void MkSSMenuServer::SetInsertLists(MkIList* list3, MkIList* list4, bool replace) {
  Replace(m_lists[2], list3, replace);
  Replace(m_lists[3], list4, replace);
  Number(list3, MkCmd::kInsertList3);
  Number(list4, MkCmd::kInsertList4);
  m_insertMenu->SetList(nullptr, true);
  if (list3 || list4) {
    m_insertMenu->AppendList(list3, true, false);
    m_insertMenu->AppendList(list4, true, true);
    if (list3) {
      Number(list3, MkCmd::kElementsList3);
      m_insertMenu->AppendList(list3, true, true);
    }
  }
  m_insertMenu->UpdateEnabled();
  RefreshMenuBar();
}

void MkSSMenuServer::RebuildWindowsMenu(MkIList* list, bool replace) {
  if (replace && m_windows && m_windows != list) delete m_windows;
  m_windows = list;
  Number(list, MkCmd::kWindowsFirst);
  m_windowsMenu->SetList(list, true);
  m_windowsMenu->UpdateEnabled();
  RefreshMenuBar();
}

void MkSSMenuServer::RefreshMenuBar() {
  if (m_menubar) m_menubar->Redraw();
}

MkSSMenuServer* MkSSMenuServer::Instance() { return g_instance; }
void MkSSMenuServer::SetInstance(MkSSMenuServer* server) { g_instance = server; }
