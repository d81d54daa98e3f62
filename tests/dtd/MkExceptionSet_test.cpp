// The display groups of inclusions and exclusions that the DTD's element set builds per node.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/tree/MkContentCodes.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {
// A node that answers what the builders ask of it, without a tree behind it.
class FakeNode : public MkEddData {
 public:
  FakeNode(std::string path, std::vector<std::int32_t> included, std::vector<std::int32_t> excluded)
      : m_path(std::move(path)), m_included(std::move(included)), m_excluded(std::move(excluded)) {
    Init();
  }

  // The tests set m_group directly. Nonzero makes both builders return null even when the node has
  // inclusions and exclusions.
  std::int32_t IsExceptionGroup() override { return m_group; }
  MkIList* IncludedIds() override { return NewIds(m_included); }
  MkIList* ExcludedIds() override { return NewIds(m_excluded); }
  MkHandle* PathText() override { return new MkHandle(m_path); }

  std::int32_t m_group = 0;

 private:
  // An empty vector becomes a null list, not an empty one, so the builders meet null for a node
  // without exceptions. Each call allocates a new list and the fake keeps no pointer to it.
  static MkIList* NewIds(const std::vector<std::int32_t>& ids) {
    if (ids.empty()) return nullptr;
    auto* list = new MkIList;
    list->Init();
    for (std::int32_t id : ids) list->AppendNumber(id);
    return list;
  }

  std::string m_path;
  std::vector<std::int32_t> m_included;
  std::vector<std::int32_t> m_excluded;
};

using ExceptionSetTokens = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Flattens an element's content tokens into pairs of occurrence and element id, in list order, so
// that a test can compare them in one step. Token positions start at 1.
ExceptionSetTokens ExceptionSetTokensOf(const MkElement* element) {
  ExceptionSetTokens out;
  for (std::int32_t i = 1; i <= element->CountContentTokens(); ++i) {
    auto* token = static_cast<MkPairInt*>(element->GetContentTokens()->GetAt(i));
    out.emplace_back(token->GetFirst(), token->GetSecond());
  }
  return out;
}

struct ExceptionGroupsTest : ::testing::Test {
  // On an empty set the three names take ids 1000, 1001 and 1002 in this order, so the next id is
  // 1003. The numbers written out in the tests rest on this.
  ExceptionGroupsTest() {
    for (const char* name : {"a", "b", "c"}) {
      MkHandle handle(name);
      set.FindOrAddElement(&handle);
    }
  }
  MkExceptionSet set;
};
}  // namespace

TEST_F(ExceptionGroupsTest, IncludesGroupIsAChoiceOfTheInclusions) {
  // The inclusions are given out of id order on purpose: the tokens checked below must keep the
  // node's order, 1001 before 1000.
  FakeNode node("1.2", {1001, 1000}, {1002});
  MkElement* group = set.BuildIncludesGroup(&node);
  ASSERT_NE(group, nullptr);
  // The name is the node's path, the word and a fixed run of blanks: 32 for inclusions, 11 for
  // exclusions. For path 1.2 that makes 3 + 8 + 32 = 43 characters here and 3 + 8 + 11 = 22 for
  // the exclusions.
  EXPECT_EQ(*group->GetName()->GetText(), "1.2Includes" + std::string(32, ' '));
  EXPECT_EQ(group->GetElementId(), 1003);
  EXPECT_EQ(group->IsNamed(), 1);
  EXPECT_EQ(group->IsTransient(), 1);
  EXPECT_EQ(group->GetConnector(), MkConnector::kChoice);
  EXPECT_EQ(group->GetContentType(), MkContentType::kModelGroup);
  EXPECT_EQ(group->GetOccurrence(), MkOccurrence::kOnce);
  // The first number of each pair is the occurrence kOnce, which happens to equal this group's own
  // id, 1003. The exclusion group below is a separate element with its own id, yet its token
  // starts with 1003 too.
  EXPECT_EQ(ExceptionSetTokensOf(group), (ExceptionSetTokens{{1003, 1001}, {1003, 1000}}));

  MkElement* excludes = set.BuildExcludesGroup(&node);
  ASSERT_NE(excludes, nullptr);
  EXPECT_EQ(*excludes->GetName()->GetText(), "1.2Excludes" + std::string(11, ' '));
  EXPECT_EQ(ExceptionSetTokensOf(excludes), (ExceptionSetTokens{{1003, 1002}}));
}

TEST_F(ExceptionGroupsTest, BuiltOncePerNode) {
  FakeNode node("1.2", {1001}, {});
  MkElement* first = set.BuildIncludesGroup(&node);
  // The second call finds the group by its name and returns it. The token count shows that the
  // inclusion was not appended a second time.
  EXPECT_EQ(set.BuildIncludesGroup(&node), first);
  EXPECT_EQ(first->CountContentTokens(), 1);

  // The same inclusion under another path gives another name, hence a separate element: three
  // named elements and two groups make five entries.
  FakeNode sibling("1.3", {1001}, {});
  MkElement* other = set.BuildIncludesGroup(&sibling);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(set.GetList()->Count(), 5);
}

TEST_F(ExceptionGroupsTest, NothingForNodesWithoutExceptions) {
  FakeNode bare("1", {}, {});
  EXPECT_EQ(set.BuildIncludesGroup(&bare), nullptr);
  EXPECT_EQ(set.BuildExcludesGroup(&bare), nullptr);
  // This node has ids in both lists, so the null results come from m_group alone.
  FakeNode group("1.-19000", {1000}, {1001});
  group.m_group = 1;
  EXPECT_EQ(set.BuildIncludesGroup(&group), nullptr);
  EXPECT_EQ(set.BuildExcludesGroup(&group), nullptr);
  EXPECT_EQ(set.BuildIncludesGroup(nullptr), nullptr);
  EXPECT_EQ(set.GetList()->Count(), 3);
  // A refused build takes no id either, so the counter still stands just after the fixture's three
  // elements.
  EXPECT_EQ(set.NextId(), 1003);
}

TEST_F(ExceptionGroupsTest, DisplayGroupsAreNeverStored) {
  MemoryStream before;
  before.WriteObject(&set);
  FakeNode node("1", {1000}, {1001});
  ASSERT_NE(set.BuildIncludesGroup(&node), nullptr);
  ASSERT_NE(set.BuildExcludesGroup(&node), nullptr);

  MemoryStream after;
  after.WriteObject(&set);
  // Nor the ids they took: the groups are made again at every read, and a counter that kept
  // their ids would climb from one store to the next.
  EXPECT_EQ(Hex(after.Bytes()), Hex(before.Bytes()));
  // The counter started at 1003 and the two groups took 1003 and 1004.
  EXPECT_EQ(set.NextId(), 1005) << "within the session the ids stay taken";
}

// The set finds elements through an index of its list, with the keyed list's answers: names
// compared up to a zero byte, the first entry of a name, entries appended to the list directly.
TEST_F(ExceptionGroupsTest, FindsNamesAsTheListComparesThem) {
  MkHandle a("a");
  MkElement* first = set.ElementByName(&a);
  ASSERT_NE(first, nullptr);
  // The length is passed explicitly because a view made from the bare literal would stop at the
  // zero byte. All six characters reach the lookup, which still matches a.
  MkHandle zero(std::string_view("a\0tail", 6));
  EXPECT_EQ(set.ElementByName(&zero), first);
  MkHandle longer("ab");
  EXPECT_EQ(set.ElementByName(&longer), nullptr);

  auto* second = new MkElement(2000, new MkHandle("a"));
  auto* other = new MkElement(2001, new MkHandle("z"));
  // These entries bypass AddElement and arrive after lookups have already run, so the index has to
  // notice a list that grew behind it. The second a must not displace the first.
  set.GetList()->Append(new MkItem(std::make_unique<std::string>("a"), 2000, second));
  set.GetList()->Append(new MkItem(std::make_unique<std::string>("z"), 2001, other));
  EXPECT_EQ(set.ElementByName(&a), first);
  MkHandle z("z");
  EXPECT_EQ(set.ElementByName(&z), other);
  EXPECT_EQ(set.FindOrAddElement(&z), other);
  EXPECT_EQ(set.GetList()->Count(), 5);
}

TEST_F(ExceptionGroupsTest, AddsAnElementOnlyUnderANewNameAndId) {
  using namespace std::string_view_literals;
  // The cases share one set, so their order matters. The first two fail on a taken name and a
  // taken id, and the third because b followed by a zero byte compares equal to b. The refusals
  // leave 1500 and the name new free for the fourth, whose success makes the fifth a duplicate
  // name.
  struct Case {
    std::string_view name;
    std::int32_t id;
    std::int32_t added;
  } cases[] = {{"b"sv, 1500, 0},   {"new"sv, 1001, 0}, {"b\0x"sv, 1501, 0},
               {"new"sv, 1500, 1}, {"new"sv, 1501, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name));
    auto* element = new MkElement(k.id, new MkHandle(k.name));
    std::int32_t count = set.GetList()->Count();
    EXPECT_EQ(set.AddElement(element), k.added);
    if (!k.added) {
      // A refused element still belongs to the caller. An accepted one is left to the set and must
      // not be deleted here.
      delete element;
      EXPECT_EQ(set.GetList()->Count(), count);
      continue;
    }
    EXPECT_EQ(set.GetList()->Count(), count + 1);
    EXPECT_EQ(set.GetList()->ObjectAt(count + 1), element);
    EXPECT_EQ(*set.GetList()->NameAt(count + 1), k.name);
    EXPECT_EQ(set.GetList()->NumberAt(count + 1), k.id);
    EXPECT_EQ(set.GetList()->FlagAt(count + 1), 0);
    MkHandle name(k.name);
    EXPECT_EQ(set.ElementByName(&name), element);
  }
}

TEST_F(ExceptionGroupsTest, ASetReadBackFindsOnlyTheElementsRead) {
  // More elements than the set held: a list read in the old one's place is indexed afresh.
  MkExceptionSet stored;
  for (const char* name : {"p", "q", "r", "s"}) {
    MkHandle handle(name);
    stored.FindOrAddElement(&handle);
  }
  MkHandle a("a");
  // This lookup puts the index to use before the read, so entries surviving from the old list
  // would show up below.
  ASSERT_NE(set.ElementByName(&a), nullptr);
  MemoryStream written;
  stored.Write(written);
  MemoryStream stream(written.Bytes());
  set.Read(stream);
  EXPECT_EQ(set.ElementByName(&a), nullptr);
  MkHandle p("p");
  ASSERT_NE(set.ElementByName(&p), nullptr);
  // The id 1000 belonged to a before the read, so the old element must not answer for it.
  EXPECT_EQ(set.ElementByName(&p)->GetElementId(), 1000);
  EXPECT_EQ(set.GetList()->Count(), 4);
}
