// The name table: the resource, window, dialog-item, menu, list and command
// names the program looks things up by, interned once at start-up and then
// passed as handles. Code sites read the handle of a slot; texts are never
// compared.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "kit/core/vname.h"

enum class MkNameSlot : std::size_t {
  // The application's entries and the resource manager's dictionaries.
  kVAREKNameXML,
  kIconXML,
  kDialogs,
  kVarekColours,
  kVarekCursors,
  kVarekIcons,
  kNumbers,
  kStrings,
  // Windows and dialogs.
  kMainDialogXML,
  kAboutDialogXML,
  kScroller,
  kEditDlog,
  kGuiDTD2,
  kAttRibbon,
  kProgDlog,
  kPrefsDlog,
  kOtherCharDlog,
  kGuiPage,
  kPageLayoutDlog,
  // Menus.
  kVarekMainMenu,
  kMenuWindows,
  kMenuElements,
  kMenuInsert,
  // The binding of command dictionaries in a command space.
  kCommand,
  kCount
};

// The table's texts by what they name; a slot's text is in its section. The
// command names are the command table's (MkCommandTrap), apart from these.
enum class MkNameSection { kEntries, kLayouts, kMenus, kItems, kLists, kIcons, kColours, kCursors };
inline constexpr std::array kMkNameSections{MkNameSection::kEntries, MkNameSection::kLayouts,
                                            MkNameSection::kMenus,   MkNameSection::kItems,
                                            MkNameSection::kLists,   MkNameSection::kIcons,
                                            MkNameSection::kColours, MkNameSection::kCursors};
std::span<const char* const> MkNameSectionTexts(MkNameSection section);

// Interns every text of the table (the sections', then the command names the
// application hands in, the command table's) and fills the slots. Start-up
// calls it before anything reads a name; calling it again changes nothing.
void MkInternNameTable(std::span<const vname> commandNames);
// The handles of the whole table once it is interned, in section order, the
// command names last; empty before.
std::span<const vname> MkNameTableHandles();
// The handle of a slot; interned on demand when the table was not filled yet.
vname MkName(MkNameSlot slot);
// The text of a slot.
std::string_view MkNameText(MkNameSlot slot);
