// The catalog manager over a catalog file on disk: what a parse asked the user is dropped when
// the parse fails and kept and saved when it completes; the file is rewritten only when it
// changed, and a save that fails leaves the file as it was and says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkExternalEntity.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPublicRefCatalog.h"
#include "foundation/base/MkHandle.h"
#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/dtd/MkCatalogTestSupport.h"

namespace {

// TearDown destroys the manager while the scripted interaction is still installed. That matters
// because the manager saves once more when it goes, and a failing save puts up a message.
class CatalogManager : public testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  void Open() {
    // On a second Open the assignment destroys the old manager before the new one reads the file,
    // so the old one's last save can't land on top of what was read. A test may write the file
    // before reopening, because the old manager has no changes to save.
    manager = std::make_unique<MkPubCatMgr>();
    manager->Init();
    manager->OpenCatalogAt(path);
  }
  void Close() { manager.reset(); }

  MkHandle* Resolve(const char* id) {
    // The identifier lives just for this call, so the catalog can't rely on the caller's handle
    // staying alive. The handle returned is borrowed.
    MkHandle identifier(id);
    return manager->ResolvePublicId(&identifier);
  }

  vscriptedInteraction script;
  // Members are destroyed in reverse order, so the scope ends before the script it refers to.
  vscriptedInteraction::Scope scope{script};
  ScratchFolder folder;
  // This initializer uses folder, which therefore has to be declared above it.
  std::string path = folder.Path("catalog");
  std::unique_ptr<MkPubCatMgr> manager;
};

TEST_F(CatalogManager, AnAnswerOfAFailedParseIsDroppedAndAskedForAgain) {
  script.ExpectChooser("/dtd/x.dtd");
  EXPECT_EQ(CatalogTextOf(Resolve("-//X//DTD")), "/dtd/x.dtd");
  // The answer was provisional, and the failure removes it. The same identifier then needs a
  // second scripted answer below, and y.dtd replaces x.dtd.
  manager->Machine(MkPubCatMgr::kCmdParseFailed);
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 0);
  EXPECT_EQ(folder.Listing(), "");  // nothing was written

  script.ExpectChooser("/dtd/y.dtd");
  EXPECT_EQ(CatalogTextOf(Resolve("-//X//DTD")), "/dtd/y.dtd");
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(CatalogManager, AnAnswerOfACompleteParseIsSavedAndNotAskedForAgain) {
  WriteBytes(path, "PUBLIC \"-//A//DTD\" \"/dtd/a.dtd\"\n");
  Open();
  // The comma in the file name checks that quoting protects it in the saved line, since a comma
  // outside quotes separates records.
  script.ExpectChooser("/dtd/x, y.dtd");
  EXPECT_EQ(CatalogTextOf(Resolve("-//X//DTD")), "/dtd/x, y.dtd");
  manager->Machine(MkPubCatMgr::kCmdParseComplete);
  // The whole catalog is written anew and not appended to: the first line was stored with a bare
  // LF and comes back with CRLF.
  EXPECT_EQ(ReadBytes(path),
            "PUBLIC \"-//A//DTD\" \"/dtd/a.dtd\"\r\nPUBLIC \"-//X//DTD\" \"/dtd/x, y.dtd\"\r\n");
  EXPECT_EQ(folder.Listing(), "catalog ");  // no temporary left beside it

  Open();  // the next run
  // No chooser is scripted for this run, so the answer has to come from the saved file.
  EXPECT_EQ(CatalogTextOf(Resolve("-//X//DTD")), "/dtd/x, y.dtd");
  manager->Machine(MkPubCatMgr::kCmdParseFailed);  // kept entries survive a failed parse
  EXPECT_EQ(CatalogTextOf(Resolve("-//A//DTD")), "/dtd/a.dtd");
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(CatalogManager, ALineWithoutAFileIsToldAndItsIdentifierAnsweredAnew) {
  WriteBytes(path, "PUBLIC \"-//A//DTD\"\r\nPUBLIC \"-//B//DTD\" \"/dtd/b.dtd\"\r\n");
  // Opening reads the catalog at once, so the message has to be expected before Open.
  script.ExpectMessage("Invalid entry in catalog file :  PUBLIC \"-//A//DTD\"\n(line 1 of " + path);
  Open();
  script.ExpectChooser("/dtd/a.dtd");
  EXPECT_EQ(CatalogTextOf(Resolve("-//A//DTD")), "/dtd/a.dtd");
  manager->Machine(MkPubCatMgr::kCmdParseComplete);
  // The line without a file made no entry, so it vanishes on saving. The new answer for the same
  // identifier goes to the end, after B.
  EXPECT_EQ(ReadBytes(path),
            "PUBLIC \"-//B//DTD\" \"/dtd/b.dtd\"\r\nPUBLIC \"-//A//DTD\" \"/dtd/a.dtd\"\r\n");
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(CatalogManager, AnUnchangedCatalogIsNotRewritten) {
  // Saving would drop the comment and turn the LF into CRLF, so equal bytes at the end prove that
  // nothing was written.
  const std::string byHand = "* my catalog\nPUBLIC \"-//A//DTD\" \"/dtd/a.dtd\"\n";
  WriteBytes(path, byHand);
  Open();
  EXPECT_EQ(CatalogTextOf(Resolve("-//A//DTD")), "/dtd/a.dtd");
  manager->Machine(MkPubCatMgr::kCmdParseComplete);
  // The manager is closed by hand so that its last save has had its chance before the file is
  // compared.
  Close();
  EXPECT_EQ(ReadBytes(path), byHand);
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(CatalogManager, ProvisionalAnswersAreNotSavedAtTheEnd) {
  script.ExpectChooser("/dtd/x.dtd");
  Resolve("-//X//DTD");
  manager->Machine(MkPubCatMgr::kCmdParseComplete);
  script.ExpectChooser("/dtd/z.dtd");
  Resolve("-//Z//DTD");
  manager->Machine(MkPubCatMgr::kCmdParseFailed);
  Close();  // saves once more
  // The answer for X was made permanent by the completed parse. The one for Z was still
  // provisional when the next parse failed, so it is gone before the last save.
  EXPECT_EQ(ReadBytes(path), "PUBLIC \"-//X//DTD\" \"/dtd/x.dtd\"\r\n");
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(CatalogManager, AFailedSaveLeavesTheFileAndTellsTheUser) {
  // The folder in this path does not exist, so no file can be created there. Opening it is silent,
  // as a catalog that is not there counts as empty.
  path = folder.Path("missing-folder/catalog");
  Open();
  script.ExpectChooser("/dtd/x.dtd");
  EXPECT_EQ(CatalogTextOf(Resolve("-//X//DTD")), "/dtd/x.dtd");
  script.ExpectMessage();
  manager->Machine(MkPubCatMgr::kCmdParseComplete);
  EXPECT_EQ(folder.Listing(), "");
  EXPECT_EQ(script.Verify(), "");
  // Still answered in this session.
  EXPECT_EQ(CatalogTextOf(Resolve("-//X//DTD")), "/dtd/x.dtd");
  // This message comes during TearDown, after the body has ended, so it has to be announced here.
  script.ExpectMessage();  // the save at the end fails as well
}

TEST_F(CatalogManager, ACancelledQuestionPassesTheAbandonToTheParse) {
  script.ExpectChooser(std::nullopt);
  // The cancel leaves ResolvePublicId as an exception and not as a null answer, so the caller can
  // tell it from an identifier that has no catalog to look in.
  EXPECT_THROW(Resolve("-//X//DTD"), vabandon);
  EXPECT_EQ(manager->GetCatalog()->EntryCount(), 0);
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(CatalogManager, AnExternalEntityWithAPublicIdentifierTakesTheCatalogsFile) {
  WriteBytes(path, "PUBLIC \"-//A//DTD\" \"/dtd/a.dtd\"\r\n");
  Open();
  // The entity is given no manager, so it finds the catalog through the global one.
  MkPubCatMgr::SetGlobal(manager.get());
  MkExternalEntity entity;
  entity.Init();
  entity.ReplaceText(MkMake<MkHandle>("-//A//DTD"), MkExternalEntity::kIdPublic);
  EXPECT_EQ(CatalogTextOf(entity.GetText()), "/dtd/a.dtd");
  // The global is cleared before TearDown deletes the manager, or it would point to a deleted
  // object in later tests.
  MkPubCatMgr::SetGlobal(nullptr);
  EXPECT_EQ(script.Verify(), "");
}

TEST(MkPubCatMgrWithoutCatalog, ResolvesNothingAndIgnoresTheEndOfAParse) {
  MkPubCatMgr manager;
  manager.Init();
  MkHandle id("-//X//DTD");
  // Init alone opens no catalog. Lookups then give null without asking the user, and GetEntries
  // gives null and not an empty list.
  EXPECT_EQ(manager.ResolvePublicId(&id), nullptr);
  manager.Machine(MkPubCatMgr::kCmdParseComplete);
  EXPECT_EQ(manager.GetEntries(), nullptr);
}

}  // namespace

namespace {

TEST(MkPubCatMgrAtStartUp, NamesTheCatalogInTheProgramsDirectory) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  // The program's directory may already hold a catalog, so the test records whether one exists and
  // later checks that this has not changed.
  bool existed = std::filesystem::exists(vpath::Join(vfs::ProgramDirectory(), "catalog"));
  {
    MkPubCatMgr manager;
    manager.Init();
    manager.OpenCatalog();
    ASSERT_NE(manager.GetCatalog(), nullptr);
    EXPECT_EQ(manager.GetCatalog()->GetFileSpec(), vpath::Join(vfs::ProgramDirectory(), "catalog"));
  }  // nothing changed: nothing is written
  EXPECT_EQ(std::filesystem::exists(vpath::Join(vfs::ProgramDirectory(), "catalog")), existed);
}

}  // namespace
