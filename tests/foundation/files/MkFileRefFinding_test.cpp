// Where the file an external entity's identifier names is found: a file: URL or an absolute path
// as that local file, a relative identifier beside the referring entity's file before the
// current and the program's directory, and any other URL never.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/MkFileRef.h"
#include "kit/core/vfs.h"

namespace {

namespace fs = std::filesystem;

class FileRefFinding : public ::testing::Test {
 protected:
  FileRefFinding() {
    root = (fs::temp_directory_path() / ("varek-finding-" + std::to_string(::getpid()))).string();
    fs::create_directories(root + "/beside");
    fs::create_directories(root + "/current");
    fs::create_directories(root + "/with space");
    for (const char* name : {"/beside/both.dtd", "/current/both.dtd", "/current/cwd.dtd", "/with space/a b.dtd"})
      std::ofstream(root + name) << "x";
    previous = vfs::CurrentDirectory();
    vfs::SetCurrentDirectory(root + "/current");
  }
  ~FileRefFinding() override {
    vfs::SetCurrentDirectory(previous);
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string root;
  std::string previous;
};

TEST_F(FileRefFinding, TheIdentifierIsALocalFileOrNothing) {
  const struct {
    std::string identifier;
    std::string beside;
    std::string found;  // empty: nothing
  } cases[] = {
      {root + "/beside/both.dtd", "", root + "/beside/both.dtd"},
      {root + "/beside/none.dtd", "", ""},
      {"file://" + root + "/beside/both.dtd", "", root + "/beside/both.dtd"},
      {"file:" + root + "/beside/both.dtd", "", root + "/beside/both.dtd"},
      {"FILE://localhost" + root + "/beside/both.dtd", "", root + "/beside/both.dtd"},
      {"file://" + root + "/with%20space/a%20b.dtd", "", root + "/with space/a b.dtd"},
      {"file://elsewhere" + root + "/beside/both.dtd", "", ""},
      // Beside the referring entity first, then the current directory.
      {"both.dtd", root + "/beside", root + "/beside/both.dtd"},
      {"cwd.dtd", root + "/beside", root + "/current/cwd.dtd"},
      {"both.dtd", "", root + "/current/both.dtd"},
      {"none.dtd", root + "/beside", ""},
      // Never fetched, even when a local file of the name exists.
      {"http://example.org/both.dtd", root + "/beside", ""},
      {"https://example.org/cwd.dtd", "", ""},
      {"ftp:both.dtd", root + "/beside", ""},
      {"", root + "/beside", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MkFileRef::FindEntityFile(c.identifier, c.beside), c.found) << c.identifier;
}

}  // namespace
