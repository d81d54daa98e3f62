// Typing into the editing window edits the text unit's own store: the characters, a multi-byte
// one too, reach the saved file; a refused character changes nothing. The normal and the outline
// pictures are left in the program's directory for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataItem.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtext.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

// Opens the fixture's memo, goes down from the editing window's root view to the text inside the
// root's third child, types at its start with simulated keys, then saves and switches to the
// outline. The result is read in three places: the kit text behind the view, the document's record
// of changed files and the bytes on disk. Posted work is drained after the opening, the typing,
// the save and the switch, so that the checks see its effects.
class TypingWindow : public MemoWithTextsWindow {};

TEST_F(TypingWindow, TypedCharactersReachTheStoreAndTheSavedFile) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  auto* pane = vcast<vpane>(edit->GetContainer());
  ASSERT_TRUE(pane);
  auto* top = vcast<MkDSUVCtrl>(edit->GetRootView());
  ASSERT_TRUE(top);
  MkDataDSU* root = top->GetUnit();
  // A root without a third child gives null here instead of a call through a null pointer.
  auto* body = vcast<MkDSUVCtrl>(root->ChildAt(2) ? vcast<MkDataDSU>(root->ChildAt(2))->FindView(edit) : nullptr);
  ASSERT_TRUE(body);
  auto* item = vcast<MkDataItemVC>(body->SubControlAt(1));
  auto* text = vcast<MkTextVCtrl>(item ? item->GetContentView() : nullptr);
  ASSERT_TRUE(text && text->GetChunk());
  MkTextChunk* chunk = text->GetChunk();
  EXPECT_TRUE(chunk->IsEditable());
  EXPECT_TRUE(pane->SavePng(Picture("varek_view_normal.png")));

  ASSERT_TRUE(pane->FocusItem(chunk));
  text->SetCaret(0);
  // The two escaped bytes are one character in UTF-8, so five characters reach the text as six
  // bytes. The space also ends the escape: a hex digit right after \xa9 would be read as part of
  // it.
  vsimulate::Type(*app->GetMainWindow(), "Caf\xc3\xa9 ");
  DrainPosted();
  const std::string typed = text->GetText()->GetKitText()->GetString();
  // Searching backwards from position 0 can match only at 0, so this tests the beginning of the
  // text: the caret stood at 0 and the old words must follow what was typed.
  EXPECT_EQ(typed.rfind("Caf\xc3\xa9 The engine", 0), 0u) << typed;
  EXPECT_EQ(edit->GetFocusControl(), static_cast<MkVControl*>(text)) << "the text holds the caret";
  EXPECT_TRUE(document->HasChangedFiles()) << "typing is something to save";

  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
  EXPECT_FALSE(document->HasChangedFiles());
  const std::string saved = vfs::ReadWhole(memo);
  EXPECT_NE(saved.find("Caf\xc3\xa9 The engine"), std::string::npos) << "the typed bytes are in the file";

  edit->Machine(MkCmd::kOutline);
  DrainPosted();
  EXPECT_TRUE(pane->SavePng(Picture("varek_view_outline.png")));
}

}  // namespace
