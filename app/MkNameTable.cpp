/*
 * Keeps one interned handle for each slot of the name table, filled all at once by
 * MkInternNameTable or singly by MkName on first request.
 */
#include "app/MkNameTable.h"

#include <array>

namespace {

// The size comes from the enum: a surplus text fails to compile, but a missing one leaves a null
// text in the last slot.
constexpr std::size_t kSlots = static_cast<std::size_t>(MkNameSlot::kCount);

// In the order of MkNameSlot.
constexpr std::array<const char*, kSlots> kTexts{
    "VAREKNameXML", "IconXML",        "Dialogs",     "varekColours", "varekCursors",
    "varekIcons",   "Numbers",        "Strings",     "Main DialogXML", "AboutDialogXML",
    "Scroller",     "editDlog",       "guiDTD2",     "attRibbon",    "progDlog",
    "PrefsDlog",    "OtherCharDlog",  "guiPage",     "PageLayoutDlog", "varekMainMenu",
    "menuWindows",  "menuElements",   "menuInsert",  "Command",
};

// A function-local static, so it exists even for a caller running during static initialisation.
std::array<vname, kSlots>& Handles() {
  static std::array<vname, kSlots> handles{};
  return handles;
}

}  // namespace

void MkInternNameTable() {
  for (std::size_t i = 0; i < kSlots; ++i) Handles()[i] = vnameIntern(kTexts[i]);
}

vname MkName(MkNameSlot slot) {
  auto index = static_cast<std::size_t>(slot);
  vname& handle = Handles()[index];
  if (!handle) handle = vnameIntern(kTexts[index]);
  return handle;
}

std::string_view MkNameText(MkNameSlot slot) { return kTexts[static_cast<std::size_t>(slot)]; }
