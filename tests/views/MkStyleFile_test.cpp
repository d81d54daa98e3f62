// The style file reader over configuration records, and the paging limits
// that records 9003 and 9004 set.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/base/MkIList.h"
#include "kit/core/vscriptedInteraction.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleFile.h"

namespace {

class Recorder : public MkStyleFile::Target {
 public:
  void SetConfigMode(std::int16_t mode) override { modes.push_back(mode); }
  void OpenAfterStart(const std::string& path) override { opened.push_back(path); }
  std::vector<std::int16_t> modes;
  std::vector<std::string> opened;
};

std::string Write(const std::string& content) {
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("varek-sty-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".txt");
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

TEST(MkStyleFile, ReadsPastStyleRecordsWithAnyLineEnd) {
  std::string path = Write("100,+++\r102,2001\r101,Title\r\n103,family:helvetica-size:12\n701,801\r\n"
                           "9001,/tmp/a b.xml\r\n702,id\r\n9999,+++\r\n701,802\r\n");
  MkIList names;
  names.Init();
  Recorder recorder;
  MkStyleFile file(&names, &recorder);
  file.SetPath(path);
  ASSERT_TRUE(file.Exists());
  file.Load();
  EXPECT_EQ(recorder.modes, std::vector<std::int16_t>{801});
  EXPECT_EQ(recorder.opened, std::vector<std::string>{"/tmp/a b.xml"}) << "the value as written, blanks kept";
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(*names.NameAt(1), "id");
  std::filesystem::remove(path);
}

TEST(MkStyleFile, AMissingFileReadsNothing) {
  MkStyleFile file(nullptr, nullptr);
  file.SetPath("/no/such/VkConfig.txt");
  EXPECT_FALSE(file.Exists());
  file.Load();
  file.SetFileInProgramDir("VkConfig.txt");
  EXPECT_EQ(std::filesystem::path(file.GetPath()).filename(), "VkConfig.txt");
}

// A configuration file that is there but cannot be read is skipped with one message that names
// it and says why; the start-up goes on.
TEST(MkStyleFile, AFileThatCannotBeReadIsToldOnceAndSkipped) {
  std::string path = Write("");
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage(path + " could not be read (Is a directory); it is skipped.");
  MkIList names;
  names.Init();
  Recorder recorder;
  MkStyleFile file(&names, &recorder);
  file.SetPath(path);
  ASSERT_TRUE(file.Exists());
  EXPECT_NO_THROW(file.Load());
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(names.Count(), 0);
  EXPECT_TRUE(recorder.modes.empty());
  std::filesystem::remove(path);
}

TEST(MkPGTMgr, LimitsAreCappedAndValuesBelowOneIgnored) {
  MkPGTMgr::Reset();
  const struct {
    std::int32_t length, expected;
  } cases[] = {{500, 500}, {40000, 32000}, {0, 32000}, {-7777, 32000}, {1, 1}};
  for (const auto& c : cases) {
    MkPGTMgr::Reset();
    MkPGTMgr::SetPageLength(c.length);
    MkPGTMgr::SetPageSlack(c.length);
    EXPECT_EQ(MkPGTMgr::GetPageLength(), c.expected) << c.length;
    EXPECT_EQ(MkPGTMgr::GetPageSlack(), c.expected > 400 ? 400 : c.expected) << c.length;
  }
  MkPGTMgr manager;
  MkPGTMgr::SetPageLength(10);
  manager.Init();
  EXPECT_EQ(MkPGTMgr::GetPageLength(), 32000) << "a new manager resets";
}

}  // namespace
