// SGML text files read as the editor reads them. A file opened as an SGML text file (its type
// code, 10011) is read through the read cycle under the SGML grammar: an HTML 4.01 document with
// the HTML SGML declaration in front gets the tree its DTD implies, and saved as SGML reads back
// as the same tree. A file opened by its name ".sgm" is an XML text file and is read as XML.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dtd/MkEddInfo.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkUnitKinds.h"
#include "parser/MkSGMLTextFile.h"
#include "parser/MkXMLTextFile.h"
#include "tests/foundation/files/MkFileTestSupport.h"
#include "tests/parser/DeclarationParseSupport.h"
#include "tests/parser/HTMLDocumentSupport.h"
#include "tests/parser/ParseEngineSupport.h"
#include "tests/parser/SGMLDeclarationSupport.h"
#include "tests/parser/TestMaterialSupport.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

class SGMLTextFile : public parsetest::EngineTest {
 protected:
  SGMLTextFile() {
    veventQueue::Main().Drain();
    files.Init();
    MkFileManager::SetInstance(&files);
    grammars = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(grammars.get());
    folder = std::filesystem::temp_directory_path() / ("sgmltextfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~SGMLTextFile() override {
    if (file) file->DestroySelf();
    MkSyntaxInfoMgr::SetInstance(nullptr);
    MkFileManager::SetInstance(nullptr);
    std::filesystem::remove_all(folder);
  }
  // The file written, and a file object of the type code made for it.
  MkMultiFile* Make(const std::string& name, const std::string& text, std::int32_t typeCode) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    if (file) file->DestroySelf();
    file = MkMultiFile::NewFileForType(typeCode);
    EXPECT_TRUE(file);
    if (file) file->SetFileSpec(path);
    return file;
  }
  // Reads the file; true when the read completed.
  bool Load() {
    shell.log.reset();
    try {
      file->Load();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  std::string Tree() {
    auto* editor = vcast<MkEditorFile>(file);
    MkDataDoc* document = editor ? editor->GetFirstDocument() : nullptr;
    MkDataDSU* root = document ? document->GetRootUnit() : nullptr;
    return root ? xmltest::DumpUnit(vcast<MkDataDSU>(root->FirstChild()), document->GetDTDModel()) : "-";
  }
  std::int32_t CountOfKind(MkDataDSU* unit, std::int16_t kind) {
    if (!unit) return 0;
    std::int32_t count = unit->GetKind() == kind ? 1 : 0;
    for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) count += CountOfKind(vcast<MkDataDSU>(unit->ChildAt(i)), kind);
    return count;
  }
  std::string Errors() { return decltest::ErrorList(shell.log.get()); }

  parsetest::RecordingFiles files;
  MkOwner<MkSyntaxInfoMgr> grammars;
  std::filesystem::path folder;
  MkMultiFile* file = nullptr;
  std::string raised;
};

constexpr const char* kHTMLTree =
    "HTML{HEAD{TITLE{'Test'} STYLE[TYPE=text/css]{'p > b { color: red }'}} "
    "BODY{(H1{'Heading'}) (P[ALIGN=CENTER]{'First ' ('' B{'bold'}) ' and ' ('' A[HREF=x.html]{'link'})}) "
    "(P{'Second' INS{'inserted'}}) "
    "(UL[COMPACT=COMPACT]{(LI{'one'}) (LI{'two ' ('' EM{'em'})}) (LI{('' P{'para in li'})})}) "
    "(SCRIPT[TYPE=text/javascript]{'if (a < b && c) document.write(\"<p>no</p>\");'}) "
    "(P{'Last' ('' BR{#2013}) 'line\n'})}}";

TEST_F(SGMLTextFile, AFileOfTheSGMLTypeIsReadAsSGMLIntoTheTreeItsDTDImplies) {
  const struct {
    const char* declaration;
    const char* errors;
  } cases[] = {
      // With the HTML declaration in front: no quantity error, nor any other.
      {sgmltest::kHTMLDeclaration, ""},
      // Without it the reference quantities hold: "fontstyle" is longer than a name may be.
      {"", "2@1\n3@1\n2@1\n2@1\n"},
  };
  for (const auto& c : cases) {
    MkMultiFile* sgml = Make("page.sgm", std::string(c.declaration) + sgmltest::kHTMLShapedSubset +
                                             sgmltest::kHTMLInstance,
                             MkFileTypeCode::kSGMLText);
    ASSERT_TRUE(vcast<MkSGMLTextFile>(sgml));
    ASSERT_TRUE(Load()) << shell.Reports() << raised;
    EXPECT_EQ(Tree(), kHTMLTree);
    EXPECT_EQ(Errors(), c.errors) << shell.Reports();
    MkDataDoc* document = vcast<MkEditorFile>(sgml)->GetFirstDocument();
    ASSERT_TRUE(document && document->GetRootUnit());
    // The DTD model keeps the short reference set the parse's manager filled (empty here).
    ASSERT_TRUE(document->GetDTDModel());
    EXPECT_TRUE(document->GetDTDModel()->GetShortRefs());
    // STYLE in HEAD and INS in P stand where only an inclusion admits them.
    EXPECT_EQ(CountOfKind(document->GetRootUnit(), MkUnitKind::kIncludedElement), 2);
    EXPECT_EQ(files.heard[MkFileCmd::kReadComplete], 1);
    files.heard.clear();
  }
}

TEST_F(SGMLTextFile, AnSGMLFileOpenedByItsNameIsReadAsXML) {
  // ".sgm" names the second XML text kind (the application's name table maps it so).
  const std::string omitted = std::string(sgmltest::kHTMLShapedSubset) + sgmltest::kHTMLInstance;
  ASSERT_TRUE(vcast<MkXMLTextFile>(Make("page.sgm", omitted, MkFileTypeCode::kXMLTextAlt)));
  EXPECT_FALSE(Load()) << "SGML declarations are no XML";
  ASSERT_TRUE(vcast<MkXMLTextFile>(Make("page.sgm", "<HTML><P>one</P></HTML>", MkFileTypeCode::kXMLTextAlt)));
  ASSERT_TRUE(Load()) << shell.Reports() << raised;
  EXPECT_EQ(Tree(), "HTML{'' (P{'one'})}");
}

// Minimised tags keep the values the file's tags gave, which the parser stores as defaults are.
TEST_F(SGMLTextFile, ASavedSGMLFileReadsBackAsTheSameTree) {
  const std::string page = std::string(sgmltest::kHTMLDeclaration) + sgmltest::kHTMLShapedSubset +
                           sgmltest::kHTMLInstance;
  ASSERT_TRUE(vcast<MkSGMLTextFile>(Make("page.sgm", page, MkFileTypeCode::kSGMLText)));
  ASSERT_TRUE(Load()) << shell.Reports() << raised;
  ASSERT_EQ(Tree(), kHTMLTree);
  OptionsQueries options(MkStyleQueries::kOptionSaveAsMarkup);
  const std::string saved = (folder / "saved.sgm").string();
  script.ExpectChooser(saved);
  EXPECT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(script.Verify(), "");
  const std::string written = ScratchFolder::Read(saved);
  EXPECT_NE(written.find("<P ALIGN = \"CENTER\">First <B>bold</B> and <A HREF = \"x.html\">link</A>"),
            std::string::npos)
      << written;
  ASSERT_TRUE(vcast<MkSGMLTextFile>(Make("saved.sgm", written, MkFileTypeCode::kSGMLText)));
  ASSERT_TRUE(Load()) << shell.Reports() << raised << "\n" << written;
  EXPECT_EQ(Tree(), kHTMLTree) << written;
}

// Saved as SGML and read again, a file gives the same bytes at the next save: its document type
// declaration, kept as read, gains no line end per save, and a reference to an undeclared entity
// keeps the name the file gave it, with or without a default entity to stand in.
TEST_F(SGMLTextFile, ASavedSGMLFileSavesTheSameBytesAgain) {
  const struct {
    const char* text;
    const char* written;  // what the saved file holds
  } cases[] = {
      {"<!DOCTYPE d [<!ELEMENT d - - (#PCDATA)>]><d>a &nothing; b</d>", "<D>a &nothing; b</D>"},
      {"<!DOCTYPE d [<!ELEMENT d - - (#PCDATA)>]><d>text</d>", "<D>text</D>"},
      {"<!DOCTYPE d [<!ELEMENT d - - (#PCDATA)><!ENTITY #DEFAULT \"?\">]><d>a &nothing; b</d>",
       "<D>a &nothing; b</D>"},
  };
  OptionsQueries options(MkStyleQueries::kOptionSaveAsMarkup);
  for (const auto& c : cases) {
    ASSERT_TRUE(vcast<MkSGMLTextFile>(Make("page.sgm", c.text, MkFileTypeCode::kSGMLText)));
    ASSERT_TRUE(Load()) << shell.Reports() << raised;
    const std::string tree = Tree();
    std::string written[2];
    for (int save = 0; save < 2; ++save) {
      const std::string saved = (folder / ("saved" + std::to_string(save) + ".sgm")).string();
      script.ExpectChooser(saved);
      ASSERT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Saved) << c.text;
      ASSERT_EQ(script.Verify(), "");
      written[save] = ScratchFolder::Read(saved);
      ASSERT_TRUE(vcast<MkSGMLTextFile>(Make("read.sgm", written[save], MkFileTypeCode::kSGMLText)));
      ASSERT_TRUE(Load()) << shell.Reports() << raised << "\n" << written[save];
      EXPECT_EQ(Tree(), tree) << written[save];
    }
    EXPECT_NE(written[0].find(c.written), std::string::npos) << written[0];
    EXPECT_EQ(written[1], written[0]);
  }
}

}  // namespace

namespace {

// Saved as SGML, a document keeps the SGML declaration it was read under: the saved file reads
// back under it (with the reference quantities "fontstyle" would be a name too long).
TEST_F(SGMLTextFile, ASavedSGMLFileReadsBackUnderItsOwnDeclaration) {
  const std::string declaration = sgmltest::SGMLDeclaration("NAMELEN 32");
  const std::string page = declaration + sgmltest::kHTMLShapedSubset + sgmltest::kHTMLInstance;
  ASSERT_TRUE(vcast<MkSGMLTextFile>(Make("page.sgm", page, MkFileTypeCode::kSGMLText)));
  ASSERT_TRUE(Load()) << shell.Reports() << raised;
  ASSERT_EQ(Errors(), "");
  OptionsQueries options(MkStyleQueries::kOptionSaveAsMarkup);
  std::string written[2];
  for (int save = 0; save < 2; ++save) {
    const std::string saved = (folder / ("saved" + std::to_string(save) + ".sgm")).string();
    script.ExpectChooser(saved);
    ASSERT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Saved);
    ASSERT_EQ(script.Verify(), "");
    written[save] = ScratchFolder::Read(saved);
    ASSERT_TRUE(vcast<MkSGMLTextFile>(Make("read.sgm", written[save], MkFileTypeCode::kSGMLText)));
    ASSERT_TRUE(Load()) << shell.Reports() << raised << "\n" << written[save];
    EXPECT_EQ(Errors(), "") << written[save];
    EXPECT_EQ(Tree(), kHTMLTree) << written[save];
  }
  EXPECT_EQ(written[0].rfind("<!SGML \"ISO 8879:1986\"", 0), 0u) << written[0];
  EXPECT_EQ(written[1], written[0]);
}

// Written as XML, an SGML document gets a document type declaration in XML's delimiters, and the
// XML reads back as the same document: an element that an inclusion exception reaches is declared
// ANY, which admits the included elements where they stand.
TEST_F(SGMLTextFile, AnSGMLDocumentWrittenAsXMLReadsBackAsTheSameTree) {
  const std::string page = std::string(sgmltest::kHTMLDeclaration) + sgmltest::kHTMLShapedSubset +
                           sgmltest::kHTMLInstance;
  ASSERT_TRUE(vcast<MkSGMLTextFile>(Make("page.sgm", page, MkFileTypeCode::kSGMLText)));
  ASSERT_TRUE(Load()) << shell.Reports() << raised;
  // No question: the document type declaration an SGML document was read with is no XML, so the
  // DTD is always written.
  const std::string xml = (folder / "page.xml").string();
  script.ExpectChooser(xml);
  vcast<MkEditorFile>(file)->Generate(MkOutputCode::kXML, nullptr, nullptr);
  EXPECT_EQ(script.Verify(), "");
  const std::string written = ScratchFolder::Read(xml);
  EXPECT_NE(written.find("<!DOCTYPE HTML"), std::string::npos) << written;
  EXPECT_NE(written.find("<!ELEMENT HEAD\tANY\t>"), std::string::npos) << written;
  EXPECT_NE(written.find("<P>Last<BR/>line"), std::string::npos) << "XML's delimiters\n" << written;
  ASSERT_TRUE(vcast<MkXMLTextFile>(Make("page.xml", written, MkFileTypeCode::kXMLText)));
  ASSERT_TRUE(Load()) << shell.Reports() << raised << "\n" << written;
  const std::string tree = Tree();
  // The elements, attributes and text of the SGML document, in XML's tree (references to the
  // predefined entities, no groups of SGML's own).
  EXPECT_NE(tree.find("STYLE[TYPE=text/css]{'p ' &gt; ' b { color: red }'}"), std::string::npos) << tree;
  EXPECT_NE(tree.find("(P{'Last' (BR{#2013}) 'line\n'})"), std::string::npos) << tree;
  // Written as XML again and read, it is the same document.
  const std::string again = (folder / "again.xml").string();
  script.ExpectChooser(again);
  script.ExpectYesNo("Generate XML DTD ?", true);
  vcast<MkEditorFile>(file)->Generate(MkOutputCode::kXML, nullptr, nullptr);
  EXPECT_EQ(script.Verify(), "");
  const std::string second = ScratchFolder::Read(again);
  ASSERT_TRUE(vcast<MkXMLTextFile>(Make("again.xml", second, MkFileTypeCode::kXMLText)));
  ASSERT_TRUE(Load()) << shell.Reports() << raised << "\n" << second;
  EXPECT_EQ(Tree(), tree) << second;
}

}  // namespace
