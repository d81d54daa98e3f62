// The diagram's boxes over small trees: the items each node gets, the sizes and places of the
// name column and of the children side by side or one under the other, the groups' boxes,
// opening and closing, the orientation, the paths, and that the boxes leave their nodes when the
// diagram is taken down or a node is deleted under it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dtd/MkDiagramCommands.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vdialogLineItem.h"
#include "kit/gui/vfont.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkAdornClumpConn.h"
#include "views/MkAdornClumpFrame.h"
#include "views/MkAdornClumpName.h"
#include "views/MkClump.h"
#include "views/MkDiagramCodes.h"
#include "views/MkStyle.h"
#include "views/MkStyleMgr.h"

namespace {

using MkConnector::kChoice;
using MkConnector::kSequence;
using MkContentType::kModelGroup;

// A null node, a node with no box for this manager and a view that is not an MkClump all come back
// as null, so the take-down tests can use it to ask whether a box is left.
MkClump* ClumpOf(MkEddData* node, MkEddMgr* manager) {
  return node ? dynamic_cast<MkClump*>(node->ClumpFor(manager)) : nullptr;
}

// The item list counts from 1. A null box gives an empty vector, so a missing box shows up as a
// failed comparison.
std::vector<std::int32_t> ItemTags(MkClump* clump) {
  std::vector<std::int32_t> tags;
  MkIList* items = clump ? clump->GetItems() : nullptr;
  for (std::int32_t p = 1, n = items ? items->Count() : 0; p <= n; ++p) tags.push_back(items->NumberAt(p));
  return tags;
}

// memo (to, (cc | bcc)*, body+, note?) with an attribute list and a comment; to has a comment,
// body (EMPTY) an attribute list; note is undeclared.
class ClumpTest : public ::testing::Test {
 protected:
  // The element properties, the tree and the container are all set up before Setup is called,
  // because the box is given the tree's root node and the container there. kBuildViews then makes
  // the boxes of the whole tree and leaves memo's open.
  ClumpTest() {
    vfont::SetFixedMetrics(true);  // no screen: the items measure their texts by fixed metrics
    to = m.Element("to");
    MkElement* cc = m.Element("cc");
    MkElement* bcc = m.Element("bcc");
    body = m.Element("body", MkContentType::kEmpty);
    note = m.Element("note", MkContentType::kUndeclared);
    MkElement* copies = m.Group(kChoice, {{cc}, {bcc}});
    memo = m.Element("memo", kModelGroup, kSequence, {{to}, Star(copies), Plus(body), Opt(note)});
    memo->SetHasAttributes(1);
    memo->SetAttachment(MkMake<MkHandle>("A short note."));
    to->SetAttachment(MkMake<MkHandle>("Who it goes to."));
    body->SetHasAttributes(1);
    m.Build(memo);
    container.Init();
    root = MkMake<MkClump>();
    root->Setup(nullptr, 0, m.model->GetTreeRoot(), &container, nullptr, &m.manager);
    root->Machine(MkDiagramCmd::kBuildViews);
  }
  // The boxes go first, while the model, the container and the fixed metrics they were built with
  // are still in place. Where a test has already reset or released root, the reset does nothing.
  ~ClumpTest() override {
    root.reset();
    vfont::SetFixedMetrics(false);
  }
  // The path holds child positions counted from 1, starting at memo: {} is memo itself, {2} the
  // group of copies and {2, 1} the cc inside it.
  MkClump* View(std::initializer_list<std::int32_t> path) { return ClumpOf(m.Node(path), &m.manager); }

  UnitModel m;
  vcontainer container;
  MkElement* to;
  MkElement* body;
  MkElement* note;
  MkElement* memo;
  // Declared last so that it is destroyed before the container and the model its boxes refer to.
  MkOwner<MkClump> root;
};

TEST_F(ClumpTest, EachNodeGetsItsItemsInListOrder) {
  using T = std::vector<std::int32_t>;
  // The order matters as much as the tags, since whole lists are compared. A parent has one
  // connector fewer than it has children: memo's four children give three 305s, and the group's
  // two give a single 303.
  const struct {
    std::initializer_list<std::int32_t> path;
    const char* name;
    T tags;
  } cases[] = {
      // Frame, name tag, comment and attributes, content model, three sequence connectors.
      {{}, "memo", T{309, 313, 333, 322, 305, 305, 305}},
      // Text content; a comment only.
      {{1}, "to", T{309, 313, 331, 325}},
      // A repeatable choice group: the two marks, no content indicator, one choice connector.
      {{2}, "(cc | bcc)*", T{309, 302, 301, 313, 303}},
      {{2, 1}, "cc", T{309, 313, 325}},
      // Repeatable and EMPTY; an attribute list only.
      {{3}, "body+", T{309, 302, 301, 313, 332, 328}},
      // Optional, undeclared: an indicator that is made but never placed.
      {{4}, "note?", T{309, 313, 330}},
  };
  for (const auto& c : cases) {
    MkClump* view = View(c.path);
    ASSERT_NE(view, nullptr) << c.name;
    EXPECT_EQ(ItemTags(view), c.tags) << c.name;
    EXPECT_EQ(view->GetOwner(), &m.manager) << "the manager finds its boxes";
  }
}

// A group that has no name of its own cannot be selected or take the focus, while each named
// element here can do both.
TEST_F(ClumpTest, NameTagsShowNamesOrAQuestionMarkForAnOptionalGroup) {
  const struct {
    std::initializer_list<std::int32_t> path;
    const char* label;
    bool selectable;
  } cases[] = {{{}, "memo", true}, {{1}, "to", true},     {{2}, "", false},
               {{2, 1}, "cc", true}, {{3}, "body", true}, {{4}, "note", true}};
  for (const auto& c : cases) {
    MkClump* view = View(c.path);
    ASSERT_NE(view, nullptr) << c.label;
    EXPECT_EQ(view->Label(), c.label);
    EXPECT_EQ(view->GetNameTag()->IsSelectable() == 1, c.selectable) << c.label;
    EXPECT_EQ(view->GetNameTag()->CanFocus(), c.selectable) << c.label;
  }
  // (x | y)? in a model of its own.
  UnitModel other;
  MkElement* x = other.Element("x");
  MkElement* y = other.Element("y");
  // The optional group is the first child, hence the path {1} below. The starred group of the
  // fixture may be left out too, yet its label is empty: the question mark goes with a plain "?"
  // only.
  MkElement* top = other.Element("top", kModelGroup, kSequence, {Opt(other.Group(kChoice, {{x}, {y}})), {x}});
  other.Build(top);
  auto view = MkMake<MkClump>();
  view->Setup(nullptr, 0, other.model->GetTreeRoot(), &container, nullptr, &other.manager);
  view->Machine(MkDiagramCmd::kBuildViews);
  EXPECT_EQ(ClumpOf(other.Node({1}), &other.manager)->Label(), "?");
  // The box is ended here while its own model and manager still exist; the container it shared
  // with the fixture lives on.
  view.reset();
}

TEST_F(ClumpTest, OpeningShowsTheChildrenAndAnAnonymousGroupOpensWithItsElement) {
  EXPECT_EQ(root->GetState(), MkDiagramState::kExpanded);
  EXPECT_EQ(View({1})->GetState(), MkDiagramState::kCollapsed);
  EXPECT_EQ(View({2})->GetState(), MkDiagramState::kExpanded) << "the anonymous group opened with memo";
  EXPECT_EQ(View({2, 1})->GetState(), MkDiagramState::kCollapsed) << "but not the elements inside it";

  // Closing hides the grandchildren; opening again shows the children collapsed only.
  View({2, 1})->Machine(MkEddCmd::kExpand);
  root->Machine(MkEddCmd::kCollapse);
  EXPECT_EQ(root->GetState(), MkDiagramState::kCollapsed);
  // The closing reaches every level: cc, two steps down, is hidden just as memo's direct children
  // are.
  for (auto path : {std::initializer_list<std::int32_t>{1}, {2}, {2, 1}, {3}})
    EXPECT_EQ(View(path)->GetState(), MkDiagramState::kHidden);
  EXPECT_FALSE(View({1})->GetNameTag()->IsShown());

  // A hidden box refuses to open.
  EXPECT_EQ(View({1})->ApplyState(MkDiagramState::kExpanded), 0);
  EXPECT_EQ(View({1})->GetState(), MkDiagramState::kHidden);
  View({1})->Machine(MkEddCmd::kExpand);
  EXPECT_EQ(View({1})->GetState(), MkDiagramState::kHidden);

  root->Machine(MkEddCmd::kExpand);
  EXPECT_EQ(View({1})->GetState(), MkDiagramState::kCollapsed);
  EXPECT_EQ(View({2})->GetState(), MkDiagramState::kExpanded);
  EXPECT_EQ(View({2, 1})->GetState(), MkDiagramState::kCollapsed);
  EXPECT_EQ(View({2, 1})->SubControlCount(), 0) << "cc has no model: nothing below";
}

TEST_F(ClumpTest, TheNameColumnAndTheBoxSizes) {
  // Names of at most 8 characters: a 87 x 20 name tag.
  EXPECT_EQ(View({1})->GetNameColumnSize(), (vsize{87, 20}));
  EXPECT_EQ(View({1})->GetSize(), (vsize{87, 20})) << "collapsed: the name column";
  // The command is a toggle. The first one adds three lines of 16, making the height 20 + 48 = 68
  // while the width stays 87; the second one takes them away again.
  View({1})->Machine(MkEddCmd::kElementInfo);
  EXPECT_EQ(View({1})->GetSize(), (vsize{87, 20 + 3 * 16})) << "with the three detail lines";
  View({1})->Machine(MkEddCmd::kElementInfo);
  EXPECT_EQ(View({1})->GetSize(), (vsize{87, 20}));

  // Orientation 1: a sequence's children side by side, a choice's one under the other.
  EXPECT_EQ(View({2})->IsVertical(), 1);
  EXPECT_EQ(root->IsVertical(), 0);
  const vsize group = View({2})->GetSize();
  // The two boxes inside stand one under the other, so the width is that of one box plus the
  // insets: 87 + 9 = 96. The height is the name column 20, the stack 20 + 10 + 20 = 50 and the
  // vertical insets 14, together 84.
  EXPECT_EQ(group, (vsize{87 + 9, 20 + (20 + 10 + 20) + 14}));
  const vsize memoSize = root->GetSize();
  // Four children in a row with three connectors of 24 between them: 87 + 24 + 96 + 24 + 87 + 24 +
  // 87 = 429, and the insets of 9 make 438.
  EXPECT_EQ(memoSize.width, 87 + 24 + group.width + 24 + 87 + 24 + 87 + 9);
  // The tallest child sets the height of the row. Here that is the open group with 84, so memo is
  // 20 + 84 + 14 = 118 high.
  EXPECT_EQ(memoSize.height, 20 + group.height + 14);
  // The container grows with the diagram, which matters to every item's position because the kit
  // measures from the container's bottom edge.
  EXPECT_EQ(container.GetBounds().height, MkClump::kOrigin + memoSize.height + MkClump::kMargin);
}

TEST_F(ClumpTest, ThePlacesOfTheItemsAndOfTheChildren) {
  // memo at the origin; its children start inset under its name column.
  EXPECT_EQ(root->GetPlace().x, 20);
  EXPECT_EQ(root->GetPlace().y, 20);
  // The children start 5 in from memo's left edge, 20 + 5 = 25, and 10 below its name column. Of
  // the insets of 9 and 14 in the sizes, this leaves 4 at the right and 4 at the bottom.
  EXPECT_EQ(View({1})->GetPlace().x, 25);
  EXPECT_EQ(View({1})->GetPlace().y, 20 + 20 + 10);
  // Side by side with a 24-wide connector between them.
  EXPECT_EQ(View({2})->GetPlace().x, 25 + 87 + 24);
  EXPECT_EQ(View({2})->GetPlace().y, 50);
  // Inside the choice group one under the other, a 10-high connector between.
  EXPECT_EQ(View({2, 1})->GetPlace().x, 25 + 87 + 24 + 5);
  EXPECT_EQ(View({2, 2})->GetPlace().y, View({2, 1})->GetPlace().y + 20 + 10);

  // The kit counts up from the bottom: an item at layout y with height h lands at H - y - h.
  const std::int32_t height = container.GetBounds().height;
  const vrect name = root->GetNameTag()->GetBounds();
  // The tag sits one in from the box's corner both ways, so 20 becomes 21. With its height of 20,
  // its lower edge is 41 below the container's top.
  EXPECT_EQ(name, (vrect{21, height - 21 - 20, 87, 20}));
  // The repeat marks stand above body's top edge.
  MkClump* bodyView = View({3});
  const vrect place = bodyView->GetPlace();
  const vrect nearMark = bodyView->ItemForNumber(MkDiagramTag::kRepeatNear)->GetBounds();
  const vrect farMark = bodyView->ItemForNumber(MkDiagramTag::kRepeatFar)->GetBounds();
  // Both marks rest on body's top edge: height - (y - 4) - 4 and height - (y - 8) - 8 both come to
  // height - y. The far mark is narrower, 39 against 55, and twice as high, so it shows 4 above
  // the near one.
  EXPECT_EQ(nearMark, (vrect{place.x + 16, height - (place.y - 4) - 4, 87 - 32, 4}));
  EXPECT_EQ(farMark, (vrect{place.x + 24, height - (place.y - 8) - 8, 87 - 48, 8}));
  // body's indicators: EMPTY at name width - 20, attributes 12 further.
  EXPECT_EQ(bodyView->ItemForNumber(328)->GetBounds().width, 0) << "the holder takes no room";

  // The frame of an open box goes round the whole box.
  auto* frame = static_cast<MkAdornClumpFrame*>(root->ItemForNumber(MkDiagramTag::kFrame));
  ASSERT_NE(frame, nullptr);
  const vsize size = root->GetSize();
  EXPECT_EQ(frame->GetBounds(), vrect{}) << "only the lines are seen";
  // With memo at 20 and 118 high, the lower edge lies at height - 138.
  const std::int32_t bottom = height - 20 - size.height;
  EXPECT_EQ(frame->GetLine(MkAdornClumpFrame::kBottom)->GetBounds(), (vrect{20, bottom, size.width, 0}));
  // The far edges lie one short of the full size, so that the line falls inside the box: the top
  // one at height - 138 + 117 = height - 21, the right one at x 20 + 438 - 1 = 457.
  EXPECT_EQ(frame->GetLine(MkAdornClumpFrame::kTop)->GetBounds(), (vrect{20, bottom + size.height - 1, size.width, 0}));
  EXPECT_EQ(frame->GetLine(MkAdornClumpFrame::kLeft)->GetBounds(), (vrect{20, bottom, 0, size.height}));
  EXPECT_EQ(frame->GetLine(MkAdornClumpFrame::kRight)->GetBounds(),
            (vrect{20 + size.width - 1, bottom, 0, size.height}));
  // A collapsed box shows its name and marks but no frame.
  auto* bodyFrame = static_cast<MkAdornClumpFrame*>(bodyView->ItemForNumber(MkDiagramTag::kFrame));
  // Closing hides the lines of the frame but keeps the frame item, which is why the lookup still
  // finds it.
  EXPECT_FALSE(bodyFrame->GetLine(MkAdornClumpFrame::kTop)->IsShown());
  EXPECT_TRUE(bodyView->ItemForNumber(MkDiagramTag::kRepeatNear)->IsShown());
}

TEST_F(ClumpTest, AFlipTurnsTheRowsAndMovesTheConnectors) {
  // memo has three connectors with this tag. The checks measure the lines against the joint's own
  // position, so it does not matter which of them the lookup returns.
  auto* joint = static_cast<MkAdornClumpConn*>(root->ItemForNumber(MkDiagramTag::kConnectorSequence));
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->IsVertical(), 0);
  EXPECT_EQ(joint->GetSize(), (vsize{24, 10}));
  vrect line = joint->GetFirstLine()->GetBounds();
  EXPECT_EQ(line.height, 0) << "horizontal: a line along the bottom edge";
  EXPECT_EQ(line.width, 24);

  m.manager.Flip(MkEddCmd::kFlip);  // no window: the diagram is told by hand
  // The order counts: the manager's orientation is turned first, then each box is told so that its
  // connectors can turn, and only then does the layout run with the new connector sizes.
  root->MachineToTree(MkEddCmd::kDocument1298);
  root->Relayout();
  EXPECT_EQ(joint->IsVertical(), 1);
  EXPECT_EQ(joint->GetSize(), (vsize{40, 10}));
  line = joint->GetFirstLine()->GetBounds();
  EXPECT_EQ(line.width, 0) << "vertical: a line at the right edge";
  // The connector is 40 wide here, so the last position inside it is 39 from its left side.
  EXPECT_EQ(line.x, joint->GetPosition().x + 40 - 1);
  EXPECT_EQ(View({3})->GetPlace().x, View({1})->GetPlace().x) << "memo's children one under the other";
  EXPECT_GT(View({3})->GetPlace().y, View({1})->GetPlace().y);
  // Sequence and choice always lie across each other, so one flip turns both: the row becomes a
  // column and the column a row.
  EXPECT_EQ(View({2, 2})->GetPlace().y, View({2, 1})->GetPlace().y) << "the choice now side by side";
  auto* choice = static_cast<MkAdornClumpConn*>(View({2})->ItemForNumber(MkDiagramTag::kConnectorChoice));
  EXPECT_EQ(choice->IsVertical(), 0);

  m.manager.Flip(MkEddCmd::kFlip);
  root->MachineToTree(MkEddCmd::kDocument1298);
  root->Relayout();
  EXPECT_EQ(joint->IsVertical(), 0);
  EXPECT_EQ(View({2})->GetPlace().x, 25 + 87 + 24) << "flipped twice, as it was";
}

TEST_F(ClumpTest, AnAllOfConnectorDrawsTwoLinesTwoApart) {
  UnitModel other;
  MkElement* x = other.Element("x");
  MkElement* y = other.Element("y");
  MkElement* z = other.Element("z");
  MkElement* top = other.Element("top", kModelGroup, MkConnector::kAllOf, {{x}, {y}, {z}});
  other.Build(top);
  auto view = MkMake<MkClump>();
  view->Setup(nullptr, 0, other.model->GetTreeRoot(), &container, nullptr, &other.manager);
  view->Machine(MkDiagramCmd::kBuildViews);
  using T = std::vector<std::int32_t>;
  EXPECT_EQ(ItemTags(view.get()), (T{309, 313, 322, 304, 304}));
  auto* joint = static_cast<MkAdornClumpConn*>(view->ItemForNumber(MkDiagramTag::kConnectorAllOf));
  ASSERT_NE(joint->GetSecondLine(), nullptr);
  vrect first = joint->GetFirstLine()->GetBounds();
  vrect second = joint->GetSecondLine()->GetBounds();
  EXPECT_EQ(first.height, 0);
  // The kit's y grows upwards, so the second line stands 2 above the first. After the flip it
  // stands 2 to the left of the first, still inside the connector.
  EXPECT_EQ(second.y, first.y + 2) << "horizontal: two lines along the bottom";
  other.manager.Flip(MkEddCmd::kFlip);
  view->MachineToTree(MkEddCmd::kDocument1298);
  view->Relayout();
  first = joint->GetFirstLine()->GetBounds();
  second = joint->GetSecondLine()->GetBounds();
  EXPECT_EQ(first.width, 0);
  EXPECT_EQ(first.x, joint->GetPosition().x + 40 - 1);
  EXPECT_EQ(second.x, first.x - 2) << "vertical: two lines at the right edge";
  EXPECT_EQ(static_cast<MkAdornClumpConn*>(root->ItemForNumber(MkDiagramTag::kConnectorSequence))->GetSecondLine(),
            nullptr)
      << "a sequence's connector has one line";
  view.reset();
}

TEST_F(ClumpTest, OneBoxIsSelectedAndAliasesShowOnRefresh) {
  View({1})->Machine(MkDiagramCmd::kSelectNode);
  View({3})->Machine(MkDiagramCmd::kSelectNode);
  // Nothing deselects the first box by hand: selecting the second one takes the selection from it.
  EXPECT_FALSE(View({1})->IsSelected());
  EXPECT_TRUE(View({3})->IsSelected());

  to->SetAlias(MkMake<MkHandle>("Recipient"));
  // Neither the alias nor the mode touches the boxes that are already made; the command sent
  // through the tree makes them read their labels again. With the mode back at 0 the element's own
  // name returns, though the alias is still set.
  m.manager.SetAliasMode(1);
  EXPECT_EQ(View({1})->Label(), "to") << "shown again only on refresh";
  root->MachineToTree(MkEddCmd::kUaApply);
  EXPECT_EQ(View({1})->Label(), "Recipient");
  m.manager.SetAliasMode(0);
  root->MachineToTree(MkEddCmd::kUaApply);
  EXPECT_EQ(View({1})->Label(), "to");
}

TEST_F(ClumpTest, ThePathOpensTheBoxesAboveItsNodeAndIsLeftAsItWas) {
  root->Machine(MkEddCmd::kCollapse);
  // The caller owns the list that PathFromRoot makes, so it is adopted here. Its two steps lead
  // from memo to the group and on to bcc.
  MkOwner<MkIList> path = MkAdopt(m.Node({2, 2})->PathFromRoot());
  ASSERT_EQ(path->Count(), 2);
  root->ExpandPath(path.get());
  EXPECT_EQ(path->Count(), 2);
  EXPECT_EQ(path->NumberAt(1), 2);
  EXPECT_EQ(path->NumberAt(2), 2);
  EXPECT_EQ(root->GetState(), MkDiagramState::kExpanded);
  EXPECT_EQ(View({2})->GetState(), MkDiagramState::kExpanded);
  // Only the boxes above the node are opened; bcc itself is shown but stays collapsed.
  EXPECT_EQ(View({2, 2})->GetState(), MkDiagramState::kCollapsed);

  // A step that selects no box ends the walk there.
  MkOwner<MkIList> wrong = MkMake<MkIList>();
  // memo has four children, so 9 finds no box and the step after it is never taken. The list must
  // still come back with both of its steps.
  for (std::int32_t step : {9, 1}) wrong->AppendNumber(step);
  root->ExpandPath(wrong.get());
  EXPECT_EQ(wrong->Count(), 2);
}

// Element kinds named by their numbers, and one style for all of them.
class NamedKinds : public MkStyleQueries {
 public:
  // The object installs itself as the source of the style answers for as long as it lives, so a
  // test has to make it before the boxes read their detail lines.
  NamedKinds() {
    style = MkMake<MkStyle>(1, MkMake<MkHandle>("Plain"), 0);
    MkStyleQueries::Install(this);
  }
  ~NamedKinds() override { MkStyleQueries::Remove(this); }
  // Each name is made on the first request and then kept in the map, which owns it. A new prefix
  // therefore shows only after the names have been cleared.
  MkHandle* ElementKindName(std::int32_t kind) override {
    auto& name = names[kind];
    if (!name) name = MkMake<MkHandle>(prefix + std::to_string(kind));
    return name.get();
  }
  MkStyle* StyleOfElementKind(std::int32_t) override { return style.get(); }
  MkHandle* StyleName(MkStyle* of) override { return of ? of->GetName() : nullptr; }
  std::string prefix = "kind";
  std::map<std::int32_t, MkOwner<MkHandle>> names;
  MkOwner<MkStyle> style;
};

TEST_F(ClumpTest, DetailLinesShowTheStyleAndTheKindAndReadThemAgainOnRefresh) {
  NamedKinds kinds;
  MkClump* bodyView = View({3});
  // The detail items are missing from a new box; the first switch puts them in front of the items
  // made earlier, as the tag list below shows.
  EXPECT_EQ(bodyView->ItemForNumber(MkDiagramTag::kDetailKind), nullptr) << "made on first use";
  bodyView->Machine(MkEddCmd::kElementInfo);
  EXPECT_EQ(bodyView->GetInfoMode(), MkClump::kDetailsOn);
  using T = std::vector<std::int32_t>;
  EXPECT_EQ(ItemTags(bodyView), (T{308, 306, 307, 309, 302, 301, 313, 332, 328}));
  auto text = [&](std::int32_t tag) { return static_cast<vtextitem*>(bodyView->ItemForNumber(tag))->GetText(); };
  const std::int32_t kind = m.Node({3})->GetContentColour();
  EXPECT_EQ(text(306), "Plain");
  EXPECT_EQ(text(307), "kind" + std::to_string(kind));
  // Each line 80 x 16, one under the other below the name.
  const vrect name = bodyView->GetNameTag()->GetBounds();
  const vrect style = bodyView->ItemForNumber(306)->GetBounds();
  EXPECT_EQ(style.width, 80);
  EXPECT_EQ(style.height, 16);
  // The kit counts upwards, so y + height is the upper edge of the style line. It lies 3 above the
  // tag's lower edge, and the kind line follows 16 further down.
  EXPECT_EQ(style.y + style.height, name.y + 3) << "the tag overlaps the column by 3";
  EXPECT_EQ(bodyView->ItemForNumber(307)->GetBounds().y, style.y - 16);

  kinds.prefix = "other";
  kinds.names.clear();
  // The names now answer with the new prefix, so a box that read them for the wrong kind would
  // give itself away by its text.
  root->RefreshKind(kind + 1000);
  EXPECT_EQ(text(307), "kind" + std::to_string(kind)) << "another kind: nothing read";
  root->RefreshKind(kind);
  EXPECT_EQ(text(307), "other" + std::to_string(kind));
  kinds.prefix = "third";
  kinds.names.clear();
  // This route finds the boxes by the element's id instead of the kind's number, and must read the
  // names again just the same.
  root->RefreshElement(body->GetElementId());
  EXPECT_EQ(text(307), "third" + std::to_string(kind));

  bodyView->Machine(MkEddCmd::kElementInfo);
  // Switching the details off only hides the lines: the item is still found by its tag, but it no
  // longer counts in the size.
  EXPECT_FALSE(bodyView->ItemForNumber(306)->IsShown());
  EXPECT_EQ(bodyView->GetSize(), (vsize{87, 20}));
}

// Notes the commands the boxes send it.
class KeyedManager : public MkEddMgr {
 public:
  using MkEddMgr::Machine;
  // The overrides record and do not call the base class, so no command or selection travels on
  // from here. The using line keeps the base's other Machine overloads visible, which this
  // override would hide.
  void Machine(std::int32_t command) override { commands.push_back(command); }
  void SelectNode(MkEddData* node) override { selected.push_back(node); }
  std::vector<std::int32_t> commands;
  std::vector<MkEddData*> selected;
};

TEST_F(ClumpTest, TheNameTagsKeysAndClicks) {
  // The fixture's boxes are already on the same nodes. Boxes are looked up by node and manager
  // together, so this second set stands beside them and reports to its own manager.
  KeyedManager manager;
  manager.Init();
  auto view = MkMake<MkClump>();
  view->Setup(nullptr, 0, m.Node({}), &container, nullptr, &manager);
  view->Machine(MkDiagramCmd::kBuildViews);
  MkAdornClumpName* tag = view->GetNameTag();
  // Enter and Return are different keys here: Enter goes down like the down arrow, with 1302,
  // while Return sends 1305.
  const struct {
    vkeystroke key;
    std::int32_t command;
  } cases[] = {{{vkey::kUp, 0, {}}, 1301},    {{vkey::kDown, 0, {}}, 1302},  {{vkey::kEnter, 0, {}}, 1302},
               {{vkey::kRight, 0, {}}, 1303}, {{vkey::kLeft, 0, {}}, 1304},  {{vkey::kReturn, 0, {}}, 1305},
               {{'/', 0, "/"}, 1960},         {{'\\', 0, "\\"}, 1967}};
  for (const auto& c : cases) {
    manager.commands.clear();
    EXPECT_TRUE(tag->HandleKey(c.key));
    EXPECT_EQ(manager.commands, std::vector<std::int32_t>{c.command}) << c.command;
  }
  manager.commands.clear();
  // A key the tag has no use for is answered with false and sends no command.
  EXPECT_FALSE(tag->HandleKey({'a', 0, "a"}));
  EXPECT_TRUE(manager.commands.empty());

  // A double click closes and opens the box; a single one picks it.
  vbuttonEvent twice;
  twice.clicks = 2;
  EXPECT_TRUE(tag->HandleButtonDown(twice));
  EXPECT_EQ(view->GetState(), MkDiagramState::kCollapsed);
  EXPECT_TRUE(tag->HandleButtonDown(twice));
  EXPECT_EQ(view->GetState(), MkDiagramState::kExpanded);
  vbuttonEvent once;
  EXPECT_TRUE(tag->HandleButtonDown(once));
  EXPECT_EQ(view->GetState(), MkDiagramState::kExpanded);
  // The list has not been cleared since the manager was made, so its single entry also shows that
  // the two double clicks picked nothing.
  EXPECT_EQ(manager.selected, std::vector<MkEddData*>{m.Node({})}) << "no pane to focus: picked at once";
  manager.selected.clear();

  // A plain group's tag takes no press.
  MkClump* group = ClumpOf(m.Node({2}), &manager);
  ASSERT_NE(group, nullptr);
  // The press is answered with false and the group stays open, although the same double click
  // closes an element's box.
  EXPECT_FALSE(group->GetNameTag()->HandleButtonDown(twice));
  EXPECT_EQ(group->GetState(), MkDiagramState::kExpanded);

  // The focus picks the box's node; asked for by the box, it tells the manager nothing.
  tag->Focus();
  EXPECT_EQ(manager.selected, std::vector<MkEddData*>{m.Node({})});
  EXPECT_TRUE(view->IsSelected());
  tag->Unfocus();
  EXPECT_FALSE(view->IsSelected());
  manager.selected.clear();
  // The box takes the focus and is selected as before, but the manager's list stays empty, so a
  // manager that asks for the focus does not get its own request back as a new pick.
  ClumpOf(m.Node({1}), &manager)->Machine(MkDiagramCmd::kFocusView);
  EXPECT_TRUE(manager.selected.empty());
  EXPECT_TRUE(ClumpOf(m.Node({1}), &manager)->IsSelected());
  view.reset();
}

TEST_F(ClumpTest, TypingSInANameTagShowsTheNoticeAndChangesNothing) {
  vscriptedInteraction script;
  // While the scope lives, messages go to the script, so the notice needs no screen and can be
  // read from the log afterwards.
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("hello a longer message");
  MkAdornClumpName* tag = View({1})->GetNameTag();
  EXPECT_TRUE(tag->HandleKey({'s', 0, "s"}));
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_EQ(script.Log()[0].title, "VAREK");
  EXPECT_EQ(script.Messages(), std::vector<std::string>{"hello a longer message"});
  EXPECT_EQ(tag->GetText(), "to");
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ClumpTest, OptionalNodesHaveItalicNamesAndRepeatableOnesTheirMarks) {
  // Marks and italics are independent: "*" gives both, "+" the marks only, "?" the italics only,
  // and an element that occurs once has neither. A foreground colour of its own goes with the
  // italics.
  const struct {
    std::initializer_list<std::int32_t> path;
    const char* name;
    bool marks;
    bool italic;
  } cases[] = {{{1}, "to (once)", false, false},
               {{2}, "group *", true, true},
               {{3}, "body +", true, false},
               {{4}, "note ?", false, true}};
  for (const auto& c : cases) {
    MkClump* view = View(c.path);
    EXPECT_EQ(view->ItemForNumber(MkDiagramTag::kRepeatNear) != nullptr, c.marks) << c.name;
    EXPECT_EQ(view->ItemForNumber(MkDiagramTag::kRepeatFar) != nullptr, c.marks) << c.name;
    const bool italic = view->GetNameTag()->GetFont() == MkStyleMgr::ClumpItalicFont();
    EXPECT_EQ(italic, c.italic) << c.name;
    EXPECT_EQ(view->GetNameTag()->GetForeground().has_value(), c.italic) << c.name;
  }
}

TEST_F(ClumpTest, GoingDownIntoAClosedBoxOpensIt) {
  KeyedManager manager;
  manager.Init();
  auto view = MkMake<MkClump>();
  view->Setup(nullptr, 0, m.Node({}), &container, nullptr, &manager);
  // BuildItems alone gives the box its items and leaves it collapsed, unlike kBuildViews, which
  // would open it and leave this test nothing to see.
  view->BuildItems();
  EXPECT_EQ(view->GetState(), MkDiagramState::kCollapsed);
  view->Machine(MkEddCmd::kNavigateDown);
  EXPECT_EQ(view->GetState(), MkDiagramState::kExpanded);
  // Opening the box does not use the command up: the manager still gets it, once.
  EXPECT_EQ(manager.commands, std::vector<std::int32_t>{1302});
  view.reset();
}

TEST_F(ClumpTest, TakingTheDiagramDownLeavesNoBoxOnAnyNode) {
  const std::size_t before = container.Items().size();
  // Without this check an empty container at the end would prove nothing.
  EXPECT_GT(before, 0u);
  root.reset();
  EXPECT_TRUE(container.Items().empty()) << "every item and line left the container";
  for (auto path : {std::initializer_list<std::int32_t>{}, {1}, {2}, {2, 1}, {2, 2}, {3}, {4}})
    EXPECT_EQ(m.Node(path)->ClumpFor(&m.manager), nullptr);
}

TEST_F(ClumpTest, ANodeDeletedUnderTheDiagramTakesItsBoxesAndTellsTheWatch) {
  MkLifeWatch watch = root->Watch();
  EXPECT_FALSE(watch.IsGone());
  delete m.model;
  // The pointer is cleared so that nothing reaches the deleted model through the fixture
  // afterwards.
  m.model = nullptr;
  EXPECT_TRUE(watch.IsGone());
  EXPECT_TRUE(container.Items().empty());
  // The owner must let go without deleting, because the box has already ended with its node and
  // would otherwise be deleted twice. The reset in the fixture's destructor then finds nothing.
  static_cast<void>(root.release());  // its node ended it
}

// doc (title, sect+) +(fn); sect (title) -(fn); fn (#PCDATA) +(em).
class ClumpGroupsTest : public ::testing::Test {
 protected:
  ClumpGroupsTest() {
    vfont::SetFixedMetrics(true);
    MkElement* title = m.Element("title");
    fn = m.Element("fn");
    MkElement* em = m.Element("em");
    MkElement* sect = m.Element("sect", kModelGroup, kSequence, {{title}});
    MkElement* doc = m.Element("doc", kModelGroup, kSequence, {{title}, Plus(sect)});
    // Inclusions and exclusions are given by element id and stand apart from the content model, so
    // fn gets a node under doc without being one of its children.
    doc->AddInclusion(fn->GetElementId());
    sect->AddExclusion(fn->GetElementId());
    fn->AddInclusion(em->GetElementId());
    m.Build(doc);
    container.Init();
    root = MkMake<MkClump>();
    root->Setup(nullptr, 0, m.model->GetTreeRoot(), &container, nullptr, &m.manager);
    root->Machine(MkDiagramCmd::kBuildViews);
  }
  ~ClumpGroupsTest() override {
    root.reset();
    vfont::SetFixedMetrics(false);
  }
  MkClump* View(std::initializer_list<std::int32_t> path) { return ClumpOf(m.Node(path), &m.manager); }

  UnitModel m;
  MkElement* fn;
  vcontainer container;
  MkOwner<MkClump> root;
};

TEST_F(ClumpGroupsTest, TheGroupsBoxesStandUnderTheChildrenAndOpenOnlyWithoutChildren) {
  MkClump* inclusion = root->GetInclusionClump();
  ASSERT_NE(inclusion, nullptr);
  EXPECT_EQ(root->SubControlCount(), 2) << "the group is not among the children";
  EXPECT_EQ(inclusion->GetState(), MkDiagramState::kCollapsed) << "doc has children";
  EXPECT_EQ(inclusion->GetPlace().x, root->GetPlace().x + 5);
  // The group starts below the lowest of the children, whichever that is, with the same gap of 10
  // that boxes one under the other have.
  const std::int32_t rowBottom = std::max(View({1})->GetPlace().y + View({1})->GetSize().height,
                                          View({2})->GetPlace().y + View({2})->GetSize().height);
  EXPECT_EQ(inclusion->GetPlace().y, rowBottom + 10);
  EXPECT_EQ(root->GetSize().height, 20 + (View({2})->GetSize().height + 10 + inclusion->GetSize().height) + 14);

  // sect has a child: its exclusion group stays collapsed.
  View({2})->Machine(MkEddCmd::kExpand);
  ASSERT_NE(View({2})->GetExclusionClump(), nullptr);
  EXPECT_EQ(View({2})->GetExclusionClump()->GetState(), MkDiagramState::kCollapsed);
}

TEST_F(ClumpGroupsTest, ThePathGoesThroughTheInclusionGroupAndIsLeftAsItWas) {
  // The first step is a constant that stands for the inclusion group in place of a child's
  // position; the 1 after it is the first element in that group.
  MkEddData* fnNode = m.Node({MkEddData::kInclusionStep, 1});
  ASSERT_NE(fnNode, nullptr);
  MkOwner<MkIList> path = MkAdopt(fnNode->PathFromRoot());
  const std::vector<std::int32_t> given = {MkEddData::kInclusionStep, 1};
  ASSERT_EQ(path->Count(), 2);
  root->ExpandPath(path.get());
  EXPECT_EQ((std::vector<std::int32_t>{path->NumberAt(1), path->NumberAt(2)}), given);
  MkClump* fnView = ClumpOf(fnNode, &m.manager);
  ASSERT_NE(fnView, nullptr);
  EXPECT_EQ(fnView->GetState(), MkDiagramState::kCollapsed);
  // doc has children, so its group stays closed when doc opens; walking a path through it is what
  // opens it here.
  EXPECT_EQ(root->GetInclusionClump()->GetState(), MkDiagramState::kExpanded);

  // fn has no children: its own inclusion group opens with it.
  fnView->Machine(MkEddCmd::kExpand);
  ASSERT_NE(fnView->GetInclusionClump(), nullptr);
  EXPECT_EQ(fnView->GetInclusionClump()->GetState(), MkDiagramState::kExpanded);
}

TEST_F(ClumpGroupsTest, TakingTheDiagramDownTakesTheGroupsBoxesToo) {
  // The adopted list lives until the end of this statement, so the pointer stays valid for the
  // whole call. Walking the path opens the group, so that there are boxes below it to take down.
  root->ExpandPath(MkAdopt(m.Node({MkEddData::kInclusionStep, 1})->PathFromRoot()).get());
  MkEddData* group = m.Node({MkEddData::kInclusionStep});
  ASSERT_NE(ClumpOf(group, &m.manager), nullptr);
  root.reset();
  EXPECT_EQ(ClumpOf(group, &m.manager), nullptr);
  EXPECT_EQ(ClumpOf(m.Node({MkEddData::kInclusionStep, 1}), &m.manager), nullptr);
  EXPECT_TRUE(container.Items().empty());
}

}  // namespace
