// Opening documents into the main window, one failing path among good
// ones, one file opened twice, and closing: the question first, both
// answers, from the command, File > Close and the close box, and a
// cancelled save-on-close chooser.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/MkApplWindow.h"
#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

// Follows documents through a started application: opened by name, from the command line, by
// command or from a list of paths, then closed by several roads or by a quit. Each test starts
// with two stored memo files in a temporary folder and queues its answers to choosers, questions
// and messages before the step that brings them up. Results are read from the application's
// documents, its windows list and the write times of the files. Where a step ends in posted work,
// the test drains it before counting.
MkMultiFileDoc* DocumentAt(MkVAREKApp* app, std::int32_t position) {
  return dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(position));
}

// The window is reached through the document's edit manager. A null document or a missing manager
// gives null, so tests assert the window or use it only on a document known to be open.
MkDocWindow* WindowOf(MkMultiFileDoc* document) {
  MkEditMgrVCtrl* edit = document ? document->GetEditManager() : nullptr;
  return edit ? edit->GetWindow() : nullptr;
}

// A missing document, title or text gives an empty string, so that a comparison fails with a
// message where a null pointer would otherwise be followed.
std::string Title(MkMultiFileDoc* document) {
  MkHandle* title = document ? document->GetTitle() : nullptr;
  return title && title->GetText() ? *title->GetText() : std::string();
}

class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    other = folder.Path("other.vko");
    ASSERT_TRUE(WriteMemo(memo));
    ASSERT_TRUE(WriteMemo(other));
  }
  // TearDown runs before the members are destroyed, so the script is judged before the application
  // goes down.
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }

  TempFolder folder;
  std::string memo, other;
  vscriptedInteraction script;
  // Declared ahead of the application, so the script already answers while it starts and still
  // does while it is destroyed.
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

TEST_F(Documents, AFileInTheEditorsFormatOpensInItsWindowInsideTheMainWindow) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  EXPECT_EQ(app->LastDocument(), document);
  EXPECT_EQ(Title(document), "memo.vko");
  ASSERT_TRUE(document->GetEddMgr());
  ASSERT_TRUE(document->GetAttributeMgr());
  ASSERT_TRUE(document->GetEntityListMgr());
  ASSERT_TRUE(document->GetDocSyntaxMgr());
  ASSERT_TRUE(document->GetNotationMgr());
  MkDocWindow* window = WindowOf(document);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetKind(), MkDocWindow::kEditing);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(window->GetTitle(), "memo.vko");
  EXPECT_EQ(window->GetMainView(), app->GetMainWindow()->GetMainView()) << "in the main window's area";
  // The document has five further managers, checked above, yet only its editing window is listed.
  ASSERT_EQ(app->GetWindowsList()->Count(), 1);
  EXPECT_FALSE(document->HasChangedFiles()) << "a file just opened has nothing to save";

  app->GetMainWindow()->Open();
  DrainPosted();
  const std::string picture = vfs::ProgramDirectory() + "/varek_document_window.png";
  EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;
}

TEST_F(Documents, TheCommandLineAndFileOpenOpenTheSameWay) {
  // The arguments are passed as writable characters, so the test hands over its own copy and
  // leaves the fixture's path alone.
  std::string path = memo;
  char program[] = "varek";
  char* argv[] = {program, path.data()};
  app->ProcessArguments(2, argv);
  ASSERT_EQ(app->SubControlCount(), 1);
  EXPECT_EQ(Title(DocumentAt(app.app, 1)), "memo.vko");

  script.ExpectChooser(other);
  app->DoCommand(MkCmd::kOpenFile, nullptr);
  ASSERT_EQ(app->SubControlCount(), 2);
  EXPECT_EQ(Title(DocumentAt(app.app, 2)), "other.vko");
  EXPECT_TRUE(WindowOf(DocumentAt(app.app, 2)));
  EXPECT_EQ(app->GetWindowsList()->Count(), 2);
}

TEST_F(Documents, AFileWhoseNameStartsWithADashOpensAfterADoubleDash) {
  ASSERT_TRUE(WriteMemo(folder.Path("-dash.vko")));
  // Changes the current directory for the length of the test. The member initializer reads the old
  // directory before the constructor's body changes it, and the destructor restores it even when
  // an ASSERT leaves the test early.
  struct InFolder {
    explicit InFolder(const std::string& folder) { vfs::SetCurrentDirectory(folder); }
    ~InFolder() { vfs::SetCurrentDirectory(here); }
    std::string here = vfs::CurrentDirectory();
  } inFolder(vpath::DirectoryPart(folder.Path("-dash.vko")));
  char program[] = "varek";
  char end[] = "--";
  // The bare name is needed: with the folder in front, the argument would no longer start with a
  // dash.
  char name[] = "-dash.vko";
  char* argv[] = {program, end, name};
  app->ProcessArguments(3, argv);
  DrainPosted();
  ASSERT_EQ(app->SubControlCount(), 1);
  EXPECT_EQ(Title(DocumentAt(app.app, 1)), "-dash.vko");
  EXPECT_TRUE(WindowOf(DocumentAt(app.app, 1)));
}

TEST_F(Documents, AFailingPathLosesOnlyItsOwnDocumentAndIsToldByName) {
  const std::string broken = folder.Path("broken.vko");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // file is opened.
  std::ofstream(broken, std::ios::binary) << "this is not a stored document";
  const std::string missing = folder.Path("missing.vko");
  script.ExpectMessage(broken);
  script.ExpectMessage(missing);
  // Of the four paths, the first and fourth open and take positions 1 and 2, since failed
  // documents leave no gap. The call answers with the document of the last path.
  MkMultiFileDoc* last = app->OpenFiles(MkCmd::kOpenFile, {memo, broken, missing, other});
  ASSERT_EQ(app->SubControlCount(), 2) << "the two good files opened";
  EXPECT_EQ(last, DocumentAt(app.app, 2));
  EXPECT_EQ(Title(last), "other.vko");
  EXPECT_EQ(Title(DocumentAt(app.app, 1)), "memo.vko");
  EXPECT_EQ(app->GetWindowsList()->Count(), 2);

  // The last path failing: nothing is answered.
  script.ExpectMessage(broken);
  // The null answer speaks only for the last path. The good one before it has opened, which takes
  // the count from 2 to 3.
  EXPECT_EQ(app->OpenFiles(MkCmd::kOpenFile, {other, broken}), nullptr);
  EXPECT_EQ(app->SubControlCount(), 3);
  DrainPosted();  // nothing posted for the lost documents arrives anywhere
  EXPECT_EQ(app->SubControlCount(), 3);
}

// A read that waited its turn fails where no caller hears it: the document says why and goes.
TEST_F(Documents, ADocumentWhoseLateReadFailedIsToldAndGoes) {
  MkMultiFileDoc* kept = app->OpenFiles(MkCmd::kOpenFile, {memo});
  MkMultiFileDoc* failing = app->OpenFiles(MkCmd::kOpenFile, {other});
  ASSERT_NE(failing, nullptr);
  ASSERT_EQ(app->SubControlCount(), 2);
  script.ExpectMessage("The file \"" + other + "\" could not be opened: Permission denied.");
  // Called directly in place of a real late failure. The document is only removed by posted work,
  // so it still counts until the drain.
  failing->FileReadFailed(other, "Permission denied");
  EXPECT_EQ(app->SubControlCount(), 2) << "not while the failing read unwinds";
  DrainPosted();
  ASSERT_EQ(app->SubControlCount(), 1);
  EXPECT_EQ(DocumentAt(app.app, 1), kept);
  EXPECT_EQ(app->GetWindowsList()->Count(), 1);

  // A cancel on the way says nothing; the document goes all the same.
  MkMultiFileDoc* cancelled = app->OpenFiles(MkCmd::kOpenFile, {other});
  ASSERT_NE(cancelled, nullptr);
  cancelled->FileReadFailed(other, "");
  DrainPosted();
  EXPECT_EQ(app->SubControlCount(), 1);
}

TEST_F(Documents, OneFileOpenedTwiceIsSharedEvenWhenSpelledTwoWays) {
  // Adds a dot component, so the two path texts differ while both name the same file.
  const std::string spelledAgain = folder.Path(".") + "/memo.vko";
  MkMultiFileDoc* first = app->OpenFiles(MkCmd::kOpenFile, {memo});
  MkMultiFileDoc* second = app->OpenFiles(MkCmd::kOpenFile, {spelledAgain});
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  ASSERT_NE(first, second);
  MkMultiFile* file = first->GetFileRef()->GetFile();
  ASSERT_TRUE(file);
  EXPECT_EQ(second->GetFileRef()->GetFile(), file) << "one file object for both documents";
  EXPECT_EQ(app->FindOpenFile(file), file);

  // Closing one leaves the other with a live file.
  ASSERT_TRUE(second->CloseDocument());
  ASSERT_EQ(app->SubControlCount(), 1);
  EXPECT_EQ(first->GetFileRef()->GetFile(), file);
  EXPECT_FALSE(first->HasChangedFiles());
}

// The roads a close can take.
enum class CloseRoad { kCommand, kFileClose, kCloseBox };

// Runs each closing test once for each road, on top of the files, script and application that
// Documents sets up.
class Closing : public Documents, public ::testing::WithParamInterface<CloseRoad> {
 protected:
  // Sends the close by the road under test and drains what it posts, so the outcome is final on
  // return. After a close that went through, the document pointer must not be used again.
  void Take(MkMultiFileDoc* document) {
    switch (GetParam()) {
      case CloseRoad::kCommand:
        document->Machine(MkCmd::kCloseDoc);
        break;
      case CloseRoad::kFileClose:
        WindowOf(document)->Raise();  // the document in front takes File > Close
        app->DoCommand(MkCmd::kCloseDoc, nullptr);
        break;
      case CloseRoad::kCloseBox:
        vsimulate::CloseBox(*WindowOf(document));
        break;
    }
    DrainPosted();
  }
  // Sets only the modified flag and leaves the contents as stored, which is enough for the
  // document to count as changed. Gives null when the file did not open.
  MkMultiFileDoc* OpenChanged() {
    auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
    if (!document) return nullptr;
    document->GetFileRef()->SetModified(true);
    return document;
  }
};

TEST_P(Closing, AnUnchangedDocumentGoesWithoutAQuestion) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  Take(document);
  EXPECT_EQ(app->SubControlCount(), 0);
  EXPECT_EQ(app->GetWindowsList()->Count(), 0);
  EXPECT_TRUE(app->GetMainWindow()->GetMainView()->GetChildWindows().empty());
}

TEST_P(Closing, NoKeepsTheDocumentItsWindowAndItsChanges) {
  MkMultiFileDoc* document = OpenChanged();
  ASSERT_TRUE(document);
  const auto before = std::filesystem::last_write_time(memo);
  // Set back an hour so that a save shows for certain: a file written and saved again within one
  // clock step could keep an equal time. A file from 12:00 now reads 11:00, and a save moves it
  // back to about 12:00.
  script.ExpectOkCancel("There are changed files in this document.", false);
  // Read back from the file instead of computed, as the file system may store times more coarsely
  // than the clock gives them.
  Take(document);
  ASSERT_EQ(app->SubControlCount(), 1) << "still among the application's documents";
  EXPECT_EQ(DocumentAt(app.app, 1), document);
  EXPECT_TRUE(WindowOf(document)->IsOpen());
  EXPECT_EQ(app->GetWindowsList()->Count(), 1);
  EXPECT_TRUE(document->HasChangedFiles());
  EXPECT_EQ(std::filesystem::last_write_time(memo), before) << "nothing saved";

  // A quit now still finds it and saves it, where the user says.
  script.ExpectChooser(memo);
  app->Machine(MkCmd::kQuit);
  DrainPosted();
  EXPECT_EQ(app->SubControlCount(), 0);
  EXPECT_EQ(app->stops, 1);
}

TEST_P(Closing, YesSavesTheChangedFileThenTheDocumentGoes) {
  MkMultiFileDoc* document = OpenChanged();
  ASSERT_TRUE(document);
  std::filesystem::last_write_time(memo, std::filesystem::last_write_time(memo) - std::chrono::hours(1));
  const auto before = std::filesystem::last_write_time(memo);
  // Agreeing leads on to the chooser for the changed file, so both answers are queued, in the
  // order they are asked.
  script.ExpectOkCancel("Do you want to continue with close ?", true);
  script.ExpectChooser(memo);  // "Save This File on Close : "
  Take(document);
  EXPECT_EQ(app->SubControlCount(), 0);
  EXPECT_EQ(app->GetWindowsList()->Count(), 0);
  EXPECT_NE(std::filesystem::last_write_time(memo), before) << "the change was saved";
  // Opening the path again shows that the saved file is complete enough to be read.
  EXPECT_TRUE(app->OpenByName(memo)) << "and reads back";
}

// Three tests on three roads make nine runs, numbered from /0 for the command to /2 for the close
// box. A new road needs a case in Take as well as a value here; without the case, Take would only
// drain.
INSTANTIATE_TEST_SUITE_P(Roads, Closing,
                         ::testing::Values(CloseRoad::kCommand, CloseRoad::kFileClose, CloseRoad::kCloseBox));

TEST_F(Documents, ACancelledSaveOnCloseChooserKeepsTheDocumentAndStopsTheQuit) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  document->GetFileRef()->SetModified(true);
  const auto before = std::filesystem::last_write_time(memo);

  // The close: yes to the question, then the chooser is cancelled.
  script.ExpectOkCancel("changed files", true);
  // An empty optional stands for a chooser that the user cancels.
  script.ExpectChooser(std::nullopt);
  vsimulate::CloseBox(*WindowOf(document));
  DrainPosted();
  ASSERT_EQ(app->SubControlCount(), 1);
  EXPECT_TRUE(WindowOf(document)->IsOpen());
  EXPECT_EQ(app->GetWindowsList()->Count(), 1);
  EXPECT_TRUE(document->HasChangedFiles());

  // The quit: the same cancel stops it with the document intact.
  script.ExpectChooser(std::nullopt);
  app->Machine(MkCmd::kQuit);
  DrainPosted();
  EXPECT_EQ(app->stops, 0);
  ASSERT_EQ(app->SubControlCount(), 1);
  EXPECT_TRUE(WindowOf(document)->IsOpen());
  EXPECT_TRUE(document->HasChangedFiles());
  // The time was taken before the close, so this one check covers both the cancelled close and the
  // cancelled quit.
  EXPECT_EQ(std::filesystem::last_write_time(memo), before);
  // Nothing to settle now, so the fixture's quit takes the document down.
  document->GetFileRef()->SetModified(false);
}

}  // namespace
