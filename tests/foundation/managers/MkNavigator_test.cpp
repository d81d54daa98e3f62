// The navigator's keys as a table over one tree with nested groups: where each step from each
// node lands, or that it refuses (1300 to the owner) and leaves the working node and the shared
// position where they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/managers/MkNavigator.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {

using MkConnector::kChoice;
using MkConnector::kSequence;
using MkContentType::kModelGroup;

// The navigator's owner: notes what it is told.
class Owner : public MkVControl {
 public:
  Owner() { Init(); }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

// doc (a, (b | (c | d)), s, z); s (t, (u | v)); z EMPTY; the others #PCDATA.
//   paths: a 1, group 2, b 2.1, inner group 2.2, c 2.2.1, d 2.2.2, s 3, t 3.1, group 3.2,
//   u 3.2.1, v 3.2.2, z 4.
class NavigatorTest : public ::testing::Test {
 protected:
  NavigatorTest() {
    MkElement* a = m.Element("a");
    MkElement* b = m.Element("b");
    MkElement* c = m.Element("c");
    MkElement* d = m.Element("d");
    MkElement* t = m.Element("t");
    MkElement* u = m.Element("u");
    MkElement* v = m.Element("v");
    MkElement* z = m.Element("z", MkContentType::kEmpty);
    MkElement* inner = m.Group(kChoice, {{c}, {d}});
    MkElement* outer = m.Group(kChoice, {{b}, {inner}});
    MkElement* uv = m.Group(kChoice, {{u}, {v}});
    MkElement* s = m.Element("s", kModelGroup, kSequence, {{t}, {uv}});
    MkElement* doc = m.Element("doc", kModelGroup, kSequence, {{a}, {outer}, {s}, {z}});
    m.Build(doc);
    context = MkMake<MkActiveContext>();
    navigator = MkMake<MkNavigator>(nullptr, 0, context.get(), nullptr, &owner);
  }
  ~NavigatorTest() override { navigator.reset(); }

  UnitModel m;
  Owner owner;
  MkOwner<MkActiveContext> context;
  MkOwner<MkNavigator> navigator;
};

struct Step {
  std::vector<std::int32_t> from;
  std::int32_t command;
  bool moves;
  std::vector<std::int32_t> to;  // where it lands when it moves
};

MkEddData* At(UnitModel& m, const std::vector<std::int32_t>& path) {
  MkOwner<MkIList> list = MkMake<MkIList>();
  for (std::int32_t step : path) list->AppendNumber(step);
  return m.model->NodeAtPath(list.get());
}

class NavigatorStepTest : public NavigatorTest, public ::testing::WithParamInterface<Step> {};

TEST_P(NavigatorStepTest, LandsWhereTheTableSaysOrRefusesInPlace) {
  const Step& step = GetParam();
  MkEddData* from = At(m, step.from);
  ASSERT_NE(from, nullptr);
  context->SetDefinition(from, nullptr);
  ASSERT_EQ(navigator->GetCurrent(), from);

  navigator->Machine(step.command);

  if (step.moves) {
    MkEddData* to = At(m, step.to);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(navigator->GetCurrent(), to);
    EXPECT_EQ(context->GetDefinition(), to);
    EXPECT_TRUE(owner.commands.empty());
  } else {
    EXPECT_EQ(navigator->GetCurrent(), from);
    EXPECT_EQ(context->GetDefinition(), from);
    EXPECT_EQ(owner.commands, std::vector<std::int32_t>{MkEddCmd::kRefused});
  }
}

using namespace MkEddCmd;
const Step kSteps[] = {
    // Up skips the anonymous groups; at the root there is nothing above.
    {{2, 2, 1}, kNavigateUp, true, {}},
    {{3, 2, 2}, kNavigateUp, true, {3}},
    {{}, kNavigateUp, false, {}},
    // Down to the first element; an EMPTY element has nothing below.
    {{}, kNavigateDown, true, {1}},
    {{3}, kNavigateDown, true, {3, 1}},
    {{4}, kNavigateDown, false, {}},
    // Right and Left stop on a group as on any sibling, and do not wrap.
    {{1}, kNavigateRight, true, {2}},
    {{3}, kNavigateLeft, true, {2}},
    {{4}, kNavigateRight, false, {}},
    {{1}, kNavigateLeft, false, {}},
    // Return: on in document order, into groups, up and on, and from the end to the root.
    {{1}, kNavigateReturn, true, {2, 1}},
    {{2, 2, 2}, kNavigateReturn, true, {3}},
    {{3, 2, 2}, kNavigateReturn, true, {4}},
    {{4}, kNavigateReturn, true, {}},
    // Cycle: an or-group inside an or-group is one group, round both ways.
    {{2, 1}, kCycle, true, {2, 2, 1}},
    {{2, 2, 1}, kCycle, true, {2, 2, 2}},
    {{2, 2, 2}, kCycle, true, {2, 1}},
    {{2, 1}, kCycleBackward, true, {2, 2, 2}},
    // An or-group inside a sequence keeps to itself.
    {{3, 2, 2}, kCycle, true, {3, 2, 1}},
    {{3, 2, 1}, kCycleBackward, true, {3, 2, 2}},
    // The members of the root's sequence, round.
    {{4}, kCycle, true, {1}},
    // Nothing round the root.
    {{}, kCycle, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Table, NavigatorStepTest, ::testing::ValuesIn(kSteps));

TEST_F(NavigatorTest, AMoveIsToldToTheContextsOtherClientsButNotToItself) {
  Owner other;
  context->AddClient(15, &other);
  context->SetDefinition(At(m, {1}), nullptr);
  other.commands.clear();
  navigator->Machine(kNavigateRight);
  EXPECT_EQ(other.commands, std::vector<std::int32_t>{kCurrentChanged});
  context->RemoveClient(&other);
}

TEST_F(NavigatorTest, OtherCommandsAreIgnored) {
  context->SetDefinition(At(m, {1}), nullptr);
  navigator->Machine(kNavigateReturn - 6);
  navigator->Machine(kRefused);
  EXPECT_EQ(navigator->GetCurrent(), At(m, {1}));
  EXPECT_TRUE(owner.commands.empty());
}

TEST_F(NavigatorTest, WithoutACurrentNodeEveryStepRefuses) {
  for (std::int32_t command : {kNavigateUp, kNavigateDown, kNavigateRight, kNavigateLeft, kCycle, kCycleBackward})
    navigator->Machine(command);
  EXPECT_EQ(owner.commands.size(), 6u);
  EXPECT_EQ(navigator->GetCurrent(), nullptr);
}

}  // namespace

namespace {

TEST_F(NavigatorTest, EnteringADefinitionGoesToItsFirstChildOrStays) {
  const struct {
    std::vector<std::int32_t> from;
    bool moves;
    std::vector<std::int32_t> to;
  } cases[] = {{{3}, true, {3, 1}}, {{2}, true, {2, 1}}, {{4}, false, {}}, {{1}, false, {}}};
  for (const auto& c : cases) {
    MkEddData* from = At(m, c.from);
    ASSERT_NE(from, nullptr);
    navigator->SetCurrent(from);
    MkEddData* entered = navigator->EnterDefinition();
    EXPECT_EQ(entered != nullptr, c.moves) << c.from.size();
    EXPECT_EQ(navigator->GetCurrent(), c.moves ? At(m, c.to) : from) << "a failed step leaves the node";
  }
}

// sec (title, sec?): the inner sec unfolds no further; its definition is the outer one's.
TEST(NavigatorRecursion, EnteringARecursiveNodeGoesIntoTheEnclosingDefinition) {
  UnitModel m;
  MkElement* title = m.Element("title");
  MkElement* sec = m.Element("sec", kModelGroup, kSequence, {{title}});
  sec->AddContentToken(MkOccurrence::kOptional, sec->GetElementId());
  m.Build(sec);
  Owner owner;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  MkOwner<MkNavigator> navigator = MkMake<MkNavigator>(nullptr, 0, context.get(), nullptr, &owner);
  MkEddData* inner = At(m, {2});
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->IsRecursive(), 0);
  navigator->SetCurrent(inner);
  EXPECT_EQ(navigator->EnterDefinition(), At(m, {1}));
  EXPECT_EQ(navigator->GetCurrent(), At(m, {1}));
  navigator.reset();
}

}  // namespace
