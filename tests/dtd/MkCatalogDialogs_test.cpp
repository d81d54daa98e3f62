// The catalog and notation managers drive their dialogs through the model's interface: what the
// user adds, deletes and links reaches the files and is saved at once, and the dialog shows the
// entry the manager means, also after a delete at the end of the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dtd/MkCatalogDialogs.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPubNotationEntry.h"
#include "dtd/MkPubNotationFile.h"
#include "dtd/MkPubNotationMgr.h"
#include "dtd/MkPublicRefCatalog.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/dtd/MkCatalogTestSupport.h"

namespace {

// A null handle and a handle without text both come out as the empty string, so a test that
// expects "" accepts either.
std::string CatalogDialogsText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// A dialog that keeps what it is shown and answers what the test types and selects.
class FakeRefDialog : public MkCatalogDialogs::RefDialog {
 public:
  std::int32_t SelectedRow() override { return row; }
  void SelectRow(std::int32_t selected) override { row = selected; }
  MkOwner<MkHandle> GetIdentifier() override { return MkMake<MkHandle>(std::string_view{typed}); }
  void SetIdentifier(const MkHandle* identifier) override { typed = CatalogDialogsText(identifier); }
  void SetFile(const MkHandle* shown) override { file = CatalogDialogsText(shown); }
  void Refresh() override { ++refreshes; }
  void Show() override { shown = true; }
  void Raise() override {}
  void Close() override { shown = false; }

  // Rows count from 1; 0 stands for no selection, which is also how a new dialog starts.
  std::int32_t row = 0;
  std::string typed;
  // Neither a path nor the empty text that a cleared field holds, so a file field that was never
  // written can be told from one that was emptied.
  std::string file = "<not set>";
  int refreshes = 0;
  bool shown = false;
};

// Rows and texts are plain fields: a test writes them as the user would, the manager reads and
// writes them through the overrides. Setting a field sends no command, so the manager learns of it
// only when a test runs Machine.
class FakeNotationDialog : public MkCatalogDialogs::NotationDialog {
 public:
  std::int32_t NotationRow() override { return notation; }
  std::int32_t ApplicationRow() override { return application; }
  void SelectNotation(std::int32_t row) override { notation = row; }
  void SelectApplication(std::int32_t row) override { application = row; }
  MkOwner<MkHandle> GetNotationName() override { return MkMake<MkHandle>(std::string_view{name}); }
  void SetNotationName(const MkHandle* shown) override { name = CatalogDialogsText(shown); }
  // Looks up the row in application, so the manager has to select the application before it asks
  // for the path. With row 0 the tests expect an empty path.
  void ShowApplicationPath() override {
    path = CatalogDialogsText(manager->GetNotationFile()->ApplicationAt(application));
  }
  void Refresh() override {}
  void SetNotationList(MkIList* list) override { notations = list; }
  void SetApplicationList(MkIList* list) override { applications = list; }
  void Show() override { shown = true; }
  void Raise() override {}
  void Close() override { shown = false; }

  // Not owned. ShowApplicationPath uses it without a null check, so it has to be set before the
  // dialog is handed over.
  MkPubNotationMgr* manager = nullptr;
  // Borrowed pointers, compared by address only: the tests check which lists the dialog was given,
  // not a copy of their contents.
  MkIList* notations = nullptr;
  MkIList* applications = nullptr;
  std::int32_t notation = 0;
  std::int32_t application = 0;
  std::string name;
  std::string path = "<not set>";
  bool shown = false;
};

// Ownership of a new dialog goes to the caller; ref and notation only observe it and dangle once
// the owner deletes it. They stay null until a dialog is made, and a second one would overwrite
// them, which is how the tests notice that a dialog is reused.
class FakeDialogs : public MkCatalogDialogs {
 public:
  std::unique_ptr<RefDialog> NewRefDialog(MkPubCatMgr*) override {
    auto made = std::make_unique<FakeRefDialog>();
    ref = made.get();
    return made;
  }
  std::unique_ptr<NotationDialog> NewNotationDialog(MkPubNotationMgr* manager) override {
    auto made = std::make_unique<FakeNotationDialog>();
    made->manager = manager;
    notation = made.get();
    return made;
  }
  FakeRefDialog* ref = nullptr;
  FakeNotationDialog* notation = nullptr;
};

class CatalogDialog : public testing::Test {
 protected:
  // The fake has to be installed and the catalog written before the manager opens either. Row 1 is
  // then the A entry and row 2 the B entry, and opening the dialog is what fills dialogs.ref. A
  // failed assertion here keeps the test body from running on a null pointer.
  void SetUp() override {
    MkCatalogDialogs::Install(&dialogs);
    WriteBytes(path, "PUBLIC \"-//A//DTD\" \"/dtd/a.dtd\"\nPUBLIC \"-//B//DTD\" \"/dtd/b.dtd\"\n");
    manager = std::make_unique<MkPubCatMgr>();
    manager->Init();
    manager->OpenCatalogAt(path);
    manager->Machine(MkPubCatMgr::kCmdOpenDialog);
    ASSERT_NE(dialogs.ref, nullptr);
  }
  // The manager goes first, so the dialogs are still installed while it is destroyed.
  void TearDown() override {
    manager.reset();
    MkCatalogDialogs::Remove(&dialogs);
  }
  // Does what a click does: the row changes first, then the command tells the manager, which reads
  // the row back and fills the fields.
  void Select(std::int32_t row) {
    dialogs.ref->row = row;
    manager->Machine(MkPubCatMgr::kCmdSelectionChanged, MkMake<MkMachineData>());
  }

  // The order of these members matters: scope is built from script and path from folder, so each
  // has to follow what it uses.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  FakeDialogs dialogs;
  ScratchFolder folder;
  std::string path = folder.Path("catalog");
  std::unique_ptr<MkPubCatMgr> manager;
};

// Cancel only hides the dialog. The pointer in first is used after it, which holds because the
// manager keeps the dialog and shows the same one again.
TEST_F(CatalogDialog, OpensOnceShowingTheFirstEntryAndClosesToOpenAgain) {
  FakeRefDialog* first = dialogs.ref;
  EXPECT_TRUE(first->shown);
  EXPECT_EQ(first->row, 1);
  EXPECT_EQ(first->typed, "-//A//DTD");
  EXPECT_EQ(first->file, "/dtd/a.dtd");
  manager->Machine(MkPubCatMgr::kCmdCancel);
  EXPECT_FALSE(first->shown);
  manager->Machine(MkPubCatMgr::kCmdOpenDialog);
  EXPECT_EQ(dialogs.ref, first);
  EXPECT_TRUE(first->shown);
}

TEST_F(CatalogDialog, ASelectionShowsItsEntry) {
  Select(2);
  EXPECT_EQ(dialogs.ref->typed, "-//B//DTD");
  EXPECT_EQ(dialogs.ref->file, "/dtd/b.dtd");
}

// The chooser's answer is scripted before the command, since Machine asks for the file during the
// call. The new entry goes to the end, row 3 after the two from SetUp, and the file is read back
// with no separate save command in between.
TEST_F(CatalogDialog, AddListsTheTypedIdentifierWithTheChosenFileAndSaves) {
  dialogs.ref->typed = "-//C//DTD";
  script.ExpectChooser("/dtd/c.dtd");
  manager->Machine(MkPubCatMgr::kCmdAdd);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 3);
  EXPECT_EQ(dialogs.ref->row, 3);
  EXPECT_EQ(dialogs.ref->file, "/dtd/c.dtd");
  EXPECT_NE(ReadBytes(path).find("\"-//C//DTD\" \"/dtd/c.dtd\""), std::string::npos);
}

// Starts on row 1 so that ending on row 2 shows the selection moved to the existing entry. The
// chosen /dtd/other.dtd is dropped: the count stays 2 and B keeps /dtd/b.dtd.
TEST_F(CatalogDialog, AddOfAListedIdentifierKeepsItsFileAndShowsIt) {
  Select(1);
  dialogs.ref->typed = "-//B//DTD";
  script.ExpectChooser("/dtd/other.dtd");
  manager->Machine(MkPubCatMgr::kCmdAdd);
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 2);
  EXPECT_EQ(dialogs.ref->row, 2);
  EXPECT_EQ(dialogs.ref->file, "/dtd/b.dtd");
}

// The whole file is compared, not just the count, so a save that changed a single byte would show
// too.
TEST_F(CatalogDialog, ACancelledChooserAddsNothing) {
  const std::string before = ReadBytes(path);
  dialogs.ref->typed = "-//C//DTD";
  script.ExpectChooser(std::nullopt);
  manager->Machine(MkPubCatMgr::kCmdAdd);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 2);
  EXPECT_EQ(ReadBytes(path), before);
}

// Only a message is scripted and no chooser: the identifier is checked before the user is asked
// for a file.
TEST_F(CatalogDialog, AnEmptyIdentifierIsToldAndNotAsked) {
  dialogs.ref->typed.clear();
  script.ExpectMessage();
  manager->Machine(MkPubCatMgr::kCmdAdd);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 2);
}

// Row 2 no longer exists once the list has one entry, so the selection has to fall back to row 1
// and the fields have to follow it.
TEST_F(CatalogDialog, DeletingTheLastEntryShowsTheNewLastAndSaves) {
  Select(2);
  manager->Machine(MkPubCatMgr::kCmdDelete);
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 1);
  EXPECT_EQ(dialogs.ref->row, 1);
  EXPECT_EQ(dialogs.ref->typed, "-//A//DTD");
  EXPECT_EQ(ReadBytes(path).find("-//B//DTD"), std::string::npos);
}

// The row is set directly instead of through Select, so no selection command runs first and the
// delete itself meets row 0.
TEST_F(CatalogDialog, DeletingWithoutASelectionDeletesNothingAndShowsTheFirst) {
  dialogs.ref->row = 0;
  manager->Machine(MkPubCatMgr::kCmdDelete);
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 2);
  EXPECT_EQ(dialogs.ref->row, 1);
  EXPECT_EQ(dialogs.ref->typed, "-//A//DTD");
}

// Row 1 is deleted twice because the rest moves up: after A is gone, B is row 1. After the second
// delete there is no row to show, and the old texts must not remain.
TEST_F(CatalogDialog, DeletingEveryEntryEmptiesTheFields) {
  for (int i = 0; i < 2; ++i) {
    Select(1);
    manager->Machine(MkPubCatMgr::kCmdDelete);
  }
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 0);
  EXPECT_EQ(dialogs.ref->typed, "");
  EXPECT_EQ(dialogs.ref->file, "");
}

// Uses no fixture, because it needs a state with no dialogs installed; it relies on the other
// tests' TearDown having removed theirs. The empty folder listing shows that neither opening an
// absent catalog nor the commands create a file.
TEST(CatalogDialogNotInstalled, CommandsDoNothing) {
  ScratchFolder folder;
  MkPubCatMgr manager;
  manager.Init();
  manager.OpenCatalogAt(folder.Path("catalog"));
  manager.Machine(MkPubCatMgr::kCmdOpenDialog);
  manager.Machine(MkPubCatMgr::kCmdAdd);
  manager.Machine(MkPubCatMgr::kCmdDelete);
  manager.Machine(MkPubCatMgr::kCmdSelectionChanged, MkMake<MkMachineData>());
  EXPECT_EQ(manager.GetDialog(), nullptr);
  EXPECT_EQ(folder.Listing(), "");
}

class NotationDialog : public testing::Test {
 protected:
  // An entry's value is the row of its application, 0 for none. The applications are added in the
  // order viewer, editor, so the N notation with value 2 is linked to /bin/editor, and M with 0 is
  // unlinked.
  void SetUp() override {
    MkCatalogDialogs::Install(&dialogs);
    manager = std::make_unique<MkPubNotationMgr>();
    manager->Init();
    manager->OpenNotationFileAt(path);
    file()->AddApplicationPath("/bin/viewer");
    file()->AddApplicationPath("/bin/editor");
    file()->AddEntry(MkMake<MkPubNotationEntry, MkEnd::Delete>(new MkHandle("-//N//NOTATION"), 2),
                     MkPubNotationFile::kKept);
    file()->AddEntry(MkMake<MkPubNotationEntry, MkEnd::Delete>(new MkHandle("-//M//NOTATION"), 0),
                     MkPubNotationFile::kKept);
    manager->Machine(MkPubNotationMgr::kCmdOpenDialog);
    ASSERT_NE(dialogs.notation, nullptr);
  }
  void TearDown() override {
    manager.reset();
    MkCatalogDialogs::Remove(&dialogs);
  }
  // Asks the manager on each call, so a test that opens another notation file sees that one and
  // not a pointer kept from SetUp.
  MkPubNotationFile* file() { return manager->GetNotationFile(); }
  FakeNotationDialog& dialog() { return *dialogs.notation; }
  void SelectNotation(std::int32_t row) {
    dialog().notation = row;
    manager->Machine(MkPubNotationMgr::kCmdNotationSelected, MkMake<MkMachineData>());
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  FakeDialogs dialogs;
  ScratchFolder folder;
  std::string path = folder.Path("Notations");
  std::unique_ptr<MkPubNotationMgr> manager;
};

// The dialog shows the notation file's own lists: a file opened again is the one it shows.
TEST_F(NotationDialog, TheDialogShowsTheListsOfTheNotationFileHeldNow) {
  manager->OpenNotationFileAt(folder.Path("Other"));
  ASSERT_TRUE(file());
  EXPECT_EQ(dialog().notations, file()->GetEntries());
  EXPECT_EQ(dialog().applications, file()->GetApplications());
  // SetUp left two entries in the first file, so a count of 0 shows that this is really the other
  // one.
  EXPECT_EQ(file()->EntryCount(), 0);
}

TEST_F(NotationDialog, ANotationShowsItsNameAndItsLinkedApplication) {
  SelectNotation(1);
  EXPECT_EQ(dialog().name, "-//N//NOTATION");
  EXPECT_EQ(dialog().application, 2);
  EXPECT_EQ(dialog().path, "/bin/editor");
}

// Row 1 is selected first to put application 2 and a path in the dialog. Without it, the expected
// 0 could simply be the value the field started with.
TEST_F(NotationDialog, AnUnlinkedNotationSelectsNoApplication) {
  SelectNotation(1);
  SelectNotation(2);
  EXPECT_EQ(dialog().name, "-//M//NOTATION");
  EXPECT_EQ(dialog().application, 0);
  EXPECT_EQ(dialog().path, "");
}

// The path still reads "<not set>", so neither opening the dialog nor this command asked for a
// path to be shown.
TEST_F(NotationDialog, NoSelectionChangesNothing) {
  dialog().name = "typed";
  SelectNotation(0);
  EXPECT_EQ(dialog().name, "typed");
  EXPECT_EQ(dialog().path, "<not set>");
}

// Unlike row 0 of the notations, which leaves the fields alone, row 0 of the applications empties
// the path.
TEST_F(NotationDialog, AnApplicationSelectionShowsItsFullPath) {
  dialog().application = 1;
  manager->Machine(MkPubNotationMgr::kCmdApplicationSelected, MkMake<MkMachineData>());
  EXPECT_EQ(dialog().path, "/bin/viewer");
  dialog().application = 0;
  manager->Machine(MkPubNotationMgr::kCmdApplicationSelected, MkMake<MkMachineData>());
  EXPECT_EQ(dialog().path, "");
}

// Both rows are set without selection commands: linking reads them from the dialog at the moment
// of the command. The value of M goes from 0 to 1, the row of /bin/viewer.
TEST_F(NotationDialog, LinkSetsTheNotationsApplicationAndSaves) {
  dialog().notation = 2;
  dialog().application = 1;
  manager->Machine(MkPubNotationMgr::kCmdLink);
  EXPECT_EQ(file()->NotationEntryAt(2)->GetValue(), 1);
  EXPECT_NE(ReadBytes(path).find("/bin/viewer"), std::string::npos);
}

TEST_F(NotationDialog, AddNotationListsTheTypedNameUnlinkedAndShowsIt) {
  dialog().name = "-//O//NOTATION";
  manager->Machine(MkPubNotationMgr::kCmdAddNotation);
  ASSERT_EQ(file()->EntryCount(), 3);
  EXPECT_EQ(dialog().notation, 3);
  EXPECT_EQ(file()->NotationEntryAt(3)->GetValue(), 0);
  EXPECT_NE(ReadBytes(path).find("-//O//NOTATION"), std::string::npos);
}

// Two applications are listed already, so the chosen one becomes row 3 and its path is shown at
// once.
TEST_F(NotationDialog, AddApplicationListsTheChosenOneAndSelectsIt) {
  script.ExpectChooser("/bin/player");
  manager->Machine(MkPubNotationMgr::kCmdAddApplication);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(dialog().application, 3);
  EXPECT_EQ(dialog().path, "/bin/player");
}

// Selecting the unlinked row 2 emptied the path, so /bin/editor at the end shows that the link of
// the remaining notation was looked up again after the delete.
TEST_F(NotationDialog, DeletingTheLastNotationShowsTheNewLast) {
  SelectNotation(2);
  manager->Machine(MkPubNotationMgr::kCmdDeleteNotation);
  EXPECT_EQ(file()->EntryCount(), 1);
  EXPECT_EQ(dialog().notation, 1);
  EXPECT_EQ(dialog().name, "-//N//NOTATION");
  EXPECT_EQ(dialog().path, "/bin/editor");
}

TEST_F(NotationDialog, OkClosesAndTheDialogIsKept) {
  FakeNotationDialog* first = dialogs.notation;
  manager->Machine(MkPubNotationMgr::kCmdCloseDialog);
  EXPECT_FALSE(first->shown);
  manager->Machine(MkPubNotationMgr::kCmdOpenDialog);
  EXPECT_EQ(dialogs.notation, first);
  EXPECT_TRUE(first->shown);
}

}  // namespace
