// The active context: what it announces to its clients (1150), and to whom.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dtd/MkEditMgrServices.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkUnitKinds.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {

// Keeps the commands in the order they arrive, so a test can check both what was announced and how
// often. The using declaration keeps the other overloads of Machine visible, which the override
// would otherwise hide.
class ActiveContextListener : public MkVControl {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

// An edit manager that answers one unit for every definition.
class Editor : public MkVControl, public MkEditMgrServices {
 public:
  void SetUpEditMgr(const MkEditMgrArgs&) override {}
  // Notes which definition was asked for and gives back whatever unit the test put in answer, null
  // until then.
  MkDataDSU* FindUnitForDefinition(MkEddData* definition) override {
    asked = definition;
    return answer;
  }
  MkEddData* asked = nullptr;
  MkDataDSU* answer = nullptr;
};

class ActiveContextTest : public ::testing::Test {
 protected:
  // Two listeners are registered under different kinds, so a test can tell an announcement to
  // everyone from one that leaves out its sender.
  ActiveContextTest() {
    listener.Init();
    other.Init();
    context->AddClient(15, &listener);
    context->AddClient(20, &other);
    memo = m.Element("memo");
    m.Build(memo);
  }
  // The listeners are declared after the context and so are destroyed before it. They have to be
  // taken off its client list while they still exist.
  ~ActiveContextTest() override {
    context->RemoveClient(&listener);
    context->RemoveClient(&other);
  }

  UnitModel m;
  MkElement* memo = nullptr;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  ActiveContextListener listener;
  ActiveContextListener other;
};

TEST_F(ActiveContextTest, TheSamePlaceTwiceIsAnnouncedOnce) {
  MkOwner<MkDataDSU> unit = MkMake<MkDataDSU>(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
  context->Set(m.model->GetTreeRoot(), unit.get(), 3, nullptr);
  // Definition, unit and position are all the same as before, so nothing is announced. Changing
  // only the position from 3 to 4 is enough for a second announcement.
  context->Set(m.model->GetTreeRoot(), unit.get(), 3, nullptr);
  EXPECT_EQ(listener.heard, std::vector<std::int32_t>{MkActiveContext::kCmdChanged});
  context->Set(m.model->GetTreeRoot(), unit.get(), 4, nullptr);
  EXPECT_EQ(listener.heard.size(), 2u) << "another position is a change";
}

TEST_F(ActiveContextTest, WithoutAUnitEverySetIsAnnounced) {
  context->Set(m.model->GetTreeRoot(), nullptr, 0, nullptr);
  // The comparison with the previous place does not hold back an announcement when the unit is
  // null, so two equal calls are heard twice.
  context->Set(m.model->GetTreeRoot(), nullptr, 0, nullptr);
  EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(ActiveContextTest, TheSenderIsLeftOut) {
  context->SetDefinition(m.model->GetTreeRoot(), &listener);
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_EQ(other.heard, std::vector<std::int32_t>{MkActiveContext::kCmdChanged});
}

TEST_F(ActiveContextTest, TheFirstTimeSetActsOnceEvenWithNoDefinition) {
  // The null definition already uses up the one time. The second call, with a real definition,
  // changes nothing and announces nothing, so the count stays at 1.
  context->SetDefinitionOnce(nullptr, nullptr);
  context->SetDefinitionOnce(m.model->GetTreeRoot(), nullptr);
  EXPECT_EQ(context->GetDefinition(), nullptr);
  EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(ActiveContextTest, AUnitWithoutADefinitionTakesItsParents) {
  MkOwner<MkDataDSU> parent = MkMake<MkDataDSU>(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
  auto* text = new MkDataDSU(MkUnitKind::kTextItem, nullptr, nullptr);
  // The text unit has no definition of its own, so it must be in the tree before SetUnit: the
  // definition is taken from the parent.
  ASSERT_EQ(parent->InsertChildAt(1, text), 1);
  context->SetUnit(text, nullptr);
  EXPECT_EQ(context->GetUnit(), text);
  EXPECT_EQ(context->GetDefinition(), m.model->GetTreeRoot());
  EXPECT_EQ(context->GetCurrentUnit(), text) << "what the attribute manager asks";
  EXPECT_EQ(context->GetCurrentDefinition(), m.model->GetTreeRoot());
}

TEST_F(ActiveContextTest, ADefinitionTakesTheUnitTheEditManagerGives) {
  context->SetDefinition(m.model->GetTreeRoot(), nullptr);
  EXPECT_EQ(context->GetUnit(), nullptr) << "no edit manager: no unit";

  Editor editor;
  editor.Init();
  MkOwner<MkDataDSU> unit = MkMake<MkDataDSU>(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
  editor.answer = unit.get();
  // The context finds the edit manager among its clients by this kind, so the definition set
  // before this line got no unit, and the same one set after it does.
  context->AddClient(MkActiveContext::kEditMgrKind, &editor);
  context->SetDefinition(m.model->GetTreeRoot(), nullptr);
  EXPECT_EQ(editor.asked, m.model->GetTreeRoot());
  EXPECT_EQ(context->GetUnit(), unit.get());
  // The context belongs to the fixture and outlives the local editor, so the editor has to be
  // removed before the test returns.
  context->RemoveClient(&editor);
}

}  // namespace
