// The edit manager over a document read from the editor's own format: the document is opened as
// the program opens it (the file kind of the name, the document controller's own reference, the
// file manager's read, the controller's managers) and its outputs are generated through the
// commands a user gives, each written with its tags.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/MkMultiFileDoc.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vscriptedInteraction.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/foundation/files/MkFileReadTestSupport.h"
#include "tests/foundation/files/MkFileTestSupport.h"
#include "tests/foundation/files/MkProgramRunSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

// memo (to, body), both #PCDATA, in the XML syntax: "Alice" and "Hello from a new user.".
void WriteMemo(const std::string& path) {
  UnitModel m;
  m.model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  MkElement* to = m.Element("to");
  MkElement* body = m.Element("body");
  MkElement* memo = m.Element("memo", MkContentType::kModelGroup, MkConnector::kSequence, {{to}, {body}});
  m.model->SetDoctypeName(MkMake<MkHandle>("memo"));
  m.Build(memo);

  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  MkDataDoc* doc = file->GetFirstDocument();
  doc->SetDTDModel(m.model);
  auto* unit = new MkDataDSU(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
  SetFirstText(unit->NewElementChild(m.Node({1}), 0), "Alice");
  SetFirstText(unit->NewElementChild(m.Node({2}), 0), "Hello from a new user.");
  auto* root = new MkDataDZU(MkUnitKind::kDocumentRoot, m.model->GetTreeRoot());
  root->AddTopUnit(unit);
  doc->SetRootUnit(MkAdopt(root));
  EXPECT_EQ(file->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  doc->SetDTDModel(nullptr);  // the model is the test's
  file->DestroySelf();
}

class EditMgrOverAReadDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    WriteMemo(memo);
    // The kind the name asks for, made as the application makes it.
    MkMultiFile* file = MkMultiFile::NewFileForType(MkFileTypeCode::kEditorFile);
    ASSERT_NE(file, nullptr);
    file->SetFileSpec(memo);
    document = new MkMultiFileDoc();
    document->Init();
    document->Setup(file, nullptr);
    document->StartRead(0);
    InstalledFileManager::DrainAll();  // the edit manager builds its views from the event loop
  }
  void TearDown() override {
    if (document) document->DeleteSelf();
    InstalledFileManager::DrainAll();
    EXPECT_EQ(script.Verify(), "");
  }

  // The output of a command given to the document, written to the chosen file; XML asks
  // whether to write the DTD.
  std::string Generate(std::int32_t command, const std::string& name, std::optional<bool> withDTD = {}) {
    script.ExpectChooser(folder.Path(name));
    if (withDTD) script.ExpectYesNo("Generate XML DTD ?", *withDTD);
    document->Machine(command);
    InstalledFileManager::DrainAll();
    return ScratchFolder::Read(folder.Path(name));
  }

  ScratchFolder folder;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  InstalledFileManager files;
  std::string memo;
  MkMultiFileDoc* document = nullptr;
};

TEST_F(EditMgrOverAReadDocument, TheReadTreeIsBoundBeforeTheViewsAreBuilt) {
  ASSERT_NE(document->GetEditManager(), nullptr);
  MkDataDoc* doc = document->GetDocumentObject();
  ASSERT_NE(doc, nullptr);
  MkDataDSU* top = vcast<MkDataDZU>(doc->GetRootUnit())->FindTopUnit();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->GetDefinition(), nullptr);
  EXPECT_EQ(top->GetDefinition(), doc->GetDTDModel()->GetTreeRoot());
  EXPECT_FALSE(document->HasChangedFiles()) << "binding changes nothing the user made";
}

TEST_F(EditMgrOverAReadDocument, GeneratedXMLHasItsDeclarationAndTagsAndIsWellFormed) {
  std::string xml = Generate(MkCmd::kGenerateXML, "memo.xml", true);
  EXPECT_EQ(xml.rfind("<?xml version = \"1.0\" ?>\n", 0), 0u) << xml;
  EXPECT_NE(xml.find("<!DOCTYPE memo"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<memo>\r\n<to>Alice</to>\r\n<body>Hello from a new user.</body></memo>"),
            std::string::npos)
      << xml;
  ProgramRun run = Xmllint({"--noout", folder.Path("memo.xml")});
  if (!run.started) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(run.status, 0) << run.err << "\n" << xml;
}

TEST_F(EditMgrOverAReadDocument, GeneratedXMLWithoutItsDTDIsStillTheTaggedDocument) {
  std::string xml = Generate(MkCmd::kGenerateXML, "bare.xml", false);
  EXPECT_NE(xml.find("<memo>\r\n<to>Alice</to>\r\n<body>Hello from a new user.</body></memo>"),
            std::string::npos)
      << xml;
  ProgramRun run = Xmllint({"--noout", folder.Path("bare.xml")});
  if (!run.started) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(run.status, 0) << run.err << "\n" << xml;
}

TEST_F(EditMgrOverAReadDocument, GeneratedSGMLHasItsDoctypeAndTags) {
  std::string sgml = Generate(MkCmd::kGenerateSGML, "memo.sgm");
  EXPECT_EQ(sgml.rfind("<!DOCTYPE memo", 0), 0u) << sgml;
  EXPECT_NE(sgml.find("<memo>\r\n<to>Alice</to>\r\n<body>Hello from a new user.</body></memo>"),
            std::string::npos)
      << sgml;
}

// Plain text waits for the generation's reads through the write manager: the edit manager
// then has the file manager run it. Its last line end is a CR LF as every other is.
TEST_F(EditMgrOverAReadDocument, GeneratedPlainTextHasTheTextsAlone) {
  std::string text = Generate(MkCmd::kGenPlainText, "memo.txt");
  EXPECT_EQ(text, "Alice\r\nHello from a new user.\r\n\r\n");
}

}  // namespace
