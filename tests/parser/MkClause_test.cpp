// The clause protocol on small grammars compiled from rule text, with a data clause that
// matches one letter per clause id: backtracking, left recursion, entity ends, repeated groups,
// object reuse, the furthest failure and the engine's own fatal errors.
#include <gtest/gtest.h>

#include <string>

#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

// Letters a-z are clause ids 20-45; 46 'x' ends its entity; 47 fails at an entity end.
const std::string kLetters =
    "5 = none ; 160 ; 300\n"
    "20-47 = none ; 160 ; 300\n"
    "170 = none ; 170 ; 300\n";

std::string Rules(const std::string& own) { return own + kLetters; }

// The clause ids of a token tree, children in brackets.
std::string Shape(MkSGMLDataToken* token) {
  if (!token) return "-";
  std::string text = std::to_string(token->GetCode());
  if (token->ChildCount() == 0) return text;
  text += "[";
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) {
    if (i > 1) text += ",";
    text += Shape(token->ChildToken(i));
  }
  return text + "]";
}

// The tokens of a clause are gone by the end of the parse; a check records the root's.
std::string g_rootShape;
class ShapeCheck : public MkSGMLAnalyser {
 public:
  void SetupCheck(MkSGMLDataToken* token, MkParseCoordinator*, MkClause*) override { m_token = token; }
  void Run() override { g_rootShape = Shape(m_token); }

 private:
  MkSGMLDataToken* m_token = nullptr;
};
constexpr std::int32_t kShapeCheck = 341;

class ShapeClassMgr : public TestClassMgr {
 public:
  using TestClassMgr::TestClassMgr;
  MkOwner<MkSGMLAnalyser> CreateParseObject(std::int32_t code) override {
    if (code == kShapeCheck) return MkMake<ShapeCheck>();
    return TestClassMgr::CreateParseObject(code);
  }
};

class ClauseProtocol : public EngineTest {
 protected:
  // Parses `text` with the rules; the root's check records its token tree.
  bool Parse(const std::string& rules, const std::string& text) {
    g_rootShape.clear();
    grammar = std::make_unique<RuleGrammar>(Rules(rules));
    parse = std::make_unique<ShapeParse>(*grammar, text);
    return parse->Run();
  }

  class ShapeParse : public TestParse {
   public:
    ShapeParse(RuleGrammar& grammar, const std::string& text) : TestParse(grammar, text) {
      // The shape check is served beside the test classes.
      GetCoordinator()->RemoveClient(classes);
      classes->DeleteSelf();
      classes = Register(MkMake<ShapeClassMgr>(this, GetCoordinator()));
    }
  };

  std::string Log() { return shell.Reports(); }

  std::unique_ptr<RuleGrammar> grammar;
  std::unique_ptr<ShapeParse> parse;
};

TEST_F(ClauseProtocol, AFailedAlternativeGivesBackItsInputTokensAndModes) {
  // 2 reads "a" and fails on "c"; 3 must read the same "a" again.
  // Alternatives are tried in turn only where something optional encloses them.
  ASSERT_TRUE(Parse("1 = (2 | 3)? ; 101 ; 341\n"
                    "2 = (20, 21) ; 101 ; 300\n"
                    "3 = (20, 22) ; 101 ; 300\n",
                    "ac"))
      << parse->raised << Log();
  EXPECT_EQ(journal.LastResultOf(2), 1);
  EXPECT_EQ(journal.LastResultOf(3), 4);
  EXPECT_EQ(g_rootShape, "1[3[20,22]]");
  // Only the letters of 3 left their modes: 2's went with its rewind.
  EXPECT_EQ(parse->modes.Depth(), MkRecogModes().Depth() + 2) << "default modes plus a and c";
}

TEST_F(ClauseProtocol, LeftRecursionFailsAtOnce) {
  ASSERT_TRUE(Parse("1 = (2) ; 101 ; 300\n"
                    "2 = ((2, 21) | 20)? ; 101 ; 300\n",
                    "a"))
      << parse->raised << Log();
  // The inner 2 began where the outer one did and failed without reading.
  ASSERT_GE(journal.results.size(), 2u);
  EXPECT_EQ(journal.results.front(), std::make_pair(2, 1));
  EXPECT_EQ(journal.LastResultOf(2), 4);
}

TEST_F(ClauseProtocol, AnEntityEndClosesTheEntityAtTheFirstParentThatMatched) {
  ASSERT_TRUE(Parse("1 = (2, 20) ; 101 ; 300\n"
                    "2 = (3) ; 101 ; 300\n"
                    "3 = (46) ; 101 ; 300\n",
                    "xa"))
      << parse->raised << Log();
  ASSERT_EQ(journal.closedBy.size(), 1u);
  EXPECT_EQ(journal.closedBy[0], 3);
  // The flag is not passed on once the entity is closed.
  EXPECT_EQ(journal.LastResultOf(3), 4);
  EXPECT_EQ(journal.LastResultOf(2), 4);
}

TEST_F(ClauseProtocol, AFailureAtAnEntityEndCarriesTheFlagWhereTheGroupEnds) {
  ASSERT_TRUE(Parse("1 = (2?, 20) ; 101 ; 300\n"
                    "2 = (47) ; 101 ; 300\n",
                    "a"))
      << parse->raised << Log();
  EXPECT_EQ(journal.LastResultOf(2), 1 + 32);
  EXPECT_TRUE(journal.closedBy.empty());
  EXPECT_EQ(journal.LastResultOf(1), 4) << "the group went on: the flag was dropped";
}

TEST_F(ClauseProtocol, ARepeatedGroupWhoseLastIterationFailsEndsWithFourAndKeepsEarlierTokens) {
  ASSERT_TRUE(Parse("1 = (2, 20, 22) ; 101 ; 341\n"
                    "2 = (20, 21)+ ; 101 ; 300\n",
                    "ababac"))
      << parse->raised << Log();
  EXPECT_EQ(journal.LastResultOf(2), 4);
  // The failed third iteration gave its "a" back to 20, token and all.
  EXPECT_EQ(g_rootShape, "1[2[20,21,20,21],20,22]");
}

TEST_F(ClauseProtocol, AnItemRepeatedInPlacePassesEachIterationUpAsATokenOfItsOwn) {
  ASSERT_TRUE(Parse("1 = (2+, 20, 22)? ; 101 ; 341\n"
                    "2 = (20, 21) ; 101 ; 300\n",
                    "ababac"))
      << parse->raised << Log();
  EXPECT_EQ(g_rootShape, "1[2[20,21],2[20,21],20,22]");
}

TEST_F(ClauseProtocol, ASeparatorThatMatchedIsNotTriedAgain) {
  // A separator reads its whole run at once: repeating it would only fail.
  ASSERT_TRUE(Parse("1 = (5*, 20) ; 101 ; 300\n", " a")) << parse->raised << Log();
  int tries = 0;
  for (const auto& result : journal.results) tries += result.first == 5 ? 1 : 0;
  EXPECT_EQ(tries, 1);
}

TEST_F(ClauseProtocol, TheEndOfTheInputClosesEveryGroupAsMatchedUpToTheRoot) {
  ASSERT_TRUE(Parse("1 = (2) ; 101 ; 340\n"
                    "2 = (20, 21) ; 101 ; 340\n",
                    "a"))
      << parse->raised << Log();
  EXPECT_EQ(journal.LastResultOf(21), 1 + 64);
  EXPECT_EQ(journal.LastResultOf(2), 2 + 64);
  EXPECT_EQ(parse->rootResult, 2 + 64);
  EXPECT_EQ(journal.checksRun, 2) << "each group closed as matched ran its check";
}

TEST_F(ClauseProtocol, ItemsOfOneCodeReuseOneObject) {
  ASSERT_TRUE(Parse("1 = (20, 21, 22, 23) ; 101 ; 300\n", "abcd")) << parse->raised << Log();
  EXPECT_EQ(journal.scriptedMade, 1);
}

TEST_F(ClauseProtocol, ARequiredItemMissingIsAFatalSyntaxFaultAtTheFurthestPoint) {
  EXPECT_FALSE(Parse("1 = (20, 21, 22) ; 101 ; 300\n", "abx"));
  EXPECT_EQ(parse->raised, MkParseMgr::kMachineRaise);
  ASSERT_EQ(shell.logs, 1);
  ASSERT_EQ(shell.log->Count(), 1);
  auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(1));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetNumber(), 1000);
  EXPECT_EQ(error->GetSeverity(), 0);
  EXPECT_EQ(error->GetReportType(), 0);
  EXPECT_EQ(error->GetPosition(), 3);
  EXPECT_EQ(error->GetExpectedClause(), 22);
  EXPECT_EQ(error->GetConnector(), 2100);
}

TEST_F(ClauseProtocol, TheSameMissInsideAnOptionalAncestorIsAPlainFailure) {
  ASSERT_TRUE(Parse("1 = (2?, 20, 23) ; 101 ; 300\n"
                    "2 = (3) ; 101 ; 300\n"
                    "3 = (20, 21) ; 101 ; 300\n",
                    "ad"))
      << parse->raised << Log();
  EXPECT_EQ(journal.LastResultOf(3), 1);
  EXPECT_EQ(journal.LastResultOf(2), 1);
  EXPECT_EQ(shell.logs, 0) << "no problem was reported";
}

TEST_F(ClauseProtocol, ACodeWithoutAClassGivesAClauseThatFails) {
  ASSERT_TRUE(Parse("1 = (170 | 20) ; 101 ; 300\n", "a")) << parse->raised << Log();
  EXPECT_EQ(journal.LastResultOf(1), 4);
}

TEST_F(ClauseProtocol, ADecisionThatWouldNotMoveIsAnInternalFatalError) {
  // An or-group of optional items has only "no move" entries.
  EXPECT_FALSE(Parse("1 = (20? | 21) ; 101 ; 300\n", "a"));
  ASSERT_EQ(shell.logs, 1);
  auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(1));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetNumber(), MkParseError::kNoDecision);
  EXPECT_EQ(error->GetSeverity(), 0);
}

TEST_F(ClauseProtocol, NestingPastTheBoundIsFatalNotAStackOverflow) {
  // Each letter opens one more level of 2.
  const std::string text(MkClause::kMaxDepth + 10, 'a');
  EXPECT_FALSE(Parse("1 = (2) ; 101 ; 300\n"
                     "2 = (20, 2?) ; 101 ; 300\n",
                     text));
  ASSERT_EQ(shell.logs, 1);
  auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(1));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetNumber(), MkParseError::kTooDeep);
}

TEST_F(ClauseProtocol, ChecksRunOncePerMatchedClauseAndNotForFailedOnes) {
  ASSERT_TRUE(Parse("1 = (2 | 3)? ; 101 ; 300\n"
                    "2 = (20, 21) ; 101 ; 340\n"
                    "3 = (20, 22) ; 101 ; 340\n",
                    "ac"))
      << parse->raised << Log();
  EXPECT_EQ(journal.checksRun, 1);
}

}  // namespace
