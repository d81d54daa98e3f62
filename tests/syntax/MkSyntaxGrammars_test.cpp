// The XML and SGML grammars as BuildAll decodes them: element counts and the known ids, the
// known shapes, and every rule of every list against the element that holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "syntax/MkRuleListCompiler.h"
#include "syntax/MkSGMLRules.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"
#include "syntax/MkSyntaxInfoSGML.h"
#include "syntax/MkSyntaxInfoXML.h"
#include "syntax/MkXMLRules.h"
#include "tests/syntax/RuleListReader.h"
#include "tests/syntax/SyntaxTestSupport.h"

namespace {

using syntaxtest::ById;
using syntaxtest::CountElements;
using syntaxtest::FindClause;
using syntaxtest::Token;
using syntaxtest::TokensOf;

// Builds the XML and SGML grammars once each and compares them with fixed numbers and with their
// own rule lists. The spot checks look at counts, ids and a few known productions. The full check
// compiles each list again, reads it with a separate reader, and walks every rule beside its
// element, going down through nested groups. Element ids depend on the order in which the lists
// are decoded, so the full check has to be given that order. All tests share the built grammars
// and must only read them.
template <class Grammar>
MkSyntaxInfo& Built() {
  // Each Grammar type has its own static, so XML and SGML stay apart and BuildAll runs once for
  // each, on first use.
  static Grammar* grammar = [] {
    MkOwner<Grammar> made = MkMake<Grammar>();
    made->BuildAll();
    return made.release();  // kept for the whole test run
  }();
  return *grammar;
}

MkSyntaxElementSet& SyntaxGrammarsXml() {
  return *Built<MkSyntaxInfoXML>().GetElementSet();
}
MkSyntaxElementSet& SyntaxGrammarsSgml() {
  return *Built<MkSyntaxInfoSGML>().GetElementSet();
}

std::int32_t IdOf(MkSyntaxElementSet& set, std::int32_t clause) {
  MkSyntaxElement* element = FindClause(set, clause);
  // -1 cannot be an element id, since these start at 1000, so a missing clause shows up as a
  // failed comparison instead of a null access.
  return element ? element->GetElementId() : -1;
}

// Ids of the group elements, in id order.
std::vector<std::int32_t> GroupIds(MkSyntaxElementSet& set) {
  std::vector<std::int32_t> ids;
  // Stops at the first id without an element, which covers the whole set because its table is
  // filled without gaps.
  for (std::int32_t id = 1000; MkSyntaxElement* element = ById(set, id); ++id)
    if (element->GetClauseId() == 1001) ids.push_back(id);
  return ids;
}

TEST(XmlGrammar, Holds358ElementsWithTheIds1000To1357) {
  MkSyntaxElementSet& set = SyntaxGrammarsXml();
  EXPECT_EQ(CountElements(set), 358);
  EXPECT_EQ(GroupIds(set).size(), 52u);
  // The clauses in order of first mention, so entry i must have id 1000 + i: clause 1 is 1000,
  // clause 341 is 1003.
  const std::int32_t first[] = {1, 7, 10, 341, 5, 91, 44, 339};
  for (std::int32_t i = 0; i < 8; ++i) EXPECT_EQ(ById(set, 1000 + i)->GetClauseId(), first[i]) << i;
  // Guards the indexing below, up to the third group; a failed ASSERT ends the test before an
  // access out of range.
  ASSERT_GE(GroupIds(set).size(), 3u);
  EXPECT_EQ(GroupIds(set)[0], 1016);  // the or-group of 340
  EXPECT_EQ(ById(set, 1016)->GetConnector(), 2300);
  EXPECT_EQ(GroupIds(set)[1], 1017);
  EXPECT_EQ(IdOf(set, 512), 1018);
  EXPECT_EQ(IdOf(set, 410), 1019);
  EXPECT_EQ(GroupIds(set)[2], 1020);
  EXPECT_EQ(IdOf(set, 513), 1021);
  // 358 elements starting at 1000 end at 1357, so the next id must be empty.
  EXPECT_EQ(ById(set, 1357)->GetClauseId(), 808);
  EXPECT_EQ(ById(set, 1358), nullptr);
}

TEST(XmlGrammar, HoldsTheKnownShapes) {
  MkSyntaxElementSet& set = SyntaxGrammarsXml();
  MkSyntaxElement* name = FindClause(set, 55);
  EXPECT_EQ(name->GetConnector(), 2100);
  EXPECT_EQ(name->GetContentType(), 4);
  EXPECT_EQ(name->GetOccurrence(), 1003);
  // An empty group: connector, content type and occurrence are set although there are no tokens.
  EXPECT_EQ(name->CountContentTokens(), 0);
  EXPECT_EQ(name->GetCode(0), 139);
  EXPECT_EQ(name->GetCode(1), 301);

  MkSyntaxElement* content = FindClause(set, 24);
  EXPECT_EQ(content->GetConnector(), 2300);
  EXPECT_EQ(content->GetOccurrence(), 1002);
  ASSERT_EQ(content->CountContentTokens(), 8);
  for (const Token& token : TokensOf(content)) EXPECT_EQ(token.occurrence, 1003);

  const std::vector<Token> tag = TokensOf(FindClause(set, 14));
  ASSERT_EQ(tag.size(), 2u);
  EXPECT_EQ(tag[0].id, IdOf(set, 529));
  // The second item is a nested group, so its token leads to an element with clause id 1001 whose
  // own tokens have to be followed one level further.
  MkSyntaxElement* group = ById(set, tag[1].id);
  EXPECT_EQ(group->GetClauseId(), 1001);
  EXPECT_EQ(group->GetConnector(), 2100);
  EXPECT_EQ(TokensOf(group), (std::vector<Token>{{1003, IdOf(set, 219)}}));

  EXPECT_EQ(FindClause(set, 31)->GetCode(1), 364);
  EXPECT_EQ(FindClause(set, 62)->GetCode(1), 155);
  EXPECT_EQ(FindClause(set, 806)->GetCode(0), 151);
  EXPECT_EQ(FindClause(set, 807)->GetCode(0), 145);
}

TEST(SgmlGrammar, Holds554ElementsInTheIdsOfItsBuildOrder) {
  MkSyntaxElementSet& set = SyntaxGrammarsSgml();
  EXPECT_EQ(CountElements(set), 554);
  EXPECT_EQ(GroupIds(set).size(), 141u);
  EXPECT_EQ(IdOf(set, 1), 1000);
  EXPECT_EQ(IdOf(set, 2), 1001);
  EXPECT_EQ(GroupIds(set)[0], 1002);
  // The group took 1002 when it opened, before its items, so these five clauses follow as 1003 to
  // 1007.
  const std::int32_t inGroup[] = {3, 4, 205, 206, 6};
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(IdOf(set, inGroup[i]), 1003 + i) << inGroup[i];
  EXPECT_EQ(IdOf(set, 769), 1226);  // list 6 is decoded before list 2
  EXPECT_EQ(ById(set, 1553)->GetElementId(), 1553);
  EXPECT_EQ(ById(set, 1554), nullptr);
}

TEST(SgmlGrammar, HoldsTheKnownShapes) {
  MkSyntaxElementSet& set = SyntaxGrammarsSgml();
  MkSyntaxElement* group = ById(set, 1002);
  EXPECT_EQ(group->GetConnector(), 2300);
  ASSERT_EQ(group->CountContentTokens(), 5);
  for (const Token& token : TokensOf(group)) EXPECT_EQ(token.occurrence, 1003);
  // Clause 2 once, then the group with occurrence 1002. The 1002 written twice is first that
  // occurrence and then the group's element id.
  EXPECT_EQ(TokensOf(FindClause(set, 1)), (std::vector<Token>{{1003, 1001}, {1002, 1002}}));

  EXPECT_EQ(FindClause(set, 201)->GetOccurrence(), 1004);

  MkSyntaxElement* tag = FindClause(set, 14);
  EXPECT_EQ(tag->GetConnector(), 2300);
  const std::vector<Token> outer = TokensOf(tag);
  // The outer choice has a single alternative, a nested sequence, so the shape is choice,
  // sequence, choice: three elements to walk through before the alternatives.
  ASSERT_EQ(outer.size(), 1u);
  MkSyntaxElement* sequence = ById(set, outer[0].id);
  EXPECT_EQ(sequence->GetConnector(), 2100);
  const std::vector<Token> items = TokensOf(sequence);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, IdOf(set, 529));
  MkSyntaxElement* choice = ById(set, items[1].id);
  EXPECT_EQ(choice->GetConnector(), 2300);
  std::vector<std::int32_t> alternatives;
  // Tokens hold element ids, which depend on build order; they are turned back into clause ids so
  // that the expected list names productions.
  for (const Token& token : TokensOf(choice)) alternatives.push_back(ById(set, token.id)->GetClauseId());
  EXPECT_EQ(alternatives, (std::vector<std::int32_t>{219, 16, 17, 18}));

  EXPECT_EQ(FindClause(set, 150)->GetCode(1), 327);
}

// A clause that is mentioned as an item but has no rule of its own in that grammar.
struct UndefinedCase {
  const char* grammar;
  std::int32_t clause;
};

class UndefinedClause : public ::testing::TestWithParam<UndefinedCase> {};

TEST_P(UndefinedClause, StaysAnEmptyClauseElement) {
  MkSyntaxElementSet& set =
      std::string(GetParam().grammar) == "XML" ? SyntaxGrammarsXml() : SyntaxGrammarsSgml();
  MkSyntaxElement* element = FindClause(set, GetParam().clause);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->GetCode(0), 100);
  EXPECT_EQ(element->GetCode(1), 300);
  // Null, not an empty list: no rule gave this element a model, unlike a production whose group is
  // merely empty.
  EXPECT_EQ(element->GetContentTokens(), nullptr);
  EXPECT_EQ(element->GetConnector(), 777);
  EXPECT_EQ(element->GetContentType(), 777);
  EXPECT_EQ(element->GetOccurrence(), 777);
}

INSTANTIATE_TEST_SUITE_P(Clauses, UndefinedClause,
                         ::testing::Values(UndefinedCase{"XML", 120}, UndefinedCase{"XML", 152},
                                           UndefinedCase{"XML", 169}, UndefinedCase{"SGML", 113},
                                           UndefinedCase{"SGML", 535}),
                         [](const ::testing::TestParamInfo<UndefinedCase>& info) {
                           // Gives names such as XML120. GoogleTest requires parameter names to be
                           // unique and to consist of letters, digits and underscores, so grammar
                           // and number are joined without a separator.
                           return std::string(info.param.grammar) + std::to_string(info.param.clause);
                         });

// Every rule against its element: codes, model, and each token down through the groups.
void ExpectGroup(MkSyntaxElementSet& set, MkSyntaxElement* element, const rulelist::Group& group,
                 const std::string& where) {
  EXPECT_EQ(element->GetConnector(), static_cast<std::int32_t>(group.connector)) << where;
  EXPECT_EQ(element->GetContentType(), 4) << where;
  const std::vector<Token> tokens = TokensOf(element);
  // The loop indexes both lists by i, so unequal lengths must stop here. ASSERT leaves only this
  // call; the caller goes on with the next item or rule.
  ASSERT_EQ(tokens.size(), group.items.size()) << where;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const rulelist::Item& item = group.items[i];
    const std::string at = where + " item " + std::to_string(i + 1);
    EXPECT_EQ(tokens[i].occurrence, static_cast<std::int32_t>(item.occurrence)) << at;
    MkSyntaxElement* target = ById(set, tokens[i].id);
    ASSERT_TRUE(target) << at;
    // A plain clause is compared by id and not followed. Its content is checked at its own rule,
    // and following it would never end for productions that contain themselves.
    if (!item.group) {
      EXPECT_EQ(target->GetClauseId(), static_cast<std::int32_t>(item.clause)) << at;
      continue;
    }
    EXPECT_EQ(target->GetClauseId(), 1001) << at;
    EXPECT_EQ(target->IsNamed(), 0) << at;
    // The nested group's element has 1003 whatever the list says; the written occurrence was
    // compared on the token above.
    EXPECT_EQ(target->GetOccurrence(), 1003) << at;
    EXPECT_EQ(target->GetCode(0), 200) << at;
    EXPECT_EQ(target->GetCode(1), 300) << at;
    ExpectGroup(set, target, *item.group, at);
  }
}

void ExpectEveryRule(MkSyntaxElementSet& set, std::string_view (*list)(int), const std::vector<int>& order) {
  // One numbering runs across all the lists, because ids continue from list to list and a clause
  // met earlier keeps its id.
  rulelist::Numbering numbering;
  for (int n : order) {
    const std::vector<std::uint32_t> codes = MkRuleListCompiler::Compile(list(n));
    const std::vector<rulelist::Rule> rules = rulelist::Reader(codes).Rules();
    numbering.Add(rules);
    for (const rulelist::Rule& rule : rules) {
      const std::string where = "list " + std::to_string(n) + " rule " + std::to_string(rule.id);
      MkSyntaxElement* element = FindClause(set, rule.id);
      ASSERT_TRUE(element) << where;
      EXPECT_EQ(element->IsNamed(), 1) << where;
      EXPECT_EQ(*element->GetName()->GetText(), std::to_string(rule.id)) << where;
      EXPECT_EQ(element->GetCode(0), static_cast<std::int32_t>(rule.parseClass)) << where;
      EXPECT_EQ(element->GetCode(1), static_cast<std::int32_t>(rule.check)) << where;
      // A rule without a right side must leave the element with no token list and an unset
      // connector; there is no group to compare, so the loop moves on.
      if (!rule.rhs) {
        EXPECT_EQ(element->GetContentTokens(), nullptr) << where;
        EXPECT_EQ(element->GetConnector(), 777) << where;
        continue;
      }
      // The outermost occurrence is compared here because it sits on the element itself;
      // ExpectGroup sees occurrences only on tokens and on nested groups.
      EXPECT_EQ(element->GetOccurrence(), static_cast<std::int32_t>(rule.rhs->occurrence)) << where;
      ExpectGroup(set, element, *rule.rhs, where);
    }
  }
  // The element ids are those a decoding hands out, clause by clause.
  for (const auto& [clause, id] : numbering.clauseIds)
    EXPECT_EQ(IdOf(set, static_cast<std::int32_t>(clause)), static_cast<std::int32_t>(id)) << clause;
  // Compares the full sequence, so a group that is missing, extra or numbered out of turn fails.
  EXPECT_EQ(std::vector<std::int32_t>(numbering.groupIds.begin(), numbering.groupIds.end()), GroupIds(set));
}

TEST(XmlGrammar, HoldsEveryRuleOfItsFiveLists) {
  ExpectEveryRule(SyntaxGrammarsXml(), &MkXMLRules::List, {1, 2, 3, 4, 5});
}

TEST(SgmlGrammar, HoldsEveryRuleOfItsSixLists) {
  // List 2 comes last, as in the build. In plain numeric order the expected ids would differ from
  // those in the grammar, for example for clause 769, first met in list 6.
  ExpectEveryRule(SyntaxGrammarsSgml(), &MkSGMLRules::List, {1, 3, 4, 5, 6, 2});
}

}  // namespace
