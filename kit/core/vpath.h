// Path text helpers: native POSIX paths, with the last-part helper also
// taking '\' so names that came from the other platform still split.
#pragma once

#include <string>
#include <string_view>

class vpath {
 public:
  // The text after the last '/' or '\'; the whole text when it has neither.
  static std::string LastPart(std::string_view path);
  // The directory that holds `path`: the text before the last '/', "/" for
  // a path directly under the root, "" for a bare name (the current directory).
  // Only '/' separates here: on POSIX a '\' is part of a file name.
  static std::string DirectoryPart(std::string_view path);
  // `name` under `directory`; `name` alone when the directory is "".
  static std::string Join(std::string_view directory, std::string_view name);
};
