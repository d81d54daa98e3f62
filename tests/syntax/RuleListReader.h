// Test helper: reads an integer-coded rule list back into rules and groups, and numbers its
// elements in the order a decoding makes them, so tests can check lists without the grammar model.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "syntax/MkRuleCodes.h"

namespace rulelist {

struct Group;

// A clause id with its occurrence, or a nested group (clause 0) whose occurrence stands here.
struct Item {
  std::uint32_t clause = 0;
  std::uint32_t occurrence = 0;
  std::unique_ptr<Group> group;
};

struct Group {
  std::uint32_t connector = 0;
  std::uint32_t occurrence = 0;
  std::vector<Item> items;
};

struct Rule {
  std::uint32_t id = 0;
  std::optional<Group> rhs;
  std::uint32_t parseClass = 0;
  std::uint32_t check = 0;
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint32_t>& codes) : m_codes(codes) {}

  // Every rule up to the end mark; throws on a malformed list or codes after the end mark.
  std::vector<Rule> Rules() {
    using namespace MkRuleCodes;
    std::vector<Rule> rules;
    while (Peek() != kListEnd) {
      Take(kRuleStart);
      Rule rule;
      rule.id = Next();
      if (Peek() == kGroupOpen) rule.rhs = ReadGroup();
      Take(kRuleCodes);
      rule.parseClass = Next();
      rule.check = Next();
      Take(kRuleEnd);
      rules.push_back(std::move(rule));
    }
    if (m_pos + 1 != m_codes.size()) Fail("codes after the end mark");
    return rules;
  }

 private:
  Group ReadGroup() {
    using namespace MkRuleCodes;
    Take(kGroupOpen);
    Group group;
    while (Peek() != kGroupClose) {
      Item item;
      if (Peek() == kGroupOpen) {
        item.group = std::make_unique<Group>(ReadGroup());
        item.occurrence = item.group->occurrence;
      } else {
        item.clause = Next();
        item.occurrence = Next();
      }
      group.items.push_back(std::move(item));
    }
    Take(kGroupClose);
    group.connector = Next();
    group.occurrence = Next();
    return group;
  }

  std::uint32_t Peek() const {
    if (m_pos >= m_codes.size()) Fail("list ends without its end mark");
    return m_codes[m_pos];
  }
  std::uint32_t Next() {
    const std::uint32_t code = Peek();
    ++m_pos;
    return code;
  }
  void Take(std::uint32_t code) {
    if (Next() != code) Fail("expected " + std::to_string(code));
  }
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error("code " + std::to_string(m_pos) + ": " + why);
  }

  const std::vector<std::uint32_t>& m_codes;
  std::size_t m_pos = 0;
};

// Element ids as a decoding hands them out: a clause gets the next id at its first mention (as a
// production or as an item), a nested group at its opening; the outer group makes nothing.
struct Numbering {
  std::uint32_t next = 1000;
  std::map<std::uint32_t, std::uint32_t> clauseIds;  // clause id -> element id
  std::vector<std::uint32_t> groupIds;               // element ids of group elements, in order
  std::uint32_t lastClause = 0;                      // clause whose element was made last, if any
  std::set<std::uint32_t> defined;                   // production ids seen

  void Add(const std::vector<Rule>& rules) {
    for (const Rule& rule : rules) {
      Mention(rule.id);
      defined.insert(rule.id);
      if (rule.rhs) Walk(*rule.rhs);
    }
  }
  std::size_t Elements() const { return clauseIds.size() + groupIds.size(); }

 private:
  void Mention(std::uint32_t clause) {
    if (clauseIds.emplace(clause, next).second) {
      ++next;
      lastClause = clause;
    }
  }
  void Walk(const Group& group) {
    for (const Item& item : group.items) {
      if (item.group) {
        groupIds.push_back(next++);
        lastClause = 0;
        Walk(*item.group);
      } else {
        Mention(item.clause);
      }
    }
  }
};

}  // namespace rulelist
