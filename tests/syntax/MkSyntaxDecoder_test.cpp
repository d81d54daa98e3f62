// The rule-list decoder: the worked rule, each state's edge cases, and the grammar element set it
// fills (ids, clause lookup, the 700-entry table).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "kit/core/vexception.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"
#include "syntax/MkSyntaxInfo.h"
#include "tests/syntax/SyntaxTestSupport.h"

namespace {

using syntaxtest::ById;
using syntaxtest::CountElements;
using syntaxtest::FindClause;
using syntaxtest::Token;
using syntaxtest::TokensOf;

// Feeds short rule lists to a grammar and checks the elements they produce, then exercises the
// element set and single elements without a decoder. A list is a run of numbers: 20001 and a
// production id, an optional group opened by 10001, then 20002 with two codes, 20003, and 40000
// after the last rule. A group holds clause ids, each followed by its occurrence, and nested
// groups; its closing 10002 is followed by a connector and an occurrence. Expected tokens are
// written as occurrence, then element id. Each fixture test starts with a newly initialised
// grammar or set, so ids begin at 1000.
class SyntaxDecoder : public ::testing::Test {
 protected:
  SyntaxDecoder() { grammar.Init(); }

  // BuildFromTable receives a bare pointer without a length, so the list itself has to say where
  // it ends, with 40000.
  void Decode(std::vector<std::uint32_t> codes) { grammar.BuildFromTable(codes.data()); }
  MkSyntaxElementSet& Set() { return *grammar.GetElementSet(); }
  // A pure lookup: an unknown clause id gives null, where the set's own GetClause would make the
  // element and use up an id.
  MkSyntaxElement* Clause(std::int32_t clause) { return FindClause(Set(), clause); }

  MkSyntaxInfo grammar;
};

TEST_F(SyntaxDecoder, DecodesTheWorkedRule) {
  Decode({20001, 19, 10001, 509, 1003, 10001, 220, 1003, 10002, 2300, 1003, 10002, 2100, 1003, 20002, 101,
          363, 20003, 40000});
  // 19 first, then 509, the group, 220: ids in the order of first mention.
  ASSERT_EQ(CountElements(Set()), 4);
  MkSyntaxElement* rule = ById(Set(), 1000);
  MkSyntaxElement* group = ById(Set(), 1002);
  EXPECT_EQ(rule->GetClauseId(), 19);
  EXPECT_EQ(ById(Set(), 1001)->GetClauseId(), 509);
  EXPECT_EQ(ById(Set(), 1003)->GetClauseId(), 220);

  EXPECT_EQ(TokensOf(rule), (std::vector<Token>{{1003, 1001}, {1003, 1002}}));
  // The numbers after the outer 10002 land on the rule's own element, because the outermost group
  // gets no element of its own; only nested groups do.
  EXPECT_EQ(rule->GetConnector(), 2100);
  EXPECT_EQ(rule->GetContentType(), 4);
  EXPECT_EQ(rule->GetOccurrence(), 1003);
  EXPECT_EQ(rule->GetCode(0), 101);
  EXPECT_EQ(rule->GetCode(1), 363);
  EXPECT_EQ(rule->IsNamed(), 1);
  ASSERT_TRUE(rule->GetName());
  EXPECT_EQ(*rule->GetName()->GetText(), "19");

  // This 1001 is the clause id that marks group elements. It is unrelated to element id 1001,
  // which belongs to clause 509 here.
  EXPECT_EQ(group->GetClauseId(), 1001);
  EXPECT_EQ(group->IsNamed(), 0);
  ASSERT_TRUE(group->GetName());
  // A group has no production number to be named after, so its name is "IEl" followed by its
  // element id.
  EXPECT_EQ(*group->GetName()->GetText(), "IEl1002");
  EXPECT_EQ(group->GetCode(0), 200);
  EXPECT_EQ(group->GetCode(1), 300);
  EXPECT_EQ(group->GetConnector(), 2300);
  EXPECT_EQ(group->GetContentType(), 4);
  EXPECT_EQ(group->GetOccurrence(), 1003);
  // The two equal numbers mean different things: occurrence 1003 (once), then element id 1003,
  // which clause 220 received after the group had taken 1002.
  EXPECT_EQ(TokensOf(group), (std::vector<Token>{{1003, 1003}}));

  // Items that no rule defines stay empty clause elements.
  MkSyntaxElement* item = ById(Set(), 1001);
  // 100 and 300 are the codes a clause element starts with, and 777 stands for a connector,
  // content type or occurrence that was not set. A rule for 509 would replace them.
  EXPECT_EQ(item->GetCode(0), 100);
  EXPECT_EQ(item->GetCode(1), 300);
  EXPECT_EQ(item->CountContentTokens(), 0);
  EXPECT_EQ(item->GetConnector(), 777);
  EXPECT_EQ(item->GetContentType(), 777);
  EXPECT_EQ(item->GetOccurrence(), 777);
}

TEST_F(SyntaxDecoder, AListThatOnlyEndsMakesNothing) {
  Decode({40000});
  EXPECT_EQ(CountElements(Set()), 0);
  EXPECT_EQ(Set().NextId(), 1000);
}

TEST_F(SyntaxDecoder, ARuleWithoutRightHandSideKeepsAnEmptyModel) {
  Decode({20001, 5, 20002, 134, 300, 20003, 40000});
  MkSyntaxElement* rule = Clause(5);
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->GetCode(0), 134);
  EXPECT_EQ(rule->GetCode(1), 300);
  // Without a 10001 no token list is made at all, so the pointer is null and the model fields keep
  // 777. An empty group differs: it sets all three fields.
  EXPECT_EQ(rule->GetContentTokens(), nullptr);
  EXPECT_EQ(rule->GetConnector(), 777);
  EXPECT_EQ(rule->GetContentType(), 777);
  EXPECT_EQ(rule->GetOccurrence(), 777);
}

TEST_F(SyntaxDecoder, AnEmptyGroupGivesAModelWithoutTokens) {
  // 10002 directly follows 10001, so the group closes with no items but still delivers its
  // connector 2100 and occurrence 1003.
  Decode({20001, 55, 10001, 10002, 2100, 1003, 20002, 139, 301, 20003, 40000});
  MkSyntaxElement* rule = Clause(55);
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->GetConnector(), 2100);
  EXPECT_EQ(rule->GetContentType(), 4);
  EXPECT_EQ(rule->GetOccurrence(), 1003);
  EXPECT_EQ(rule->CountContentTokens(), 0);
  EXPECT_EQ(rule->GetCode(0), 139);
  EXPECT_EQ(rule->GetCode(1), 301);
  EXPECT_EQ(CountElements(Set()), 1);
}

TEST_F(SyntaxDecoder, AnItemNamedBeforeItsRuleIsTheElementTheRuleFills) {
  // The first rule mentions 7 as an item, which makes element 1001 with starting codes. The second
  // rule must find that element and fill it; a new one would leave the token of rule 1 pointing at
  // an empty clause, and the count would be 4 instead of 3.
  Decode({20001, 1, 10001, 7, 1001, 10002, 2100, 1003, 20002, 101, 300, 20003,  //
          20001, 7, 10001, 5, 1002, 10002, 2300, 1002, 20002, 103, 311, 20003, 40000});
  MkSyntaxElement* seven = Clause(7);
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->GetElementId(), 1001);
  EXPECT_EQ(TokensOf(Clause(1)), (std::vector<Token>{{1001, 1001}}));
  EXPECT_EQ(seven->GetCode(0), 103);
  EXPECT_EQ(seven->GetCode(1), 311);
  EXPECT_EQ(seven->GetOccurrence(), 1002);
  EXPECT_EQ(TokensOf(seven), (std::vector<Token>{{1002, 1002}}));
  EXPECT_EQ(CountElements(Set()), 3);
}

TEST_F(SyntaxDecoder, ALaterListFillsTheElementsOfAnEarlierOne) {
  Decode({20001, 1, 10001, 9, 1003, 10002, 2100, 1003, 20002, 101, 300, 20003, 40000});
  // Lists decoded into one grammar share its set: clause 9 became 1001 in the first call and is
  // looked up, not made again, in the second.
  Decode({20001, 9, 20002, 124, 300, 20003, 40000});
  EXPECT_EQ(CountElements(Set()), 2);
  EXPECT_EQ(Clause(9)->GetCode(0), 124);
}

TEST_F(SyntaxDecoder, AClauseTwiceInOneGroupGivesEachTokenItsOwnOccurrence) {
  Decode(
      {20001, 34, 10001, 512, 1003, 46, 1002, 512, 1001, 10002, 2100, 1003, 20002, 101, 300, 20003, 40000});
  const std::int32_t lit = Clause(512)->GetElementId();
  const std::int32_t data = Clause(46)->GetElementId();
  // Both mentions of 512 refer to the same element but carry different occurrences, 1003 and 1001.
  // That is why an occurrence has to be kept on the token and not on the element it points to.
  EXPECT_EQ(TokensOf(Clause(34)), (std::vector<Token>{{1003, lit}, {1002, data}, {1001, lit}}));
}

TEST_F(SyntaxDecoder, AnItemThatNamesItsOwnProductionGetsItsOccurrenceOnItsToken) {
  // 70 = (70?, (5 | 70)*): the element stands on the stack below itself.
  Decode({20001, 70,   10001, 70,   1001, 10001, 5,   1003, 70,    1003, 10002,
          2300,  1002, 10002, 2100, 1003, 20002, 101, 300,  20003, 40000});
  MkSyntaxElement* rule = Clause(70);
  // The closing 1003 of the outer group belongs to the element; the 1001 of the leading item 70
  // must not end up here, although that item is the same element.
  EXPECT_EQ(rule->GetOccurrence(), 1003);
  EXPECT_EQ(TokensOf(rule), (std::vector<Token>{{1001, 1000}, {1002, 1001}}));
  // The nested group is element 1001 and clause 5 is 1002, so its tokens are 5 once and then 70
  // itself, element 1000, once.
  EXPECT_EQ(TokensOf(ById(Set(), 1001)), (std::vector<Token>{{1003, 1002}, {1003, 1000}}));
  EXPECT_EQ(rule->GetCode(0), 101);
}

TEST_F(SyntaxDecoder, OuterAndNestedOccurrencesLiveInDifferentPlaces) {
  // 39 = (55, (265, 55)*): the nested group's occurrence is on its token; 24 = (...)*: on 24.
  Decode({20001, 39,    10001, 55,  1003,  10001, 265,  1003,  55,   1003, 10002, 2100, 1002, 10002, 2100,
          1003,  20002, 101,   300, 20003,  //
          20001, 24,    10001, 216, 1003,  59,    1003, 10002, 2300, 1002, 20002, 101,  344,  20003, 40000});
  MkSyntaxElement* rule = Clause(39);
  MkSyntaxElement* group = ById(Set(), 1002);
  ASSERT_EQ(group->GetClauseId(), 1001);
  EXPECT_EQ(rule->GetOccurrence(), 1003);
  // The list closes this group with 1002, yet the group's element holds 1003. The 1002 sits on the
  // token in the rule that refers to the group, as the next check shows.
  EXPECT_EQ(group->GetOccurrence(), 1003);
  EXPECT_EQ(TokensOf(rule), (std::vector<Token>{{1003, 1001}, {1002, 1002}}));
  EXPECT_EQ(TokensOf(group), (std::vector<Token>{{1003, 1003}, {1003, 1001}}));
  // Here the 1002 closes the outermost group. No token refers to that group, so the occurrence is
  // stored on the production's element.
  EXPECT_EQ(Clause(24)->GetOccurrence(), 1002);
  EXPECT_EQ(Clause(24)->GetConnector(), 2300);
}

TEST_F(SyntaxDecoder, OneOrMoreIsStoredAsWritten) {
  Decode({20001, 56, 10001, 251, 1004, 10001, 52, 1004, 10002, 2100, 1004, 10002, 2100, 1004, 20002, 140, 301,
          20003, 40000});
  MkSyntaxElement* rule = Clause(56);
  EXPECT_EQ(rule->GetOccurrence(), 1004);
  // Ids run 56 as 1000, 251 as 1001, the nested group as 1002 and 52 as 1003, so the second token
  // points to the group.
  EXPECT_EQ(TokensOf(rule), (std::vector<Token>{{1004, Clause(251)->GetElementId()}, {1004, 1002}}));
  EXPECT_EQ(TokensOf(ById(Set(), 1002)), (std::vector<Token>{{1004, Clause(52)->GetElementId()}}));
}

TEST_F(SyntaxDecoder, SkipsACodeAfterTheProductionIdThatOpensNothing) {
  // 4242 stands where either 10001 or 20002 is expected. It is passed over without making an
  // element, and the two codes after 20002 are still read.
  Decode({20001, 5, 4242, 20002, 134, 300, 20003, 40000});
  EXPECT_EQ(CountElements(Set()), 1);
  EXPECT_EQ(Clause(5)->GetCode(0), 134);
  EXPECT_EQ(FindClause(Set(), 4242), nullptr);
}

TEST_F(SyntaxDecoder, AFullTableRaisesInsteadOfLosingElements) {
  // 700 items fill the table; the 701st element cannot be made.
  std::vector<std::uint32_t> codes{20001, 1, 10001};
  // Clauses 2 to 701 are 700 items. With the rule's own element that asks for 701 entries, one
  // more than the table has.
  for (std::uint32_t clause = 2; clause <= 701; ++clause) {
    codes.push_back(clause);
    codes.push_back(1003);
  }
  codes.insert(codes.end(), {10002, 2100, 1003, 20002, 101, 300, 20003, 40000});
  EXPECT_THROW(Decode(codes), vargumentError);
  EXPECT_EQ(CountElements(Set()), 700);
  // Rule 1 took id 1000, so clause n sits at 999 + n: clause 700 fills the last entry, 1699, and
  // 701 is the one that fails. What was made before the raise stays in the set.
  EXPECT_EQ(ById(Set(), 1699)->GetClauseId(), 700);
}

// Works on a bare element set, so that ids and lookups are tested without the decoder's part in
// them.
class SyntaxElementSet : public ::testing::Test {
 protected:
  SyntaxElementSet() { set.Init(); }
  MkSyntaxElementSet set;
};

TEST_F(SyntaxElementSet, FindsElementsByIdOnlyInsideItsTable) {
  MkSyntaxElement* first = set.GetClause(1);
  MkSyntaxElement* second = set.GetClause(2);
  EXPECT_EQ(set.ElementById(1000), first);
  EXPECT_EQ(set.ElementById(1001), second);
  // 999 and 1700 lie just outside the table's ids 1000 to 1699; 1002 and 1699 lie inside it but
  // have empty entries. Both kinds must answer null.
  for (std::int32_t id : {999, 1002, 1699, 1700, 0, -1, 65535}) EXPECT_EQ(set.ElementById(id), nullptr) << id;
}

TEST_F(SyntaxElementSet, GetClauseMakesAClauseOnceAndFindsItAfterwards) {
  MkSyntaxElement* clause = set.GetClause(341);
  ASSERT_TRUE(clause);
  EXPECT_EQ(set.GetClause(341), clause);
  EXPECT_EQ(clause->GetClauseId(), 341);
  EXPECT_EQ(clause->GetElementId(), 1000);
  EXPECT_EQ(set.NextId(), 1001);
}

TEST_F(SyntaxElementSet, GroupElementsAreAnonymousAndNeverFoundAsClauses) {
  auto* group = static_cast<MkSyntaxElement*>(set.NewGroupElement());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->IsNamed(), 0);
  EXPECT_EQ(*group->GetName()->GetText(), "IEl1000");
  // NewGroupElement leaves the clause id at 777; the 1001 that marks a group is set afterwards, as
  // the next line does by hand.
  EXPECT_EQ(group->GetClauseId(), 777);
  group->SetClauseId(1001);
  // A clause id lookup walks the run of filled entries and finds the group only by its own id.
  EXPECT_NE(set.GetClause(5), group);
  // The group took id 1000, so clause 5 was made as 1001. That number is also the group's clause
  // id, and ElementById must go by element id alone.
  EXPECT_EQ(set.ElementById(1001), set.GetClause(5));
}

TEST_F(SyntaxElementSet, KeepsNoListByNameAndAnswersItsClassId) {
  EXPECT_EQ(set.GetList(), nullptr);
  EXPECT_EQ(set.GetClassId(), 231);
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(231));
  EXPECT_TRUE(vcast<MkSyntaxElementSet>(made.get()));
}

TEST_F(SyntaxElementSet, RefusesAnElementWhoseEntryIsTakenOrOutsideTheTable) {
  set.GetClause(1);
  // Id 1000 already belongs to clause 1. A refused element is not taken over by the set, so the
  // test has to delete it.
  auto* twin = new MkSyntaxElement(1000, new MkHandle("twin"));
  EXPECT_EQ(set.AddElement(twin), 0);
  delete twin;
  // 1700 is the first id past the last entry, 1699.
  auto* outside = new MkSyntaxElement(1700, new MkHandle("outside"));
  EXPECT_EQ(set.AddElement(outside), 0);
  delete outside;
  EXPECT_EQ(ById(set, 1000)->GetClauseId(), 1);
}

// One step of a running sequence, not an independent case: the expected codes include what earlier
// steps wrote to the same element.
struct CodeCase {
  std::int32_t index;
  std::int32_t parseClass;
  std::int32_t check;
};

TEST(SyntaxElement, CodesByIndexAndTheSingleOnceTest) {
  MkSyntaxElement element(1000, new MkHandle("1"));
  EXPECT_EQ(element.GetCode(0), 100);
  EXPECT_EQ(element.GetCode(1), 300);
  EXPECT_EQ(element.GetClauseId(), 777);
  const CodeCase cases[] = {{0, 139, 300}, {1, 139, 301}, {2, 139, 301}, {-1, 139, 301}};
  // The first step writes 139 at index 0; the later ones write 301. Index 1 takes it as the check
  // code, while indexes 2 and -1 are ignored, so code 0 still reads 139.
  std::int32_t value = 139;
  for (const CodeCase& c : cases) {
    element.SetCode(c.index, value);
    value = 301;
    EXPECT_EQ(element.GetCode(0), c.parseClass) << c.index;
    EXPECT_EQ(element.GetCode(1), c.check) << c.index;
  }

  // The answer is 1 only in the state with exactly one token and occurrence 1003. No tokens,
  // occurrence 1002, or a second token each give 0.
  EXPECT_EQ(element.IsSingleOnce(), 0);
  element.AddContentToken(1003, 1001);
  element.SetOccurrence(1003);
  EXPECT_EQ(element.IsSingleOnce(), 1);
  element.SetOccurrence(1002);
  EXPECT_EQ(element.IsSingleOnce(), 0);
  element.SetOccurrence(1003);
  element.AddContentToken(1003, 1002);
  EXPECT_EQ(element.IsSingleOnce(), 0);
}

TEST(SyntaxElement, SetTokenOccurrenceChangesOnlyTheLastMatchingToken) {
  MkSyntaxElement element(1000, new MkHandle("1"));
  element.SetTokenOccurrence(1001, 1002);  // no tokens: nothing happens
  // A token added by id alone has occurrence 777 until SetTokenOccurrence gives it one.
  element.AddContentTokenId(1001);
  element.AddContentTokenId(1002);
  element.AddContentTokenId(1001);
  // 1001 stands first and third; only the third token changes, so an earlier mention keeps its own
  // occurrence.
  element.SetTokenOccurrence(1001, 1004);
  // No token has id 1005, so this call changes nothing.
  element.SetTokenOccurrence(1005, 1001);
  EXPECT_EQ(TokensOf(&element), (std::vector<Token>{{777, 1001}, {777, 1002}, {1004, 1001}}));
}

}  // namespace
