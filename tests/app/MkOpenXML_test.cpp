// An XML file named on the command line opens in its editing window as a file in the editor's
// format does: the parse gives its document a DTD model and a root unit; a second document on
// the same file is complete at once; a file that does not parse opens nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "parser/MkXMLTextFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleMgr.h"

namespace {

void WriteXMLFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

MkMultiFileDoc* XMLDocumentAt(MkVAREKApp* app, std::int32_t position) {
  return dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(position));
}

std::string XMLTitle(MkMultiFileDoc* document) {
  MkHandle* title = document ? document->GetTitle() : nullptr;
  return title && title->GetText() ? *title->GetText() : std::string();
}

class OpenXML : public ::testing::Test {
 protected:
  void SetUp() override {
    // Markup saved as markup: the parsed documents have nothing to save when the test ends.
    MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
  }
  // Closed while the preferences still say markup is saved as markup: the application's own
  // teardown ends its style manager before its documents.
  void TearDown() override {
    EXPECT_TRUE(app->CloseAll());
    EXPECT_EQ(script.Verify(), "");
  }

  bool Open(const std::string& path) {
    std::string argument = path;
    char program[] = "varek";
    char* argv[] = {program, argument.data()};
    const std::int32_t before = app->SubControlCount();
    app->ProcessArguments(2, argv);
    return app->SubControlCount() == before + 1;
  }

  TempFolder folder;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

TEST_F(OpenXML, AnXMLFileOpensInItsEditingWindowWithItsTree) {
  const std::string path = folder.Path("doc.xml");
  WriteXMLFile(path, "<?xml version=\"1.0\"?>\n<memo><to>All</to><body>Text &amp; <b>more</b></body></memo>\n");
  ASSERT_TRUE(Open(path));
  MkMultiFileDoc* document = XMLDocumentAt(app.app, 1);
  EXPECT_EQ(XMLTitle(document), "doc.xml");
  MkEditMgrVCtrl* edit = document->GetEditManager();
  MkDocWindow* window = edit ? edit->GetWindow() : nullptr;
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetKind(), MkDocWindow::kEditing);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(window->GetTitle(), "doc.xml");

  MkDataDoc* data = document->GetDocumentObject();
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->GetDTDModel());
  ASSERT_TRUE(data->GetDTDModel()->GetTreeRoot());
  MkHandle* root = data->GetDTDModel()->GetTreeRoot()->GetName();
  EXPECT_EQ(root && root->GetText() ? *root->GetText() : std::string(), "memo");
  ASSERT_TRUE(data->GetRootUnit());
  EXPECT_EQ(data->GetRootUnit()->ChildCount(), 1) << "the document element under the root";
  MkMultiFile* file = document->GetFileRef()->GetFile();
  auto* markup = vcast<MkXMLTextFile>(file);
  ASSERT_TRUE(markup);
  EXPECT_EQ(markup->WasParsed(), 1);
  EXPECT_FALSE(markup->IsModified()) << "markup saved as markup: nothing to save yet";
  EXPECT_FALSE(document->HasChangedFiles());

  // A second document on the same file shares it: its read completes at once.
  ASSERT_TRUE(Open(path));
  MkMultiFileDoc* second = XMLDocumentAt(app.app, 2);
  EXPECT_EQ(second->GetFileRef()->GetFile(), file);
  EXPECT_TRUE(second->GetEditManager() && second->GetEditManager()->GetWindow());

  app->GetMainWindow()->Open();
  DrainPosted();
  const std::string picture = vfs::ProgramDirectory() + "/varek_xml_document.png";
  EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;
}

TEST_F(OpenXML, AFileThatDoesNotParseOpensNothingAndSaysWhy) {
  const std::string path = folder.Path("broken.xml");
  WriteXMLFile(path, "<memo><to>All</memo>");
  script.ExpectMessage("broken.xml");
  EXPECT_FALSE(Open(path));
  EXPECT_EQ(app->SubControlCount(), 0);
}

}  // namespace
