// The file system: the program's and the current directory, existence,
// remove and rename, unique temporary files, and the atomic replace a save uses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class vfile;
struct stat;

class vfs {
 public:
  // The directory of the running executable; the current directory when
  // the system cannot say.
  static std::string ProgramDirectory();
  static std::string CurrentDirectory();
  // Raises vfileError when the directory cannot be entered.
  static void SetCurrentDirectory(const std::string& directory);
  // True when `path` names anything (file or directory).
  static bool Exists(const std::string& path);
  // The whole content of the file at `path`, for the program's own files read once. Raises
  // vfileError with the path and the reason when it cannot be opened, is a directory or no
  // regular file (a device or a pipe would never end or never start), or a read fails.
  static std::string ReadWhole(const std::string& path);
  // Both raise vfileError on failure.
  static void Remove(const std::string& path);
  static void Rename(const std::string& from, const std::string& to);

  // Creates a new empty file in `directory` ("" for the current one) named
  // from `pattern`, its 'X' characters replaced by characters of a changing
  // number, and answers its path. The file is made exclusively, so two
  // callers never get the same name; the caller removes it when unused.
  // Raises vfileError when the directory does not take a new file.
  static std::string MakeTempName(const std::string& directory, std::string_view pattern = "sXXXXX.xxx");

  // Replaces `target` (or makes it) with what `write` writes: the content
  // goes to a temporary file in the target's own directory, is flushed and
  // synced, and the temporary is renamed over the target. When anything fails (the writer raising included)
  // the target is left as it was, the temporary is removed, and the exception passes on: vfileError from the
  // file system, or whatever `write` raised. A target this process may not write is refused (vfileError), as
  // opening it for writing would be. A symbolic link as target has the
  // file it points to replaced and stays a link; a link that leads to no
  // file (dangling or looping) is refused (vfileError naming the link).
  // The replaced file keeps the original's permissions and, where the
  // process may set them, its owner and group. Failures of the temporary
  // file are told naming the target.
  static void ReplaceAtomically(const std::string& target, const std::function<void(vfile&)>& write);

  // Test seams. While set, every Rename raises as a failing file system would; and the named
  // directory ("" clears it) behaves as a read-only folder: no new file is made in it, nothing
  // is renamed into it, while its existing files can still be opened.
  static void FailRenamesForTest(bool fail);
  static void ReadOnlyDirectoryForTest(const std::string& directory);
  // Whether the read-only seam covers the directory that holds `path`.
  static bool InReadOnlyDirectoryForTest(const std::string& path);

 private:
  static vfile CreateTemp(const std::string& directory, std::string_view pattern);
  static void KeepOwnerAndMode(vfile& temp, const struct stat& original);
};
