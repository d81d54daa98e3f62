// A stored object that an element or element-set reader drops (of the wrong class in its place)
// goes with all it holds: a tree node must not leave its children behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkElementSet.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationSet.h"
#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkPageLayoutData.h"
#include "tests/foundation/base/MkAllocationCounter.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

// A tree node (140) with one child node, in the stored form.
const std::string kNodeWithChild = FromHex("21 00 00 00 8C 00 01 00 00 00 21 00 00 00 8C 00 00 00 00 00");
const std::string kNull = FromHex("16 00 00 00");

void ReadAndDelete(const std::string& bytes) {
  MemoryStream in(bytes);
  MkBasicData* object = in.ReadObject();
  ASSERT_NE(object, nullptr);
  object->DeleteTree(0);
}

struct StoredCase {
  const char* name;
  std::string bytes;
};

template <std::size_t N>
void ExpectEachReadLeavesNothing(const StoredCase (&cases)[N]) {
  for (const StoredCase& c : cases) {
    ReadAndDelete(c.bytes);  // the first read may fill caches that live on
    long before = mktest::LiveBlocks();
    ReadAndDelete(c.bytes);
    EXPECT_EQ(mktest::LiveBlocks() - before, 0) << c.name;
  }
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

  const StoredCase cases[] = {
      {"element, node in the alias place", nodeAsAlias},
      {"element set, node in an entry's name place", nodeAsName},
      {"element set, node in an entry's element place", nodeAsElement},
  };
  ExpectEachReadLeavesNothing(cases);
}

// The stored form of `holder` with its one member's stored form replaced by a node with a child.
std::string WithNodeForMember(MkBasicData* holder, MkBasicData* member) {
  std::string bytes = Stored(holder);
  std::string memberBytes = Stored(member);
  std::size_t at = bytes.find(memberBytes);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) bytes.replace(at, memberBytes.size(), kNodeWithChild);
  return bytes;
}

TEST(DroppedStoredObjects, GoWithTheirChildrenFromAttributeListsAndNotations) {
  auto* definition = new MkAttDefinition();
  if (!definition->IsInitialised()) definition->Init();
  MkAttList list;
  if (!list.IsInitialised()) list.Init();
  list.AddAttribute(definition);

  auto* heldList = new MkAttList();
  if (!heldList->IsInitialised()) heldList->Init();
  MkAttListSet lists;
  if (!lists.IsInitialised()) lists.Init();
  lists.AddList(MkAdopt(heldList));

  auto* notation = new MkNotation(1000);
  if (!notation->IsInitialised()) notation->Init();
  MkNotationSet notations;
  if (!notations.IsInitialised()) notations.Init();
  notations.Add(notation);

  const StoredCase cases[] = {
      {"attribute list, node in a definition's place", WithNodeForMember(&list, definition)},
      {"attribute list set, node in a list's place", WithNodeForMember(&lists, heldList)},
      {"notation set, node in a notation's place", WithNodeForMember(&notations, notation)},
  };
  ExpectEachReadLeavesNothing(cases);
}

TEST(DroppedStoredObjects, GoWithTheirChildrenFromEntitySetNamesAndPageTitles) {
  MkDocEntSet sets;
  if (!sets.IsInitialised()) sets.Init();
  // One entry: the node where its name belongs, a number, a flag byte and no set.
  std::string entrySets = Stored(&sets);
  ASSERT_EQ(entrySets.substr(entrySets.size() - 4), FromHex("00 00 00 00"));  // no entries
  entrySets = entrySets.substr(0, entrySets.size() - 4) + FromHex("01 00 00 00") + kNodeWithChild +
              FromHex("05 00 00 00 00") + kNull;

  // The document entity sets (150) with one entry: no name, number 5, flag 0, the node where its
  // set belongs.
  const std::string nodeAsSet = FromHex("21 00 00 00 96 00 01 00 00 00") + kNull + FromHex("05 00 00 00 00") + kNodeWithChild;

  MkPageLayoutData layout;
  if (!layout.IsInitialised()) layout.Init();
  layout.SetHeaderTitle("header title");
  MkDataText title(nullptr, 0);
  title.SetText(std::make_unique<std::string>("header title"), nullptr, true, false);

  const StoredCase cases[] = {
      {"document entity sets, node in an entry's name place", entrySets},
      {"document entity sets, node in an entry's set place", nodeAsSet},
      {"page layout, node in the header title's place", WithNodeForMember(&layout, &title)},
  };
  ExpectEachReadLeavesNothing(cases);
}

TEST(DroppedStoredObjects, AModelsSourceEndsTheNodeItNamesWithItsChildren) {
  // The source (162): the node with a child as what it names, code 0, counter 0.
  const StoredCase cases[] = {
      {"model source, node as its object", FromHex("21 00 00 00 A2 00") + kNodeWithChild + FromHex("00 00 00 00 00 00 00 00")},
  };
  ExpectEachReadLeavesNothing(cases);
}

TEST(DroppedStoredObjects, AModelsAuxiliaryTreeGoesWithItsChildren) {
  const std::string stored = kNodeWithChild;
  for (int round = 0; round < 2; ++round) {  // the first may fill caches that live on
    long before = mktest::LiveBlocks();
    auto* model = new MkEddInfo;
    if (!model->IsInitialised()) model->Init();
    for (int member = 0; member < 2; ++member) {
      MemoryStream in(stored);
      MkBasicData* tree = in.ReadObject();
      ASSERT_NE(tree, nullptr);
      if (member == 0)
        model->SetAuxObject(MkAdopt(tree));
      else
        model->SetAuxValue(MkAdopt(tree));
    }
    model->DeleteTree(0);
    if (round == 1) {
      EXPECT_EQ(mktest::LiveBlocks() - before, 0);
    }
  }
}

}  // namespace
