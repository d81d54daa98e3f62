// The element definitions' dialogs opened the way a user opens them, with the real main window
// and memo.vko (memo (to, body)): Create Element... adds an element after body through the
// dialog's own button, whichever controller has the focus, and Create Alias... opens the alias
// dialog over the named elements. Each dialog leaves a picture of itself.
#include <gtest/gtest.h>

#include <string>

#include "app/MkApplWindow.h"
#include "app/MkDialog.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkNewElDial.h"
#include "app/MkUserAliasDial.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkContentCodes.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddMgr.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDoc.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkListView.h"

namespace {

std::string DefinitionWindowPicture(const char* name) {
  return vfs::ProgramDirectory() + "/" + name;
}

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
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }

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
}

}  // namespace
