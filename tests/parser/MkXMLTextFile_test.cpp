// An .xml file read as the editor reads it: the parse gives the file's document its DTD model
// and root unit and tells the file manager once; a second read completes at once; a file that
// does not parse leaves the document and the file's entity set as they were. Each save and output
// command chooses its target, file type and flags, and a save on close to another name leaves the
// markup file as it was. Saved as XML, a document reads back as the same document: its
// DOCTYPE, the attribute values its tags gave and no others, its mixed content as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntitySet.h"
#include "foundation/base/MkIList.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/files/MkTEXTFile.h"
#include "parser/MkXMLTextFile.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "tests/foundation/document/MkUTF8OutputCases.h"
#include "tests/foundation/files/MkFileTestSupport.h"
#include "tests/foundation/files/MkProgramRunSupport.h"
#include "tests/parser/ParseEngineSupport.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

class XMLTextFile : public parsetest::EngineTest {
 protected:
  XMLTextFile() {
    veventQueue::Main().Drain();
    files.Init();
    MkFileManager::SetInstance(&files);
    grammars = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(grammars.get());
    folder = std::filesystem::temp_directory_path() / ("xmltextfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~XMLTextFile() override {
    if (file) file->DestroySelf();
    MkSyntaxInfoMgr::SetInstance(nullptr);
    MkFileManager::SetInstance(nullptr);
    std::filesystem::remove_all(folder);
  }
  MkXMLTextFile* Make(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    auto* made = vcast<MkXMLTextFile>(MkMultiFile::NewFileForType(MkFileTypeCode::kXMLText));
    EXPECT_TRUE(made);
    if (made) made->SetFileSpec(path);
    file = made;
    return made;
  }

  parsetest::RecordingFiles files;
  MkOwner<MkSyntaxInfoMgr> grammars;
  std::filesystem::path folder;
  MkXMLTextFile* file = nullptr;
};

TEST_F(XMLTextFile, AReadGivesTheDocumentItsModelAndTreeAndASecondReadCompletesAtOnce) {
  MkXMLTextFile* xml = Make("doc.xml", "<doc><p>t</p></doc>");
  ASSERT_TRUE(xml);
  xml->Load();
  MkDataDoc* document = xml->GetFirstDocument();
  ASSERT_TRUE(document);
  ASSERT_TRUE(document->GetDTDModel());
  ASSERT_TRUE(document->GetRootUnit());
  EXPECT_EQ(xmltest::DumpUnit(vcast<MkDataDSU>(document->GetRootUnit()->FirstChild()), document->GetDTDModel()),
            "doc{'' (p{'t'})}");
  EXPECT_EQ(files.heard[MkFileCmd::kReadComplete], 1) << "the parse told its outcome once";
  xml->Load();
  EXPECT_EQ(files.heard[MkFileCmd::kReadComplete], 2) << "a file read before completes at once";
  EXPECT_EQ(xml->GetDefaultExtension(), ".xml");
}

TEST_F(XMLTextFile, AFailedParseLeavesTheDocumentAndTheEntitySetAsTheyWere) {
  MkXMLTextFile* xml = Make("broken.xml", "<doc>&undefined;<p></doc>");
  ASSERT_TRUE(xml);
  EXPECT_THROW(xml->Load(), vargumentError);
  MkDataDoc* document = xml->GetFirstDocument();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->GetRootUnit(), nullptr);
  EXPECT_EQ(xml->GetEntitySet()->HasEntities(), 0);
  EXPECT_EQ(files.heard[MkFileCmd::kReadComplete], 0);
}

TEST_F(XMLTextFile, EachTextKindMakesAnXMLTextFileOfTheSameKind) {
  const struct {
    std::int32_t code;
    const char* made;
  } cases[] = {
      {MkFileTypeCode::kXMLText, "MkXMLTextFile"},
      {MkFileTypeCode::kXMLTextAlt, "MkXMLTextFile"},
      {MkFileTypeCode::kSGMLText, "MkXMLTextFile"},
  };
  for (const auto& c : cases) {
    MkMultiFile* kind = MkMultiFile::NewFileForType(c.code);
    ASSERT_TRUE(kind) << c.code;
    MkMultiFile* same = kind->NewFileOfSameKind();
    ASSERT_TRUE(same) << c.code;
    EXPECT_TRUE(vcast<MkXMLTextFile>(same)) << c.code;
    same->DestroySelf();
    kind->DestroySelf();
  }
  auto text = MkMake<MkTEXTFile>();
  MkMultiFile* same = text->NewFileOfSameKind();
  EXPECT_TRUE(vcast<MkXMLTextFile>(same)) << "plain text opens as XML";
  if (same) same->DestroySelf();
}

TEST_F(XMLTextFile, AFreshlyParsedDocumentIsNoChangedDocument) {
  for (const std::int16_t options : {std::int16_t(0), MkStyleQueries::kOptionSaveAsMarkup}) {
    OptionsQueries preference(options);
    MkXMLTextFile* xml = Make("doc.xml", "<doc/>");
    ASSERT_TRUE(xml);
    EXPECT_FALSE(xml->IsModified());
    xml->Load();
    xml->AfterParse();  // what the file manager's completion does
    EXPECT_FALSE(xml->IsModified()) << "nothing was edited: closing it asks nothing";
    EXPECT_TRUE(xml->WasParsed());
    file->DestroySelf();
    file = nullptr;
  }
}

TEST_F(XMLTextFile, EachSaveAndOutputCommandChoosesItsTargetAndFlags) {
  using namespace MkFileCmd;
  using namespace MkOutputCode;
  constexpr const char* kInternalPrompt = "SGML files will be saved in Internal Format. Save As:";
  constexpr const char* kOnClose = "Save This File on Close : ";
  const struct {
    std::int32_t command;
    bool markup;  // the preference to save markup as markup
    std::int32_t savedOnce;
    const char* chosen;       // the name the chooser answers ("" for none, "doc.xml" the file itself)
    const char* title;        // the chooser's, when one runs
    const char* defaultName;  // the name it offers
    std::uint32_t type;
    std::int32_t keepOriginal, keepPath, answer;
  } cases[] = {
      {kSave, true, 0, "", "", "", MkMultiFile::kTypeText, 0, 1, 0},
      {kSaveAll, true, 1, "", "", "", MkMultiFile::kTypeText, 0, 1, 0},
      {kSave, false, 0, "other.vko", kInternalPrompt, "doc.vko", MkMultiFile::kTypeInternal, 1, 0, 1},
      {kSaveAll, false, 0, "other.vko", kInternalPrompt, "doc.vko", MkMultiFile::kTypeInternal, 1, 0, 1},
      // Saved once as markup, the file still has its markup name: the internal format goes elsewhere.
      {kSave, false, 1, "other.vko", kInternalPrompt, "doc.vko", MkMultiFile::kTypeInternal, 1, 0, 1},
      {kSaveAs, false, 0, "other.vko", kInternalPrompt, "doc.vko", MkMultiFile::kTypeInternal, 1, 0, 1},
      {kSaveAs, false, 1, "other.vko", "", "doc.vko", MkMultiFile::kTypeInternal, 1, 0, 1},
      {kSaveAs, true, 0, "other.xml", "", "doc.xml", MkMultiFile::kTypeText, 1, 0, 1},
      {kSaveAllChosen, false, 0, "other.vko", kInternalPrompt, "doc.vko", MkMultiFile::kTypeInternal, 1, 0, 1},
      {kSaveAllChosen, true, 0, "other.xml", "", "doc", MkMultiFile::kTypeText, 1, 0, 1},
      {kSaveAllChosen, false, 1, "other.vko", "", "doc", MkMultiFile::kTypeInternal, 1, 0, 1},
      {kSGML, false, 0, "other.sgm", "Generate SGML will create a new file. Save As:", "doc.sgm",
       MkMultiFile::kTypeText, 1, 1, 0},
      {kSGMLAlt, true, 1, "other.sgm", "Generate SGML will create a new file. Save As:", "doc.sgm",
       MkMultiFile::kTypeText, 1, 1, 0},
      {kHTML, false, 0, "other.htm", "Generate HTML will create a new file. Save As:", "doc.htm",
       MkMultiFile::kTypeText, 1, 1, 0},
      {kXML, false, 0, "other.xml", "Generate XML will create a new file. Save As:", "doc.xml",
       MkMultiFile::kTypeText, 1, 1, 0},
      {kTemplateDTD, false, 0, "other.tpl", "Generate Template will create a new file. Save As:", "doc.tpl",
       MkMultiFile::kTypeTemplate, 1, 1, 0},
      // On closing, the name chosen is where the document goes; the markup file stays unless the
      // save writes markup and the user keeps the file's own name.
      {kSaveOnClose, false, 0, "other.vko", kOnClose, "doc.vko", MkMultiFile::kTypeInternal, 1, 0, 1},
      {kSaveOnClose, true, 1, "doc.xml", kOnClose, "doc.xml", MkMultiFile::kTypeText, 1, 0, 0},
      {kSaveOnClose, true, 1, "other.xml", kOnClose, "doc.xml", MkMultiFile::kTypeText, 1, 0, 0},
      // Any other command saves as the editor file does, and counts as no save of its own.
      {kOutputCSS, false, 0, "", "", "", MkMultiFile::kTypeInternal, 0, 1, 0},
  };
  MkXMLTextFile* xml = Make("doc.xml", "<doc/>");
  ASSERT_TRUE(xml);
  const std::string own = xml->GetFileSpec();
  for (const auto& c : cases) {
    const std::string chosen = *c.chosen ? (folder / c.chosen).string() : std::string();
    const std::string what = std::to_string(c.command) + (c.markup ? " as markup" : "") +
                             (c.savedOnce ? " saved once" : "") + " to " + (*c.chosen ? c.chosen : "itself");
    OptionsQueries options(c.markup ? MkStyleQueries::kOptionSaveAsMarkup : 0);
    const std::size_t choosers = script.Choosers().size();
    if (*c.chosen) script.ExpectChooser(chosen);
    std::int32_t keepOriginal = -1;
    std::int32_t keepPath = -1;
    xml->SetTargetSpec({});
    xml->SetFileType(0);
    EXPECT_EQ(xml->PrepareOutput(c.command, c.savedOnce, keepOriginal, keepPath), c.answer) << what;
    EXPECT_EQ(xml->GetTargetSpec(), *c.chosen ? chosen : own) << what;
    EXPECT_EQ(xml->GetFileType(), c.type) << what;
    EXPECT_EQ(keepOriginal, c.keepOriginal) << what;
    EXPECT_EQ(keepPath, c.keepPath) << what;
    ASSERT_EQ(script.Choosers().size(), choosers + (*c.chosen ? 1 : 0)) << what;
    if (!*c.chosen) continue;
    EXPECT_EQ(script.Choosers().back().title, c.title) << what;
    EXPECT_EQ(script.Choosers().back().defaultName, c.defaultName) << what;
  }
  xml->SetTargetSpec({});
  EXPECT_EQ(script.Verify(), "");
}

// A chooser that returns a name the editor would open as another kind than what it writes there
// says so and asks again; the name chosen first is not touched.
TEST_F(XMLTextFile, ANameThatWouldOpenAsAnotherKindIsRefusedAndAskedAgain) {
  using namespace MkFileCmd;
  using namespace MkOutputCode;
  const struct {
    std::int32_t command;
    bool markup;
    const char* refused;  // answered first: an existing file whose bytes must stay
    const char* says;     // what the message says
    const char* taken;    // answered second
  } cases[] = {
      {kSave, false, "a.xml", "\"a.xml\" would open as markup text", "a.vko"},
      {kSaveAs, false, "saveas-test.xml", "\"saveas-test.xml\" would open as markup text", "s.vkd"},
      {kSaveAllChosen, false, "plain", "\"plain\" would open as markup text", "plain.vko"},
      {kSaveOnClose, false, "doc.xml", "\"doc.xml\" would open as markup text", "closed.vko"},
      {kSaveOnClose, false, "pic.gif", "\"pic.gif\" would open as a GIF picture", "closed.tpl"},
      {kTemplateDTD, false, "out.dtd", "\"out.dtd\" would open as markup text", "out.tpl"},
      // The other way round: markup text never goes under a name of the editor's own format.
      {kSaveAs, true, "a.vko", "\"a.vko\" would open in VAREK's own format", "a.xml"},
      {kSaveOnClose, true, "a.tpl", "\"a.tpl\" would open in VAREK's own format", "doc.xml"},
      {kXML, false, "out.vko", "\"out.vko\" would open in VAREK's own format", "out.xml"},
      {kHTML, true, "out.VKD", "\"out.VKD\" would open in VAREK's own format", "out.htm"},
  };
  MkXMLTextFile* xml = Make("doc.xml", "<doc/>");
  ASSERT_TRUE(xml);
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.command) + (c.markup ? " as markup" : "") + " to " + c.refused;
    const std::string refused = (folder / c.refused).string();
    const bool itself = refused == xml->GetFileSpec();
    if (!itself) std::ofstream(refused, std::ios::binary) << "kept";
    const std::string before = ScratchFolder::Read(refused);
    OptionsQueries options(c.markup ? MkStyleQueries::kOptionSaveAsMarkup : 0);
    script.ExpectChooser(refused);
    script.ExpectMessage(c.says);
    script.ExpectChooser((folder / c.taken).string());
    std::int32_t keepOriginal = -1;
    std::int32_t keepPath = -1;
    xml->SetTargetSpec({});
    xml->PrepareOutput(c.command, 0, keepOriginal, keepPath);
    EXPECT_EQ(xml->GetTargetSpec(), (folder / c.taken).string()) << what;
    EXPECT_EQ(script.Verify(), "") << what;
    EXPECT_EQ(ScratchFolder::Read(refused), before) << what;
    if (!itself) std::filesystem::remove(refused);
  }
  xml->SetTargetSpec({});
}

TEST_F(XMLTextFile, ASaveOnCloseToAnotherNameWritesThereAndLeavesTheMarkupFile) {
  const std::string markup = "<doc><p>t</p></doc>";
  MkXMLTextFile* xml = Make("doc.xml", markup);
  ASSERT_TRUE(xml);
  xml->Load();
  xml->AfterParse();
  OptionsQueries options(0);
  const std::string chosen = (folder / "kept.vko").string();
  script.ExpectChooser(chosen);
  EXPECT_EQ(xml->Save(MkFileCmd::kSaveOnClose, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(ScratchFolder::Read((folder / "doc.xml").string()), markup);
  const std::string saved = ScratchFolder::Read(chosen);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved[0], 'P') << "the editor's own format";
  EXPECT_EQ(xml->GetFileSpec(), chosen);
  EXPECT_FALSE(xml->IsModified());
  EXPECT_EQ(script.Verify(), "");
}

// Once a markup document lives under a name of the editor's own format, a save keeps it in that
// format there, whether or not the preferences ask for markup.
TEST_F(XMLTextFile, ADocumentSavedInTheOwnFormatStaysInItUnderItsName) {
  const std::string markup = "<doc><p>t</p></doc>";
  MkXMLTextFile* xml = Make("doc.xml", markup);
  ASSERT_TRUE(xml);
  xml->Load();
  xml->AfterParse();
  const std::string own = (folder / "doc.vko").string();
  {
    OptionsQueries options(0);
    script.ExpectChooser(own);
    EXPECT_EQ(xml->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
    EXPECT_EQ(script.Verify(), "");
  }
  EXPECT_EQ(xml->GetFileSpec(), own);
  for (const std::int16_t preference : {MkStyleQueries::kOptionSaveAsMarkup, std::int16_t(0)}) {
    OptionsQueries options(preference);
    EXPECT_FALSE(xml->WritesMarkup());
    std::filesystem::remove(own);
    EXPECT_EQ(xml->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved) << "no chooser runs";
    const std::string saved = ScratchFolder::Read(own);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved[0], 'P') << preference;
  }
  EXPECT_EQ(ScratchFolder::Read((folder / "doc.xml").string()), markup);
  EXPECT_EQ(script.Verify(), "");
}

// An external DTD beside the document, and an internal subset that declares an entity.
constexpr const char* kRoundTripDTD =
    "<!ELEMENT doc (title, p+)>\n"
    "<!ATTLIST doc version CDATA #FIXED \"1.0\" id ID #IMPLIED>\n"
    "<!ELEMENT title (#PCDATA)>\n"
    "<!ELEMENT p (#PCDATA | em | xref)*>\n"
    "<!ATTLIST p id ID #IMPLIED role CDATA #IMPLIED align (left | right) #IMPLIED kind CDATA \"plain\">\n"
    "<!ELEMENT em (#PCDATA)>\n"
    "<!ELEMENT xref EMPTY>\n"
    "<!ATTLIST xref linkend IDREF #REQUIRED>\n";

constexpr const char* kRoundTripDoctype =
    "<!DOCTYPE doc PUBLIC \"-//VAREK//DTD Round Trip//EN\" \"doc.dtd\" [\n"
    "<!ENTITY who \"the reader\">\n"
    "]>";

constexpr const char* kRoundTripBody =
    "<doc><title>T</title>\n"
    "<p id=\"p1\" align=\"left\">Hello <em>world</em>, &who;.</p>\n"
    "<p kind=\"note\" role=\"\">See<xref linkend=\"p1\"/> again</p>\n"
    "</doc>\n";

class XMLRoundTrip : public XMLTextFile {
 protected:
  // The document controller a save is given: the document's syntax, no entity window.
  class SavingDocument : public MkManager, public MkDocumentServices {
   public:
    explicit SavingDocument(MkDocSyntaxMgr* syntax) : m_syntax(syntax) { Init(); }
    MkEntityListMgr* GetEntityListMgr() override { return nullptr; }
    MkDocSyntaxMgr* GetDocSyntaxMgr() override { return m_syntax; }

   private:
    MkDocSyntaxMgr* m_syntax;
  };

  XMLRoundTrip() { std::ofstream((folder / "doc.dtd").string(), std::ios::binary) << kRoundTripDTD; }
  ~XMLRoundTrip() override {
    if (again) again->DestroySelf();
  }
  // The document element's tree of a file read.
  static std::string TreeOf(MkXMLTextFile* read) {
    MkDataDoc* document = read ? read->GetFirstDocument() : nullptr;
    MkDataDSU* root = document ? document->GetRootUnit() : nullptr;
    return root ? xmltest::DumpUnit(vcast<MkDataDSU>(root->FirstChild()), document->GetDTDModel()) : "-";
  }
  // Save As to `name` as markup, answering the DTD question (none: it is not asked); the text
  // written.
  std::string SaveAs(const std::string& name, std::optional<bool> withDTD) {
    OptionsQueries options(MkStyleQueries::kOptionSaveAsMarkup);
    script.ExpectChooser((folder / name).string());
    if (withDTD) script.ExpectYesNo("Generate XML DTD ?", *withDTD);
    // As the document's window saves it: its syntax writes the declarations the file holds.
    MkEddInfo* model = file ? file->GetDTDModel() : nullptr;
    MkDocSyntaxMgrXML syntax(nullptr, model ? model->GetDocSyntax() : nullptr, nullptr);
    SavingDocument doc(&syntax);
    EXPECT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, &doc), MkSaveResult::Saved);
    EXPECT_EQ(script.Verify(), "");
    return ScratchFolder::Read((folder / name).string());
  }
  // The saved file read by a file of its own.
  std::string ReadAgain(const std::string& name) {
    if (again) again->DestroySelf();
    again = vcast<MkXMLTextFile>(MkMultiFile::NewFileForType(MkFileTypeCode::kXMLText));
    if (!again) return "-";
    again->SetFileSpec((folder / name).string());
    try {
      again->Load();
    } catch (const vargumentError& e) {
      return std::string("not read: ") + e.Text() + "\n" + shell.Reports();
    }
    return TreeOf(again);
  }

  MkXMLTextFile* again = nullptr;
};

TEST_F(XMLRoundTrip, ASavedDocumentReadsBackAsTheSameDocument) {
  MkXMLTextFile* xml = Make("doc.xml", std::string("<?xml version=\"1.0\"?>\n") + kRoundTripDoctype + "\n" +
                                           kRoundTripBody);
  ASSERT_TRUE(xml);
  ASSERT_NO_THROW(xml->Load()) << shell.Reports();
  const std::string read = TreeOf(xml);
  // Only what the tags gave and what the DTD declares: no stand-in for an omitted attribute.
  EXPECT_EQ(read,
            "doc[version=1.0]{title{'T'} p[id=p1 align=left kind=plain]{'Hello ' ('' em{'world'}) ', ' &who; '.'}"
            " p[role= kind=note]{'See' ('' xref[linkend=p1]{#2013}) ' again'}}");
  for (bool withDTD : {false, true}) {
    const std::string name = withDTD ? "inline.xml" : "saved.xml";
    const std::string saved = SaveAs(name, withDTD);
    if (!withDTD) {
      // The same external subset, and the internal one as it was.
      EXPECT_EQ(saved.rfind(std::string("<?xml version = \"1.0\" ?>\n") + kRoundTripDoctype + "\r\n<doc", 0), 0u)
          << saved;
    }
    // Mixed content gets nothing added; element content a start tag a line.
    EXPECT_NE(saved.find("<p id = \"p1\" align = \"left\">Hello <em>world</em>, &who;.</p>"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\r\n<p role = \"\" kind = \"note\">See<xref linkend = \"p1\"/> again</p>"),
              std::string::npos)
        << saved;
    EXPECT_EQ(ReadAgain(name), read) << saved;
    ProgramRun run = Xmllint({"--noout", "--valid", "--nonet", (folder / name).string()});
    if (!run.started) continue;
    EXPECT_EQ(run.status, 0) << run.err << "\n" << saved;
  }
}

// A document read with a DTD named only by its system identifier, and none beside it that is
// read: the saved file names it the same way.
TEST_F(XMLRoundTrip, ASystemIdentifierIsKeptAndADocumentWithoutDoctypeGetsNone) {
  const struct {
    const char* prolog;
    const char* written;  // the start of the saved file
  } cases[] = {
      {"<!DOCTYPE doc SYSTEM 'doc.dtd'>", "<?xml version = \"1.0\" ?>\n<!DOCTYPE doc SYSTEM 'doc.dtd'>\r\n<doc"},
      {"<!DOCTYPE doc SYSTEM \"doc.dtd\"\n  >", "<?xml version = \"1.0\" ?>\n<!DOCTYPE doc SYSTEM \"doc.dtd\"\n  >\r\n<doc"},
      {"", "\r\n<doc"},
  };
  for (const auto& c : cases) {
    const std::string body = "<doc><title>T</title><p>x</p></doc>";
    if (file) file->DestroySelf();
    MkXMLTextFile* xml = Make("doc.xml", std::string(c.prolog) + "\n" + body);
    ASSERT_TRUE(xml);
    ASSERT_NO_THROW(xml->Load()) << shell.Reports();
    const std::string saved = SaveAs("saved.xml", false);
    EXPECT_EQ(saved.rfind(c.written, 0), 0u) << c.prolog << "\n" << saved;
    const std::string read = TreeOf(xml);
    EXPECT_EQ(ReadAgain("saved.xml"), read) << saved;
  }
}


// Reading an entity value replaces its character references: the text kept holds what they
// stood for, a '&' or '%' among it. Saved with the DTD written, each entity's literal reads back
// as the text it had, and a second save writes the same bytes; a reference to another entity
// stays a reference.
TEST_F(XMLRoundTrip, AnEntityValueIsSavedSoThatItReadsBackAsItsText) {
  const std::string doctype =
      "<!DOCTYPE doc [\n"
      "<!ELEMENT doc (title, p+)>\n<!ELEMENT title (#PCDATA)>\n<!ELEMENT p (#PCDATA)>\n"
      "<!ENTITY amp2 \"&#38;#38;\">\n"
      "<!ENTITY pct \"100&#37;\">\n"
      "<!ENTITY mix \"say &#34;hi&#34; &#38;#38; 'bye'\">\n"
      "<!ENTITY ref \"&amp2; and more\">\n"
      "<!ENTITY bare \"a &#38; b\">\n"
      "]>";
  const std::string body = "<doc><title>&amp2;</title><p>&pct; &mix; &ref;</p></doc>\n";
  const struct {
    const char* name;
    const char* text;      // as read
    const char* literal;   // as saved
  } entities[] = {
      {"amp2", "&#38;", "\"&#38;#38;\""},
      {"pct", "100%", "\"100&#37;\""},
      {"mix", "say \"hi\" &#38; 'bye'", "\"say &#34;hi&#34; &#38;#38; 'bye'\""},
      {"ref", "&amp2; and more", "\"&amp2; and more\""},
      {"bare", "a & b", "\"a &#38; b\""},
  };
  auto texts = [&](MkXMLTextFile* read) {
    std::string out;
    MkDataDoc* document = read ? read->GetFirstDocument() : nullptr;
    MkEddInfo* model = document ? document->GetDTDModel() : nullptr;
    MkDocEntSet* set = model ? model->GetDocEntSet() : nullptr;
    for (const auto& e : entities) {
      MkHandle name{std::string_view(e.name)};
      MkEntity* entity = set ? set->FindEntity(&name, MkEntity::kKindGeneral) : nullptr;
      MkHandle* text = entity ? entity->GetText() : nullptr;
      out += std::string(e.name) + "=" + (text && text->GetText() ? *text->GetText() : std::string("-")) + "\n";
    }
    return out;
  };
  std::string expected;
  for (const auto& e : entities) expected += std::string(e.name) + "=" + e.text + "\n";

  MkXMLTextFile* xml = Make("doc.xml", doctype + "\n" + body);
  ASSERT_TRUE(xml);
  ASSERT_NO_THROW(xml->Load()) << shell.Reports();
  ASSERT_EQ(texts(xml), expected);
  const std::string read = TreeOf(xml);
  const std::string saved = SaveAs("inline.xml", true);
  for (const auto& e : entities)
    EXPECT_NE(saved.find(std::string("<!ENTITY ") + e.name + " " + e.literal + ">"), std::string::npos)
        << e.name << "\n" << saved;
  EXPECT_EQ(ReadAgain("inline.xml"), read) << saved;
  EXPECT_EQ(texts(again), expected) << saved;
  // The file read back saves the same bytes.
  file->DestroySelf();
  file = again;
  again = nullptr;
  EXPECT_EQ(SaveAs("again.xml", true), saved);
  ProgramRun run = Xmllint({"--noout", "--nonet", (folder / "inline.xml").string()});
  if (!run.started) return;
  EXPECT_EQ(run.status, 0) << run.err << "\n" << saved;
}

// Whether the text is UTF-8 throughout, as an XML file without an encoding declaration must be.
bool IsUTF8(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    at += length;
  }
  return true;
}

// Character references from 128 to 255 are stored as one byte each, which alone is no UTF-8:
// the saved file writes such a byte as a reference again, keeps real UTF-8 as it is, and reads
// back as the same document, with its DTD written inline or not.
TEST_F(XMLRoundTrip, BytesThatAreNoUTF8AreSavedAsCharacterReferences) {
  const std::string doctype =
      "<!DOCTYPE doc PUBLIC \"-//VAREK//DTD Round Trip//EN\" \"doc.dtd\" [\n"
      "<!ENTITY eacute \"&#233;\">\n"
      "<!ATTLIST em lang CDATA \"caf&#233;\">\n"
      "]>";
  const std::string body =
      "<doc><title>caf&#233;</title>\n"
      "<p role=\"caf&#233; \xC3\xBC &#255;\">caf&#233; \xC3\xBC\xE2\x82\xAC &amp; &#xFF;<em>&eacute;</em></p>\n"
      "</doc>\n";
  MkXMLTextFile* xml = Make("doc.xml", "<?xml version=\"1.0\"?>\n" + doctype + "\n" + body);
  ASSERT_TRUE(xml);
  ASSERT_NO_THROW(xml->Load()) << shell.Reports();
  const std::string read = TreeOf(xml);
  // The tree holds the one byte each reference stands for.
  EXPECT_EQ(read,
            "doc[version=1.0]{title{'caf\xE9'} p[role=caf\xE9 \xC3\xBC \xFF kind=plain]"
            "{'caf\xE9 \xC3\xBC\xE2\x82\xAC ' &amp; ' \xFF' ('' em[lang=caf\xE9]{'' &eacute; ''})}}");
  for (bool withDTD : {false, true}) {
    const std::string name = withDTD ? "inline.xml" : "saved.xml";
    const std::string saved = SaveAs(name, withDTD);
    EXPECT_TRUE(IsUTF8(saved)) << saved;
    EXPECT_NE(saved.find("<title>caf&#233;</title>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<p role = \"caf&#233; \xC3\xBC &#255;\">caf&#233; \xC3\xBC\xE2\x82\xAC &amp; &#255;<em>"),
              std::string::npos)
        << saved;
    if (withDTD) {
      // The entity's text and the declared default are literals of the DTD written.
      EXPECT_NE(saved.find("<!ENTITY eacute \"&#233;\">"), std::string::npos) << saved;
      EXPECT_NE(saved.find("\"caf&#233;\""), std::string::npos) << saved;
    }
    EXPECT_EQ(ReadAgain(name), read) << saved;
    ProgramRun run = Xmllint({"--noout", "--nonet", (folder / name).string()});
    if (!run.started) continue;
    EXPECT_EQ(run.status, 0) << run.err << "\n" << saved;
  }
}

// Each byte string of the table, in a file as the editor writes it, reads as its bytes; saved,
// it is written the same way and reads back as the same document.
TEST_F(XMLRoundTrip, EachByteStringReadsBackAsItsBytes) {
  std::string body = "<doc>";
  // A document without a DTD: its elements are inferred as mixed content.
  std::string tree = "doc{''";
  for (const utf8cases::Case& c : utf8cases::kCases) {
    body += std::string("<p a=\"") + c.written + "\">" + c.written + "</p>";
    tree += std::string(" (p[a=") + c.bytes + "]{'" + c.bytes + "'})";
  }
  body += "</doc>";
  tree += "}";
  MkXMLTextFile* xml = Make("doc.xml", body);
  ASSERT_TRUE(xml);
  ASSERT_NO_THROW(xml->Load()) << shell.Reports();
  EXPECT_EQ(TreeOf(xml), tree);
  const std::string saved = SaveAs("saved.xml", false);
  EXPECT_TRUE(IsUTF8(saved)) << saved;
  for (const utf8cases::Case& c : utf8cases::kCases)
    EXPECT_NE(saved.find(std::string("<p a = \"") + c.written + "\">" + c.written + "</p>"), std::string::npos)
        << c.what << "\n" << saved;
  EXPECT_EQ(ReadAgain("saved.xml"), tree) << saved;
}

// A text XML can not hold (a control character the tree got from elsewhere) is refused when
// the document is saved as XML: the user is told which element holds it, and no file is written.
TEST_F(XMLRoundTrip, ATextXMLCanNotHoldIsRefusedAndNoFileIsWritten) {
  MkXMLTextFile* xml = Make("doc.xml", "<doc><p>x</p></doc>");
  ASSERT_TRUE(xml);
  ASSERT_NO_THROW(xml->Load()) << shell.Reports();
  // The text "x" of p, the one text of the document that is not empty.
  const auto textOf = [](auto& self, MkDataDSU* unit) -> MkDataText* {
    if (!unit) return nullptr;
    MkDataText* text = unit->FirstTextData();
    if (text && text->GetString() && *text->GetString() == "x") return text;
    for (std::int32_t i = 1; i <= unit->ChildCount(); ++i)
      if (MkDataText* found = self(self, vcast<MkDataDSU>(unit->ChildAt(i)))) return found;
    return nullptr;
  };
  MkDataText* text = textOf(textOf, xml->GetFirstDocument()->GetRootUnit());
  ASSERT_TRUE(text) << TreeOf(xml);
  text->SetChars("a\x01" "b", nullptr, true, false);
  OptionsQueries options(MkStyleQueries::kOptionSaveAsMarkup);
  script.ExpectChooser((folder / "saved.xml").string());
  script.ExpectYesNo("Generate XML DTD ?", false);
  script.ExpectMessage("The element \"p\" holds a control character (byte 1) that XML can not hold");
  EXPECT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Failed);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_FALSE(std::filesystem::exists(folder / "saved.xml"));
  EXPECT_EQ(ScratchFolder::Read((folder / "doc.xml").string()), "<doc><p>x</p></doc>");
}

// A document type declaration read with bytes XML can not hold (no UTF-8) is not written again
// as it was: the declarations are written from the model, and the file is well-formed XML that
// reads back as the same document.
TEST_F(XMLRoundTrip, ADoctypeReadWithBytesThatAreNoUTF8IsWrittenFromTheModel) {
  MkXMLTextFile* xml = Make("doc.xml", "<!DOCTYPE doc [<!ENTITY e \"caf\xE9\"><!ELEMENT doc (#PCDATA)>]><doc>&e;</doc>");
  ASSERT_TRUE(xml);
  ASSERT_NO_THROW(xml->Load()) << shell.Reports();
  const std::string read = TreeOf(xml);
  // No question: the declaration as read can not be written again.
  const std::string saved = SaveAs("saved.xml", std::nullopt);
  EXPECT_TRUE(IsUTF8(saved)) << saved;
  EXPECT_NE(saved.find("<!ENTITY e \"caf&#233;\">"), std::string::npos) << saved;
  EXPECT_EQ(ReadAgain("saved.xml"), read) << saved;
  ProgramRun run = Xmllint({"--noout", "--nonet", (folder / "saved.xml").string()});
  if (run.started) {
    EXPECT_EQ(run.status, 0) << run.err << "\n" << saved;
  }
}

// A reference to an entity declared nowhere fails a document without external markup; one that
// names an external subset is read with an entity the reader supplies. Saved with a DTD of its
// own, that entity is declared, so the file is well-formed and reads back as the same document;
// saved with its declaration as read, the file names the external subset still.
TEST_F(XMLRoundTrip, AnEntityTheReaderSuppliedIsDeclaredWhenSaved) {
  for (const bool withDTD : {true, false}) {
    SCOPED_TRACE(withDTD ? "with a DTD of its own" : "with the declaration as read");
    if (file) file->DestroySelf();
    file = nullptr;
    MkXMLTextFile* xml =
        Make("doc.xml", "<!DOCTYPE doc SYSTEM \"doc.dtd\"><doc><title>t</title><p>a &nowhere; b</p></doc>");
    ASSERT_TRUE(xml);
    ASSERT_NO_THROW(xml->Load()) << shell.Reports();
    const std::string read = TreeOf(xml);
    const std::string saved = SaveAs("saved.xml", withDTD);
    EXPECT_EQ(saved.find("<!ENTITY nowhere ") != std::string::npos, withDTD) << saved;
    EXPECT_NE(saved.find("&nowhere;"), std::string::npos) << saved;
    EXPECT_EQ(ReadAgain("saved.xml"), read) << saved;
    ProgramRun run = Xmllint({"--noout", "--nonet", (folder / "saved.xml").string()});
    if (run.started) {
      EXPECT_EQ(run.status, 0) << run.err << "\n" << saved;
    }
  }
}

// The entities a document's DTD declares are the DTD's; those the read makes for references to
// names declared nowhere are the file's own, one for all references to the name. Saved in the
// editor's own format and read again, each stays where it was, and the references with them.
TEST_F(XMLRoundTrip, TheEntitiesTheReadSuppliesAreTheFilesAndStayItsInTheOwnFormat) {
  MkXMLTextFile* xml = Make("doc.xml",
                            "<!DOCTYPE doc SYSTEM \"doc.dtd\" [<!ENTITY own \"Own\">]>"
                            "<doc><title>t &own;</title><p>a &nowhere; b &nowhere;</p></doc>");
  ASSERT_TRUE(xml);
  ASSERT_NO_THROW(xml->Load()) << shell.Reports();
  const std::string read = TreeOf(xml);
  EXPECT_EQ(read, "doc[version=1.0]{title{'t ' &own; ''} p[kind=plain]{'a ' &nowhere; ' b ' &nowhere;}}");
  MkHandle own{std::string_view("own")};
  MkHandle nowhere{std::string_view("nowhere")};
  // Where each stands: the model's first set, or the file's own.
  const auto where = [&](MkEditorFile* in, MkHandle* name) {
    MkEddInfo* model = in ? in->GetDTDModel() : nullptr;
    MkDocEntSet* sets = model ? model->GetDocEntSet() : nullptr;
    MkEntitySet* file = in ? in->GetEntitySet() : nullptr;
    std::string out;
    if (sets && sets->FindEntity(name, MkEntity::kKindGeneral)) out += "model ";
    MkIList* list = file ? file->ListForType(MkEntity::kTypeShorthand) : nullptr;
    int count = 0;
    for (std::int32_t p = 1; list && p <= list->Count(); ++p) count += *list->NameAt(p) == *name->GetText();
    if (list) out += std::to_string(count) + " in the file";
    return out;
  };
  EXPECT_EQ(where(xml, &own), "model 0 in the file");
  EXPECT_EQ(where(xml, &nowhere), "1 in the file");
  EXPECT_FALSE(xml->IsModified()) << "what the read supplied is no change";

  script.ExpectChooser((folder / "doc.vko").string());
  EXPECT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(script.Verify(), "");
  if (again) again->DestroySelf();
  again = nullptr;
  auto* stored = vcast<MkEditorFile>(MkMultiFile::NewFileForType(MkFileTypeCode::kEditorFile));
  ASSERT_TRUE(stored);
  stored->SetFileSpec((folder / "doc.vko").string());
  ASSERT_NO_THROW(stored->Load());
  MkDataDoc* document = stored->GetFirstDocument();
  MkDataDSU* root = document ? document->GetRootUnit() : nullptr;
  ASSERT_TRUE(root);
  // Its units not yet bound to the model's definitions, as a window binds them: the texts and
  // references as they were.
  EXPECT_EQ(xmltest::DumpUnit(vcast<MkDataDSU>(root->FirstChild()), document->GetDTDModel()),
            "?[version=1.0](?('t ' &own; '') ?[kind=plain]('a ' &nowhere; ' b ' &nowhere;))");
  EXPECT_EQ(where(stored, &own), "model 0 in the file");
  EXPECT_EQ(where(stored, &nowhere), "1 in the file");
  stored->DestroySelf();
}

}  // namespace
