// The token decision tables of the grammar engine: from a group's shape, the item just tried and
// the state of the group, the walker's next action and the item's contribution to the status.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "kit/core/vsentinel.h"

// One instance, owned by the grammar cache and shared by every parse; Init fills the tables and
// nothing changes them afterwards.
class MkWhichTokenNext : public MkBasicData {
  VK_DECLARE_CLASS(MkWhichTokenNext)
 public:
  // Actions for the walker.
  static constexpr std::int32_t kNextItem = 1;
  static constexpr std::int32_t kSameItem = 2;
  static constexpr std::int32_t kLeaveGroup = 3;
  static constexpr std::int32_t kNewIteration = 4;
  static constexpr std::int32_t kSyntaxError = 5;
  static constexpr std::int32_t kNoMove = 8;
  static constexpr std::int32_t kEndOfInput = 16;
  // Classified results of an item.
  static constexpr std::int32_t kFailed = 1;
  static constexpr std::int32_t kMatched = 2;
  static constexpr std::int32_t kMatchedOnce = 8;
  static constexpr std::int32_t kInputEnd = 64;
  // A table entry that no listed combination fills.

  struct Entry {
    std::int16_t action = kMkUnset;
    std::int16_t contribution = kMkUnset;
  };

  // What the clause finder knows of the item just tried.
  struct Details {
    std::int16_t groupOccurrence = 0;  // as the finder sees it (1001-1004)
    std::int16_t connector = 0;        // 2100, 2200 or 2300
    std::int16_t itemOccurrence = 0;   // 1001-1004
    std::int32_t isLast = 0;           // the item is the last of its group
  };

  // The three facts of the parent clause's group status that the tables read.
  struct GroupFacts {
    bool marked = false;     // K: the item's node is the mark (it matched last in this iteration)
    bool completed = false;  // D: an iteration has completed the group
    bool matched = false;    // E: something matched in the current iteration
  };

  MkWhichTokenNext() = default;

  // Every entry (777, 777), then the values of the tables.
  void Init() override;
  void Destroy() override;

  // Packs the five conditions (each taken as 0 or 1) into 0-31: M + 2L + 4K + 8D + 16E.
  static std::int32_t ConditionIndex(std::int32_t m, std::int32_t l, std::int32_t k, std::int32_t d,
                                     std::int32_t e);

  // The decision for an item, given the facts of its parent's group status: (16, 2) at the end of
  // the input; (1, 0) for a shape without a table (every and-group); else the entry of the key's
  // table at the index of the conditions that table reads.
  void Decide(const Details& details, std::int32_t result, const GroupFacts& facts, std::int32_t& action,
              std::int32_t& contribution) const;

  // The key of a shape, connector + item occurrence + the base of the group occurrence; 0 when
  // the group occurrence has no base.
  static std::int32_t KeyFor(const Details& details);
  // The entry of `key`'s table at `index` (0-31); false when no table has that key.
  bool TableEntry(std::int32_t key, std::int32_t index, Entry& entry) const;

 private:
  struct Table {
    std::int32_t key = 0;
    std::int32_t uses = 0;  // mask of the conditions the table reads
    std::array<Entry, 32> entries{};
  };
  const Table* FindTable(std::int32_t key) const;

  // Keys run from kFirstKey up to kFirstKey + kKeySpan - 1: each has the place of its table plus
  // one, 0 for none. Every decision looks its table up.
  static constexpr std::int32_t kFirstKey = 4000;
  static constexpr std::int32_t kKeySpan = 400;

  std::array<Table, 32> m_tables{};
  std::array<std::uint8_t, kKeySpan> m_tableByKey{};
};
