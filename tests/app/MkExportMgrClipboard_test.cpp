// The export manager's clipboard store: what each clipboard command keeps and empties, the paste
// each calls for, and copies handed out that are the caller's, so that one cut pastes many times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/MkExportMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkSHRef.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkEditCommands.h"

namespace {

// Each test gets a fresh store and a small model, doc holding any number of para. Unit() and
// Reference() make the contents, and passing their result to SetClipUnit or SetClipRef hands over
// ownership. NoteClipboardCommand then decides which side stays, PasteCommand names the matching
// paste, and the Copy getters return objects the test owns itself.
class ClipboardStoreTest : public ::testing::Test {
 protected:
  // para has to exist before doc, whose content refers to it, and Build comes last, once the
  // root's content is complete.
  ClipboardStoreTest() {
    para = m.Element("para");
    doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(para)});
    m.Build(doc);
  }
  // A new unit on every call: the store takes ownership of what it is given, so one unit could not
  // serve several cases.
  MkOwner<MkDataDSU> Unit() { return MkAdopt(UnitBuilder::Build(m.model->GetTreeRoot(), "doc(para('a'))")); }
  MkOwner<MkRef, MkEnd::DeleteSelf> Reference() {
    return MkMake<MkSHRef, MkEnd::DeleteSelf>(&name, MkItemCode::kInternalRef, nullptr, 0);
  }

  // Members are destroyed in reverse order, so the store, with whatever it still holds, goes
  // before the name and the model its contents were made from.
  UnitModel m;
  MkElement* para = nullptr;
  MkElement* doc = nullptr;
  MkHandle name{"ent"};
  MkOwner<MkExportMgr> store = MkMake<MkExportMgr>();
};

TEST_F(ClipboardStoreTest, EachClipboardCommandKeepsOneSideAndCallsForItsPaste) {
  const struct {
    std::int32_t command;
    bool unitStays, referenceStays;
    std::int32_t paste;
  } cases[] = {
      {MkEditCmd::kCutUnit, true, false, MkEditCmd::kPasteUnit},
      {MkEditCmd::kCopyUnit, true, false, MkEditCmd::kPasteUnit},
      {MkEditCmd::kCutReference, false, true, MkEditCmd::kPasteReference},
      {MkEditCmd::kCopyReference, false, true, MkEditCmd::kPasteReference},
      {MkEditCmd::kCutText, false, false, MkEditCmd::kPasteText},
      {MkEditCmd::kCopyText, false, false, MkEditCmd::kPasteText},
  };
  // Both sides are filled before each command, so an empty side afterwards is the command's doing
  // and not left over from the case before. The text commands empty both: HasClipboard is then 0,
  // yet PasteCommand still answers kPasteText.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    store->SetClipUnit(Unit());
    store->SetClipRef(Reference());
    store->NoteClipboardCommand(c.command);
    EXPECT_EQ(store->GetClipUnit() != nullptr, c.unitStays);
    EXPECT_EQ(store->GetClipRef() != nullptr, c.referenceStays);
    EXPECT_EQ(store->PasteCommand(), c.paste);
    EXPECT_EQ(store->HasClipboard(), c.unitStays || c.referenceStays ? 1 : 0);
  }
  // The table ended with kCopyText, so the paste is kPasteText at this point and has to be the
  // same after an undo.
  store->NoteClipboardCommand(MkEditCmd::kUndo);
  EXPECT_EQ(store->PasteCommand(), MkEditCmd::kPasteText) << "no other command changes the store";
}

TEST_F(ClipboardStoreTest, CopyUnitThenCopyReferenceLeavesOnlyTheReference) {
  // Here the command comes before its content, the reverse of the order in the table test. The
  // second command must drop the unit but not touch the reference, which is set only afterwards.
  store->NoteClipboardCommand(MkEditCmd::kCopyUnit);
  store->SetClipUnit(Unit());
  store->NoteClipboardCommand(MkEditCmd::kCopyReference);
  store->SetClipRef(Reference());
  EXPECT_EQ(store->GetClipUnitCopy(), nullptr);
  EXPECT_EQ(store->PasteCommand(), MkEditCmd::kPasteReference);
  MkOwner<MkRef, MkEnd::DeleteSelf> copy = store->GetClipRefCopy();
  ASSERT_NE(copy, nullptr);
  // Different objects with an equal entity name: the caller can give its copy away while the store
  // keeps its own reference.
  EXPECT_NE(copy.get(), store->GetClipRef());
  EXPECT_EQ(copy->GetEntityName(), store->GetClipRef()->GetEntityName()) << "the same entity";
}

TEST_F(ClipboardStoreTest, EveryPasteGetsADeepCopyOfItsOwn) {
  store->NoteClipboardCommand(MkEditCmd::kCutUnit);
  store->SetClipUnit(Unit());
  MkOwner<MkDataDSU> first = store->GetClipUnitCopy();
  MkOwner<MkDataDSU> second = store->GetClipUnitCopy();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  // Children count from 1, so this compares the two para units. A copy of the top unit alone would
  // share them, and the pointers would be equal.
  EXPECT_NE(first->ChildAt(1), second->ChildAt(1)) << "deep";
  EXPECT_EQ(Spell(first.get()), "doc(para('a'))");
  EXPECT_EQ(Spell(second.get()), "doc(para('a'))");
  EXPECT_NE(store->GetClipUnit(), nullptr) << "the store keeps its unit";
  // Setting null empties the unit side. No reference was set, so HasClipboard falls to 0, while
  // the two copies still belong to the test.
  store->SetClipUnit(nullptr);
  EXPECT_EQ(store->HasClipboard(), 0);
}

}  // namespace
