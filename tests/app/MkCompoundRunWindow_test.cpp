// A run of mixed content in the real main window: body ('See ', &co;, ' now') is one chunk. The
// caret put into the second text lands in its piece, typing there goes into that text once the
// keys are in, and is saved, Backspace right after the reference leaves it alone, Return splits
// the piece's own text at the caret, and with the caret in the reference Backspace removes it and
// Ctrl+Z puts it back into the text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkShorthand.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkCompoundVC.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"

namespace {

// memo (to 'Ada Lovelace', body ('See ', &co;, ' now'), sig), body repeatable, the shorthand co
// standing for "ACME".
bool WriteRunMemo(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  auto* model = MakeMemoModel({.middleOccurs = MkOccurrence::kOneOrMore});
  file->SetDTDModel(model);
  auto set = MkOwner<MkEntitySet, MkEnd::Delete>(new MkEntitySet(file, new MkHandle("memo.vko")));
  auto* entity = new MkShorthand(MkEntity::kKindGeneral, new MkHandle("co"), new MkHandle("ACME"),
                                 MkShorthand::kTypeShorthand, 0);
  set->AddEntity(MkAdopt<MkEntity>(entity));
  MkEddData* top = model->GetTreeRoot();
  auto* root = new MkDataDSU(MkUnitKind::kElement, top, nullptr);
  root->DeleteChildren(0);
  auto unit = [&](std::int32_t position) {
    auto* made = new MkDataDSU(MkUnitKind::kElement, vcast<MkEddData>(top->ChildAt(position)), root);
    made->DeleteChildren(0);
    root->AppendUnit(made);
    return made;
  };
  auto text = [](MkDataDSU* into, const char* chars) {
    auto* words = new MkDataCompound(nullptr, nullptr, 0);
    words->SetText(std::make_unique<std::string>(chars), nullptr, true, false);
    into->AppendUnit(into->NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(words)));
  };
  text(unit(1), "Ada Lovelace");
  MkDataDSU* words = unit(2);
  text(words, "See ");
  auto* reference = new MkSHRef(entity->GetName(), MkEntity::kKindGeneral, nullptr, 0);
  words->AppendUnit(words->NewRefItem(MkItemCode::kInternalRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(reference)));
  text(words, " now");
  unit(3)->AppendNewItem2013();
  file->SetRootUnit(root);
  file->ReplaceEntitySet(std::move(set));
  const bool saved = file->Save(MkFileCmd::kSave, nullptr, nullptr) == MkSaveResult::Saved;
  file->DestroySelf();
  return saved;
}

std::string RunWindowTextOf(MkDataDSU* item) {
  MkDataText* text = item ? item->FirstTextData() : nullptr;
  MkDataText::Text chars = text ? text->GetString() : nullptr;
  return chars ? *chars : std::string();
}

class CompoundRunWindow : public MemoWindowTest<WriteRunMemo> {
 protected:
  void Open() {
    document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
    ASSERT_NE(document, nullptr);
    DrainPosted();
    editor = document->GetEditManager();
    ASSERT_NE(editor, nullptr);
    app->GetMainWindow()->RedrawNow();
    MkDataDSU* top = editor->FirstElementOfRoot();
    body = top ? vcast<MkDataDSU>(top->ChildAt(2)) : nullptr;
    ASSERT_NE(body, nullptr);
    leader = vcast<MkCompoundVC>(body->FirstTextData()->ClientForKind(MkViewKind::kCompound));
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(leader->GetChunk(), nullptr);
  }
  MkDataDSU* Item(std::int32_t position) const { return vcast<MkDataDSU>(body->ChildAt(position)); }
  std::string Shown() const { return leader->GetText()->GetKitText()->GetString(); }
  // A click into the run's chunk, then the caret where the position puts it.
  void FocusRun() {
    auto* pane = vcast<vpane>(editor->GetContainer());
    ASSERT_NE(pane, nullptr);
    const vrect box = leader->GetChunk()->GetBounds();
    vsimulate::Click(*pane, {box.x + 2, box.y + box.height / 2});
    DrainPosted();
    ASSERT_TRUE(leader->GetChunk()->IsFocused());
  }
  void Key(std::uint32_t code, std::uint32_t modifiers = 0) {
    vsimulate::Key(*app->GetMainWindow(), vkeystroke{code, modifiers, ""});
    DrainPosted();
  }
  // Nothing the test changed is saved by the application's end.
  void Settle() {
    if (MkDataDSU* root = editor->GetRootUnit()) root->ClearChanged();
    if (MkMultiFile* file = document->GetFileRef()->GetFile()) file->SetModified(0);
  }

  MkMultiFileDoc* document = nullptr;
  MkEditMgrVCtrl* editor = nullptr;
  MkDataDSU* body = nullptr;
  MkCompoundVC* leader = nullptr;
};

TEST_F(CompoundRunWindow, TypingInTheRunGoesIntoItsTextsAndIsSaved) {
  Open();
  EXPECT_EQ(Shown(), "See &co; now");
  EXPECT_FALSE(document->HasChangedFiles()) << "showing the run is no edit";
  auto* second = vcast<MkCompoundVC>(Item(3)->FirstTextData()->ClientForKind(MkViewKind::kCompound));
  ASSERT_TRUE(second && second->GetChunk());
  EXPECT_EQ(second->GetChunk()->GetBounds().height, 0) << "the second text takes no room of its own";
  EXPECT_GT(leader->GetChunk()->GetBounds().height, 0);
  FocusRun();
  // The second text's caret is the run's: the caret one character into " now".
  ASSERT_TRUE(editor->SetCurrentAt(body, Item(3), 1, nullptr));
  DrainPosted();
  EXPECT_EQ(leader->CaretPosition(0), 9);
  vsimulate::Type(*app->GetMainWindow(), "x");
  DrainPosted();
  EXPECT_EQ(Shown(), "See &co; xnow");
  EXPECT_EQ(editor->GetCurrentItem(), Item(3)) << "the item of the piece at the caret";
  EXPECT_TRUE(document->HasChangedFiles());
  EXPECT_EQ(RunWindowTextOf(Item(3)), " xnow") << "in its text once the keys are in";
  // A change of that text from elsewhere finds the typing there, and the run shows it.
  EXPECT_EQ(Item(3)->FirstTextData()->ReplaceAll("now", "later"), 1);
  EXPECT_EQ(Shown(), "See &co; xlater");

  // Made current by its item, a member takes the run's caret into its piece; the reference too.
  ASSERT_TRUE(editor->SetCurrentAt(body, Item(1), 2, nullptr));
  DrainPosted();
  ASSERT_TRUE(editor->SetCurrentAt(body, Item(3), -1, nullptr));
  DrainPosted();
  EXPECT_EQ(leader->CaretPosition(0), 8);
  EXPECT_EQ(editor->GetCurrentItem(), Item(3));
  ASSERT_TRUE(editor->SetCurrentAt(body, Item(2), -1, nullptr));
  DrainPosted();
  EXPECT_EQ(leader->CaretPosition(0), 5) << "inside \"&co;\"";
  EXPECT_EQ(editor->GetCurrentItem(), Item(2));

  // Backspace right after the reference does not reach into it.
  leader->SetCaret(8);
  Key(vkey::kBackspace);
  EXPECT_EQ(Shown(), "See &co; xlater");
  EXPECT_EQ(script.Beeps(), 0);

  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
  EXPECT_EQ(RunWindowTextOf(Item(3)), " xlater");
  EXPECT_EQ(RunWindowTextOf(Item(1)), "See ");
  EXPECT_FALSE(document->HasChangedFiles());
  EXPECT_TRUE(app->CloseAll());
}

TEST_F(CompoundRunWindow, BackspaceOnTheReferenceRemovesItAndCtrlZPutsItBack) {
  Open();
  FocusRun();
  leader->SetCaret(5);  // inside "&co;"
  Key(vkey::kBackspace);
  EXPECT_EQ(body->ChildCount(), 1) << "the texts around it joined";
  EXPECT_EQ(RunWindowTextOf(Item(1)), "See  now");
  EXPECT_EQ(Shown(), "See  now");
  Key('z', vkey::kControl | vkey::kCommand);
  ASSERT_EQ(body->ChildCount(), 3);
  EXPECT_EQ(RunWindowTextOf(Item(1)), "See ");
  EXPECT_EQ(RunWindowTextOf(Item(3)), " now");
  leader = vcast<MkCompoundVC>(body->FirstTextData()->ClientForKind(MkViewKind::kCompound));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(Shown(), "See &co; now") << "one run again";
  EXPECT_EQ(script.Beeps(), 0);
  Settle();
  EXPECT_TRUE(app->CloseAll());
}

TEST_F(CompoundRunWindow, ReturnInAPieceSplitsItsTextWithWhatWasTypedThere) {
  Open();
  FocusRun();
  ASSERT_TRUE(editor->SetCurrentAt(body, Item(3), 2, nullptr));
  DrainPosted();
  vsimulate::Type(*app->GetMainWindow(), "x");
  DrainPosted();
  ASSERT_EQ(Shown(), "See &co; nxow");
  Key(vkey::kReturn);
  MkDataDSU* top = editor->FirstElementOfRoot();
  auto* next = vcast<MkDataDSU>(top->ChildAt(3));
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(body->ChildCount(), 3);
  EXPECT_EQ(RunWindowTextOf(Item(3)), " nx") << "split at the caret in its piece, the typing kept";
  EXPECT_EQ(RunWindowTextOf(vcast<MkDataDSU>(next->ChildAt(1))), "ow");
  EXPECT_EQ(Shown(), "See &co; nx");
  EXPECT_EQ(editor->GetCurrentUnit(), next);
  EXPECT_EQ(script.Beeps(), 0);
  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
  EXPECT_TRUE(app->CloseAll());
}

}  // namespace
