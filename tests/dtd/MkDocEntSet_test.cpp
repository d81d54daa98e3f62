// The document's entity sets: the default set, sets added once by name, lookups from the first
// set on, the purge after the prolog, the external-entity flags, and the stored form read back
// in its stored order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "tests/dtd/MkDtdModelSupport.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"

namespace {

// The default kind 101 is the one the lookups below ask for; the purge test passes 102 to get
// entities that are dropped.
MkShorthand* DocEntSetShorthand(const char* name, std::int32_t kind = 101, const char* text = "text") {
  return new MkShorthand(kind, new MkHandle(name), new MkHandle(text), MkEntity::kTypeShorthand, 0);
}

MkExternalEntity* DocEntSetExternal(const char* name, std::int32_t kind = 101) {
  return new MkExternalEntity(kind, new MkHandle(name), new MkHandle("file.gif"), 0);
}

MkEntitySet* DocEntSetNewSet(const char* name) {
  return new MkEntitySet(nullptr, new MkHandle(name));
}

std::vector<std::string> SetNames(MkDocEntSet& sets) {
  std::vector<std::string> names;
  for (std::int32_t p = 1; p <= sets.SetCount(); ++p) {
    std::string* name = sets.GetSetList()->NameAt(p);
    names.push_back(name ? *name : "<none>");
  }
  return names;
}

class DocEntSetTest : public ::testing::Test {
 protected:
  DocEntSetTest() : resources(R"({"Strings": {"1003": ["Built-in entities"]}})") { sets.Init(); }

  // Declared before sets because members are built in this order and destroyed in reverse: the
  // strings must be there when Init names the default set, and they outlast the sets.
  ScopedResourceTree resources;
  MkDocEntSet sets;
};

TEST_F(DocEntSetTest, ANewListHoldsTheDefaultSetNamedByTheResourceFile) {
  ASSERT_EQ(sets.SetCount(), 1);
  EXPECT_EQ(SetNames(sets), std::vector<std::string>{"Built-in entities"});
  ASSERT_NE(sets.LastSet(), nullptr);
  EXPECT_EQ(Text(sets.LastSet()->GetName()), "Built-in entities");
  EXPECT_EQ(sets.GetSetList()->FlagAt(1), MkDocEntSet::kDefaultSetFlag);
}

TEST_F(DocEntSetTest, ASetIsAddedOncePerName) {
  EXPECT_EQ(sets.AddEntitySet(DocEntSetNewSet("ch1.ent")), 1);
  // A set whose name is already present is refused with 0 and stays with the caller, so the test
  // has to delete it.
  std::unique_ptr<MkEntitySet> again(DocEntSetNewSet("ch1.ent"));
  EXPECT_EQ(sets.AddEntitySet(again.get()), 0);
  EXPECT_EQ(SetNames(sets), (std::vector<std::string>{"Built-in entities", "ch1.ent"}));
  MkHandle name("ch1.ent");
  EXPECT_EQ(sets.PositionOfSet(&name), 2);
  MkHandle other("CH1.ENT");
  // Names are compared with case, and 0 means that there is no such set.
  EXPECT_EQ(sets.PositionOfSet(&other), 0);
  EXPECT_EQ(Text(sets.LastSet()->GetName()), "ch1.ent");
}

TEST_F(DocEntSetTest, LookupsAnswerTheSetAtTheLowerPosition) {
  sets.AddEntitySet(DocEntSetNewSet("ch1.ent"));
  MkShorthand* first = DocEntSetShorthand("e", 101, "first");
  MkShorthand* second = DocEntSetShorthand("e", 101, "second");
  // The entity for position 2 goes in before the one for position 1, so a lookup that went by the
  // order of adding would answer the wrong one.
  EXPECT_EQ(sets.AddEntityToSet(2, MkAdopt(second)), 1);
  EXPECT_EQ(sets.AddEntityToSet(1, MkAdopt(first)), 1);
  // Two sets exist, so positions 3 and 0 lie just outside the valid range on either side.
  EXPECT_EQ(sets.AddEntityToSet(3, MkAdopt(DocEntSetShorthand("x"))), 0);
  EXPECT_EQ(sets.AddEntityToSet(0, MkAdopt(DocEntSetShorthand("x"))), 0);
  std::unique_ptr<MkShorthand> outside(DocEntSetShorthand("x"));

  MkHandle name("e");
  EXPECT_EQ(sets.FindEntity(&name, 101), first);
  EXPECT_EQ(sets.FindEntity(&name, 102), nullptr);
  // Matching goes by what the entity is and not by its address: asked with the one in set 2, it
  // answers its counterpart in set 1.
  EXPECT_EQ(sets.FindMatching(second), first);
  EXPECT_EQ(sets.FindMatching(outside.get()), nullptr);
  ASSERT_NE(sets.ListForType(2, MkEntity::kTypeShorthand), nullptr);
  EXPECT_EQ(sets.ListForType(2, MkEntity::kTypeShorthand)->Count(), 1);
  EXPECT_EQ(sets.ListForType(3, MkEntity::kTypeShorthand), nullptr);
}

// Set 1 is the default set with nothing in it, set 2 holds only a 102 entity, set 3 one of each
// kind and set 4 only a 101 entity. After the purge sets 3 and 4 remain and move up to positions 1
// and 2, and pic is still found although q, from the same set, is gone.
TEST_F(DocEntSetTest, ThePurgeDropsParameterEntitiesAndTheSetsLeftEmpty) {
  sets.AddEntitySet(DocEntSetNewSet("params.ent"));
  sets.AddEntitySet(DocEntSetNewSet("mixed.ent"));
  sets.AddEntitySet(DocEntSetNewSet("last.ent"));
  sets.AddEntityToSet(2, MkAdopt(DocEntSetShorthand("p", 102)));
  sets.AddEntityToSet(3, MkAdopt(DocEntSetShorthand("q", 102)));
  sets.AddEntityToSet(3, MkAdopt(DocEntSetExternal("pic")));
  sets.AddEntityToSet(4, MkAdopt(DocEntSetShorthand("g")));
  sets.PurgeDeleted();
  // The empty default set and the set of parameter entities go; the others keep their order.
  EXPECT_EQ(SetNames(sets), (std::vector<std::string>{"mixed.ent", "last.ent"}));
  MkHandle q("q");
  EXPECT_EQ(sets.FindEntity(&q, 102), nullptr);
  MkHandle pic("pic");
  EXPECT_NE(sets.FindEntity(&pic, 101), nullptr);
}

TEST_F(DocEntSetTest, TheFlagsOfEveryExternalEntityAreSet) {
  sets.AddEntitySet(DocEntSetNewSet("ch1.ent"));
  MkExternalEntity* a = DocEntSetExternal("a");
  MkExternalEntity* b = DocEntSetExternal("b");
  MkShorthand* text = DocEntSetShorthand("t");
  sets.AddEntityToSet(1, MkAdopt(a));
  sets.AddEntityToSet(2, MkAdopt(b));
  sets.AddEntityToSet(2, MkAdopt(text));
  sets.SetFlags(1);
  EXPECT_EQ(a->GetFlag(), 1);
  EXPECT_EQ(b->GetFlag(), 1);
  // The shorthand shares set 2 with b but is not external, so its flag stays as it was created.
  EXPECT_EQ(text->GetFlag(), 0);
  sets.SetFlags(0);
  EXPECT_EQ(b->GetFlag(), 0);
}

// A new list holds just the empty default set, which the purge removes. The lookups must then
// answer 0 or null without relying on a first or last set.
TEST_F(DocEntSetTest, AnEmptyListHasNoLastSet) {
  sets.PurgeDeleted();
  EXPECT_EQ(sets.SetCount(), 0);
  EXPECT_EQ(sets.LastSet(), nullptr);
  MkHandle name("Built-in entities");
  EXPECT_EQ(sets.PositionOfSet(&name), 0);
  EXPECT_EQ(sets.FindEntity(&name, 101), nullptr);
}

TEST_F(DocEntSetTest, AStoredListReadsBackInItsOrderWithItsNumbersAndFlags) {
  sets.AddEntitySet(DocEntSetNewSet("ch1.ent"));
  sets.AddEntitySet(DocEntSetNewSet("ch2.ent"));
  sets.AddEntityToSet(2, MkAdopt(DocEntSetShorthand("one")));
  sets.AddEntityToSet(3, MkAdopt(DocEntSetExternal("two")));
  // The number and the flag are changed on different entries, so values stored under the wrong
  // entry would show up after reading.
  sets.GetSetList()->SetNumberAt(2, 7);
  sets.GetSetList()->SetFlagAt(3, 5);

  std::unique_ptr<MkDocEntSet> read = RoundTrip<MkDocEntSet>(&sets);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(SetNames(*read), (std::vector<std::string>{"Built-in entities", "ch1.ent", "ch2.ent"}));
  EXPECT_EQ(read->GetSetList()->NumberAt(2), 7);
  EXPECT_EQ(read->GetSetList()->FlagAt(1), MkDocEntSet::kDefaultSetFlag);
  EXPECT_EQ(read->GetSetList()->FlagAt(3), 5);
  // The last set is still the document's own.
  EXPECT_EQ(Text(read->LastSet()->GetName()), "ch2.ent");
  MkHandle two("two");
  EXPECT_NE(read->FindEntity(&two, 101), nullptr);
  // Storing the copy again must give the same bytes, which also covers stored fields that the
  // checks above do not look at.
  EXPECT_EQ(Hex(Stored(read.get())), Hex(Stored(&sets)));
}

}  // namespace
