// DocBook XML 4.5's example documents find their DTD as a user's would: through the editor's
// catalog by the public identifier, whatever the system identifier says; a URL alone is never
// fetched, so the user is asked for the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "dtd/MkPubCatMgr.h"
#include "tests/parser/PrologParseSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

namespace fs = std::filesystem;

class RealDTDFinding : public prologtest::PrologParseTest {
 protected:
  RealDTDFinding() {
    folder = (fs::temp_directory_path() / ("varek-realdtd-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
  }
  ~RealDTDFinding() override {
    parse.reset();
    MkPubCatMgr::SetGlobal(nullptr);
    catalog.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void UseCatalog(bool listsDocBook) {
    const std::string path = folder + "/catalog";
    if (listsDocBook) {
      testmaterial::WriteCatalog(path, {testmaterial::kDocBook45});
    } else {
      std::ofstream(path, std::ios::binary) << "";
    }
    catalog = std::make_unique<MkPubCatMgr>();
    catalog->Init();
    catalog->OpenCatalogAt(path);
    MkPubCatMgr::SetGlobal(catalog.get());
  }
  std::string folder;
  std::unique_ptr<MkPubCatMgr> catalog;
};

TEST_F(RealDTDFinding, TheExamplesFindDocBookThroughTheCatalogOrTheUser) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  const std::string dtd = testmaterial::PathOf(testmaterial::kDocBook45);
  const struct {
    const char* example;
    bool listed;
    bool asked;
  } cases[] = {
      {testmaterial::kDocBookExample, true, false},
      {testmaterial::kDocBookExampleBadSystemId, true, false},
      {testmaterial::kDocBookExample, false, true},
      {testmaterial::kDocBookExampleURLOnly, true, true},
  };
  for (const auto& c : cases) {
    UseCatalog(c.listed);
    const std::string path = testmaterial::PathOf(c.example);
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(text.empty()) << path;
    const std::size_t choosers = script.Choosers().size();
    if (c.asked) script.ExpectChooser(dtd);
    RunPrologFile(path, text);
    EXPECT_EQ(script.Choosers().size() - choosers, c.asked ? 1u : 0u) << c.example << " " << c.listed;
    // The DTD's own file was read: whatever is reported lies in it or in the document.
    EXPECT_EQ(shell.Reports().find("cannot be found or read"), std::string::npos) << shell.Reports();
    parse.reset();
    MkPubCatMgr::SetGlobal(nullptr);
    catalog.reset();
  }
}

}  // namespace
