// Short reference maps and use maps: numbering, one map per name and one pair per entity, and
// the stored forms read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkSGMLShortRef.h"
#include "dtd/MkShortRef.h"
#include "dtd/MkShortRefMap.h"
#include "dtd/MkShortRefSet.h"
#include "dtd/MkUseMap.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/managers/MkShortRefMgr.h"
#include "tests/dtd/MkDtdModelSupport.h"

namespace {
// The delimiter goes in first, but the pair is known by its entity: the tests below read the
// entity back through GetName and the delimiter through GetMapping.
MkOwner<MkShortRefMap> Pair(const char* delimiter, const char* entity) {
  return MkMake<MkShortRefMap>(MkMake<MkHandle>(delimiter), MkMake<MkHandle>(entity));
}

// Positions count from 1, so the first pair is EntryOf(map, 1). The cast is not checked: the
// position has to hold an MkShortRefMap.
MkShortRefMap* EntryOf(MkShortRef* map, std::int32_t position) {
  return static_cast<MkShortRefMap*>(map->GetEntries()->ObjectAt(position));
}

// What the SGML declaration checks do with SHORTREF and USEMAP declarations.
class ShortRefTest : public ::testing::Test {
 protected:
  // A fresh, initialised manager for each test is what lets the tests expect fixed numbers such as
  // 1000 and 1001.
  ShortRefTest() { manager.Init(); }

  // Builds the map completely before handing it over, since the local owner is empty after the
  // move. AddShortRef decides whether the map stays; a name it already holds is dropped there
  // without any sign to this helper.
  void ShortRefDeclaration(const char* name,
                           std::initializer_list<std::pair<const char*, const char*>> pairs) {
    MkOwner<MkShortRef> map =
        manager.NewShortRef(MkMake<MkHandle>(name), MkMake<MkIList, MkEnd::WithObjects>());
    for (const auto& [delimiter, entity] : pairs) map->AddMapEntry(Pair(delimiter, entity));
    manager.AddShortRef(std::move(map));
  }
  void UseMapDeclaration(const char* map, std::initializer_list<const char*> elements) {
    // This list carries bare element names, whereas the entry list above is made to hold objects.
    MkOwner<MkIList> list = MkMake<MkIList>();
    for (const char* element : elements) list->AppendName(std::make_unique<std::string>(element));
    manager.AddUseMap(manager.NewUseMap(MkMake<MkHandle>(map), std::move(list), MkUseMap::kFlagUsed));
  }

  MkShortRefMgr manager;
};

// Numbers are given out when an object is made, not when it is added: nothing is added here, yet
// the second map gets 1001. Use maps have their own counter, so the two maps before it do not move
// its 2000.
TEST_F(ShortRefTest, AFreshManagerNumbersMapsFrom1000AndUseMapsFrom2000) {
  MkOwner<MkShortRef> map = manager.NewShortRef();
  MkOwner<MkShortRef> next = manager.NewShortRef(MkMake<MkHandle>("m"));
  MkOwner<MkUseMap> use = manager.NewUseMap();
  EXPECT_EQ(map->GetNumber(), 1000);
  EXPECT_EQ(next->GetNumber(), 1001);
  EXPECT_EQ(use->GetNumber(), 2000);
  EXPECT_EQ(use->GetFlag(), 1);
  EXPECT_EQ(use->GetElementList(), nullptr);
  ASSERT_NE(map->GetEntries(), nullptr);
  EXPECT_EQ(map->GetEntries()->Count(), 0);
}

// NewShortRef spends a number before AddShortRef sees that the name is taken. The first "table"
// keeps 1000, the dropped one used up 1001, and the next map gets 1002.
TEST_F(ShortRefTest, ASecondMapOfTheSameNameIsNumberedButNotKept) {
  ShortRefDeclaration("table", {{"&#TAB;", "tab"}});
  ShortRefDeclaration("table", {{"&#RS;", "line"}});
  MkIList* maps = manager.GetShortRefs()->GetMaps();
  ASSERT_EQ(maps->Count(), 1);
  auto* kept = static_cast<MkShortRef*>(maps->ObjectAt(1));
  EXPECT_EQ(kept->GetNumber(), 1000);
  // The entry is still "tab", so the second declaration neither replaced the first nor was merged
  // into it.
  EXPECT_EQ(Text(EntryOf(kept, 1)->GetName()), "tab");
  MkOwner<MkShortRef> third = manager.NewShortRef();
  EXPECT_EQ(third->GetNumber(), 1002);
}

// Pairs are compared by entity, not by delimiter. The third pair has a new delimiter but repeats
// "quote", so two pairs stay and "quote" keeps the double quote it was given first.
TEST_F(ShortRefTest, AMapKeepsTheFirstPairOfAnEntity) {
  ShortRefDeclaration("m", {{"\"", "quote"}, {"-", "dash"}, {"'", "quote"}});
  auto* map = static_cast<MkShortRef*>(manager.GetShortRefs()->GetMaps()->ObjectAt(1));
  ASSERT_EQ(map->GetEntries()->Count(), 2);
  EXPECT_EQ(Text(EntryOf(map, 1)->GetMapping()), "\"");
  EXPECT_EQ(Text(EntryOf(map, 2)->GetName()), "dash");
  // A null pair is refused with 0.
  EXPECT_EQ(map->AddMapEntry(nullptr), 0);
}

TEST_F(ShortRefTest, ASetReadBackHoldsTheMapsWithTheirPairsAndTheUseMapsByName) {
  ShortRefDeclaration("m1", {{"\"", "quote"}, {"-", "dash"}});
  ShortRefDeclaration("m2", {});
  UseMapDeclaration("m1", {"p", "q"});

  std::unique_ptr<MkShortRefSet> read = RoundTrip<MkShortRefSet>(manager.GetShortRefs());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetMaps()->Count(), 2);
  auto* m1 = static_cast<MkShortRef*>(read->GetMaps()->ObjectAt(1));
  EXPECT_EQ(Text(m1->GetName()), "m1");
  EXPECT_EQ(m1->GetNumber(), 1000);
  ASSERT_EQ(m1->GetEntries()->Count(), 2);
  // The entry list can be searched by name again after reading: the second entry is listed under
  // its entity, not its delimiter.
  EXPECT_EQ(*m1->GetEntries()->NameAt(2), "dash");
  EXPECT_EQ(Text(EntryOf(m1, 2)->GetMapping()), "-");
  // A map without pairs is stored too and keeps its number.
  EXPECT_EQ(static_cast<MkShortRef*>(read->GetMaps()->ObjectAt(2))->GetNumber(), 1001);

  ASSERT_EQ(read->GetUseMaps()->Count(), 1);
  auto* use = static_cast<MkUseMap*>(read->GetUseMaps()->ObjectAt(1));
  EXPECT_EQ(Text(use->GetName()), "m1");
  // Only the declaration part of a use map is stored.
  EXPECT_EQ(use->GetNumber(), 777);
  EXPECT_EQ(use->GetElementList(), nullptr);
}

TEST(MkShortRefSet, NamesStoredTwiceKeepTheirFirstObject) {
  MkShortRefSet set;
  set.Init();
  // The stream holds two maps named "m" (numbers 1 and 2) and no use maps.
  MkShortRef first(MkMake<MkHandle>("m"), 1);
  MkShortRef second(MkMake<MkHandle>("m"), 2);
  // The set's own bytes are spelled out around two maps stored separately, because AddShortRef
  // would not let a repeated name into a set.
  std::string bytes =
      "21 00 00 00 DF 00 02 00 00 00 " + Hex(Stored(&first)) + " " + Hex(Stored(&second)) + " 00 00 00 00";
  MemoryStream stream(FromHex(bytes));
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  auto* read = vcast<MkShortRefSet>(object.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetMaps()->Count(), 1);
  EXPECT_EQ(static_cast<MkShortRef*>(read->GetMaps()->ObjectAt(1))->GetNumber(), 1);
  // The map that is not kept must still be read to its end, or whatever follows in the stream
  // would be read from the wrong place.
  EXPECT_TRUE(stream.AtEnd());
}

TEST(MkShortRefMap, TheNameIsStoredBeforeTheMapping) {
  MkOwner<MkShortRefMap> pair = Pair("-", "dash");
  // The constructor takes the delimiter first, while the stored form has the entity first. A round
  // trip alone would still pass if reader and writer swapped the order together; the literal bytes
  // would not.
  EXPECT_EQ(Hex(Stored(pair.get())),
            "21 00 00 00 DE 00 21 00 00 00 BA 00 04 00 00 00 64 61 73 68 21 00 00 00 BA 00 01 00 00 00 2D");
  std::unique_ptr<MkShortRefMap> read = RoundTrip<MkShortRefMap>(pair.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Text(read->GetName()), "dash");
  EXPECT_EQ(Text(read->GetMapping()), "-");
}

TEST(MkShortRefMgr, TheSetCanBeHandedToTheDTDModelsKeeper) {
  MkShortRefMgr manager;
  manager.Init();
  // Taking the set moves ownership out and leaves the manager with null, so the add calls further
  // down have to cope without a set.
  MkOwner<MkShortRefSet> taken = manager.TakeShortRefs();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(manager.GetShortRefs(), nullptr);
  // Without a set the manager keeps nothing it is given.
  manager.AddShortRef(manager.NewShortRef(MkMake<MkHandle>("m")));
  manager.AddUseMap(manager.NewUseMap());
  EXPECT_EQ(MkShortRefMgr::kControlType, 40);
}

TEST(MkShortRef, TheFactoryBuildsTheStoredClassesOnly) {
  for (std::int16_t id : {221, 222, 223, 245}) EXPECT_TRUE(MkBuildsClassId(id)) << id;
  MkSGMLShortRef marker;
  marker.Init();
  EXPECT_EQ(marker.GetClassId(), 9999);
}
}  // namespace
