// The dialog focus command: a layout that names its class gets two of it
// from the class registry, bound to Tab and Shift+Tab, and the focus moves
// through them; a name that is no focus command class is told and Tab
// keeps moving the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "kit/core/vclass.h"
#include "kit/core/vdialogItem.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vdialogFocusCommand.h"
#include "kit/gui/vsimulate.h"

namespace {

// Counts its issues, so a test sees the key go through the command.
class CountingFocusCommand : public vdialogFocusCommand {
  VK_DECLARE_CLASS(CountingFocusCommand)
 public:
  // Counts first and then hands the same context to the base, so the focus still moves and the
  // caller gets the base's result unchanged.
  int Issue(vcommandContext& context) override {
    ++issues;
    return vdialogFocusCommand::Issue(context);
  }
  // Static because the registry makes the instances: the Tab command and the Shift+Tab command add
  // to one total. It keeps its value between tests, so a test sets it to 0 before it counts.
  static inline int issues = 0;
};

}  // namespace

VK_DEFINE_CLASS(CountingFocusCommand, vdialogFocusCommand)

namespace {

// An empty name leaves the "focuscommand" field out altogether instead of writing it empty. The
// fragment brings its own trailing comma, so the JSON is valid with or without it. The name goes
// in unescaped and must hold no quote or backslash.
std::string Layout(const std::string& focusCommand) {
  std::string named = focusCommand.empty() ? "" : "\"focuscommand\": \"" + focusCommand + "\",";
  return R"({"Dialogs": {"fields": {)" + named + R"( "layout": {"column": [
      {"kind": "text", "name": "first"},
      {"kind": "text", "name": "second"},
      {"kind": "toggle", "name": "third", "title": "Third"}
  ]}}}})";
}

const vkeystroke kTab{vkey::kTab, 0, {}};
const vkeystroke kShiftTab{vkey::kTab, vkey::kShift, {}};

// Gives "?" both when nothing has the focus and when the focused item has no tag, so a lost focus
// shows in the compared list and no null pointer reaches std::string.
std::string FocusName(const vdialog& dialog) {
  vdialogItem* focus = dialog.GetFocusItem();
  return focus && focus->GetTag() ? focus->GetTag() : "?";
}

// The focus names after each key, from "first".
std::vector<std::string> Walk(vdialog& dialog, const std::vector<vkeystroke>& keys) {
  // The dialog must be loaded by now, since "first" is dereferenced without a check. Setting the
  // focus there gives every walk the same start, whatever item opening the window focused.
  dialog.Open();
  vsimulate::Idle();
  EXPECT_TRUE(dialog.FindItem("first")->TakeFocus());
  std::vector<std::string> names;
  for (const vkeystroke& key : keys) {
    vsimulate::Key(dialog, key);
    names.push_back(FocusName(dialog));
  }
  return names;
}

// Looks the key up in two steps, key to command name and name to command, in the dialog's own
// space. Null means that the key has no name there or the name has no command.
vcommand* BoundTo(vdialog& dialog, const vkeystroke& key) {
  vname name = dialog.GetCommandSpace().FindKey(key);
  return name ? dialog.GetCommandSpace().FindCommand(name) : nullptr;
}

TEST(vdialogFocusCommand, IsTheKitsRegisteredDialogFocusCommandClass) {
  const vclass* record = vclassRegistry::Find("vdialogFocusCommand");
  ASSERT_EQ(record, vdialogFocusCommand::ClassRecord());
  // The direct parent is vcommand, which is why the name "vcommand" alone is refused further down:
  // the parent is not itself a focus command.
  EXPECT_EQ(record->parent, vcommand::ClassRecord());
  EXPECT_NE(record->factory, nullptr);
}

TEST(vdialogFocusCommand, TheFocusKeysOfALayoutNamingTheClassGoThroughIt) {
  GuiResources resources(Layout("CountingFocusCommand"));
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("fields"));
  auto* next = vcast<vdialogFocusCommand>(BoundTo(dialog, kTab));
  auto* previous = vcast<vdialogFocusCommand>(BoundTo(dialog, kShiftTab));
  // The casts give null for an unbound key or a command of another class, so this has to stop the
  // test before the pointers are used.
  ASSERT_TRUE(next && previous);
  EXPECT_EQ(next->GetClassInfo(), CountingFocusCommand::ClassRecord()) << "made by the class registry";
  EXPECT_FALSE(next->IsBackward());
  EXPECT_TRUE(previous->IsBackward());

  CountingFocusCommand::issues = 0;
  // From "first", Tab gives "second", then "third"; Shift+Tab goes back to "second", then "first".
  EXPECT_EQ(Walk(dialog, {kTab, kTab, kShiftTab, kShiftTab}),
            (std::vector<std::string>{"second", "third", "second", "first"}));
  // Four keys and four issues: both directions go through the command, and no key is issued twice.
  EXPECT_EQ(CountingFocusCommand::issues, 4);
}

TEST(vdialogFocusCommand, TheKitsOwnClassMovesTheFocusAsTabDoes) {
  GuiResources resources(Layout("vdialogFocusCommand"));
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("fields"));
  ASSERT_TRUE(vcast<vdialogFocusCommand>(BoundTo(dialog, kTab)));
  EXPECT_EQ(Walk(dialog, {kTab, kTab, kShiftTab}), (std::vector<std::string>{"second", "third", "second"}));
}

TEST(vdialogFocusCommand, IssuedByTheProgramItMovesOnFromTheFocusedItem) {
  GuiResources resources(Layout("vdialogFocusCommand"));
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("fields"));
  dialog.Open();
  vsimulate::Idle();
  ASSERT_TRUE(dialog.FindItem("second")->TakeFocus());
  vcommandContext context;
  // No key is pressed here; the context carries only a source. With the dialog as the source, the
  // move starts from the item that has the focus, "second", and ends at "third".
  context.SetSource(&dialog);
  EXPECT_EQ(BoundTo(dialog, kTab)->Issue(context), 1);
  EXPECT_EQ(FocusName(dialog), "third");
  // The source may also be an item of the dialog. The backward command then moves from "third" to
  // "second".
  context.SetSource(dialog.FindItem("third"));
  EXPECT_EQ(BoundTo(dialog, kShiftTab)->Issue(context), 1);
  EXPECT_EQ(FocusName(dialog), "second");
}

TEST(vdialogFocusCommand, ANameThatIsNoFocusCommandClassIsToldAndTabStillMovesTheFocus) {
  // Three ways to be wrong: a name of no class, the parent class of the focus command, and a class
  // of another kind altogether.
  for (const char* name : {"NoSuchCommand", "vcommand", "vbutton"}) {
    GuiResources resources(Layout(name));
    vscriptedInteraction script;
    // The scope has to be in place before LoadNamed, because the message comes while the layout is
    // loaded.
    vscriptedInteraction::Scope scope(script);
    script.ExpectMessage("\"fields\" names the focus command class \"" + std::string(name) + "\"");
    vdialog dialog;
    dialog.Init();
    ASSERT_TRUE(dialog.LoadNamed("fields"));
    EXPECT_EQ(script.Verify(), "") << name;
    // Nothing is left bound to Tab after a refused name, so the walk below shows focus movement
    // that does not depend on a command in the dialog's space.
    EXPECT_EQ(BoundTo(dialog, kTab), nullptr) << name;
    EXPECT_EQ(Walk(dialog, {kTab, kShiftTab}), (std::vector<std::string>{"second", "first"})) << name;
  }
}

TEST(vdialogFocusCommand, ALayoutNamingNoneKeepsTabAsItWas) {
  GuiResources resources(Layout(""));
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("fields"));
  EXPECT_EQ(BoundTo(dialog, kTab), nullptr);
  EXPECT_EQ(Walk(dialog, {kTab, kTab, kShiftTab}), (std::vector<std::string>{"second", "third", "second"}));
}

}  // namespace
