// Test helper: files of their own for generated outputs, and xmllint run as a program on them,
// so the tests of generated markup can have another tool read it back.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// Each test file has its own copy: the helpers are small and keep out of the other files' names.
namespace {

// A file of its own for each output, removed afterwards.
class ProgramRunTempFile {
 public:
  explicit ProgramRunTempFile(const std::string& contents) {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("varek-out-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".txt");
    std::ofstream(path, std::ios::binary) << contents;
  }
  ~ProgramRunTempFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  ProgramRunTempFile(const ProgramRunTempFile&) = delete;
  ProgramRunTempFile& operator=(const ProgramRunTempFile&) = delete;
  std::string Contents() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path path;
};

struct ProgramRun {
  bool started = false;
  int status = -1;
  std::string out;
  std::string err;
};

// xmllint with the arguments, started as a program with an argument vector (never a shell),
// its output and errors caught in files.
ProgramRun Xmllint(const std::vector<std::string>& arguments) {
  ProgramRunTempFile out(""), err("");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.path.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.path.c_str(), O_WRONLY | O_TRUNC, 0);
  std::vector<std::string> words{"xmllint"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ProgramRun run;
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, "xmllint", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return run;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program that cannot be found is reported by the child as exit status 127.
  run.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = out.Contents();
  run.err = err.Contents();
  return run;
}

}  // namespace
