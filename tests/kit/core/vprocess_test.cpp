// Program start: arguments arrive unchanged, failures are reported, nothing
// is left behind or inherited.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "kit/core/vprocess.h"

namespace {
namespace fs = std::filesystem;

class vprocessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vprocess_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a shell script (as an argument vector: the script is one argument)
  // that writes its result to `out` in one rename, then waits for it.
  std::string RunAndCollect(const std::string& script, const std::vector<std::string>& arguments) {
    std::string out = dir + "/out.txt";
    std::vector<std::string> argv = {"-c", script + " > \"$0.part\" && mv \"$0.part\" \"$0\"", out};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    EXPECT_TRUE(vprocess::Start("/bin/sh", argv));
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string dir;
};

TEST_F(vprocessTest, ArgumentsArriveAsGiven) {
  std::string got = RunAndCollect("printf '%s\\n' \"$@\"",
                                  {"WRITE", "/tmp/my file; rm -rf /", "$(echo no)", "*", "a'b\"c", ""});
  EXPECT_EQ(got, "WRITE\n/tmp/my file; rm -rf /\n$(echo no)\n*\na'b\"c\n\n");
}

TEST_F(vprocessTest, ProgramInheritsNoOpenFiles) {
  int leaked = ::open("/dev/null", O_RDONLY);  // deliberately not close-on-exec
  ASSERT_GE(leaked, 3);
  std::string got = RunAndCollect("if [ -e /proc/self/fd/$1 ]; then echo open; else echo closed; fi",
                                  {std::to_string(leaked)});
  ::close(leaked);
  EXPECT_EQ(got, "closed\n");
}

TEST_F(vprocessTest, FailureToStartIsReported) {
  std::string plain = dir + "/not-executable";
  std::ofstream(plain) << "#!/bin/sh\necho hi\n";
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
  for (const std::string& program : {std::string(), dir + "/missing", plain, dir})
    EXPECT_FALSE(vprocess::Start(program, {"WRITE", "x"})) << program;
}

TEST_F(vprocessTest, LeavesNoChildBehind) {
  ASSERT_TRUE(vprocess::Start("/bin/sh", {"-c", "sleep 0.2"}));
  ASSERT_TRUE(vprocess::Start("/bin/false", {}));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The program belongs to init: there is no child here, running or a zombie.
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}
}  // namespace
