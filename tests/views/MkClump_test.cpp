// The diagram's views over a small tree: what each box says, how the views nest under (or
// beside) their element, the selection, the aliases, and that a node deleted under the diagram
// takes its views with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddMgr.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vdialogBoxItem.h"
#include "kit/gui/vfont.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkClump.h"

namespace {

using MkConnector::kChoice;
using MkConnector::kSequence;
using MkContentType::kModelGroup;

// memo (to, (cc | bcc)*, body+); body EMPTY.
class ClumpTest : public ::testing::Test {
 protected:
  ClumpTest() {
    vfont::SetFixedMetrics(true);  // no screen: the boxes measure their titles by fixed metrics
    to = m.Element("to");
    MkElement* cc = m.Element("cc");
    MkElement* bcc = m.Element("bcc");
    body = m.Element("body", MkContentType::kEmpty);
    MkElement* copies = m.Group(kChoice, {{cc}, {bcc}});
    memo = m.Element("memo", kModelGroup, kSequence, {{to}, Star(copies), Plus(body)});
    m.Build(memo);
    container.Init();
    root = MkMake<MkClump>();
    root->Setup(nullptr, 0, m.model->GetTreeRoot(), &container, nullptr, &m.manager);
    root->Machine(MkEddCmd::kBuildViews);
    root->Relayout();
  }
  ~ClumpTest() override {
    root.reset();
    vfont::SetFixedMetrics(false);
  }
  MkClump* View(std::initializer_list<std::int32_t> path) {
    MkEddData* node = m.Node(path);
    return node ? dynamic_cast<MkClump*>(node->ClumpFor(&m.manager)) : nullptr;
  }

  UnitModel m;
  vcontainer container;
  MkElement* to;
  MkElement* body;
  MkElement* memo;
  MkOwner<MkClump> root;
};

TEST_F(ClumpTest, EachBoxNamesItsNodeAndTheGroupsShowTheirConnector) {
  const struct {
    std::initializer_list<std::int32_t> path;
    const char* label;
  } cases[] = {{{}, "memo  ( , )"}, {{1}, "to  #PCDATA"}, {{2}, "( | )*"}, {{2, 1}, "cc  #PCDATA"},
               {{2, 2}, "bcc  #PCDATA"}, {{3}, "body+  EMPTY"}};
  for (const auto& c : cases) {
    MkClump* view = View(c.path);
    ASSERT_NE(view, nullptr) << c.label;
    EXPECT_EQ(view->Label(), c.label);
    EXPECT_EQ(view->GetOwner(), &m.manager) << "the manager finds its views";
  }
  EXPECT_EQ(container.Items().size(), 6u) << "one box per view";
}

TEST_F(ClumpTest, ChildrenStandUnderTheirElementInOrderOrBesideItFlipped) {
  const vrect memoBox = View({})->GetPlace();
  const vrect toBox = View({1})->GetPlace();
  const vrect groupBox = View({2})->GetPlace();
  const vrect ccBox = View({2, 1})->GetPlace();
  const vrect bodyBox = View({3})->GetPlace();
  EXPECT_GT(toBox.x, memoBox.x);
  EXPECT_GT(toBox.y, memoBox.y);
  EXPECT_GT(groupBox.y, toBox.y);
  EXPECT_GT(ccBox.x, groupBox.x) << "a group's members are nested in it";
  EXPECT_GT(bodyBox.y, ccBox.y) << "body follows the group's members";
  // The container counts up from the bottom: memo's box is the highest.
  EXPECT_GT(View({})->GetBox()->GetBounds().y, View({3})->GetBox()->GetBounds().y);
  EXPECT_GE(container.GetBounds().height, bodyBox.y + bodyBox.height);

  m.manager.SetFlip(0);
  root->Relayout();
  EXPECT_GE(View({1})->GetPlace().x, View({})->GetPlace().x + View({})->GetPlace().width);
  EXPECT_EQ(View({1})->GetPlace().y, View({})->GetPlace().y) << "the first child beside its element";
  m.manager.SetFlip(1);
  root->Relayout();
  EXPECT_EQ(View({1})->GetPlace(), toBox) << "flipped twice, as it was";
}

TEST_F(ClumpTest, OneViewIsSelectedAndAliasesShowOnRefresh) {
  View({1})->Machine(MkEddCmd::kSelectView);
  View({3})->Machine(MkEddCmd::kSelectView);
  EXPECT_FALSE(View({1})->IsSelected());
  EXPECT_TRUE(View({3})->IsSelected());

  to->SetAlias(MkMake<MkHandle>("Recipient"));
  m.manager.SetAliasMode(1);
  EXPECT_EQ(View({1})->GetBox()->GetTitle(), "to  #PCDATA") << "shown again only on refresh";
  root->MachineToTree(MkEddCmd::kUaApply);
  EXPECT_EQ(View({1})->GetBox()->GetTitle(), "Recipient  #PCDATA");
  m.manager.SetAliasMode(0);
  root->MachineToTree(MkEddCmd::kUaApply);
  EXPECT_EQ(View({1})->GetBox()->GetTitle(), "to  #PCDATA");
}

// Notes the commands the views send it.
class KeyedManager : public MkEddMgr {
 public:
  using MkEddMgr::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

TEST_F(ClumpTest, TheNavigatorsKeysOnABoxReachTheManager) {
  KeyedManager manager;
  manager.Init();
  auto view = MkMake<MkClump>();
  view->Setup(nullptr, 0, m.Node({1}), &container, nullptr, &manager);
  const struct {
    vkeystroke key;
    std::int32_t command;
  } cases[] = {{{vkey::kUp, 0, {}}, 1301},     {{vkey::kDown, 0, {}}, 1302}, {{vkey::kRight, 0, {}}, 1303},
               {{vkey::kLeft, 0, {}}, 1304},   {{vkey::kReturn, 0, {}}, 1305}, {{'/', 0, "/"}, 1960},
               {{'\\', 0, "\\"}, 1967}};
  for (const auto& c : cases) {
    manager.commands.clear();
    EXPECT_TRUE(view->GetBox()->HandleKey(c.key));
    EXPECT_EQ(manager.commands, std::vector<std::int32_t>{c.command}) << c.command;
  }
  manager.commands.clear();
  EXPECT_FALSE(view->GetBox()->HandleKey({'a', 0, "a"}));
  EXPECT_TRUE(manager.commands.empty());
  view.reset();
}

TEST_F(ClumpTest, CollapsedViewsOpenAgainAlongAPath) {
  View({2})->Machine(MkEddCmd::kCollapse);
  EXPECT_EQ(View({2, 1}), nullptr);
  EXPECT_EQ(container.Items().size(), 4u) << "the members' boxes left";
  MkOwner<MkIList> path = MkAdopt(m.Node({2, 2})->PathFromRoot());
  root->OpenAlong(path.get());
  EXPECT_NE(View({2, 2}), nullptr);
}

TEST_F(ClumpTest, ANodeDeletedUnderTheDiagramTakesItsViewsAndTellsTheWatch) {
  MkLifeWatch watch = root->Watch();
  EXPECT_FALSE(watch.IsGone());
  delete m.model;
  m.model = nullptr;
  EXPECT_TRUE(watch.IsGone());
  EXPECT_TRUE(container.Items().empty());
  static_cast<void>(root.release());  // its node ended it
}

}  // namespace
