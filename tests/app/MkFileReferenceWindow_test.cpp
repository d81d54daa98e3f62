// A memo that refers to a second file of its own DTD, in the real main window: the reference
// shows as its box; expanding it reads the file through the file manager and shows its content
// between the file's marks (build/bin/varek_file_reference.png); collapsed and expanded again it
// shows what it read without reading again; Generate > XML writes both files' text. A file whose
// content does not fit where the reference stands is refused (1097/12), one of another DTD whose
// entity names no notation too (1097/11); a file shown around its reference is never read into
// it; a read whose view went is dropped. A document closed or quit while its reference still
// shows the file takes the file with it: reading it is no change, a change of it is saved first
// (or the close stops when that save is cancelled). A shorthand in a text is shown in the text's
// run, by its name or by its entity's text (build/bin/varek_shorthand_in_text.png). The File
// Reference dialog's Clear makes the entity forget its file and the reference show its box.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MkFRDialog.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEntityDialogs.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkFileWriteMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vcomboPopdown.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vlistview.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFileRefBox.h"
#include "views/MkFileRefVCtl.h"
#include "views/MkSHRefVCtl.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

namespace {

// memo (to, body, sig) with to and body #PCDATA and sig EMPTY, under the DTD name `doctype`.
MkEddInfo* FileRefMemoModel(const char* doctype) { return MakeMemoModel({.doctype = doctype}); }

MkDataDSU* FileRefTextUnit(MkEddData* definition, MkDataDSU* parent, const char* text) {
  auto* unit = new MkDataDSU(MkUnitKind::kElement, definition, parent);
  unit->DeleteChildren(0);
  auto* words = new MkDataCompound(nullptr, nullptr, 0);
  words->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  unit->AppendUnit(unit->NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(words)));
  return unit;
}

bool FileRefSave(MkEditorFile* file) {
  const bool saved = file->Save(MkFileCmd::kSave, nullptr, nullptr) == MkSaveResult::Saved;
  file->DestroySelf();
  return saved;
}

// A file whose root is one element of the memo's DTD (position 1 to, 2 body, 3 sig), with a text
// for the first two; `doctype` names its DTD.
bool WriteFileRefPart(const std::string& path, std::int32_t position, const char* text, const char* doctype) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  MkEddInfo* model = FileRefMemoModel(doctype);
  file->SetDTDModel(model);
  auto* definition = vcast<MkEddData>(model->GetTreeRoot()->ChildAt(position));
  MkDataDSU* root = nullptr;
  if (text) {
    root = FileRefTextUnit(definition, nullptr, text);
  } else {
    root = new MkDataDSU(MkUnitKind::kElement, definition, nullptr);
  }
  file->SetRootUnit(root);
  return FileRefSave(file);
}

// memo (to 'Ada Lovelace', &part;, sig), the entity part naming `partPath`; with `self`, the
// entity names the memo itself.
bool WriteFileRefMemo(const std::string& path, const std::string& partPath, bool inBody = false) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  MkEddInfo* model = FileRefMemoModel("memo");
  file->SetDTDModel(model);
  auto set = MkOwner<MkEntitySet, MkEnd::Delete>(new MkEntitySet(file, new MkHandle("memo.vko")));
  auto* entity = new MkExternalEntity(MkEntity::kKindGeneral, new MkHandle("part"), new MkHandle(partPath), 0);
  set->AddEntity(MkAdopt<MkEntity>(entity));
  MkEddData* top = model->GetTreeRoot();
  auto* root = new MkDataDSU(MkUnitKind::kElement, top, nullptr);
  root->DeleteChildren(0);
  root->AppendUnit(FileRefTextUnit(vcast<MkEddData>(top->ChildAt(1)), root, "Ada Lovelace"));
  auto* reference = new MkFileRef(entity->GetName(), MkEntity::kKindGeneral, nullptr, 0);
  if (inBody) {
    // In a text: body ('See ', &part;).
    MkDataDSU* body = FileRefTextUnit(vcast<MkEddData>(top->ChildAt(2)), root, "See ");
    body->AppendUnit(body->NewRefItem(MkItemCode::kFileRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(reference)));
    root->AppendUnit(body);
  } else {
    root->AppendUnit(root->NewRefItem(MkItemCode::kFileRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(reference)));
  }
  auto* sig = new MkDataDSU(MkUnitKind::kElement, vcast<MkEddData>(top->ChildAt(3)), root);
  sig->DeleteChildren(0);
  sig->AppendNewItem2013();
  root->AppendUnit(sig);
  file->SetRootUnit(root);
  file->ReplaceEntitySet(std::move(set));
  return FileRefSave(file);
}

// memo (to 'Ada Lovelace', body ('See ', &co;), sig), the shorthand co standing for "ACME".
bool WriteShorthandMemo(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  MkEddInfo* model = FileRefMemoModel("memo");
  file->SetDTDModel(model);
  auto set = MkOwner<MkEntitySet, MkEnd::Delete>(new MkEntitySet(file, new MkHandle("memo.vko")));
  auto* entity = new MkShorthand(MkEntity::kKindGeneral, new MkHandle("co"), new MkHandle("ACME"),
                                 MkShorthand::kTypeShorthand, 0);
  set->AddEntity(MkAdopt<MkEntity>(entity));
  MkEddData* top = model->GetTreeRoot();
  auto* root = new MkDataDSU(MkUnitKind::kElement, top, nullptr);
  root->DeleteChildren(0);
  root->AppendUnit(FileRefTextUnit(vcast<MkEddData>(top->ChildAt(1)), root, "Ada Lovelace"));
  MkDataDSU* body = FileRefTextUnit(vcast<MkEddData>(top->ChildAt(2)), root, "See ");
  auto* reference = new MkSHRef(entity->GetName(), MkEntity::kKindGeneral, nullptr, 0);
  body->AppendUnit(body->NewRefItem(MkItemCode::kInternalRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(reference)));
  root->AppendUnit(body);
  auto* sig = new MkDataDSU(MkUnitKind::kElement, vcast<MkEddData>(top->ChildAt(3)), root);
  sig->DeleteChildren(0);
  sig->AppendNewItem2013();
  root->AppendUnit(sig);
  file->SetRootUnit(root);
  file->ReplaceEntitySet(std::move(set));
  return FileRefSave(file);
}

std::string FileRefRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileReferenceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    part = folder.Path("part.vko");
    app->GetMainWindow()->Open();
  }
  // The referenced files leave before the application ends, and what the tests changed is not
  // theirs to save: an application that ends with a changed document leaves it unfreed.
  void TearDown() override {
    EXPECT_EQ(script.Verify(), "");
    for (auto& [opened, read] : references)
      if (read && read->GetFile()) read->Collapse(opened, MkFileCmd::kDetachNoSaveAlt);
    for (std::int32_t i = 1; i <= app->SubControlCount(); ++i) {
      auto* doc = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(i));
      MkMultiFile* file = doc && doc->GetFileRef() ? doc->GetFileRef()->GetFile() : nullptr;
      MkEditMgrVCtrl* edit = doc ? doc->GetEditManager() : nullptr;
      if (edit && edit->GetRootUnit()) edit->GetRootUnit()->ClearChanged();
      if (MkEntitySet* set = doc ? doc->GetFileRef()->GetEntitySet() : nullptr) set->ClearChanged();
      if (file) file->SetModified(0);
    }
  }

  // The memo opened; its reference's view.
  MkFileRefVCtl* Open() {
    document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
    if (!document) return nullptr;
    DrainPosted();
    editor = document->GetEditManager();
    MkDataDSU* top = editor ? editor->FirstElementOfRoot() : nullptr;
    auto* item = top ? vcast<MkDataItem>(top->ChildAt(2)) : nullptr;
    // A reference in the body's text is the body's second child.
    if (auto* body = top && !item ? vcast<MkDataDSU>(top->ChildAt(2)) : nullptr) item = vcast<MkDataItem>(body->ChildAt(2));
    reference = item ? vcast<MkFileRef>(item->GetData()) : nullptr;
    if (reference) references.emplace_back(document, reference);
    MkVControl* made = reference ? reference->ClientWithOwner(editor) : nullptr;
    return vcast<MkFileRefVCtl>(made);
  }
  // An XML memo whose entity part names an XML file that holds no prolog, the reference standing
  // where `content` puts it; the reference expanded, the name of the first element its file's
  // root holds ("-" when the file was not read into it).
  std::string ExpandXMLPart(const char* content, const char* text) {
    memo = folder.Path("xmemo.xml");
    part = folder.Path("xpart.xml");
    {
      std::ofstream out(part, std::ios::binary);
      out << text;
      std::ofstream doc(memo, std::ios::binary);
      doc << "<?xml version=\"1.0\"?>\n<!DOCTYPE memo [\n<!ELEMENT memo (to, body, sig)>\n"
             "<!ELEMENT to (#PCDATA)>\n<!ELEMENT body (#PCDATA)>\n<!ELEMENT sig EMPTY>\n"
             "<!ENTITY part SYSTEM \""
          << part << "\">\n]>\n<memo>" << content << "</memo>\n";
    }
    MkFileRefVCtl* view = Open();
    if (!view) return "no reference";
    view->Machine(MkViewCmd::kReferenceClicked);
    view->Machine(MkViewCmd::kExpandReference);
    Drain();
    EXPECT_EQ(script.Verify(), "");
    MkMultiFile* file = reference->GetFile();
    MkDataDSU* root = file ? file->GetFirstRootUnit() : nullptr;
    if (!root || !view->GetFileView() || !view->IsExpanded()) return "-";
    EXPECT_EQ(root->GetKind(), MkUnitKind::kPartialRoot);
    auto* top = root->ChildCount() > 0 ? vcast<MkDataDSU>(root->ChildAt(1)) : nullptr;
    MkEddData* definition = top ? top->GetDefinition() : nullptr;
    const std::string* name = definition && definition->GetName() ? definition->GetName()->GetText() : nullptr;
    return name ? *name : std::string("?");
  }
  void Drain() {
    for (int i = 0; i < 20 && !veventQueue::Main().IsEmpty(); ++i) veventQueue::Main().Drain();
  }

  TempFolder folder;
  std::string memo;
  std::string part;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  MkMultiFileDoc* document = nullptr;
  MkEditMgrVCtrl* editor = nullptr;
  MkFileRef* reference = nullptr;
  std::vector<std::pair<MkManager*, MkFileRef*>> references;
};

TEST_F(FileReferenceWindow, TheReferenceIsReadOnDemandShownAgainWithoutASecondReadAndGenerated) {
  ASSERT_TRUE(WriteFileRefPart(part, 2, "The engine weaves algebraic patterns.", "memo"));
  ASSERT_TRUE(WriteFileRefMemo(memo, part));
  MkFileRefVCtl* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetBox(), nullptr);
  EXPECT_EQ(view->GetBox()->GetText(), "part");
  EXPECT_TRUE(view->GetBox()->IsShown()) << "collapsed: the box";
  EXPECT_FALSE(document->HasChangedFiles()) << "opened";
  EXPECT_EQ(reference->GetFile(), nullptr) << "nothing read before it is asked for";

  view->Machine(MkViewCmd::kReferenceClicked);
  view->Machine(MkViewCmd::kExpandReference);
  Drain();
  EXPECT_EQ(view->GetPendingCommand(), MkFileRefVCtl::kNoCommand);
  ASSERT_NE(reference->GetFile(), nullptr);
  MkVControl* shown = view->GetFileView();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(view->IsExpanded());
  EXPECT_FALSE(view->GetBox()->IsShown()) << "expanded: the file's content instead";
  Drain();
  const std::string picture = vfs::ProgramDirectory() + "/varek_file_reference.png";
  EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;

  view->Machine(MkViewCmd::kCollapseReference);
  EXPECT_FALSE(view->IsExpanded());
  Drain();
  view->Machine(MkViewCmd::kExpandReference);
  EXPECT_EQ(view->GetPendingCommand(), MkFileRefVCtl::kNoCommand) << "no second read";
  EXPECT_EQ(view->GetFileView(), shown);
  EXPECT_TRUE(view->IsExpanded());
  Drain();

  // XML writes the memo's text and its reference; SGML for all files writes the part's too.
  const std::string memoXml = folder.Path("memo.xml");
  script.ExpectChooser(memoXml);
  document->Machine(MkCmd::kGenerateXML);
  Drain();
  const std::string memoText = FileRefRead(memoXml);
  EXPECT_NE(memoText.find("Ada Lovelace"), std::string::npos) << memoText;
  EXPECT_NE(memoText.find("&part;"), std::string::npos) << memoText;
  const std::string first = folder.Path("first.sgm");
  const std::string second = folder.Path("second.sgm");
  script.ExpectChooser(first);
  script.ExpectChooser(second);
  document->Machine(MkCmd::kGenerateSGMLForAll);
  Drain();
  const std::string both = FileRefRead(first) + FileRefRead(second);
  EXPECT_NE(both.find("Ada Lovelace"), std::string::npos) << both;
  EXPECT_NE(both.find("The engine weaves algebraic patterns."), std::string::npos) << both;
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(FileReferenceWindow, AFileThatDoesNotFitOrHasAnotherDtdWithoutNotationIsRefused) {
  struct Case {
    const char* what;
    std::int32_t position;
    const char* text;
    const char* doctype;
    bool inBody;
    const char* message;
  };
  const Case cases[] = {
      {"a sig where the body goes", 3, nullptr, "memo", false, "not allowed where the reference stands"},
      {"another DTD in a text", 2, "Other words.", "letter", true, "another DTD"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++n;
    memo = folder.Path("memo" + std::to_string(n) + ".vko");
    part = folder.Path("part" + std::to_string(n) + ".vko");
    ASSERT_TRUE(WriteFileRefPart(part, c.position, c.text, c.doctype));
    ASSERT_TRUE(WriteFileRefMemo(memo, part, c.inBody));
    MkFileRefVCtl* view = Open();
    ASSERT_NE(view, nullptr);
    script.ExpectMessage(c.message);
    view->Machine(MkViewCmd::kExpandReference);
    Drain();
    EXPECT_EQ(view->GetFileView(), nullptr);
    EXPECT_FALSE(view->IsExpanded());
    EXPECT_EQ(reference->GetFile(), nullptr) << "the file left again";
    EXPECT_EQ(script.Verify(), "");
  }
}

TEST_F(FileReferenceWindow, AMarkupFileOfElementsIsReadWhereTheReferenceStands) {
  EXPECT_EQ(ExpandXMLPart("<to>Ada</to>&part;<sig/>", "<body>The engine weaves.</body>\n"), "body");
}

TEST_F(FileReferenceWindow, AMarkupFileWhoseElementDoesNotFitIsRefused) {
  script.ExpectMessage("not allowed where the reference stands");
  EXPECT_EQ(ExpandXMLPart("<to>Ada</to>&part;<sig/>", "<to>Babbage</to>\n"), "-");
  EXPECT_EQ(reference->GetFile(), nullptr) << "the file left again";
}

TEST_F(FileReferenceWindow, AFileShownAroundItsReferenceIsNeverReadIntoIt) {
  ASSERT_TRUE(WriteFileRefMemo(memo, memo));
  MkFileRefVCtl* view = Open();
  ASSERT_NE(view, nullptr);
  script.ExpectMessage("the reference stands inside that file's own content");
  view->Machine(MkViewCmd::kExpandReference);
  Drain();
  EXPECT_EQ(view->GetFileView(), nullptr);
  EXPECT_EQ(view->GetPendingCommand(), MkFileRefVCtl::kNoCommand) << "nothing was asked of the file manager";
  EXPECT_FALSE(view->IsExpanded());
}

TEST_F(FileReferenceWindow, AGenerationAcrossFilesReadsTheFileWithoutShowingItAndStopsAtALoop) {
  ASSERT_TRUE(WriteFileRefPart(part, 2, "Words.", "memo"));
  ASSERT_TRUE(WriteFileRefMemo(memo, part));
  MkFileRefVCtl* view = Open();
  ASSERT_NE(view, nullptr);
  view->Machine(MkEditCmd::kViews3111);
  Drain();
  EXPECT_NE(view->GetFileView(), nullptr) << "read for the generation";
  EXPECT_FALSE(view->IsExpanded()) << "and not shown";
  EXPECT_TRUE(view->GetBox()->IsShown());
  EXPECT_EQ(view->GetPendingCommand(), MkFileRefVCtl::kNoCommand);
  ASSERT_NE(view->GetWriteManager(), nullptr);
  EXPECT_TRUE(view->GetWriteManager()->Succeeded());
  EXPECT_EQ(view->GetWriteManager()->Pending(), 0) << "its one read is done";

  // A memo that refers to itself: the generation stops at the reference.
  const std::string loop = folder.Path("loop.vko");
  ASSERT_TRUE(WriteFileRefMemo(loop, loop));
  memo = loop;
  MkFileRefVCtl* looping = Open();
  ASSERT_NE(looping, nullptr);
  script.ExpectMessage("the reference stands inside that file's own content");
  looping->Machine(MkEditCmd::kViews3111);
  Drain();
  EXPECT_EQ(looping->GetFileView(), nullptr);
  ASSERT_NE(looping->GetWriteManager(), nullptr);
  EXPECT_FALSE(looping->GetWriteManager()->Succeeded()) << "refused";
}

TEST_F(FileReferenceWindow, AShorthandInATextShowsItsTextInPlaceAndItsNameAgain) {
  ASSERT_TRUE(WriteShorthandMemo(memo));
  document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_NE(document, nullptr);
  DrainPosted();
  editor = document->GetEditManager();
  ASSERT_NE(editor, nullptr);
  MkDataDSU* top = editor->FirstElementOfRoot();
  auto* body = top ? vcast<MkDataDSU>(top->ChildAt(2)) : nullptr;
  ASSERT_NE(body, nullptr);
  auto* textItem = vcast<MkDataItem>(body->ChildAt(1));
  auto* refItem = vcast<MkDataItem>(body->ChildAt(2));
  ASSERT_TRUE(textItem && refItem);
  auto* text = vcast<MkDataCompound>(textItem->GetData());
  auto* shorthand = vcast<MkSHRef>(refItem->GetData());
  ASSERT_TRUE(text && shorthand);
  auto* refView = vcast<MkSHRefVCtl>(shorthand->ClientWithOwner(editor));
  ASSERT_NE(refView, nullptr);
  auto shown = [text] { return std::string(text->GetKitText()->GetString()); };
  EXPECT_EQ(shown(), "See &co;") << "the run is one text, the reference by its name";
  EXPECT_TRUE(refView->IsOwned());
  EXPECT_FALSE(document->HasChangedFiles()) << "showing the run is no edit";
  refView->Machine(MkViewCmd::kReferenceDoubleClicked);
  EXPECT_EQ(shown(), "See ACME");
  Drain();
  const std::string picture = vfs::ProgramDirectory() + "/varek_shorthand_in_text.png";
  EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;
  // The entity's text changes: the expanded reference shows the new one, a collapsed one its name.
  MkHandle co("co");
  MkEntity* entity = document->GetEntityListMgr()->Find(&co, MkEntity::kKindGeneral);
  ASSERT_TRUE(entity && entity->GetText());
  entity->GetText()->AssignText("ACME Ltd");
  auto markEntity = [&] {
    editor->Machine(MkEditCmd::kMarkText, MkMake<MkMachineData>(std::make_unique<std::string>("co")));
    Drain();
  };
  markEntity();
  EXPECT_EQ(shown(), "See ACME Ltd");
  refView->Machine(MkViewCmd::kReferenceDoubleClicked);
  EXPECT_EQ(shown(), "See &co;");
  Drain();
  entity->GetText()->AssignText("ACME");
  markEntity();
  EXPECT_EQ(shown(), "See &co;");
  EXPECT_FALSE(document->HasChangedFiles());
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(FileReferenceWindow, AReadWhoseViewWentIsDropped) {
  ASSERT_TRUE(WriteFileRefPart(part, 2, "Words.", "memo"));
  ASSERT_TRUE(WriteFileRefMemo(memo, part));
  MkFileRefVCtl* view = Open();
  ASSERT_NE(view, nullptr);
  view->Machine(MkViewCmd::kExpandReference);
  view->DeleteSelf();  // the view goes while its read waits
  Drain();
  EXPECT_EQ(reference->ClientWithOwner(editor), nullptr);
  MkFileManager* files = MkFileManager::Instance();
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->WaitingCount(), 0);
  EXPECT_EQ(script.Beeps(), 0);

}

// The entity's text as the document's entity list holds it.
std::string FileRefEntityText(MkMultiFileDoc* document, const char* name) {
  MkDocumentServices* services = MkDocumentServices::Of(document);
  MkEntityListMgr* entities = services ? services->GetEntityListMgr() : nullptr;
  MkHandle key(name);
  MkHandle* text = entities ? entities->GetEntText(&key, MkEntity::kKindGeneral) : nullptr;
  return text && text->GetText() ? *text->GetText() : std::string();
}

// A file the user had to choose is named by its path from then on, so the next read finds it;
// a text that found its file stays as written, and reading it changes nothing.
TEST_F(FileReferenceWindow, AChosenFileShownNamesItsPathInTheEntityAndAFoundOneKeepsItsText) {
  ASSERT_TRUE(WriteFileRefPart(part, 2, "Words.", "memo"));
  const std::string missing = folder.Path("moved-away.vko");
  ASSERT_TRUE(WriteFileRefMemo(memo, missing));
  MkFileRefVCtl* view = Open();
  ASSERT_NE(view, nullptr);
  script.ExpectChooser(part);
  view->Machine(MkViewCmd::kExpandReference);
  Drain();
  EXPECT_EQ(script.Verify(), "");
  ASSERT_TRUE(view->IsExpanded());
  EXPECT_EQ(std::filesystem::path(FileRefEntityText(document, "part")), std::filesystem::absolute(part));
  EXPECT_TRUE(document->HasChangedFiles()) << "the entity names another file now";

  const std::string other = folder.Path("other.vko");
  ASSERT_TRUE(WriteFileRefMemo(other, part));
  memo = other;
  view = Open();
  ASSERT_NE(view, nullptr);
  view->Machine(MkViewCmd::kExpandReference);
  Drain();
  ASSERT_TRUE(view->IsExpanded());
  EXPECT_EQ(FileRefEntityText(document, "part"), part);
  EXPECT_FALSE(document->HasChangedFiles()) << "only read";
}

// Clear in Structure > File Reference...: the chosen entity forgets its file, the dialog's file
// field empties, and the reference that showed the file shows its box again; the next expansion
// asks for the file (build/bin/varek_file_reference_cleared.png).
TEST_F(FileReferenceWindow, ClearForgetsTheEntitysFileAndCollapsesTheReferenceThatShowedIt) {
  ASSERT_TRUE(WriteFileRefPart(part, 2, "Words.", "memo"));
  ASSERT_TRUE(WriteFileRefMemo(memo, part));
  MkFileRefVCtl* view = Open();
  ASSERT_NE(view, nullptr);
  view->Machine(MkViewCmd::kExpandReference);
  Drain();
  ASSERT_TRUE(view->IsExpanded());

  vmenuItem* pick = MenuItem(app.app, "FileRef");
  ASSERT_TRUE(pick) << "Structure > File Reference...";
  vsimulate::Pick(*pick);
  Drain();
  MkEntityListMgr* entities = MkDocumentServices::Of(document)->GetEntityListMgr();
  auto* shown = vcast<MkFRDialog>(entities->DialogOfType(MkEntityDialogs::kFileRefs)->Instance());
  vdialog* dialog = shown ? shown->GetDialog() : nullptr;
  ASSERT_TRUE(dialog && dialog->IsOpen()) << "the dialog shows";
  auto* list = vcast<vlistview>(dialog->FindItem(vnameIntern("frEntList")));
  auto* file = vcast<vtextitem>(dialog->FindItem(vnameIntern("frRefText")));
  vdialogItem* clear = dialog->FindItem(vnameIntern(MkFRDialog::kClearItem));
  ASSERT_TRUE(list && file && clear);
  // The memo's own entities are listed under its title, after the DTD's.
  auto* sets = vcast<vcomboPopdown>(dialog->FindItem(vnameIntern("frEntSetPop")));
  ASSERT_TRUE(sets);
  vsimulate::Choose(*sets, 1);
  Drain();
  vsimulate::Click(*list, 0);
  Drain();
  EXPECT_EQ(file->GetText(), part) << "the chosen entity's file";

  vsimulate::Click(*clear);
  Drain();
  EXPECT_EQ(file->GetText(), "");
  EXPECT_EQ(FileRefEntityText(document, "part"), "") << "the entity names no file";
  EXPECT_FALSE(view->IsExpanded()) << "the reference shows its box again";
  EXPECT_EQ(reference->GetFile(), nullptr);
  ASSERT_NE(view->GetBox(), nullptr);
  EXPECT_TRUE(view->GetBox()->IsShown());
  app->GetMainWindow()->RedrawNow();
  EXPECT_TRUE(app->GetMainWindow()->SavePng(vfs::ProgramDirectory() + "/varek_file_reference_cleared.png"));

  script.ExpectChooser(part);
  view->Machine(MkViewCmd::kExpandReference);
  Drain();
  EXPECT_EQ(script.Verify(), "") << "the file is asked for";
  EXPECT_TRUE(view->IsExpanded());
}

// How the document ends while its reference still shows the file.
enum class FileRefEnd { kClose, kQuit };

class FileReferenceEnd : public FileReferenceWindow, public ::testing::WithParamInterface<FileRefEnd> {
 protected:
  // The memo opened and its reference expanded on the part.
  MkFileRefVCtl* OpenExpanded() {
    if (!WriteFileRefPart(part, 2, "Words.", "memo") || !WriteFileRefMemo(memo, part)) return nullptr;
    MkFileRefVCtl* view = Open();
    if (!view) return nullptr;
    view->Machine(MkViewCmd::kExpandReference);
    Drain();
    return reference->GetFile() && view->IsExpanded() ? view : nullptr;
  }
  // The part's text, as the user would type it in the shown file.
  bool ChangeThePart(const char* text) {
    auto* root = vcast<MkDataDSU>(reference->GetPrincipal());
    auto* item = root ? vcast<MkDataItem>(root->ChildAt(1)) : nullptr;
    auto* words = item ? vcast<MkDataText>(item->GetData()) : nullptr;
    if (!words) return false;
    MkHandle typed(text);
    words->SetTextFromHandle(&typed);
    return true;
  }
  // The close question comes with a close, never with a quit.
  void ExpectTheCloseQuestion() {
    if (GetParam() == FileRefEnd::kClose) script.ExpectOkCancel("There are changed files", true);
  }
  void End() {
    if (GetParam() == FileRefEnd::kClose)
      document->Machine(MkCmd::kCloseDoc);
    else
      app->Machine(MkCmd::kQuit);
    Drain();
  }
  // The names the save choosers offered, in order.
  std::vector<std::string> ChooserOffers() const {
    std::vector<std::string> offers;
    for (const auto& entry : script.Log())
      if (entry.kind == vscriptedInteraction::Kind::Chooser) offers.push_back(entry.text);
    return offers;
  }
  // Whether the memo is still open.
  bool StillOpen() const {
    for (std::int32_t i = 1; i <= app->SubControlCount(); ++i)
      if (app->SubControlAt(i) == document) return true;
    return false;
  }
};

TEST_P(FileReferenceEnd, AFileStillShownGoesWithItsDocumentAndReadingItIsNoChange) {
  ASSERT_NE(OpenExpanded(), nullptr);
  const std::string stored = FileRefRead(part);
  EXPECT_FALSE(document->HasChangedFiles()) << "only read";
  references.clear();  // they go with the document
  End();
  EXPECT_FALSE(StillOpen());
  EXPECT_EQ(script.Verify(), "") << "nothing to ask";
  EXPECT_EQ(FileRefRead(part), stored);
  EXPECT_EQ(app->stops, GetParam() == FileRefEnd::kQuit ? 1 : 0);
}

TEST_P(FileReferenceEnd, AChangeOfTheShownFileIsSavedBeforeItsDocumentGoes) {
  ASSERT_NE(OpenExpanded(), nullptr);
  ASSERT_TRUE(ChangeThePart("Words typed into the shown file."));
  EXPECT_TRUE(document->HasChangedFiles()) << "a file of the document changed";
  ExpectTheCloseQuestion();
  script.ExpectChooser(part);
  references.clear();
  End();
  EXPECT_FALSE(StillOpen());
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(ChooserOffers(), std::vector<std::string>{"part.vko"});
  EXPECT_NE(FileRefRead(part).find("Words typed into the shown file."), std::string::npos) << "saved";
}

TEST_P(FileReferenceEnd, ACancelledSaveOfTheShownFileKeepsItsDocumentOpenAndTheChange) {
  MkFileRefVCtl* view = OpenExpanded();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(ChangeThePart("Words typed into the shown file."));
  const std::string stored = FileRefRead(part);
  ExpectTheCloseQuestion();
  script.ExpectChooser(std::nullopt);
  End();
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(ChooserOffers(), std::vector<std::string>{"part.vko"});
  ASSERT_TRUE(StillOpen()) << "the cancel stops it";
  EXPECT_EQ(app->stops, 0);
  ASSERT_NE(reference->GetFile(), nullptr);
  EXPECT_TRUE(reference->GetFile()->IsModified()) << "the change is kept";
  EXPECT_NE(view->GetFileView(), nullptr);
  EXPECT_TRUE(view->IsExpanded());
  EXPECT_EQ(FileRefRead(part), stored);
}

INSTANTIATE_TEST_SUITE_P(Ends, FileReferenceEnd, ::testing::Values(FileRefEnd::kClose, FileRefEnd::kQuit));

}  // namespace
