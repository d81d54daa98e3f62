// A stored object that a syntax reader drops (of the wrong class in its place) goes with all it
// holds: a tree node in a delimiter's or a keyword's place must not leave its children behind.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/MkBasicData.h"
#include "kit/core/vexception.h"
#include "tests/foundation/base/MkAllocationCounter.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

// A tree node (140) with one child node, in the stored form.
constexpr const char* kNodeWithChild = "21 00 00 00 8C 00 01 00 00 00 21 00 00 00 8C 00 00 00 00 00";

struct DropCase {
  const char* name;
  std::string hex;
  bool raises;
};

// Reads the bytes as one object and deletes what was read; a raise is what `raises` says.
void ReadAndDelete(const DropCase& c) {
  MemoryStream in(FromHex(c.hex));
  try {
    MkBasicData* object = in.ReadObject();
    EXPECT_FALSE(c.raises) << c.name;
    if (object) object->DeleteTree(0);
  } catch (const vexception&) {
    EXPECT_TRUE(c.raises) << c.name;
  }
}

TEST(DroppedStoredObjects, GoWithTheirChildren) {
  syntaxtest::ProgramResources resources;
  const std::string node = kNodeWithChild;
  const DropCase cases[] = {
      {"XML syntax, node in the delimiters' place", "21 00 00 00 9B 00 " + node + " 16 00 00 00", false},
      {"SGML syntax, node in the quantities' place",
       "21 00 00 00 9A 00 16 00 00 00 " + node, false},
      {"keyword, node in the word's place", "21 00 00 00 D9 00 05 00 00 00 " + node, false},
      {"delimiter, node in the string's place", "21 00 00 00 D7 00 " + node + " F5 01 00 00", false},
      {"delimiter set, node as an entry", "21 00 00 00 9D 00 01 00 00 00 " + node, false},
      {"delimiter set, node read before a damaged entry",
       "21 00 00 00 9D 00 02 00 00 00 " + node + " 21 00 00 00", true},
  };
  for (const DropCase& c : cases) {
    ReadAndDelete(c);  // the first read may fill caches that live on
    long before = mktest::LiveBlocks();
    ReadAndDelete(c);
    EXPECT_EQ(mktest::LiveBlocks() - before, 0) << c.name;
  }
}

}  // namespace
