// A grammar's element set keeps its table one unbroken run from the first entry, whatever counter
// a stored form gave it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/MkHandle.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

// Checks that new elements go to the first empty entry even when the counter read from a stream
// points elsewhere, and that a full table refuses further ones. Each stored set has no entries, so
// the first two clauses made must get the first two ids whatever the counter said.
TEST(GrammarElementSet, ASetReadWithACounterPastItsRunMakesItsNextElementAtTheFirstEmptyEntry) {
  const struct {
    const char* name;
    const char* counter;
  } cases[] = {
      {"inside the table, past the run", "ED 03 00 00"},  // 1005
      {"beyond the table", "D0 07 00 00"},                // 2000
      {"below the table", "00 00 00 00"},
  };
  for (const auto& c : cases) {
    // The grammar's element set (231), no entries, then the counter.
    MemoryStream in(FromHex("21 00 00 00 E7 00 00 00 00 00") + FromHex(c.counter));
    MkBasicData* object = in.ReadObject();
    auto* set = vcast<MkSyntaxElementSet>(object);
    ASSERT_NE(set, nullptr) << c.name;
    MkSyntaxElement* first = set->NewClause(7);
    MkSyntaxElement* second = set->NewClause(8);
    ASSERT_NE(first, nullptr) << c.name;
    ASSERT_NE(second, nullptr) << c.name;
    EXPECT_EQ(first->GetElementId(), MkSyntaxElementSet::kFirstId) << c.name;
    EXPECT_EQ(second->GetElementId(), MkSyntaxElementSet::kFirstId + 1) << c.name;
    // Lookup by clause id walks the filled run from the first entry, so a gap before this element
    // would hide it.
    EXPECT_EQ(set->GetClause(8), second) << c.name;
    // ReadObject's result is released here, once per case, together with the elements made in it.
    object->DeleteTree(0);
  }
}

TEST(GrammarElementSet, AFullTableMakesNoMoreElements) {
  MkSyntaxElementSet set;
  set.Init();
  for (std::int32_t i = 0; i < MkSyntaxElementSet::kCapacity; ++i) ASSERT_NE(set.NewClause(static_cast<std::int16_t>(i)), nullptr);
  // With all entries filled NewClause answers null; it is the decoder that turns a full table into
  // a raise.
  EXPECT_EQ(set.NewClause(-1), nullptr);
  EXPECT_EQ(set.ElementById(MkSyntaxElementSet::kLastId)->GetElementId(), MkSyntaxElementSet::kLastId);
}

}  // namespace
