// The dynamic menus: the Elements, Insert and Windows menus rebuilt from
// item lists, their numbers, and the way back from a number or a key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MkApplWindow.h"
#include "app/MkCommandTrap.h"
#include "app/MkSSMenu.h"
#include "app/MkSSMenuServer.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "kit/core/vcommandSpace.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "tests/app/AppTestSupport.h"

namespace {

// An element stand-in: only its identity matters.
struct Element : vinstance {};

// Builds a list whose entries all have number 0: the numbers the tests expect, such as 15000, are
// given by the server when it fills a menu. Keys pair with entries by position.
MkOwner<MkIList> List(std::vector<std::pair<std::string, Element*>> entries, std::vector<char> keys = {}) {
  MkOwner<MkIList> list = MkMake<MkIList>();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The keys may be fewer than the entries, or none. An entry without one gets flag 0, which
    // stands for no key.
    auto flag = static_cast<std::uint8_t>(i < keys.size() ? keys[i] : 0);
    list->AddNameNumberFlagObject(std::make_unique<std::string>(entries[i].first), 0, flag, entries[i].second);
  }
  return list;
}

// Each item of a menu as "title=tag", a separator as "-".
std::vector<std::string> Shown(const MkSSMenu* menu) {
  std::vector<std::string> items;
  for (int i = 0; i < menu->GetMenu()->GetItemCount(); ++i) {
    vmenuItem* item = menu->GetMenu()->GetItemAt(i);
    // A missing tag is shown as nothing after the equals sign, so a heading or a plain item reads
    // "t=", while an item with a command reads "p=15000".
    items.push_back(item->IsSeparator() ? std::string("-")
                                        : item->GetTitle() + "=" + (item->GetTag() ? item->GetTag() : ""));
  }
  return items;
}

class MenuServer : public ::testing::Test {
 protected:
  MkSSMenuServer* server() { return MkSSMenuServer::Instance(); }
  StartedApp app;
  // Members of the fixture, so each has its own address for the whole test. The lookups are
  // checked by comparing these addresses.
  Element p, q, r, s;
};

TEST_F(MenuServer, TheElementsMenuListsListThreeTwice) {
  server()->SetMenuLists(List({{"p", &p}, {"q", &q}}), nullptr, List({{"r", &r}}), nullptr, true);
  using V = std::vector<std::string>;
  // A number is its list's base plus the entry's position: q, second in list one, is 15000 + 1.
  // List three starts at 15500, and its second listing, after the separator, at 15750.
  EXPECT_EQ(Shown(server()->GetElementsMenu()), (V{"p=15000", "q=15001", "r=15500", "-", "r=15750"}));
  EXPECT_TRUE(Shown(server()->GetInsertMenu()).empty());
  EXPECT_FALSE(server()->GetInsertMenu()->GetMenu()->IsEnabled());
  EXPECT_TRUE(server()->GetElementsMenu()->GetMenu()->IsEnabled());

  // The answer holds the base of the range and not the number asked for: 15001 gives 15000 with q.
  // A number past the end of its list, such as 15002 with two entries, still gives data, but with
  // 777 and no object.
  const struct {
    std::int32_t number, base;
    vinstance* object;
  } cases[] = {{15000, 15000, &p}, {15001, 15000, &q},    {15500, 15500, &r},
               {15750, 15750, &r}, {15002, 777, nullptr}, {15901, 777, nullptr}};
  for (const auto& c : cases) {
    MkOwner<MkMachineData> data = server()->MachineDataForId(c.number);
    ASSERT_TRUE(data) << c.number;
    EXPECT_EQ(data->GetNumber(), c.base) << c.number;
    EXPECT_EQ(data->GetObject(), c.object) << c.number;
  }
  // The items issue their own traps through the application's space.
  auto* trap =
      vcast<MkCommandTrap>(vapplication::Current()->GetCommandSpace().FindCommand(vnameIntern("15001")));
  ASSERT_TRUE(trap);
  // The command is found by the item's number written as text, the same text as its tag, and its
  // trap carries that number as the selector.
  EXPECT_EQ(trap->GetSelector(), 15001);
  server()->SetMenuLists(nullptr, nullptr, nullptr, nullptr, true);  // the lists go with replace
  EXPECT_TRUE(Shown(server()->GetElementsMenu()).empty());
  EXPECT_FALSE(server()->GetElementsMenu()->GetMenu()->IsEnabled());
}

TEST_F(MenuServer, WithListTwoTheSecondListingOfListThreeHasNoSecondSeparator) {
  server()->SetMenuLists(List({{"p", &p}}), List({{"q", &q}}), List({{"r", &r}}), List({{"s", &s}}), true);
  using V = std::vector<std::string>;
  // List two starts at 15250 and comes between the two listings of list three. The separator
  // before q already parts the groups, so r follows q directly. List four goes to the Insert menu.
  EXPECT_EQ(Shown(server()->GetElementsMenu()), (V{"p=15000", "r=15500", "-", "q=15250", "r=15750"}));
  EXPECT_EQ(Shown(server()->GetInsertMenu()), (V{"s=15900"}));
  MkOwner<MkMachineData> data = server()->MachineDataForId(15900);
  EXPECT_EQ(data->GetNumber(), 15900);
  EXPECT_EQ(data->GetObject(), &s);
}

TEST_F(MenuServer, NamedForThePositionTheGroupsAreHeadedBeforeAndAfterIt) {
  using V = std::vector<std::string>;
  server()->SetMenuLists(List({{"p", &p}}), List({{"q", &q}}), nullptr, nullptr, true, "para");
  // The name adds headings. Lists one and three stand under "Before", lists two and three under
  // "After". Headings have no tag, hence the bare equals sign.
  EXPECT_EQ(Shown(server()->GetElementsMenu()), (V{"Before para=", "p=15000", "-", "After para=", "q=15250"}));
  // This pointer is used again after the later rebuilds: they replace the items but keep the menu.
  vmenu* menu = server()->GetElementsMenu()->GetMenu();
  EXPECT_FALSE(menu->GetItemAt(0)->IsEnabled()) << "a heading is no command";
  EXPECT_TRUE(menu->GetItemAt(1)->IsEnabled());
  // Only what there is gets a heading.
  server()->SetMenuLists(nullptr, List({{"q", &q}}), nullptr, nullptr, true, "title");
  EXPECT_EQ(Shown(server()->GetElementsMenu()), (V{"After title=", "q=15250"}));
  server()->SetMenuLists(List({{"p", &p}}), nullptr, List({{"r", &r}}), nullptr, true, "x");
  EXPECT_EQ(Shown(server()->GetElementsMenu()),
            (V{"Before x=", "p=15000", "r=15500", "-", "After x=", "r=15750"}));
  // A name alone makes no heading, so with no lists the menu is empty and disabled.
  server()->SetMenuLists(nullptr, nullptr, nullptr, nullptr, true, "x");
  EXPECT_TRUE(Shown(server()->GetElementsMenu()).empty());
  EXPECT_FALSE(menu->IsEnabled());
}

TEST_F(MenuServer, AKeyFindsListOneThenThreeThenTwoThenFour) {
  // Lists two and three both have 'b', to show which one wins: r from list three is found, with
  // the base of its second listing, 15750, and not 15500.
  server()->SetMenuLists(List({{"p", &p}}, {'a'}), List({{"q", &q}}, {'b'}), List({{"r", &r}}, {'b'}),
                         List({{"s", &s}}, {'c'}), true);
  const struct {
    char key;
    std::int32_t base;
    vinstance* object;
  } cases[] = {{'a', 15000, &p}, {'b', 15750, &r}, {'c', 15900, &s}};
  for (const auto& c : cases) {
    MkOwner<MkMachineData> data = server()->MachineDataForKey(c.key);
    ASSERT_TRUE(data) << c.key;
    EXPECT_EQ(data->GetNumber(), c.base) << c.key;
    EXPECT_EQ(data->GetObject(), c.object) << c.key;
  }
  // A key that is not found gives null, unlike MachineDataForId, which gives data with 777 for an
  // unknown number.
  EXPECT_EQ(server()->MachineDataForKey('z'), nullptr);
  // The entries hold their keys as 8-bit flags, so a larger key can match none of them.
  EXPECT_EQ(server()->MachineDataForKey(0x1234), nullptr) << "a key beyond 8 bits";
  server()->SetMenuLists(nullptr, nullptr, nullptr, nullptr, true);
}

TEST_F(MenuServer, TheWindowsMenuNumbersItsWindowsAfreshOnEveryRebuild) {
  MkIList* windows = app->GetWindowsList();
  vdialog first, second, third;
  for (vdialog* w : {&first, &second, &third}) w->Init();
  windows->AddNameNumberObject(std::make_unique<std::string>("a.xml"), 0, &first);
  windows->AddNameNumberObject(std::make_unique<std::string>("b.xml"), 0, &second);
  windows->AddNameNumberObject(std::make_unique<std::string>("c.xml"), 0, &third);
  // With false the list remains usable after the call: it is changed and passed again below.
  server()->RebuildWindowsMenu(windows, false);
  using V = std::vector<std::string>;
  EXPECT_EQ(Shown(server()->GetWindowsMenu()), (V{"a.xml=14000", "b.xml=14001", "c.xml=14002"}));
  windows->RemoveObject(&first);
  server()->RebuildWindowsMenu(windows, false);
  // Without a.xml the others move up: b.xml goes from 14001 to 14000. A window's number therefore
  // holds only until the next rebuild.
  EXPECT_EQ(Shown(server()->GetWindowsMenu()), (V{"b.xml=14000", "c.xml=14001"}));
  // The application shows the window of a number; a stale number does nothing.
  app->Machine(14001);
  EXPECT_TRUE(third.IsOpen());
  // Under the old numbering 14001 was this window, so opening it would mean a number left from
  // before the rebuild was used.
  EXPECT_FALSE(second.IsOpen());
  // 14002 was c.xml before the rebuild and now lies past the end of the list.
  app->Machine(14002);
  while (windows->Count() > 0) windows->DestroyEntryAt(1);  // the windows stay the test's
  // The dialogs are locals of this test, while the list is the application's. Emptying it and
  // rebuilding leaves neither list nor menu with entries for windows about to be destroyed.
  server()->RebuildWindowsMenu(windows, false);
  EXPECT_FALSE(server()->GetWindowsMenu()->GetMenu()->IsEnabled());
}

// The accelerator of each item ("" for none), a separator as "-".
std::vector<std::string> Keys(const MkSSMenu* menu) {
  // Walks the items in the same order as Shown, so the two results can be matched by position.
  std::vector<std::string> keys;
  for (int i = 0; i < menu->GetMenu()->GetItemCount(); ++i) {
    vmenuItem* item = menu->GetMenu()->GetItemAt(i);
    keys.push_back(item->IsSeparator()      ? "-"
                   : item->GetAccelerator() ? item->GetAccelerator()->ToText()
                                            : "");
  }
  return keys;
}

TEST_F(MenuServer, AReusedItemNeverKeepsTheKeyOrCommandOfTheEntryItShowedBefore) {
  using V = std::vector<std::string>;
  // Both rounds have two entries, so the second one has an item with an old key to overwrite at
  // each position.
  server()->SetMenuLists(List({{"p", &p}, {"q", &q}}, {'a', 'b'}), nullptr, nullptr, nullptr, true);
  EXPECT_EQ(Keys(server()->GetElementsMenu()), (V{"A", "B"}));
  // The same two items now show entries without keys.
  server()->SetMenuLists(List({{"r", &r}, {"s", &s}}), nullptr, nullptr, nullptr, true);
  EXPECT_EQ(Shown(server()->GetElementsMenu()), (V{"r=15000", "s=15001"}));
  EXPECT_EQ(Keys(server()->GetElementsMenu()), (V{"", ""}));
  // The lookup by key follows the current lists as well: 'a' went with the list that had it.
  EXPECT_EQ(server()->MachineDataForKey('a'), nullptr);

  // A plain list reuses them without commands: no stale command is issued.
  MkSSMenu* menu = server()->GetElementsMenu();
  MkOwner<MkIList> plain = List({{"t", &p}});
  // The menu gets a plain pointer and the test keeps the list. One entry replaces two, so the
  // second item must go, and the first must lose its number: "t=".
  menu->SetPlainList(plain.get());
  EXPECT_EQ(Shown(menu), (V{"t="}));
  EXPECT_EQ(Keys(menu), (V{""}));
  server()->SetMenuLists(nullptr, nullptr, nullptr, nullptr, true);
}

TEST_F(MenuServer, ElementAndInsertListsWithAndWithoutTheirOptionalLists) {
  using V = std::vector<std::string>;
  // The first Elements list starts at 15000 and the second at 15250. The first Insert list is
  // shown twice, from 15500 and from 15750, with the second list at 15900 between them. Separators
  // stand only between groups that are there, so a row with one group has none.
  const struct {
    const char* what;
    bool elements;  // SetElementsLists, else SetInsertLists
    bool first, second;
    V shown;
  } cases[] = {
      {"elements: both", true, true, true, {"p=15000", "-", "q=15250"}},
      {"elements: first only", true, true, false, {"p=15000"}},
      {"elements: second only", true, false, true, {"q=15250"}},
      {"elements: none", true, false, false, {}},
      {"insert: both", false, true, true, {"p=15500", "-", "q=15900", "-", "p=15750"}},
      {"insert: third only", false, true, false, {"p=15500", "-", "p=15750"}},
      {"insert: fourth only", false, false, true, {"q=15900"}},
      {"insert: none", false, false, false, {}},
  };
  for (const auto& c : cases) {
    // An absent list is passed as null and not as an empty list. In each row the first list holds
    // only p and the second only q.
    MkOwner<MkIList> one = c.first ? List({{"p", &p}}) : nullptr;
    MkOwner<MkIList> two = c.second ? List({{"q", &q}}) : nullptr;
    MkSSMenu* menu = c.elements ? server()->GetElementsMenu() : server()->GetInsertMenu();
    if (c.elements)
      server()->SetElementsLists(std::move(one), std::move(two), true);
    else
      server()->SetInsertLists(std::move(one), std::move(two), true);
    EXPECT_EQ(Shown(menu), c.shown) << c.what;
    EXPECT_EQ(menu->GetMenu()->IsEnabled(), !c.shown.empty()) << c.what;
    // Every number shown maps back to its entry.
    for (const std::string& item : c.shown) {
      if (item == "-") continue;
      // Skips the one-letter title and the equals sign: "p=15750" gives 15750.
      std::int32_t number = std::stoi(item.substr(2));
      MkOwner<MkMachineData> data = server()->MachineDataForId(number);
      // Number and base are equal here only because each list has a single entry. A second entry
      // would answer with its list's base, as 15001 does with 15000.
      EXPECT_EQ(data->GetNumber(), number) << c.what << " " << number;
      EXPECT_EQ(data->GetObject(), item[0] == 'p' ? &p : &q) << c.what << " " << number;
    }
  }
  server()->SetElementsLists(nullptr, nullptr, true);
  server()->SetInsertLists(nullptr, nullptr, true);
}

}  // namespace
