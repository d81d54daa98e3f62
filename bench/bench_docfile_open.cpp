// Opens one file in the editor's own format the way the editor does before it shows it, and
// exits: the file kind its name selects, the file's stream, the document read and its units bound
// to the DTD model. No window. bench_docfile starts it in a fresh process, once per run, so
// what it costs is what a user waits for when the program opens a file at its start.
//
//   bench_docfile_open FILE          exit 0 when the document was read and bound
//   bench_docfile_open --time PROGRAM ARGUMENT...
//                                    starts PROGRAM with the arguments, waits for it and prints
//                                    its wall-clock and processor nanoseconds, its peak resident
//                                    kilobytes and its exit status on one line
//
// The timer is its own process because a program started from a large one inherits the larger
// peak: Linux carries the peak over an exec, and bench_docfile holds a million-unit document.
// It links the model's libraries alone: the dynamic loader's work for a toolkit the opening does
// not use would only blur the figure.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkShellQueries.h"

extern char** environ;

namespace {

std::int64_t Nanoseconds(const timeval& value) {
  return std::int64_t(value.tv_sec) * 1000000000 + std::int64_t(value.tv_usec) * 1000;
}

std::int64_t Now() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int Time(char** argv) {
  // Only this line goes to the output.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const std::int64_t start = Now();
  const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "%s could not be started\n", argv[0]);
    return 1;
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) {
    std::fprintf(stderr, "%s was lost\n", argv[0]);
    return 1;
  }
  const std::int64_t wall = Now() - start;
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%lld %lld %ld %d\n", static_cast<long long>(wall),
              static_cast<long long>(Nanoseconds(usage.ru_utime) + Nanoseconds(usage.ru_stime)),
              usage.ru_maxrss, exitStatus);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--time") return Time(argv + 2);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_docfile_open FILE\n");
    return 2;
  }
  const std::string path = argv[1];
  try {
    MkMultiFile* file = MkShellQueries::Installed().NewFileForName(MkFileTypeCode::kEditorFile, path);
    auto* editor = vcast<MkEditorFile>(file);
    if (!editor) {
      std::fprintf(stderr, "%s: not a file in the editor's own format\n", path.c_str());
      return 1;
    }
    editor->Load();
    MkDataDoc* document = editor->GetFirstDocument();
    MkDataDSU* root = document ? document->GetRootUnit() : nullptr;
    if (!root) {
      std::fprintf(stderr, "%s: no document tree read\n", path.c_str());
      return 1;
    }
    MkEddMgr manager(document->GetDTDModel());
    root->BindDefinitions(&manager);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.what());
    return 1;
  }
  // The process ends here, as the measurement wants: its memory goes back to the system whole.
  std::fflush(stderr);
  std::_Exit(0);
}
