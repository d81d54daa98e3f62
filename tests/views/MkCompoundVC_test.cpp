// The compound view control over a run of mixed content: the run's pieces are made once and only
// again when the run changes, laying them out changes nothing of the document, the caret keys
// keep to their piece, a commit goes into the item of its piece and its echo is ignored once, the
// removal flag covers one removal, and which references show emphasised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MkCommands.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkSHRef.h"
#include "kit/core/vevent.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "views/MkCompoundVC.h"
#include "views/MkEditCommands.h"
#include "views/MkSHRefVCtl.h"

namespace {

MkDataCompound* CompoundVCText(const char* text) {
  auto* made = new MkDataCompound(nullptr, nullptr, 0);
  made->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  made->ClearChanged();
  return made;
}

// "see " + &chap1; + "more": the compound's view leads, a shorthand reference and another text
// follow.
class CompoundVCTest : public ::testing::Test {
 protected:
  CompoundVCTest() {
    veventQueue::Main().Drain();
    text = CompoundVCText("see ");
    other = CompoundVCText("more");
    view = vcast<MkCompoundVC>(text->CreateView(0, 0, nullptr, nullptr));
    otherView = vcast<MkCompoundVC>(other->CreateView(0, 0, nullptr, nullptr));
    reference = new MkSHRef(&name, 101, nullptr, 0);
    refView = new MkSHRefVCtl(0, 0, reference, nullptr, nullptr, nullptr);
    run = {{MkCompoundVC::kTextPiece, view},
           {MkCompoundVC::kShorthandPiece, refView},
           {MkCompoundVC::kTextPiece, otherView}};
  }
  ~CompoundVCTest() override {
    text->DropPieces();
    reference->DeleteSelf();
    delete other;
    delete text;
    delete otherView;
    delete view;
    veventQueue::Main().Drain();
  }
  std::string Shown() const { return text->GetKitText()->GetString(); }

  MkHandle name{"chap1"};
  MkDataCompound* text = nullptr;
  MkDataCompound* other = nullptr;
  MkCompoundVC* view = nullptr;
  MkCompoundVC* otherView = nullptr;
  MkSHRef* reference = nullptr;
  MkSHRefVCtl* refView = nullptr;
  std::vector<std::pair<std::int32_t, MkVControl*>> run;
};

TEST_F(CompoundVCTest, TheRunBecomesThePiecesOnceAndLayingThemOutChangesNothing) {
  ASSERT_NE(view, nullptr);
  view->JoinRun(run);
  EXPECT_EQ(Shown(), "see &chap1;more");
  ASSERT_EQ(view->Embedded().size(), 2u);
  EXPECT_EQ(view->Embedded()[0].second, refView) << "in the run's order";
  EXPECT_EQ(refView->GetOwningControl(), view);
  EXPECT_TRUE(refView->IsOwned());
  EXPECT_FALSE(text->IsChanged()) << "showing pieces is no edit";
  EXPECT_FALSE(other->IsChanged());
  // The same run again: the pieces stay as they are.
  vtext* store = text->GetKitText();
  store->Replace(0, 3, "SEE");
  view->JoinRun(run);
  EXPECT_EQ(Shown(), "SEE &chap1;more") << "not made again";
  // A run that differs in its last member is made again whole.
  auto shorter = run;
  shorter.pop_back();
  view->JoinRun(shorter);
  EXPECT_EQ(view->Embedded().size(), 1u);
  EXPECT_FALSE(otherView->IsOwned()) << "the member that left stands alone";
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
      {vkey::kBackspace, 11, 0},  // right after the reference: not into it
      {vkey::kLeft, 0, 1},
      {vkey::kLeft, 11, 0},
      {vkey::kLeft, 12, 1},
      {vkey::kRight, 2, 1},
      {vkey::kRight, 4, 0},       // the end of the first text
      {vkey::kRight, 15, 0},      // the end of the text
      {vkey::kUp, 4, 1},
      {vkey::kDown, 11, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(view->KeyMayAct(c.key, c.position), c.acts) << c.key << " at " << c.position;
  // Without pieces only the text's end stops Right.
  auto* plain = CompoundVCText("abc");
  auto* alone = vcast<MkCompoundVC>(plain->CreateView(0, 0, nullptr, nullptr));
  EXPECT_EQ(alone->KeyMayAct(vkey::kBackspace, 2), 1);
  EXPECT_EQ(alone->KeyMayAct(vkey::kRight, 1), 1);
  EXPECT_EQ(alone->KeyMayAct(vkey::kRight, 3), 0);
  delete plain;
  delete alone;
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
  EXPECT_EQ(view->CommittingItem(), other);
  view->Machine(MkSharedData::kCmdChanged, MkMake<MkMachineData>(static_cast<vinstance*>(other)));
  EXPECT_EQ(view->CommittingItem(), nullptr) << "its own commit came back";
  EXPECT_EQ(Shown(), "see &chap1;MORE");
}

TEST_F(CompoundVCTest, TheRemovalFlagCoversOneRemoval) {
  view->JoinRun(run);
  view->Machine(MkEditCmd::kBeforeInsert);
  EXPECT_TRUE(view->RemovalFlag());
  // While it is set the data's notices are not read.
  other->SetText(std::make_unique<std::string>("else"), nullptr, true, false);
  view->Machine(MkSharedData::kCmdChanged, MkMake<MkMachineData>(static_cast<vinstance*>(other)));
  EXPECT_EQ(Shown(), "see &chap1;more");
  // The views made again after the removal hear their data again.
  view->JoinRun(run);
  EXPECT_FALSE(view->RemovalFlag());
  view->Machine(MkSharedData::kCmdChanged, MkMake<MkMachineData>(static_cast<vinstance*>(other)));
  EXPECT_EQ(Shown(), "see &chap1;else");
  view->Machine(MkEditCmd::kBeforeInsert);
  view->RebuildEmbedded(run);
  EXPECT_FALSE(view->RemovalFlag());
}

TEST_F(CompoundVCTest, WhichReferencesShowEmphasised) {
  using C = MkCompoundVC;
  const struct {
    std::int32_t type;
    bool collapsed;
    std::uint16_t word;
    bool emphasised;
  } cases[] = {
      {C::kFilePiece, true, C::kPrefsFileRefs, true},
      {C::kFilePiece, true, C::kPrefsSHRef | C::kPrefsSHText, false},
      {C::kShorthandPiece, true, C::kPrefsSHRef, true},
      {C::kShorthandPiece, true, C::kPrefsSHText, false},
      {C::kShorthandPiece, false, C::kPrefsSHText, true},
      {C::kShorthandPiece, false, C::kPrefsSHRef, false},
      {C::kTextPiece, true, 0xffff, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(C::Emphasised(c.type, c.collapsed, c.word), c.emphasised) << c.type << " " << c.collapsed << " " << c.word;
  // A collapsed shorthand shows its name; one whose view expanded, its text (here: none to
  // show, so the name without its marks).
  view->JoinRun(run);
  EXPECT_TRUE(view->IsCollapsed(reference));
  std::unique_ptr<MkHandle> collapsed(view->ReferenceText(reference));
  EXPECT_EQ(*collapsed->GetText(), "&chap1;");
  refView->SetExpandedState(1);
  EXPECT_FALSE(view->IsCollapsed(reference));
  std::unique_ptr<MkHandle> wrapped(MkCompoundVC::EntityRefText(&name, true));
  std::unique_ptr<MkHandle> bare(MkCompoundVC::EntityRefText(&name, false));
  EXPECT_EQ(*wrapped->GetText(), "&chap1;");
  EXPECT_EQ(*bare->GetText(), "chap1");
}

}  // namespace
