// The resource file: one JSON object of named dictionaries, read once,
// looked up by name; a vresource is a handle on one node of the tree.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "kit/core/vname.h"

// Layout of the file (resources/README.md shows it with an example):
//   "Dialogs"      dialog and window layouts, each under its own name
//   "Strings"      string lists: { "1200": ["first", "second", ...], ... }
//   "Numbers"      number lists: { "1204": [8, 960, ...], ... }
//   "varekColours", "varekCursors", "varekIcons"
//                  colours, cursors and icons under their names
//   "VAREKNameXML" the application's title, "IconXML" its icon's file name
// A list is keyed by its number in decimal; its entries count from 1.
//
// A handle keeps the tree it came from alive, so a handle taken once (a
// manager keeps its dictionaries) stays valid when the current tree is replaced.
class vresource {
 public:
  // The not-found handle.
  vresource() = default;

  // The tree in `path`. A missing file gives an empty tree; an unreadable
  // or damaged one (any failure of the JSON reader: a syntax error, a number
  // out of range, ill-formed UTF-8) is reported through vinteract() (file,
  // line and column) and gives an empty tree too. Nothing is raised.
  static vresource Load(const std::string& path);
  // "varek.vr" in the program's directory.
  static std::string ProgramFile();
  // The process-wide tree the managers read; an empty tree until set, and
  // again when set to a not-found handle.
  static void SetCurrent(vresource root);
  static vresource Current();

  bool IsFound() const { return m_node != nullptr; }
  explicit operator bool() const { return IsFound(); }
  bool IsDictionary() const;

  // The child of a dictionary; not found for a missing name or a non-dictionary.
  vresource Find(std::string_view name) const;
  vresource Find(vname name) const;
  // The list numbered `number`: the child named by its decimal text.
  vresource FindList(long number) const;

  // Entry `entry` of a list, counted from 1; not found for 0 or past the end.
  vresource GetEntry(long entry) const;
  // The number of entries of a list; 0 for anything else.
  std::size_t GetCount() const;

  // The value of a string or an integer node; nothing for other kinds.
  std::optional<std::string> GetString() const;
  std::optional<long> GetInteger() const;

  // The node itself, for readers of structured resources such as layouts;
  // null when not found.
  const nlohmann::json* Json() const { return m_node.get(); }

 private:
  explicit vresource(std::shared_ptr<const nlohmann::json> node) : m_node(std::move(node)) {}
  vresource Child(const nlohmann::json& child) const;

  std::shared_ptr<const nlohmann::json> m_node;
};
