// The context bar and the context path clump: the element path's pieces and separators over a
// small tree, names or aliases, the definition path, the indicator by its code, and calls that
// would show what is shown already leaving the items alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vcontainer.h"
#include "kit/gui/vtextitem.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkClumpTags.h"
#include "views/MkContextPath.h"
#include "views/MkContextVC.h"
#include "views/MkSpecialIndicatorX.h"

namespace {

// doc (sec*), sec (title, (para)*), title and para #PCDATA; under a document root.
class ContextTest : public ::testing::Test {
 protected:
  // Definitions are made from the leaves up, since each content model takes pointers to the
  // elements it holds.
  ContextTest() {
    title = m.Element("title");
    para = m.Element("para");
    // This group has no name of its own but still gets a unit between sec and its paras, which is
    // why para is reached at {1, 2, 1} and not at {1, 2}.
    MkElement* paras = m.Group(MkConnector::kSequence, {Star(para)});
    sec = m.Element("sec", MkContentType::kModelGroup, MkConnector::kSequence, {{title}, Star(paras)});
    doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(sec)});
    MkEddData* tree = m.Build(doc);
    root = new MkDataDSU(MkUnitKind::kDocumentRoot, tree, nullptr);
    // Emptied first, so that top becomes the root's one child.
    root->DeleteChildren(0);
    // Braces make the group unit and & a reference item. So {1, 1} is title, {1, 1, 1} its text,
    // {1, 2} the group, {1, 2, 1} para, {1, 2, 1, 1} the text 'a' and {1, 2, 1, 2} the reference.
    top = UnitBuilder::Build(tree, "doc(sec(title('T') {para('a' &)}))");
    root->AppendUnit(top);
  }
  // Deletion starts at root, so a test that takes top out must append it again before it ends.
  ~ContextTest() override { root->DeleteTree(0); }
  // Positions count from 1 at each level, and an empty path gives top itself.
  MkDataDSU* At(std::initializer_list<std::int32_t> path) { return UnitAt(top, path); }

  UnitModel m;
  MkElement* title = nullptr;
  MkElement* para = nullptr;
  MkElement* sec = nullptr;
  MkElement* doc = nullptr;
  MkDataDSU* root = nullptr;
  MkDataDSU* top = nullptr;
};

TEST_F(ContextTest, ThePathHasAPieceForEachNamedElementReferenceAndContainer) {
  // For {1, 2, 1} the units on the way are doc, sec, the group and para. The group gives neither a
  // piece nor a separator, hence three pieces and two separators. The reference row ends in two
  // blanks before the &, and both belong to the expected text.
  const struct {
    const char* name;
    std::initializer_list<std::int32_t> at;
    const char* path;
  } cases[] = {
      {"the top element", {}, "doc"},
      {"an element", {1}, "doc > sec"},
      {"a text item adds nothing", {1, 1, 1}, "doc > sec > title"},
      {"an anonymous group adds nothing", {1, 2}, "doc > sec"},
      {"through a group no separator doubles", {1, 2, 1}, "doc > sec > para"},
      {"a reference item", {1, 2, 1, 2}, "doc > sec > para >  &"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(At(c.at)) << c.name;
    EXPECT_EQ(MkContextVC::ElementPath(At(c.at), false), c.path) << c.name;
  }
  EXPECT_EQ(MkContextVC::ElementPath(root, false), "") << "the document root shows no piece";

  // Above the top a partial root is a container: its piece stands right before the top's name.
  root->RemoveChild(top);
  auto* partial = new MkDataDSU(MkUnitKind::kPartialRoot, top->GetDefinition(), nullptr);
  partial->DeleteChildren(0);
  partial->AppendUnit(top);
  EXPECT_EQ(MkContextVC::ElementPath(At({1, 1}), false), "&& >doc > sec > title");
  // top has to leave partial before partial's tree is deleted, or it would go too, and it returns
  // to root for the fixture's destructor.
  partial->RemoveChild(top);
  root->AppendUnit(top);
  partial->DeleteTree(0);
}

TEST_F(ContextTest, WithAliasesShownAnElementShowsItsAliasOrElseItsName) {
  // Set on sec alone and after the tree was built: the path must read the alias when asked, while
  // doc and title fall back to their names.
  sec->SetAlias(MkMake<MkHandle>("Section"));
  EXPECT_EQ(MkContextVC::ElementPath(At({1, 1}), true), "doc > Section > title");
  EXPECT_EQ(MkContextVC::ElementPath(At({1, 1}), false), "doc > sec > title");
  EXPECT_EQ(MkContextVC::DefinitionPath(At({1, 2, 1})->GetDefinition(), true), "doc > Section > para");
  EXPECT_EQ(MkContextVC::DefinitionPath(At({1, 2, 1})->GetDefinition(), false), "doc > sec > para")
      << "the group node between sec and para adds nothing";
}

class ContextBarTest : public ContextTest {
 protected:
  ContextBarTest() {
    pathItem.Init();
    referenceItem.Init();
    iconPlace.Init();
    bar = MkMake<MkContextVC>();
    // The items are initialised before their addresses are handed over, as the bar writes its
    // texts into them.
    bar->Setup(nullptr, 0, nullptr, nullptr, &pathItem, &referenceItem, &iconPlace);
  }
  // The bar goes first, while the items it writes to and the base's tree still exist.
  ~ContextBarTest() override { bar.reset(); }

  vtextitem pathItem;
  vtextitem referenceItem;
  vcontainer iconPlace;
  MkOwner<MkContextVC> bar;
};

TEST_F(ContextBarTest, APositionIsShownOnceUnlessItsDefinitionOrKindChangesOrItIsForced) {
  // These two values stand for nothing shown yet, so the first real position or definition differs
  // from them.
  EXPECT_EQ(bar->GetShownKind(), 777);
  EXPECT_EQ(bar->GetShownIndicator(), 9999);
  MkDataDSU* text = At({1, 1, 1});
  MkDataDSU* heading = At({1, 1});
  // The setters answer 1 when they wrote the item and 0 when they left it alone.
  EXPECT_EQ(bar->SetPosition(text, false), 1);
  EXPECT_EQ(pathItem.GetText(), "doc > sec > title");
  EXPECT_EQ(bar->GetShownDefinition(), heading->GetDefinition()) << "a text item shows its element's";
  EXPECT_EQ(bar->SetPosition(heading, false), 1) << "the kind changed from 2005 to 2000";
  EXPECT_EQ(bar->GetShownKind(), MkUnitKind::kElement);

  // Text put in behind the bar's back tells whether a call really rewrote the item, which the
  // result alone would not prove.
  pathItem.SetText("untouched");
  EXPECT_EQ(bar->SetPosition(heading, false), 0);
  EXPECT_EQ(pathItem.GetText(), "untouched");
  EXPECT_EQ(bar->SetPosition(heading, true), 1);
  EXPECT_EQ(pathItem.GetText(), "doc > sec > title");

  EXPECT_EQ(bar->SetReference(nullptr, false), 0) << "none is shown already";
  EXPECT_EQ(bar->SetReference(nullptr, true), 1);
  EXPECT_EQ(referenceItem.GetText(), "");
}

TEST_F(ContextBarTest, TheIndicatorShowsTheDefinitionsCode) {
  ASSERT_NE(bar->GetIconItem(), nullptr);
  EXPECT_EQ(bar->GetIconItem()->GetContainer(), &iconPlace);
  EXPECT_TRUE(bar->GetIconItem()->IsShown());
  MkEddData* heading = At({1, 1})->GetDefinition();
  // The result is 1 for a new indicator and 0 for a repeat, as with positions.
  EXPECT_EQ(bar->SetIndicator(heading, false), 1);
  EXPECT_EQ(bar->GetIconItem()->GetShownTag(), 325) << "#PCDATA without exceptions: flag 32";
  EXPECT_EQ(bar->SetIndicator(heading, false), 0);
  // Forcing does not get past the check for a null definition.
  EXPECT_EQ(bar->SetIndicator(nullptr, true), 0) << "nothing to show without a definition";
  // A group that takes no text has flag 0, which no indicator has.
  EXPECT_EQ(bar->SetIndicator(At({1, 2})->GetDefinition(), false), 1);
  // With no match both the icon and the bar's record take 777, and the call still counted as a
  // change.
  EXPECT_EQ(bar->GetIconItem()->GetShownTag(), 777);
  EXPECT_EQ(bar->GetShownIndicator(), 777);
}

TEST_F(ContextBarTest, ADefinitionShowsItsPathOnceUnlessForced) {
  MkEddData* paragraph = At({1, 2, 1})->GetDefinition();
  EXPECT_EQ(bar->SetDefinition(paragraph, false), 1);
  EXPECT_EQ(pathItem.GetText(), "doc > sec > para");
  pathItem.SetText("untouched");
  EXPECT_EQ(bar->SetDefinition(paragraph, false), 0);
  EXPECT_EQ(pathItem.GetText(), "untouched");
  // Unlike the indicator, the path accepts null as something to show: it clears the item and
  // reports a change.
  EXPECT_EQ(bar->SetDefinition(nullptr, false), 1);
  EXPECT_EQ(pathItem.GetText(), "");
}

TEST_F(ContextTest, TheContextPathClumpBuildsThePathOfItsUnit) {
  vcontainer place;
  place.Init();
  auto clump = MkMake<MkContextPath>();
  clump->SetUp(nullptr, &place, nullptr, nullptr, 0);
  EXPECT_EQ(clump->GetSize().width, 400);
  EXPECT_EQ(clump->GetSize().height, 16);
  EXPECT_EQ(clump->GetDisplayState(), MkClumpState::kShown);
  EXPECT_TRUE(clump->HasBorder());

  // The deepest unit comes first, so the next call keeps the definition and changes just the kind,
  // from reference to text.
  EXPECT_EQ(clump->SetUnit(At({1, 2, 1, 2}), false), 1);
  EXPECT_EQ(clump->GetText(), "doc > sec > para >  &");
  EXPECT_EQ(clump->SetUnit(At({1, 2, 1, 1}), false), 1) << "a text item of the same element: another kind";
  EXPECT_EQ(clump->GetText(), "doc > sec > para");
  EXPECT_EQ(clump->SetUnit(At({1, 2, 1, 1}), false), 0);
  EXPECT_EQ(clump->SetUnit(At({1, 2, 1, 1}), true), 1);
  // Taken out while both exist: clump is declared after place and is therefore destroyed before
  // it.
  place.RemoveItem(clump.get());
}

}  // namespace
