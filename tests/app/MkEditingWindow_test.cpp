// The editing window of a document opened the way a user opens it, with the real main window:
// its Elements and Insert menus follow the position, a pick of one reaches the edit manager,
// Undo with nothing to undo changes nothing, and the pages of the view turn.
#include <gtest/gtest.h>

#include <string>

#include "app/MkApplWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkSSMenu.h"
#include "app/MkSSMenuServer.h"
#include "app/MkVAREKApp.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vfs.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"

namespace {

class EditingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    ASSERT_TRUE(WriteMemo(memo));
    app->GetMainWindow()->Open();
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }

  TempFolder folder;
  std::string memo;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

TEST_F(EditingWindow, OpenedByFileOpenItFollowsThePositionAndTurnsItsPages) {
  vmenuItem* open = MenuItem(app.app, "OpenFile");
  ASSERT_TRUE(open);
  script.ExpectChooser(memo);
  vsimulate::Pick(*open);
  DrainPosted();
  ASSERT_EQ(app->SubControlCount(), 1);
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(1));
  ASSERT_TRUE(document);
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  MkDataDSU* root = document->GetDocumentObject()->GetRootUnit();
  ASSERT_TRUE(root);
  EXPECT_EQ(edit->GetCurrentUnit(), root) << "the position stands on the document's element";
  EXPECT_EQ(edit->GetFocusControl(), static_cast<MkVControl*>(edit->GetChooser()));

  // The menus hold what may go before, after and around the element at the position: the
  // document's own element stands in no other, so there is nothing to offer.
  MkSSMenu* elements = MkSSMenuServer::Instance()->GetElementsMenu();
  MkSSMenu* insert = MkSSMenuServer::Instance()->GetInsertMenu();
  EXPECT_EQ(elements->GetMenu()->GetItemCount(), 0);
  EXPECT_EQ(insert->GetMenu()->GetItemCount(), 0);
  EXPECT_EQ(script.Beeps(), 0);

  // An edit command from the menus reaches the edit manager through the chooser, which holds
  // the caret, and fails: the document's element has nothing before it to merge with. One beep.
  vmenuItem* mergeUp = MenuItem(app.app, "MergeUp");
  ASSERT_TRUE(mergeUp);
  vsimulate::Pick(*mergeUp);
  DrainPosted();
  EXPECT_EQ(script.Beeps(), 1);
  EXPECT_EQ(app->GetCommandTarget(), static_cast<MkVControl*>(edit->GetChooser()));
  const std::int32_t children = root->ChildCount();

  // Undo with nothing to undo: nothing changes, and the key beeps as Edit > Undo does.
  const int beeps = script.Beeps();
  vsimulate::Key(*app->GetMainWindow(), vkeystroke{'z', vkey::kControl | vkey::kCommand, ""});
  DrainPosted();
  EXPECT_EQ(script.Beeps(), beeps + 1);
  EXPECT_EQ(root->ChildCount(), children);
  EXPECT_EQ(edit->GetLastRecord(), nullptr);

  // A refresh in which nothing moved sets no rectangle and redraws nothing; the view is one
  // page high.
  vcontainer* view = edit->GetContainer();
  ASSERT_TRUE(view);
  edit->Refresh();
  const vrect bounds = view->GetBounds();
  const int redraws = view->Invalidations();
  edit->Refresh();
  EXPECT_EQ(view->GetBounds(), bounds);
  EXPECT_EQ(view->Invalidations(), redraws);
  EXPECT_EQ(bounds.height, MkPGTMgr::GetPageLength());

  vmenuItem* next = MenuItem(app.app, "pgtDown");
  ASSERT_TRUE(next);
  vsimulate::Pick(*next);
  DrainPosted();
  EXPECT_EQ(edit->GetViewPage(), 2);

  const std::string picture = vfs::ProgramDirectory() + "/varek_document_page2.png";
  EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;
}

}  // namespace
