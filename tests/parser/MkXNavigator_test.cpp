// The checks' cursor over a token tree and over a list of tokens: filtered steps pass over
// separators, searches by clause id leave the walker where it was when they find nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "foundation/base/MkListExt.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXNavigator.h"

namespace {

constexpr std::int32_t kNavSeparator = 5;

// Rejects the separator tokens.
class SeparatorFilter : public MkXNavigator::Filter {
 public:
  // A nonzero answer makes the filtered steps pass over the node.
  std::int32_t IsSeparator(vinstance* node) override {
    return MkXNavigator::ClauseIdOf(node) == kNavSeparator;
  }
};

// The value -1 stands for no node, so a step that finds nothing can be compared and printed like
// the others.
std::int32_t IdOf(vinstance* node) { return node ? MkXNavigator::ClauseIdOf(node) : -1; }

// 10 ( 5, 20, 5, 30 ( 40 ( 50 ) ), 5 )
class TokenTree : public ::testing::Test {
 protected:
  TokenTree() : root(MkMake<MkSGMLDataToken>(10, 1, 0, nullptr)) {
    // Separators stand at both ends and between 20 and 30, so a filtered step has one to pass over
    // in either direction.
    for (std::int32_t code : {kNavSeparator, 20, kNavSeparator, 30, kNavSeparator}) {
      auto child = MkMake<MkSGMLDataToken>(code, 1, 0, nullptr);
      if (code == 30) {
        auto middle = MkMake<MkSGMLDataToken>(40, 1, 0, nullptr);
        middle->AppendChildToken(MkMake<MkSGMLDataToken>(50, 1, 0, nullptr));
        // The plain pointer is taken before the owner is moved into the root, which keeps the
        // token from then on; it is good as long as the root lives.
        thirty = child.get();
        child->AppendChildToken(std::move(middle));
      }
      if (code == 20) twenty = child.get();
      root->AppendChildToken(std::move(child));
    }
  }
  SeparatorFilter filter;
  MkOwner<MkSGMLDataToken> root;
  MkSGMLDataToken* twenty = nullptr;
  MkSGMLDataToken* thirty = nullptr;
};

// From 20 backwards there is only a separator, hence none. The last leaf of the tree is the
// closing 5, and going back from it ends at 30, although 30 has children and is no leaf itself.
TEST_F(TokenTree, FilteredStepsPassOverSeparatorsInTheirDirection) {
  auto nav = MkMake<MkXNavigator>(static_cast<vinstance*>(root.get()), &filter);
  const struct {
    vinstance* (MkXNavigator::*step)();
    vinstance* from;
    std::int32_t reached;  // -1: none
  } cases[] = {
      {&MkXNavigator::FirstChildFiltered, root.get(), 20},
      {&MkXNavigator::LastChildFiltered, root.get(), 30},
      {&MkXNavigator::NextSiblingFiltered, twenty, 30},
      {&MkXNavigator::PreviousSiblingFiltered, thirty, 20},
      {&MkXNavigator::PreviousSiblingFiltered, twenty, -1},
      {&MkXNavigator::FirstSiblingFiltered, thirty, 20},
      {&MkXNavigator::LastSiblingFiltered, twenty, 30},
      // The tree's first and last leaves are separators: the step goes on over their siblings.
      {&MkXNavigator::FirstLeafFiltered, thirty, 20},
      {&MkXNavigator::LastLeafFiltered, twenty, 30},
      {&MkXNavigator::Parent, thirty, 10},
      {&MkXNavigator::Root, twenty, 10},
  };
  for (const auto& c : cases) {
    // Every row sets its own start, so no row depends on where the one before left the navigator.
    nav->SetCurrent(c.from);
    vinstance* reached = (nav.get()->*c.step)();
    EXPECT_EQ(IdOf(reached), c.reached) << "from " << IdOf(c.from) << " to " << c.reached;
    if (reached) { EXPECT_EQ(nav->GetCurrent(), reached); }
  }
  // Without skip a separator is a node like any other.
  nav->SetCurrent(root.get());
  EXPECT_EQ(IdOf(nav->FirstChild(0)), kNavSeparator);
  // The unfiltered step to the first child moved the navigator onto the leading 5, so its next
  // sibling is 20.
  EXPECT_EQ(IdOf(nav->NextSibling(0)), 20);
}

// In these calls the second argument is the direction, 0 forward and 1 back, and a third argument
// of 1 lets the start itself match.
TEST_F(TokenTree, SearchesByClauseIdStayPutWhenTheyFindNothing) {
  auto nav = MkMake<MkXNavigator>(static_cast<vinstance*>(twenty), &filter);
  EXPECT_EQ(nav->FindByClauseId(20, 0, 1), twenty) << "the start itself, without a move";
  EXPECT_EQ(nav->GetCurrent(), twenty);
  EXPECT_EQ(nav->FindNext(30), thirty);
  EXPECT_EQ(nav->FindByClauseId(20, 1, 0), twenty) << "back";
  EXPECT_EQ(nav->FindNext(99), nullptr);
  EXPECT_EQ(nav->GetCurrent(), twenty);
  // 30 does lie ahead of 20, so it is the direction 2 alone that makes this search fail.
  EXPECT_EQ(nav->FindByClauseId(30, 2, 0), nullptr) << "no such direction";
  EXPECT_EQ(nav->GetCurrent(), twenty);

  nav->SetCurrent(thirty);
  // Each first child is followed in turn: 30, 40, 50.
  EXPECT_EQ(IdOf(nav->FindDownByClauseId(50)), 50);
  // From the root the first-child path ends at a separator: siblings are never looked at.
  nav->SetCurrent(root.get());
  EXPECT_EQ(nav->FindDownByClauseId(50), nullptr);
  EXPECT_EQ(nav->GetCurrent(), root.get());
}

TEST(MkXNavigatorList, StepsOverTheEntriesOfAList) {
  SeparatorFilter filter;
  MkListExt list;
  list.Init();
  // Two separators in a row show that one filtered step passes over more than one of them.
  MkOwner<MkSGMLDataToken> tokens[] = {
      MkMake<MkSGMLDataToken>(20, 1, 0, nullptr), MkMake<MkSGMLDataToken>(kNavSeparator, 1, 0, nullptr),
      MkMake<MkSGMLDataToken>(kNavSeparator, 1, 0, nullptr), MkMake<MkSGMLDataToken>(30, 1, 0, nullptr)};
  for (auto& token : tokens) list.Append(token.get());
  auto nav = MkMake<MkXNavigator>(&list, &filter);
  // Over a list the navigator stands on the first entry from the start, without SetCurrent.
  EXPECT_EQ(nav->GetCurrent(), tokens[0].get());
  EXPECT_EQ(nav->NextSiblingFiltered(), tokens[3].get());
  EXPECT_EQ(nav->NextSiblingFiltered(), nullptr);
  // The step that found nothing left the navigator on the last entry, so the one before it is the
  // second separator.
  EXPECT_EQ(nav->PreviousSibling(0), tokens[2].get());
  EXPECT_EQ(nav->FirstChildFiltered(), nullptr) << "a list has no children";
  // Back to the first entry, so that the search has to cross both separators to reach 30.
  nav->SetCurrent(tokens[0].get());
  EXPECT_EQ(nav->FindNext(30), tokens[3].get());
}

}  // namespace
