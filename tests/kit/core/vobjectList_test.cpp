#include "kit/core/vobjectList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "kit/core/vexception.h"

namespace {

std::vector<vinstance*> Contents(const vobjectList& list) {
  return std::vector<vinstance*>(list.ArrayBegin(), list.ArrayEnd());
}

// A few objects stand in the list itself and more move to a block of their own: insertions and
// removals at the front, the middle and the end, across that change and back below it, keep
// the order an array would have, and so do copies made of a list on either side of it.
TEST(vobjectList, InsertionsAndRemovalsAcrossTheListsOwnRoomKeepTheOrder) {
  std::vector<vinstance> objects(40);
  enum class Step { Append, Front, Middle, RemoveFront, RemoveMiddle, RemoveLast };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"appended one by one past the own room", std::vector<Step>(9, Step::Append)},
      {"put in front past the own room", std::vector<Step>(9, Step::Front)},
      {"put in the middle past the own room", std::vector<Step>(9, Step::Middle)},
      {"grown, then emptied from the front, then grown again",
       {Step::Append, Step::Append, Step::Append, Step::Append, Step::Append, Step::RemoveFront, Step::RemoveFront,
        Step::RemoveFront, Step::RemoveFront, Step::RemoveFront, Step::Front, Step::Middle, Step::Append,
        Step::Append}},
      {"three, a fourth in the middle, then taken out at both ends",
       {Step::Append, Step::Append, Step::Append, Step::Middle, Step::RemoveMiddle, Step::RemoveLast, Step::Append,
        Step::RemoveFront, Step::Append}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vobjectList list;
    std::vector<vinstance*> expected;
    std::size_t next = 0;
    for (Step step : c.steps) {
      vinstance* object = &objects[next++ % objects.size()];
      switch (step) {
        case Step::Append:
          list.AppendObject(object);
          expected.push_back(object);
          break;
        case Step::Front:
          list.InsertObjectAt(0, object);
          expected.insert(expected.begin(), object);
          break;
        case Step::Middle:
          list.InsertObjectAt(static_cast<std::ptrdiff_t>(expected.size() / 2), object);
          expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(expected.size() / 2), object);
          break;
        case Step::RemoveFront:
          list.RemoveObjectAt(0);
          expected.erase(expected.begin());
          break;
        case Step::RemoveMiddle:
          list.RemoveObjectAt(static_cast<std::ptrdiff_t>(expected.size() / 2));
          expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(expected.size() / 2));
          break;
        case Step::RemoveLast:
          list.RemoveObjectAt(static_cast<std::ptrdiff_t>(expected.size()) - 1);
          expected.pop_back();
          break;
      }
      ASSERT_EQ(Contents(list), expected);
      ASSERT_EQ(list.GetObjectCount(), expected.size());
      vobjectList copy(list);
      ASSERT_EQ(Contents(copy), expected);
      vobjectList assigned;
      assigned.AppendObject(&objects.back());
      assigned = list;
      ASSERT_EQ(Contents(assigned), expected);
    }
    if (!expected.empty()) {
      EXPECT_EQ(list.FindObject(expected.back()), static_cast<std::ptrdiff_t>(expected.size()) - 1);
    }
    EXPECT_EQ(list.FindObject(&objects.back()), -1);
  }
}

// Room reserved ahead holds what was there; a list emptied by Destroy starts again empty, and
// the indexes outside the list are refused with nothing changed.
TEST(vobjectList, ReservedRoomKeepsTheObjectsAndBadIndexesChangeNothing) {
  std::vector<vinstance> objects(8);
  vobjectList list;
  list.AppendObject(&objects[0]);
  list.AppendObject(&objects[1]);
  list.ReserveObjects(7);
  list.ReserveObjects(2);
  EXPECT_EQ(Contents(list), (std::vector<vinstance*>{&objects[0], &objects[1]}));
  for (std::size_t i = 2; i < 8; ++i) list.AppendObject(&objects[i]);
  EXPECT_EQ(list.GetObjectCount(), 8u);
  EXPECT_THROW(list.InsertObjectAt(9, &objects[0]), vexception);
  EXPECT_THROW(list.InsertObjectAt(-1, &objects[0]), vexception);
  EXPECT_THROW(list.RemoveObjectAt(8), vexception);
  EXPECT_EQ(list.GetObjectCount(), 8u);
  EXPECT_EQ(list.ArrayBegin()[7], &objects[7]);

  list.Init();
  list.AppendObject(&objects[3]);
  list.Destroy();
  EXPECT_EQ(list.GetObjectCount(), 0u);
  list.Init();
  list.AppendObject(&objects[4]);
  EXPECT_EQ(Contents(list), (std::vector<vinstance*>{&objects[4]}));
  list.Destroy();
}

}  // namespace
