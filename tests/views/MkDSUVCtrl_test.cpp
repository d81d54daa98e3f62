// The unit views of a tree: the controller tree that mirrors the units after inserts, moves and
// removals, the flows of mixed content, the tag markers, and collapse and expand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/document/MkDataText.h"
#include "tests/views/UnitViewTestSupport.h"
#include "kit/core/vbuttonEvent.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/MkMarker.h"
#include "views/MkUserTalker.h"
#include "dtd/MkElement.h"
#include "views/MkAdornMarker.h"
#include "views/MkClumpTags.h"
#include "views/MkEditCommands.h"
#include "views/MkFlowMember.h"
#include "views/MkOutLineBox.h"
#include "views/MkUnitViewCommands.h"
#include "kit/core/vresource.h"
#include "views/MkStyle.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"

namespace {

using UnitViews = UnitViewTest;

// Makes an element unit without items, so that the mirror shows its bare name. The caller puts it
// into the tree, which then has charge of it.
MkDataDSU* NewUnitForViews(MkEddData* definition) {
  auto* unit = new MkDataDSU(MkUnitKind::kElement, definition, nullptr);
  unit->DeleteChildren(0);
  return unit;
}

TEST_F(UnitViews, TheControllerTreeFollowsInsertsMovesAndRemovals) {
  MkDSUVCtrl* view = Views("doc(sec(title p p) sec(title p))");
  ASSERT_TRUE(view);
  MkDataDSU* top = tree->root;
  MkDataDSU* sec1 = UnitAt(top, {1});
  MkDataDSU* sec2 = UnitAt(top, {2});
  // Taken before any change, to be compared after the last step.
  MkVControl* kept = sec2->FindViewFor(editor.get(), 0);
  // A step changes the units alone. The mirror is the controller tree expected once the view has
  // been rebuilt, in the notation used to build the units.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* mirror;
  };
  // Kept outside the steps because the third step sets it and the fourth moves the same unit back,
  // so the steps must run in this order.
  MkDataDSU* moved = nullptr;
  // Each step starts from the tree the one before it left. Positions count from 1, so inserting at
  // 2 puts the new title between the first title and the first p.
  const Step steps[] = {
      {"built", [] {}, "doc(sec(title p p) sec(title p))"},
      {"a title inserted at 2",
       [&] { sec1->InsertChildAt(2, NewUnitForViews(UnitAt(sec1, {1})->GetDefinition())); },
       "doc(sec(title title p p) sec(title p))"},
      {"the last p of the second moved to the first's front",
       [&] {
         moved = UnitAt(sec2, {2});
         // The unit leaves its old parent before it gets a new one, as it can hang in one place at
         // a time.
         moved->DetachFromParent();
         sec1->InsertChildAt(1, moved);
       },
       "doc(sec(p title title p p) sec(title))"},
      {"moved back to the second's end",
       [&] {
         moved->DetachFromParent();
         // The second sec is down to its title by now, so position 2 is its end.
         sec2->InsertChildAt(2, moved);
       },
       "doc(sec(title title p p) sec(title p))"},
      {"the first p of the first removed",
       [&] {
         // The first sec holds title, title, p, p here, so 3 is its first p.
         MkDataDSU* gone = UnitAt(sec1, {3});
         // Detached before it is deleted, so the tree holds no pointer to a deleted unit when the
         // view is rebuilt.
         gone->DetachFromParent();
         gone->DeleteTree(0);
       },
       "doc(sec(title title p) sec(title p))"},
      {"the whole first sec removed",
       [&] {
         // sec1 dangles after this, which is why this step comes last.
         sec1->DetachFromParent();
         sec1->DeleteTree(0);
       },
       "doc(sec(title p))"},
  };
  for (const Step& step : steps) {
    step.change();
    // The test asks for the rebuild itself after each change, so a step may detach and insert
    // before the view looks at the units.
    view->BuildFromModel();
    EXPECT_EQ(Mirror(view), step.mirror) << step.what;
    // The mirror compares the shape; this checks the links behind it, and an empty string means no
    // fault was found.
    EXPECT_EQ(MirrorFaults(view, editor.get()), "") << step.what;
  }
  // By now its p has left and returned and its neighbour is gone, yet the controller must be the
  // same object and not an equal one.
  EXPECT_EQ(sec2->FindViewFor(editor.get(), 0), kept) << "a unit that stayed keeps its view";
}

TEST_F(UnitViews, AViewFoundAgainIsNotMadeTwice) {
  MkDSUVCtrl* view = Views("doc(sec(title p))");
  ASSERT_TRUE(view);
  // The pointer is compared as well as the count, since a view deleted and made anew would leave
  // the count at 1.
  MkVControl* sec = view->SubControlAt(1);
  view->BuildFromModel();
  view->BuildFromModel();
  EXPECT_EQ(view->SubControlCount(), 1);
  EXPECT_EQ(view->SubControlAt(1), sec);
  EXPECT_EQ(Mirror(view), "doc(sec(title p))");
}

// The content views of a unit's items in order, each named by the index of its flow's leader.
std::string ContentLeaders(MkDSUVCtrl* unitView) {
  // Gathered completely before any leader is looked up, because a leader is named by its place in
  // this list.
  std::vector<MkVControl*> views;
  for (std::int32_t i = 1; i <= unitView->SubControlCount(); ++i) {
    auto* item = vcast<MkDataItemVC>(unitView->SubControlAt(i));
    // Element views and items without a content view are passed over, so the numbers count content
    // views and not the unit's items.
    if (!item || !item->GetContentView()) continue;
    views.push_back(item->GetContentView());
  }
  std::string out;
  for (MkVControl* v : views) {
    // A view that is no flow member has no leader and prints as a question mark, as does a leader
    // outside this unit.
    auto* member = dynamic_cast<MkFlowMember*>(v);
    MkVControl* leader = member ? member->FlowLeader() : nullptr;
    auto at = std::find(views.begin(), views.end(), leader);
    // For 'a' em 'b' & 'c' the em is passed over and four views remain. 'a' leads itself, and the
    // other three name the second view, 'b', which gives 1 2 2 2.
    out += (out.empty() ? "" : " ") + (at == views.end() ? std::string("?") : std::to_string(at - views.begin() + 1));
  }
  return out;
}

TEST_F(UnitViews, MixedContentRunsAroundElementsAndReferences) {
  struct Case {
    const char* p;
    const char* leaders;
  };
  const Case cases[] = {
      {"p('a' em('x') 'b' & 'c')", "1 2 2 2"},  // text, element, then a run of three
      {"p('a' & 'b')", "1 1 1"},
      {"p(& 'a' &)", "1 2 2"},                  // the reference before the first text stands alone
      {"p(& &)", "1 2"},                        // no text: nothing leads
      {"p('a' br 'b')", "1 2"},                 // an element closes the run
      {"p('a')", "1"},
  };
  for (const Case& c : cases) {
    MkDSUVCtrl* view = Views(std::string("doc(sec(title ") + c.p + "))");
    ASSERT_TRUE(view) << c.p;
    // The first sub control of doc is sec, and the second of sec is the p under test, after the
    // title.
    auto* pView = vcast<MkDSUVCtrl>(view->SubControlAt(1)->SubControlAt(2));
    ASSERT_TRUE(pView) << c.p;
    EXPECT_EQ(ContentLeaders(pView), c.leaders) << c.p;
    // Each case builds a view of its own, so the old one goes first, and the pointer is cleared
    // because it would otherwise dangle.
    rootView->DeleteSelf();
    rootView = nullptr;
  }
}

TEST_F(UnitViews, MarkersAreMadeTheFirstTimeTagsAreShownAndEmptyHasNoEndMarker) {
  MkDSUVCtrl* view = Views("doc(sec(title p(br)))");
  ASSERT_TRUE(view);
  auto* sec = vcast<MkDSUVCtrl>(view->SubControlAt(1));
  auto* pView = vcast<MkDSUVCtrl>(sec->SubControlAt(2));
  auto* brView = vcast<MkDSUVCtrl>(pView->SubControlAt(1));
  ASSERT_TRUE(brView);
  EXPECT_EQ(sec->GetStartMarker(), nullptr) << "tags start hidden";

  // ShowTags is a toggle: this call shows the tags and the next one hides them.
  ShowTags(view);
  ASSERT_TRUE(sec->GetStartMarker());
  ASSERT_TRUE(sec->GetEndMarker());
  EXPECT_EQ(sec->GetStartMarker()->GetClumpTag(), MkClumpTag::kStartMarker);
  EXPECT_EQ(sec->GetEndMarker()->GetClumpTag(), MkClumpTag::kEndMarker);
  EXPECT_NE(sec->GetStartMarker()->GetText().find("sec"), std::string::npos) << sec->GetStartMarker()->GetText();
  EXPECT_EQ(sec->GetStartMarker()->GetDisplayState(), MkClumpState::kShown);
  EXPECT_TRUE(brView->GetStartMarker());
  EXPECT_EQ(brView->GetEndMarker(), nullptr) << "an EMPTY element has no end marker";
  // Kept to show that hiding leaves the same marker in place and does not delete it or make
  // another.
  MkAdornMarker* made = sec->GetStartMarker();

  ShowTags(view);  // hidden again: the markers stay, hidden
  EXPECT_EQ(sec->GetStartMarker(), made);
  EXPECT_EQ(made->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_FALSE(made->IsShown());
}

TEST_F(UnitViews, APageBreakFallsAboveATagMarkerThatThePageBottomCuts) {
  MkDSUVCtrl* view = Views("doc(sec(title p(br)))");
  ASSERT_TRUE(view);
  ShowTags(view);
  // Tags come first and layout second, since the markers must exist to be given the positions read
  // below.
  view->Layout(0, 0);
  auto* sec = vcast<MkDSUVCtrl>(view->SubControlAt(1));
  auto* pView = vcast<MkDSUVCtrl>(sec->SubControlAt(2));
  ASSERT_TRUE(pView);
  struct Case {
    const char* name;
    MkAdornMarker* marker;
  };
  for (const Case& c : {Case{"sec's start tag", sec->GetStartMarker()}, Case{"p's start tag", pView->GetStartMarker()},
                        Case{"p's end tag", pView->GetEndMarker()}, Case{"sec's end tag", sec->GetEndMarker()}}) {
    ASSERT_TRUE(c.marker) << c.name;
    const std::int32_t top = c.marker->GetPosition().y;
    const std::int32_t height = c.marker->GetSize().height;
    // A top of 0 would not tell a break moved up to the marker from one at the start of the page.
    ASSERT_GT(top, 0) << c.name;
    // The page bottom is put at top plus half the height, which must lie inside the marker. A
    // height of 2 gives top + 1, but a height of 1 would give top itself and cut nothing.
    ASSERT_GT(height, 1) << c.name;
    // The hook takes the address of this state as an integer, and each marker is tried with a
    // fresh one.
    std::intptr_t state = 0;
    EXPECT_EQ(view->ControlHookC(1, top + height / 2, reinterpret_cast<std::intptr_t>(&state)), top) << c.name;
  }
}

TEST_F(UnitViews, CollapseHidesTheSubtreeBehindOneReusedOutlineBox) {
  // 48 characters, four of them two bytes long: a cut by bytes would split one.
  const std::string text = "\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage, pr\xC3\xA8s de la mer bleue, et alors!!";
  MkDSUVCtrl* view = Views("doc(sec(title('" + text + "') p))");
  ASSERT_TRUE(view);
  // Shown first so that the markers exist, as their display states are checked on both sides of
  // the collapse.
  ShowTags(view);
  auto* sec = vcast<MkDSUVCtrl>(view->SubControlAt(1));
  auto* titleView = vcast<MkDSUVCtrl>(sec->SubControlAt(1));

  // The same command collapses and expands, so sending it again below undoes this one.
  sec->Machine(MkViewCmd::kOutlineLocal);
  EXPECT_TRUE(sec->IsCollapsed());
  auto* box = dynamic_cast<MkOutLineBox*>(sec->ItemForNumber(MkClumpTag::kOutlineBox));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetDisplayState(), MkClumpState::kShownInReference);
  // The box text is the element's name between stars, the first 32 characters of the content and
  // three dots. Those 32 characters take 36 bytes, so a cut at 32 bytes would end four characters
  // too early.
  EXPECT_EQ(box->GetText(), "*sec*\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage, pr\xC3\xA8s de la mer b...");
  EXPECT_EQ(titleView->GetState(), MkClumpState::kHidden);
  // The view and its marker have states of their own, and both have to be hidden.
  EXPECT_EQ(titleView->GetStartMarker()->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(sec->GetStartMarker()->GetDisplayState(), MkClumpState::kShown) << "its own tags stay";
  // With the start tag still shown, the shown part of a collapsed sec begins at that tag.
  EXPECT_EQ(sec->TopOfShownItems().y, sec->GetStartMarker()->GetPosition().y);

  sec->Machine(MkViewCmd::kOutlineLocal);
  EXPECT_FALSE(sec->IsCollapsed());
  // Hidden and not deleted, so the pointer stays good for the second collapse.
  EXPECT_EQ(box->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(titleView->GetStartMarker()->GetDisplayState(), MkClumpState::kShown);

  auto* item = vcast<MkDataItem>(UnitAt(tree->root, {1, 1, 1}));
  auto* words = vcast<MkDataText>(item->GetData());
  // The text takes over the new string through the unique pointer.
  words->SetText(std::make_unique<std::string>("short"), nullptr, true, false);
  sec->Machine(MkViewCmd::kCollapseLocal);
  EXPECT_EQ(sec->ItemForNumber(MkClumpTag::kOutlineBox), box) << "the box serves again";
  // The box composes its text anew at each collapse. The dots are added even though five
  // characters need no cut.
  EXPECT_EQ(box->GetText(), "*sec*short...");
  // A second box beside the reused one would make this 2.
  EXPECT_EQ(sec->ItemCount(), 1);
}

TEST_F(UnitViews, AnEmptyElementAndAnUnsupportedFileShowTheirIndicators) {
  MkDSUVCtrl* view = Views("doc(sec(title p(br(*))))");
  ASSERT_TRUE(view);
  // The way down is sec, p, br and then the item that the star put into br.
  auto* item = vcast<MkDataItemVC>(view->SubControlAt(1)->SubControlAt(2)->SubControlAt(1)->SubControlAt(1));
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->GetIndicator());
  EXPECT_EQ(item->GetIndicator()->GetClumpTag(), MkClumpTag::kIndicatorEmpty);
  // The indicator stands in place of content, so there is neither a content view nor a text view
  // to find.
  EXPECT_EQ(item->GetContentView(), nullptr);
  EXPECT_EQ(item->FindTextView(0), nullptr);

  // The item's other state swaps the indicator: one stays.
  vcast<MkDataItem>(item->GetItem())->SwitchMarkerState(0);
  item->BuildContentView();
  // The rebuild must take out the old indicator as it adds the other, or both would be counted
  // here.
  EXPECT_EQ(item->ItemCount(), 1);
  ASSERT_TRUE(item->GetIndicator());
  EXPECT_EQ(item->GetIndicator()->GetClumpTag(), MkClumpTag::kIndicatorDummyEmpty);
}

TEST_F(UnitViews, ClicksOnAMarkerAnOutlineBoxAndAnIndicatorMakeTheUnitCurrent) {
  MkDSUVCtrl* view = Views("doc(sec(title p(br(*))))");
  ASSERT_TRUE(view);
  ShowTags(view);
  auto* sec = vcast<MkDSUVCtrl>(view->SubControlAt(1));
  auto* pView = vcast<MkDSUVCtrl>(sec->SubControlAt(2));
  auto* brView = vcast<MkDSUVCtrl>(pView->SubControlAt(1));
  auto* brItem = vcast<MkDataItemVC>(brView->SubControlAt(1));
  MkChooserVCtrl* chooser = editor->GetChooser();
  vbuttonEvent click;

  // One click has to set four things that agree: the editor's current unit, the chooser's view,
  // the view's attached control and the chooser's definition.
  pView->GetStartMarker()->HandleButtonDown(click);
  EXPECT_EQ(editor->GetCurrentUnit(), pView->GetUnit());
  EXPECT_EQ(chooser->GetView(), pView);
  EXPECT_EQ(pView->GetAttachedControl(), chooser);
  EXPECT_EQ(chooser->GetDefinition(), pView->GetDefinition());

  // The outline box is made by collapsing, so this must come before the box is looked up.
  sec->Collapse();
  auto* box = dynamic_cast<MkOutLineBox*>(sec->ItemForNumber(MkClumpTag::kOutlineBox));
  ASSERT_TRUE(box);
  box->HandleButtonDown(click);
  EXPECT_EQ(editor->GetCurrentUnit(), sec->GetUnit());
  EXPECT_EQ(chooser->GetView(), sec);
  EXPECT_EQ(pView->GetAttachedControl(), nullptr) << "the chooser left the unit it marked";
  // Expanded again so that br, which lies inside sec, is no longer hidden when its indicator is
  // clicked.
  sec->Expand();

  // The outer call gives the item's clump and the inner one the part of it that takes the click.
  brItem->GetIndicator()->GetIndicator()->HandleButtonDown(click);
  // Drained before the checks, so that whatever the click posted has been handled. The two clicks
  // above are checked without this.
  veventQueue::Main().Drain();
  EXPECT_EQ(editor->GetCurrentUnit(), brView->GetUnit());
  EXPECT_EQ(chooser->GetView(), brView);
}

TEST_F(UnitViews, ANullDefinitionHidesTheChoosersClumpsAndDropsItsOwner) {
  MkDSUVCtrl* view = Views("doc(sec(title p))");
  ASSERT_TRUE(view);
  auto* sec = vcast<MkDSUVCtrl>(view->SubControlAt(1));
  MkChooserVCtrl* chooser = editor->GetChooser();
  chooser->SetDefinition(sec->GetDefinition());
  // Attaching links both ways, and the null definition below has to undo both: the chooser's view
  // and the attached control of sec.
  sec->AttachControl(chooser);
  EXPECT_EQ(chooser->GetOpeningMarker()->GetDisplayState(), MkClumpState::kShown);
  // The angle brackets point inwards, so the opening marker has its bracket after the name and the
  // closing one before it.
  EXPECT_EQ(chooser->GetOpeningMarker()->GetText(), "sec >");
  EXPECT_EQ(chooser->GetClosingMarker()->GetText(), "< sec");
  EXPECT_EQ(chooser->GetTalker()->GetDisplayState(), MkClumpState::kShown);

  chooser->SetDefinition(nullptr);
  EXPECT_EQ(chooser->GetOpeningMarker()->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(chooser->GetClosingMarker()->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(chooser->GetTalker()->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(chooser->GetView(), nullptr);
  EXPECT_EQ(sec->GetAttachedControl(), nullptr);

  // With aliases shown, an alias that differs from the name shows in both markers.
  sec->GetDefinition()->GetDefinition()->SetAlias(MkMake<MkHandle>(std::string_view("Section")));
  m.manager.SetAliasMode(1);
  // The null definition dropped the old one, so setting it again composes the marker texts anew,
  // now in alias mode.
  chooser->SetDefinition(sec->GetDefinition());
  EXPECT_EQ(chooser->GetOpeningMarker()->GetText(), "Section >");
  EXPECT_EQ(chooser->GetClosingMarker()->GetText(), "< Section");
  m.manager.SetAliasMode(0);
  // Here the definition stays the same while the mode changes, so the markers are told to read the
  // name again.
  chooser->RefreshMarkers();
  EXPECT_EQ(chooser->GetOpeningMarker()->GetText(), "sec >");
}

// The Alias command and the aliases' Apply reach the edit manager after the element-definition
// manager switched its aliases; the chooser's markers then show the names the other way.
TEST_F(UnitViews, AliasCommandsShowTheChoosersNamesTheOtherWay) {
  MkDSUVCtrl* view = Views("doc(sec(title p))");
  ASSERT_TRUE(view);
  auto* sec = vcast<MkDSUVCtrl>(view->SubControlAt(1));
  MkChooserVCtrl* chooser = editor->GetChooser();
  chooser->SetDefinition(sec->GetDefinition());
  sec->AttachControl(chooser);
  sec->GetDefinition()->GetDefinition()->SetAlias(MkMake<MkHandle>(std::string_view("Section")));
  // Both commands have to give the same result, so each is sent once with aliases on and once with
  // them off.
  for (std::int32_t command : {MkEditCmd::kAlias, MkEditCmd::kUaApply}) {
    // The mode is switched before the command, because the command makes the markers read it.
    // Nothing else here refreshes them.
    m.manager.SetAliasMode(1);
    editor->Machine(command);
    EXPECT_EQ(chooser->GetOpeningMarker()->GetText(), "Section >") << command;
    EXPECT_EQ(chooser->GetClosingMarker()->GetText(), "< Section") << command;
    // Going back to names also leaves the markers as the next command in the loop needs them, so
    // that its first check sees a real change.
    m.manager.SetAliasMode(0);
    editor->Machine(command);
    EXPECT_EQ(chooser->GetOpeningMarker()->GetText(), "sec >") << command;
  }
}

// The keys a style change is compared with: the element kind of the unit's definition, and the
// id of its style, which the item views take from their unit.
TEST_F(UnitViews, UnitsAndTheirItemsAnswerTheirElementKindAndStyleId) {
  MkDSUVCtrl* view = Views("doc(sec(title('t') p('a' br)))");
  ASSERT_TRUE(view);
  auto* sec = vcast<MkDSUVCtrl>(view->SubControlAt(1));
  auto* titleView = vcast<MkDSUVCtrl>(sec->SubControlAt(1));
  auto* pView = vcast<MkDSUVCtrl>(sec->SubControlAt(2));
  ASSERT_TRUE(titleView && pView);
  auto* brView = vcast<MkDSUVCtrl>(pView->SubControlAt(2));
  auto* textItem = vcast<MkDataItemVC>(titleView->SubControlAt(1));
  ASSERT_TRUE(brView && textItem);
  // An item view is a MkDSUVCtrl as well, which lets the text item stand in the same table as the
  // unit views.
  struct Case {
    MkDSUVCtrl* view;
    std::int32_t kind;
  };
  // The text item has no kind of its own and answers kText1, like the title that holds it. p takes
  // text and elements and so is mixed.
  const Case cases[] = {{view, MkStyleCode::kStructure}, {sec, MkStyleCode::kStructure}, {titleView, MkStyleCode::kText1},
                        {pView, MkStyleCode::kMixed},    {brView, MkStyleCode::kEmpty},  {textItem, MkStyleCode::kText1}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.view->ElementKindId(), c.kind) << Mirror(c.view);
    EXPECT_EQ(c.view->StyleIdFor(true), MkStyleCode::kNoId) << "no style manager: " << Mirror(c.view);
  }

  // The current resource is shared by the whole program, so the old one is kept and put back at
  // the end.
  vresource previous = vresource::Current();
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  {
    // The inner block ends the style manager's life before the earlier resource becomes current
    // again.
    auto styles = MkMake<MkStyleMgr>(std::int16_t{23});
    // The list path leads into a directory that should not exist, so no style list saved on the
    // machine can change the result. It is set before StartUp.
    styles->SetStyleListPath((std::filesystem::temp_directory_path() / "varek-dsu-no-such-dir" / "VkStyles.txt").string());
    MkStyleMgr::SetInstance(styles.get());
    styles->StartUp();
    for (const Case& c : cases) {
      // The expected id is looked up by the kind checked above, so the test does not depend on
      // particular id values.
      MkStyle* style = styles->StyleOfElementKind(c.kind);
      ASSERT_TRUE(style) << c.kind;
      EXPECT_EQ(c.view->StyleIdFor(true), style->GetId()) << Mirror(c.view);
      EXPECT_EQ(c.view->StyleIdFor(false), style->GetId()) << Mirror(c.view);
    }
  }
  vresource::SetCurrent(previous);
}

}  // namespace
