// The definition diagram as a user drives it from the menus, with the real main window and
// memo.vko (memo (to, body)): Show DTD, then Collapse and Expand on memo's box and Invert. Each
// state leaves a picture of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkDefinitionWindow.h"
#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/managers/MkEddMgr.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vdialogLineItem.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkAdornClumpConn.h"
#include "views/MkAdornClumpFrame.h"
#include "views/MkAdornClumpName.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkClump.h"
#include "views/MkDiagramCodes.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/base/MkCommands.h"

namespace {

// Runs one long scenario: the fixture opens a memo document through the menu with a scripted file
// chooser, then the test changes the state of its element boxes by menu commands and clicks. The
// boxes are reached through the document's definition manager, by way of its node tree. The steps
// build on one another: a click on a box picks the node that Collapse and Expand act on, and
// Invert is checked against the arrangement that Expand left. Pictures are written to the
// program's directory.
std::string DiagramPicture(const char* name) { return vfs::ProgramDirectory() + "/" + name; }

class DiagramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    ASSERT_TRUE(WriteMemo(memo));
    app->GetMainWindow()->Open();
    vmenuItem* open = MenuItem(app.app, "OpenFile");
    ASSERT_TRUE(open);
    // The chooser's answer has to be queued before the command runs, because the command takes its
    // file from it.
    script.ExpectChooser(memo);
    vsimulate::Pick(*open);
    DrainPosted();
    ASSERT_EQ(app->SubControlCount(), 1);
    // Sub-controls are counted from 1, so the only document is at 1, not 0.
    document = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(1));
    ASSERT_TRUE(document);
    manager = document->GetEddMgr();
    ASSERT_TRUE(manager);
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }
  MkMultiFileDoc* document = nullptr;

  // Posted work is drained here so that callers see the command's finished effect. A failed ASSERT
  // leaves only this helper, not the calling test, so the command name goes into the message.
  void Pick(const char* command) {
    vmenuItem* item = MenuItem(app.app, command);
    ASSERT_TRUE(item) << command;
    vsimulate::Pick(*item);
    DrainPosted();
  }
  // The root node stands for memo and is answered directly; other names are turned into an element
  // id and looked up below the root. An unknown element or a missing node gives null.
  MkClump* ViewOf(const char* name) {
    MkEddData* root = manager->GetRootNode();
    if (std::string(name) == "memo") return dynamic_cast<MkClump*>(root->ClumpFor(manager));
    MkHandle handle(name);
    MkElement* element = manager->GetEddInfo()->ElementByName(&handle);
    auto* node = element ? vcast<MkEddData>(root->ChildByElementId(element->GetElementId())) : nullptr;
    return node ? dynamic_cast<MkClump*>(node->ClumpFor(manager)) : nullptr;
  }
  // Clicks the middle of the name tag: a tag at x 10 with width 40 is hit at x 30. The view is
  // used unchecked, so it must not be null.
  void ClickOn(MkClump* view) {
    auto* window = dynamic_cast<MkDefinitionWindow*>(manager->GetWindow());
    auto* pane = window ? vcast<vpane>(window->GetScrollArea()) : nullptr;
    ASSERT_TRUE(pane);
    const vrect tag = view->GetNameTag()->GetBounds();
    vsimulate::Click(*pane, {tag.x + tag.width / 2, tag.y + tag.height / 2});
    DrainPosted();
  }
  void SavePicture(MkDefinitionWindow* window, const char* name) {
    window->GetWindow()->Raise();
    vsimulate::Idle();
    EXPECT_TRUE(window->GetWindow()->SavePng(DiagramPicture(name))) << name;
  }

  TempFolder folder;
  std::string memo;
  // Members are destroyed in reverse order, so the application goes down while the script is still
  // in force to answer it.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  MkEddMgr* manager = nullptr;
};

TEST_F(DiagramWindow, ShowDTDThenCollapseExpandAndInvertFromTheMenus) {
  Pick("ShowDTD");
  auto* window = dynamic_cast<MkDefinitionWindow*>(manager->GetWindow());
  ASSERT_TRUE(window);
  MkClump* memoView = ViewOf("memo");
  ASSERT_TRUE(memoView);
  ASSERT_TRUE(ViewOf("to") && ViewOf("body"));
  EXPECT_EQ(memoView->GetState(), MkDiagramState::kExpanded);
  // The text indicators show at the right end of the name tags.
  auto* text = vcast<MkAdornClumpSIHolder>(ViewOf("to")->ItemForNumber(325));
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->GetIndicator()->IsShown());
  EXPECT_GT(text->GetIndicator()->GetBounds().width, 0);
  auto* pane = vcast<vpane>(window->GetScrollArea());
  ASSERT_TRUE(pane);
  const auto& items = pane->Items();
  // Gives an item's place in the pane's list, where a later item is drawn over an earlier one. An
  // item not in the list would get the list's size.
  const auto at = [&](vdialogItem* item) { return std::find(items.begin(), items.end(), item) - items.begin(); };
  EXPECT_GT(at(text->GetIndicator()), at(ViewOf("to")->GetNameTag())) << "drawn over the name tag";

  // A click on memo's name makes it current, and the menus' commands go to its manager:
  // Collapse and Expand act on the current node's box.
  ClickOn(memoView);
  EXPECT_EQ(manager->GetCurrentNode(), manager->GetRootNode());
  EXPECT_TRUE(memoView->IsSelected());
  Pick("Collapse");
  EXPECT_EQ(memoView->GetState(), MkDiagramState::kCollapsed);
  EXPECT_EQ(ViewOf("to")->GetState(), MkDiagramState::kHidden) << "kept, hidden";
  EXPECT_FALSE(ViewOf("to")->GetNameTag()->IsShown());
  // This pointer is used again after Expand, so the frame object must outlive the collapse with
  // only its lines hidden.
  auto* frame = static_cast<MkAdornClumpFrame*>(memoView->ItemForNumber(MkDiagramTag::kFrame));
  EXPECT_FALSE(frame->GetLine(MkAdornClumpFrame::kTop)->IsShown()) << "a closed box has no frame";
  SavePicture(window, "varek_diagram_collapsed.png");

  // The current node moved into the closed box: the nearest box shown is selected.
  manager->SetCurrentNode(vcast<MkEddData>(ViewOf("body")->GetModel()));
  EXPECT_TRUE(memoView->IsSelected());
  EXPECT_FALSE(ViewOf("body")->IsSelected());
  // The current node is still body at this point. The click makes memo current again, so that
  // Expand opens memo's box.
  ClickOn(memoView);

  Pick("Expand");
  EXPECT_EQ(memoView->GetState(), MkDiagramState::kExpanded);
  // Expand opens a single level: the child goes from hidden to collapsed, not to expanded.
  EXPECT_EQ(ViewOf("to")->GetState(), MkDiagramState::kCollapsed);
  EXPECT_TRUE(frame->GetLine(MkAdornClumpFrame::kTop)->IsShown());
  // Side by side, a sequence connector between them.
  EXPECT_EQ(ViewOf("to")->GetPlace().y, ViewOf("body")->GetPlace().y);
  EXPECT_GT(ViewOf("body")->GetPlace().x, ViewOf("to")->GetPlace().x);
  auto* joint = vcast<MkAdornClumpConn>(memoView->ItemForNumber(MkDiagramTag::kConnectorSequence));
  ASSERT_TRUE(joint);
  EXPECT_EQ(joint->IsVertical(), 0);
  SavePicture(window, "varek_diagram_expanded.png");

  Pick("Invert");
  // Flip 0 goes with the stacked arrangement: equal x, growing y, and a connector whose IsVertical
  // answers 1.
  EXPECT_EQ(manager->GetFlip(), 0);
  EXPECT_EQ(window->GetFlipIcon(), MkDefinitionWindow::kIconFlipOther);
  EXPECT_EQ(ViewOf("to")->GetPlace().x, ViewOf("body")->GetPlace().x) << "one under the other";
  EXPECT_GT(ViewOf("body")->GetPlace().y, ViewOf("to")->GetPlace().y);
  EXPECT_EQ(joint->IsVertical(), 1);
  EXPECT_EQ(joint->GetFirstLine()->GetBounds().width, 0) << "the connector stands at the right edge";
  SavePicture(window, "varek_diagram_flipped.png");
  EXPECT_EQ(script.Beeps(), 0);
  // The flip is kept with the document: saved, the end closes it without asking.
  document->Machine(MkCmd::kSaveFile);
  EXPECT_FALSE(document->HasChangedFiles());
}

}  // namespace
