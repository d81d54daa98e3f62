// Menus and keys: a picked menu item and its accelerator reach the command
// space that has their command; a focused item sees its keys before any
// accelerator; disabled items and menus issue nothing.
#include <gtest/gtest.h>

#include <memory>

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>

#include "GuiTestSupport.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandDictionary.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtextSelection.h"
#include "kit/gui/qt/vmenuPeer.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/qt/vmenuPeer.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextview.h"

namespace {

// The tests reach items by index, so the order matters. The separator counts as an item, which
// puts "Quit" at index 2 of "menuFile". "Deep" lies in a submenu, and "menuWindows" starts
// disabled although its item is not.
constexpr const char* kWindow = R"({
  "Main DialogXML": {
    "title": "VAREK",
    "menubar": "varekMainMenu",
    "layout": {"column": [{"kind": "textview", "name": "notes", "stretch": 1}]}
  },
  "varekMainMenu": {"menus": [
    {"name": "menuFile", "title": "File", "items": [
      {"title": "New", "command": "New", "key": "Ctrl+N"},
      {"separator": true},
      {"title": "Quit", "command": "Quit", "key": "Ctrl+Q"}
    ]},
    {"name": "menuEdit", "title": "Edit", "items": [
      {"title": "Select All", "command": "SelectAll", "key": "Ctrl+A"},
      {"title": "Wrap", "command": "Wrap", "checkable": true},
      {"title": "More", "name": "menuMore", "items": [{"title": "Deep", "command": "Deep", "key": "F5"}]}
    ]},
    {"name": "menuWindows", "title": "Windows", "enabled": false, "items": [
      {"title": "Only", "command": "Only", "key": "F6"}
    ]}
  ]}
})";

// Records the names issued to the application's command space.
class AppCommands {
 public:
  AppCommands(std::initializer_list<const char*> names) {
    auto dictionary = std::make_unique<vcommandDictionary>();
    dictionary->Init();
    // Each record keeps a pointer to this object and writes to its lists, so the object must stay
    // where it is for as long as the dictionary is in the application's space.
    for (const char* name : names) dictionary->Add(vnameIntern(name), std::make_unique<Record>(this, name));
    // Taken before the move, because the destructor needs it to name the dictionary to remove.
    m_dictionary = dictionary.get();
    vapplication::Current()->GetCommandSpace().AdoptCommands(std::move(dictionary));
  }
  // The application's space outlives the test. Without this, the records would stay there with a
  // pointer to a destroyed owner, and the next test would find commands it did not add.
  ~AppCommands() { vapplication::Current()->GetCommandSpace().RemoveCommands(m_dictionary); }
  std::vector<std::string> issued;
  // Grows together with the issued names: the same index in both lists describes the same issue.
  std::vector<vcommandContext::Origin> origins;

 private:
  class Record : public vcommand {
   public:
    Record(AppCommands* owner, std::string name) : m_owner(owner), m_name(std::move(name)) {}
    int Issue(vcommandContext& context) override {
      m_owner->issued.push_back(m_name);
      m_owner->origins.push_back(context.GetOrigin());
      return 1;
    }

   private:
    AppCommands* m_owner;
    std::string m_name;
  };
  vcommandDictionary* m_dictionary;
};

class Menus : public testing::Test {
 protected:
  void SetUp() override {
    window.Init();
    // A failed load ends the setup with a fatal failure, and the test body is then not run, so the
    // tests may use the window's menu bar without asking whether the window was loaded.
    ASSERT_TRUE(window.LoadNamed("Main DialogXML"));
    window.Open();
    vsimulate::Idle();
  }
  // Declared before the window so that it is there when SetUp loads the layout, and is destroyed
  // only after the window.
  GuiResources resources{kWindow};
  vdialog window;
};

TEST_F(Menus, TheMenuBarIsAnItemOfTheWindowAndItsMenusAreFoundByName) {
  vmenubar* bar = window.GetMenuBar();
  ASSERT_NE(bar, nullptr);
  // The bar has no name of its own in the layout; it is found under the name of its resource.
  EXPECT_EQ(window.FindItem("varekMainMenu"), bar);
  // Only the menus on the bar are counted, not the submenu "menuMore", which FindMenu still finds
  // by searching deeper.
  EXPECT_EQ(bar->GetMenuCount(), 3);
  vmenu* more = bar->FindMenu("menuMore");
  ASSERT_NE(more, nullptr) << "a submenu is found too";
  EXPECT_EQ(more->GetItemAt(0)->GetTitle(), "Deep");
  vmenu* file = bar->FindMenu("menuFile");
  ASSERT_EQ(file->GetItemCount(), 3);
  EXPECT_TRUE(file->GetItemAt(1)->IsSeparator());
  EXPECT_EQ(file->GetItemAt(2)->GetAccelerator()->ToText(), "Ctrl+Q");
}

TEST_F(Menus, APickedItemAndItsAcceleratorReachTheCommandSpace) {
  AppCommands commands{"New", "Quit", "Deep"};
  vmenubar* bar = window.GetMenuBar();
  vsimulate::Pick(*bar->FindMenu("menuFile")->GetItemAt(0));
  // No menu is opened for the two keys. F5 belongs to an item inside a submenu and must work just
  // as the key of a top-level menu does.
  vsimulate::Key(window, *vkeystroke::FromText("Ctrl+Q"));
  vsimulate::Key(window, *vkeystroke::FromText("F5"));
  EXPECT_EQ(commands.issued, (std::vector<std::string>{"New", "Quit", "Deep"}));
  // The first command came from the pick, so its origin is the menu.
  EXPECT_EQ(commands.origins[0], vcommandContext::Origin::kMenu);
}

TEST_F(Menus, ACheckableItemShowsTheMarkItIsGivenAndAPickOnlyIssuesItsCommand) {
  AppCommands commands{"Wrap"};
  vmenu* edit = window.GetMenuBar()->FindMenu("menuEdit");
  vmenuItem* wrap = edit->GetItemAt(1);
  ASSERT_EQ(wrap->GetTitle(), "Wrap");
  EXPECT_TRUE(wrap->IsCheckable());
  EXPECT_FALSE(edit->GetItemAt(0)->IsCheckable());
  ASSERT_TRUE(wrap->Peer() && wrap->Peer()->action);
  // The toolkit's action is kept next to the item so that both can be compared after each step:
  // the item holds the mark, and the action has to show the same.
  QAction* action = wrap->Peer()->action;
  EXPECT_TRUE(action->isCheckable());
  EXPECT_FALSE(action->isChecked());

  // Picked, it issues its command; the mark waits for whoever keeps the setting.
  vsimulate::Pick(*wrap);
  EXPECT_EQ(commands.issued, std::vector<std::string>{"Wrap"});
  // Qt turns a checkable action over by itself when it is triggered, so the action would show a
  // mark the item does not have unless it is set back to what the item says.
  EXPECT_FALSE(wrap->IsChecked());
  EXPECT_FALSE(action->isChecked()) << "the screen shows what the item says";
  wrap->SetChecked(true);
  EXPECT_TRUE(action->isChecked());
  // The same with the mark on: a pick must not clear it either.
  vsimulate::Pick(*wrap);
  EXPECT_TRUE(action->isChecked());

  // An item that is no setting takes no mark.
  vmenuItem* all = edit->GetItemAt(0);
  // "Select All" is not checkable, so the call changes nothing.
  all->SetChecked(true);
  EXPECT_FALSE(all->IsChecked());
  // Taking away the setting takes the mark with it; the item does not keep a hidden one.
  wrap->SetCheckable(false);
  EXPECT_FALSE(wrap->IsChecked());
  EXPECT_FALSE(action->isCheckable());
}

TEST_F(Menus, ADisabledMenuOrItemIssuesNothing) {
  AppCommands commands{"New", "Only"};
  vmenubar* bar = window.GetMenuBar();
  // The item "Only" is enabled itself; its disabled menu is enough to silence its key.
  vsimulate::Key(window, *vkeystroke::FromText("F6"));
  bar->FindMenu("menuFile")->GetItemAt(0)->SetEnabled(false);
  vsimulate::Key(window, *vkeystroke::FromText("Ctrl+N"));
  // A disabled item is silent for a pick as well as for its key.
  vsimulate::Pick(*bar->FindMenu("menuFile")->GetItemAt(0));
  EXPECT_TRUE(commands.issued.empty());
  // Enabling the menu again brings F6 back, which shows that the silence before came from the
  // disabled menu and not from a key that reaches nothing.
  bar->FindMenu("menuWindows")->SetEnabled(true);
  vsimulate::Key(window, *vkeystroke::FromText("F6"));
  EXPECT_EQ(commands.issued, std::vector<std::string>{"Only"});
}

TEST_F(Menus, AFocusedViewSeesItsKeysBeforeTheAccelerators) {
  AppCommands commands{"SelectAll", "New"};
  auto* notes = vcast<vtextview>(window.FindItem("notes"));
  ASSERT_NE(notes, nullptr);
  ASSERT_TRUE(notes->TakeFocus());
  vsimulate::Type(window, "abc");
  // The view selects all itself: the accelerator of the same key is not asked.
  vsimulate::Key(window, *vkeystroke::FromText("Ctrl+A"));
  // The selection runs over the three typed characters, 0 to 3, which shows that the view itself
  // acted on the key.
  EXPECT_EQ(notes->GetSelection()->GetStart(), 0);
  EXPECT_EQ(notes->GetSelection()->GetEnd(), 3);
  // A key the view does not take goes on to the menus.
  vsimulate::Key(window, *vkeystroke::FromText("Ctrl+N"));
  // The application has "SelectAll" too, and its absence from the list shows that the accelerator
  // did not run as well.
  EXPECT_EQ(commands.issued, std::vector<std::string>{"New"});
}

TEST_F(Menus, AKeyBoundInTheFocusedItemsSpaceIssuesAlongTheRoad) {
  AppCommands commands{"SelectAll"};
  auto* notes = vcast<vtextview>(window.FindItem("notes"));
  // Only the key is bound in the view's space; the command is in the application's. The key gives
  // the name, and the name is then looked for further along. The binding says "Cmd+6" and the key
  // pressed below "Ctrl+6": both texts stand for the same keystroke here.
  notes->GetCommandSpace().OwnKeys().Bind(*vkeystroke::FromText("Cmd+6"), vnameIntern("SelectAll"));
  ASSERT_TRUE(notes->TakeFocus());
  vsimulate::Key(window, *vkeystroke::FromText("Ctrl+6"));
  EXPECT_EQ(commands.issued, std::vector<std::string>{"SelectAll"});
  // Issued through a key binding, so the origin is the key and not the menu.
  EXPECT_EQ(commands.origins[0], vcommandContext::Origin::kKey);
}

TEST_F(Menus, ItemsAppendedAndRemovedLaterShowAndIssue) {
  AppCommands commands{"14000", "14001"};
  vmenu* windows = window.GetMenuBar()->FindMenu("menuWindows");
  windows->SetEnabled(true);
  // Takes out the one item from the layout, so the appended items start at index 0.
  windows->DeleteItemAt(0);
  for (const char* name : {"14000", "14001"}) {
    auto item = std::make_unique<vmenuItem>();
    item->Init();
    item->SetTitle(std::string("Document ") + name);
    // The items get no command of their own: a pick issues the tag as the command name, which is
    // why the records are called "14000" and "14001".
    item->SetTag(vnameIntern(name));
    windows->AppendItem(std::move(item));
  }
  ASSERT_EQ(windows->GetItemCount(), 2);
  vsimulate::Pick(*windows->GetItemAt(1));
  // The items move up when one is taken out: "14001" stands at index 1 for the first pick and at
  // index 0 for the second, so it is issued twice and "14000" never.
  windows->RemoveItemAt(0);
  vsimulate::Pick(*windows->GetItemAt(0));
  EXPECT_EQ(commands.issued, (std::vector<std::string>{"14001", "14001"}));
}

// Assistive technology keeps the items of a menu it has read, and may press one after the menu
// closed and was rebuilt: an item taken out of its menu leaves no accessible interface behind
// that would act on its deleted action.
TEST_F(Menus, AnItemTakenOutLeavesNoAccessibleInterfaceToItsDeletedAction) {
  vmenu* file = window.GetMenuBar()->FindMenu("menuFile");
  ASSERT_NE(file->Peer(), nullptr);
  // Asking for the menu's interface and its child makes Qt create and register them, as a screen
  // reader would. Without that there would be nothing left behind to test for.
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file->Peer()->menu.data());
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* item = menu->child(0);
  ASSERT_NE(item, nullptr);
  // Makes sure that the child really belongs to the action of the item deleted below; otherwise
  // the last check would say nothing about it.
  ASSERT_EQ(item->object(), file->GetItemAt(0)->Peer()->action.data());
  // The id is taken while the interface lives. After the deletion the pointer may dangle, but an
  // id can still be looked up.
  const QAccessible::Id id = QAccessible::uniqueId(item);
  file->DeleteItemAt(0);
  // Objects given to deleteLater go only when this event is delivered, so it is sent now and the
  // check does not depend on an event loop running.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

}  // namespace

// A menu field of the wrong kind ("separator": 1) no longer stops the window's load with the JSON
// reader's bare message (and the menu bar lost): it is told, naming the menu bar resource, the
// field and the file, and the menus are built without it.
TEST(MenuResources, AFieldOfTheWrongKindIsToldAndTheMenusBuiltWithoutIt) {
  // Six fields are wrong in one bar: a separator that is 1, a key that is 5, a title that is a
  // list, an "enabled" that is a string, items that are a dictionary, and a menu that is only a
  // string.
  GuiResources resources(R"({
    "Main DialogXML": {"menubar": "varekMainMenu", "layout": {"kind": "button", "name": "ok"}},
    "varekMainMenu": {"menus": [
      {"name": "menuFile", "title": "File", "items": [
        {"title": "New", "command": "New"}, {"separator": 1}, {"title": "Quit", "command": "Quit", "key": 5}]},
      {"name": "menuEdit", "title": ["Edit"], "enabled": "yes", "items": [{"title": "Cut", "items": {}}]},
      "menuWindows"
    ]}
  })");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage();
  vdialog window;
  window.Init();
  EXPECT_NO_THROW(window.LoadNamed("Main DialogXML"));
  EXPECT_EQ(script.Verify(), "");
  ASSERT_EQ(script.Messages().size(), 1u) << "one message for the window";
  const std::string text = script.Messages()[0];
  // Positions in the message count from 1: the separator, second item of the first menu, is
  // "menus[1].items[2]", while GetItemAt below reaches the same item with 1.
  for (const std::string& part :
       {"In the resource file " + vresource::Current().File() + ":",
        std::string("The resource \"varekMainMenu\" has the field \"menus[1].items[2].separator\" "
                    "holding 1, not true or false"),
        std::string("\"menus[1].items[3].key\" holding 5"), std::string("\"menus[2].title\" holding a list"),
        std::string("\"menus[2].enabled\""), std::string("\"menus[2].items[1].items\" holding a dictionary"),
        std::string("\"menus\" holding a list, not a list of menus")})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  vmenubar* bar = window.GetMenuBar();
  ASSERT_NE(bar, nullptr) << "the bar is the window's";
  // The bare string "menuWindows" gives no menu; the two dictionaries do, despite their wrong
  // fields.
  ASSERT_EQ(bar->GetMenuCount(), 2);
  vmenu* file = bar->FindMenu("menuFile");
  ASSERT_EQ(file->GetItemCount(), 3);
  EXPECT_FALSE(file->GetItemAt(1)->IsSeparator()) << "a separator that is not true is an empty item";
  EXPECT_EQ(file->GetItemAt(2)->GetTitle(), "Quit");
  // The wrong key costs the item its accelerator only; its title is kept.
  EXPECT_FALSE(file->GetItemAt(2)->GetAccelerator());
  // A value that cannot be read leaves the menu enabled, as if the field were not there.
  EXPECT_TRUE(bar->FindMenu("menuEdit")->IsEnabled());
  // Opened as well, so that the repaired menus also go through being shown.
  window.Open();
  vsimulate::Idle();
}

TEST(MenuResources, SubmenusNestedTooDeeplyAreToldAndTheirDeepPartLeftOut) {
  std::string menu = R"({"title": "Deep", "command": "Deep"})";
  // Each pass puts the item into a submenu of one more "Level", so "Deep" lies 100 submenus below
  // "top".
  for (int i = 0; i < 100; ++i) menu = R"({"title": "Level", "items": [)" + menu + "]}";
  GuiResources resources(R"({"Main DialogXML": {"menubar": "bar", "layout": {"kind": "button", "name": "ok"}},
                             "bar": {"menus": [{"name": "top", "title": "Top", "items": [)" +
                         menu + "]}]}}");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("deeper than");
  vdialog window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("Main DialogXML"));
  EXPECT_EQ(script.Verify(), "");
  // Follows the first item of each menu down from "top" and counts the menus that have an item.
  // The count must equal the limit exactly: fewer would mean that allowed levels were lost, more
  // that the cut came too late.
  int depth = 0;
  for (vmenu* menu = window.GetMenuBar()->FindMenu("top"); menu && menu->GetItemCount() > 0;
       menu = menu->GetItemAt(0)->GetSubmenu())
    ++depth;
  EXPECT_EQ(depth, vmenu::kMostDepth);
  window.Open();
  vsimulate::Idle();
}
