// The public XML DTDs that users open documents against, read whole: each document names its
// DTD by the public identifier the editor's catalog lists, and opens with no error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "dtd/MkPubCatMgr.h"
#include "parser/MkSGMLErr.h"
#include "tests/parser/PrologParseSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

namespace fs = std::filesystem;

// Parses small documents, and one installed example, against the public XML DTDs and expects each
// parse to succeed with an empty error list and a root unit. UseCatalog writes a catalog into a
// scratch folder and installs it as the global one, so it has to run before the parse. The fixture
// owns that catalog, while the global pointer only borrows it.
class RealDTDs : public prologtest::PrologParseTest {
 protected:
  RealDTDs() {
    // The process id keeps test runs that overlap out of each other's folder.
    folder = (fs::temp_directory_path() / ("varek-realdtds-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
  }
  ~RealDTDs() override {
    // The parse goes first, while the catalog still exists, and the global pointer is cleared
    // before its object is destroyed, or it would dangle.
    parse.reset();
    MkPubCatMgr::SetGlobal(nullptr);
    catalog.reset();
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void UseCatalog() {
    const std::string path = folder + "/catalog";
    testmaterial::WriteCatalog(path, {testmaterial::kDocBook45, testmaterial::kXHTML10Strict,
                                      testmaterial::kXHTML10Transitional, testmaterial::kXHTML10Frameset,
                                      testmaterial::kXHTMLLatin1, testmaterial::kXHTMLSymbols,
                                      testmaterial::kXHTMLSpecial});
    catalog = std::make_unique<MkPubCatMgr>();
    catalog->Init();
    catalog->OpenCatalogAt(path);
    MkPubCatMgr::SetGlobal(catalog.get());
  }
  // "number@severity file:line" for every error of the parse, one a line.
  std::string ErrorsWhere() {
    std::string out;
    // The log counts from 1. A null log gives the same empty string as a log without error
    // records.
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      // No severity is filtered out, so even the mildest record makes the comparison with "" fail.
      if (error)
        out += std::to_string(error->GetNumber()) + "@" + std::to_string(error->GetSeverity()) + " line " +
               std::to_string(error->GetLine()) + "\n";
    }
    return out;
  }
  std::string folder;
  std::unique_ptr<MkPubCatMgr> catalog;
};

constexpr const char* kXHTMLHead =
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\"><head><title>T</title></head>";
// The references to eacute, mdash and euro resolve only when XHTML's entity sets are found and
// read too.
constexpr const char* kXHTMLBody =
    "<body><h1>A</h1><p>caf&eacute; &mdash; &euro; &lt;<em>b</em></p><ul><li>c</li></ul>"
    "<table width=\"100%\"><tr><td>d</td></tr></table></body></html>";

TEST_F(RealDTDs, DocumentsOpenAgainstTheXMLDTDsWithNoError) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  const struct {
    const char* publicId;
    std::string instance;
  } cases[] = {
      {testmaterial::kDocBook45.publicId,
       "<book><title>T</title><chapter><title>C</title><para>p</para>"
       "<itemizedlist><listitem><para>i</para></listitem></itemizedlist></chapter></book>"},
      {testmaterial::kXHTML10Strict.publicId, std::string(kXHTMLHead) + kXHTMLBody},
      {testmaterial::kXHTML10Transitional.publicId, std::string(kXHTMLHead) + kXHTMLBody},
      {testmaterial::kXHTML10Frameset.publicId,
       std::string(kXHTMLHead) + "<frameset cols=\"*,*\"><frame src=\"a.html\"/><frame src=\"b.html\"/>"
                                 "</frameset></html>"},
  };
  UseCatalog();
  for (const auto& c : cases) {
    // The root name lies between "<" and the first space or ">": "<html xmlns=..." and "<book>"
    // both stop at index 5, which leaves four characters, "html" or "book".
    const std::string root = c.instance.substr(1, c.instance.find_first_of(" >") - 1);
    // Nothing here writes an unused.dtd, so a document opens without error only if the public
    // identifier finds the DTD.
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " PUBLIC \"" + c.publicId + "\" \"unused.dtd\">\n" + c.instance;
    EXPECT_TRUE(RunPrologFile(folder + "/doc.xml", text)) << c.publicId << "\n" << shell.Reports();
    EXPECT_EQ(ErrorsWhere(), "") << c.publicId << "\n" << shell.Reports();
    EXPECT_TRUE(script.Choosers().empty()) << c.publicId;
    EXPECT_TRUE(document->GetRootUnit()) << c.publicId;
  }
}

// Its other examples find the same DTD the same way (the finding's own test): one is read whole.
TEST_F(RealDTDs, DocBooksOwnExampleOpensWithNoError) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  UseCatalog();
  for (const char* example : {testmaterial::kDocBookExample}) {
    const std::string path = testmaterial::PathOf(example);
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // An unreadable file gives an empty text; stopping here names the path instead of leaving a
    // puzzling parse failure.
    ASSERT_FALSE(text.empty()) << path;
    EXPECT_TRUE(RunPrologFile(path, text)) << example << "\n" << shell.Reports();
    EXPECT_EQ(ErrorsWhere(), "") << example << "\n" << shell.Reports();
    EXPECT_TRUE(document->GetRootUnit()) << example;
  }
}

}  // namespace
