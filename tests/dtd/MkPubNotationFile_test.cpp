// The public notation file: its binary form byte for byte (an empty file is eight zero bytes),
// the applications kept in order under their full paths, and the manager that lists a parse's
// public notations provisionally and links them to applications the user chooses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkPubNotationEntry.h"
#include "dtd/MkPubNotationFile.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/dtd/MkCatalogTestSupport.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

// WriteContents answers 1 for success. A failure is reported here, and the bytes written so far
// are still returned for comparison.
std::string PubNotationFileWritten(MkPubNotationFile& file) {
  MemoryStream stream;
  EXPECT_EQ(file.WriteContents(stream), 1);
  return stream.Bytes();
}

// int32 n; entries (33, 202, key (33, 186, length, bytes), value); int32 m; paths (33, 186, ...).
const char* const kTwoEntriesTwoApplications =
    "02 00 00 00"
    " 21 00 00 00 CA 00  21 00 00 00 BA 00  03 00 00 00 2D 2F 41  02 00 00 00"
    " 21 00 00 00 CA 00  21 00 00 00 BA 00  01 00 00 00 42  00 00 00 00"
    " 02 00 00 00"
    " 21 00 00 00 BA 00  0A 00 00 00 2F 75 73 72 2F 62 69 6E 2F 76"
    " 21 00 00 00 BA 00  08 00 00 00 2F 6F 70 74 2F 62 2F 76";

TEST(MkPubNotationFile, AnEmptyFileIsEightZeroBytes) {
  MkPubNotationFile file;
  file.Init();
  EXPECT_EQ(Hex(PubNotationFileWritten(file)), "00 00 00 00 00 00 00 00");
  MemoryStream stream(FromHex("00 00 00 00 00 00 00 00"));
  // Both lists exist after reading an empty file, so callers can ask for their counts without a
  // null check.
  EXPECT_EQ(file.ReadContents(stream), 1);
  EXPECT_EQ(file.EntryCount(), 0);
  EXPECT_EQ(file.GetApplications()->Count(), 0);
}

TEST(MkPubNotationFile, ReadsAndWritesBackTheSameBytes) {
  MkPubNotationFile file;
  file.Init();
  MemoryStream stream(FromHex(kTwoEntriesTwoApplications));
  EXPECT_EQ(file.ReadContents(stream), 1);
  ASSERT_EQ(file.EntryCount(), 2);
  EXPECT_EQ(CatalogTextOf(file.NotationEntryAt(1)->GetKey()), "-/A");
  EXPECT_EQ(file.NotationEntryAt(1)->GetValue(), 2);
  EXPECT_EQ(file.NotationEntryAt(2)->GetValue(), 0);
  // Entries read from a file carry flag 1, the mark of a kept entry, so a failed parse does not
  // remove them.
  EXPECT_EQ(file.FlagAt(1), 1);
  // Two programs of one name are two applications, in stored order, named by the last part.
  ASSERT_EQ(file.GetApplications()->Count(), 2);
  EXPECT_EQ(*file.GetApplications()->NameAt(1), "v");
  EXPECT_EQ(*file.GetApplications()->NameAt(2), "v");
  // The list name "v" can't tell the two programs apart. ApplicationAt gives the full path for a
  // position.
  EXPECT_EQ(CatalogTextOf(file.ApplicationAt(2)), "/opt/b/v");
  EXPECT_EQ(Hex(PubNotationFileWritten(file)), Hex(FromHex(kTwoEntriesTwoApplications)));
}

TEST(MkPubNotationFile, AnApplicationIsListedOncePerPathAndAddedAtTheEnd) {
  MkPubNotationFile file;
  file.Init();
  // The answer is the position in the list, counted from 1. Adding the first path again answers 1
  // and adds nothing, so the next new path gets 3 and not 4.
  EXPECT_EQ(file.AddApplicationPath("/usr/bin/v"), 1);
  EXPECT_EQ(file.AddApplicationPath("/opt/b/v"), 2);
  EXPECT_EQ(file.AddApplicationPath("/usr/bin/v"), 1);
  EXPECT_EQ(file.AddApplicationPath("/usr/bin/w"), 3);
  EXPECT_EQ(file.GetApplications()->Count(), 3);
  EXPECT_EQ(CatalogTextOf(file.ApplicationAt(3)), "/usr/bin/w");
}

// Keys differ after a zero byte, where the list's names stop comparing: the second is refused,
// and nothing of it is kept (LeakSanitizer sees the entry and its name otherwise).
TEST(MkPubNotationFile, AKeyTheListTakesForOneItHoldsIsRefused) {
  MkPubNotationFile file;
  file.Init();
  using namespace std::string_view_literals;
  // The sv suffix keeps the byte after the zero. A plain literal would end at the zero and make
  // both keys "A", so the test would no longer show two different keys being taken for one.
  EXPECT_TRUE(file.AddEntry(MkMake<MkPubNotationEntry, MkEnd::Delete>(new MkHandle("A\0B"sv), 1), 0));
  // Ownership goes to AddEntry whether it accepts or refuses, so a refused entry must be deleted
  // there and the caller must not touch it again.
  EXPECT_FALSE(file.AddEntry(MkMake<MkPubNotationEntry, MkEnd::Delete>(new MkHandle("A\0C"sv), 2), 0));
  ASSERT_EQ(file.EntryCount(), 1);
  EXPECT_EQ(file.NotationEntryAt(1)->GetValue(), 1);
}

TEST(MkPubNotationEntry, IsStoredAsItsKeyAndValueAlone) {
  MkPubNotationEntry entry(new MkHandle("N"), 7);
  MemoryStream stream;
  stream.WriteObject(&entry);
  // The flag that marks an entry as kept or provisional is not among these bytes. It is given to
  // the list separately, as the second argument of AddEntry.
  EXPECT_EQ(Hex(stream.Bytes()), "21 00 00 00 CA 00 21 00 00 00 BA 00 01 00 00 00 4E 07 00 00 00");
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* read = vcast<MkPubNotationEntry>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(CatalogTextOf(read->GetKey()), "N");
  EXPECT_EQ(read->GetValue(), 7);
}

// There is no TearDown here. The manager is declared last and so destroyed first, while the script
// and the folder it may need are still there.
class PublicNotations : public testing::Test {
 protected:
  void SetUp() override { Open(); }

  void Open() {
    // When a test opens again, the old manager goes at this assignment, before the new one reads
    // the file below.
    manager = std::make_unique<MkPubNotationMgr>();
    manager->Init();
    manager->OpenNotationFileAt(path);
  }

  void Register(const char* id) {
    // The notation ends with this function, so the manager must keep what it needs of the
    // identifier and not a pointer to the notation. The number 1000 plays no part.
    MkNotation notation(1000);
    notation.ReplaceText(MkMake<MkHandle>(id), MkExternalEntity::kIdPublic);
    manager->RegisterPublicNotation(&notation);
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  ScratchFolder folder;
  std::string path = folder.Path("Notations");
  std::unique_ptr<MkPubNotationMgr> manager;
};

TEST_F(PublicNotations, AFailedParseDropsItsNotationsAndACompleteOneSavesThem) {
  Register("-//A//NOTATION");
  manager->Machine(MkPubNotationMgr::kCmdParseFailed);
  EXPECT_EQ(manager->GetEntries()->Count(), 0);
  EXPECT_EQ(folder.Listing(), "");

  Register("-//B//NOTATION");
  Register("-//B//NOTATION");  // listed once
  manager->Machine(MkPubNotationMgr::kCmdParseComplete);
  // The key is 14 bytes long, hence 0E. Of the eight zero bytes at the end, four are the value of
  // a notation with no application linked and four are the count of applications, which is 0.
  EXPECT_EQ(Hex(ReadBytes(path)), "01 00 00 00 21 00 00 00 CA 00 21 00 00 00 BA 00 0E 00 00 00 " +
                                      Hex("-//B//NOTATION") + " 00 00 00 00 00 00 00 00");

  Open();  // the next run: what the file holds survives a failed parse
  manager->Machine(MkPubNotationMgr::kCmdParseFailed);
  // This entry was read from the file and not registered in this run, so the failed parse leaves
  // it alone.
  EXPECT_EQ(manager->GetEntries()->Count(), 1);
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(PublicNotations, AnEmptyIdentifierIsToldAndNotListed) {
  script.ExpectMessage();  // resource message 1002/31
  Register("");
  EXPECT_EQ(manager->GetEntries()->Count(), 0);
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(PublicNotations, TheUserLinksAnApplicationTheFirstTimeOnly) {
  // The identifier has to be registered first, since one that is not listed gets no question at
  // all.
  Register("-//A//NOTATION");
  MkHandle id("-//A//NOTATION");
  script.ExpectChooser("/usr/bin/viewer");
  EXPECT_EQ(CatalogTextOf(manager->FindOrAddEntry(&id)), "/usr/bin/viewer");
  // The size is asserted and not just expected, because the next line indexes the first chooser.
  ASSERT_EQ(script.Choosers().size(), 1u);
  EXPECT_EQ(script.Choosers()[0].title, "Select Application : ");
  EXPECT_EQ(CatalogTextOf(manager->FindOrAddEntry(&id)), "/usr/bin/viewer");  // no second question
  manager->Machine(MkPubNotationMgr::kCmdParseComplete);

  Open();
  // No further answer is scripted, so both the link and the application's path must have come back
  // from the file.
  EXPECT_EQ(CatalogTextOf(manager->FindOrAddEntry(&id)), "/usr/bin/viewer");
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(PublicNotations, ACancelOrAnUnlistedIdentifierAnswersNone) {
  Register("-//A//NOTATION");
  MkHandle id("-//A//NOTATION");
  script.ExpectChooser(std::nullopt);
  // A cancel gives null here, unlike the public identifier catalog, which throws vabandon. The
  // notation stays listed without an application.
  EXPECT_EQ(manager->FindOrAddEntry(&id), nullptr);
  MkHandle unlisted("-//Z//NOTATION");
  // In spite of the method's name, an unlisted identifier is neither added nor asked about.
  EXPECT_EQ(manager->FindOrAddEntry(&unlisted), nullptr);
  EXPECT_EQ(manager->GetApplications()->Count(), 0);
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(PublicNotations, ADamagedFileIsToldAndNeverSavedOver) {
  // Read by the layout above, the first four bytes announce 2147483647 entries, but just two more
  // bytes follow, so reading must fail without trusting the count.
  const std::string damaged = FromHex("FF FF FF 7F 21 00");
  WriteBytes(path, damaged);
  script.ExpectMessage("could not be read");
  Open();
  // After the failed read the manager still accepts notations. They give it something to save, so
  // the check below tests more than an unchanged file.
  Register("-//A//NOTATION");
  manager->Machine(MkPubNotationMgr::kCmdParseComplete);
  // Destroying the manager gives it its second occasion to save, after the completed parse. The
  // file must survive both.
  manager.reset();
  EXPECT_EQ(ReadBytes(path), damaged);
  EXPECT_EQ(script.Verify(), "");
}

}  // namespace
