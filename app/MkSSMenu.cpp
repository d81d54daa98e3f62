/*
 * Turns an item list into the items of one submenu, with keys and commands. SetList and AppendList
 * lead to Rebuild, which trims the menu, reuses the items there and fills in title, key and tag.
 * Item and command meet through a shared name, the entry's number as text. The constructor
 * installs the command dictionary in the application and Destroy withdraws it.
 */
#include "app/MkSSMenu.h"

#include <memory>
#include <string>

#include "app/MkCommandTrap.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "kit/core/vcommandDictionary.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenuSeparatorItem.h"
#include "kit/gui/vmenubar.h"
#include "views/base/MkNameTable.h"

VK_DEFINE_CLASS(MkSSMenu, MkBasicData)

namespace {

// An unlisted kind gives null; the constructor then finds no menu and the filling methods return
// at once.
vname MenuName(std::int32_t kind) {
  switch (kind) {
    case MkSSMenu::kWindows:
      return MkName(MkNameSlot::kMenuWindows);
    case MkSSMenu::kElements:
      return MkName(MkNameSlot::kMenuElements);
    case MkSSMenu::kInsert:
      return MkName(MkNameSlot::kMenuInsert);
    default:
      return nullptr;
  }
}

}  // namespace

MkSSMenu::MkSSMenu(vmenubar* bar, std::int32_t kind) : m_kind(kind) {
  Init();
  vname name = MenuName(kind);
  m_menu = bar && name ? bar->FindMenu(name) : nullptr;
  m_commands = MkMake<vcommandDictionary>();
  if (MkVAREKApp* application = MkVAREKApp::Instance()) application->InstallMenuCommands(kind, m_commands.get());
}

void MkSSMenu::Destroy() {
  // Only its own: a newer menu of the kind may have replaced it meanwhile.
  MkVAREKApp* application = MkVAREKApp::Instance();
  if (application && m_commands && application->GetMenuCommands(m_kind) == m_commands.get())
    application->InstallMenuCommands(m_kind, nullptr);
  // Freed only after the application has let go of its pointer to the dictionary; the other order
  // would leave that pointer dangling.
  m_commands.reset();
  m_menu = nullptr;
  MkBasicData::Destroy();
}

void MkSSMenu::AppendSeparator() {
  if (!m_menu) return;
  m_menu->AppendItem(MkMake<vmenuSeparatorItem, std::default_delete<vmenuSeparatorItem>>());
}

void MkSSMenu::AppendHeading(const std::string& title) {
  if (!m_menu) return;
  auto item = MkMake<vmenuItem, std::default_delete<vmenuItem>>();
  item->SetTitle(title);
  item->SetEnabled(false);
  m_menu->AppendItem(std::move(item));
}

void MkSSMenu::AppendList(MkIList* list, bool withCommands, bool separator) {
  if (!m_menu) return;
  std::int32_t count = m_menu->GetItemCount();
  if (count > 0 && separator) {
    // Returns before the separator is added, so a null list leaves no line at the end of the menu.
    if (!list) return;
    AppendSeparator();
    ++count;
  }
  // Starting just past the last item keeps the existing ones. With 3 items, a separator and a list
  // of 2, count becomes 4 and the entries take positions 5 and 6.
  if (list && list->Count() > 0) Rebuild(list, withCommands, count + 1);
}

void MkSSMenu::Rebuild(MkIList* list, bool withCommands, std::int32_t first) {
  if (!m_menu) return;
  const std::int32_t n = list ? list->Count() : 0;
  // The position of the last entry, which is also the final length. Four entries from position 3
  // end at 6, so a menu of 9 loses its last 3 items. No entries with first 1 gives 0 and empties
  // the menu.
  const std::int32_t keep = n + first - 1;
  while (m_menu->GetItemCount() > keep && m_menu->GetItemCount() > 0)
    m_menu->DeleteItemAt(m_menu->GetItemCount() - 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    auto* entry = static_cast<MkItem*>(list->GetAt(i));
    const std::int32_t index = first + i - 2;  // the kit counts from 0
    vmenuItem* item = m_menu->GetItemAt(index);
    if (item && item->IsSeparator()) {  // an entry never shows as a separator
      m_menu->DeleteItemAt(index);
      item = nullptr;
    }
    if (!item) {
      auto made = MkMake<vmenuItem, std::default_delete<vmenuItem>>();
      item = made.get();
      // A separator deleted from the middle is replaced at the same index, so the items behind it
      // keep their places; past the end the new item is appended.
      if (index < m_menu->GetItemCount())
        m_menu->InsertItem(index, std::move(made));
      else
        m_menu->AppendItem(std::move(made));
    }
    item->SetTitle(entry->GetName() ? *entry->GetName() : std::string());
    item->SetEnabled(true);  // a heading's item may show an entry now
    // A reused item shows another entry now: the key and the command of the
    // one it showed before must not stay with it.
    item->SetAccelerator(std::nullopt);
    item->SetTag(nullptr);
    // Flag 0 means no key; another value is used as the key's character code.
    if (withCommands && entry->GetFlag() != 0)
      item->SetAccelerator(vkeystroke::ForChar(static_cast<char32_t>(entry->GetFlag())));
    // Number 0 means no command, and the tag stays null. Number 1234 would put the name "1234" on
    // both the item and its trap. The number is copied here, so renumbering the list later does
    // not change items already built.
    if (withCommands && entry->GetNumber() != 0) {
      vname name = vnameIntern(std::to_string(entry->GetNumber()));
      item->SetTag(name);
      auto trap = std::make_unique<MkCommandTrap>(entry->GetNumber());
      trap->Init();
      trap->SetTag(name);
      m_commands->Add(name, std::move(trap));  // replaces an earlier one of the name
    }
  }
}

void MkSSMenu::SetList(MkIList* list, bool withCommands) {
  Rebuild(list, withCommands, 1);
}

void MkSSMenu::UpdateEnabled() {
  if (m_menu) m_menu->SetEnabled(m_menu->GetItemCount() > 0);
}
