// An open file on a stdio stream over a descriptor opened close-on-exec.
#include "kit/core/vfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"

namespace {
// Gives binary file access through a stdio stream whose descriptor is opened first with POSIX
// flags. Read and Write both pass through SwitchTo, which refuses a closed handle and keeps
// m_writing, the direction of the last transfer; Size uses that flag to decide whether to flush.
// Failures are raised as vfileError with the path, but the destructor and move assignment close
// silently. The flag here is shared by all handles.
bool s_failWrites = false;

std::string FileReason(int error) {
  return std::strerror(error);
}

std::string Absolute(const std::string& path) {
  char buffer[PATH_MAX];
  // realpath fails for a path that doesn't exist; then an absolute path is kept as given and a
  // relative one is joined to the current directory.
  if (::realpath(path.c_str(), buffer)) return buffer;
  if (!path.empty() && path.front() == '/') return path;
  return vpath::Join(vfs::CurrentDirectory(), path);
}
}  // namespace

vfile::vfile(int fd, const char* mode, std::string path, bool readOnly)
    : m_path(std::move(path)), m_readOnly(readOnly) {
  m_file = ::fdopen(fd, mode);
  if (!m_file) {
    // errno is saved first because close may overwrite it. The descriptor is closed by hand since
    // a failed fdopen doesn't take it over.
    int error = errno;
    ::close(fd);
    throw vfileError(m_path, FileReason(error));
  }
  m_absolute = Absolute(m_path);
}

vfile::vfile(vfile&& other) noexcept {
  *this = std::move(other);
}

vfile& vfile::operator=(vfile&& other) noexcept {
  if (this == &other) return *this;
  if (m_file) std::fclose(m_file);
  // The source is left with a null stream, so its destructor won't close the same file again.
  m_file = std::exchange(other.m_file, nullptr);
  m_path = std::move(other.m_path);
  m_absolute = std::move(other.m_absolute);
  m_readOnly = other.m_readOnly;
  m_writing = other.m_writing;
  return *this;
}

vfile::~vfile() {
  if (m_file) std::fclose(m_file);
}

vfile vfile::Open(const std::string& path) {
  bool readOnly = false;
  // Non-blocking while it is looked at: opening a FIFO must not wait for a writer.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Whatever the reason for the first failure, read-only is tried next; a missing file simply
    // fails again.
    readOnly = true;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw vfileError(path, FileReason(errno));
  }
  struct stat info;
  if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
    ::close(fd);
    // Only a regular file has an end to read to: a FIFO or a device would hang the reader.
    throw vfileError(path, S_ISDIR(info.st_mode) ? FileReason(EISDIR) : std::string("not a regular file"));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return vfile(fd, readOnly ? "rb" : "r+b", path, readOnly);
}

vfile vfile::OpenForWrite(const std::string& path, bool truncate) {
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0);
  if (vfs::InReadOnlyDirectoryForTest(path) && !vfs::Exists(path)) throw vfileError(path, FileReason(EROFS));
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) throw vfileError(path, FileReason(errno));
  // With fdopen, "wb" doesn't truncate; only O_TRUNC above does, so contents survive when truncate
  // is false.
  return vfile(fd, "wb", path, false);
}

void vfile::RaiseErrno(const char* what) const {
  // Copied before the message is built, as allocating strings may change errno.
  int error = errno;
  throw vfileError(m_path, std::string(what) + ": " + FileReason(error));
}

void vfile::SwitchTo(bool writing) {
  if (!m_file) throw vfileError(m_path, "not open");
  // stdio requires a positioning call between a write and a read on one stream.
  if (m_writing != writing) std::fseek(m_file, 0, SEEK_CUR);
  m_writing = writing;
}

std::size_t vfile::Read(void* buffer, std::size_t count) {
  SwitchTo(false);
  // Checked after SwitchTo, so even an empty read raises on a closed handle.
  if (count == 0) return 0;
  std::size_t got = std::fread(buffer, 1, count, m_file);
  // A short count means either the end of the data or an error, and ferror tells which. The error
  // mark is cleared so that a later read isn't blamed for this one.
  if (got < count && std::ferror(m_file)) {
    std::clearerr(m_file);
    RaiseErrno("read failed");
  }
  return got;
}

void vfile::Write(const void* buffer, std::size_t count) {
  SwitchTo(true);
  if (m_readOnly) throw vfileError(m_path, "opened read-only");
  if (s_failWrites) throw vfileError(m_path, "write failed: injected failure");
  if (count == 0) return;
  if (std::fwrite(buffer, 1, count, m_file) < count) {
    std::clearerr(m_file);
    RaiseErrno("write failed");
  }
}

void vfile::Seek(std::int64_t position) {
  if (!m_file) throw vfileError(m_path, "not open");
  if (position < 1) throw vfileError(m_path, "seek before the first byte");
  // Position 1 becomes offset 0, and 11 becomes 10. Position would then answer 10, so add 1 before
  // passing its result back to Seek.
  if (::fseeko(m_file, static_cast<off_t>(position - 1), SEEK_SET) != 0) RaiseErrno("seek failed");
}

std::int64_t vfile::Position() const {
  if (!m_file) throw vfileError(m_path, "not open");
  off_t at = ::ftello(m_file);
  if (at < 0) RaiseErrno("position unknown");
  return at;
}

std::int64_t vfile::Size() {
  if (!m_file) throw vfileError(m_path, "not open");
  // fstat sees only what has reached the system: with 100 bytes in the file and 20 more appended
  // but still buffered, it would say 100 rather than 120.
  if (m_writing) Flush();
  struct stat info;
  if (::fstat(::fileno(m_file), &info) != 0) RaiseErrno("size unknown");
  return info.st_size;
}

void vfile::Flush() {
  if (!m_file) throw vfileError(m_path, "not open");
  if (std::fflush(m_file) != 0) RaiseErrno("flush failed");
}

void vfile::Sync() {
  // fsync covers only data the system already has, so the stdio buffer must go first.
  Flush();
  if (::fsync(::fileno(m_file)) != 0) RaiseErrno("sync failed");
}

void vfile::Close() {
  if (!m_file) return;
  // The handle is emptied before fclose, which ends the stream even when it fails; neither the
  // destructor nor a second Close may touch it again.
  std::FILE* file = std::exchange(m_file, nullptr);
  if (std::fclose(file) != 0) RaiseErrno("close failed");
}

bool vfile::IsOpenOn(const std::string& path) const {
  if (!m_file) return false;
  struct stat mine, theirs;
  if (::fstat(::fileno(m_file), &mine) != 0 || ::stat(path.c_str(), &theirs) != 0) return false;
  // Device and inode identify the file itself, so another spelling, a hard link or a symbolic link
  // also matches. Once a different file is renamed over the path, it no longer does.
  return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

void vfile::FailWritesForTest(bool fail) {
  s_failWrites = fail;
}
