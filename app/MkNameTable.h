// The name table: the resource, window, dialog-item and menu names the code
// looks things up by, interned once at start-up and then passed as handles.
// Each code site reads the handle of its slot; texts are never compared.
#pragma once

#include <cstddef>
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

// Interns every text of the table into its slot. Start-up calls it before
// anything reads a name; calling it again changes nothing.
void MkInternNameTable();
// The handle of a slot; interned on demand when the table was not filled yet.
vname MkName(MkNameSlot slot);
// The text of a slot.
std::string_view MkNameText(MkNameSlot slot);
