// A stored object that an element or element-set reader drops (of the wrong class in its place)
// goes with all it holds: a tree node must not leave its children behind.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkElement.h"
#include "dtd/MkElementSet.h"
#include "foundation/MkBasicData.h"
#include "foundation/MkHandle.h"
#include "tests/foundation/MkAllocationCounter.h"
#include "tests/foundation/MkStreamTestSupport.h"

namespace {

// A tree node (140) with one child node, in the stored form.
const std::string kNodeWithChild = FromHex("21 00 00 00 8C 00 01 00 00 00 21 00 00 00 8C 00 00 00 00 00");
const std::string kNull = FromHex("16 00 00 00");

std::string Stored(MkBasicData* object) {
  MemoryStream out;
  out.WriteObject(object);
  return out.Bytes();
}

void ReadAndDelete(const std::string& bytes) {
  MemoryStream in(bytes);
  MkBasicData* object = in.ReadObject();
  ASSERT_NE(object, nullptr);
  object->DeleteTree(0);
}

TEST(DroppedStoredObjects, GoWithTheirChildren) {
  MkElement element(1000, new MkHandle("a"));
  std::string stored = Stored(&element);
  ASSERT_EQ(stored.substr(stored.size() - 4), kNull);  // no alias
  std::string nodeAsAlias = stored.substr(0, stored.size() - 4) + kNodeWithChild;

  MkElementSet set;
  set.Init();
  MkHandle name("a");
  set.FindOrAddElement(&name);
  std::string entries = Stored(&set);
  std::string nameObject = Stored(&name);
  std::size_t nameAt = 6 + 4;
  std::size_t elementAt = nameAt + nameObject.size() + 5;
  std::size_t elementSize = Stored(set.ElementById(1000)).size();
  ASSERT_EQ(entries.substr(nameAt, nameObject.size()), nameObject);
  std::string nodeAsName = entries;
  nodeAsName.replace(nameAt, nameObject.size(), kNodeWithChild);
  std::string nodeAsElement = entries;
  nodeAsElement.replace(elementAt, elementSize, kNodeWithChild);

  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"element, node in the alias place", nodeAsAlias},
      {"element set, node in an entry's name place", nodeAsName},
      {"element set, node in an entry's element place", nodeAsElement},
  };
  for (const auto& c : cases) {
    ReadAndDelete(c.bytes);  // the first read may fill caches that live on
    long before = mktest::g_liveBlocks.load();
    ReadAndDelete(c.bytes);
    EXPECT_EQ(mktest::g_liveBlocks.load() - before, 0) << c.name;
  }
}

}  // namespace
