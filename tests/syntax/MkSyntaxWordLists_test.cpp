// The keyword tables of the resource file (reserved names 1200, SGML-declaration keywords 1201,
// clause names 1203, XML keywords 1212) against their numbering and the grammars that use them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/vresource.h"
#include "syntax/MkRuleListCompiler.h"
#include "syntax/MkSGMLRules.h"
#include "syntax/MkXMLRules.h"
#include "tests/syntax/RuleListReader.h"

namespace {

// Loads the word lists of the program's resource file and checks them from two sides: by their
// size, order and sample entries, and by the numbers that the XML and SGML rule lists use. Word
// turns a number into a list and an entry, and the parameterised tests and the grammar checks go
// through it. The grammar checks compile a rule list to codes, read the codes back with
// rulelist::Reader and look up the clause numbers found there.
class SyntaxWordLists : public ::testing::Test {
 protected:
  // GoogleTest runs this once per suite, and the two derived fixtures are suites of their own, so
  // the shared strings are loaded again for them.
  static void SetUpTestSuite() { strings = vresource::Load(vresource::ProgramFile()).Find("Strings"); }

  static std::vector<std::string> List(long number) {
    std::vector<std::string> entries;
    const vresource list = strings.FindList(number);
    // Entries count from 1, so the loop includes GetCount itself; an entry without a string keeps
    // its place through the substitute text.
    for (std::size_t i = 1; i <= list.GetCount(); ++i)
      entries.push_back(list.GetEntry(static_cast<long>(i)).GetString().value_or("<not a string>"));
    return entries;
  }

  // The text a word or clause number selects: reserved names 601-, keywords 701-, XML keywords 801-,
  // clause names below 500.
  static std::string Word(std::uint32_t number) {
    long list = 1203;
    long entry = number;
    // The highest range is tested first, because 805 is also above 700 and 600. It selects list
    // 1212, entry 5, which is "version".
    if (number > 800) {
      list = 1212;
      entry = number - 800;
    } else if (number > 700) {
      list = 1201;
      entry = number - 700;
    } else if (number > 600) {
      list = 1200;
      entry = number - 600;
    }
    // An entry without a string gives an empty text, which is what NameEveryClauseThatARuleNames
    // tests for.
    return strings.FindList(list).GetEntry(entry).GetString().value_or("");
  }

  static inline vresource strings;
};

TEST_F(SyntaxWordLists, HaveOneEntryPerNumber) {
  // The sizes fix the last number of a range: 71 entries end at 671, 69 at 769 and 8 at 808.
  EXPECT_EQ(List(1200).size(), 71u);
  EXPECT_EQ(List(1201).size(), 69u);
  EXPECT_EQ(List(1212).size(), 8u);
  EXPECT_GE(List(1203).size(), 410u);  // up to the last XML clause
}

TEST_F(SyntaxWordLists, KeepTheAlphabeticalNumberingOfTheStandard) {
  const std::vector<std::string> reserved = List(1200);
  ASSERT_GE(reserved.size(), 55u);
  // The order holds for entries 1 to 55, that is 601 to 655; "//" at 656 starts a part that is not
  // sorted. The strict comparison also rules out duplicates.
  for (std::size_t i = 1; i < 55; ++i) EXPECT_LT(reserved[i - 1], reserved[i]) << "entry " << i + 1;
  const std::vector<std::string> keywords = List(1201);
  for (std::size_t i = 1; i < keywords.size(); ++i) EXPECT_LT(keywords[i - 1], keywords[i]) << "entry " << i + 1;
}

struct WordCase {
  std::uint32_t number;
  const char* text;
};

class SyntaxWordByNumber : public SyntaxWordLists, public ::testing::WithParamInterface<WordCase> {};

TEST_P(SyntaxWordByNumber, IsTheWordOfItsPlace) { EXPECT_EQ(Word(GetParam().number), GetParam().text); }

// A number may stand here once, since it becomes the test's name and GoogleTest needs unique
// names. The rows include both ends of the 601 and 701 ranges.
INSTANTIATE_TEST_SUITE_P(
    Words, SyntaxWordByNumber,
    ::testing::Values(WordCase{601, "ANY"}, WordCase{614, "ID"}, WordCase{637, "PCDATA"}, WordCase{655, "USEMAP"},
                      WordCase{656, "//"}, WordCase{657, "+//"}, WordCase{658, "-//"}, WordCase{659, "CHANGES"},
                      WordCase{671, "ASN1"}, WordCase{701, "APPINFO"}, WordCase{741, "NO"}, WordCase{754, "SGML"},
                      WordCase{769, "YES"}, WordCase{802, "standalone"}, WordCase{803, "yes"}, WordCase{804, "no"},
                      WordCase{805, "version"}, WordCase{806, "xml"}, WordCase{807, "%"}, WordCase{1, "SGML document"},
                      WordCase{55, "name"}, WordCase{252, "Ee"}, WordCase{339, "XMLDecl"}, WordCase{410, "VersionNum"}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return "Number" + std::to_string(info.param.number); });

// The word that opens a rule (its first item) is the keyword of that construct.
struct OpeningCase {
  bool xml;
  std::uint32_t rule;
  // Counts from 0, so 1 means that another item stands before the keyword.
  std::size_t item;  // index in the outer group
  const char* text;
};

class SyntaxWordInGrammar : public SyntaxWordLists, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(SyntaxWordInGrammar, StandsWhereTheGrammarUsesIt) {
  const OpeningCase& c = GetParam();
  const int count = c.xml ? MkXMLRules::kListCount : MkSGMLRules::kListCount;
  for (int n = 1; n <= count; ++n) {
    // The codes need a named variable, because Reader keeps a reference to them and does not copy.
    const auto codes = MkRuleListCompiler::Compile(c.xml ? MkXMLRules::List(n) : MkSGMLRules::List(n));
    for (const rulelist::Rule& rule : rulelist::Reader(codes).Rules()) {
      if (rule.id != c.rule) continue;
      ASSERT_TRUE(rule.rhs);
      ASSERT_GT(rule.rhs->items.size(), c.item);
      EXPECT_EQ(Word(rule.rhs->items[c.item].clause), c.text);
      // Leaving at the first match means that FAIL below is reached when no list holds the rule.
      return;
    }
  }
  FAIL() << "no rule " << c.rule;
}

INSTANTIATE_TEST_SUITE_P(
    Openings, SyntaxWordInGrammar,
    ::testing::Values(OpeningCase{true, 339, 1, "xml"}, OpeningCase{true, 340, 1, "version"},
                      OpeningCase{true, 344, 0, "standalone"}, OpeningCase{true, 104, 0, "%"},
                      OpeningCase{true, 116, 0, "ELEMENT"}, OpeningCase{true, 110, 1, "DOCTYPE"},
                      OpeningCase{false, 171, 1, "SGML"}, OpeningCase{false, 172, 0, "CHARSET"},
                      OpeningCase{false, 186, 0, "FUNCTION"}, OpeningCase{false, 189, 0, "NAMING"},
                      OpeningCase{false, 194, 0, "QUANTITY"}, OpeningCase{false, 199, 0, "APPINFO"},
                      OpeningCase{false, 202, 0, "CHANGES"}, OpeningCase{false, 204, 0, "SDIF"},
                      OpeningCase{false, 154, 1, "LINKTYPE"}, OpeningCase{false, 213, 1, "IDLINK"}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) {
      // The grammar is part of the name, so the same rule number could be tested in both.
      return std::string(info.param.xml ? "Xml" : "Sgml") + "Rule" + std::to_string(info.param.rule);
    });

// Flattens nested groups from left to right: (5, (6, 7)) gives 5, 6, 7. A group item has clause 0,
// so it is entered and not recorded itself.
void CollectItems(const rulelist::Group& group, std::vector<std::uint32_t>& out) {
  for (const rulelist::Item& item : group.items) {
    if (item.group)
      CollectItems(*item.group, out);
    else
      out.push_back(item.clause);
  }
}

TEST_F(SyntaxWordLists, NameEveryClauseThatARuleNames) {
  for (bool xml : {true, false}) {
    const int count = xml ? MkXMLRules::kListCount : MkSGMLRules::kListCount;
    for (int n = 1; n <= count; ++n) {
      const auto codes = MkRuleListCompiler::Compile(xml ? MkXMLRules::List(n) : MkSGMLRules::List(n));
      for (const rulelist::Rule& rule : rulelist::Reader(codes).Rules()) {
        if (!rule.rhs) continue;
        std::vector<std::uint32_t> items;
        CollectItems(*rule.rhs, items);
        // The rule's own number needs a name as well, not just the items on its right-hand side.
        items.push_back(rule.id);
        for (std::uint32_t clause : items) {
          // Word has no branch for this range and would look for these numbers among the clause
          // names.
          if (clause > 500 && clause < 601) continue;  // delimiter roles: list 1202
          EXPECT_FALSE(Word(clause).empty()) << (xml ? "XML" : "SGML") << " rule " << rule.id << ": " << clause;
        }
      }
    }
  }
}

}  // namespace
