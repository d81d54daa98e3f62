// Command spaces and the road of a command: dictionaries newest first, key
// bindings resolved to names and issued along the whole chain.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/core/vcommandChain.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcommandReceiver.h"
#include "kit/core/vcommandSelector.h"
#include "kit/core/vcommandSpace.h"

namespace {

// Stands at the end of a command's road: it notes the selector with the name carried by the
// context. It answers 1, which the chain hands back to the caller.
struct CommandSpaceReceiver : vcommandReceiver {
  explicit CommandSpaceReceiver(const char* n) : name(n) {}
  int IssueSelector(int selector, vcommandContext& context) override {
    got.push_back({selector, context.GetName()});
    return 1;
  }
  const char* name;
  std::vector<std::pair<int, vname>> got;
};

vname N(const char* text) { return vnameIntern(text); }

// Builds a dictionary from name and selector pairs. Init comes before the first entry, and the
// caller gets ownership, which it can pass to a space or keep.
std::unique_ptr<vcommandDictionary> Dictionary(std::initializer_list<std::pair<const char*, int>> entries) {
  auto dictionary = std::make_unique<vcommandDictionary>();
  dictionary->Init();
  for (auto [name, selector] : entries) dictionary->AddSelector(N(name), selector);
  return dictionary;
}

// The space adopts the first dictionary, and with it the ownership, but is merely lent the menu,
// which the test keeps. Cut therefore gives 1920 while the menu is in and 21 once it is removed.
// Removing a lent dictionary answers null because there is no ownership to return.
TEST(vcommandSpace, ALaterDictionaryHidesTheSameNameAndRemovingItUncoversIt) {
  vcommandSpace space;
  space.Init();
  space.AdoptCommands(Dictionary({{"Cut", 21}, {"Quit", 3057}}));
  auto menu = Dictionary({{"Cut", 1920}});
  space.AddCommands(menu.get());
  auto* cut = vcast<vcommandSelector>(space.FindCommand(N("Cut")));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->GetSelector(), 1920);
  EXPECT_EQ(space.RemoveCommands(menu.get()), nullptr) << "a dictionary only added is not handed back";
  EXPECT_EQ(vcast<vcommandSelector>(space.FindCommand(N("Cut")))->GetSelector(), 21);
  EXPECT_EQ(space.FindCommand(N("NoSuchCommand")), nullptr);
}

// The search runs in the order of appending, item to application, and the first space with the
// name decides both selector and receiver. Close is in two spaces: the window's 3115 is issued and
// the application's 1 is not reached.
TEST(vcommandChain, IssuesAtTheFirstSpaceThatHasTheNameWithItsReceiver) {
  CommandSpaceReceiver item("item"), window("window"), application("application");
  vcommandSpace itemSpace, windowSpace, appSpace;
  for (vcommandSpace* s : {&itemSpace, &windowSpace, &appSpace}) s->Init();
  itemSpace.OwnCommands().AddSelector(N("SelectAll"), 39);
  windowSpace.OwnCommands().AddSelector(N("Close"), 3115);
  appSpace.OwnCommands().AddSelector(N("Close"), 1);
  appSpace.OwnCommands().AddSelector(N("Quit"), 3057);

  vcommandChain chain;
  chain.Append(&itemSpace, &item);
  // A link without a space or receiver must be passed over without ending the search.
  chain.Append(nullptr, nullptr);
  chain.Append(&windowSpace, &window);
  chain.Append(&appSpace, &application);

  vcommandContext context;
  EXPECT_EQ(chain.Issue(N("Close"), context), 1);
  EXPECT_EQ(chain.Issue(N("Quit"), context), 1);
  EXPECT_EQ(chain.Issue(N("SelectAll"), context), 1);
  // A name that no space has gives an empty optional, which a caller can tell from a number
  // answered by a receiver.
  EXPECT_EQ(chain.Issue(N("Unknown"), context), std::nullopt);
  ASSERT_EQ(window.got.size(), 1u);
  EXPECT_EQ(window.got[0].first, 3115);
  // Exactly one entry also shows that the earlier Close did not go on to the application.
  EXPECT_TRUE(application.got.size() == 1 && application.got[0].first == 3057);
  EXPECT_TRUE(item.got.size() == 1 && item.got[0].second == N("SelectAll"));
}

// A key is resolved in two searches: first the spaces are asked for a binding, then the bound name
// is issued along the chain. Here the binding is in the item's space and the command in the
// application's, so the application receives 39.
TEST(vcommandChain, AKeyBoundInTheItemsSpaceIssuesACommandFoundFurtherUp) {
  CommandSpaceReceiver item("item"), application("application");
  vcommandSpace itemSpace, appSpace;
  itemSpace.Init();
  appSpace.Init();
  itemSpace.OwnKeys().Bind(*vkeystroke::FromText("Cmd+6"), N("SelectAll"));
  appSpace.OwnCommands().AddSelector(N("SelectAll"), 39);
  appSpace.OwnKeys().Bind(*vkeystroke::FromText("Ctrl+Q"), N("Quit"));
  vcommandChain chain;
  chain.Append(&itemSpace, &item);
  chain.Append(&appSpace, &application);

  vcommandContext context;
  // The keystroke carries both modifiers and still matches the binding written with Cmd alone.
  EXPECT_EQ(chain.IssueKey(vkeystroke::ForChar('6', vkey::kCommand | vkey::kControl), context), 1);
  EXPECT_EQ(context.GetOrigin(), vcommandContext::Origin::kKey);
  ASSERT_EQ(application.got.size(), 1u);
  EXPECT_EQ(application.got[0].first, 39);
  EXPECT_EQ(chain.IssueKey(vkeystroke::ForChar('q', vkey::kCommand), context), std::nullopt)
      << "Quit is bound but no space has the command";
  // No space binds this key, so the result is empty, the same answer as for a bound name without a
  // command.
  EXPECT_EQ(chain.IssueKey(vkeystroke::ForChar('7', vkey::kCommand), context), std::nullopt);
}

// Ctrl+S and Ctrl+s are one key, so the second binding replaces the first and the count stays 1.
// The lookup with the command modifier finds the binding written as Ctrl. Binding a null name
// removes the entry.
TEST(vkeyDictionary, RebindingAKeyReplacesItsName) {
  vkeyDictionary keys;
  keys.Init();
  keys.Bind(*vkeystroke::FromText("Ctrl+S"), N("SaveFile"));
  keys.Bind(*vkeystroke::FromText("Ctrl+s"), N("SaveAs"));
  EXPECT_EQ(keys.GetCount(), 1u);
  EXPECT_EQ(keys.Find(vkeystroke::ForChar('s', vkey::kCommand)), N("SaveAs"));
  keys.Bind(*vkeystroke::FromText("Ctrl+S"), nullptr);
  EXPECT_EQ(keys.GetCount(), 0u);
}

}  // namespace
