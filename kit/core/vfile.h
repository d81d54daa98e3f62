// An open file: binary, buffered, read through counts (the end of data is a
// short count, never a marker byte) and positioned 1-based as the editor seeks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class vfs;

class vfile {
 public:
  // A closed handle.
  vfile() = default;
  vfile(vfile&& other) noexcept;
  vfile& operator=(vfile&& other) noexcept;
  vfile(const vfile&) = delete;
  vfile& operator=(const vfile&) = delete;
  // Closes without reporting: call Close to learn whether pending writes failed.
  ~vfile();

  // Opens an existing file read-write, else read-only; raises vfileError
  // (with the read-only attempt's reason) when neither works or it is not a
  // regular file (a directory, a FIFO, a device), never waiting on one.
  static vfile Open(const std::string& path);
  // Opens for writing, creating the file when missing. With `truncate` false
  // an existing file keeps its contents (the chooser's write test).
  static vfile OpenForWrite(const std::string& path, bool truncate = true);

  bool IsOpen() const { return m_file != nullptr; }
  bool IsReadOnly() const { return m_readOnly; }
  // The path as it was given, and as an absolute path resolved at open.
  const std::string& Path() const { return m_path; }
  const std::string& AbsolutePath() const { return m_absolute; }

  // Reads up to `count` bytes; answers how many were read, fewer than asked
  // only at the end of the data. Raises vfileError on a read error.
  std::size_t Read(void* buffer, std::size_t count);
  // Writes all `count` bytes or raises vfileError.
  void Write(const void* buffer, std::size_t count);
  // Moves to a 1-based position: 1 is the first byte. Below 1 raises.
  void Seek(std::int64_t position);
  // The 0-based offset of the next byte read or written.
  std::int64_t Position() const;
  // The file's size in bytes, pending writes included.
  std::int64_t Size();
  // Hands buffered writes to the system; Sync also waits until they are on disk.
  void Flush();
  void Sync();
  // Closes; raises vfileError when buffered writes could not be written.
  void Close();
  // True when this handle is open on the file that `path` names.
  bool IsOpenOn(const std::string& path) const;

  // Test seam: while set, every Write raises as a full disk would.
  static void FailWritesForTest(bool fail);

 private:
  friend class vfs;
  vfile(int fd, const char* mode, std::string path, bool readOnly);
  [[noreturn]] void RaiseErrno(const char* what) const;
  void SwitchTo(bool writing);

  std::FILE* m_file = nullptr;
  std::string m_path;
  std::string m_absolute;
  bool m_readOnly = false;
  bool m_writing = false;  // the last transfer was a write (stdio needs a seek between)
};
