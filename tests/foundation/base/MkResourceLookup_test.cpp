// The model's own look-up of resource texts and numbers, with and without a resource file.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLookup.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"

// Looks up texts and numbers by resource id and an index that counts from 1, while a
// ScopedResourceTree has made a small JSON tree the current one. A text that is not there comes
// back empty, and a number that is missing or unusable comes back as no value. The tree is current
// only for the guard's scope.
TEST(MkResourceLookup, TextsAndNumbersOfTheCurrentTree) {
  ScopedResourceTree tree(kTestResources);
  EXPECT_EQ(MkResourceLookup::String(1099, 3), "Really quit?");
  EXPECT_EQ(MkResourceLookup::String(1099, 4), "");
  EXPECT_EQ(MkResourceLookup::String(1096, 1), "");  // a list without a dictionary
  // The caller owns the handle, so it is held here to be deleted.
  std::unique_ptr<MkHandle> handle(MkResourceLookup::StringHandle(1002, 1));
  ASSERT_TRUE(handle && handle->GetText());
  EXPECT_EQ(*handle->GetText(), "File text");
  EXPECT_EQ(MkResourceLookup::Number(1204, 2), 960);
  EXPECT_EQ(MkResourceLookup::Number(1204, 4), std::nullopt);
}

TEST(MkResourceLookup, WithoutAResourceFileTextsAreEmptyAndNumbersMissing) {
  ScopedResourceTree tree("{}");
  EXPECT_EQ(MkResourceLookup::String(1099, 1), "");
  std::unique_ptr<MkHandle> handle(MkResourceLookup::StringHandle(1099, 1));
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->GetText() ? *handle->GetText() : std::string(), "");
  EXPECT_EQ(MkResourceLookup::Number(1204, 1), std::nullopt);
}

TEST(MkResourceLookup, NumbersOutside32BitsAreRefusedNotNarrowed) {
  // 4294967304 is 2^32 + 8, so cutting it to 32 bits would give a believable 8, and -2147483649
  // would wrap to 2147483647. The two limits themselves are accepted, but the text "8" and the
  // fraction 1.5 are not.
  ScopedResourceTree tree(R"({"Numbers": {"1204": [4294967304, -2147483649, 2147483647, -2147483648, "8", 1.5]}})");
  EXPECT_EQ(MkResourceLookup::Number(1204, 1), std::nullopt);
  EXPECT_EQ(MkResourceLookup::Number(1204, 2), std::nullopt);
  EXPECT_EQ(MkResourceLookup::Number(1204, 3), 2147483647);
  EXPECT_EQ(MkResourceLookup::Number(1204, 4), -2147483647 - 1);
  EXPECT_EQ(MkResourceLookup::Number(1204, 5), std::nullopt);
  EXPECT_EQ(MkResourceLookup::Number(1204, 6), std::nullopt);
}

TEST(MkResourceLookup, ALookUpKeepsTheTreeItWasMadeOver) {
  std::optional<MkResourceLookup> lookup;
  {
    ScopedResourceTree tree(kTestResources);
    // Built while the tree is current but used after the guard has put the old one back.
    lookup.emplace();
  }
  EXPECT_EQ(lookup->GetString(1099, 1), "General one");
}
