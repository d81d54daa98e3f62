// The ordered lists MkList and MkListExt: 1-based positions, out-of-range
// answers, remove against destroy, ranges, RemoveFrom, long lists, the walk.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/MkList.h"
#include "foundation/base/MkListExt.h"
#include "tests/foundation/base/MkListTestSupport.h"

namespace {

// The two classes name two operations differently; the rest is shared.
template <class L>
struct Ops;
template <>
struct Ops<MkList> {
  static vinstance* Get(MkList& l, int p) { return l.GetAt(p); }
  // The position comes first in both checked insertions, whereas InsertAt takes the object first.
  static void InsertChecked(MkList& l, int p, vinstance* o) { l.InsertAtIndex(p, o); }
  // The list deletes itself here, so it must come from new and must not be used afterwards.
  static void DestroyWithSelf(MkList* l) { l->DestroyWithEntries(); }
};
template <>
struct Ops<MkListExt> {
  static vinstance* Get(MkListExt& l, int p) { return l.At(p); }
  static void InsertChecked(MkListExt& l, int p, vinstance* o) { l.InsertAtChecked(p, o); }
  static void DestroyWithSelf(MkListExt* l) { l->DestroyAllAndSelf(); }
};

// Runs every test below once for each list type. Since the base class depends on the type
// parameter, the tests have to reach its members through `this->` or TestFixture.
template <class L>
class OrderedListTest : public ::testing::Test {
 protected:
  using O = Ops<L>;
  OrderedListTest() { list.Init(); }
  // Objects w, x, y, z (indexes 0..3), appended in that order.
  void Fill(int n = 4) {
    // Only raw pointers go into the list and `obj` keeps ownership, so a test on these objects
    // must use the Remove calls and not the Destroy ones. n may be at most 4, the size of `obj`.
    for (int i = 0; i < n; ++i) list.Append(obj[i].get());
  }
  std::vector<vinstance*> Entries() {
    std::vector<vinstance*> out;
    for (int p = 1; p <= list.Count(); ++p) out.push_back(O::Get(list, p));
    return out;
  }
  vinstance* o(int i) { return obj[i].get(); }

  int deaths = 0;
  std::unique_ptr<Counted> obj[4] = {std::make_unique<Counted>(), std::make_unique<Counted>(),
                                     std::make_unique<Counted>(), std::make_unique<Counted>()};
  // Declared after `obj`, so the list is destroyed first, while its objects still exist.
  L list;
};

using ListTypes = ::testing::Types<MkList, MkListExt>;
TYPED_TEST_SUITE(OrderedListTest, ListTypes);

TYPED_TEST(OrderedListTest, EmptyListAnswersNullAndZero) {
  auto& l = this->list;
  EXPECT_EQ(l.First(), nullptr);
  EXPECT_EQ(l.Last(), nullptr);
  EXPECT_EQ(TestFixture::O::Get(l, 1), nullptr);
  EXPECT_EQ(l.RemoveFirst(), nullptr);
  EXPECT_EQ(l.RemoveLast(), nullptr);
  // The 1 reports success and is no count, as an empty list gives it too.
  EXPECT_EQ(l.DestroyAll(), 1);
  EXPECT_EQ(l.IndexOf(this->o(0)), 0);
  EXPECT_EQ(l.Count(), 0);
}

TYPED_TEST(OrderedListTest, PositionsOutsideTheListChangeNothing) {
  this->Fill();
  auto& l = this->list;
  // Position 5 is Count + 1. It is valid for a checked insertion but not for reading or removing.
  for (int p : {0, -1, 5, 1000}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(TestFixture::O::Get(l, p), nullptr);
    EXPECT_EQ(l.DestroyAt(p), 0);
    EXPECT_EQ(l.RemoveAt(p), nullptr);
    EXPECT_EQ(l.Count(), 4);
  }
  EXPECT_EQ(this->deaths, 0);
  EXPECT_EQ(l.First(), this->o(0));
  EXPECT_EQ(l.Last(), this->o(3));
  EXPECT_EQ(TestFixture::O::Get(l, 3), this->o(2));
}

TYPED_TEST(OrderedListTest, CheckedInsertionAcceptsOnlyOneToCountPlusOne) {
  struct Case {
    int position;
    int count;      // afterwards
    int landsAt;    // 0: not inserted
  } cases[] = {{0, 2, 0}, {1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {4, 2, 0}, {-1, 2, 0}};
  // In a list of two, position 3 is Count + 1 and appends, while 4 would leave a gap and is
  // refused. IndexOf answers 0 for an absent object, so landsAt can be compared directly in the
  // refused cases too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    TypeParam l;
    l.Init();
    l.Append(this->o(0));
    l.Append(this->o(1));
    TestFixture::O::InsertChecked(l, c.position, this->o(2));
    EXPECT_EQ(l.Count(), c.count);
    EXPECT_EQ(l.IndexOf(this->o(2)), c.landsAt);
  }
}

TYPED_TEST(OrderedListTest, PrependAndPushPutAtPositionOne) {
  auto& l = this->list;
  l.Append(this->o(0));
  l.Prepend(this->o(1));
  l.Push(this->o(2));
  // The list grows from [w] to [x, w] and then [y, x, w], each new entry pushing the earlier ones
  // back.
  EXPECT_EQ(this->Entries(), (std::vector<vinstance*>{this->o(2), this->o(1), this->o(0)}));
}

TYPED_TEST(OrderedListTest, RemoveTakesTheFirstOccurrenceAndKeepsTheObject) {
  auto& l = this->list;
  l.Append(this->o(0));
  l.Append(this->o(1));
  l.Append(this->o(0));
  // [w, x, w] becomes [x, w]: one call takes one occurrence, so removing an object held twice
  // needs two calls.
  EXPECT_EQ(l.Remove(this->o(0)), 1);
  EXPECT_EQ(this->Entries(), (std::vector<vinstance*>{this->o(1), this->o(0)}));
  EXPECT_EQ(l.Remove(this->o(0)), 1);
  EXPECT_EQ(l.Remove(this->o(0)), 0);
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(this->deaths, 0);
}

TYPED_TEST(OrderedListTest, RemoveRangeStopsAtTheEnd) {
  this->Fill();
  // The result is the number really taken. From position 2 of four entries only three can go,
  // whatever larger value was asked for.
  EXPECT_EQ(this->list.RemoveRange(2, 10), 3);
  EXPECT_EQ(this->Entries(), (std::vector<vinstance*>{this->o(0)}));
}

TYPED_TEST(OrderedListTest, DestroyRangeDeletesObjectsAndSkipsNullEntries) {
  int deaths = 0;
  auto& l = this->list;
  l.Append(new Counted(&deaths));
  l.Append(nullptr);
  l.Append(new Counted(&deaths));
  // The null entry counts among the three removed, though only two objects die.
  EXPECT_EQ(l.DestroyRange(1, 3), 3);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(l.Count(), 0);
}

TYPED_TEST(OrderedListTest, DestroyVariantsDeleteExactlyTheirEntries) {
  int deaths = 0;
  auto& l = this->list;
  Counted* a = new Counted(&deaths);
  Counted* b = new Counted(&deaths);
  Counted* c = new Counted(&deaths);
  Counted* d = new Counted(&deaths);
  for (Counted* x : {a, b, c, d}) l.Append(x);
  EXPECT_EQ(l.DestroyObject(b), 1);
  EXPECT_EQ(deaths, 1);
  // Null matches nothing here, as the list holds no null entry, and the remaining objects stay as
  // they are.
  EXPECT_EQ(l.DestroyObject(nullptr), 0);
  EXPECT_EQ(l.DestroyFirst(), 1);  // a
  EXPECT_EQ(l.DestroyLast(), 1);   // d
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(l.First(), c);
  EXPECT_EQ(l.DestroyAll(), 1);
  EXPECT_EQ(deaths, 4);
  EXPECT_EQ(l.Count(), 0);
}

// Let p be the reference's position, or the one behind it when `after` is true. The call takes
// Count - p entries starting at p, so the last entry stays. For x in [w, x, y, z], p is 2 and x
// and y go; with `after`, p is 3 and only y goes.
TYPED_TEST(OrderedListTest, RemoveFromTakesCountMinusPEntries) {
  struct Case {
    int reference;  // index into w x y z, -1: an object not in the list
    bool after;
    int removed;
    std::vector<int> left;
  } cases[] = {
      {1, false, 2, {0, 3}},        // [w, z]
      {1, true, 1, {0, 1, 3}},      // [w, x, z]
      {0, false, 3, {3}},           // the last entry is never taken
      {3, false, 0, {0, 1, 2, 3}},  // n = 0
      {-1, true, 0, {0, 1, 2, 3}},  // absent: unchanged
  };
  Counted stranger;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    TypeParam l;
    l.Init();
    for (int i = 0; i < 4; ++i) l.Append(this->o(i));
    vinstance* ref = c.reference < 0 ? &stranger : this->o(c.reference);
    EXPECT_EQ(l.RemoveFrom(ref, c.after, false), c.removed);
    std::vector<vinstance*> want;
    for (int i : c.left) want.push_back(this->o(i));
    std::vector<vinstance*> got;
    for (int p = 1; p <= l.Count(); ++p) got.push_back(TestFixture::O::Get(l, p));
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(this->deaths, 0);
}

TYPED_TEST(OrderedListTest, RemoveFromWithDestroyDeletesTheTakenObjects) {
  int deaths = 0;
  auto& l = this->list;
  Counted* w = new Counted(&deaths);
  Counted* x = new Counted(&deaths);
  Counted* z = new Counted(&deaths);
  l.Append(w);
  l.Append(x);
  l.Append(z);
  // Here p is 2 in a list of three, so 3 - 2 = 1 entry is taken and z stays as the last one.
  EXPECT_EQ(l.RemoveFrom(w, true, true), 1);  // x only
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(l.Count(), 2);
  // w and z are still held by the list and owned by nobody else, so they are deleted here.
  l.DestroyAll();
}

TYPED_TEST(OrderedListTest, DeletingTheListLeavesObjectsAlive) {
  int deaths = 0;
  Counted a(&deaths), b(&deaths);
  auto* l = new TypeParam;
  l->Init();
  l->Append(&a);
  l->Append(&b);
  TypeParam::DeleteList(l);
  // DeleteList accepts null and does nothing, so callers need no check of their own.
  TypeParam::DeleteList(nullptr);
  EXPECT_EQ(deaths, 0);
}

TYPED_TEST(OrderedListTest, DestroyingWithTheListDeletesTheObjects) {
  int deaths = 0;
  auto* l = new TypeParam;
  l->Init();
  l->Append(new Counted(&deaths));
  l->Append(new Counted(&deaths));
  TestFixture::O::DestroyWithSelf(l);
  EXPECT_EQ(deaths, 2);
}

// Positions are full 32-bit numbers: a remove by object past entry 32767
// takes the right entry.
TYPED_TEST(OrderedListTest, RemoveBeyondSixteenBitPositions) {
  constexpr int kCount = 40000;
  // The vector gets its full size at once and never grows, so the addresses stored in the list
  // stay valid.
  std::vector<Counted> objects(kCount);
  auto& l = this->list;
  for (auto& x : objects) l.Append(&x);
  for (int index : {kCount - 1, 35000, 32768, 32767}) {  // descending: earlier positions stay
    SCOPED_TRACE(index);
    int before = l.Count();
    ASSERT_EQ(l.IndexOf(&objects[index]), index + 1);
    EXPECT_EQ(l.Remove(&objects[index]), 1);
    EXPECT_EQ(l.Count(), before - 1);
    EXPECT_EQ(l.IndexOf(&objects[index]), 0);
    // Its neighbours are still where they belong.
    EXPECT_EQ(l.IndexOf(&objects[index - 1]), index);
  }
  // Index 39999 was removed and 39998 was not, so the latter is now last.
  EXPECT_EQ(l.Last(), &objects[kCount - 2]);
}

TEST(MkListTest, RegisteredUnderTheKitList) {
  MkList l;
  EXPECT_TRUE(l.IsKindOf(vlist::ClassRecord()));
  MkListExt e;
  EXPECT_TRUE(e.IsKindOf(vobjectList::ClassRecord()));
  // MkListExt is no kind of MkList, so a class test for one does not accept the other, although
  // they share most operations.
  EXPECT_FALSE(e.IsKindOf(MkList::ClassRecord()));
  vinstance* made = vclassRegistry::Create(vclassRegistry::Find("MkList"));
  // Stops the test before the cast below would use a null pointer.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<MkList*>(made)->GetStorageMode(), 1);
  delete made;
}

TEST(MkListTest, EntriesAreCellsOfColumnZero) {
  MkList l;
  l.Init();
  Counted a, b;
  l.Append(&a);
  l.Append(&b);
  EXPECT_EQ(l.GetRowCount(), 2);
  // Rows count from 0, so row 1 is position 2.
  EXPECT_EQ(l.GetCellValue(1, 0), &b);
  // Pop takes from the front, where Push also puts its entries, so the two together work as a
  // stack.
  EXPECT_EQ(l.Pop(), &a);
  EXPECT_EQ(l.Pop(), &b);
  EXPECT_EQ(l.Pop(), nullptr);
}

class MkListExtWalkTest : public ::testing::Test {
 protected:
  MkListExtWalkTest() {
    list.Init();
    for (auto& o : objects) list.Append(&o);
  }
  Counted objects[3];  // x y z
  MkListExt list;
};

// The cursor can stand one slot before the first entry or one behind the last, and further steps
// leave it there. That is why a single Previous returns z after two failed Next calls, and a
// single Next returns x at the other end.
TEST_F(MkListExtWalkTest, WalkStopsOneSlotBeyondEitherEnd) {
  Counted* x = &objects[0];
  Counted* y = &objects[1];
  Counted* z = &objects[2];
  EXPECT_EQ(list.Start(true), x);
  EXPECT_EQ(list.Next(), y);
  EXPECT_EQ(list.Next(), z);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Previous(), z);
  EXPECT_EQ(list.Start(false), z);
  EXPECT_EQ(list.Previous(), y);
  EXPECT_EQ(list.Previous(), x);
  EXPECT_EQ(list.Previous(), nullptr);
  EXPECT_EQ(list.Previous(), nullptr);
  EXPECT_EQ(list.Next(), x);
}

TEST_F(MkListExtWalkTest, CursorIndexFollowsTheWalk) {
  EXPECT_EQ(list.CursorIndex(), 0);  // before any Start
  list.Start(true);
  EXPECT_EQ(list.CursorIndex(), 1);
  list.Next();
  EXPECT_EQ(list.CursorIndex(), 2);
  list.Next();
  list.Next();
  // Index 0 stands both for a walk not yet started and for one that ran off the end.
  EXPECT_EQ(list.CursorIndex(), 0);  // past the end
}

TEST(MkListExtWalk, NoWalkBeforeStartOrOnAnEmptyList) {
  MkListExt l;
  l.Init();
  EXPECT_EQ(l.Next(), nullptr);
  EXPECT_EQ(l.Previous(), nullptr);
  EXPECT_EQ(l.Start(true), nullptr);
  EXPECT_EQ(l.Next(), nullptr);
}

TEST_F(MkListExtWalkTest, NullEntryEndsAWalk) {
  // The list is now [x, null, y, z]. Next returns null at position 2, which a caller cannot tell
  // from the end, so y and z are not reached.
  list.InsertAt(nullptr, 2);
  EXPECT_EQ(list.Start(true), &objects[0]);
  EXPECT_EQ(list.Next(), nullptr);
}

// Going on with a walk after the list shrank must not read past the array.
TEST_F(MkListExtWalkTest, WalkGoneOnAfterRemovalStopsAtTheArrayEnd) {
  list.Start(true);
  list.Next();
  // The cursor stands at position 2 when all three entries go. Both directions must then answer
  // null, since the slot it points to and the one before it no longer hold entries.
  list.RemoveRange(1, 3);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Previous(), nullptr);
  EXPECT_EQ(list.CursorIndex(), 0);
}

}  // namespace
