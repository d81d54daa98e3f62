// The logger: channels bound to files the shell makes, lines written as given with CR LF, the
// end-of-log line on closing, and the messages for duplicate, unknown and surplus channels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/files/MkLogger.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vfile.h"
#include "kit/core/vscriptedInteraction.h"

namespace {

namespace fs = std::filesystem;

// Drives MkLogger through its channel calls and compares the files it leaves on disk byte for
// byte. Each test gets a new logger and a folder of its own from the fixture, opens channels by
// id, logs, and closes them before reading the files. A scripted interaction stands in for the
// user, so an expected message must be announced before the call that causes it. Some tests
// install a LogFileShell to watch or refuse the making of the channel's file object.
const std::string kEndLine = "\r ------ End Of Log ----- \r\r\n";

// Answers the log files it is told to, or none, and remembers what it was asked.
class LogFileShell : public MkShellQueries {
 public:
  // Being constructed makes this the shell in use and being destroyed withdraws it, so a local
  // variable covers just its own test body and is gone before TearDown deletes the logger.
  explicit LogFileShell(bool makes) : m_makes(makes) { Install(this); }
  ~LogFileShell() override { Remove(this); }
  // Notes the request before deciding, so a refused one is recorded too. The address goes into
  // `made` before ownership passes to the caller.
  MkOwner<MkMultiFile> NewLogFile(std::int32_t code, std::string_view fileType) override {
    codes.push_back(code);
    types.emplace_back(fileType);
    if (!m_makes) return nullptr;
    MkOwner<MkMultiFile> file = MkMake<MkMultiFile>();
    made.push_back(file.get());
    return file;
  }

  std::vector<std::int32_t> codes;
  std::vector<std::string> types;
  // Not owned: a pointer here is good only while the caller keeps the file object.
  std::vector<MkMultiFile*> made;

 private:
  bool m_makes;
};

class MkLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs at the same time, and tests within one run, out of
    // each other's files.
    dir = fs::temp_directory_path() / ("varek-logger-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    logger = new MkLogger;
    logger->Init();
  }
  void TearDown() override {
    // The logger goes first, while the script is still listening and before the folder is removed.
    // Tests that end the logger themselves set the pointer to null, which makes this delete do
    // nothing.
    delete logger;
    EXPECT_EQ(script.Verify(), "");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Binary mode keeps CR and LF as written. A missing file reads as an empty string just like an
  // empty one, so tests that care use fs::exists.
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
  MkLogger* logger = nullptr;
  vscriptedInteraction script;
  // Must stay below `script`: members are built in order and destroyed in reverse, so the scope
  // never outlives the script it refers to.
  vscriptedInteraction::Scope scope{script};
};

TEST_F(MkLoggerTest, ALineAndTheEndOfLogAreWrittenByteForByte) {
  logger->InitChannel(3, Path("three.log"));
  logger->LogText(3, "abc");
  logger->CloseChannel(3);
  EXPECT_EQ(Contents("three.log"), "abc\r\n" + kEndLine);
  EXPECT_EQ(logger->FindChannel(3).id, 0);
}

TEST_F(MkLoggerTest, TextsAndHandlesAreWrittenAsTheyAreEachOnALineOfItsOwn) {
  logger->InitChannel(7, Path("seven.log"));
  // The explicit length of 6 carries the text past its zero byte; as a plain C string it would end
  // after 4 characters. The lone LF must also come through without gaining a CR.
  logger->LogText(7, std::string("a,b\n\0c", 6));
  logger->LogHandle(7, MkAdopt(new MkHandle("from a handle")));
  // A handle without text still makes a line, which is the bare CR LF in the expected contents.
  logger->LogHandle(7, MkAdopt(new MkHandle(nullptr)));
  logger->CloseChannel(7);
  EXPECT_EQ(Contents("seven.log"), std::string("a,b\n\0c\r\n", 8) + "from a handle\r\n\r\n" + kEndLine);
}

TEST_F(MkLoggerTest, AnExistingFileIsEmptiedWhenItsChannelOpens) {
  // The temporary stream closes at the end of this statement, so the old contents are in the file
  // before the channel opens it.
  std::ofstream(Path("old.log"), std::ios::binary) << "old contents that must go";
  logger->InitChannel(1, Path("old.log"));
  logger->LogText(1, "new");
  logger->CloseChannel(1);
  EXPECT_EQ(Contents("old.log"), "new\r\n" + kEndLine);
}

TEST_F(MkLoggerTest, ElevenChannelsOpenAndATwelfthIsRefused) {
  for (int id = 1; id <= 11; ++id) logger->InitChannel(id, Path("c" + std::to_string(id)));
  script.ExpectMessage("MkLogger::InitChannel - No free logging slots");
  logger->InitChannel(12, Path("c12"));
  EXPECT_FALSE(fs::exists(Path("c12")));
  EXPECT_EQ(logger->FindChannel(12).id, 0);
  // A closed channel frees its record for the next one.
  logger->CloseChannel(5);
  logger->InitChannel(12, Path("c12"));
  EXPECT_EQ(logger->FindChannel(12).id, 12);
  EXPECT_TRUE(fs::exists(Path("c12")));
}

TEST_F(MkLoggerTest, ADuplicateIdKeepsTheFirstFile) {
  logger->InitChannel(3, Path("first.log"));
  script.ExpectMessage("MkLogger::InitChannel - Duplicate Channel ID. Channel Create failed");
  logger->InitChannel(3, Path("second.log"));
  // The refusal comes before any file is touched, so the second path is never created.
  EXPECT_FALSE(fs::exists(Path("second.log")));
  logger->LogText(3, "x");
  logger->CloseChannel(3);
  EXPECT_EQ(Contents("first.log"), "x\r\n" + kEndLine);
}

TEST_F(MkLoggerTest, IdsThatCannotMarkAChannelAreRefused) {
  // 0 marks the free records, so it is taken for a duplicate.
  script.ExpectMessage("Duplicate Channel ID");
  logger->InitChannel(0, Path("zero.log"));
  // -4 matches no record, free or used, so it is not a duplicate and gets a message of its own.
  script.ExpectMessage("must be above 0");
  logger->InitChannel(-4, Path("minus.log"));
  EXPECT_FALSE(fs::exists(Path("zero.log")));
  EXPECT_FALSE(fs::exists(Path("minus.log")));
}

TEST_F(MkLoggerTest, AnUnknownChannelIsToldAndNothingIsWritten) {
  logger->InitChannel(3, Path("three.log"));
  logger->CloseChannel(3);
  script.ExpectMessage("MkLogger:LogData. No such ChannelID - 3");
  logger->LogText(3, "late");
  script.ExpectMessage("MkLogger:LogData. No such ChannelID - 3");
  logger->CloseChannel(3);
  script.ExpectMessage("MkLogger:LogData. No such ChannelID - 9");
  EXPECT_EQ(logger->LogData(9).id, 0);
  // Only the first close wrote here: the late text and the second close added nothing.
  EXPECT_EQ(Contents("three.log"), kEndLine);
}

TEST_F(MkLoggerTest, CloseAllAndDeleteEndsEveryOpenChannel) {
  logger->InitChannel(2, Path("two.log"));
  logger->InitChannel(9, Path("nine.log"));
  logger->LogText(9, "nine");
  logger->CloseAllAndDelete();
  // CloseAllAndDelete has already deleted the logger, so the pointer is cleared to keep TearDown
  // from deleting it again.
  logger = nullptr;
  EXPECT_EQ(Contents("two.log"), kEndLine);
  EXPECT_EQ(Contents("nine.log"), "nine\r\n" + kEndLine);
}

TEST_F(MkLoggerTest, RemovingOrDeletingWritesNoEndLine) {
  logger->InitChannel(2, Path("two.log"));
  logger->InitChannel(4, Path("four.log"));
  logger->LogText(2, "kept");
  logger->LogText(4, "kept too");
  logger->RemoveChannel(2);
  EXPECT_EQ(logger->FindChannel(2).id, 0);
  logger->RemoveChannel(8);  // no such channel: nothing, not even a message
  delete logger;
  logger = nullptr;
  EXPECT_EQ(Contents("two.log"), "kept\r\n");
  EXPECT_EQ(Contents("four.log"), "kept too\r\n");
}

TEST_F(MkLoggerTest, AFileThatCannotBeOpenedIsToldAndTheChannelWritesNothing) {
  script.ExpectMessage("The log file could not be opened");
  logger->InitChannel(1, Path("no-such-folder/one.log"));
  // The channel takes its record even though its file failed to open. LogText and CloseChannel
  // therefore find it and give no "No such ChannelID" message; the line is simply lost.
  EXPECT_EQ(logger->FindChannel(1).id, 1);
  logger->LogText(1, "lost");
  logger->CloseChannel(1);
  EXPECT_EQ(logger->FindChannel(1).id, 0);
}

TEST_F(MkLoggerTest, AFailedWriteIsToldOnceAndLaterLinesAreDropped) {
  logger->InitChannel(1, Path("one.log"));
  logger->LogText(1, "before");
  vfile::FailWritesForTest(true);
  script.ExpectMessage("could not be written");
  logger->LogText(1, "refused");
  logger->LogText(1, "after");
  // The switch is static and would reach later tests. The steps before this contain no ASSERT that
  // could leave the test with it still on.
  vfile::FailWritesForTest(false);
  logger->CloseChannel(1);
  EXPECT_EQ(logger->FindChannel(1).id, 0);
  // Only the absence of the dropped line is checked, not what else reached the file around the
  // failure.
  EXPECT_EQ(Contents("one.log").find("after"), std::string::npos);
}

TEST_F(MkLoggerTest, EachChannelsFileIsTheObjectTheShellMakesForXMLText) {
  LogFileShell shell(true);
  logger->InitChannel(3, Path("three.log"));
  logger->InitChannel(4, Path("four.log"));
  ASSERT_EQ(shell.made.size(), 2u);
  EXPECT_EQ(shell.codes, (std::vector<std::int32_t>{MkFileTypeCode::kXMLText, MkFileTypeCode::kXMLText}));
  EXPECT_EQ(shell.types, (std::vector<std::string>{"text", "text"}));
  MkLogChannel three = logger->FindChannel(3);
  EXPECT_EQ(three.file, shell.made[0]);
  EXPECT_EQ(three.file->GetFileSpec(), Path("three.log"));
  EXPECT_EQ(logger->FindChannel(4).file, shell.made[1]);
  ASSERT_NE(three.handle, nullptr);
  EXPECT_TRUE(three.handle->IsOpenOn(Path("three.log")));
  logger->LogText(3, "abc");
  logger->CloseChannel(3);
  EXPECT_EQ(Contents("three.log"), "abc\r\n" + kEndLine);
  // Asks the logger again because `three` is a copy taken before the close and still holds the old
  // pointers.
  EXPECT_EQ(logger->FindChannel(3).file, nullptr);
}

TEST_F(MkLoggerTest, UnderTheDefaultShellTheChannelHasAPlainFileObject) {
  logger->InitChannel(2, Path("two.log"));
  MkLogChannel two = logger->FindChannel(2);
  ASSERT_NE(two.file, nullptr);
  EXPECT_STREQ(two.file->GetClassInfo()->name, "MkMultiFile");
  EXPECT_EQ(two.file->GetFileSpec(), Path("two.log"));
}

TEST_F(MkLoggerTest, AChannelWithoutAFileObjectIsToldAndWritesNothing) {
  LogFileShell shell(false);
  script.ExpectMessage("The log file could not be opened");
  logger->InitChannel(1, Path("one.log"));
  EXPECT_EQ(logger->FindChannel(1).id, 1);
  // A shell that makes no file object leads to the same message and the same silent channel as a
  // path that cannot be opened.
  EXPECT_EQ(logger->FindChannel(1).file, nullptr);
  logger->LogText(1, "lost");
  logger->CloseChannel(1);
  EXPECT_FALSE(fs::exists(Path("one.log")));
  EXPECT_EQ(logger->FindChannel(1).id, 0);
}

}  // namespace
