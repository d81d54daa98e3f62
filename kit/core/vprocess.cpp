// Program start by double fork: the middle child exits at once and is reaped
// here, so the program itself belongs to init and never lingers as a zombie.
#include "kit/core/vprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {
// Only async-signal-safe calls from here on: the editor may have threads.
[[noreturn]] void RunProgram(const char* path, char* const* argv, int report, long maxFd) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (long fd = 3; fd < maxFd; ++fd) ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  }
  ::execve(path, argv, environ);
  int error = errno;
  (void)!::write(report, &error, sizeof error);
  ::_exit(127);
}
}  // namespace

bool vprocess::Start(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty()) return false;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  long maxFd = ::sysconf(_SC_OPEN_MAX);
  if (maxFd < 0) maxFd = 1024;

  // The exec failure comes back through a close-on-exec pipe: end of data
  // means the program replaced the child.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  pid_t middle = ::fork();
  if (middle < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (middle == 0) {
    ::close(report[0]);
    pid_t child = ::fork();
    if (child < 0) {
      int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(1);
    }
    if (child > 0) ::_exit(0);
    RunProgram(program.c_str(), argv.data(), report[1], maxFd);
  }

  ::close(report[1]);
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return got == 0;
}
