// Paths, open files and the file system: 1-based seeks, end of data by
// count, unique temporary files and the atomic replace of a save.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "kit/core/vexception.h"
#include "kit/core/vfile.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"

namespace {
namespace fs = std::filesystem;

// Reads bytes without translation and without skipping white space, so contents can be compared
// exactly. A file that cannot be opened gives an empty text, not an error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates or overwrites the file. The temporary stream closes at the end of the statement, so the
// bytes can be read back at once.
void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Gives bare names in a set, so a comparison does not depend on directory order. The tests use it
// to show that no temporary file stays behind.
std::set<std::string> Listing(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

class vfsFileTest : public ::testing::Test {
 protected:
  // Every test gets its own directory. This is done in SetUp because a fatal assertion cannot be
  // used in a constructor; mkdtemp writes the final name into the array.
  void SetUp() override {
    char pattern[] = "/tmp/vfs_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  // Turns the write failure off for the next test and gives the owner full rights back before
  // deleting. The calls with an error code do not throw, so a failed cleanup does not hide the
  // test's own result.
  void TearDown() override {
    vfile::FailWritesForTest(false);
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }
  std::string In(const std::string& name) const { return vpath::Join(dir, name); }
  std::string dir;
};

// Root passes every permission check; to see a refusal the test takes the
// effective identity of "nobody" for a moment.
class Unprivileged {
 public:
  // Changes just the effective identity; the real one stays root, which is what allows the
  // destructor to switch back.
  Unprivileged() {
    if (::geteuid() == 0) switched = ::seteuid(65534) == 0;
  }
  // Restores root only if this object gave it up. As a local of the test it goes before TearDown
  // runs, so the cleanup has its rights again.
  ~Unprivileged() {
    if (switched) (void)!::seteuid(0);
  }
  // Also true for an ordinary user who never switched. It is false when root could not be dropped,
  // and such a test skips itself.
  bool Ok() const { return ::geteuid() != 0; }

 private:
  bool switched = false;
};

// ---- path texts

struct PathCase {
  const char* path;
  const char* last;
  const char* directory;
};

// The two functions treat the backslash differently. LastPart cuts after either separator, so the
// fifth case gives "x.sgm"; DirectoryPart knows only the slash, so the same path has an empty
// directory. The slash before the name is dropped, except for "/top", where it is the whole
// directory.
TEST(vpathTest, SplitsPaths) {
  const PathCase cases[] = {
      {"/home/u/report.final.xml", "report.final.xml", "/home/u"},
      {"docs/a.sgm", "a.sgm", "docs"},
      {"plain", "plain", ""},
      {"/top", "top", "/"},
      {"C:\\docs\\x.sgm", "x.sgm", ""},  // the other platform's separator
      {"a\\b/c.tpl", "c.tpl", "a\\b"},
      {"dir/", "", "dir"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vpath::LastPart(c.path), c.last) << c.path;
    EXPECT_EQ(vpath::DirectoryPart(c.path), c.directory) << c.path;
  }
}

// A slash is put in only where the directory does not already end in one, and an empty directory
// adds nothing, so the name stays relative.
TEST(vpathTest, Joins) {
  EXPECT_EQ(vpath::Join("", "catalog"), "catalog");
  EXPECT_EQ(vpath::Join("/", "catalog"), "/catalog");
  EXPECT_EQ(vpath::Join("/opt/varek", "catalog"), "/opt/varek/catalog");
  EXPECT_EQ(vpath::Join("/opt/varek/", "catalog"), "/opt/varek/catalog");
}

// ---- directories

TEST(vfsTest, ProgramDirectoryHoldsTheRunningProgram) {
  std::string directory = vfs::ProgramDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.front(), '/');
  // Both sides are made canonical, so a symbolic link on the way to the program does not count as
  // a difference.
  EXPECT_EQ(fs::canonical("/proc/self/exe").parent_path().string(), fs::canonical(directory).string());
}

// The current directory belongs to the whole process, so it is saved first and set back before the
// test goes on. A failed change raises and leaves the directory as it was.
TEST_F(vfsFileTest, CurrentDirectoryFollowsSet) {
  std::string before = vfs::CurrentDirectory();
  vfs::SetCurrentDirectory(dir);
  EXPECT_EQ(fs::canonical(vfs::CurrentDirectory()), fs::canonical(dir));
  Spit("here.txt", "x");  // relative paths now land in `dir`
  EXPECT_TRUE(vfs::Exists(In("here.txt")));
  vfs::SetCurrentDirectory(before);
  EXPECT_THROW(vfs::SetCurrentDirectory(In("missing")), vfileError);
  EXPECT_EQ(vfs::CurrentDirectory(), before);
}

// ---- open files

TEST_F(vfsFileTest, OpensReadWriteWhenItCan) {
  Spit(In("a.xml"), "abc");
  vfile file = vfile::Open(In("a.xml"));
  EXPECT_TRUE(file.IsOpen());
  EXPECT_FALSE(file.IsReadOnly());
  // The path is compared in canonical form because the temporary directory may itself be reached
  // through a link.
  EXPECT_EQ(fs::path(file.AbsolutePath()), fs::canonical(In("a.xml")));
}

// Open tries for reading and writing and falls back to reading when writing is refused. Reads then
// work, and a write raises.
TEST_F(vfsFileTest, WriteProtectedFileOpensReadOnly) {
  Spit(In("locked.xml"), "abc");
  fs::permissions(In("locked.xml"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // mkdtemp gives the directory to its owner alone; without this the other identity could not
  // reach the file at all, and the open would fail for the wrong reason.
  fs::permissions(dir, fs::perms::all);
  // The identity changes after the files are set up, because the preparation needs the owner's
  // rights.
  Unprivileged nobody;
  if (!nobody.Ok()) GTEST_SKIP() << "cannot drop root";
  vfile file = vfile::Open(In("locked.xml"));
  EXPECT_TRUE(file.IsReadOnly());
  char byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 1u);
  EXPECT_EQ(byte, 'a');
  EXPECT_THROW(file.Write("x", 1), vfileError);
}

// A FIFO or a device has no end to read to: it is refused at once, never waited on.
TEST_F(vfsFileTest, OpenFailuresRaiseNamingThePath) {
  fs::create_directory(In("sub"));
  ASSERT_EQ(::mkfifo(In("pipe").c_str(), 0666), 0);
  // A missing file, a directory, a pipe and a device all have to raise, and the error must carry
  // the path exactly as it was passed in.
  for (const std::string& path : {In("missing.xml"), In("sub"), In("pipe"), std::string("/dev/null")}) {
    try {
      vfile::Open(path);
      ADD_FAILURE() << path << " opened";
    } catch (const vfileError& e) {
      EXPECT_EQ(e.Path(), path);
      EXPECT_FALSE(e.Reason().empty());
    }
  }
}

TEST_F(vfsFileTest, ReadWholeGivesEveryByteOrRaisesWithTheReason) {
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // The bytes also include 0xFF and a line end, which must come back unchanged.
  const std::string bytes("a\0b\xFF\r\n", 6);
  Spit(In("data"), bytes);
  EXPECT_EQ(vfs::ReadWhole(In("data")), bytes);
  Spit(In("empty"), "");
  EXPECT_EQ(vfs::ReadWhole(In("empty")), "");
  fs::create_directory(In("sub"));
  ASSERT_EQ(::mkfifo(In("pipe").c_str(), 0600), 0);
  // The reasons are matched as parts of the text. The last path is one that opens but fails when
  // read from its start, so it reaches the error of the read and not of the open.
  const struct {
    std::string path;
    const char* reason;
  } refusals[] = {
      {In("missing"), "No such file or directory"},
      {In("sub"), "Is a directory"},
      {In("pipe"), "not a regular file"},  // and it does not wait for a writer
      {"/proc/self/mem", "read failed"},
  };
  for (const auto& c : refusals) {
    try {
      vfs::ReadWhole(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const vfileError& e) {
      EXPECT_EQ(e.Path(), c.path);
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
    }
  }
}

// Byte 0xFF sits in the data on purpose: it is data, the end comes by count.
TEST_F(vfsFileTest, SeekIsOneBasedAndEndIsByCount) {
  // The literal is split after \xff because C, D, E and F are hexadecimal digits and would be
  // taken into the escape.
  const std::string bytes = std::string("A\xff" "CDEFGHI\xff", 10);
  Spit(In("d.bin"), bytes);
  vfile file = vfile::Open(In("d.bin"));
  EXPECT_EQ(file.Size(), 10);

  struct Step {
    std::int64_t seek;
    std::size_t ask;
    std::string got;
    std::int64_t positionAfter;
  };
  // Seek counts from 1 and Position is the offset from 0. Seeking to 5 gives position 4, reading
  // two bytes gives "EF", and the position is then 6. Seeking to 11 stands just past the ten
  // bytes, where a read returns nothing and does not move.
  const Step steps[] = {
      {1, 3, std::string("A\xff" "C"), 3},
      {5, 2, "EF", 6},
      {2, 1, "\xff", 2},
      {10, 5, "\xff", 10},  // short count: the end of the data
      {11, 4, "", 10},
  };
  for (const auto& step : steps) {
    file.Seek(step.seek);
    EXPECT_EQ(file.Position(), step.seek - 1);
    // Filled with a known mark so that a byte written by an empty read would show.
    char buffer[8] = {'?', '?', '?', '?', '?', '?', '?', '?'};
    std::size_t got = file.Read(buffer, step.ask);
    EXPECT_EQ(std::string(buffer, got), step.got) << "seek " << step.seek;
    EXPECT_EQ(file.Position(), step.positionAfter) << "seek " << step.seek;
    if (got == 0) {
      EXPECT_EQ(buffer[0], '?');  // nothing planted at the end
    }
  }
  // Positions begin at 1, so 0 is refused and not taken as the start.
  EXPECT_THROW(file.Seek(0), vfileError);
}

// Reading and writing share one position, and no seek is needed between them. After "AB" is read,
// "xy" replaces "CD" and the next read gives "EF". Seeking to 9, just past the eight bytes, lets
// the write extend the file to 10.
TEST_F(vfsFileTest, ReadsAndWritesMixOnOneHandle) {
  Spit(In("m.bin"), "ABCDEFGH");
  vfile file = vfile::Open(In("m.bin"));
  char buffer[8];
  ASSERT_EQ(file.Read(buffer, 2), 2u);
  file.Write("xy", 2);  // at offset 2
  EXPECT_EQ(file.Read(buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "EF");
  file.Seek(9);
  file.Write("IJ", 2);
  EXPECT_EQ(file.Size(), 10);
  file.Seek(1);
  char all[16];
  // Both arguments are evaluated before the string is built, so the buffer is already filled when
  // it is copied.
  EXPECT_EQ(std::string(all, file.Read(all, sizeof all)), "ABxyEFGHIJ");
  // Closed first, so that the contents are checked from the file itself through a separate stream.
  file.Close();
  EXPECT_EQ(Slurp(In("m.bin")), "ABxyEFGHIJ");
}

// With false the old contents stay, and a missing file is still created; without it the file is
// emptied as soon as it is opened.
TEST_F(vfsFileTest, OpenForWriteTruncatesUnlessAsked) {
  Spit(In("t.txt"), "old contents");
  vfile::OpenForWrite(In("t.txt"), false).Close();
  EXPECT_EQ(Slurp(In("t.txt")), "old contents");
  vfile file = vfile::OpenForWrite(In("t.txt"));
  EXPECT_EQ(file.Size(), 0);
  file.Write("new", 3);
  file.Close();
  EXPECT_EQ(Slurp(In("t.txt")), "new");
  vfile::OpenForWrite(In("created.txt"), false).Close();
  EXPECT_TRUE(vfs::Exists(In("created.txt")));
}

// Both files hold the same byte, so equal contents do not make them the same file, while a
// differently written path to one file does. A missing path or a closed handle answers false and
// does not raise.
TEST_F(vfsFileTest, IsOpenOnComparesFilesNotTexts) {
  Spit(In("a.xml"), "a");
  Spit(In("b.xml"), "a");
  vfile file = vfile::Open(In("a.xml"));
  EXPECT_TRUE(file.IsOpenOn(In("a.xml")));
  EXPECT_TRUE(file.IsOpenOn(dir + "/./a.xml"));
  EXPECT_FALSE(file.IsOpenOn(In("b.xml")));
  EXPECT_FALSE(file.IsOpenOn(In("missing.xml")));
  file.Close();
  EXPECT_FALSE(file.IsOpenOn(In("a.xml")));
}

// Removing or renaming something that is not there raises, so a caller cannot take it for success.
TEST_F(vfsFileTest, RemoveAndRename) {
  Spit(In("a"), "1");
  vfs::Rename(In("a"), In("b"));
  EXPECT_FALSE(vfs::Exists(In("a")));
  EXPECT_EQ(Slurp(In("b")), "1");
  vfs::Remove(In("b"));
  EXPECT_FALSE(vfs::Exists(In("b")));
  EXPECT_THROW(vfs::Remove(In("b")), vfileError);
  EXPECT_THROW(vfs::Rename(In("b"), In("c")), vfileError);
}

// ---- temporary files

TEST_F(vfsFileTest, TemporaryNamesNeverCollide) {
  // A name is the letter s, five varying characters and ".xxx", ten in all. The directory must
  // hold as many files as there are names, because the file is created together with its name and
  // so reserves it.
  std::set<std::string> names;
  for (int i = 0; i < 2000; ++i) {
    std::string path = vfs::MakeTempName(dir);
    ASSERT_TRUE(names.insert(path).second) << path;
    std::string name = vpath::LastPart(path);
    ASSERT_EQ(name.size(), 10u) << name;
    EXPECT_EQ(name.front(), 's');
    EXPECT_EQ(name.substr(6), ".xxx");
  }
  EXPECT_EQ(Listing(dir).size(), names.size());  // each name is a file made for it
}

// One X gives 36 names: every one is handed out once, then the directory is full.
TEST_F(vfsFileTest, ExhaustedPatternRaisesInsteadOfReusing) {
  // The last of the 36 calls has to find the single name still free, so a search that gave up
  // early would fail here.
  std::set<std::string> names;
  for (int i = 0; i < 36; ++i) names.insert(vfs::MakeTempName(dir, "tX.tmp"));
  EXPECT_EQ(names.size(), 36u);
  EXPECT_THROW(vfs::MakeTempName(dir, "tX.tmp"), vfileError);
}

// There is nowhere to create the file, so an error comes back and not an unusable name.
TEST_F(vfsFileTest, TemporaryNameInMissingDirectoryRaises) {
  EXPECT_THROW(vfs::MakeTempName(In("missing")), vfileError);
}

// ---- atomic replace

void WriteText(vfile& file, const std::string& text) { file.Write(text.data(), text.size()); }

// The mode is set to one that a new file would not normally get, so it must have been carried over
// from the old file. The listing shows that the temporary file is gone too.
TEST_F(vfsFileTest, ReplaceSwapsContentAndKeepsPermissions) {
  Spit(In("doc.xml"), "old");
  fs::permissions(In("doc.xml"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  vfs::ReplaceAtomically(In("doc.xml"), [](vfile& file) { WriteText(file, "new content"); });
  EXPECT_EQ(Slurp(In("doc.xml")), "new content");
  EXPECT_EQ(fs::status(In("doc.xml")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Listing(dir), std::set<std::string>{"doc.xml"});
}

// A target that does not exist yet is no error: it is created, again with nothing left beside it.
TEST_F(vfsFileTest, ReplaceMakesAMissingTarget) {
  vfs::ReplaceAtomically(In("new.xml"), [](vfile& file) { WriteText(file, "x"); });
  EXPECT_EQ(Slurp(In("new.xml")), "x");
  EXPECT_EQ(Listing(dir), std::set<std::string>{"new.xml"});
}

// The link has to be followed first, because a rename onto its own name would put a plain file in
// its place. The new contents end up in real.xml.
TEST_F(vfsFileTest, ReplaceThroughALinkKeepsTheLink) {
  Spit(In("real.xml"), "old");
  fs::create_symlink(In("real.xml"), In("link.xml"));
  vfs::ReplaceAtomically(In("link.xml"), [](vfile& file) { WriteText(file, "new"); });
  EXPECT_TRUE(fs::is_symlink(In("link.xml")));
  EXPECT_EQ(Slurp(In("real.xml")), "new");
}

// A link that leads to no file is refused, naming the link: replacing it would turn the link
// into a plain file. Nothing is written, and the links stay as they were.
TEST_F(vfsFileTest, ReplaceThroughALinkToNoFileRaisesNamingIt) {
  // Covers two ways to lead nowhere: a link to an absent file and two links that point at each
  // other.
  fs::create_symlink(In("absent.xml"), In("dangling.xml"));
  fs::create_symlink(In("loop-b.xml"), In("loop-a.xml"));
  fs::create_symlink(In("loop-a.xml"), In("loop-b.xml"));
  for (const char* name : {"dangling.xml", "loop-a.xml"}) {
    bool called = false;
    try {
      vfs::ReplaceAtomically(In(name), [&](vfile& file) {
        called = true;
        WriteText(file, "new");
      });
      ADD_FAILURE() << name << " was replaced";
    } catch (const vfileError& error) {
      EXPECT_EQ(error.Path(), In(name));
    }
    // The writer was not called, so the refusal comes before anything is written.
    EXPECT_FALSE(called) << name;
  }
  EXPECT_TRUE(fs::is_symlink(In("dangling.xml")));
  EXPECT_TRUE(fs::is_symlink(In("loop-a.xml")));
  EXPECT_TRUE(fs::is_symlink(In("loop-b.xml")));
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"dangling.xml", "loop-a.xml", "loop-b.xml"}));
}

// The temporary file starts out belonging to the process, so the replace must give it the old
// file's owner and group. The numbers differ from the running root user, which makes a missed step
// visible.
TEST_F(vfsFileTest, ReplaceKeepsTheOwnerAndGroupWhereItMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
  Spit(In("doc.xml"), "old");
  ASSERT_EQ(::chown(In("doc.xml").c_str(), 65534, 65534), 0);
  // The mode is set after the owner, since changing the owner can clear mode bits.
  ASSERT_EQ(::chmod(In("doc.xml").c_str(), 0640), 0);
  vfs::ReplaceAtomically(In("doc.xml"), [](vfile& file) { WriteText(file, "new"); });
  struct stat info;
  ASSERT_EQ(::stat(In("doc.xml").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Slurp(In("doc.xml")), "new");
}

// The temporary file is the replace's own business: a failure to make or write it names the
// file the user saves.
TEST_F(vfsFileTest, TemporaryFileFailuresNameTheTarget) {
  const struct {
    const char* name;
    std::string target;
    bool failWrites;
  } cases[] = {
      {"no directory for the temporary", In("missing/doc.xml"), false},
      {"the temporary cannot be written", In("doc.xml"), true},
  };
  // In the first case the temporary file cannot be made, in the second it is made but writing
  // fails. The error must name the target both times, and the directory must end up empty.
  for (const auto& c : cases) {
    vfile::FailWritesForTest(c.failWrites);
    try {
      vfs::ReplaceAtomically(c.target, [](vfile& file) { WriteText(file, "x"); });
      ADD_FAILURE() << c.name << ": nothing raised";
    } catch (const vfileError& error) {
      EXPECT_EQ(error.Path(), c.target) << c.name;
    }
    vfile::FailWritesForTest(false);
  }
  EXPECT_TRUE(Listing(dir).empty());
}

// One way for a replace to fail: before sets up the fault, and write is handed to the replace as
// its writer.
struct FailedReplace {
  const char* name;
  std::function<void()> before;
  std::function<void(vfile&)> write;
};

// The failure may come from the file or from the writer, as a kit error or a standard exception.
// Two of the writers have already written "partial" when they raise, so that text must be thrown
// away with the temporary file. The target is written anew for each case, so one case cannot
// affect the next.
TEST_F(vfsFileTest, FailedReplaceLeavesOriginalAndNoTemporary) {
  const FailedReplace cases[] = {
      {"injected write failure", [] { vfile::FailWritesForTest(true); },
       [](vfile& file) { WriteText(file, "partial"); }},
      {"writer raises after writing", [] {},
       [](vfile& file) {
         WriteText(file, "partial");
         vraise("MkMultiFile::SaveViaTemp - write failure");
       }},
      {"writer raises a standard exception", [] {},
       [](vfile& file) {
         WriteText(file, "partial");
         throw std::runtime_error("disk full");
       }},
  };
  for (const auto& c : cases) {
    Spit(In("doc.xml"), "original");
    c.before();
    EXPECT_ANY_THROW(vfs::ReplaceAtomically(In("doc.xml"), c.write)) << c.name;
    // Turned off inside the loop, so that the later cases fail by their own fault and not by this
    // one.
    vfile::FailWritesForTest(false);
    EXPECT_EQ(Slurp(In("doc.xml")), "original") << c.name;
    EXPECT_EQ(Listing(dir), std::set<std::string>{"doc.xml"}) << c.name;
  }
}

// The test before accepts any exception; this one fixes the type of the injected failure, which
// callers that catch file errors depend on.
TEST_F(vfsFileTest, InjectedFailureIsAFileError) {
  Spit(In("doc.xml"), "original");
  vfile::FailWritesForTest(true);
  EXPECT_THROW(vfs::ReplaceAtomically(In("doc.xml"), [](vfile& f) { WriteText(f, "x"); }), vfileError);
}

// The temporary file is to be made beside the target, so a missing directory is noticed before the
// writer is called. The directory is not created either.
TEST_F(vfsFileTest, ReplaceIntoMissingDirectoryRaisesAndWritesNothing) {
  bool called = false;
  EXPECT_THROW(vfs::ReplaceAtomically(In("missing/doc.xml"), [&](vfile&) { called = true; }), vfileError);
  EXPECT_FALSE(called);
  EXPECT_TRUE(Listing(dir).empty());
}

// A rename needs rights on the directory and not on the file it replaces, so without a check of
// its own the replace would overwrite a protected file.
TEST_F(vfsFileTest, ReplaceRefusesAWriteProtectedTarget) {
  Spit(In("locked.xml"), "original");
  fs::permissions(In("locked.xml"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The directory is open to everyone, so the refusal can come only from the file's own mode.
  fs::permissions(dir, fs::perms::all);
  Unprivileged nobody;
  if (!nobody.Ok()) GTEST_SKIP() << "cannot drop root";
  EXPECT_THROW(vfs::ReplaceAtomically(In("locked.xml"), [](vfile& f) { WriteText(f, "x"); }), vfileError);
  EXPECT_EQ(Slurp(In("locked.xml")), "original");
  EXPECT_EQ(Listing(dir), std::set<std::string>{"locked.xml"});
}
}  // namespace
