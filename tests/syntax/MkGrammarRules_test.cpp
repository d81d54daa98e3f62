// The XML and SGML rule lists: each compiles, holds the rules it should, and decodes into the
// numbers of clause and group elements, and the element ids, that the grammars are known by.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/MkRuleListCompiler.h"
#include "syntax/MkSGMLRules.h"
#include "syntax/MkXMLRules.h"
#include "tests/syntax/RuleListReader.h"

namespace {

using rulelist::Group;
using rulelist::Item;
using rulelist::Numbering;
using rulelist::Reader;
using rulelist::Rule;

// Compiles the rule texts, decodes the compiled form into Rule objects and compares them with
// known figures. The parameterised tests look at one list at a time, while Grammar gathers all
// lists of one language and numbers their clauses and groups. Clauses and groups draw ids from one
// counter that starts at 1000, in the order they are met, so the order in which lists are added
// decides the ids. Xml and Sgml each build their grammar once, and the later tests share it
// read-only.
std::vector<Rule> RulesOf(std::string_view text) {
  return Reader(MkRuleListCompiler::Compile(text)).Rules();
}

// "1, 5, 24-60" -> the ids.
std::set<std::uint32_t> Ids(const std::string& ranges) {
  std::set<std::uint32_t> ids;
  std::size_t pos = 0;
  // For "5,24-26" the first part is "5", without a dash, so first and last are both 5. The next
  // starts at 2, has its dash at 2 and adds 24, 25 and 26; pos then becomes 8, past the size of 7,
  // and the loop ends. An empty part between two commas would make stoul throw.
  while (pos < ranges.size()) {
    std::size_t end = ranges.find(',', pos);
    if (end == std::string::npos) end = ranges.size();
    const std::string part = ranges.substr(pos, end - pos);
    const std::size_t dash = part.find('-');
    const std::uint32_t first = std::stoul(part.substr(0, dash));
    const std::uint32_t last = dash == std::string::npos ? first : std::stoul(part.substr(dash + 1));
    for (std::uint32_t id = first; id <= last; ++id) ids.insert(id);
    pos = end + 1;
  }
  // Being a set, the result hides an id named twice in the text, so the rule count is compared
  // separately.
  return ids;
}

struct ListCase {
  const char* name;
  std::string_view text;
  // Must agree with the number of ids in productions: "205-210" goes with 6. The counts of one
  // language add up to the RuleCount its decoding test expects, so a new rule changes both places.
  std::size_t rules;
  // The productions the list defines, in any order.
  const char* productions;
};

// Adds nothing to the base class; it only ties the test to its ListCase parameter.
class GrammarList : public ::testing::TestWithParam<ListCase> {};

TEST_P(GrammarList, CompilesWithItsRulesAndNoOthers) {
  const ListCase& c = GetParam();
  std::vector<Rule> rules;
  // The vector is declared before the macro so that the rules assigned inside it can be used
  // afterwards. A text that does not compile ends the test here.
  ASSERT_NO_THROW(rules = RulesOf(c.text));
  EXPECT_EQ(rules.size(), c.rules);
  std::set<std::uint32_t> defined;
  // The second member of insert's result is false for an id already present, so a production
  // defined twice in one list is reported by its id.
  for (const Rule& rule : rules) EXPECT_TRUE(defined.insert(rule.id).second) << "twice: " << rule.id;
  EXPECT_EQ(defined, Ids(c.productions));
}

// The last argument names each run after its case, so the names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Lists, GrammarList,
    ::testing::Values(
        ListCase{"Xml1", MkXMLRules::kList1, 63,
                 "1,5,7,10,11,13,14,19,24-60,62-67,216,217,219,220,328,339-341,344,389,390,410"},
        ListCase{"Xml2", MkXMLRules::kList2, 66,
                 "68-77,79-97,100-105,108-112,116,117,125-132,138-149,214,215,218,221"},
        ListCase{"Xml3", MkXMLRules::kList3, 6, "205-210"},
        ListCase{"Xml4", MkXMLRules::kList4, 54, "251-255,261-278,282,502-505,508-513,515-532,534,535"},
        ListCase{"Xml5", MkXMLRules::kList5, 114,
                 "601-603,606-609,611-614,616-621,626-631,634-637,807,640-645,648-652,656-671,"
                 "701-730,739,742,747,750-753,755-769,801-806,808"},
        ListCase{"Sgml1", MkSGMLRules::kList1, 70, "1-67,216,219,220"},
        ListCase{"Sgml2", MkSGMLRules::kList2, 94, "68-77,79-97,100-112,116-163,214,215,218,221"},
        ListCase{"Sgml3", MkSGMLRules::kList3, 25, "164-188"},
        ListCase{"Sgml4", MkSGMLRules::kList4, 25, "189-213"},
        ListCase{"Sgml5", MkSGMLRules::kList5, 57, "251-255,261-278,282,501-533"},
        ListCase{"Sgml6", MkSGMLRules::kList6, 140, "601-671,701-769"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// List numbers start at 1. Zero and the number after the last list give an empty text rather than
// an error, so a wrong number passed to List goes unnoticed until the rules are missed.
TEST(GrammarLists, ListAccessorsMatchTheNamedLists) {
  EXPECT_EQ(MkXMLRules::List(1), MkXMLRules::kList1);
  EXPECT_EQ(MkXMLRules::List(5), MkXMLRules::kList5);
  EXPECT_TRUE(MkXMLRules::List(0).empty());
  EXPECT_TRUE(MkXMLRules::List(6).empty());
  EXPECT_EQ(MkSGMLRules::List(2), MkSGMLRules::kList2);
  EXPECT_EQ(MkSGMLRules::List(6), MkSGMLRules::kList6);
  EXPECT_TRUE(MkSGMLRules::List(7).empty());
}

// The rules of a grammar, in the order its lists are built, and their numbering.
struct Grammar {
  std::vector<std::vector<Rule>> lists;  // by list number - 1
  Numbering numbering;

  // Works in two passes: all lists are decoded first and stored by number, then numbered in the
  // given order. The numbers in order start at 1, hence the subtraction; a list left out of order
  // would be decoded but get no element ids.
  Grammar(std::string_view (*list)(int), int count, const std::vector<int>& order) {
    for (int n = 1; n <= count; ++n) lists.push_back(RulesOf(list(n)));
    for (int n : order) numbering.Add(lists[n - 1]);
  }

  // Searches the lists in number order and returns the first match. It throws for an unknown id,
  // which fails the calling test by name instead of returning a reference to nothing. The
  // reference is valid as long as the Grammar lives.
  const Rule& RuleFor(std::uint32_t id) const {
    for (const auto& rules : lists)
      for (const Rule& rule : rules)
        if (rule.id == id) return rule;
    throw std::runtime_error("no rule " + std::to_string(id));
  }

  // Collects the clauses that were given an element id, because some rule refers to them, but that
  // no rule defines.
  std::set<std::uint32_t> Undefined() const {
    std::set<std::uint32_t> undefined;
    for (const auto& [clause, element] : numbering.clauseIds)
      if (!numbering.defined.count(clause)) undefined.insert(clause);
    return undefined;
  }

  // Counts rules, not distinct ids: a production defined in two lists counts twice here but once
  // in numbering.defined, and comparing the two reveals it.
  std::size_t RuleCount() const {
    std::size_t count = 0;
    for (const auto& rules : lists) count += rules.size();
    return count;
  }
};

// The grammar is built on the first call and kept until the program ends, so references and
// pointers into it stay good across tests.
const Grammar& Xml() {
  static const Grammar grammar(&MkXMLRules::List, MkXMLRules::kListCount, {1, 2, 3, 4, 5});
  return grammar;
}

// List 2 is added last. Moving it would change the element ids of the clauses numbered after the
// move, though not the totals.
const Grammar& Sgml() {
  static const Grammar grammar(&MkSGMLRules::List, MkSGMLRules::kListCount, {1, 3, 4, 5, 6, 2});
  return grammar;
}

// Throws out_of_range for a clause the numbering never met, so a wrong id fails the test instead
// of reading as element 0.
std::uint32_t ElementOf(const Grammar& grammar, std::uint32_t clause) {
  return grammar.numbering.clauseIds.at(clause);
}

TEST(XmlGrammarRules, DecodesInto306ClauseAnd52GroupElements) {
  const Grammar& g = Xml();
  EXPECT_EQ(g.RuleCount(), 303u);
  EXPECT_EQ(g.numbering.defined.size(), 303u);  // no production defined twice
  // These three are referred to but have no rule, which explains the next figure: 303 defined and
  // 3 undefined make 306 clauses.
  EXPECT_EQ(g.Undefined(), (std::set<std::uint32_t>{120, 152, 169}));
  EXPECT_EQ(g.numbering.clauseIds.size(), 306u);
  EXPECT_EQ(g.numbering.groupIds.size(), 52u);
  EXPECT_EQ(g.numbering.Elements(), 358u);
  // The counter starts at 1000 and each element takes one id, so 306 clauses and 52 groups leave
  // it at 1358.
  EXPECT_EQ(g.numbering.next, 1358u);
}

TEST(XmlGrammarRules, HandsOutTheKnownElementIds) {
  const Grammar& g = Xml();
  const std::uint32_t firstClauses[] = {1, 7, 10, 341, 5, 91, 44, 339};
  // Ids follow first appearance, not clause numbers: clause 5 is met fifth and gets 1004, after
  // 341 with 1003.
  for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(ElementOf(g, firstClauses[i]), 1000 + i) << firstClauses[i];
  ASSERT_GE(g.numbering.groupIds.size(), 3u);
  EXPECT_EQ(g.numbering.groupIds[0], 1016u);  // the or-group of 340
  EXPECT_EQ(g.numbering.groupIds[1], 1017u);
  // Groups and clauses share the counter: groups take 1016 and 1017, clauses 512 and 410 take 1018
  // and 1019, and the next group takes 1020.
  EXPECT_EQ(ElementOf(g, 512), 1018u);
  EXPECT_EQ(ElementOf(g, 410), 1019u);
  EXPECT_EQ(g.numbering.groupIds[2], 1020u);
  EXPECT_EQ(ElementOf(g, 513), 1021u);
  EXPECT_EQ(g.numbering.lastClause, 808u);
  // The last clause met has the last id handed out, one below the 1358 that would come next.
  EXPECT_EQ(ElementOf(g, 808), 1357u);
}

TEST(XmlGrammarRules, HoldTheShapesOfItsKnownRules) {
  const Grammar& g = Xml();

  const Rule& r55 = g.RuleFor(55);
  ASSERT_TRUE(r55.rhs);
  EXPECT_EQ(r55.rhs->connector, 2100u);
  EXPECT_EQ(r55.rhs->occurrence, 1003u);
  // A right side that is present but has no items is not the same as none at all, which is what
  // rule 5 below has.
  EXPECT_TRUE(r55.rhs->items.empty());
  EXPECT_EQ(r55.parseClass, 139u);
  EXPECT_EQ(r55.check, 301u);

  const Rule& r24 = g.RuleFor(24);
  ASSERT_TRUE(r24.rhs);
  EXPECT_EQ(r24.rhs->connector, 2300u);
  EXPECT_EQ(r24.rhs->occurrence, 1002u);
  ASSERT_EQ(r24.rhs->items.size(), 8u);
  // The occurrence of the whole right side and those of its items are stored apart: 1002 on the
  // outside, 1003 on each of the eight items.
  for (const Item& item : r24.rhs->items) EXPECT_EQ(item.occurrence, 1003u);

  const Rule& r14 = g.RuleFor(14);
  ASSERT_TRUE(r14.rhs);
  ASSERT_EQ(r14.rhs->items.size(), 2u);
  EXPECT_EQ(r14.rhs->items[0].clause, 529u);
  // An item names either a clause or a nested group, so the group pointer has to be checked before
  // it is followed.
  ASSERT_TRUE(r14.rhs->items[1].group);
  EXPECT_EQ(r14.rhs->items[1].group->connector, 2100u);
  ASSERT_EQ(r14.rhs->items[1].group->items.size(), 1u);
  EXPECT_EQ(r14.rhs->items[1].group->items[0].clause, 219u);

  // The inner group of 39 repeats: its token in 39 carries 1002.
  const Rule& r39 = g.RuleFor(39);
  ASSERT_TRUE(r39.rhs);
  ASSERT_EQ(r39.rhs->items.size(), 2u);
  EXPECT_TRUE(r39.rhs->items[1].group);
  EXPECT_EQ(r39.rhs->items[1].occurrence, 1002u);

  EXPECT_FALSE(g.RuleFor(5).rhs);
  EXPECT_EQ(g.RuleFor(5).parseClass, 134u);
  EXPECT_EQ(g.RuleFor(31).check, 364u);
  EXPECT_EQ(g.RuleFor(62).check, 155u);
}

TEST(XmlGrammarRules, GiveTheWordClausesTheirParseClasses) {
  const Grammar& g = Xml();
  EXPECT_EQ(g.RuleFor(252).parseClass, 122u);
  EXPECT_EQ(g.RuleFor(251).parseClass, 128u);
  EXPECT_EQ(g.RuleFor(282).parseClass, 128u);
  EXPECT_EQ(g.RuleFor(535).parseClass, 116u);
  EXPECT_EQ(g.RuleFor(806).parseClass, 151u);
  EXPECT_EQ(g.RuleFor(807).parseClass, 145u);
  EXPECT_EQ(g.RuleFor(808).parseClass, 124u);
  EXPECT_EQ(g.RuleFor(601).parseClass, 124u);
  // Indexes 3 and 4 are lists 4 and 5, since lists are stored by number less one. Their rules have
  // no right side, so the parse class alone tells them apart here.
  for (const auto* rules : {&g.lists[3], &g.lists[4]})
    for (const Rule& rule : *rules) {
      EXPECT_FALSE(rule.rhs) << rule.id;
      EXPECT_EQ(rule.check, 300u) << rule.id;
    }
}

TEST(SgmlGrammarRules, DecodesInto413ClauseAnd141GroupElements) {
  const Grammar& g = Sgml();
  EXPECT_EQ(g.RuleCount(), 411u);
  EXPECT_EQ(g.numbering.defined.size(), 411u);
  // With the 411 defined rules these two make 413 clauses; adding the 141 groups gives 554
  // elements and a counter that stops at 1554.
  EXPECT_EQ(g.Undefined(), (std::set<std::uint32_t>{113, 535}));
  EXPECT_EQ(g.numbering.clauseIds.size(), 413u);
  EXPECT_EQ(g.numbering.groupIds.size(), 141u);
  EXPECT_EQ(g.numbering.Elements(), 554u);
  EXPECT_EQ(g.numbering.next, 1554u);
}

TEST(SgmlGrammarRules, HandsOutTheKnownElementIdsInBuildOrder) {
  const Grammar& g = Sgml();
  EXPECT_EQ(ElementOf(g, 1), 1000u);
  EXPECT_EQ(ElementOf(g, 2), 1001u);
  ASSERT_FALSE(g.numbering.groupIds.empty());
  EXPECT_EQ(g.numbering.groupIds[0], 1002u);
  const std::uint32_t inGroup[] = {3, 4, 205, 206, 6};
  // The group takes its id before its members: it is 1002, and the five clauses inside it follow
  // as 1003 to 1007.
  for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(ElementOf(g, inGroup[i]), 1003 + i) << inGroup[i];
  EXPECT_EQ(ElementOf(g, 769), 1226u);  // list 6 is built before list 2
}

TEST(SgmlGrammarRules, HoldTheShapesOfItsKnownRules) {
  const Grammar& g = Sgml();

  const Rule& r1 = g.RuleFor(1);
  ASSERT_TRUE(r1.rhs);
  ASSERT_EQ(r1.rhs->items.size(), 2u);
  const Item& rest = r1.rhs->items[1];
  ASSERT_TRUE(rest.group);
  EXPECT_EQ(rest.occurrence, 1002u);
  EXPECT_EQ(rest.group->connector, 2300u);
  ASSERT_EQ(rest.group->items.size(), 5u);
  for (const Item& item : rest.group->items) EXPECT_EQ(item.occurrence, 1003u);

  EXPECT_EQ(g.RuleFor(201).rhs->occurrence, 1004u);

  // SGML nests this rule one level deeper than XML does. The right side holds a single group,
  // which holds clause 529 and then another group with the alternatives, whereas in XML clause 529
  // stands directly in the right side.
  const Rule& r14 = g.RuleFor(14);
  ASSERT_TRUE(r14.rhs);
  EXPECT_EQ(r14.rhs->connector, 2300u);
  ASSERT_EQ(r14.rhs->items.size(), 1u);
  // A borrowed pointer; the group belongs to the rule, which the shared grammar keeps alive.
  const Group* tag = r14.rhs->items[0].group.get();
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->connector, 2100u);
  ASSERT_EQ(tag->items.size(), 2u);
  EXPECT_EQ(tag->items[0].clause, 529u);
  const Group* rest14 = tag->items[1].group.get();
  ASSERT_TRUE(rest14);
  EXPECT_EQ(rest14->connector, 2300u);
  std::vector<std::uint32_t> alternatives;
  for (const Item& item : rest14->items) alternatives.push_back(item.clause);
  // Comparing vectors checks the order of the alternatives too, so 219 has to come first.
  EXPECT_EQ(alternatives, (std::vector<std::uint32_t>{219, 16, 17, 18}));

  EXPECT_EQ(g.RuleFor(150).check, 327u);
  EXPECT_EQ(g.RuleFor(252).parseClass, 122u);
  EXPECT_EQ(g.RuleFor(501).parseClass, 120u);
  // Index 5 is list 6. All its rules share parse class 124, unlike the last XML list, where 806
  // and 807 have classes of their own.
  for (const Rule& rule : g.lists[5]) {
    EXPECT_FALSE(rule.rhs) << rule.id;
    EXPECT_EQ(rule.parseClass, 124u) << rule.id;
    EXPECT_EQ(rule.check, 300u) << rule.id;
  }
}

TEST(GrammarRules, NameOnlyClauseIdsOfTheKnownRanges) {
  // 1-221 productions, 251-282 terminals, the XML-only productions, delimiter roles, reserved names
  // and keywords.
  const std::set<std::uint32_t> xmlOnly = {328, 339, 340, 341, 344, 389, 390, 410};
  // The flag opens the ids that only XML may use: the eight listed productions and 801 to 808. An
  // SGML rule naming one of them would fail.
  auto known = [&](std::uint32_t id, bool xml) {
    return (id >= 1 && id <= 221) || (id >= 251 && id <= 282) || (xml && xmlOnly.count(id)) ||
           (id >= 501 && id <= 535) || (id >= 601 && id <= 671) || (id >= 701 && id <= 769) ||
           (xml && id >= 801 && id <= 808);
  };
  // Walks every clause with an element id, defined or only referred to, so a mistyped reference
  // outside the ranges is caught even though it has no rule.
  for (const auto& [clause, element] : Xml().numbering.clauseIds) EXPECT_TRUE(known(clause, true)) << clause;
  for (const auto& [clause, element] : Sgml().numbering.clauseIds) EXPECT_TRUE(known(clause, false)) << clause;
}

}  // namespace
