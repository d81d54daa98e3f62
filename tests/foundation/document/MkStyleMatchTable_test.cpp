// The match data of two lists and the document's style match table: assignments, the pairs
// set, changed and removed, the pairs of deleted styles dropped with one 1403 each, and the
// stored form read back byte for byte, also from a damaged file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkMmiData.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

using Table = MkStyleMatchTable;

// A client of the table that notes its commands.
class TableClient : public MkVControl {
 public:
  using MkVControl::Machine;
  // Commands are kept in the order they arrive, so a test can check how many notices came as well
  // as which ones.
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

// Positions follow the order of the entries and count from 1, while the number is given freely: in
// the fixture's styles "Body" stands at position 1 and has number 30. The tests below depend on
// telling the two apart.
MkOwner<MkIList> StyleMatchNumbered(std::initializer_list<std::pair<const char*, std::int32_t>> entries) {
  auto list = MkMake<MkIList>();
  for (const auto& [name, number] : entries)
    list->AddNameNumberObject(std::make_unique<std::string>(name), number, nullptr);
  return list;
}

std::string StyleMatchStored(MkBasicData* object) {
  MemoryStream stream;
  stream.WriteObject(object);
  return stream.Bytes();
}

// Reads the pairs by position, from 1 to the count. A table with no pair list gives an empty
// vector, the same as a table whose list is empty.
std::vector<std::pair<std::int32_t, std::int32_t>> StyleMatchPairs(Table* table) {
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  for (std::int32_t p = 1; table->GetPairs() && p <= table->GetPairs()->Count(); ++p) {
    auto* pair = dynamic_cast<MkPairInt*>(table->GetPairs()->ObjectAt(p));
    pairs.emplace_back(pair->GetFirst(), pair->GetSecond());
  }
  return pairs;
}

class StyleMatchTableTest : public ::testing::Test {
 protected:
  StyleMatchTableTest() {
    elements = StyleMatchNumbered({{"memo", 1}, {"to", 2}, {"body", 3}});
    styles = StyleMatchNumbered({{"Body", 30}, {"Heading", 20}, {"None", 9999}});
    table.Init();
  }
  MkOwner<MkIList> elements;
  MkOwner<MkIList> styles;
  Table table;
};

TEST_F(StyleMatchTableTest, TheClassIdBuildsATable) {
  EXPECT_TRUE(MkBuildsClassId(MkClassId::kStyleMatchTable));
  MkOwner<MkBasicData> made(MkCreateObjectById(MkClassId::kStyleMatchTable));
  EXPECT_TRUE(dynamic_cast<Table*>(made.get()));
}

TEST_F(StyleMatchTableTest, AssignmentsOfTheMatchData) {
  MkMmiData data(elements.get(), styles.get());
  EXPECT_EQ(data.GetAssignments()->Count(), 3);
  EXPECT_EQ(data.AssignmentAt(2), MkMmiData::kUnassigned);
  // Positions outside 1 to 3 answer 0 on either side of the range.
  EXPECT_EQ(data.AssignmentAt(4), 0);
  EXPECT_EQ(data.AssignmentAt(0), 0);
  EXPECT_EQ(data.CurrentItem(), nullptr);
  // Both arguments are positions: element 3 is "body" and style 2 is "Heading". Assigning also
  // makes the element current, which the next three checks rely on.
  data.Assign(3, 2);
  EXPECT_EQ(data.CurrentPosition(), 3);
  EXPECT_EQ(*data.CurrentItem()->GetName(), "body");
  EXPECT_EQ(*data.CurrentValue()->GetName(), "Heading");
  // Selecting goes by the element's number instead, and a number that no element has, such as 77,
  // leaves the current one where it was.
  data.SelectByNumber(2);
  EXPECT_EQ(data.CurrentPosition(), 2);
  EXPECT_EQ(data.CurrentValue(), nullptr) << "to has none";
  data.SelectByNumber(77);
  EXPECT_EQ(data.CurrentPosition(), 2);
}

TEST_F(StyleMatchTableTest, PairsSetChangedAndRemovedThroughTheDialogsChoice) {
  table.Attach(elements.get(), styles.get());
  EXPECT_EQ(table.StyleFor(3), Table::kNoStyle);
  // The choice is made by position but the pair stores numbers: style position 1 becomes 30, so
  // the first call makes {3, 30}. The third call turns it into {3, 20} in place, which is why
  // element 3 still comes before element 1.
  table.AssignAndApply(3, 1);  // body: Body
  table.AssignAndApply(1, 2);  // memo: Heading
  table.AssignAndApply(3, 2);  // body again: its pair changes
  EXPECT_EQ(StyleMatchPairs(&table), (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 20}, {1, 20}}));
  EXPECT_EQ(table.StyleFor(3), 20);
  EXPECT_TRUE(table.IsChanged());
  // Position 3 is the entry "None" with number 9999. Choosing it removes the element's pair; no
  // pair {3, 9999} is stored.
  table.AssignAndApply(3, 3);  // None
  EXPECT_EQ(StyleMatchPairs(&table), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 20}}));
  // Bound again, the assignments come from the pairs.
  Table other;
  other.Init();
  // SetPair takes numbers and works before any list is attached. On attaching, 30 is looked up
  // among the styles and found at position 1, while 55 is found nowhere and leaves its element
  // unassigned.
  other.SetPair(2, 30);
  other.SetPair(3, 55);  // a style that went
  other.Attach(elements.get(), styles.get());
  EXPECT_EQ(other.AssignmentAt(1), MkMmiData::kUnassigned);
  EXPECT_EQ(other.AssignmentAt(2), 1);
  EXPECT_EQ(other.AssignmentAt(3), MkMmiData::kUnassigned);
}

TEST_F(StyleMatchTableTest, ThePairsOfDeletedStylesGoWithOneNoticeEach) {
  // Styles 55 and 56 are not in the fixture's list and 30 is, so the first and last pairs must go
  // and the middle one must stay.
  table.SetPair(1, 55);
  table.SetPair(2, 30);
  table.SetPair(3, 56);
  table.Attach(elements.get(), styles.get());
  TableClient client;
  client.Init();
  table.AddClient(15, &client);
  // The answer is a flag and not a count: 0 when at least one pair was dropped, here two, and 1
  // when the table was left as it was.
  EXPECT_EQ(table.DropPairsOfDeletedStyles(), 0) << "a pair went";
  EXPECT_EQ(client.commands, (std::vector<std::int32_t>{Table::kCmdPairDropped, Table::kCmdPairDropped}));
  EXPECT_EQ(StyleMatchPairs(&table), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 30}}));
  EXPECT_EQ(table.CurrentPosition(), 1) << "the last dropped, the first pair's element, is current";
  client.commands.clear();
  EXPECT_EQ(table.DropPairsOfDeletedStyles(), 1) << "none went";
  EXPECT_TRUE(client.commands.empty());
  // The table is a fixture member and outlives this local client, so the client is taken off
  // before it ends.
  table.RemoveClient(&client);
  client.Destroy();
}

TEST_F(StyleMatchTableTest, StoredAndReadBackByteForByte) {
  struct Case {
    std::uint8_t flag;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  };
  // An empty list, one pair and several pairs, with both values of the flag. Style 9 is in none of
  // the fixture's lists; it must still come back, since reading does not check pairs against
  // styles.
  const Case cases[] = {{1, {}}, {0, {{3, 20}}}, {1, {{3, 20}, {1, 30}, {2, 9}}}};
  for (const Case& c : cases) {
    Table stored;
    stored.Init();
    stored.SetOrientationFlag(c.flag);
    for (const auto& [element, style] : c.pairs) stored.SetPair(element, style);
    const std::string bytes = StyleMatchStored(&stored);
    MemoryStream stream(bytes);
    MkOwner<MkBasicData> read(stream.ReadObject());
    auto* table = dynamic_cast<Table*>(read.get());
    ASSERT_TRUE(table);
    // The reader must use up exactly what was written, or an object stored after this one would be
    // read from the wrong place.
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(table->GetOrientationFlag(), c.flag);
    EXPECT_EQ(StyleMatchPairs(table), c.pairs);
    EXPECT_EQ(StyleMatchStored(table), bytes);
  }
  // The form itself: the flag, the count and each pair as an object.
  Table one;
  one.Init();
  one.SetOrientationFlag(1);
  one.SetPair(3, 20);
  MemoryStream expected;
  expected.WriteByte(1);
  expected.WriteInt32(1);
  MkPairInt pair(3, 20);
  expected.WriteObject(&pair);
  const std::string bytes = StyleMatchStored(&one);
  // Only the tail is compared, because WriteObject puts its own header before the table's fields.
  EXPECT_EQ(bytes.substr(bytes.size() - expected.Bytes().size()), expected.Bytes());
}

TEST_F(StyleMatchTableTest, ADamagedFileKeepsOnePairPerElement) {
  Table stored;
  stored.Init();
  stored.SetPair(3, 20);
  stored.SetPair(1, 30);
  std::string bytes = StyleMatchStored(&stored);
  // A third pair for element 3, and a count that says so.
  MkPairInt twin(3, 99);
  MemoryStream extra;
  extra.WriteObject(&twin);
  MemoryStream count;
  count.WriteInt32(2);
  // Counted from the end, the stored table closes with the count and two pair objects of equal
  // size, so the count begins two pairs and one integer before the end.
  const std::size_t at = bytes.size() - 2 * extra.Bytes().size() - count.Bytes().size();
  // Makes sure the offset really hits the count before it is overwritten; a change of the stored
  // form stops the test here.
  ASSERT_EQ(bytes.substr(at, count.Bytes().size()), count.Bytes());
  MemoryStream three;
  three.WriteInt32(3);
  // The new count is as long as the old one, so the pairs after it keep their places and the third
  // can simply be appended.
  bytes.replace(at, count.Bytes().size(), three.Bytes());
  bytes += extra.Bytes();
  MemoryStream stream(bytes);
  MkOwner<MkBasicData> read(stream.ReadObject());
  auto* table = dynamic_cast<Table*>(read.get());
  ASSERT_TRUE(table);
  // The first pair read for an element wins: {3, 20} stays and {3, 99} is dropped, although the
  // count promised three.
  EXPECT_EQ(StyleMatchPairs(table), (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 20}, {1, 30}}));
}

}  // namespace
