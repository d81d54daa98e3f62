// The keyed lists: lookups by name, number, flag and object, sorted unique
// insertion, add-once, remove against delete, and long lists.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkItem.h"
#include "tests/foundation/base/MkListTestSupport.h"

namespace {

// Each call makes a fresh heap string, because the calls that take a name also take over its
// ownership through the unique_ptr.
std::unique_ptr<std::string> Name(const char* text) { return std::make_unique<std::string>(text); }

// Reads names by 1-based position up to Count. NameAt gives null for an entry without a name, so
// the placeholder "<null>" keeps the comparison from dereferencing it.
std::vector<std::string> IListNames(MkIList& l) {
  std::vector<std::string> out;
  for (int p = 1; p <= l.Count(); ++p) out.push_back(l.NameAt(p) ? *l.NameAt(p) : "<null>");
  return out;
}

class MkIListTest : public ::testing::Test {
 protected:
  MkIListTest() { list.Init(); }
  MkIList list;
  // Members are destroyed in reverse order, so these objects die before `list` while its entries
  // may still point to them. The tests therefore rely on the list's destructor leaving the objects
  // alone.
  Counted a, b, c;
};

TEST_F(MkIListTest, InsertSortedByNameKeepsByteOrderAndRefusesDuplicates) {
  struct Case {
    const char* name;
    int result;
    int position;  // where it is afterwards; 0 when refused
  } cases[] = {{"c", 1, 2}, {"a", 1, 1}, {"e", 1, 3}, {"b", 0, 0}, {"B", 1, 1}, {"d", 0, 0}};
  // Each case starts again from [b, d]. For example "B" is byte 0x42 and sorts before "b" at 0x62,
  // so it lands at position 1 and is no duplicate, while "e" goes behind d to position 3.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MkIList l;
    l.Init();
    l.InsertSortedByName(Name("b"), 1, nullptr);
    l.InsertSortedByName(Name("d"), 2, nullptr);
    // The number 9 marks the new entry, since b and d carry 1 and 2. Reading it back at the
    // expected position proves that the new entry landed there.
    EXPECT_EQ(l.InsertSortedByName(Name(k.name), 9, &a), k.result);
    if (k.result) {
      EXPECT_EQ(l.PositionOfName(k.name), k.position);
      EXPECT_EQ(l.NumberAt(k.position), 9);
      EXPECT_EQ(l.Count(), 3);
    } else {
      EXPECT_EQ(IListNames(l), (std::vector<std::string>{"b", "d"}));
    }
  }
}

TEST_F(MkIListTest, InsertSortedByNameIntoEmptyAndHighBytes) {
  EXPECT_EQ(list.InsertSortedByName(Name("\xC3\xA9t\xC3\xA9"), 1, nullptr), 1);
  EXPECT_EQ(list.InsertSortedByName(Name("zeta"), 2, nullptr), 1);
  EXPECT_EQ(list.InsertSortedByName(Name("Alpha"), 3, nullptr), 1);
  // Bytes compare unsigned: 0xC3 sorts after 'z'.
  EXPECT_EQ(IListNames(list), (std::vector<std::string>{"Alpha", "zeta", "\xC3\xA9t\xC3\xA9"}));
  // A null name has no place in the order and is refused with 0, the same answer a duplicate gets.
  EXPECT_EQ(list.InsertSortedByName(nullptr, 4, nullptr), 0);
}

// Uniqueness here is judged by the object and not by the name. A second "b" is accepted and goes
// in front of the first, moving &a from position 1 to 2, while the unused name "x" is refused
// because &a is already in the list.
TEST_F(MkIListTest, InsertSortedUniqueObjectGoesBeforeEqualNames) {
  list.InsertSortedByName(Name("b"), 1, &a);
  list.InsertSortedByName(Name("d"), 2, &b);
  EXPECT_EQ(list.InsertSortedUniqueObject(Name("b"), 3, &c), 1);
  EXPECT_EQ(list.ObjectAt(1), &c);
  EXPECT_EQ(list.ObjectAt(2), &a);
  EXPECT_EQ(list.InsertSortedUniqueObject(Name("x"), 4, &a), 0);
  EXPECT_EQ(list.InsertSortedUniqueObject(Name("e"), 5, &b), 0);  // b already held
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(MkIListTest, AddOnceOperations) {
  // AddNameObject compares the name alone, so a different object under the same name is still
  // refused.
  EXPECT_EQ(list.AddNameObject(Name("x"), &a), 1);
  EXPECT_EQ(list.AddNameObject(Name("x"), &b), 0);
  EXPECT_EQ(list.Count(), 1);

  MkIList numbered;
  numbered.Init();
  numbered.AddNameNumberObject(Name("x"), 1, &a);
  // With a number in the call, name and number together form the key. (x, 1) and (x, 2) can stand
  // side by side, but a second (x, 2) is refused although its flag and object are new.
  EXPECT_EQ(numbered.AddNameNumberObject(Name("x"), 2, &b), 1);
  EXPECT_EQ(numbered.AddNameNumberFlagObject(Name("x"), 2, 7, &c), 0);
  EXPECT_EQ(numbered.AddNameObjectUniqueObject(Name("y"), &a), 0);  // a already held
  EXPECT_EQ(numbered.AddNumber(1), 0);
  EXPECT_EQ(numbered.AddNumber(3), 1);
  // The three entries are (x, 1), (x, 2) and the bare number 3. The refused calls left nothing
  // behind.
  EXPECT_EQ(numbered.Count(), 3);

  auto* entry = new MkItem(Name("e"), 5, &c);
  // AppendItemUnique goes by the entry's own address. Its object and number play no part in the
  // refusal here, which comes from passing the same pointer twice.
  EXPECT_EQ(numbered.AppendItemUnique(entry), 1);
  EXPECT_EQ(numbered.AppendItemUnique(entry), 0);
  EXPECT_EQ(numbered.PositionOfItem(entry), 4);
}

TEST_F(MkIListTest, LookupsByEveryField) {
  // Two entries share the name "two" and differ in number, flag and object. This separates a
  // lookup by name, which stops at the first match (2), from one by name and number, which goes on
  // to position 3.
  list.Append(new MkItem(Name("one"), 10, 0x41, &a));
  list.Append(new MkItem(Name("two"), 20, 0x42, &b));
  list.Append(new MkItem(Name("two"), 30, 0x43, &c));
  list.AppendNumber(40);  // no name
  EXPECT_EQ(list.PositionOfName("two"), 2);
  EXPECT_EQ(list.PositionOfName("TWO"), 0);
  EXPECT_EQ(list.PositionOfName(""), 0);  // a nameless entry never equals a name
  EXPECT_EQ(list.PositionOfNumber(30), 3);
  EXPECT_EQ(list.PositionOfFlag(0x42), 2);
  EXPECT_EQ(list.PositionOfNameNumber("two", 30), 3);
  // Both values exist, but in different entries. A match needs them in the same one.
  EXPECT_EQ(list.PositionOfNameNumber("one", 30), 0);
  EXPECT_EQ(list.PositionOfObject(&c), 3);
  EXPECT_EQ(list.ItemForNumber(20)->GetObject(), &b);
  EXPECT_EQ(list.ItemForName("nope"), nullptr);
  EXPECT_EQ(list.ObjectForName("one"), &a);
  EXPECT_EQ(list.ObjectForNameNumber("two", 30), &c);
  // The entry numbered 40 exists but holds no object, so null from this lookup does not prove that
  // the number is absent.
  EXPECT_EQ(list.ObjectForNumber(40), nullptr);
  EXPECT_EQ(list.IndexOf(&b), 2);  // by object
  EXPECT_TRUE(list.HasName("one"));
  EXPECT_FALSE(list.HasNumber(11));
  EXPECT_EQ(list.FlagAt(3), 0x43);
  EXPECT_EQ(list.NameAt(9), nullptr);
  // Positions outside the list read as zero or null instead of failing, so a caller cannot tell
  // them from an entry that holds those values.
  EXPECT_EQ(list.NumberAt(0), 0);
  EXPECT_EQ(list.ObjectAt(-1), nullptr);
  list.SetNumberAt(9, 5);  // nothing
  list.SetFlagAt(1, 0x7A);
  EXPECT_EQ(list.FlagAt(1), 0x7A);
}

TEST_F(MkIListTest, RemoveKeepsTheObjectDeleteDeletesIt) {
  int deaths = 0;
  Counted* o1 = new Counted(&deaths);
  Counted* o2 = new Counted(&deaths);
  list.AppendObject(o1);
  list.AppendObject(o2);
  // RemoveObject drops the entry only, so ownership of o1 stays with the test, which deletes it at
  // the end. DeleteAt takes the object along with the entry, so o2 must not be touched after it.
  EXPECT_EQ(list.RemoveObject(o1), 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.DeleteAt(1), 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(list.DeleteAt(1), 0);
  delete o1;
}

TEST_F(MkIListTest, GenericRemovalsLookEntriesUpByObject) {
  int deaths = 0;
  Counted* o = new Counted(&deaths);
  list.AppendObject(&a);
  list.AppendObject(o);
  list.AppendObject(&b);
  EXPECT_EQ(list.Remove(&a), 1);
  // Unlike DestroyObject on MkList, which deletes the object, this one leaves it alive. The caller
  // still has to delete it.
  EXPECT_EQ(list.DestroyObject(o), 1);  // the entry goes, the object stays
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.ObjectAt(1), &b);
  delete o;
}

TEST_F(MkIListTest, DeleteAllDeletesObjectsEntriesAndListAndClearsThePointer) {
  int deaths = 0;
  auto* l = new MkIList;
  l->Init();
  for (int i = 0; i < 3; ++i) l->AppendNumberObject(i, new Counted(&deaths));
  l->AppendNumber(99);  // no object
  // The pointer is passed by reference and set to null, so the second call below meets a null list
  // and not a dangling one.
  MkIList::DeleteAll(l);
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(l, nullptr);
  MkIList::DeleteAll(l);  // a null list is nothing to do
}

TEST_F(MkIListTest, DeleteAllWithNumberAndNumberedRemovals) {
  int deaths = 0;
  list.AppendNumberObject(1, new Counted(&deaths));
  list.AppendNumberObject(2, &a);
  list.AppendNumberObject(1, new Counted(&deaths));
  list.AppendNumberObject(1, nullptr);
  // The result says whether anything was deleted, not how many. Three entries numbered 1 go, yet
  // the answer is 1, and only two deaths are counted because the third entry holds no object.
  EXPECT_EQ(list.DeleteAllWithNumber(1), 1);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.DeleteAllWithNumber(1), 0);
  EXPECT_EQ(list.RemoveNumber(2), 1);
  EXPECT_EQ(list.RemoveByNumber(2), 0);
  EXPECT_EQ(list.Count(), 0);
}

// In {10, 11, 12, 13} the number 13 stands at 13 - 10 + 1 = 4. In {10, 12, 13} the same sum gives
// 4 in a list of three, while the entry is at 3, so a gap must not spoil the answer. The last two
// cases ask for numbers below and far above those held.
TEST_F(MkIListTest, ObjectForNumberFast) {
  struct Case {
    std::vector<int> numbers;
    int wanted;
    int position;  // of the expected entry, 0 for none
  } cases[] = {{{10, 11, 12, 13}, 13, 4}, {{10, 12, 13}, 13, 3}, {{}, 13, 0},
               {{10, 11}, 10, 1},         {{10, 11}, 9, 0},     {{10, 11}, 2000000000, 0}};
  for (const Case& k : cases) {
    MkIList l;
    l.Init();
    // The objects live on the heap one by one, so the pointers given to the list stay valid when
    // this vector grows.
    std::vector<std::unique_ptr<Counted>> objects;
    for (int n : k.numbers) {
      objects.push_back(std::make_unique<Counted>());
      l.AppendNumberObject(n, objects.back().get());
    }
    vinstance* want = k.position ? objects[k.position - 1].get() : nullptr;
    EXPECT_EQ(l.ObjectForNumberFast(k.wanted), want);
  }
}

TEST_F(MkIListTest, RenumberAndPops) {
  for (int i = 0; i < 4; ++i) list.AppendNumber(0);
  list.Renumber(100);
  // Renumber gives position p the number 100 + p - 1, which is 99 + p.
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(list.NumberAt(p), 99 + p);
  EXPECT_EQ(list.PopFirstNumber(), 100);

  MkIList objects;
  objects.Init();
  EXPECT_EQ(objects.PopFirstObject(), nullptr);
  // An empty list answers 0, which is also a number an entry may hold. Count is what tells the two
  // apart.
  EXPECT_EQ(objects.PopFirstNumber(), 0);
  objects.AppendObject(&a);
  objects.AppendObject(&b);
  EXPECT_EQ(objects.PopFirstObject(), &a);
  EXPECT_EQ(objects.Count(), 1);
  EXPECT_EQ(objects.ObjectAt(1), &b);
}

TEST_F(MkIListTest, PushAndPrependPutANewEntryFirst) {
  list.AppendObject(&a);
  list.Push(&b);
  list.PrependNumberObject(7, &c);
  // The list is [c, b, a] at this point, so position 4 is Count + 1 and the insertion appends.
  // Position 9 would leave a gap and is ignored.
  list.InsertNumberObjectAt(4, 8, &a);
  list.InsertNumberObjectAt(9, 9, &a);  // outside: nothing
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.ObjectAt(1), &c);
  EXPECT_EQ(list.ObjectAt(2), &b);
  EXPECT_EQ(list.NumberAt(4), 8);
}

TEST_F(MkIListTest, AListViewShowsTheNames) {
  list.AppendName(Name("first"));
  list.AppendNumber(2);
  list.AppendName(Name("third"));
  // Rows count from 0 while list positions count from 1, so row 0 shows position 1. A nameless
  // entry and a row outside the list both give null.
  EXPECT_STREQ(list.GetCellText(0, 0), "first");
  EXPECT_EQ(list.GetCellText(1, 0), nullptr);
  EXPECT_STREQ(static_cast<const char*>(list.GetCellContent(2, 0)), "third");
  EXPECT_EQ(list.GetCellText(3, 0), nullptr);
  EXPECT_EQ(list.GetCellText(-1, 0), nullptr);
}

TEST_F(MkIListTest, DeletingTheListLeavesObjectsAlive) {
  int deaths = 0;
  // The object is on the stack, so a list that deleted it would destroy it twice. The count is
  // read before the object's own destructor runs.
  Counted o(&deaths);
  auto* l = new MkIList;
  l->Init();
  l->AppendNumberObject(1, &o);
  l->AddNameObject(Name("n"), &o);
  MkList::DeleteList(l);
  EXPECT_EQ(deaths, 0);
}

// The membership tests and the add-once operations keep full positions: a
// list past 32767 entries still finds what it holds.
TEST_F(MkIListTest, TestsAndAddOnceBeyondSixteenBitPositions) {
  constexpr int kCount = 40000;
  // Number n sits at position n + 1, so 33000 is found at 33001, beyond the signed 16-bit limit.
  for (int i = 0; i < kCount; ++i) list.AppendNumber(i);
  EXPECT_TRUE(list.HasNumber(kCount - 1));
  EXPECT_EQ(list.AddNumber(33000), 0);
  EXPECT_EQ(list.Count(), kCount);
  list.AppendNumberObject(kCount, &a);
  EXPECT_TRUE(list.HasObject(&a));
  EXPECT_EQ(list.Remove(&a), 1);
  EXPECT_FALSE(list.HasObject(&a));
  EXPECT_EQ(list.RemoveNumber(32768), 1);
  // Removing 32768 from position 32769 moves the rest down by one, so 32769 now stands there.
  EXPECT_EQ(list.NumberAt(32769), 32769);
}

TEST(MkItemTest, FieldsCloneAndNameOwnership) {
  Counted object;
  MkItem entry(std::make_unique<std::string>("name"), 5, 0x21, &object);
  EXPECT_EQ(*entry.GetName(), "name");
  EXPECT_EQ(entry.GetNumber(), 5);
  EXPECT_EQ(entry.GetFlag(), 0x21);
  EXPECT_EQ(entry.GetObject(), &object);
  EXPECT_EQ(entry.GetClassId(), 9999);

  MkItem* copy = entry.Clone();
  // A clone has its own copy of the name but shares the object. Deleting the clone must therefore
  // leave the original's name readable.
  EXPECT_NE(copy->GetName(), entry.GetName());
  EXPECT_EQ(*copy->GetName(), "name");
  EXPECT_EQ(copy->GetObject(), &object);
  delete copy;
  EXPECT_EQ(*entry.GetName(), "name");

  // Reset leaves the old name to its other holder.
  std::unique_ptr<std::string> held(entry.GetName());
  // Reset clears name and object along with setting the number. `held` now owns the string, so
  // reading it afterwards works only because Reset does not free it.
  entry.Reset(static_cast<std::int32_t>(3));
  EXPECT_EQ(entry.GetName(), nullptr);
  EXPECT_EQ(entry.GetNumber(), 3);
  EXPECT_EQ(entry.GetObject(), nullptr);
  EXPECT_EQ(*held, "name");

  // The argument's type chooses the field: a std::uint8_t sets the flag and leaves the number at
  // 0.
  MkItem flagOnly(static_cast<std::uint8_t>('k'));
  EXPECT_EQ(flagOnly.GetFlag(), 'k');
  EXPECT_EQ(flagOnly.GetNumber(), 0);
}

TEST(MkItemTest, NameOrderIsUnsignedBytewise) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {{"B", "a", -1}, {"a", "a", 0}, {"ab", "a", 1}, {"", "a", -1}, {"\xFF", "z", 1}};
  for (const Case& c : cases) {
    int got = MkItem::CompareNames(c.a, c.b);
    // Only the sign of the result is relied on, so it is reduced to -1, 0 or 1 before comparing.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
}

class MkIListExtTest : public ::testing::Test {
 protected:
  MkIListExtTest() { list.Init(); }
  MkIListExt list;
  Counted a, b, c;
};

// Searches in this class move the list's own cursor, so a lookup made in the middle of a walk
// changes where the walk goes on.
TEST_F(MkIListExtTest, LookupsWalkWithTheCursor) {
  list.AppendNumberObject(1, &a);
  list.AppendNumberObject(2, &b);
  list.AppendNumberObject(3, &c);
  EXPECT_EQ(list.PositionOfObject(&b), 2);
  EXPECT_EQ(list.CursorIndex(), 2);  // the search left the cursor there
  EXPECT_EQ(list.ObjectForNumber(3), &c);
  EXPECT_EQ(list.EntryForNumber(4), nullptr);
  EXPECT_EQ(list.EntryForObject(&a)->GetNumber(), 1);
  EXPECT_EQ(list.IndexOf(&c), 3);
  EXPECT_EQ(list.IndexOfEntry(list.EntryAt(2)), 2);
  EXPECT_EQ(list.ObjectAt(4), nullptr);
  EXPECT_EQ(list.NumberAt(2), 2);
  EXPECT_EQ(list.LastNumber(), 3);
  EXPECT_EQ(list.LastObject(), &c);
}

// A null entry reads as the end of the list to a search, which hides everything behind it: number
// 3 is not found although it is at position 3. Access by position does not walk and still reaches
// it.
TEST_F(MkIListExtTest, SearchesStopAtANullEntry) {
  list.AppendNumberObject(1, &a);
  list.Append(nullptr);
  list.AppendNumberObject(3, &c);
  EXPECT_EQ(list.ObjectForNumber(3), nullptr);
  EXPECT_EQ(list.PositionOfObject(&c), 0);
  EXPECT_EQ(list.ObjectAt(3), &c);  // by position it is there
}

TEST_F(MkIListExtTest, EmptyListAnswers) {
  EXPECT_EQ(list.LastNumber(), 0);
  EXPECT_EQ(list.LastObject(), nullptr);
  EXPECT_EQ(list.PopFirstObject(), nullptr);
  EXPECT_EQ(list.DeleteAt(1), 0);
  EXPECT_EQ(list.RemoveObject(&a), 0);
}

TEST_F(MkIListExtTest, RemoveAndDeleteReachWhatTheySay) {
  int deaths = 0;
  Counted* d1 = new Counted(&deaths);
  Counted* d2 = new Counted(&deaths);
  list.AppendObject(&a);
  list.AppendObject(d1);
  list.AppendObject(d2);
  list.AppendObject(&b);
  list.Push(&c);  // [c a d1 d2 b]
  EXPECT_EQ(list.RemoveObject(&a), 1);
  EXPECT_EQ(list.RemoveEntry(list.EntryAt(1)), 1);  // c's entry
  // After the two removals the list is [d1, d2, b], so this range covers exactly the two counted
  // objects and leaves b.
  EXPECT_EQ(list.DeleteRange(1, 2), 2);              // d1, d2
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.PopFirstObject(), &b);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(MkIListExtTest, DeleteWithObjectsClearsThePointer) {
  int deaths = 0;
  auto* l = new MkIListExt;
  l->Init();
  l->AppendObject(new Counted(&deaths));
  // An entry without an object among the others checks that deletion passes over it and goes on to
  // the next.
  l->AppendNumber(4);
  l->AppendObject(new Counted(&deaths));
  MkIListExt::DeleteWithObjects(l);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(l, nullptr);
}

}  // namespace
