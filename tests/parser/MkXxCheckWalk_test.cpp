// The check base's walk over a production's tokens: the navigator starts on the first part
// that is no separator, reads the deepest token below the current one and its text, finds a
// descendant of a code and comes back to where it stood; the root's parts can be grouped
// under one token; a part that must be there and is not fails the parse behind the part read
// last; a name longer than the syntax allows is reported with the limit.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/base/MkHandle.h"
#include "parser/MkClause.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkSGMLDataToken.h"
#include "dtd/MkShorthand.h"
#include "parser/MkXEntityDecl.h"
#include "parser/MkXNavigator.h"
#include "parser/MkXxCheck.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

constexpr std::int32_t kS = MkXxCheck::kS;
constexpr std::int32_t kPs = MkXxCheck::kPs;

MkOwner<MkSGMLDataToken> Leaf(std::int32_t code, const char* text, std::int32_t start = 1) {
  auto token = MkMake<MkSGMLDataToken>(code, start, 0, nullptr);
  token->SetText(text);
  return token;
}

// 10 ( ps, 20 ( 21 ( 22 "deep" ), s, 23 "after" ), s, 30 "thirty", ps )
class CheckWalk : public ::testing::Test {
 protected:
  CheckWalk() : root(MkMake<MkSGMLDataToken>(10, 1, 0, nullptr)) {
    root->AppendChildToken(Leaf(kPs, " "));
    auto twenty = MkMake<MkSGMLDataToken>(20, 2, 0, nullptr);
    auto twentyOne = MkMake<MkSGMLDataToken>(21, 2, 0, nullptr);
    twentyOne->AppendChildToken(Leaf(22, "deep", 2));
    deep = twentyOne->ChildToken(1);
    twentyOne21 = twentyOne.get();
    twenty->AppendChildToken(std::move(twentyOne));
    twenty->AppendChildToken(Leaf(kS, " "));
    twenty->AppendChildToken(Leaf(23, "after", 8));
    after = twenty->ChildToken(3);
    first = twenty.get();
    root->AppendChildToken(std::move(twenty));
    root->AppendChildToken(Leaf(kS, " "));
    root->AppendChildToken(Leaf(30, "thirty", 14));
    thirty = root->ChildToken(4);
    root->AppendChildToken(Leaf(kPs, " "));
    check = MkMake<MkXxCheck>();
    check->Setup(root.get(), nullptr, nullptr);
  }
  static std::string TextOf(MkHandle* text) { return text && text->GetText() ? *text->GetText() : "-"; }

  MkOwner<MkSGMLDataToken> root;
  MkSGMLDataToken* first = nullptr;
  MkSGMLDataToken* twentyOne21 = nullptr;
  MkSGMLDataToken* deep = nullptr;
  MkSGMLDataToken* after = nullptr;
  MkSGMLDataToken* thirty = nullptr;
  MkOwner<MkXxCheck> check;
};

TEST_F(CheckWalk, TheNavigatorStartsOnTheFirstPartAndPassesOverSeparators) {
  EXPECT_EQ(check->GetNavigator(), nullptr) << "made on demand";
  EXPECT_EQ(check->StartNavigator(), first);
  ASSERT_NE(check->GetNavigator(), nullptr);
  EXPECT_EQ(check->CurrentToken(), first);
  EXPECT_EQ(check->GetNavigator()->NextSiblingFiltered(), thirty);
  EXPECT_EQ(check->GetNavigator()->NextSiblingFiltered(), nullptr) << "only a separator after it";
  // Started again, it stands on the first part again.
  EXPECT_EQ(check->StartNavigator(), first);

  // A production of separators alone: nothing to stand on.
  auto blank = MkMake<MkSGMLDataToken>(10, 1, 0, nullptr);
  blank->AppendChildToken(Leaf(kS, " "));
  auto other = MkMake<MkXxCheck>();
  other->Setup(blank.get(), nullptr, nullptr);
  EXPECT_EQ(other->StartNavigator(), nullptr);
  // None without a token tree.
  auto none = MkMake<MkXxCheck>();
  none->Setup(nullptr, nullptr, nullptr);
  EXPECT_EQ(none->StartNavigator(), nullptr);
  EXPECT_EQ(none->GetNavigator(), nullptr);
}

TEST_F(CheckWalk, TheDeepestTokenAndItsTextAreReadWithoutMovingTheWalk) {
  check->StartNavigator();
  EXPECT_EQ(check->DeepestOfCurrent(), deep);
  EXPECT_EQ(check->CurrentToken(), first) << "back where it stood";
  EXPECT_EQ(TextOf(check->TextOfCurrent()), "deep");
  EXPECT_EQ(check->CurrentToken(), first);
  check->GetNavigator()->SetCurrent(thirty);
  EXPECT_EQ(check->DeepestOfCurrent(), thirty) << "a token without children is its own deepest";
  EXPECT_EQ(TextOf(check->TextOfCurrent()), "thirty");
}

TEST_F(CheckWalk, ADescendantIsTheDeepestTokenOrTheFirstSiblingAfterItOfTheCode) {
  check->StartNavigator();
  EXPECT_EQ(check->FindDescendant(first, 22), deep);
  EXPECT_EQ(check->CurrentToken(), first) << "back where it stood";
  // The deepest token has no sibling: of another code, none.
  EXPECT_EQ(check->FindDescendant(first, 23), nullptr);
  EXPECT_EQ(check->CurrentToken(), first);
  EXPECT_EQ(check->FindDescendant(twentyOne21, 21), nullptr) << "the deepest is 22, not 21";
  // 40 ( 41, s, 42 ): the deepest is 41; 42 is the sibling after it, past the separator.
  auto pair = MkMake<MkSGMLDataToken>(40, 1, 0, nullptr);
  pair->AppendChildToken(Leaf(41, "a"));
  pair->AppendChildToken(Leaf(kS, " "));
  pair->AppendChildToken(Leaf(42, "b"));
  MkSGMLDataToken* b = pair->ChildToken(3);
  MkSGMLDataToken* held = pair.get();
  root->AppendChildToken(std::move(pair));
  check->GetNavigator()->SetCurrent(held);
  EXPECT_EQ(check->FindDescendant(held, 42), b);
  EXPECT_EQ(check->CurrentToken(), held);
}

TEST_F(CheckWalk, GroupingPutsTheRootsPartsUnderOneTokenOfTheGroupCode) {
  const std::int32_t parts = root->ChildCount();
  check->SetGroupCodeValue(77);
  check->GroupChildren();
  ASSERT_EQ(root->ChildCount(), 1);
  MkSGMLDataToken* group = root->ChildToken(1);
  EXPECT_EQ(group->GetCode(), 77);
  ASSERT_EQ(group->ChildCount(), parts);
  EXPECT_EQ(group->ChildToken(2), first) << "in their order";
  EXPECT_EQ(group->ChildToken(4), thirty);
  EXPECT_EQ(first->ParentToken(), group);
  // A token given the group code.
  check->SetGroupCode(thirty);
  EXPECT_EQ(thirty->GetCode(), 77);
}

TEST_F(CheckWalk, MovingTheChildrenLeavesTheRootEmptyAndAppendsThemBehind) {
  auto target = MkMake<MkSGMLDataToken>(50, 1, 0, nullptr);
  target->AppendChildToken(Leaf(51, "kept"));
  check->MoveChildrenTo(target.get());
  EXPECT_EQ(root->ChildCount(), 0);
  ASSERT_EQ(target->ChildCount(), 6);
  EXPECT_EQ(target->ChildToken(1)->GetCode(), 51);
  EXPECT_EQ(target->ChildToken(3), first);
}

TEST_F(CheckWalk, ANewListHoldsTheObject) {
  MkOwner<MkList> list = MkXxCheck::NewListWith(first);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->GetAt(1), first);
}

// Inside a parse: a part expected and missing fails the parse just behind the part read last.
class ExpectingParse : public parsetest::EngineTest {
 protected:
  ExpectingParse()
      : grammar("1 = (20) ; 101 ; 300\n20 = none ; 160 ; 300\n"),
        parse(grammar, "abc"),
        clause(vcast<MkClause>(parse.classes->CreateParseObject(101).release())) {
    if (clause) clause->Setup(nullptr, &parse, parse.GetCoordinator());
  }
  ~ExpectingParse() override {
    if (clause) clause->DeleteSelf();
  }
  parsetest::RuleGrammar grammar;
  parsetest::TestParse parse;
  MkClause* clause;
};

TEST_F(ExpectingParse, AMissingPartIsFatalJustBehindTheCurrentToken) {
  ASSERT_NE(clause, nullptr);
  auto root = MkMake<MkSGMLDataToken>(10, 1, 3, nullptr);
  root->AppendChildToken(MkMake<MkSGMLDataToken>(20, 2, 2, nullptr));
  auto check = MkMake<MkXxCheck>();
  check->Setup(root.get(), parse.GetCoordinator(), clause);
  check->StartNavigator();
  EXPECT_TRUE(check->Expect(true, 55));
  EXPECT_EQ(shell.log, nullptr) << "nothing reported";
  EXPECT_ANY_THROW(check->Expect(false, 55));
  ASSERT_NE(shell.log, nullptr);
  ASSERT_EQ(shell.log->Count(), 1);
  auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(1));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetNumber(), MkDeclError::kMissingPart);
  EXPECT_EQ(error->GetSeverity(), MkSeverity::kFatal);
  EXPECT_EQ(error->GetPosition(), 4) << "behind the token at 2 of length 2";
}

// An entity declaration check whose own state the test can reach.
class HeldEntityDecl : public MkXEntityDecl {
 public:
  using MkXEntityDecl::SetEntity;
  using MkXEntityDecl::TakeEntity;
};

// A clause sets a check up through the base; a declaration check that keeps more of its own
// must have it renewed there as well, or a second production would see the first one's state.
TEST_F(ExpectingParse, ADeclarationCheckSetUpThroughTheBaseRenewsItsOwnState) {
  ASSERT_NE(clause, nullptr);
  auto first = MkMake<MkSGMLDataToken>(10, 1, 3, nullptr);
  auto second = MkMake<MkSGMLDataToken>(10, 4, 3, nullptr);
  auto declaration = MkMake<HeldEntityDecl>();
  MkXxCheck* check = declaration.get();
  check->SetupCheck(first.get(), parse.GetCoordinator(), clause);
  declaration->SetEntity(MkMake<MkShorthand>(MkEntity::kKindGeneral, new MkHandle("left"), new MkHandle("over"),
                                             MkEntity::kTypeShorthand, 0));
  check->SetupCheck(second.get(), parse.GetCoordinator(), clause);
  EXPECT_EQ(check->GetTokenTree(), second.get());
  EXPECT_EQ(check->GetCoordinator(), parse.GetCoordinator());
  EXPECT_EQ(declaration->TakeEntity(), nullptr) << "the first production's entity is gone";
}

}  // namespace
