// The file write manager: an output waits for the reads of its external references and runs
// once all of them are read; a failed read drops it; a nested write manager reports to its
// parent only.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/files/MkFileWriteMgr.h"
#include "tests/foundation/files/MkFileReadTestSupport.h"

namespace {

// Records what the file manager receives.
class RecordingFileManager : public MkFileManager {
 public:
  RecordingFileManager() { Init(); }
  // Each command is noted first and then passed to the base class, which must still act on it: the
  // tests count on kCmdRunWhenReady being carried on to the document's editor and coming back as
  // kCmdRunGeneration.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    received.push_back(command);
    MkFileManager::Machine(command, std::move(data));
  }
  void Machine(std::int32_t command) override {
    received.push_back(command);
    MkFileManager::Machine(command);
  }
  std::vector<std::int32_t> received;
};

class MkFileWriteMgrTest : public ::testing::Test {
 protected:
  MkFileWriteMgrTest() {
    // Events an earlier test left in the main queue are run before the recorder is installed, so
    // they cannot appear in its list.
    veventQueue::Main().Drain();
    MkFileManager::SetInstance(&files);
  }
  ~MkFileWriteMgrTest() override {
    // The recorder is uninstalled before the last drain, because a late event must not reach it
    // and it is destroyed soon after this body.
    MkFileManager::SetInstance(nullptr);
    veventQueue::Main().Drain();
  }
  RecordingFileManager files;
  TestDocument doc;
};

TEST_F(MkFileWriteMgrTest, AnOutputWaitsForTwoReferencesAndRunsOnceBothAreRead) {
  // The count starts at 1 for the starting request itself. Two additions make 3, the request's own
  // end leaves 2, and each read's end takes one more, so the output is due at 0.
  MkFileWriteMgr writer(nullptr, nullptr, nullptr, &doc);
  writer.Machine(MkFileWriteMgr::kCmdReadAdded);
  writer.Machine(MkFileWriteMgr::kCmdReadAdded);
  // The starting request ends.
  writer.Machine(MkFileWriteMgr::kCmdReadDone);
  InstalledFileManager::DrainAll();
  EXPECT_TRUE(files.received.empty());

  writer.Machine(MkFileWriteMgr::kCmdReadDone);
  InstalledFileManager::DrainAll();
  EXPECT_TRUE(files.received.empty());
  EXPECT_EQ(writer.Pending(), 1);

  writer.Machine(MkFileWriteMgr::kCmdReadDone);
  // Posted: nothing runs inside the last read's end.
  EXPECT_TRUE(files.received.empty());
  InstalledFileManager::DrainAll();
  // 3110 reaches the edit manager, whose 3009 runs the generation.
  EXPECT_EQ(files.received,
            (std::vector<std::int32_t>{MkFileManager::kCmdRunWhenReady, MkFileManager::kCmdRunGeneration}));
  EXPECT_EQ(doc.editor.received, (std::vector<std::int32_t>{MkFileManager::kCmdRunWhenReady}));
  EXPECT_TRUE(writer.Succeeded());

  // A late report does not run it again.
  writer.Machine(MkFileWriteMgr::kCmdReadDone);
  InstalledFileManager::DrainAll();
  EXPECT_EQ(files.received.size(), 2u);
}

TEST_F(MkFileWriteMgrTest, WithoutReferencesTheOutputRunsAfterTheStartingRequest) {
  MkFileWriteMgr writer(nullptr, nullptr, nullptr, &doc);
  // Nothing was added, so this single end takes the count from 1 to 0.
  writer.Machine(MkFileWriteMgr::kCmdReadDone);
  InstalledFileManager::DrainAll();
  EXPECT_EQ(files.received.front(), MkFileManager::kCmdRunWhenReady);
}

TEST_F(MkFileWriteMgrTest, AFailedReadDropsTheOutput) {
  for (std::int32_t failure : {MkFileWriteMgr::kCmdReadFailed, MkFileWriteMgr::kCmdReadRefused}) {
    // The recorder is shared by both rounds, while each round has a new writer that holds no
    // earlier failure.
    files.received.clear();
    MkFileWriteMgr writer(nullptr, nullptr, nullptr, &doc);
    writer.Machine(MkFileWriteMgr::kCmdReadAdded);
    writer.Machine(MkFileWriteMgr::kCmdReadAdded);
    writer.Machine(MkFileWriteMgr::kCmdReadDone);
    // The failure takes the place of one read's end and the other read still finishes. The result
    // is one kCmdClearFailed and no run, so a later good end does not undo a failure.
    writer.Machine(failure);
    writer.Machine(MkFileWriteMgr::kCmdReadDone);
    InstalledFileManager::DrainAll();
    EXPECT_EQ(files.received, (std::vector<std::int32_t>{MkFileManager::kCmdClearFailed})) << failure;
    EXPECT_FALSE(writer.Succeeded());
  }
}

TEST_F(MkFileWriteMgrTest, ANestedWriteManagerReportsToItsParentOnly) {
  MkFileWriteMgr parent(nullptr, nullptr, nullptr, &doc);
  parent.Machine(MkFileWriteMgr::kCmdReadAdded);
  parent.Machine(MkFileWriteMgr::kCmdReadDone);
  {
    // The parent stands at 1 here, waiting for one end, which the nested manager supplies when its
    // own count runs out. The block destroys it before the queue is drained, so the parent's run
    // must not depend on it still existing.
    MkFileWriteMgr nested(&parent, nullptr);
    nested.Machine(MkFileWriteMgr::kCmdReadAdded);
    nested.Machine(MkFileWriteMgr::kCmdReadDone);
    InstalledFileManager::DrainAll();
    EXPECT_TRUE(files.received.empty());
    nested.Machine(MkFileWriteMgr::kCmdReadDone);
  }
  InstalledFileManager::DrainAll();
  EXPECT_EQ(parent.Pending(), 0);
  EXPECT_EQ(files.received.front(), MkFileManager::kCmdRunWhenReady);

  // A nested failure fails the parent even when its last read completed.
  files.received.clear();
  MkFileWriteMgr failing(nullptr, nullptr, nullptr, &doc);
  failing.Machine(MkFileWriteMgr::kCmdReadAdded);
  failing.Machine(MkFileWriteMgr::kCmdReadDone);
  MkFileWriteMgr nested(&failing, nullptr);
  nested.Machine(MkFileWriteMgr::kCmdReadAdded);
  nested.Machine(MkFileWriteMgr::kCmdReadFailed);
  nested.Machine(MkFileWriteMgr::kCmdReadDone);
  InstalledFileManager::DrainAll();
  EXPECT_FALSE(failing.Succeeded());
  EXPECT_EQ(files.received, (std::vector<std::int32_t>{MkFileManager::kCmdClearFailed}));
}

TEST_F(MkFileWriteMgrTest, AGenerationWhoseControllerWentDoesNotRun) {
  auto gone = std::make_unique<TestDocument>();
  MkFileWriteMgr writer(nullptr, nullptr, nullptr, gone.get());
  writer.Machine(MkFileWriteMgr::kCmdReadDone);
  // The run is already posted when the document goes. kCmdRunWhenReady still arrives, but no
  // editor is left to turn it into kCmdRunGeneration.
  gone.reset();
  InstalledFileManager::DrainAll();
  EXPECT_EQ(files.received, (std::vector<std::int32_t>{MkFileManager::kCmdRunWhenReady}));
}

}  // namespace
