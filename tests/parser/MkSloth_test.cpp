// The list walker: sibling steps over the entries of a list, the steps it does not make, and the
// step past a given entry.
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/base/MkListExt.h"
#include "foundation/base/MkObject.h"
#include "parser/MkSloth.h"

namespace {

// Walks a list of three entries and an empty list with the list walker, checking both what a step
// answers and where the walker then stands. A next or previous step answers 1 when made and 0 when
// not, while the Get forms answer the entry reached or null. Each test makes its own walker, so no
// position carries over.
class Sloth : public ::testing::Test {
 protected:
  Sloth() {
    list.Init();
    empty.Init();
    for (MkObject& entry : entries) {
      entry.Init();
      list.Append(&entry);
    }
  }
  vinstance* Entry(int i) { return &entries[i - 1]; }

  MkObject entries[3];
  MkListExt list;
  MkListExt empty;
};

TEST_F(Sloth, StartsOnTheFirstEntryAndStepsThroughTheList) {
  MkSloth sloth(&list);
  EXPECT_EQ(sloth.GetCurrent(), Entry(1));
  EXPECT_EQ(sloth.NextSibling(), 1);
  EXPECT_EQ(sloth.NextSiblingGet(), Entry(3));
  // Past the end the walker stays on the third entry, which is why the step back lands on the
  // second.
  EXPECT_EQ(sloth.NextSibling(), 0);
  EXPECT_EQ(sloth.GetCurrent(), Entry(3));
  EXPECT_EQ(sloth.PreviousSiblingGet(), Entry(2));
  EXPECT_EQ(sloth.FirstSibling(), 1);
  EXPECT_EQ(sloth.GetCurrent(), Entry(1));
  EXPECT_EQ(sloth.PreviousSibling(), 0);
  EXPECT_EQ(sloth.PreviousSiblingGet(), nullptr);
  EXPECT_EQ(sloth.LastSiblingGet(), Entry(3));
}

TEST_F(Sloth, AnEntryOffTheListCountsAsStandingBeforeTheFirst) {
  MkObject stranger;
  stranger.Init();
  MkSloth sloth(&list);
  sloth.SetCurrent(&stranger);
  EXPECT_EQ(sloth.PreviousSibling(), 0);
  EXPECT_EQ(sloth.GetCurrent(), &stranger);
  EXPECT_EQ(sloth.NextSibling(), 1);
  EXPECT_EQ(sloth.GetCurrent(), Entry(1));
}

TEST_F(Sloth, OnAnEmptyListFirstAndLastAnswerOneAndStandNowhere) {
  MkSloth sloth(&empty);
  EXPECT_EQ(sloth.GetCurrent(), nullptr);
  // An answer of 1 doesn't mean here that an entry was reached; only GetCurrent(), still null,
  // tells that.
  EXPECT_EQ(sloth.FirstSibling(), 1);
  EXPECT_EQ(sloth.LastSibling(), 1);
  EXPECT_EQ(sloth.GetCurrent(), nullptr);
  EXPECT_EQ(sloth.NextSibling(), 0);
  EXPECT_EQ(sloth.PreviousSibling(), 0);
}

TEST_F(Sloth, TreeStepsDoNotMoveIt) {
  MkSloth sloth(&list);
  // From the middle entry a move to either end would show in the check of GetCurrent() below, even
  // for Root and the leaf steps, which answer 1.
  sloth.NextSibling();
  EXPECT_EQ(sloth.Parent(), 0);
  EXPECT_EQ(sloth.FirstChild(), 0);
  EXPECT_EQ(sloth.LastChild(), 0);
  EXPECT_EQ(sloth.Root(), 1);
  EXPECT_EQ(sloth.FirstLeaf(), 1);
  EXPECT_EQ(sloth.LastLeaf(), 1);
  EXPECT_EQ(sloth.GetCurrent(), Entry(2));
  // The step commands reach the sibling steps.
  sloth.Machine(MkRodent::kCmdLastSibling);
  EXPECT_EQ(sloth.GetCurrent(), Entry(3));
  sloth.Machine(MkRodent::kCmdFirstSibling);
  EXPECT_EQ(sloth.GetCurrent(), Entry(1));
}

TEST_F(Sloth, StepsPastOnlyTheEntryItStandsOn) {
  MkSloth sloth(&list);
  // The second argument is the direction, 1 forward and 0 back. The walker stands on entry 1, so
  // naming entry 2 gives null and moves nothing; once stepped past entry 1 it stands on entry 2,
  // and the step back from there is made.
  EXPECT_EQ(sloth.StepPast(Entry(2), 1), nullptr);
  EXPECT_EQ(sloth.GetCurrent(), Entry(1));
  EXPECT_EQ(sloth.StepPast(Entry(1), 1), Entry(2));
  EXPECT_EQ(sloth.StepPast(Entry(2), 0), Entry(1));
  EXPECT_EQ(sloth.StepPast(Entry(1), 0), nullptr);  // no entry before the first
  EXPECT_EQ(sloth.GetCurrent(), Entry(1));
}

}  // namespace
