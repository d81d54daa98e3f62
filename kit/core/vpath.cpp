// Path text helpers.
#include "kit/core/vpath.h"

std::string vpath::LastPart(std::string_view path) {
  // A trailing separator leaves an empty last part: "a/b/" gives "".
  auto cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string vpath::DirectoryPart(std::string_view path) {
  auto cut = path.rfind('/');
  if (cut == std::string_view::npos) return {};
  if (cut == 0) return "/";
  // Only the last separator goes: "/a/b/" gives "/a/b".
  return std::string(path.substr(0, cut));
}

std::string vpath::Join(std::string_view directory, std::string_view name) {
  std::string result(directory);
  if (result.empty()) return std::string(name);
  // "a" and "a/" both join with "b" to "a/b".
  if (result.back() != '/') result += '/';
  result += name;
  return result;
}
