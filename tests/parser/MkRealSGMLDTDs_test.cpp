// The public SGML DTDs read whole under the SGML grammar: each document names its DTD by the
// public identifier the editor's catalog lists, the DTD's marked sections, comments between
// parameters and entity sets are read, and the parse ends with no fatal error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dtd/MkPubCatMgr.h"
#include "foundation/files/MkMultiFile.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkPrologErrors.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/parser/DeclarationParseSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace decltest;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SGMLDTDCase {
  const char* name;
  std::vector<testmaterial::PublicFile> catalog;  // the first names the document's DTD
  bool withDeclaration;                           // the HTML SGML declaration in front
  const char* instance;
  const char* element;  // and its model as the DTD declares it
  const char* model;
};

class RealSGMLDTDs : public SGMLDeclParse {
 protected:
  RealSGMLDTDs() {
    folder = (fs::temp_directory_path() / ("varek-realsgml-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
  }
  ~RealSGMLDTDs() override {
    parse.reset();
    MkPubCatMgr::SetGlobal(nullptr);
    catalog.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void UseCatalog(const std::vector<testmaterial::PublicFile>& entries) {
    MkPubCatMgr::SetGlobal(nullptr);
    catalog.reset();
    const std::string path = folder + "/catalog";
    testmaterial::WriteCatalog(path, entries);
    catalog = std::make_unique<MkPubCatMgr>();
    catalog->Init();
    catalog->OpenCatalogAt(path);
    MkPubCatMgr::SetGlobal(catalog.get());
  }
  // The SGML parse of the text of a file at `path`, which it reads as its main entity.
  bool RunFile(const std::string& path, const std::string& text) {
    shell.log.reset();
    parse.reset();
    mainFile = MkMake<MkMultiFile, MkEnd::Delete>();
    mainFile->SetFileSpec(path);
    parse = MkMake<MkParseMgrSGML>();
    MemoryStream stream(text);
    parse->SetUp(mainFile.get(), &stream, MkParseMgr::kSGML);
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  // The errors of the parse but those of names longer than the reference concrete syntax
  // allows: the HTML SGML declaration raises that limit.
  std::string ErrorsButNameLengths() {
    std::string out;
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (!error || error->GetNumber() == MkDeclError::kNameTooLong ||
          error->GetNumber() == MkPrologError::kParamEntityNameTooLong)
        continue;
      out += std::to_string(error->GetNumber()) + "@" + std::to_string(error->GetSeverity()) + " line " +
             std::to_string(error->GetLine()) + "\n";
    }
    return out;
  }

  void ReadEach(const std::vector<SGMLDTDCase>& cases) {
    for (const SGMLDTDCase& c : cases) {
      UseCatalog(c.catalog);
      const std::string root = std::string(c.instance).substr(1, std::string(c.instance).find('>') - 1);
      std::string text = c.withDeclaration ? FileText(testmaterial::PathOf(testmaterial::kHTML401Declaration)) : "";
      text += "<!DOCTYPE " + root + " PUBLIC \"" + c.catalog.front().publicId + "\">\n" + c.instance + "\n";
      EXPECT_TRUE(RunFile(folder + "/doc.sgml", text)) << c.name << "\n" << shell.Reports();
      EXPECT_EQ(Fatal(), nullptr) << c.name;
      EXPECT_EQ(ErrorsButNameLengths(), "") << c.name << "\n" << shell.Reports();
      EXPECT_TRUE(script.Choosers().empty()) << c.name;
      EXPECT_EQ(Describe(c.element), c.model) << c.name;
    }
  }

  std::string folder;
  MkOwner<MkMultiFile, MkEnd::Delete> mainFile;
  std::unique_ptr<MkPubCatMgr> catalog;
};

constexpr const char* kHTMLDocument = "<HTML><HEAD><TITLE></TITLE></HEAD><BODY><P></P></BODY></HTML>";
constexpr const char* kFramesetDocument = "<HTML><HEAD><TITLE></TITLE></HEAD><FRAMESET><FRAME></FRAMESET></HTML>";

TEST_F(RealSGMLDTDs, TheHTML401DTDsReadWithNoFatalError) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  using namespace testmaterial;
  const std::vector<PublicFile> entities = {kHTMLLatin1, kHTMLSymbols, kHTMLSpecial};
  auto with = [&](std::vector<PublicFile> dtds) {
    dtds.insert(dtds.end(), entities.begin(), entities.end());
    return dtds;
  };
  ReadEach({
               // sgml-data's, with the declaration it ships and its entity sets through the catalog.
               {"strict", with({kHTML401Strict}), true, kHTMLDocument, "HTML", "4/2100{HEAD BODY}"},
               {"transitional", with({kHTML401Transitional}), true, kHTMLDocument, "CENTER",
                "10/2000{(5/2300{P H1 H2 H3 H4 H5 H6 UL OL DIR MENU PRE DL DIV CENTER NOSCRIPT NOFRAMES "
                "BLOCKQUOTE FORM ISINDEX HR TABLE FIELDSET ADDRESS TT I B U S STRIKE BIG SMALL EM STRONG DFN "
                "CODE SAMP KBD VAR CITE ABBR ACRONYM A IMG APPLET OBJECT FONT BASEFONT BR SCRIPT MAP Q SUB SUP "
                "SPAN BDO IFRAME INPUT SELECT TEXTAREA LABEL BUTTON})*}"},
               // The frameset DTD switches a marked section of the transitional one.
               {"frameset", with({kHTML401Frameset, kHTML401Transitional}), true, kFramesetDocument, "HTML",
                "4/2100{HEAD FRAMESET}"},
               // w3c-sgml-lib's, whose entity sets are found beside them.
               {"w3c strict", {kW3CHTML401Strict}, false, kHTMLDocument, "TABLE",
                "4/2100{CAPTION? (4/2300{COL* COLGROUP*}) THEAD? TFOOT? TBODY+}"},
               {"w3c transitional", {kW3CHTML401Transitional}, false, kHTMLDocument, "HTML", "4/2100{HEAD BODY}"},
               {"w3c frameset", {kW3CHTML401Frameset, kW3CHTML401Transitional}, false, kFramesetDocument,
                "FRAMESET", "4/2200{(4/2300{FRAMESET FRAME})+ NOFRAMES?}"},
           });
}

TEST_F(RealSGMLDTDs, TheLinuxDocDTDReadsWithNoFatalError) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  VAREK_SKIP_WITHOUT_LINUXDOC();
  using namespace testmaterial;
  ReadEach({
                      {"linuxdoc 96",
                       {kLinuxDoc96, kISODiacriticalSGML, kISOGreek3SGML, kISOLatin1SGML, kISONumericSGML,
                        kISOPublishingSGML},
                       false,
                       "<LINUXDOC><NOTES><P></P></NOTES></LINUXDOC>",
                       "NOTES",
                       "4/2100{TITLE? P+}"},
                  });
}

}  // namespace
