// The program's focus command: registered over the kit's dialog focus
// command with nothing of its own, and what the focus keys of a dialog
// whose layout names it issue.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MkFocusCommand.h"
#include "kit/core/vclass.h"
#include "kit/core/vdialogItem.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vresource.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Checks the class record of MkFocusCommand, then works dialogs loaded from resource trees. One
// test uses a small tree written to a temporary file, the other the program's own resource file.
// Both make their tree the current one before a dialog loads its layout by name, and put the
// previous tree back at the end. From there a key leads to a command name in the dialog's command
// space, and the name to the command whose class is compared.
TEST(MkFocusCommand, IsRegisteredOverTheKitsDialogFocusCommand) {
  const vclass* record = vclassRegistry::Find("MkFocusCommand");
  ASSERT_EQ(record, MkFocusCommand::ClassRecord());
  EXPECT_EQ(record->parent, vdialogFocusCommand::ClassRecord());
  EXPECT_EQ(record->size, vdialogFocusCommand::ClassRecord()->size) << "no field of its own";
  ASSERT_NE(record->factory, nullptr);
}

TEST(MkFocusCommand, ADialogWhoseLayoutNamesItMovesTheFocusOnItsFocusKeys) {
  TempFile tree(R"({"Dialogs": {"fields": {"focuscommand": "MkFocusCommand", "layout": {"column": [
      {"kind": "text", "name": "first"},
      {"kind": "text", "name": "second"},
      {"kind": "button", "name": "done", "title": "Done"}
  ]}}}})", ".vr");
  // The current tree is shared state, so the old one is kept for the last line. The inner block
  // ends the dialog's life before that tree returns.
  vresource previous = vresource::Current();
  vresource::SetCurrent(vresource::Load(tree.Path()));
  {
    vdialog dialog;
    dialog.Init();
    ASSERT_TRUE(dialog.LoadNamed("fields"));
    const vkeystroke tab{vkey::kTab, 0, {}};
    const vkeystroke shiftTab{vkey::kTab, vkey::kShift, {}};
    for (const vkeystroke& key : {tab, shiftTab}) {
      vname name = dialog.GetCommandSpace().FindKey(key);
      // A key bound to nothing gives an empty name, which becomes a null command here and fails
      // the assertion below with the key's text.
      vcommand* command = name ? dialog.GetCommandSpace().FindCommand(name) : nullptr;
      ASSERT_TRUE(command) << key.ToText();
      EXPECT_EQ(command->GetClassInfo(), MkFocusCommand::ClassRecord()) << key.ToText();
    }
    dialog.Open();
    vsimulate::Idle();
    // The walk needs a known start. From "first", two Tabs reach "second" and "done", and two
    // Shift+Tabs lead back through "second" to "first".
    ASSERT_TRUE(dialog.FindItem("first")->TakeFocus());
    std::vector<std::string> order;
    for (const vkeystroke& key : {tab, tab, shiftTab, shiftTab}) {
      vsimulate::Key(dialog, key);
      vdialogItem* focus = dialog.GetFocusItem();
      // The "?" stands in for a missing item or tag, since a std::string cannot be built from a
      // null pointer.
      order.push_back(focus && focus->GetTag() ? focus->GetTag() : "?");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"second", "done", "second", "first"}));
  }
  vresource::SetCurrent(previous);
}

// The program's dialogs name it for their focus keys. The windows that hold a document's views
// (where a view may take Tab for itself) and those without a field to move to do not.
TEST(MkFocusCommand, EveryDialogOfTheProgramNamesItForItsFocusKeys) {
  vresource file = vresource::Load(vresource::ProgramFile());
  ASSERT_TRUE(file.Find("varekMainMenu")) << vresource::ProgramFile();
  const std::set<std::string> windows{"Main DialogXML", "editDlog", "guiDTD2",  "attRibbon",
                                      "AboutDialogXML", "progDlog", "guiPage"};
  vresource previous = vresource::Current();
  vresource::SetCurrent(file);
  int dialogs = 0;
  for (auto it = file.Json()->begin(); it != file.Json()->end(); ++it) {
    // Entries without a layout are not dialogs.
    if (!it->is_object() || !it->contains("layout") || windows.count(it.key())) continue;
    ++dialogs;
    // A dialog without the key yields the empty default and so fails by name.
    EXPECT_EQ(it->value("focuscommand", ""), "MkFocusCommand") << it.key();
    vdialog dialog;
    dialog.Init();
    ASSERT_TRUE(dialog.LoadNamed(it.key())) << it.key();
    vname name = dialog.GetCommandSpace().FindKey(vkeystroke{vkey::kTab, 0, {}});
    vcommand* command = name ? dialog.GetCommandSpace().FindCommand(name) : nullptr;
    EXPECT_TRUE(command && command->GetClassInfo() == MkFocusCommand::ClassRecord()) << it.key();
  }
  // The count shows that the loop really met the dialogs. It has to change whenever a dialog with
  // a layout is added or removed, or the exclusion set changes.
  EXPECT_EQ(dialogs, 18);
  vresource::SetCurrent(previous);
}

}  // namespace
