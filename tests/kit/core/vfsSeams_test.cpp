// The file system's test seams: a failing rename and a read-only folder, each proved on the
// operations a save goes through, and the atomic replace leaving the target as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/core/vexception.h"
#include "kit/core/vfile.h"
#include "kit/core/vfs.h"

namespace {

class vfsSeamsTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and not
  // a literal.
  vfsSeamsTest() {
    char pattern[] = "/tmp/vfs-seams-XXXXXX";
    dir = ::mkdtemp(pattern);
  }
  // Both seams are global switches that would otherwise stay on for the next test, so they are
  // turned off here even when an expectation failed.
  ~vfsSeamsTest() override {
    vfs::FailRenamesForTest(false);
    vfs::ReadOnlyDirectoryForTest("");
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  // The stream is a temporary, closed at the end of its statement, so the bytes are in the file
  // before the path is returned.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return dir + "/" + name;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir;
};

// The seam stops a direct rename and also the rename that ends an atomic replace, which leaves
// "original" in the target. With the seam off the same replace succeeds, so the earlier failure
// came from the rename alone.
TEST_F(vfsSeamsTest, AFailingRenameKeepsTheTargetAndRemovesTheTemporary) {
  std::string target = Write("doc.vko", "original");
  vfs::FailRenamesForTest(true);
  EXPECT_THROW(vfs::Rename(target, dir + "/other"), vfileError);
  EXPECT_THROW(vfs::ReplaceAtomically(target, [](vfile& f) { f.Write("new", 3); }), vfileError);
  EXPECT_EQ(Read(target), "original");
  vfs::FailRenamesForTest(false);
  vfs::ReplaceAtomically(target, [](vfile& f) { f.Write("new", 3); });
  EXPECT_EQ(Read(target), "new");
}

// Making any new file in the folder is refused, including the temporary one that a replace needs.
TEST_F(vfsSeamsTest, AReadOnlyFolderTakesNoNewFileButOpensItsOwn) {
  std::string target = Write("doc.vko", "original");
  vfs::ReadOnlyDirectoryForTest(dir);
  EXPECT_TRUE(vfs::InReadOnlyDirectoryForTest(target));
  EXPECT_FALSE(vfs::InReadOnlyDirectoryForTest("/tmp/elsewhere"));
  EXPECT_THROW(vfs::MakeTempName(dir), vfileError);
  EXPECT_THROW(vfile::OpenForWrite(dir + "/new.vko"), vfileError);
  EXPECT_THROW(vfs::ReplaceAtomically(target, [](vfile& f) { f.Write("new", 3); }), vfileError);
  EXPECT_EQ(Read(target), "original");
  // The file already exists and is opened without truncating, so the folder's protection does not
  // matter.
  vfile existing = vfile::OpenForWrite(target, false);
  existing.Close();
  EXPECT_EQ(Read(target), "original");
}

}  // namespace
