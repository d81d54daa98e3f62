// The compound view control leading a run of mixed content: the run is one text in the first
// text's store and showing it is no edit; removals and undos around the run lose no text, typed
// text included; the run is made again only when it changed; the caret keys keep to their piece;
// a commit goes into the item of its piece and its echo is ignored once; the removal flag covers
// one removal and what it kept unheard is shown after it; a shorthand reference toggles between its name and its text; which references
// show emphasised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkSHRef.h"
#include "kit/core/vevent.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "tests/views/EditMgrStructureSupport.h"
#include "views/MkCompoundVC.h"
#include "views/MkEditCommands.h"
#include "views/MkSHRefVCtl.h"
#include "views/MkStyleMgr.h"
#include "views/base/MkCommands.h"

namespace {

MkCompoundVC* CompoundVCViewOf(MkDataText* text) {
  return text ? vcast<MkCompoundVC>(text->ClientForKind(MkViewKind::kCompound)) : nullptr;
}

std::string CompoundVCShown(MkDataText* text) {
  return text && text->GetKitText() ? text->GetKitText()->GetString() : std::string("-");
}

// The edit manager's own views over the structure tests' model.
class CompoundRunTest : public StructureTest {
 public:
  MkDataDSU* Para() { return At({1, 2, 1}); }
  MkDataText* TextAt(std::int32_t child) {
    auto* item = vcast<MkDataDSU>(Para()->ChildAt(child));
    return item ? item->FirstTextData() : nullptr;
  }
};

TEST_F(CompoundRunTest, ARunOfMixedContentIsOneTextAndShowingItIsNoEdit) {
  Open("doc(sec(head('H') {para('ab' & 'cd')}))");
  MkDataText* first = TextAt(1);
  MkCompoundVC* leader = CompoundVCViewOf(first);
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(CompoundVCShown(first), "ab&ent;cd");
  ASSERT_EQ(leader->Embedded().size(), 2u);
  EXPECT_EQ(leader->Embedded()[0].first, MkCompoundVC::kShorthandPiece);
  MkCompoundVC* second = CompoundVCViewOf(TextAt(3));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Leader(), leader);
  EXPECT_EQ(leader->Embedded()[1].second, second);
  EXPECT_FALSE(top->IsChanged()) << "showing the run is no edit";
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('ab' & 'cd')}))");
  // A text alone leads nothing.
  MkCompoundVC* head = CompoundVCViewOf(At({1, 1})->FirstTextData());
  ASSERT_NE(head, nullptr);
  EXPECT_FALSE(head->IsLeading());
  EXPECT_EQ(CompoundVCShown(At({1, 1})->FirstTextData()), "H");
}

TEST_F(CompoundRunTest, RemovingTheReferenceBetweenTwoTextsLosesNoText) {
  const struct {
    const char* what;
    std::int32_t command;
    const char* typed;  // into the second text's piece, at its end
    const char* after;
  } cases[] = {
      {"the item removed as a unit", MkEditCmd::kDeleteUnit, "", "doc(sec(head('H') {para('abcd')}))"},
      {"the reference deleted", MkEditCmd::kDeleteReference, "", "doc(sec(head('H') {para('abcd')}))"},
      {"the reference cut", MkEditCmd::kCutReference, "", "doc(sec(head('H') {para('abcd')}))"},
      {"typing in the piece after it is kept", MkEditCmd::kDeleteUnit, "X", "doc(sec(head('H') {para('abcdX')}))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open("doc(sec(head('H') {para('ab' & 'cd')}))");
    MkDataText* first = TextAt(1);
    ASSERT_EQ(CompoundVCShown(first), "ab&ent;cd");
    first->GetKitText()->Insert(first->GetKitText()->GetLength(), c.typed);
    ASSERT_TRUE(editor->SetCurrentAt(Para(), vcast<MkDataDSU>(Para()->ChildAt(2)), -1, nullptr));
    Run(c.command);
    EXPECT_EQ(Doc(), c.after);
    EXPECT_EQ(CompoundVCShown(TextAt(1)), std::string("abcd") + c.typed) << "the view shows the text whole";
    EXPECT_EQ(Beeps(), 0);
    Run(MkEditCmd::kUndo);
    EXPECT_EQ(Doc(), "doc(sec(head('H') {para('ab' & 'cd" + std::string(c.typed) + "')}))") << "Undo puts it back";
    EXPECT_EQ(CompoundVCShown(TextAt(1)), "ab&ent;cd" + std::string(c.typed)) << "one run again";
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(CompoundRunTest, ASplitOrAMergeInsideTheRunKeepsTheTyping) {
  Open("doc(sec(head('H') {para('ab' & 'cd')}))");
  MkDataText* first = TextAt(1);
  first->GetKitText()->Insert(8, "X");  // "ab&ent;cXd"
  // Return with the caret in the second text, after "cX".
  ASSERT_TRUE(editor->SetCurrentAt(Para(), vcast<MkDataDSU>(Para()->ChildAt(3)), 2, nullptr));
  editor->Machine(MkEditCmd::kCreateNext, MkMake<MkMDEditContext>(3, 2, 3));
  Drain();
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('ab' & 'cX')} {para('d')}))");
  first = TextAt(1);
  ASSERT_EQ(CompoundVCShown(first), "ab&ent;cX");
  first->GetKitText()->Insert(9, "Y");
  // The next paragraph merged up joins its text to the one typed into.
  Stand({1, 3});
  Run(MkEditCmd::kMergeUp);
  EXPECT_EQ(Doc(), "doc(sec(head('H') {para('ab' & 'cXYd')}))");
  EXPECT_EQ(CompoundVCShown(TextAt(1)), "ab&ent;cXYd");
  EXPECT_EQ(Beeps(), 0);
}

// Mixed content as XML DTDs give it, (#PCDATA | em)*: its texts and references are runs too,
// and an element ends a run.
TEST(CompoundMixedGroupTest, TheTextsAndReferencesOfAMixedGroupAreRunsThatItsElementsEnd) {
  veventQueue::Main().Drain();
  {
    UnitModel m;
    MkElement* em = m.Element("em");
    MkElement* p = m.Element("p", MkContentType::kMixedGroup, MkConnector::kChoice, {Star(em)});
    MkElement* doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(p)});
    m.Build(doc);
    MkDataDoc data;
    data.Init();
    data.SetDTDModel(m.model);
    auto root = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, m.model->GetTreeRoot());
    MkDataDSU* top = UnitBuilder::Build(m.model->GetTreeRoot(), "doc(p('ab' & 'cd' em('x') & 'ef'))");
    ASSERT_NE(top, nullptr);
    root->AddTopUnit(top);
    data.SetRootUnit(std::move(root));
    MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
    MkOwner<MkEditMgrVCtrl> editor = MkMake<MkEditMgrVCtrl>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    editor->Machine(MkCmd::kParseComplete);
    while (veventQueue::Main().Drain() > 0) {
    }
    MkDataDSU* para = UnitAt(top, {1});
    ASSERT_NE(para, nullptr);
    auto textOf = [&](std::int32_t child) { return vcast<MkDataDSU>(para->ChildAt(child))->FirstTextData(); };
    EXPECT_EQ(CompoundVCShown(textOf(1)), "ab&ent;cd");
    EXPECT_EQ(CompoundVCShown(textOf(6)), "ef") << "a reference before the first text of a run stands alone";
    MkCompoundVC* first = CompoundVCViewOf(textOf(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Embedded().size(), 2u) << "the element ends the run";
    editor.reset();
    while (veventQueue::Main().Drain() > 0) {
    }
    MkDataDSU* gone = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    gone->DeleteTree(0);
    data.SetDTDModel(nullptr);
  }
}

// A compound text's view over a run without the edit manager: "see " + &chap1; + "more".
class CompoundVCTest : public ::testing::Test {
 protected:
  CompoundVCTest() {
    veventQueue::Main().Drain();
    text = Text("see ");
    other = Text("more");
    view = vcast<MkCompoundVC>(text->CreateView(0, 0, nullptr, nullptr));
    otherView = vcast<MkCompoundVC>(other->CreateView(0, 0, nullptr, nullptr));
    reference = new MkSHRef(&name, 101, nullptr, 0);
    refView = new MkSHRefVCtl(0, 0, reference, nullptr, nullptr, nullptr);
    run = {{MkCompoundVC::kTextPiece, view},
           {MkCompoundVC::kShorthandPiece, refView},
           {MkCompoundVC::kTextPiece, otherView}};
  }
  ~CompoundVCTest() override {
    delete view;
    delete otherView;
    reference->DeleteSelf();
    delete other;
    delete text;
    veventQueue::Main().Drain();
  }
  static MkDataCompound* Text(const char* chars) {
    auto* made = new MkDataCompound(nullptr, nullptr, 0);
    made->SetText(std::make_unique<std::string>(chars), nullptr, true, false);
    made->ClearChanged();
    return made;
  }
  std::string Shown() const { return CompoundVCShown(text); }

  MkHandle name{"chap1"};
  MkDataCompound* text = nullptr;
  MkDataCompound* other = nullptr;
  MkCompoundVC* view = nullptr;
  MkCompoundVC* otherView = nullptr;
  MkSHRef* reference = nullptr;
  MkSHRefVCtl* refView = nullptr;
  std::vector<MkCompoundVC::RunEntry> run;
};

TEST_F(CompoundVCTest, TheRunIsMadeOnceAndAgainOnlyWhenItChanged) {
  ASSERT_NE(view, nullptr);
  view->JoinRun(run);
  EXPECT_EQ(Shown(), "see &chap1;more");
  ASSERT_EQ(view->Embedded().size(), 2u);
  EXPECT_EQ(view->Embedded()[0].second, refView) << "in the run's order";
  EXPECT_EQ(refView->GetOwningControl(), view);
  EXPECT_FALSE(text->IsChanged());
  EXPECT_FALSE(other->IsChanged());
  // The same run again: the pieces stay as they are, typing in them included.
  text->GetKitText()->Replace(0, 3, "SEE");
  view->JoinRun(run);
  EXPECT_EQ(Shown(), "SEE &chap1;more") << "not made again";
  // A run that differs in its last member is made again whole; the one that left stands alone.
  auto shorter = run;
  shorter.pop_back();
  view->JoinRun(shorter);
  EXPECT_EQ(Shown(), "SEE &chap1;");
  EXPECT_EQ(view->Embedded().size(), 1u);
  EXPECT_FALSE(otherView->IsOwned());
  // Standing alone, it shows its own text only.
  view->SetFlow(nullptr);
  EXPECT_FALSE(view->IsLeading());
  EXPECT_FALSE(refView->IsOwned());
  EXPECT_EQ(Shown(), "SEE ");
}

TEST_F(CompoundVCTest, AMemberThatGoesTakesTheRunApartWithoutLosingTyping) {
  view->JoinRun(run);
  text->GetKitText()->Insert(15, "!");  // "see &chap1;more!"
  delete refView;  // its item went
  refView = nullptr;
  EXPECT_FALSE(view->IsLeading());
  EXPECT_FALSE(otherView->IsOwned());
  EXPECT_EQ(Shown(), "see ");
  auto kept = other->GetString();
  EXPECT_EQ(kept ? *kept : std::string(), "more!");
  refView = new MkSHRefVCtl(0, 0, reference, nullptr, nullptr, nullptr);
}

TEST_F(CompoundVCTest, TheCaretKeysKeepToTheirPiece) {
  view->JoinRun(run);  // "see &chap1;more": pieces [0,4) [4,11) [11,15)
  const struct {
    std::uint32_t key;
    std::int32_t position;
    std::int32_t acts;
  } cases[] = {
      {vkey::kBackspace, 0, 1},   // merge up keeps its meaning
      {vkey::kBackspace, 2, 1},
      {vkey::kBackspace, 4, 1},   // the own text's last character
      {vkey::kBackspace, 11, 0},  // right after the reference: not into it
      {vkey::kLeft, 0, 1},
      {vkey::kLeft, 11, 0},
      {vkey::kLeft, 12, 1},
      {vkey::kRight, 2, 1},
      {vkey::kRight, 4, 0},  // the end of the first text
      {vkey::kRight, 14, 1},
      {vkey::kRight, 15, 0},  // the end of the text
      {vkey::kUp, 4, 1},
      {vkey::kDown, 11, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(view->KeyMayAct(c.key, c.position), c.acts) << c.key << " at " << c.position;
  // Without pieces only the text's end stops Right.
  EXPECT_EQ(otherView->KeyMayAct(vkey::kBackspace, 2), 1);
  EXPECT_EQ(otherView->KeyMayAct(vkey::kRight, 1), 1);
  EXPECT_EQ(otherView->KeyMayAct(vkey::kRight, 4), 0);
}

TEST_F(CompoundVCTest, ACommitGoesIntoItsItemAndItsEchoIsIgnoredOnce) {
  view->JoinRun(run);
  view->Machine(MkCmd::kCommitTyping, MkMake<MkMachineData>(static_cast<vinstance*>(other)));
  EXPECT_FALSE(other->IsChanged()) << "a piece that shows its item's text commits nothing";
  EXPECT_EQ(view->CommittingItem(), nullptr);
  text->GetKitText()->Replace(11, 15, "MORE");
  view->Machine(MkCmd::kCommitTyping, MkMake<MkMachineData>(static_cast<vinstance*>(other)));
  auto got = other->GetString();
  EXPECT_EQ(got ? *got : std::string(), "MORE");
  EXPECT_TRUE(other->IsChanged());
  EXPECT_EQ(view->CommittingItem(), nullptr) << "its echo came back through the member's view";
  EXPECT_EQ(Shown(), "see &chap1;MORE");
  // A change from elsewhere is shown in the piece.
  other->SetText(std::make_unique<std::string>("else"), nullptr, true, true);
  EXPECT_EQ(Shown(), "see &chap1;else");
}

TEST_F(CompoundVCTest, EveryPieceTypedIntoIsCommittedNotOnlyTheOneAtTheCaret) {
  auto* third = Text("end");
  auto* thirdView = vcast<MkCompoundVC>(third->CreateView(0, 0, nullptr, nullptr));
  run.emplace_back(MkCompoundVC::kTextPiece, thirdView);
  view->JoinRun(run);  // "see &chap1;moreend"
  vtext* store = text->GetKitText();
  store->Insert(12, "1");  // into "more"
  store->Insert(19, "2");  // the end of "end"
  view->Machine(MkCmd::kCommitTyping);  // as before a save
  auto second = other->GetString();
  auto last = third->GetString();
  EXPECT_EQ(second ? *second : std::string(), "m1ore");
  EXPECT_EQ(last ? *last : std::string(), "end2");
  delete thirdView;
  delete third;
}

TEST_F(CompoundVCTest, TheRemovalFlagCoversOneRemoval) {
  view->JoinRun(run);
  view->Machine(MkEditCmd::kBeforeInsert);
  EXPECT_TRUE(view->RemovalFlag());
  // While it is set the data's notices are not read.
  other->SetText(std::make_unique<std::string>("else"), nullptr, true, true);
  EXPECT_EQ(Shown(), "see &chap1;more");
  // The run joined again after the removal shows what it did not hear, and hears again; its
  // stale piece never went back into its item.
  view->JoinRun(run);
  EXPECT_FALSE(view->RemovalFlag());
  EXPECT_EQ(Shown(), "see &chap1;else");
  auto kept = other->GetString();
  EXPECT_EQ(kept ? *kept : std::string(), "else");
  other->SetText(std::make_unique<std::string>("more"), nullptr, true, true);
  EXPECT_EQ(Shown(), "see &chap1;more");
  view->Machine(MkEditCmd::kBeforeInsert);
  view->RebuildEmbedded(run);
  EXPECT_FALSE(view->RemovalFlag());
  // A text that leads nothing has no reference to remove.
  otherView->SetFlow(nullptr);
  view->SetFlow(nullptr);
  view->Machine(MkEditCmd::kBeforeInsert);
  EXPECT_FALSE(view->RemovalFlag());
}

TEST_F(CompoundVCTest, AShorthandShowsItsNameOrItsTextAndWhichReferencesAreEmphasised) {
  using C = MkCompoundVC;
  using S = MkStyleMgr;
  const struct {
    std::int32_t type;
    bool collapsed;
    std::uint16_t word;
    bool emphasised;
  } cases[] = {
      {C::kFilePiece, true, S::kOptionEmbeddedFileRefs, true},
      {C::kFilePiece, true, S::kOptionCollapsedShorthand | S::kOptionExpandedShorthand, false},
      {C::kShorthandPiece, true, S::kOptionCollapsedShorthand, true},
      {C::kShorthandPiece, true, S::kOptionExpandedShorthand, false},
      {C::kShorthandPiece, false, S::kOptionExpandedShorthand, true},
      {C::kShorthandPiece, false, S::kOptionCollapsedShorthand, false},
      {C::kTextPiece, true, 0xffff, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(C::Emphasised(c.type, c.collapsed, c.word), c.emphasised) << c.type << " " << c.collapsed << " " << c.word;
  view->JoinRun(run);
  EXPECT_TRUE(view->IsCollapsed(reference));
  std::unique_ptr<MkHandle> collapsed(view->ReferenceText(reference));
  EXPECT_EQ(*collapsed->GetText(), "&chap1;");
  refView->SetExpandedState(1);
  EXPECT_FALSE(view->IsCollapsed(reference));
  std::unique_ptr<MkHandle> unknown(view->ReferenceText(reference));
  EXPECT_EQ(*unknown->GetText(), "&chap1;") << "no document to find the entity's text in";
  refView->SetExpandedState(0);
  std::unique_ptr<MkHandle> bare(MkCompoundVC::EntityRefText(&name, false));
  EXPECT_EQ(*bare->GetText(), "chap1");
}

}  // namespace
