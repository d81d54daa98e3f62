// The file chooser refuses to open a file that is not there and leaves the
// chosen file's folder current; the font chooser lets its owner decide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/MkFileChooser.h"
#include "app/MkFontChooser.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vfont.h"
#include "tests/app/AppTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own with a file in it; the current directory is
// put back at the end.
class Chooser : public ::testing::Test {
 protected:
  // The current directory is noted before a test can move it. The process id in the folder's name
  // keeps test processes that run at the same time out of each other's files.
  Chooser() : scope(script) {
    home = vfs::CurrentDirectory();
    folder = fs::temp_directory_path() / ("varek-chooser-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "sub" / "doc.xml") << "<doc/>";
  }
  ~Chooser() override {
    // Leaves the folder before removing it, because an accepted choice has made its sub folder
    // current. The error_code form of remove_all reports a failure there instead of throwing out
    // of a destructor.
    vfs::SetCurrentDirectory(home);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::string In(const std::string& name) const { return (folder / name).string(); }

  // The order matters: scope is built from script, so script is declared first, and scope is
  // destroyed before both script and the application.
  StartedApp app;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope;
  std::string home;
  fs::path folder;
};

TEST_F(Chooser, AnOpenRefusesAMissingFileAndStaysOpenForAnother) {
  MkFileChooser chooser;
  chooser.Init();
  chooser.SetMode(vfilechsr::Mode::kOpen);
  // A single Run uses up all of these answers. Each of the first two brings the message and then
  // another chooser; only the third ends the run.
  script.ExpectChooser(In("sub/missing.xml"));
  script.ExpectMessage(MkFileChooser::kCannotOpen);
  script.ExpectChooser(In("sub"));  // a folder is no file either
  script.ExpectMessage(MkFileChooser::kCannotOpen);
  script.ExpectChooser(In("sub/doc.xml"));
  EXPECT_TRUE(chooser.Run());
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(chooser.GetResultCode(), MkFileChooser::kAccepted);
  EXPECT_EQ(chooser.GetChosenFile(), In("sub/doc.xml"));
  // The temporary folder may be reached through a symbolic link, so the expected path is resolved
  // before the two are compared.
  EXPECT_EQ(fs::path(vfs::CurrentDirectory()), fs::canonical(folder / "sub"))
      << "the chosen folder is current";
}

TEST_F(Chooser, ItStartsInTheCurrentDirectory) {
  vfs::SetCurrentDirectory(folder.string());
  MkFileChooser chooser;
  chooser.Init();
  // No value stands for a cancelled chooser. The run then returns false, with no chosen file.
  script.ExpectChooser(std::nullopt);
  EXPECT_FALSE(chooser.Run());
  ASSERT_EQ(script.Choosers().size(), 1u);
  EXPECT_EQ(fs::path(script.Choosers()[0].directory), fs::canonical(folder));
  EXPECT_EQ(chooser.GetResultCode(), MkFileChooser::kCancelled);
  EXPECT_EQ(chooser.GetChosenFile(), "");
}

TEST_F(Chooser, ASaveTakesANewFileAndItsFolderBecomesCurrent) {
  MkFileChooser chooser;
  chooser.Init();
  chooser.SetMode(vfilechsr::Mode::kSave);
  // new.xml does not exist, which an open would refuse. In save mode no message is expected, and
  // the first answer is taken.
  script.ExpectChooser(In("sub/new.xml"));
  EXPECT_TRUE(chooser.Run());
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(chooser.GetResultCode(), MkFileChooser::kAccepted);
  EXPECT_EQ(fs::path(vfs::CurrentDirectory()), fs::canonical(folder / "sub"));
}

TEST_F(Chooser, ARelativeChoiceStillNamesTheSameFileOnceItsFolderIsCurrent) {
  vfs::SetCurrentDirectory(folder.string());
  MkFileChooser chooser;
  chooser.Init();
  // Relative to the folder that is current now. Accepting makes folder/sub current, where
  // "sub/doc.xml" would mean folder/sub/sub/doc.xml, so the chosen name has to be made independent
  // of the current directory.
  script.ExpectChooser(std::string("sub/doc.xml"));
  ASSERT_TRUE(chooser.Run());
  EXPECT_TRUE(fs::exists(chooser.GetChosenFile())) << chooser.GetChosenFile();
  EXPECT_EQ(fs::canonical(chooser.GetChosenFile()), fs::canonical(folder / "sub" / "doc.xml"));
}

// A text style dialog stand-in that refuses the first font it is offered.
class FontOwner : public MkFontChooser::Owner {
 public:
  // The font is recorded before the count is tested: the first offer makes the size 1 and is
  // refused, the second makes it 2 and is accepted, as any later one would be.
  bool FontChosen(const vfont* font) override {
    offered.push_back(font);
    return offered.size() > 1;
  }
  std::vector<const vfont*> offered;
};

TEST_F(Chooser, TheFontChooserTakesTheFontItsOwnerAccepts) {
  FontOwner owner;
  MkFontChooser chooser;
  chooser.Init();
  chooser.SetOwner(&owner);
  // The refusal of the first font must bring a second chooser within the same Run.
  script.ExpectFontChooser(std::string("family:helvetica-size:12"));
  script.ExpectFontChooser(std::string("family:times-size:10"));
  ASSERT_TRUE(chooser.Run());
  EXPECT_EQ(script.Verify(), "");
  ASSERT_EQ(owner.offered.size(), 2u);
  EXPECT_EQ(chooser.GetChosen(), owner.offered[1]);
  EXPECT_EQ(chooser.GetChosen(), vfont::FindFromSpec("family:times-size:10"));

  // The same owner would now accept any font, so the unchanged count of 2 shows that a cancelled
  // chooser does not ask it at all.
  MkFontChooser cancelled;
  cancelled.Init();
  cancelled.SetOwner(&owner);
  script.ExpectFontChooser(std::nullopt);
  EXPECT_FALSE(cancelled.Run());
  EXPECT_EQ(owner.offered.size(), 2u);
}

}  // namespace
