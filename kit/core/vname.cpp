// The name table: node-based, so pointers to its texts never move.
#include "kit/core/vname.h"

#include <unordered_set>

namespace {
std::unordered_set<std::string>& NameTable() {
  static std::unordered_set<std::string> table;
  return table;
}
}  // namespace

vname vnameIntern(std::string_view text) {
  auto& table = NameTable();
  auto it = table.find(std::string(text));
  if (it == table.end()) it = table.emplace(text).first;
  return it->c_str();
}

vname vnameFind(std::string_view text) {
  auto& table = NameTable();
  auto it = table.find(std::string(text));
  return it == table.end() ? nullptr : it->c_str();
}
