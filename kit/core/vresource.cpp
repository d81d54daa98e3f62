// The resource file reader and the current resource tree.
#include "kit/core/vresource.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/core/vexception.h"
#include "kit/core/vfs.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vpath.h"
#include "kit/core/vresourceReport.h"

// One parsed file, held through a shared_ptr by the handles made on it. The handles point straight
// into root, so root must not change once Load has handed out the first of them.
struct vresource::Tree {
  nlohmann::json root;
  std::string file;
};

namespace {
using json = nlohmann::json;

// The tree is made on the first call, not at program start. Load("") reads nothing and reports
// nothing, so the first use gives an empty tree in silence.
vresource& CurrentTree() {
  static vresource tree = vresource::Load("");
  return tree;
}

void Report(const std::string& path, const std::string& reason) {
  vinteract().Message("VAREK", "The resource file " + path + " was not used: " + reason);
}

// The 1-based line and column of the byte at 1-based offset `byte`.
std::string Location(const std::string& text, std::size_t byte) {
  std::size_t index = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + index, '\n'));
  std::size_t lineStart = 0;
  if (index > 0) {
    // The search starts one before index, so a newline at index itself still belongs to the line
    // it ends. Without the check above, index 0 would wrap round and the whole text would be
    // searched.
    auto newline = text.rfind('\n', index - 1);
    if (newline != std::string::npos) lineStart = newline + 1;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1);
}

// The reader's own wording without its "[json.exception...] " tag and, for a syntax error, its
// "parse error at line ..., column ...: " prefix: the location is given once, in our form.
std::string Detail(const std::string& what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    auto close = text.find("] ");
    if (close != std::string::npos) text = text.substr(close + 2);
  }
  if (text.rfind("parse error", 0) == 0) {
    auto cut = text.find(": ");
    if (cut != std::string::npos) text = text.substr(cut + 2);
  }
  return text;
}

// The reader's tree builder, keeping the byte at which the reader failed and why. Every
// failure the reader finds comes through parse_error, a syntax error or a number out of range
// alike, so each is told with its place and none escapes as an exception.
class LocatingBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  // The false turns off exceptions in the base class, so a failure ends as a false result from
  // sax_parse and not as a throw.
  explicit LocatingBuilder(json& root) : json_sax_dom_parser(root, false) {}

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string& token, const Exception& error) {
    // Both values are saved before the base class ends the parse with its false result; Load reads
    // them afterwards to word the report.
    failedAt = byte;
    reason = Detail(error.what());
    return json_sax_dom_parser::parse_error(byte, token, error);
  }

  std::size_t failedAt = 0;
  std::string reason;
};
}  // namespace

vresource vresource::Load(const std::string& path) {
  auto tree = std::make_shared<Tree>();
  tree->root = json::object();
  tree->file = path;
  // The result is a found handle on an empty object, not the not-found handle: lookups in it find
  // nothing, and File() still names the path that was tried.
  auto empty = [&tree] {
    tree->root = json::object();
    return vresource(tree, &tree->root);
  };
  // A missing file is normal and gives no report. The failures further down are each told to the
  // user.
  if (path.empty() || !vfs::Exists(path)) return empty();

  std::string text;
  try {
    // Existing is not the same as readable: a directory, or a file that fails midway, gets past
    // the check above and ends here.
    text = vfs::ReadWhole(path);
  } catch (const vfileError& error) {
    Report(path, error.Reason() + ".");
    return empty();
  }
  // The parse fills a separate value, so a half-built result is dropped with it and does not reach
  // the tree.
  json parsed;
  LocatingBuilder builder(parsed);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &builder);
  } catch (const json::exception& e) {
    // Not expected from the reader, whose failures come to the builder; told all the same.
    builder.failedAt = text.size();
    builder.reason = Detail(e.what());
  }
  if (!ok) {
    Report(path, Location(text, builder.failedAt) + ": " + builder.reason);
    return empty();
  }
  // Valid JSON such as [1, 2] parses well but has no names to look up, so it is refused too.
  if (!parsed.is_object()) {
    Report(path, "it does not hold a JSON object.");
    return empty();
  }
  // The handle must point at tree->root, which lives as long as the tree; parsed is gone when Load
  // returns.
  tree->root = std::move(parsed);
  return vresource(tree, &tree->root);
}

std::string vresource::ProgramFile() { return vpath::Join(vfs::ProgramDirectory(), "varek.vr"); }

void vresource::SetCurrent(vresource root) {
  // A not-found handle is swapped for an empty tree, so Current() gives a found handle in every
  // case. Handles taken earlier share ownership of the old tree and keep working.
  CurrentTree() = root.IsFound() ? std::move(root) : Load("");
}

vresource vresource::Current() { return CurrentTree(); }

const std::string& vresource::File() const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  return m_tree ? m_tree->file : none;
}

bool vresource::IsDictionary() const { return m_node && m_node->is_object(); }

bool vresource::IsList() const {
  return m_node && m_node->is_array();
}

// The child must be a node of this handle's own tree: the new handle shares m_tree, and that alone
// keeps the node alive.
vresource vresource::Child(const json& child) const {
  return vresource(m_tree, &child);
}

vresource vresource::Find(std::string_view name) const {
  if (!IsDictionary()) return {};
  auto it = m_node->find(name);
  return it == m_node->end() ? vresource() : Child(*it);
}

vresource vresource::Find(vname name) const {
  // The cast picks the string_view overload; passing name as it is would call this function again
  // without end.
  return name ? Find(std::string_view(name)) : vresource();
}

// Number 1200 looks up the key "1200". A key with a leading zero or a plus sign would not match.
vresource vresource::FindList(long number) const { return Find(std::to_string(number)); }

vresource vresource::GetEntry(long entry) const {
  if (!m_node || !m_node->is_array()) return {};
  // Testing for less than 1 first keeps a negative number from turning into a huge index. In a
  // list of three, entries 1 to 3 map to indexes 0 to 2.
  if (entry < 1 || static_cast<std::size_t>(entry) > m_node->size()) return {};
  return Child((*m_node)[static_cast<std::size_t>(entry - 1)]);
}

std::size_t vresource::GetCount() const {
  return m_node && m_node->is_array() ? m_node->size() : 0;
}

std::optional<std::string> vresource::GetString() const {
  if (!m_node || !m_node->is_string()) return std::nullopt;
  return m_node->get<std::string>();
}

std::optional<long> vresource::GetInteger() const {
  if (!m_node) return std::nullopt;
  // The reader stores non-negative numbers as unsigned, and is_number_integer is true for those as
  // well, so this test has to come first. A value above the largest long gives nothing here, where
  // IntegerField holds it at the limit.
  if (m_node->is_number_unsigned()) {
    auto value = m_node->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return std::nullopt;
    return static_cast<long>(value);
  }
  if (m_node->is_number_integer()) return m_node->get<long>();
  return std::nullopt;
}

// Null means missing, which the typed readers below pass over in silence; a field of the wrong
// kind comes back as a node and is reported by them. A field holding JSON null counts as present,
// so it is reported.
const json* vresource::FieldNode(std::string_view name) const {
  if (!IsDictionary()) return nullptr;
  auto it = m_node->find(name);
  return it == m_node->end() ? nullptr : &*it;
}

bool vresource::HasField(std::string_view name) const {
  return FieldNode(name) != nullptr;
}

std::optional<std::string> vresource::TextField(std::string_view name) const {
  const json* field = FieldNode(name);
  if (!field) return std::nullopt;
  if (field->is_string()) return field->get<std::string>();
  ReportField(name, "a text");
  return std::nullopt;
}

std::optional<bool> vresource::FlagField(std::string_view name) const {
  const json* field = FieldNode(name);
  if (!field) return std::nullopt;
  // Numbers do not stand in for flags: a 0 or 1 is reported and gives nothing.
  if (field->is_boolean()) return field->get<bool>();
  ReportField(name, "true or false");
  return std::nullopt;
}

std::optional<long> vresource::IntegerField(std::string_view name) const {
  const json* field = FieldNode(name);
  if (!field) return std::nullopt;
  // With a 64-bit long, 9223372036854775808 comes back as 9223372036854775807.
  if (field->is_number_unsigned()) {
    auto value = field->get<std::uint64_t>();
    return value > static_cast<std::uint64_t>(std::numeric_limits<long>::max())
               ? std::numeric_limits<long>::max()
               : static_cast<long>(value);
  }
  if (field->is_number_integer()) return field->get<long>();
  ReportField(name, "a whole number");
  return std::nullopt;
}

vresource vresource::ListField(std::string_view name) const {
  const json* field = FieldNode(name);
  if (!field) return {};
  // An empty list is a found handle with count 0. A missing one also counts 0, so a loop over the
  // entries needs no check of its own.
  if (field->is_array()) return Child(*field);
  ReportField(name, "a list");
  return {};
}

vresource vresource::DictionaryField(std::string_view name) const {
  const json* field = FieldNode(name);
  if (!field) return {};
  if (field->is_object()) return Child(*field);
  ReportField(name, "a dictionary");
  return {};
}

void vresource::ReportField(std::string_view name, std::string_view expected) const {
  vresourceReport::WrongField(*this, name, expected);
}

// A depth-first walk with its own stack: path holds the steps from the top to the current node,
// each with the child to visit next. It may cross the whole tree, so it is not for use on ordinary
// lookups.
void vresource::Locate(std::string& resource, std::string& place) const {
  resource.clear();
  place.clear();
  if (!m_tree || !m_node) return;
  // The steps from the top to the node, found by a walk of the tree: this runs only to tell a
  // problem, and keeps the handle itself small. No recursion: a tree may nest deeply.
  struct Step {
    const json* node;
    json::const_iterator next;
    std::string key;    // the step into this node: a key,
    std::size_t index;  // or an entry from 1 (0: a key)
  };
  std::vector<Step> path{{&m_tree->root, m_tree->root.cbegin(), {}, 0}};
  bool found = m_node == &m_tree->root;
  while (!found && !path.empty()) {
    Step& top = path.back();
    // The is_structured test matters: the iterator of a plain value yields that value itself, so
    // the walk would go down into it for ever.
    if (!top.node->is_structured() || top.next == top.node->cend()) {
      path.pop_back();
      continue;
    }
    // The iterator moves on before the walk goes down, so when the child is popped the walk
    // resumes at the next sibling.
    auto it = top.next++;
    Step step{&*it, it->cbegin(), {}, 0};
    // key() works just for an object's iterators and the subtraction just for a list's, so the
    // kind of the parent decides how the step is named.
    if (top.node->is_object())
      step.key = it.key();
    else
      step.index = static_cast<std::size_t>(it - top.node->cbegin()) + 1;
    // Adding a step may move the vector's storage, so top must not be used after this line.
    path.push_back(std::move(step));
    found = path.back().node == m_node;
  }
  if (!found || path.size() < 2) return;
  std::size_t first = 1;
  // Under "Dialogs" the resource is the layout's own name, one step further down. "Dialogs" itself
  // has a path of two steps and stays the resource.
  if (path.size() > 2 && path[1].key == "Dialogs" && path[2].index == 0) first = 2;
  resource = path[first].index ? std::to_string(path[first].index) : path[first].key;
  // The steps menus, 2, items, 5 build "menus", "menus[2]", "menus[2].items" and
  // "menus[2].items[5]".
  for (std::size_t i = first + 1; i < path.size(); ++i) {
    if (path[i].index)
      place += "[" + std::to_string(path[i].index) + "]";
    else
      place += (place.empty() ? "" : ".") + path[i].key;
  }
}
