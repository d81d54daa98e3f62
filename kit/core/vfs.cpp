// The file system over POSIX calls.
#include "kit/core/vfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "kit/core/vexception.h"
#include "kit/core/vfile.h"
#include "kit/core/vpath.h"

namespace {
constexpr int kTempAttempts = 10000;
constexpr char kTempDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

std::string Reason(int error) {
  return std::strerror(error);
}

bool s_failRenames = false;
std::string s_readOnlyDirectory;  // resolved; empty: none

std::string ResolvedDirectory(const std::string& directory) {
  char buffer[PATH_MAX];
  return ::realpath(directory.empty() ? "." : directory.c_str(), buffer) ? buffer : directory;
}

// One sequence per process, started at a value of its own so that two
// editors running at once rarely try the same names; O_EXCL settles the rest.
std::uint64_t NextTempNumber() {
  static std::uint64_t next =
      (static_cast<std::uint64_t>(::getpid()) << 20) ^ static_cast<std::uint64_t>(std::time(nullptr));
  return next++;
}

std::string FillPattern(std::string_view pattern, std::uint64_t number) {
  std::string name(pattern);
  for (auto it = name.rbegin(); it != name.rend(); ++it) {
    if (*it != 'X') continue;
    *it = kTempDigits[number % 36];
    number /= 36;
  }
  return name;
}

void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; failing to make it durable is not a failed save
  ::close(fd);
}
}  // namespace

std::string vfs::ProgramDirectory() {
  char buffer[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return CurrentDirectory();
  return vpath::DirectoryPart(std::string_view(buffer, static_cast<std::size_t>(length)));
}

std::string vfs::CurrentDirectory() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return ".";
  return buffer;
}

void vfs::SetCurrentDirectory(const std::string& directory) {
  if (::chdir(directory.c_str()) != 0) throw vfileError(directory, Reason(errno));
}

bool vfs::Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::string vfs::ReadWhole(const std::string& path) {
  // Not blocking: opening a pipe nobody writes would wait for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw vfileError(path, Reason(errno));
  struct stat info;
  std::string refusal;
  if (::fstat(fd, &info) != 0)
    refusal = Reason(errno);
  else if (S_ISDIR(info.st_mode))
    refusal = Reason(EISDIR);
  else if (!S_ISREG(info.st_mode))
    refusal = "not a regular file";
  std::string text;
  char buffer[65536];
  while (refusal.empty()) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0)
      text.append(buffer, static_cast<std::size_t>(got));
    else if (got == 0)
      break;
    else if (errno != EINTR)
      refusal = "read failed: " + Reason(errno);
  }
  ::close(fd);
  if (!refusal.empty()) throw vfileError(path, refusal);
  return text;
}

void vfs::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) throw vfileError(path, Reason(errno));
}

void vfs::Rename(const std::string& from, const std::string& to) {
  if (s_failRenames) throw vfileError(to, "rename from " + from + ": injected failure");
  if (InReadOnlyDirectoryForTest(to)) throw vfileError(to, "rename from " + from + ": " + Reason(EROFS));
  if (::rename(from.c_str(), to.c_str()) != 0)
    throw vfileError(to, "rename from " + from + ": " + Reason(errno));
}

vfile vfs::CreateTemp(const std::string& directory, std::string_view pattern) {
  bool numbered = pattern.find('X') != std::string_view::npos;
  int error = EEXIST;
  if (InReadOnlyDirectoryForTest(vpath::Join(directory, "x")))
    throw vfileError(vpath::Join(directory, pattern), "no temporary file: " + Reason(EROFS));
  for (int attempt = 0; attempt < (numbered ? kTempAttempts : 1); ++attempt) {
    std::string path = vpath::Join(directory, FillPattern(pattern, NextTempNumber()));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return vfile(fd, "wb", path, false);
    error = errno;
    if (error != EEXIST) break;
  }
  throw vfileError(vpath::Join(directory, pattern), "no temporary file: " + Reason(error));
}

std::string vfs::MakeTempName(const std::string& directory, std::string_view pattern) {
  vfile file = CreateTemp(directory, pattern);
  std::string path = file.Path();
  file.Close();
  return path;
}

void vfs::ReplaceAtomically(const std::string& target, const std::function<void(vfile&)>& write) {
  std::string path = target;
  struct stat info;
  bool exists = ::lstat(target.c_str(), &info) == 0;
  if (exists && S_ISLNK(info.st_mode)) {
    // Renaming over the link would cut it; replace what it points to. A link that leads to no
    // file (dangling, or a loop) is refused: the rename would turn it into a plain file.
    char buffer[PATH_MAX];
    if (!::realpath(target.c_str(), buffer))
      throw vfileError(target, "the symbolic link leads to no file: " + Reason(errno));
    path = buffer;
    exists = ::stat(path.c_str(), &info) == 0;
  }
  // A rename would go past a write-protected file's protection.
  if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    throw vfileError(path, "write-protected");

  // The temporary is ours: a failure on it is told as a failure to save the target.
  std::string directory = vpath::DirectoryPart(path);
  vfile temp;
  try {
    temp = CreateTemp(directory, "sXXXXX.xxx");
  } catch (const vfileError& error) {
    throw vfileError(target, error.Reason());
  }
  std::string tempPath = temp.Path();
  auto discard = [&] {
    temp = vfile();  // closes quietly: the write already failed
    ::unlink(tempPath.c_str());
  };
  try {
    if (exists) KeepOwnerAndMode(temp, info);
    write(temp);
    temp.Sync();
    temp.Close();
    Rename(tempPath, path);
  } catch (const vfileError& error) {
    discard();
    if (error.Path() == tempPath) throw vfileError(target, error.Reason());
    throw;
  } catch (...) {
    discard();
    throw;
  }
  SyncDirectory(directory);
}

void vfs::FailRenamesForTest(bool fail) {
  s_failRenames = fail;
}

void vfs::ReadOnlyDirectoryForTest(const std::string& directory) {
  s_readOnlyDirectory = directory.empty() ? std::string() : ResolvedDirectory(directory);
}

bool vfs::InReadOnlyDirectoryForTest(const std::string& path) {
  if (s_readOnlyDirectory.empty()) return false;
  return ResolvedDirectory(vpath::DirectoryPart(path)) == s_readOnlyDirectory;
}

void vfs::KeepOwnerAndMode(vfile& temp, const struct stat& original) {
  int fd = ::fileno(temp.m_file);
  // The owner first: a change of owner clears the set-id bits, which the mode then restores.
  // Only a privileged process may give a file away; failing that, the group may still be one
  // the process belongs to. Otherwise the file is the saver's, as a new file would be.
  if (::fchown(fd, original.st_uid, original.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0) {
  }
  ::fchmod(fd, original.st_mode & 07777);
}
