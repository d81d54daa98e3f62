// The name table: each name once, apart from the command table's names; every name of a layout,
// a menu, a dialog item, an icon, a colour and a cursor is one the program's resource file holds,
// so a name misspelt on either side shows here; interned, the table is the handles of them all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/MkCommandTrap.h"
#include "kit/core/vresource.h"
#include "views/base/MkNameTable.h"

namespace {

// Every "name" below the node (dialog items, menus), and of the menus too.
void NameTableCollectNames(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "name" && it->is_string()) out.insert(it->get<std::string>());
      else NameTableCollectNames(*it, out);
    }
  } else if (node.is_array()) {
    for (const auto& child : node) NameTableCollectNames(child, out);
  }
}

// A layout or a menu bar is found in "Dialogs" first, then at the top of the file.
bool NameTableHasEntry(const vresource& file, const char* name) {
  return static_cast<bool>(file.Find("Dialogs").Find(name)) || static_cast<bool>(file.Find(name));
}

TEST(MkNameTable, EachNameIsListedOnceAndNoneIsACommandName) {
  std::set<std::string> seen;
  for (MkNameSection section : kMkNameSections) {
    for (const char* text : MkNameSectionTexts(section)) {
      EXPECT_TRUE(seen.insert(text).second) << "\"" << text << "\" twice";
      EXPECT_FALSE(MkCommandTrap::Find(vnameIntern(text))) << "\"" << text << "\" is a command name";
    }
  }
  for (std::size_t slot = 0; slot < static_cast<std::size_t>(MkNameSlot::kCount); ++slot) {
    const std::string text(MkNameText(static_cast<MkNameSlot>(slot)));
    EXPECT_TRUE(seen.count(text)) << "slot " << slot << ", \"" << text << "\", is in no section";
  }
}

TEST(MkNameTable, TheResourceFileHoldsEveryNameOfTheTable) {
  vresource file = vresource::Load(vresource::ProgramFile());
  ASSERT_TRUE(file.Find("varekMainMenu")) << vresource::ProgramFile();
  std::set<std::string> named;
  NameTableCollectNames(*file.Json(), named);
  for (const char* layout : MkNameSectionTexts(MkNameSection::kLayouts))
    EXPECT_TRUE(NameTableHasEntry(file, layout)) << "no layout \"" << layout << "\"";
  for (const char* name : MkNameSectionTexts(MkNameSection::kMenus))
    EXPECT_TRUE(NameTableHasEntry(file, name) || named.count(name)) << "no menu \"" << name << "\"";
  for (const char* item : MkNameSectionTexts(MkNameSection::kItems))
    EXPECT_TRUE(named.count(item)) << "no item \"" << item << "\" in any layout";
  const struct {
    MkNameSection section;
    const char* dictionary;
  } dictionaries[] = {{MkNameSection::kIcons, "varekIcons"},
                         {MkNameSection::kColours, "varekColours"},
                         {MkNameSection::kCursors, "varekCursors"}};
  for (const auto& each : dictionaries)
    for (const char* name : MkNameSectionTexts(each.section))
      EXPECT_TRUE(file.Find(each.dictionary).Find(name)) << "no \"" << name << "\" in " << each.dictionary;
  // The binding of the command spaces names no entry of the file.
  for (const char* entry : MkNameSectionTexts(MkNameSection::kEntries))
    EXPECT_TRUE(file.Find(entry) || std::string(entry) == "Command") << "no entry \"" << entry << "\"";
}

TEST(MkNameTable, InternedItHoldsTheHandleOfEveryNameAndCommandOnce) {
  MkInternNameTable(MkCommandTrap::Names());
  MkInternNameTable(MkCommandTrap::Names());
  std::size_t texts = 0;
  for (MkNameSection section : kMkNameSections) texts += MkNameSectionTexts(section).size();
  std::span<const vname> handles = MkNameTableHandles();
  ASSERT_EQ(handles.size(), texts + MkCommandTrap::kCount);
  std::size_t at = 0;
  for (MkNameSection section : kMkNameSections)
    for (const char* text : MkNameSectionTexts(section)) EXPECT_EQ(handles[at++], vnameIntern(text)) << text;
  for (const MkCommandTrap::Entry& entry : MkCommandTrap::CommandTable()) EXPECT_EQ(handles[at++], entry.name);
  EXPECT_EQ(MkName(MkNameSlot::kGuiDTD2), vnameIntern("guiDTD2"));
}

}  // namespace
