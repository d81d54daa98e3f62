// The resource file reader and the current resource tree.
#include "kit/core/vresource.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "kit/core/vfs.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vpath.h"

namespace {
using json = nlohmann::json;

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
  explicit LocatingBuilder(json& root) : json_sax_dom_parser(root, false) {}

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string& token, const Exception& error) {
    failedAt = byte;
    reason = Detail(error.what());
    return json_sax_dom_parser::parse_error(byte, token, error);
  }

  std::size_t failedAt = 0;
  std::string reason;
};
}  // namespace

vresource vresource::Load(const std::string& path) {
  auto empty = std::make_shared<const json>(json::object());
  if (path.empty() || !vfs::Exists(path)) return vresource(empty);

  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    Report(path, "it cannot be read.");
    return vresource(empty);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto tree = std::make_shared<json>();
  LocatingBuilder builder(*tree);
  bool parsed = false;
  try {
    parsed = json::sax_parse(text, &builder);
  } catch (const json::exception& e) {
    // Not expected from the reader, whose failures come to the builder; told all the same.
    builder.failedAt = text.size();
    builder.reason = Detail(e.what());
  }
  if (!parsed) {
    Report(path, Location(text, builder.failedAt) + ": " + builder.reason);
    return vresource(empty);
  }
  if (!tree->is_object()) {
    Report(path, "it does not hold a JSON object.");
    return vresource(empty);
  }
  return vresource(std::move(tree));
}

std::string vresource::ProgramFile() { return vpath::Join(vfs::ProgramDirectory(), "varek.vr"); }

void vresource::SetCurrent(vresource root) {
  CurrentTree() = root.IsFound() ? std::move(root) : Load("");
}

vresource vresource::Current() { return CurrentTree(); }

bool vresource::IsDictionary() const { return m_node && m_node->is_object(); }

vresource vresource::Child(const json& child) const {
  // Shares ownership of the whole tree while pointing at the child.
  return vresource(std::shared_ptr<const json>(m_node, &child));
}

vresource vresource::Find(std::string_view name) const {
  if (!IsDictionary()) return {};
  auto it = m_node->find(name);
  return it == m_node->end() ? vresource() : Child(*it);
}

vresource vresource::Find(vname name) const {
  return name ? Find(std::string_view(name)) : vresource();
}

vresource vresource::FindList(long number) const { return Find(std::to_string(number)); }

vresource vresource::GetEntry(long entry) const {
  if (!m_node || !m_node->is_array()) return {};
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
  if (m_node->is_number_unsigned()) {
    auto value = m_node->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return std::nullopt;
    return static_cast<long>(value);
  }
  if (m_node->is_number_integer()) return m_node->get<long>();
  return std::nullopt;
}
