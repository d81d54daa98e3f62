// The major DTD part over a rule grammar: once read, the expanded grammar below it goes, and
// the furthest failure, when it lay there, moves to the part's own node.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/tree/MkNode.h"
#include "parser/MkMajorDTDPart.h"
#include "parser/MkTreeTrimmer.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxTree.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

MkNode* ChildWithClauseId(MkNode* parent, std::int32_t id) {
  for (std::int32_t i = 1; parent && i <= parent->ChildCount(); ++i) {
    auto* child = parent->ChildAt(i);
    auto* element = child ? vcast<MkSyntaxElement>(child->GetDefinition()) : nullptr;
    if (element && element->GetClauseId() == id) return child;
  }
  return nullptr;
}

class MajorDTDPart : public EngineTest {};

TEST_F(MajorDTDPart, DropsItsExpandedGrammarOnceReadAndKeepsTheFurthestFailureOnALiveNode) {
  // The part (107) reads "ab" and tries an optional "d" that fails at 3, the furthest point;
  // "c" follows it.
  RuleGrammar grammar("1 = (2, 22) ; 101 ; 300\n2 = (20, 21, 23?) ; 107 ; 300\n20 = none ; 160 ; 300\n"
                      "21 = none ; 160 ; 300\n22 = none ; 160 ; 300\n23 = none ; 160 ; 300\n");
  TestParse parse(grammar, "abc");
  MkNode* part = ChildWithClauseId(parse.GetSyntaxTree()->GetRoot(), 2);
  ASSERT_TRUE(part);
  ASSERT_EQ(part->ChildCount(), 3);
  EXPECT_TRUE(parse.Run()) << parse.raised;
  EXPECT_EQ(part->ChildCount(), 0);
  EXPECT_TRUE(ChildWithClauseId(parse.GetSyntaxTree()->GetRoot(), 22)) << "the rest of the grammar stays";
  MkNode* furthest = nullptr;
  std::int32_t position = 0;
  parse.GetFurthest(furthest, position);
  EXPECT_EQ(furthest, part);
  EXPECT_EQ(position, 3);
}

}  // namespace
