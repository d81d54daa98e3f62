// The clauses of the terminal productions, each run as the one item of a root production over
// an XML document syntax: what each accepts, the token it hands up, where it leaves the input,
// and the entity ends it meets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/MkSGMLData.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkRecogModesXML.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

// The root production runs the item once and hands its token to the recording check.
std::string Rules(std::int32_t clauseId, std::int32_t code) {
  const std::string id = std::to_string(clauseId);
  return "1 = (" + id + ") ; 101 ; 341\n" + id + " = none ; " + std::to_string(code) + " ; 300\n";
}

class DataClause : public EngineTest {
 protected:
  DataClause() : xml(1) {}
  ~DataClause() override {
    parse.reset();
    grammar.reset();
  }

  // The parse of the text by the item; true when the root matched.
  bool Run(std::int32_t clauseId, std::int32_t code, const std::string& text) {
    parse.reset();
    journal.tokens.clear();
    grammar = std::make_unique<RuleGrammar>(Rules(clauseId, code));
    parse = std::make_unique<TestParse>(*grammar, text);
    auto* syntax = parse->Register(MkMake<MkDocSyntaxMgrXML>(parse.get(), &xml, parse->GetAdministrator()));
    syntax->SetRecogModes(&parse->modes);
    syntax->Machine(MkDocSyntaxMgr::kCmdSetUpDone, MkMake<MkMachineData>(std::int32_t{1}));
    parse->reader->Bind(parse->GetEntityMgr(), xml.GetCharVerify());
    return parse->Run();
  }

  MkDocSyntaxXML xml;
  std::unique_ptr<RuleGrammar> grammar;
  std::unique_ptr<TestParse> parse;
};

struct Case {
  std::int32_t clauseId;
  std::int32_t code;
  const char* text;
  const char* token;  // null: refused
};

TEST_F(DataClause, EachClauseAcceptsItsRunAndRefusesTheRest) {
  const Case cases[] = {
      // separators
      {5, 134, " \t\r\n x", " \t\r\n "},
      {5, 134, "x ", nullptr},
      // names: a name-start character, then name characters ('-' and '.' included)
      {55, 139, "para-1.x y", "para-1.x"},
      {55, 139, "a>", "a"},
      {55, 139, "1abc", nullptr},
      {55, 139, "\xc3\xa9t\xc3\xa9 ", "\xc3\xa9t\xc3\xa9"},
      // name tokens may start with a digit
      {57, 141, "1abc ", "1abc"},
      {57, 141, "=x", nullptr},
      // numbers and number tokens
      {56, 140, "123a", "123"},
      {56, 140, "a123", nullptr},
      {58, 142, "1st ", "1st"},
      {58, 142, "st", nullptr},
      // minimum data holds spaces and line ends
      {77, 125, "Public Id\n(1);", "Public Id\n(1)"},
      {77, 125, ";x", nullptr},
      // single characters
      {53, 127, "ab", "a"},
      {53, 127, "-b", nullptr},
      {52, 126, "ab-1 ", "ab-1"},
      {54, 123, "\nx", "\n"},
      {54, 123, "x\n", nullptr},
      {261, 128, "\xe9y", "\xe9"},
      {261, 128, "<y", nullptr},
  };
  for (const Case& c : cases) {
    const bool matched = Run(c.clauseId, c.code, c.text);
    if (!c.token) {
      EXPECT_FALSE(matched) << c.text;
      EXPECT_TRUE(journal.tokens.empty()) << c.text;
      continue;
    }
    ASSERT_TRUE(matched) << c.text << " " << parse->raised << shell.Reports();
    ASSERT_EQ(journal.tokens.size(), 1u) << c.text;
    EXPECT_EQ(journal.tokens[0].first, c.clauseId) << c.text;
    EXPECT_EQ(journal.tokens[0].second, c.token) << c.text;
    EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), 1 + static_cast<std::int32_t>(std::string(c.token).size()))
        << c.text << ": the character after the run is left unread";
  }
}

TEST_F(DataClause, AtTheEndOfAllInputTheFlagStaysInTheResult) {
  ASSERT_TRUE(Run(55, 139, "name"));
  EXPECT_EQ(journal.tokens.size(), 1u);
  EXPECT_EQ(journal.tokens[0].second, "name");
  EXPECT_EQ(parse->rootResult & MkClauseResult::kInputEnd, MkClauseResult::kInputEnd);
}

TEST_F(DataClause, TokensGatherTheirChildrensTextAndFoldOnlyLetters) {
  MkSGMLDataToken parent(nullptr);
  auto first = MkMake<MkSGMLDataToken>(static_cast<MkParseMgr*>(nullptr));
  first->SetText("ab");
  auto second = MkMake<MkSGMLDataToken>(static_cast<MkParseMgr*>(nullptr));
  second->SetText("-c\xe9");
  parent.AppendChildToken(std::move(first));
  parent.AppendChildToken(std::move(second));
  EXPECT_EQ(parent.GetLength(), 5);
  parent.CollectText();
  EXPECT_TRUE(parent.EqualsString("ab-c\xe9"));
  MkSGMLDataToken leaf(nullptr);
  leaf.SetText("ab-c\xe9z");
  leaf.ToUpper();
  EXPECT_TRUE(leaf.EqualsString("AB-C\xe9Z"));
  leaf.AppendChar('!');
  EXPECT_EQ(leaf.GetLength(), 7);
  EXPECT_EQ(leaf.CharAt(7), '!');
  EXPECT_EQ(leaf.CharAt(8), '\0');
  MkOwner<MkHandle> taken = leaf.TakeText();
  EXPECT_EQ(*taken->GetText(), "AB-C\xe9Z!");
  parent.Destroy();
  leaf.Destroy();
}

}  // namespace
