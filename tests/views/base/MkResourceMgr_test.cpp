// The resource manager's string and number look-ups over a small tree.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLookup.h"
#include "kit/core/vexception.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"
#include "views/base/MkResourceMgr.h"

namespace {

class MkResourceMgrTest : public ::testing::Test {
 protected:
  MkResourceMgrTest() : m_tree(kTestResources) { resources.Init(); }
  // Declared before the manager, so the tree is in place when the manager's Init runs and goes
  // away after it.
  ScopedResourceTree m_tree;
  MkResourceMgr resources;
};

}  // namespace

// Every row goes through both look-ups, the string and the handle, which must agree on misses as
// well as on hits.
TEST_F(MkResourceMgrTest, StringsByListAndEntryCountedFromOne) {
  const struct {
    std::int32_t list, entry;
    const char* text;
  } cases[] = {
      {1099, 1, "General one"},
      {1099, 3, "Really quit?"},
      {1002, 1, "File text"},
      {1099, 0, ""},      // entries count from 1
      {1099, 4, ""},      // past the end
      {1002, -1, ""},
      {1093, 1, ""},      // a known list the file does not hold
      {1096, 1, ""},      // no dictionary, though the file has such a list
      {4242, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resources.GetString(c.list, c.entry), c.text) << c.list << "/" << c.entry;
    // The caller owns the handle. A miss still gives one, never null, but its text may be null,
    // which counts as empty here.
    std::unique_ptr<MkHandle> handle(resources.GetStringHandle(c.list, c.entry));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->GetText() ? *handle->GetText() : std::string(), c.text);
  }
}

TEST_F(MkResourceMgrTest, EachCallAnswersANewCopy) {
  std::string first = resources.GetString(1099, 1);
  first += " changed";
  EXPECT_EQ(resources.GetString(1099, 1), "General one");
}

// Unlike the text look-ups, which answer a miss with an empty string, a number look-up raises: for
// entry 4 of this list and for list 1099, which holds texts. Callers must be ready for the
// exception.
TEST_F(MkResourceMgrTest, NumbersOfTheQuantitiesList) {
  EXPECT_EQ(resources.GetNumber(1204, 1), 8);
  EXPECT_EQ(resources.GetNumber(1204, 2), 960);
  EXPECT_EQ(resources.GetNumber(1204, 3), 24);
  EXPECT_THROW(resources.GetNumber(1204, 4), vargumentError);
  EXPECT_THROW(resources.GetNumber(1099, 1), vargumentError);
}

// The destructor has to clear the global pointer. Code that tests Instance() for null, as the
// diagram's detail line does, would otherwise reach a deleted manager.
TEST(MkResourceMgrGlobal, TheGlobalManagerIsForgottenWhenItIsDeleted) {
  auto* resources = new MkResourceMgr();
  resources->Init();
  MkResourceMgr::SetInstance(resources);
  EXPECT_EQ(MkResourceMgr::Instance(), resources);
  delete resources;
  EXPECT_EQ(MkResourceMgr::Instance(), nullptr);
}

TEST(MkResourceMgrGlobal, AnEmptyTreeGivesEmptyTexts) {
  ScopedResourceTree tree("{}");
  MkResourceMgr resources;
  resources.Init();
  EXPECT_EQ(resources.GetString(1099, 1), "");
  EXPECT_THROW(resources.GetNumber(1204, 1), vargumentError);
}

TEST(MkResourceMgrGlobal, TheManagerAndTheModelAnswerAlike) {
  ScopedResourceTree tree(kTestResources);
  MkResourceMgr resources;
  resources.Init();
  // The ranges include misses on purpose: entry 0, entry 4 and the unknown list 4242 must give the
  // same answer by both ways, not just the entries that exist.
  for (std::int32_t list : {1002, 1096, 1099, 4242})
    for (std::int32_t entry = 0; entry <= 4; ++entry)
      EXPECT_EQ(resources.GetString(list, entry), MkResourceLookup::String(list, entry)) << list << "/" << entry;
}

// 4294967304 is 2^32 + 8, so cutting it to 32 bits would give a believable 8, the very value the
// ordinary tree holds for this entry.
TEST(MkResourceMgrGlobal, ANumberBeyond32BitsRaisesInsteadOfNarrowing) {
  ScopedResourceTree tree(R"({"Numbers": {"1204": [4294967304]}})");
  MkResourceMgr resources;
  resources.Init();
  EXPECT_THROW(resources.GetNumber(1204, 1), vargumentError);
}
