/*
 * Turns problems found in resource nodes into messages to the user, at once or gathered.
 * WrongField and Problem both hand a Pending to Add, which tells it directly while s_depth is 0
 * and otherwise files it in s_groups under its file. When the outermost Gathering ends, its
 * destructor empties the groups and sends one message per file. The wording is made at that
 * moment, from the kept handle. The depth and the groups are shared by all callers without a lock,
 * so gatherings and reports belong on one thread.
 */
#include "kit/core/vresourceReport.h"

#include <exception>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/core/vinteraction.h"

namespace {

constexpr std::size_t kShownValueLength = 40;

struct Pending {
  // The handle keeps its tree alive, so the node can still be located and printed after the
  // current tree is replaced.
  vresource node;
  std::string field;
  std::string expected;
  std::string text;  // a problem told in words; else a wrong field
};

// The problems of one file, in the order they were found.
struct Group {
  std::string file;
  std::vector<Pending> shown;
  std::size_t more = 0;
  // Fields told already: two readers of one node (an item and its kind) may check the same field.
  std::set<std::pair<const nlohmann::json*, std::string>> fields;
};

int s_depth = 0;
std::vector<Group> s_groups;

std::string Value(const nlohmann::json& value) {
  if (value.is_array()) return "a list";
  if (value.is_object()) return "a dictionary";
  // With the replace handler, ill-formed UTF-8 is substituted where dump would otherwise throw.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() <= kShownValueLength) return text;
  // If a two-byte character fills bytes 39 and 40, byte 40 is a continuation byte, so the cut
  // moves back to 39 and the character is left out whole.
  std::size_t cut = kShownValueLength;  // at a character's start
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

std::string Sentence(const Pending& problem) {
  if (!problem.text.empty()) return problem.text;
  std::string resource, place;
  problem.node.Locate(resource, place);
  std::string field = "\"" + (place.empty() ? problem.field : place + "." + problem.field) + "\"";
  std::string value;
  if (const nlohmann::json* node = problem.node.Json(); node && node->is_object()) {
    // An empty value means the field is absent, since even an empty string prints as two quotes.
    // The sentence then leaves out what the field holds.
    auto it = node->find(problem.field);
    if (it != node->end()) value = Value(*it);
  }
  std::string text = resource.empty()
                         ? "The field " + field + (value.empty() ? " is not" : " holds " + value + ", not")
                         : "The resource \"" + resource + "\" has the field " + field +
                               (value.empty() ? ", not" : " holding " + value + ", not");
  return text + " " + problem.expected + "; it is taken as not given.";
}

std::string Message(const std::string& file, const std::vector<Pending>& shown, std::size_t more) {
  std::string text = file.empty() ? std::string() : "In the resource file " + file + ":";
  for (const Pending& problem : shown) {
    // A single problem follows the file name on the same line; several get a line each.
    if (!text.empty()) text += shown.size() == 1 && more == 0 ? " " : "\n";
    text += Sentence(problem);
  }
  if (more > 0) text += "\n(and " + std::to_string(more) + " more problems)";
  return text;
}

void Tell(const std::string& file, const std::vector<Pending>& shown, std::size_t more) {
  vinteract().Message("VAREK", Message(file, shown, more));
}

void Add(Pending problem) {
  const std::string& file = problem.node.File();
  if (s_depth == 0) {
    Tell(file, {problem}, 0);
    return;
  }
  Group* group = nullptr;
  for (Group& each : s_groups) {
    if (each.file == file) group = &each;
  }
  if (!group) {
    group = &s_groups.emplace_back();
    group->file = file;
  }
  // A repeated field is dropped, not added to the count. Problems told in words skip this test.
  if (problem.text.empty() && !group->fields.emplace(problem.node.Json(), problem.field).second) return;
  // Ten problems in one file give eight sentences and "(and 2 more problems)".
  if (group->shown.size() < vresourceReport::kShownProblems)
    group->shown.push_back(std::move(problem));
  else
    ++group->more;
}

}  // namespace

void vresourceReport::WrongField(const vresource& node, std::string_view field, std::string_view expected) {
  Add({node, std::string(field), std::string(expected), {}});
}

void vresourceReport::Problem(const vresource& node, std::string text) {
  Add({node, {}, {}, std::move(text)});
}

// The count at opening is the base for the destructor's test, so a gathering opened while an
// earlier exception is already unwinding still tells its problems.
vresourceReport::Gathering::Gathering() : m_uncaught(std::uncaught_exceptions()) {
  ++s_depth;
}

vresourceReport::Gathering::~Gathering() {
  if (--s_depth > 0) return;
  // The groups are taken out before anything is told, so a problem raised during the telling
  // cannot disturb the loop. This comes before the exception test, so that abandoned problems do
  // not turn up in the next gathering.
  std::vector<Group> groups = std::move(s_groups);
  s_groups.clear();
  if (std::uncaught_exceptions() > m_uncaught) return;
  try {
    for (const Group& group : groups) Tell(group.file, group.shown, group.more);
  } catch (...) {
    // A destructor raises nothing; an interaction that failed has said so already.
  }
}
