// The test material: every DTD, entity set and example the parser's tests use is where the
// build's setting says, and the catalog the helper writes is one the editor's catalog manager
// reads, resolving each identifier to its file without asking.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(TestMaterial, EveryFileIsWhereTheSettingSays) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  for (const testmaterial::PublicFile& file : testmaterial::kPublicFiles) {
    // The skip above looks only at the packages' folder, while kLinuxDoc96 has a root of its own,
    // so a build that sets just VAREK_TEST_MATERIAL fails here for that entry. Going on to the
    // next file avoids testing a path that PathOf would build from an empty folder.
    if (testmaterial::Folder(file.root).empty()) {
      ADD_FAILURE() << file.publicId << ": the build names no folder for it";
      continue;
    }
    EXPECT_TRUE(fs::is_regular_file(testmaterial::PathOf(file))) << file.publicId << ": " << testmaterial::PathOf(file);
  }
  // The examples are bare paths without a root, so PathOf takes its default, the packages' folder.
  for (const char* example : testmaterial::kExamples)
    EXPECT_TRUE(fs::is_regular_file(testmaterial::PathOf(example))) << testmaterial::PathOf(example);
}

class MaterialCatalog : public ::testing::Test {
 protected:
  MaterialCatalog() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("varek-material-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  ~MaterialCatalog() override {
    // With an error_code, remove_all reports a failure through it instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  vscriptedInteraction script;
  // Declared after the script it refers to, so it is constructed later and destroyed first.
  vscriptedInteraction::Scope scope{script};
};

TEST_F(MaterialCatalog, TheCatalogWrittenIsReadByTheEditorsCatalog) {
  const std::string path = (folder / "catalog").string();
  testmaterial::WriteCatalog(path, {testmaterial::kDocBook45, testmaterial::kISOLatin1XML});
  // Binary mode keeps the CR LF pairs as they were written.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The line format is spelled out here rather than built with CatalogLine, so a change to that
  // helper's quoting or line ends shows up as a difference.
  EXPECT_EQ(bytes, "PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" \"" +
                       testmaterial::PathOf("xml/docbook/schema/dtd/4.5/docbookx.dtd") +
                       "\"\r\nPUBLIC \"ISO 8879:1986//ENTITIES Added Latin 1//EN//XML\" \"" +
                       testmaterial::PathOf("xml/entities/xml-iso-entities-8879.1986/ISOlat1.ent") + "\"\r\n");
  auto manager = std::make_unique<MkPubCatMgr>();
  manager->Init();
  manager->OpenCatalogAt(path);
  for (const testmaterial::PublicFile& entry : {testmaterial::kDocBook45, testmaterial::kISOLatin1XML}) {
    MkHandle id{std::string_view(entry.publicId)};
    MkHandle* file = manager->ResolvePublicId(&id);
    ASSERT_TRUE(file && file->GetText()) << entry.publicId;
    EXPECT_EQ(*file->GetText(), testmaterial::PathOf(entry));
  }
  // The manager goes before the check, so that anything asked during its destruction would count
  // too.
  manager.reset();
  EXPECT_EQ(script.Verify(), "") << "nothing was asked";
}

}  // namespace
