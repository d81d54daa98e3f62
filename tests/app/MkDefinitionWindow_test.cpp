// The element definitions' dialogs and window opened the way a user opens them, with the real
// main window and memo.vko (memo (to, body)): Create Element... adds an element after body
// through the dialog's own button, whichever controller has the focus, Create Alias... opens the
// alias dialog over the named elements, and Show DTD shows the diagram, which follows the current
// definition and is rebuilt when an element is added. Each window leaves a picture of itself.
#include <gtest/gtest.h>

#include <string>

#include "app/MkApplWindow.h"
#include "dtd/MkDiagramCommands.h"
#include "views/base/MkCommands.h"
#include "app/MkDefinitionWindow.h"
#include "app/MkDocWindow.h"
#include "app/MkDialog.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkNewElDial.h"
#include "app/MkUserAliasDial.h"
#include "app/MkVAREKApp.h"
#include "foundation/tree/MkContentCodes.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/managers/MkEddMgr.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDoc.h"
#include "kit/core/vfs.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "kit/gui/vdialogBoxItem.h"
#include "kit/gui/vpane.h"
#include "views/MkAdornClumpName.h"
#include "views/MkClump.h"
#include "views/MkContextVC.h"
#include "views/MkListView.h"

namespace {

std::string DefinitionWindowPicture(const char* name) { return vfs::ProgramDirectory() + "/" + name; }

MkElement* Named(MkEddInfo* model, const char* name) {
  MkHandle handle(name);
  return model->ElementByName(&handle);
}

class DefinitionDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    ASSERT_TRUE(WriteMemo(memo));
    app->GetMainWindow()->Open();
    vmenuItem* open = MenuItem(app.app, "OpenFile");
    ASSERT_TRUE(open);
    script.ExpectChooser(memo);
    vsimulate::Pick(*open);
    DrainPosted();
    ASSERT_EQ(app->SubControlCount(), 1);
    document = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(1));
    ASSERT_TRUE(document);
    manager = document->GetEddMgr();
    ASSERT_TRUE(manager);
    model = manager->GetEddInfo();
    ASSERT_TRUE(model);
  }
  void TearDown() override {
    // A changed document is saved, so that the end closes it without asking.
    if (document && document->HasChangedFiles()) document->Machine(MkCmd::kSaveFile);
    EXPECT_EQ(script.Verify(), "");
  }

  TempFolder folder;
  std::string memo;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  MkMultiFileDoc* document = nullptr;
  MkEddMgr* manager = nullptr;
  MkEddInfo* model = nullptr;
};

TEST_F(DefinitionDialogs, CreateElementAddsOneAfterBody) {
  vmenuItem* create = MenuItem(app.app, "CreateEl");
  ASSERT_TRUE(create);
  vsimulate::Pick(*create);
  DrainPosted();
  auto* dialog = dynamic_cast<MkNewElDial*>(manager->GetElementDialog());
  ASSERT_TRUE(dialog) << "the menu reaches the document's element-definition manager";
  MkDialog* window = dialog->GetDialog();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(dialog->GetListView()->GetList()->GetRowCount(), 3) << "body, memo, to";

  // Picking body in the list copies its name and type.
  dialog->ListSelected(1, dialog->GetListView());
  auto* name = vcast<vtextitem>(window->FindItem(vnameIntern(MkNewElDial::kNameItem)));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->GetText(), "body");
  EXPECT_EQ(dialog->GetContentType(), MkContentType::kPCData);

  // body becomes current; the new element goes after it, in memo's model.
  auto* body = vcast<MkEddData>(manager->GetRootNode()->ChildByElementId(Named(model, "body")->GetElementId()));
  ASSERT_TRUE(body);
  manager->SetCurrentNode(body);
  name->SetText("sign");
  auto* after = vcast<vbutton>(window->FindItem(vnameIntern(MkNewElDial::kAfterButton)));
  ASSERT_TRUE(after);
  vsimulate::Idle();
  vsimulate::Click(*after);
  DrainPosted();

  MkElement* sign = Named(model, "sign");
  ASSERT_TRUE(sign);
  EXPECT_EQ(Named(model, "memo")->CountContentTokens(), 3);
  EXPECT_EQ(script.Beeps(), 0);
  EXPECT_EQ(dialog->GetListView()->GetList()->GetRowCount(), 4) << "the list shows the new element";
  EXPECT_TRUE(window->SavePng(DefinitionWindowPicture("varek_new_element.png")));
  dialog->Close();
}

TEST_F(DefinitionDialogs, CreateAliasOpensTheAliasDialogOverTheElements) {
  vmenuItem* create = MenuItem(app.app, "CreateAlias");
  ASSERT_TRUE(create);
  vsimulate::Pick(*create);
  DrainPosted();
  auto* dialog = dynamic_cast<MkUserAliasDial*>(manager->GetAliasDialog());
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->GetDialog());
  EXPECT_TRUE(dialog->GetDialog()->IsOpen());
  MkElement* to = Named(model, "to");
  vtextitem* field = dialog->FieldFor(to);
  ASSERT_TRUE(field);
  field->SetText("Recipient");
  dialog->Notify(MkEddCmd::kUaApply);
  ASSERT_TRUE(to->GetAlias());
  EXPECT_EQ(*to->GetAlias()->GetText(), "Recipient");
  EXPECT_TRUE(dialog->GetDialog()->SavePng(DefinitionWindowPicture("varek_aliases.png")));

  // Tab or Return in a field gives its element the alias at once, and the views show aliases.
  MkElement* body = Named(model, "body");
  for (std::uint32_t key : {vkey::kTab, vkey::kReturn}) {
    manager->SetAliasMode(0);
    vtextitem* bodyField = dialog->FieldFor(body);
    ASSERT_TRUE(bodyField);
    const std::string alias = key == vkey::kTab ? "Text" : "Message";
    bodyField->SetText(alias);
    bodyField->HandleKey(vkeystroke{key, 0, {}});
    ASSERT_TRUE(body->GetAlias());
    EXPECT_EQ(*body->GetAlias()->GetText(), alias);
    EXPECT_EQ(manager->GetAliasMode(), 1) << "the manager heard Apply";
  }
}

MkClump* ViewOf(MkEddMgr* manager, MkEddData* node) {
  return dynamic_cast<MkClump*>(node ? node->ClumpFor(manager) : nullptr);
}

TEST_F(DefinitionDialogs, ShowDTDFollowsTheCurrentDefinitionAndARebuildShowsTheNewElement) {
  vmenuItem* show = MenuItem(app.app, "ShowDTD");
  ASSERT_TRUE(show);
  vsimulate::Pick(*show);
  DrainPosted();
  auto* window = dynamic_cast<MkDefinitionWindow*>(manager->GetWindow());
  ASSERT_TRUE(window) << "Show DTD opens the definition window";
  ASSERT_TRUE(window->GetWindow()->IsOpen());
  EXPECT_EQ(window->GetWindow()->GetTitle().find(MkDefinitionWindow::kTitleSuffix) != std::string::npos, true);
  EXPECT_EQ(window->GetFlipIcon(), MkDefinitionWindow::kIconFlipNormal);
  EXPECT_EQ(window->GetLinkIcon(), MkDefinitionWindow::kIconLinked);

  MkEddData* root = manager->GetRootNode();
  MkClump* rootView = ViewOf(manager, root);
  ASSERT_TRUE(rootView);
  EXPECT_EQ(rootView, manager->GetDiagramRoot());
  auto* body = vcast<MkEddData>(root->ChildByElementId(Named(model, "body")->GetElementId()));
  auto* to = vcast<MkEddData>(root->ChildByElementId(Named(model, "to")->GetElementId()));
  ASSERT_TRUE(body && to);
  MkClump* bodyView = ViewOf(manager, body);
  ASSERT_TRUE(bodyView);
  EXPECT_EQ(bodyView->Label(), "body");
  // Nesting shows: body's box lies inside memo's box, under its name and indented; a
  // sequence's members stand side by side.
  EXPECT_GT(bodyView->GetPlace().x, rootView->GetPlace().x);
  EXPECT_GT(bodyView->GetPlace().y, rootView->GetPlace().y);
  EXPECT_GT(bodyView->GetPlace().x, ViewOf(manager, to)->GetPlace().x) << "to comes before body";

  // The view follows the current definition, and the context bar shows its path.
  manager->SetCurrentNode(body);
  EXPECT_TRUE(bodyView->IsSelected());
  EXPECT_FALSE(rootView->IsSelected());
  EXPECT_EQ(window->GetContextBar()->GetText(), "memo > body");

  // A click on to's box with link mode 0 leaves the current node; linked, it moves it.
  manager->Machine(MkEddCmd::kToggleLink);
  EXPECT_EQ(window->GetLinkIcon(), MkDefinitionWindow::kIconUnlinked);
  ViewOf(manager, to)->Machine(MkDiagramCmd::kPickNode);
  EXPECT_EQ(manager->GetCurrentNode(), body);
  EXPECT_EQ(window->GetContextBar()->GetText(), "memo > to");
  manager->Machine(MkEddCmd::kToggleLink);
  // A click on to's box makes it current; Right then moves on to body.
  auto* diagramPane = vcast<vpane>(window->GetScrollArea());
  ASSERT_TRUE(diagramPane);
  const vrect toBox = ViewOf(manager, to)->GetNameTag()->GetBounds();
  vsimulate::Click(*diagramPane, {toBox.x + toBox.width / 2, toBox.y + toBox.height / 2});
  DrainPosted();
  EXPECT_EQ(manager->GetCurrentNode(), to);
  vsimulate::Key(*window->GetWindow(), vkeystroke{vkey::kRight, 0, {}});
  DrainPosted();
  EXPECT_EQ(manager->GetCurrentNode(), body) << "the arrow keys move the current definition";
  EXPECT_TRUE(ViewOf(manager, body)->IsSelected());
  manager->SetCurrentNode(body);

  // Create Element... adds sign after body; the window is rebuilt and shows it.
  vmenuItem* create = MenuItem(app.app, "CreateEl");
  ASSERT_TRUE(create);
  vsimulate::Pick(*create);
  DrainPosted();
  auto* dialog = dynamic_cast<MkNewElDial*>(manager->GetElementDialog());
  ASSERT_TRUE(dialog);
  MkDialog* dialogWindow = dialog->GetDialog();
  auto* name = vcast<vtextitem>(dialogWindow->FindItem(vnameIntern(MkNewElDial::kNameItem)));
  name->SetText("sign");
  auto* after = vcast<vbutton>(dialogWindow->FindItem(vnameIntern(MkNewElDial::kAfterButton)));
  ASSERT_TRUE(after);
  vsimulate::Idle();
  vsimulate::Click(*after);
  DrainPosted();
  dialog->Close();
  ASSERT_TRUE(Named(model, "sign"));

  MkClump* newRoot = ViewOf(manager, manager->GetRootNode());
  ASSERT_TRUE(newRoot);
  EXPECT_EQ(newRoot, manager->GetDiagramRoot());
  auto* sign = vcast<MkEddData>(manager->GetRootNode()->ChildByElementId(Named(model, "sign")->GetElementId()));
  ASSERT_TRUE(sign);
  MkClump* signView = ViewOf(manager, sign);
  ASSERT_TRUE(signView) << "the rebuilt diagram shows the new element";
  EXPECT_GT(signView->GetPlace().x, ViewOf(manager, body)->GetPlace().x);
  EXPECT_TRUE(ViewOf(manager, body)->IsSelected()) << "the current node stays selected";
  // The pane holds exactly the boxes of the new diagram: memo, to, body, sign.
  auto* pane = vcast<vpane>(window->GetScrollArea());
  ASSERT_TRUE(pane);
  std::size_t names = 0;
  for (vdialogItem* item : pane->Items())
    if (vcast<MkAdornClumpName>(item)) ++names;
  EXPECT_EQ(names, 4u);

  window->GetWindow()->Raise();
  vsimulate::Idle();
  EXPECT_TRUE(window->GetWindow()->SavePng(DefinitionWindowPicture("varek_definitions.png")));

  // Flip turns the diagram: the sequence's members stand one under the other; twice restores it.
  manager->Machine(MkEddCmd::kFlip);
  EXPECT_EQ(manager->GetFlip(), 0);
  EXPECT_EQ(window->GetFlipIcon(), MkDefinitionWindow::kIconFlipOther);
  EXPECT_EQ(ViewOf(manager, sign)->GetPlace().x, ViewOf(manager, body)->GetPlace().x);
  EXPECT_GT(ViewOf(manager, sign)->GetPlace().y, ViewOf(manager, body)->GetPlace().y);
  manager->Machine(MkEddCmd::kFlip);
  EXPECT_EQ(manager->GetFlip(), 1);
  EXPECT_GT(ViewOf(manager, sign)->GetPlace().x, ViewOf(manager, body)->GetPlace().x);
  EXPECT_EQ(ViewOf(manager, sign)->GetPlace().y, ViewOf(manager, body)->GetPlace().y);
  EXPECT_EQ(script.Beeps(), 0);

  // The comment pages open from the menus, the element's on the current element.
  for (const char* command : {"ElementComment", "DoctypeComment"}) {
    vmenuItem* item = MenuItem(app.app, command);
    ASSERT_TRUE(item) << command;
    vsimulate::Pick(*item);
    DrainPosted();
  }
  EXPECT_TRUE(manager->GetElementCommentPage());
  EXPECT_TRUE(manager->GetDoctypeCommentPage());
  EXPECT_EQ(script.Messages().size(), 0u) << "nothing says it is not built";
}

}  // namespace
