// Find and replace in the real main window: Edit > Find... opens the dialog over the memo, its
// Find button selects the word in the text, Replace puts the replace text in its place, and a
// second Find starts after the replacement. The picture is left in the program's directory.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/MkApplWindow.h"
#include "app/MkDFindReplace.h"
#include "app/MkDialog.h"
#include "app/MkExportMgr.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "foundation/document/MkDataText.h"
#include "kit/core/vtext.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

class FindWindow : public MemoWithTextsWindow {
 protected:
  // The body's text view of the edit manager.
  static MkTextVCtrl* BodyText(MkEditMgrVCtrl* edit) {
    auto* top = vcast<MkDSUVCtrl>(edit->GetRootView());
    MkDataDSU* root = top ? top->GetUnit() : nullptr;
    auto* bodyUnit = root ? vcast<MkDataDSU>(root->ChildAt(2)) : nullptr;
    auto* body = vcast<MkDSUVCtrl>(bodyUnit ? bodyUnit->FindView(edit) : nullptr);
    auto* item = vcast<MkDataItemVC>(body ? body->SubControlAt(1) : nullptr);
    return vcast<MkTextVCtrl>(item ? item->GetContentView() : nullptr);
  }
  static void Press(MkDFindReplace* dialog, const char* button) {
    auto* item = dialog->GetDialog()->FindItem(vnameIntern(button));
    ASSERT_TRUE(item) << button;
    vsimulate::Click(*item);
    DrainPosted();
  }
  static void Fill(MkDFindReplace* dialog, const char* field, const char* text) {
    auto* item = vcast<vtextitem>(dialog->GetDialog()->FindItem(vnameIntern(field)));
    ASSERT_TRUE(item) << field;
    item->SetText(text);
  }
};

TEST_F(FindWindow, EditFindSelectsAWordAndReplaceChangesIt) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  auto* pane = vcast<vpane>(edit->GetContainer());
  MkTextVCtrl* text = BodyText(edit);
  ASSERT_TRUE(pane && text && text->GetChunk());
  ASSERT_TRUE(pane->FocusItem(text->GetChunk()));
  text->SetCaret(0);
  DrainPosted();

  vmenuItem* find = MenuItem(app.app, "Find");
  ASSERT_TRUE(find) << "Edit > Find...";
  vsimulate::Pick(*find);
  DrainPosted();
  MkDFindReplace* dialog = MkExportMgr::Instance()->GetFindDialog();
  ASSERT_TRUE(dialog && dialog->GetDialog());
  EXPECT_TRUE(dialog->GetDialog()->IsOpen());
  EXPECT_EQ(dialog->GetLiveTarget(), edit) << "the dialog searches the document being edited";

  Fill(dialog, MkDFindReplace::kFindItem, "engine");
  Fill(dialog, MkDFindReplace::kReplaceItem, "machine");
  Press(dialog, "frFind");
  EXPECT_EQ(edit->GetFocusControl(), static_cast<MkVControl*>(text));
  EXPECT_EQ(text->Selection(), (std::pair<std::int32_t, std::int32_t>{4, 10})) << "\"engine\" selected";

  Press(dialog, "frReplace");
  const std::string replaced = text->GetText()->GetKitText()->GetString();
  EXPECT_EQ(replaced.rfind("The machine can arrange", 0), 0u) << replaced;
  EXPECT_EQ(text->Selection(), (std::pair<std::int32_t, std::int32_t>{11, 11}))
      << "the caret after the replacement";
  EXPECT_TRUE(document->HasChangedFiles());

  // "in" of "machine" lies behind the caret now: the next one is in "arrange and combine".
  Fill(dialog, MkDFindReplace::kFindItem, "in");
  Press(dialog, "frFind");
  EXPECT_EQ(text->Selection().first, static_cast<std::int32_t>(replaced.find("in", 11)));

  app->GetMainWindow()->RedrawNow();
  EXPECT_TRUE(dialog->GetDialog()->SavePng(Picture("varek_find_dialog.png")));
  EXPECT_TRUE(app->GetMainWindow()->SavePng(Picture("varek_find_replaced.png")));
  EXPECT_EQ(script.Beeps(), 0);

  // The document goes: the dialog keeps no target.
  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
  EXPECT_TRUE(app->CloseAll());
  EXPECT_EQ(dialog->GetLiveTarget(), nullptr);
  Press(dialog, "frFind");
  EXPECT_EQ(script.Beeps(), 1) << "a search without a document beeps";
}

}  // namespace
