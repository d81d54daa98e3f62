// Real documents in the running editor: DocBook's own example, named on the command line, and
// an XHTML 1.0 Strict page open against their public DTDs through the editor's catalog with no
// error; typed into, shown with their tags and saved as XML under a new name, each re-opens as
// the same tree of elements, attributes and texts, and is valid for xmllint against the same
// DTDs, which the saved file still names. The page's entity reference shows its name, a double
// click its entity's text (build/bin/varek_xhtml_entity.png), and it saves as the reference.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MkApplWindow.h"
#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkRef.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtext.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "parser/MkSGMLErr.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/parser/TestMaterialSupport.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

extern char** environ;

namespace {

// The application that keeps the log of each parse, which the shell itself lets go.
class RealDocumentsApp : public TestApp {
 public:
  void TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) override {
    for (std::int32_t i = 1; errors && i <= errors->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(errors->ObjectAt(i));
      if (!error) continue;
      const MkHandle* report = error->GetReport();
      errorRecords += std::to_string(error->GetNumber()) + " line " + std::to_string(error->GetLine()) + ": " +
                      (report && report->GetText() ? *report->GetText() : std::string()) + "\n";
    }
  }
  std::string errorRecords;
};

class RealDocumentsStarted {
 public:
  RealDocumentsStarted() {
    app = new RealDocumentsApp();
    app->Init();
    MkVAREKApp::SetInstance(app);
    app->StartUp();
    app->CreateManagers();
  }
  ~RealDocumentsStarted() {
    delete app;
    MkVAREKApp::SetInstance(nullptr);
  }
  RealDocumentsStarted(const RealDocumentsStarted&) = delete;
  RealDocumentsStarted& operator=(const RealDocumentsStarted&) = delete;
  RealDocumentsApp* operator->() const { return app; }
  RealDocumentsApp* app;
};

// The public identifiers both documents reach: the DTDs and the XHTML entity sets, which the
// package keeps away from the DTDs that name them.
const std::vector<testmaterial::PublicFile>& RealDocumentsIdentifiers() {
  static const std::vector<testmaterial::PublicFile> identifiers{
      testmaterial::kDocBook45, testmaterial::kXHTML10Strict, testmaterial::kXHTMLLatin1, testmaterial::kXHTMLSymbols,
      testmaterial::kXHTMLSpecial};
  return identifiers;
}

// The same identifiers as an XML catalog for xmllint.
void WriteRealDocumentsXMLCatalog(const std::string& path) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\" prefer=\"public\">\n";
  for (const testmaterial::PublicFile& file : RealDocumentsIdentifiers())
    text += "  <public publicId=\"" + std::string(file.publicId) + "\" uri=\"file://" + testmaterial::PathOf(file) +
            "\"/>\n";
  text += "</catalog>\n";
  std::ofstream(path, std::ios::binary) << text;
}

// xmllint's exit status for the arguments, with its messages in `messages`; -1 when it did not
// run.
int RunRealDocumentsXmllint(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& catalog, const std::string& messages) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment{"XML_CATALOG_FILES=" + catalog};
  for (char** variable = environ; *variable; ++variable)
    if (std::string_view(*variable).rfind("XML_CATALOG_FILES=", 0) != 0) environment.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Every text item's text below the unit, in document order, one a line.
void CollectRealDocumentsText(MkDataDSU* unit, std::string& out) {
  for (std::int32_t i = 1; unit && i <= unit->ChildCount(); ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    if (!child) continue;
    if (child->GetKind() == MkUnitKind::kTextItem) {
      MkDataText* text = child->FirstTextData();
      if (text && text->HasText()) out += *text->GetString() + "\n";
    }
    CollectRealDocumentsText(child, out);
  }
}

// The tree below the unit: each element with the attributes that have a value, each text.
void DumpRealDocumentsTree(MkDataDSU* unit, MkAttListSet* attributes, std::string& out) {
  for (std::int32_t i = 1; unit && i <= unit->ChildCount(); ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    if (!child) continue;
    if (child->GetKind() == MkUnitKind::kTextItem) {
      MkDataText* text = child->FirstTextData();
      out += "'" + (text && text->HasText() ? *text->GetString() : std::string()) + "'";
      continue;
    }
    MkHandle* name = child->GetElementName();
    if (name && name->GetText()) out += "<" + *name->GetText();
    for (std::int32_t a = 1; child->GetAttributes() && a <= child->GetAttributes()->Count(); ++a) {
      auto* instance = vcast<MkAttInst>(child->GetAttributes()->GetAt(a));
      MkAttDefinition* definition = instance && attributes ? attributes->AttributeByIndex(instance->GetIndex()) : nullptr;
      const std::string* value = instance && instance->GetValue() ? instance->GetValue()->GetText() : nullptr;
      if (definition && definition->GetName() && value) out += " " + *definition->GetName()->GetText() + "=" + *value;
    }
    if (name && name->GetText()) out += ">";
    DumpRealDocumentsTree(child, attributes, out);
    if (name && name->GetText()) out += "</" + *name->GetText() + ">";
  }
}

std::string RealDocumentsTree(MkDataDoc* document) {
  std::string out;
  MkEddInfo* model = document ? document->GetDTDModel() : nullptr;
  DumpRealDocumentsTree(document ? document->GetRootUnit() : nullptr, model ? model->GetAttListSet() : nullptr, out);
  return out;
}

// The first element of the name below the unit, depth first.
MkDataDSU* FindRealDocumentsElement(MkDataDSU* unit, const std::string& name) {
  for (std::int32_t i = 1; unit && i <= unit->ChildCount(); ++i) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
    if (!child) continue;
    MkHandle* element = child->GetElementName();
    if (element && element->GetText() && *element->GetText() == name) return child;
    if (MkDataDSU* found = FindRealDocumentsElement(child, name)) return found;
  }
  return nullptr;
}

class RealDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    // XML saved as XML: Save As writes the markup, and nothing is left to save at the end.
    MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
    app->GetMainWindow()->Open();
  }
  void TearDown() override {
    EXPECT_TRUE(app->CloseAll());
    EXPECT_EQ(script.Verify(), "");
  }

  // The editor's catalog, written for the identifiers and opened in place of the program's.
  void UseCatalog() {
    const std::string path = folder.Path("catalog");
    testmaterial::WriteCatalog(path, RealDocumentsIdentifiers());
    ASSERT_TRUE(MkPubCatMgr::Global());
    MkPubCatMgr::Global()->OpenCatalogAt(path);
  }

  // The file named on the command line, as `varek FILE` opens it: the new document, or null.
  MkMultiFileDoc* OpenFromCommandLine(const std::string& path) {
    std::string argument = path;
    char program[] = "varek";
    char* argv[] = {program, argument.data()};
    const std::int32_t before = app->SubControlCount();
    app->ProcessArguments(2, argv);
    DrainPosted();
    if (app->SubControlCount() != before + 1) return nullptr;
    return dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(app->SubControlCount()));
  }

  // The text view of the first text item of the first element of the name.
  MkTextVCtrl* TextViewOf(MkMultiFileDoc* document, const std::string& element) {
    MkEditMgrVCtrl* edit = document->GetEditManager();
    MkDataDSU* unit = FindRealDocumentsElement(document->GetDocumentObject()->GetRootUnit(), element);
    auto* view = vcast<MkDSUVCtrl>(unit && edit ? unit->FindView(edit) : nullptr);
    for (std::int32_t i = 1; view && i <= view->SubControlCount(); ++i)
      if (auto* item = vcast<MkDataItemVC>(view->SubControlAt(i)))
        if (auto* text = vcast<MkTextVCtrl>(item->GetContentView())) return text;
    return nullptr;
  }

  // Opens the document, checks it opened whole with no error record and leaves its picture;
  // then types at the start of the element's text, shows the tags and saves it as XML under
  // `savedName`, without a DTD of its own; the saved file re-opens as the same tree, typing
  // and all. The saved path.
  std::string OpenWorkAndSave(const std::string& path, const std::string& rootName, const std::string& element,
                              const std::string& picture, const std::string& savedName) {
    MkMultiFileDoc* document = OpenFromCommandLine(path);
    EXPECT_TRUE(document) << path;
    if (!document) return {};
    EXPECT_EQ(app->errorRecords, "") << path;
    MkEditMgrVCtrl* edit = document->GetEditManager();
    MkDocWindow* window = edit ? edit->GetWindow() : nullptr;
    EXPECT_TRUE(window && window->IsOpen() && window->GetKind() == MkDocWindow::kEditing) << path;
    MkDataDoc* data = document->GetDocumentObject();
    MkEddData* top = data && data->GetDTDModel() ? data->GetDTDModel()->GetTreeRoot() : nullptr;
    MkHandle* rootElement = top ? top->GetName() : nullptr;
    EXPECT_EQ(rootElement && rootElement->GetText() ? *rootElement->GetText() : std::string(), rootName);
    std::string before;
    CollectRealDocumentsText(data ? data->GetRootUnit() : nullptr, before);
    EXPECT_FALSE(before.empty()) << "the document's texts are in its units";
    DrainPosted();
    EXPECT_TRUE(app->GetMainWindow()->SavePng(vfs::ProgramDirectory() + "/" + picture));

    MkTextVCtrl* text = TextViewOf(document, element);
    EXPECT_TRUE(text && text->GetChunk()) << "a view of the text of " << element;
    if (!text || !text->GetChunk()) return {};
    auto* pane = vcast<vpane>(edit->GetContainer());
    EXPECT_TRUE(pane && pane->FocusItem(text->GetChunk()));
    text->SetCaret(0);
    vsimulate::Type(*app->GetMainWindow(), kTyped);
    DrainPosted();
    const std::string typed = *text->GetText()->GetString();
    EXPECT_EQ(typed.rfind(kTyped, 0), 0u) << typed;
    EXPECT_TRUE(document->HasChangedFiles()) << "typing is something to save";

    vmenuItem* showTags = MenuItem(app.app, "SGMLTags");
    EXPECT_TRUE(showTags);
    if (showTags) vsimulate::Pick(*showTags);
    DrainPosted();
    EXPECT_TRUE(app->GetMainWindow()->SavePng(vfs::ProgramDirectory() + "/" + picture.substr(0, picture.size() - 4) +
                                             "_typed.png"));

    const std::string saved = folder.Path(savedName);
    vmenuItem* saveAs = MenuItem(app.app, "SaveAs");
    EXPECT_TRUE(saveAs);
    if (!saveAs) return {};
    // The document keeps naming its public DTD: no declarations of its own are written.
    script.ExpectChooser(saved);
    script.ExpectYesNo("Generate XML DTD ?", false);
    vsimulate::Pick(*saveAs);
    DrainPosted();
    EXPECT_FALSE(document->HasChangedFiles()) << "saved";
    const std::string after = RealDocumentsTree(data);
    const std::string written = vfs::Exists(saved) ? vfs::ReadWhole(saved) : std::string();
    EXPECT_NE(written.find(kTyped), std::string::npos) << written;

    // Re-opened by a program that starts afresh: nothing of this document is shared.
    EXPECT_TRUE(app->CloseAll());
    DrainPosted();
    app->errorRecords.clear();
    MkMultiFileDoc* reopened = OpenFromCommandLine(saved);
    EXPECT_TRUE(reopened) << written;
    if (!reopened) return saved;
    EXPECT_EQ(app->errorRecords, "") << written;
    const std::string again = RealDocumentsTree(reopened->GetDocumentObject());
    EXPECT_NE(again.find(kTyped), std::string::npos) << again;
    EXPECT_EQ(again, after) << "the saved file re-opens as the same tree\n" << written;
    return saved;
  }

  // xmllint, when the machine has it, finds the saved file valid against the same DTDs.
  void ExpectValidForXmllint(const std::string& saved) {
    const std::string program = "/usr/bin/xmllint";
    if (saved.empty() || !vfs::Exists(program)) return;
    const std::string catalog = folder.Path("catalog.xml");
    WriteRealDocumentsXMLCatalog(catalog);
    const std::string messages = folder.Path("xmllint.txt");
    EXPECT_EQ(RunRealDocumentsXmllint(program, {"--noout", "--valid", "--nonet", saved}, catalog, messages), 0)
        << vfs::ReadWhole(messages) << "\n" << vfs::ReadWhole(saved);
  }

  // An XHTML 1.0 Strict page of the test's: headings, paragraphs, a table, a link, entities.
  std::string WriteXHTMLPage() {
    const std::string page = folder.Path("page.html");
    std::ofstream(page, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
           "  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n"
           "<head><title>A page</title></head>\n"
           "<body>\n"
           "<h1>The caf&eacute;</h1>\n"
           "<p>Opening&nbsp;hours are below; see <a href=\"menu.html\">the menu</a>.</p>\n"
           "<h2>Hours</h2>\n"
           "<table width=\"100%\"><tr><th>Day</th><th>Open</th></tr>\n"
           "<tr><td>Monday</td><td>9 to 5</td></tr></table>\n"
           "<p>Closed on holidays.</p>\n"
           "</body>\n"
           "</html>\n";
    return page;
  }

  static constexpr const char* kTyped = "Typed caf\xc3\xa9 ";

  TempFolder folder;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  RealDocumentsStarted app;
};

TEST_F(RealDocuments, DocBooksExampleOpensFromTheCommandLineIsWorkedInAndSavedAsItself) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  UseCatalog();
  const std::string saved = OpenWorkAndSave(testmaterial::PathOf(testmaterial::kDocBookExample), "book", "para",
                                            "varek_docbook.png", "docbook-saved.xml");
  const std::string written = vfs::Exists(saved) ? vfs::ReadWhole(saved) : std::string();
  // The same public DTD, and no attribute the example did not have.
  EXPECT_NE(written.find("<!DOCTYPE book PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\"\n"
                         "               \"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\">"),
            std::string::npos)
      << written;
  EXPECT_EQ(written.find(" id = "), std::string::npos) << written;
  EXPECT_NE(written.find("This is a <package>foo</package>, which"), std::string::npos) << written;
  ExpectValidForXmllint(saved);
}

TEST_F(RealDocuments, AnXHTMLStrictPageOpensIsWorkedInAndSavedAsItself) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  UseCatalog();
  const std::string saved = OpenWorkAndSave(WriteXHTMLPage(), "html", "p", "varek_xhtml.png", "page-saved.html");
  const std::string written = vfs::Exists(saved) ? vfs::ReadWhole(saved) : std::string();
  EXPECT_NE(written.find("see <a href = \"menu.html\">the menu</a>."), std::string::npos) << written;
  EXPECT_EQ(written.find("shape = "), std::string::npos) << "a default the DTD gives back\n" << written;
  ExpectValidForXmllint(saved);
}

// The page's &eacute; is a reference to the entity of XHTML's Latin-1 set, kept in the heading's
// run: shown by its name, a double click on it shows the entity's text in place; neither is an
// edit, and the page saves the reference as it read it.
TEST_F(RealDocuments, AnXHTMLEntityInAHeadingShowsItsNameThenItsTextAndSavesAsTheReference) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  UseCatalog();
  MkMultiFileDoc* document = OpenFromCommandLine(WriteXHTMLPage());
  ASSERT_TRUE(document);
  EXPECT_EQ(app->errorRecords, "");
  DrainPosted();
  MkDataDSU* heading = FindRealDocumentsElement(document->GetDocumentObject()->GetRootUnit(), "h1");
  ASSERT_TRUE(heading);
  ASSERT_EQ(heading->ChildCount(), 2);
  auto* item = vcast<MkDataItem>(heading->ChildAt(2));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetKind(), MkUnitKind::kRefItem);
  auto* reference = vcast<MkRef>(item->GetData());
  ASSERT_TRUE(reference);
  auto* name = vcast<MkHandle>(reference->GetEntityName());
  ASSERT_TRUE(name && name->GetText());
  EXPECT_EQ(*name->GetText(), "eacute");
  MkHandle* entityText = reference->GetEntityText(document);
  ASSERT_TRUE(entityText && entityText->GetText());
  EXPECT_EQ(*entityText->GetText(), "\xe9") << "the set's &#233;, a character of one byte";

  MkTextVCtrl* text = TextViewOf(document, "h1");
  ASSERT_TRUE(text && text->GetChunk());
  vtext* store = text->GetText()->GetKitText();
  EXPECT_EQ(store->GetString(), "The caf&eacute;") << "the run shows the reference by its name";
  MkStyleText* style = text->TextStyle(true);
  const vfont* font = style ? style->GetFont() : nullptr;
  ASSERT_TRUE(font);
  auto* pane = vcast<vpane>(document->GetEditManager()->GetContainer());
  ASSERT_TRUE(pane);
  const vrect box = text->GetChunk()->GetBounds();
  // Inside "&eacute;", past its first characters.
  vsimulate::Click(*pane, {box.x + 3 + font->TextWidth("The caf&ea"), box.y + box.height / 2}, 2);
  DrainPosted();
  EXPECT_EQ(store->GetString(), "The caf\xe9") << "the entity's text in place";
  EXPECT_FALSE(document->HasChangedFiles()) << "showing the entity's text is no edit";
  app->GetMainWindow()->RedrawNow();
  EXPECT_TRUE(app->GetMainWindow()->SavePng(vfs::ProgramDirectory() + "/varek_xhtml_entity.png"));

  const std::string saved = folder.Path("page-entity.html");
  vmenuItem* saveAs = MenuItem(app.app, "SaveAs");
  ASSERT_TRUE(saveAs);
  script.ExpectChooser(saved);
  script.ExpectYesNo("Generate XML DTD ?", false);
  vsimulate::Pick(*saveAs);
  DrainPosted();
  const std::string written = vfs::Exists(saved) ? vfs::ReadWhole(saved) : std::string();
  EXPECT_NE(written.find("<h1>The caf&eacute;</h1>"), std::string::npos) << written;
  EXPECT_EQ(script.Beeps(), 0);
}

}  // namespace

