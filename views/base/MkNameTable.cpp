/*
 * Holds the program's lookup names as constant texts and turns them into handles. Two stores are
 * kept: an array with one handle per slot, read through MkName, and a list of the whole table,
 * read through MkNameTableHandles. MkInternNameTable fills both, the list from the section arrays
 * followed by the command names it is given. A slot read before that interns its own text, while
 * the list stays empty until the table is interned.
 */
#include "views/base/MkNameTable.h"

#include <array>
#include <vector>


namespace {

// Follows the enum, so a slot added before kCount enlarges both arrays. The text has to be added
// to kTexts at the same position: with too few texts the array still compiles and its last entries
// are null pointers.
constexpr std::size_t kSlots = static_cast<std::size_t>(MkNameSlot::kCount);

// In the order of MkNameSlot; each is a text of a section below too.
constexpr std::array<const char*, kSlots> kTexts{
    "VAREKNameXML", "IconXML",        "Dialogs",     "varekColours", "varekCursors",
    "varekIcons",   "Numbers",        "Strings",     "Main DialogXML", "AboutDialogXML",
    "Scroller",     "editDlog",       "guiDTD2",     "attRibbon",    "progDlog",
    "PrefsDlog",    "OtherCharDlog",  "guiPage",     "PageLayoutDlog", "varekMainMenu",
    "menuWindows",  "menuElements",   "menuInsert",  "Command",
};

// The application's entries, the resource file's dictionaries and the command spaces' binding.
constexpr const char* kNameTableEntries[] = {
    "VAREKNameXML", "IconXML", "Dialogs", "varekColours", "varekCursors", "varekIcons", "Numbers", "Strings",
    "Command",
};

// Dialog layouts and windows.
constexpr const char* kNameTableLayouts[] = {
    "AboutDialogXML", "AliasDlog", "attAssign", "attMake", "attRibbon", "chRefDlog", "editDlog", "elemDlog",
    "fileRefDlog", "findReplace", "GetEntNameDlog", "guiDTD2", "guiPage", "linkEntDlog", "Main DialogXML",
    "OtherCharDlog", "PageLayoutDlog", "PrefsDlog", "progDlog", "PubNotationDialog", "PubRefDlog",
    "shRefDlog", "styleMatchDlog", "styleTableDlog", "styleTextDlog",
};

// The menu bar and the menus the program fills.
constexpr const char* kNameTableMenus[] = {
    "varekMainMenu", "menuWindows", "menuElements", "menuInsert",
};

// Dialog items, by their names in the layouts (buttons named like their commands are in the
// command table).
constexpr const char* kNameTableItems[] = {
    "aaAttributes", "aaElements", "acAttRule", "acAttTypes", "acGroupVals", "amAttDefault", "amAttName",
    "amAttributes", "attScroll", "chCharKey", "chEntList", "chEntSetPop", "chRefName", "chRefText",
    "chSetKey", "contextIcon", "contextPath", "editScroll", "EntityData", "EntityType", "ErrorText",
    "frAllDoc", "frAllIncl", "frEntList", "frEntSetPop", "frFindText", "frInclScope", "frNotationSetPop",
    "frNotIncl", "frRefName", "frRefText", "frReplaceText", "frScope", "GetEntName", "guiPageText", "guiPath",
    "guiScroll", "leEntList", "leEntSetPop", "leName", "leText", "nlConnectors", "nlConnNone", "nlConnOr",
    "nlConnSeq", "nlDataType", "nlElements", "nlName", "nlTypeEmpty", "nlTypeMixed", "nlTypeStruct",
    "ocCharVal", "ocFunCharPop", "ocPreviewChar", "Ok", "plFooterDate", "plFooterPageNo", "plFooterTitle",
    "plHeaderDate", "plHeaderPageNo", "plHeaderTitle", "plMarginBottom", "plMarginLeft", "plMarginRight",
    "plMarginTop", "pnApplicationPath", "pnApplList", "pnNotationText", "pnView", "prefsColour",
    "prefsFileRefs", "prefsIndentTags", "prefsMode", "prefsNativeOnSave", "prefsOutlineText", "prefsSHRef",
    "prefsSHText", "prefsUnder", "prefsUnderColour", "prefsWPEmbeddedFiles", "progNum", "progText",
    "prRefData", "prRefID", "prRefList", "refContext", "Scroller", "shEntList", "shEntSetPop", "shRefName",
    "shRefText", "smLeftNames", "smLeftTitle", "smRightNames", "smRightTitle", "stAdornText", "stBold",
    "stFontName", "stInset", "stItalic", "stJustCentre", "stJustFull", "stJustLeft", "stJustRadios",
    "stJustRight", "stModelPop", "stNameList", "stSaveName", "stUnderline", "ttHeight", "ttInset",
    "ttModelPop", "ttNoCols", "ttSaveName", "ttStyleList", "ttWidth",
};

// The dictionaries of the string and number lists, by the names of their numbers.
constexpr const char* kNameTableLists[] = {
    "kDlogTxt", "kEntityDLogs", "kGUI", "kStyleEditTR", "kAttTR", "kEditorAlerts", "kVarekGen",
    "kParseSTRrsrc", "kSGMLKeywords_varRsrc", "kSGMLKeywords_fxdRsrc", "kSGMLDelimitersRsrc", "kSGMLClauses",
    "kSGMLSemErrs_Rsrc", "kSGMLGeneralErrs_Rsrc", "kXMLDelimitersRsrc", "kXMLKeywordsRsrc",
    "kSGMLQuantitiesRsrc",
};

// Icons, colours and cursors, by their names in their dictionaries.
constexpr const char* kNameTableIcons[] = {
    "kFileBStart", "kFileBEnd", "kSICCM", "kSIRecur", "kSIText", "kSITextIncl", "kSIMixed", "kElEmpty",
    "kSIElAttComm", "kSIElAtt", "kSIElComment", "kElDummyEmpty", "kSIAny", "kGUIOrNormal", "kGUIOrAlt",
    "kGUILink", "kGUIUnLink", "kSIUnknown",
};
constexpr const char* kNameTableColours[] = {
    "backColour", "highColour", "textEmphColour", "textOptColour",
};
constexpr const char* kNameTableCursors[] = {
    "clumpCR", "docWaitCR",
};

// Made on first use, so a name can be read during static initialisation too. The handles start out
// empty, which is how MkName recognises a slot that was not filled yet.
std::array<vname, kSlots>& Handles() {
  static std::array<vname, kSlots> handles{};
  return handles;
}

std::vector<vname>& NameTableAll() {
  static std::vector<vname> handles;
  return handles;
}

}  // namespace

// The spans point into constant arrays that last as long as the program, so callers may keep them.
// A value outside the enum gives an empty span.
std::span<const char* const> MkNameSectionTexts(MkNameSection section) {
  switch (section) {
    case MkNameSection::kEntries: return kNameTableEntries;
    case MkNameSection::kLayouts: return kNameTableLayouts;
    case MkNameSection::kMenus: return kNameTableMenus;
    case MkNameSection::kItems: return kNameTableItems;
    case MkNameSection::kLists: return kNameTableLists;
    case MkNameSection::kIcons: return kNameTableIcons;
    case MkNameSection::kColours: return kNameTableColours;
    case MkNameSection::kCursors: return kNameTableCursors;
  }
  return {};
}

void MkInternNameTable(std::span<const vname> commandNames) {
  // The slots are filled on each call, before the early return; the list is built only once, so
  // command names handed in by a second call are not added.
  for (std::size_t i = 0; i < kSlots; ++i) Handles()[i] = vnameIntern(kTexts[i]);
  std::vector<vname>& table = NameTableAll();
  if (!table.empty()) return;
  // The order of kMkNameSections decides the order of the list. A section missing from that array
  // would still answer MkNameSectionTexts, but its names would not get into the list.
  for (MkNameSection section : kMkNameSections)
    for (const char* text : MkNameSectionTexts(section)) table.push_back(vnameIntern(text));
  table.insert(table.end(), commandNames.begin(), commandNames.end());
}

// A view of the list, not a copy: one taken before the table is interned stays empty and has to be
// asked for again afterwards.
std::span<const vname> MkNameTableHandles() { return NameTableAll(); }

// The slot's number is the index into both arrays: kScroller is 10, and kTexts[10] is "Scroller".
// Interning on demand fills this one slot and leaves the list alone. kCount is no slot; its index,
// 24, lies one past the end.
vname MkName(MkNameSlot slot) {
  auto index = static_cast<std::size_t>(slot);
  vname& handle = Handles()[index];
  if (!handle) handle = vnameIntern(kTexts[index]);
  return handle;
}

// Reads the constant text directly, so it needs no interning; kCount is out of range here as well.
std::string_view MkNameText(MkNameSlot slot) { return kTexts[static_cast<std::size_t>(slot)]; }
