// Dialogs from layouts: items made by kind and by registered class and
// found by name, a button's command reaching the command space that has it,
// the Tab order of the layout, and what an unknown item kind gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "GuiTestSupport.h"
#include "kit/core/vcommandDictionary.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vscreenBounds.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"

namespace {

// The order of the items here is the order Tab is expected to follow, so moving an entry changes
// that test. The two labels have no name, and "frFind" is marked as the default, which the Return
// test relies on. The button names equal their command names, so a log line such as "window from
// frFind" shows the item's name after "from".
constexpr const char* kFind = R"({
  "Dialogs": {
    "findReplace": {
      "title": "Find",
      "layout": {"column": [
        {"grid": [
          [{"kind": "label", "title": "Find:"}, {"kind": "text", "name": "frFindText", "columns": 20}],
          [{"kind": "label", "title": "Replace:"}, {"kind": "text", "name": "frReplaceText", "columns": 20}]
        ]},
        {"kind": "radios", "name": "frScope", "direction": "row", "selected": "frAllDoc",
         "entries": [{"name": "frAllDoc", "title": "Whole document"}, {"name": "frSelection", "title": "Selection"}]},
        {"kind": "toggle", "name": "frCase", "title": "Match case"},
        {"row": [{"stretch": 1},
                 {"kind": "button", "name": "frFind", "title": "Find", "command": "frFind", "default": true},
                 {"kind": "button", "name": "frCancel", "title": "Cancel", "command": "frCancel"}]}
      ]}
    }
  }
})";

// A command that records where it was issued from.
class Recorder : public vcommand {
 public:
  // The log is borrowed: it must outlive every space or dictionary that still holds this command.
  explicit Recorder(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  int Issue(vcommandContext& context) override {
    std::string source = "?";
    // The source is written as the item's tag, "-" for an item without one, and "?" when the
    // source is no dialog item at all.
    if (auto* item = vcast<vdialogItem>(context.GetSource())) source = item->GetTag() ? item->GetTag() : "-";
    m_log->push_back(m_name + " from " + source);
    return 1;
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

// The last argument is the label written to the log, not a command name: with "frFind" and
// "window", a click on the button logs "window from frFind". The space owns the recorder from here
// on.
void Bind(vcommandSpace& space, const char* name, std::vector<std::string>* log, const char* where) {
  space.OwnCommands().Add(vnameIntern(name), std::make_unique<Recorder>(log, where));
}

TEST(vdialog, ItemsOfTheLayoutAreFoundByName) {
  GuiResources resources(kFind);
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("findReplace"));
  EXPECT_EQ(dialog.GetTitle(), "Find");
  EXPECT_NE(vcast<vtextitem>(dialog.FindItem("frFindText")), nullptr);
  EXPECT_NE(vcast<vtextitem>(dialog.FindItem("frReplaceText")), nullptr);
  auto* scope = vcast<vradioGroup>(dialog.FindItem("frScope"));
  // Has to stop the test on null, as the group is dereferenced from here on.
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->GetValue(), "frAllDoc");
  auto* entry = vcast<vtoggle>(dialog.FindItem("frSelection"));
  ASSERT_NE(entry, nullptr) << "the entries of a radio group are found by name too";
  EXPECT_EQ(entry->GetGroup(), scope);
  // Turning one entry on is enough: the group's value follows it to "frSelection", and "frAllDoc",
  // selected by the layout, goes off without being touched.
  entry->SetOn(true);
  EXPECT_EQ(scope->GetValue(), "frSelection");
  EXPECT_FALSE(vcast<vtoggle>(dialog.FindItem("frAllDoc"))->IsOn());
  EXPECT_EQ(dialog.FindItem("noSuchItem"), nullptr);
  ASSERT_NE(vcast<vbutton>(dialog.FindItem("frFind")), nullptr);
  EXPECT_TRUE(vcast<vbutton>(dialog.FindItem("frFind"))->IsDefault());
}

TEST(vdialog, AButtonsCommandReachesTheFirstSpaceOnItsRoadThatHasIt) {
  GuiResources resources(kFind);
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("findReplace"));
  std::vector<std::string> log;
  // frFind is the window's and the application's: the window's is nearer.
  Bind(dialog.GetCommandSpace(), "frFind", &log, "window");
  vcommandSpace application;
  application.Init();
  Bind(application, "frFind", &log, "application");
  Bind(application, "frCancel", &log, "application");
  vcommandSpace* old = &vapplication::Current()->GetCommandSpace();
  (void)old;
  auto& appSpace = vapplication::Current()->GetCommandSpace();
  auto own = std::make_unique<vcommandDictionary>();
  own->Init();
  own->Add(vnameIntern("frFind"), std::make_unique<Recorder>(&log, "application"));
  own->Add(vnameIntern("frCancel"), std::make_unique<Recorder>(&log, "application"));
  // Ownership moves to the application's space in the next step, so the plain pointer is kept now
  // as the handle for taking the dictionary out again.
  vcommandDictionary* table = own.get();
  appSpace.AdoptCommands(std::move(own));

  dialog.Open();
  vsimulate::Click(*dialog.FindItem("frFind"));
  vsimulate::Click(*dialog.FindItem("frCancel"));
  // The recorders point at the local log, while the application's space lives on after this test.
  // Taking the dictionary out here keeps a later "frFind" from writing to a log that is gone.
  appSpace.RemoveCommands(table);
  // Both spaces have "frFind", and only the window's recorder runs. "frCancel" is missing from the
  // window's space, so it goes on to the application's.
  EXPECT_EQ(log, (std::vector<std::string>{"window from frFind", "application from frCancel"}));
}

TEST(vdialog, ReturnPushesTheDefaultButton) {
  GuiResources resources(kFind);
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("findReplace"));
  std::vector<std::string> log;
  Bind(dialog.GetCommandSpace(), "frFind", &log, "window");
  dialog.Open();
  vdialogItem* text = dialog.FindItem("frFindText");
  // The focus is in the text field and not on the button, so Return has to find its way from there
  // to the default button.
  ASSERT_TRUE(text->TakeFocus());
  vsimulate::Type(dialog, "needle");
  vsimulate::Key(dialog, vkeystroke{vkey::kReturn, 0, {}});
  // Return leaves the text as it was typed: it is neither entered in the field nor lost on the
  // way.
  EXPECT_EQ(vcast<vtextitem>(text)->GetText(), "needle");
  // The source is the button "frFind", although the key was pressed in "frFindText": the command
  // is issued as if the button had been clicked.
  EXPECT_EQ(log, std::vector<std::string>{"window from frFind"});
}

TEST(vdialog, AClickTurnsAToggleTheLayoutStretched) {
  GuiResources resources(kFind);
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("findReplace"));
  dialog.Open();
  vsimulate::Idle();
  auto* toggle = vcast<vtoggle>(dialog.FindItem("frCase"));
  ASSERT_TRUE(toggle);
  // The toggle stands in a column with wider items, so its widget may reach well past its box and
  // title. A click on the middle of that width could miss the part that reacts.
  vsimulate::Click(*toggle);
  EXPECT_TRUE(toggle->IsOn()) << "the click lands on the box, not beyond its title";
  auto* scope = vcast<vradioGroup>(dialog.FindItem("frScope"));
  ASSERT_TRUE(scope);
  // The entry is clicked, not the group, and the group's value has to follow.
  vsimulate::Click(*scope->FindEntry(vnameIntern("frSelection")));
  EXPECT_EQ(scope->GetValue(), "frSelection");
}

TEST(vdialog, TabMovesTheFocusInLayoutOrder) {
  GuiResources resources(kFind);
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("findReplace"));
  dialog.Open();
  vsimulate::Idle();
  ASSERT_TRUE(dialog.FindItem("frFindText")->TakeFocus());
  std::vector<std::string> order;
  // Six steps from "frFindText" visit each of the other items that take the focus once. The two
  // labels are passed over, while each radio entry is a stop of its own.
  for (int i = 0; i < 6; ++i) {
    vsimulate::Key(dialog, vkeystroke{vkey::kTab, 0, {}});
    vdialogItem* focus = dialog.GetFocusItem();
    order.push_back(focus && focus->GetTag() ? focus->GetTag() : "?");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"frReplaceText", "frAllDoc", "frSelection", "frCase", "frFind",
                                             "frCancel"}));
}

TEST(vdialog, AnItemOfAnUnknownKindOrClassIsReportedAndLeftOut) {
  // One good button is followed by four entries that cannot be made: an unknown kind, a class that
  // is not registered, a class that is refused as an item, and a class that does not fit the kind
  // given with it.
  GuiResources resources(R"({"Dialogs": {"broken": {"layout": {"column": [
      {"kind": "button", "name": "ok", "title": "OK"},
      {"kind": "slider", "name": "volume"},
      {"class": "NoSuchClass", "name": "mystery"},
      {"class": "vtext", "name": "notAnItem"},
      {"kind": "text", "class": "vbutton", "name": "mismatch"}
  ]}}}})");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // No text is asked for here, because the one message has four complaints in it; they are looked
  // for one by one below.
  script.ExpectMessage();  // one for the window, whatever it holds wrong
  vdialog dialog;
  dialog.Init();
  // Entries that are left out do not make the load fail: it still returns true and keeps the good
  // button.
  ASSERT_TRUE(dialog.LoadNamed("broken"));
  EXPECT_EQ(script.Verify(), "");
  ASSERT_EQ(dialog.GetItems().size(), 1u);
  EXPECT_NE(dialog.FindItem("ok"), nullptr);
  // Must hold before the first message is read by index.
  ASSERT_EQ(script.Messages().size(), 1u);
  const std::string text = script.Messages()[0];
  for (const char* part : {"\"volume\" of the unknown kind \"slider\"",
                           "\"mystery\" of the class \"NoSuchClass\"", "\"notAnItem\" of the class \"vtext\"",
                           "\"mismatch\" of the class \"vbutton\", which is not a kind of text"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
  EXPECT_NE(text.find("The layout \"broken\""), std::string::npos) << text;
  EXPECT_NE(text.find(vresource::Current().File()), std::string::npos) << text;
}

// One case puts one wrong value into the window resource "w". The field text is looked for inside
// the message, so it may be just a part of it, such as the path without the value.
struct WrongField {
  const char* name;
  const char* layout;  // the window "w"
  const char* field;   // as the message names it
};

// A field of the wrong kind no longer stops the load with the JSON reader's bare message: it is
// told, naming the resource, the field and the file, and the window is built without it.
TEST(vdialog, AFieldOfTheWrongKindIsToldAndTheWindowBuiltWithoutIt) {
  // Paths in the expected texts start at the field of the window and count list entries from 1: a
  // bad "stretch" in the first entry of a row is "layout.row[1].stretch". Numbers, strings and
  // true are quoted as they stand, while lists and dictionaries are only named as such. The size
  // [400] is a list, but with one number instead of two, and is told as well.
  const WrongField cases[] = {
      {"title", R"({"title": 1, "layout": {"kind": "button", "name": "ok"}})", "\"title\" holding 1"},
      {"margins", R"({"margins": "8", "layout": {"kind": "button", "name": "ok"}})",
       "\"margins\" holding \"8\""},
      {"size", R"({"size": [400], "layout": {"kind": "button", "name": "ok"}})", "\"size\" holding a list"},
      {"menubar", R"({"menubar": true, "layout": {"kind": "button", "name": "ok"}})",
       "\"menubar\" holding true"},
      {"layout", R"({"layout": "column"})", "\"layout\" holding \"column\""},
      {"column", R"({"layout": {"column": {"kind": "button"}}})", "\"layout.column\" holding a dictionary"},
      {"column entry", R"({"layout": {"column": [{"kind": "button", "name": "ok"}, 5]}})",
       "\"layout.column\""},
      {"grid row", R"({"layout": {"grid": [[{"kind": "button", "name": "ok"}], 3]}})", "\"layout.grid\""},
      {"stretch", R"({"layout": {"row": [{"stretch": "all"}, {"kind": "button", "name": "ok"}]}})",
       "\"layout.row[1].stretch\" holding \"all\""},
      {"item flag", R"({"layout": {"kind": "button", "name": "ok", "enabled": "yes"}})",
       "\"layout.enabled\" holding \"yes\""},
      {"item name",
       R"({"layout": {"row": [{"kind": "button", "name": 3}, {"kind": "button", "name": "ok"}]}})",
       "\"layout.row[1].name\" holding 3"},
      {"toggle", R"({"layout": {"column": [{"kind": "toggle", "on": 1}, {"kind": "button", "name": "ok"}]}})",
       "\"layout.column[1].on\" holding 1"},
      {"radios",
       R"({"layout": {"column": [{"kind": "radios", "entries": [1]}, {"kind": "button", "name": "ok"}]}})",
       "\"layout.column[1].entries\" holding a list"},
      {"popdown",
       R"({"layout": {"column": [{"kind": "popdown", "rows": "a"}, {"kind": "button", "name": "ok"}]}})",
       "\"layout.column[1].rows\" holding \"a\""},
      {"text item",
       R"({"layout": {"column": [{"kind": "text", "columns": 2.5}, {"kind": "button", "name": "ok"}]}})",
       "\"layout.column[1].columns\" holding 2.5"},
      {"container", R"({"layout": {"column": [{"kind": "container", "width": "wide"},
                                               {"kind": "button", "name": "ok"}]}})",
       "\"layout.column[1].width\" holding \"wide\""},
  };
  for (const auto& c : cases) {
    // The case text is the whole value of "w", so each case can spoil the window's own fields as
    // well as its items.
    GuiResources resources(std::string(R"({"Dialogs": {"w": )") + c.layout + "}}");
    vscriptedInteraction script;
    vscriptedInteraction::Scope scope(script);
    script.ExpectMessage();
    vdialog dialog;
    dialog.Init();
    // Only the absence of an exception is checked, not the returned value, since some cases leave
    // no usable layout.
    EXPECT_NO_THROW(dialog.LoadNamed("w")) << c.name;
    EXPECT_EQ(script.Verify(), "") << c.name;
    // The count is exact: one wrong field gives one message, not one for each stage that meets it.
    // A failure here ends the whole test, later cases included.
    ASSERT_EQ(script.Messages().size(), 1u) << c.name;
    const std::string text = script.Messages()[0];
    EXPECT_NE(text.find("In the resource file " + vresource::Current().File()), std::string::npos)
        << c.name << ": " << text;
    EXPECT_NE(text.find("The resource \"w\""), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find(c.field), std::string::npos) << c.name << ": " << text;
    // The "layout" and "column" cases hold no item named "ok", so there is nothing to look for in
    // them.
    if (std::string(c.name) != "layout" && std::string(c.name) != "column" &&
        std::string(c.name) != "item name") {
      EXPECT_NE(dialog.FindItem("ok"), nullptr) << c.name << ": the rest is built";
    }
  }
}

// Each size is held within the display, and so is the window: a damaged layout cannot ask for a
// window bigger than the screen, nor the memory behind one.
TEST(vdialog, SizesFromTheLayoutAreHeldWithinTheDisplay) {
  // The cases reach a great size by different roads: asked for directly, added up through nested
  // margins, multiplied from columns or lines, or summed over a grid. Two of the numbers are hard
  // on int arithmetic too: 2000000000 columns of even 7 pixels pass the 32-bit range, and a height
  // of 9000000000 does not fit into it at all. In the grid, two panes of 5000 side by side ask for
  // 10000, though the second row has only one.
  const struct {
    const char* name;
    const char* layout;
  } cases[] = {
      {"window size", R"({"size": [60000, 60000], "layout": {"kind": "button", "name": "ok"}})"},
      {"margins", R"({"margins": 60000, "layout": {"kind": "button", "name": "ok"}})"},
      {"nested margins",
       R"({"layout": {"column": [{"margins": 60000, "column": [{"margins": 60000, "column": [
                              {"margins": 60000, "spacing": 60000, "column": [{"kind": "button", "name": "ok"},
                              {"space": 60000}, {"kind": "button"}]}]}]}]}})"},
      {"text columns", R"({"layout": {"kind": "text", "name": "ok", "columns": 2000000000}})"},
      {"text view lines", R"({"layout": {"kind": "textview", "name": "ok", "lines": 2000000000}})"},
      {"pane", R"({"layout": {"kind": "container", "name": "ok", "width": 60000, "height": 9000000000}})"},
      {"grid of panes",
       R"({"layout": {"grid": [[{"kind": "container", "name": "ok", "width": 5000, "height": 5000},
                               {"kind": "container", "width": 5000, "height": 5000}],
                              [{"kind": "container", "width": 5000, "height": 5000}]]}})"},
  };
  vsize display = vscreenBounds::Extent();
  for (const auto& c : cases) {
    GuiResources resources(std::string(R"({"Dialogs": {"w": )") + c.layout + "}}");
    vdialog dialog;
    dialog.Init();
    ASSERT_TRUE(dialog.LoadNamed("w")) << c.name;
    dialog.Open();
    vsimulate::Idle();
    // Holding the size down must not cost the item itself: it is still made and found.
    EXPECT_NE(dialog.FindItem("ok"), nullptr) << c.name;
    QSize size = dialog.Window()->Frame()->size();
    EXPECT_LE(size.width(), display.width) << c.name;
    EXPECT_LE(size.height(), display.height) << c.name;
    // Guards the other end: a size that overflowed or was cut to nothing would also pass the two
    // upper limits.
    EXPECT_GT(size.width(), 0) << c.name;
    // The same limit holds for a size set by the program once the window is open. The negative
    // width goes in together with the great height, and the height is the part checked.
    dialog.SetSize({-5, 70000});
    EXPECT_LE(dialog.Window()->Frame()->size().height(), display.height) << c.name;
  }
}

// The menu bar counts too: items that fit the display alone, but not with the bar above them,
// still leave a window within the display.
TEST(vdialog, AWindowWithAMenuBarIsHeldWithinTheDisplay) {
  vsize display = vscreenBounds::Extent();
  // The line count runs through a range instead of being worked out, because the critical one
  // depends on the height of the display, a line and the bar. Somewhere on the way the items may
  // fit alone but not together with the bar.
  for (int lines = 20; lines <= 60; ++lines) {
    // The menu bar is a resource of its own beside "w" in the same dictionary; "w" refers to it by
    // the name "bar".
    GuiResources resources(R"({"Dialogs": {"w": {"menubar": "bar", "layout": {"column": [
        {"kind": "textview", "name": "ok", "lines": )" + std::to_string(lines) + R"(},
        {"kind": "list", "name": "l"}, {"row": [{"kind": "button", "name": "b"}]}]}}},
        "bar": {"menus": [{"name": "m", "title": "M", "items": [{"name": "open", "title": "Open"}]}]}})");
    vdialog dialog;
    dialog.Init();
    ASSERT_TRUE(dialog.LoadNamed("w")) << lines;
    dialog.Open();
    vsimulate::Idle();
    EXPECT_LE(dialog.Window()->Frame()->size().height(), display.height) << lines << " lines";
  }
}

TEST(vdialog, ALayoutNestedTooDeeplyIsToldAndItsDeepPartLeftOut) {
  std::string layout = R"({"kind": "button", "name": "deep"})";
  // Each pass wraps what is there in one more column, so "deep" ends up 200 columns down, below
  // the outer column added next.
  for (int i = 0; i < 200; ++i) layout = R"({"column": [)" + layout + "]}";
  GuiResources resources(R"({"Dialogs": {"w": {"layout": {"column": [{"kind": "button", "name": "ok"}, )" +
                         layout + "]}}}}");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("deeper than");
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("w"));
  EXPECT_EQ(script.Verify(), "");
  // "ok" is a direct entry of the outermost column, far above the cut, so it has to survive while
  // its deep neighbour is left out.
  EXPECT_NE(dialog.FindItem("ok"), nullptr);
  EXPECT_EQ(dialog.FindItem("deep"), nullptr);
}

TEST(vdialog, ADialogItemClassOfTheProgramsOwnIsMadeByName) {
  // Class and kind are both given and agree here; a class that does not fit its kind is refused,
  // as "mismatch" is above.
  GuiResources resources(R"({"Dialogs": {"numbers": {"layout":
      {"class": "vtextitem", "kind": "text", "name": "count", "text": "12"}}}})");
  vdialog dialog;
  dialog.Init();
  ASSERT_TRUE(dialog.LoadNamed("numbers"));
  auto* count = vcast<vtextitem>(dialog.FindItem("count"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetNumber(), 12);
  // The whole text has to be a number: "12" gives 12, but "12a" gives kNotANumber and not the 12
  // it starts with.
  count->SetText("12a");
  EXPECT_EQ(count->GetNumber(), vtextitem::kNotANumber);
}

TEST(vdialog, AMissingLayoutLoadsNothing) {
  // The resources hold no "Dialogs" at all. The load then returns false and leaves the dialog
  // without items, unlike a layout with faulty entries, which still loads.
  GuiResources resources("{}");
  vdialog dialog;
  dialog.Init();
  EXPECT_FALSE(dialog.LoadNamed("nowhere"));
  EXPECT_TRUE(dialog.GetItems().empty());
}

}  // namespace
