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
  // one (a directory, a failed read: the reason is told) or a damaged one
  // (any failure of the JSON reader: a syntax error, a number out of range,
  // ill-formed UTF-8: file, line and column) is reported through vinteract()
  // and gives an empty tree too. Nothing is raised.
  static vresource Load(const std::string& path);
  // "varek.vr" in the program's directory.
  static std::string ProgramFile();
  // The process-wide tree the managers read; an empty tree until set, and
  // again when set to a not-found handle.
  static void SetCurrent(vresource root);
  static vresource Current();

  // The file the tree was read from, or looked for when it gave the empty
  // tree; empty for a tree of no file and for the not-found handle.
  const std::string& File() const;

  bool IsFound() const { return m_node != nullptr; }
  // Whether both handles are on the same node of the same tree.
  bool IsSameNode(const vresource& other) const { return m_node == other.m_node; }
  explicit operator bool() const { return IsFound(); }
  bool IsDictionary() const;
  bool IsList() const;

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

  // The fields of a dictionary node of a structured resource (a layout, a
  // menu, an item), each of one kind. A missing field, or any field of a node
  // that is no dictionary, answers nothing. A field of another kind answers
  // nothing too and is told (vresourceReport), naming the resource, the
  // field and the file, so a damaged layout is never half-read in silence.
  bool HasField(std::string_view name) const;
  std::optional<std::string> TextField(std::string_view name) const;
  std::optional<bool> FlagField(std::string_view name) const;
  // A whole number; one beyond the range of long is held at its end.
  std::optional<long> IntegerField(std::string_view name) const;
  // A list or a dictionary; not found when missing or of another kind.
  vresource ListField(std::string_view name) const;
  vresource DictionaryField(std::string_view name) const;
  // Tells that the field is not what belongs there, in the words of
  // `expected` ("a list of two whole numbers"), for checks of a reader's own.
  void ReportField(std::string_view name, std::string_view expected) const;

  // For messages: the resource the node lies in (a key at the top of the
  // file, or in "Dialogs") and the node's place inside it, entries counted
  // from 1 ("menus[2].items[5]"; empty for the resource itself). Both empty
  // for the top of the tree and for the not-found handle.
  void Locate(std::string& resource, std::string& place) const;

  // The node itself, for readers of structured resources such as layouts;
  // null when not found.
  const nlohmann::json* Json() const { return m_node; }

 private:
  struct Tree;
  vresource(std::shared_ptr<const Tree> tree, const nlohmann::json* node)
      : m_tree(std::move(tree)), m_node(node) {}
  vresource Child(const nlohmann::json& child) const;
  // The field of that name when it is there; null otherwise.
  const nlohmann::json* FieldNode(std::string_view name) const;

  std::shared_ptr<const Tree> m_tree;
  const nlohmann::json* m_node = nullptr;  // in m_tree
};
