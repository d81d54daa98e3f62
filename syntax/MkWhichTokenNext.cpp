/*
 * Turns the result of trying one item of a group into the walker's next action and a contribution,
 * by table lookup. The compact lists in kTables are unpacked once by Init into arrays of 32
 * entries, with a second array that leads from a key straight to its table. Decide then builds a
 * key from the group's shape and an index from five yes/no conditions, masks the index with what
 * that table reads, and copies out the entry. Init must have run before a lookup, which FindTable
 * asserts; lookups change nothing in the object.
 */
#include "syntax/MkWhichTokenNext.h"

#include <iterator>
#include <tuple>

#include "kit/core/vassert.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkWhichTokenNext, MkBasicData)

namespace {

// The conditions, as their bits in the index.
constexpr std::int32_t kM = 1;   // the item matched
// The values are single bits, so they add up to an index without clashing: matched, last and
// something matched before give 1 + 2 + 16 = 19.
constexpr std::int32_t kL = 2;   // the item is the last of its group
// Only the tables whose key ends in 2 or 4 read this bit, that is, the shapes whose item
// occurrence is 1002 or 1004.
constexpr std::int32_t kK = 4;   // the item is the mark of the group status
// Read by the tables 4141 to 4144 and 4331 to 4344 alone.
constexpr std::int32_t kD = 8;   // the group status has completed an iteration
// Read by the tables of connector 2100 (keys 4111 to 4144) and by none of connector 2300.
constexpr std::int32_t kE = 16;  // something matched in the current iteration

// One listed cell of a table: the index it belongs to, then the two values that Decide hands out
// for it.
struct Filled {
  std::int32_t index;
  std::int16_t action;
  std::int16_t contribution;
};

// Every index the table's conditions can form is listed; the unlisted rest are zero (no action
// is 0), which ends the list.
struct TableData {
  // The sum that KeyFor computes, so a shape finds its table only if this number matches that sum
  // exactly.
  std::int32_t key;
  // Mask of the condition bits that count for this shape. It must cover each listed index, and
  // each index that can be formed from its bits must be listed, or one of the assertions in Init
  // and Decide fails.
  std::int32_t uses;
  // Sized for all 32 indices because a table that reads the five conditions, such as 4142, needs
  // every slot.
  Filled entries[32];
};

// clang-format off
const TableData kTables[] = {
    {4111, kM | kL | kE, {{0, 1, 1}, {1, 1, 2}, {2, 3, 1}, {3, 3, 2}, {16, 1, 2}, {17, 1, 2}, {18, 3, 2}, {19, 3, 2}}},
    {4112, kM | kL | kK | kE, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 2, 4}, {4, 8, 0}, {5, 2, 2}, {6, 8, 0},
      {7, 2, 4}, {16, 1, 2}, {17, 2, 2}, {18, 3, 4}, {19, 2, 4}, {20, 1, 2}, {21, 2, 2}, {22, 3, 4}, {23, 2, 4}}},
    {4113, kM | kL | kE, {{0, 5, 16}, {1, 1, 2}, {2, 5, 16}, {3, 3, 4}, {16, 5, 16}, {17, 1, 2}, {18, 5, 16},
      {19, 3, 4}}},
    {4114, kM | kL | kK | kE, {{0, 5, 16}, {1, 2, 2}, {2, 5, 16}, {3, 2, 4}, {4, 8, 0}, {5, 2, 2}, {6, 8, 0},
      {7, 2, 4}, {16, 5, 16}, {17, 2, 2}, {18, 5, 16}, {19, 2, 4}, {20, 1, 2}, {21, 2, 2}, {22, 3, 4}, {23, 2, 4}}},
    {4121, kM | kL | kE, {{0, 1, 1}, {1, 1, 2}, {2, 3, 1}, {3, 3, 2}, {16, 1, 2}, {17, 1, 2}, {18, 3, 2}, {19, 3, 2}}},
    {4122, kM | kL | kK | kE, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 2, 2}, {4, 8, 0}, {5, 8, 8}, {6, 8, 0},
      {7, 8, 8}, {16, 1, 2}, {17, 2, 2}, {18, 3, 2}, {19, 2, 4}, {20, 1, 2}, {21, 2, 2}, {22, 3, 4}, {23, 2, 4}}},
    {4123, kM | kL | kE, {{0, 3, 1}, {1, 1, 2}, {2, 3, 1}, {3, 3, 4}, {16, 3, 1}, {17, 1, 2}, {18, 3, 1}, {19, 3, 4}}},
    {4124, kM | kL | kK | kE, {{0, 3, 1}, {1, 2, 2}, {2, 3, 1}, {3, 2, 4}, {4, 8, 0}, {5, 2, 4}, {6, 8, 0},
      {7, 8, 8}, {16, 3, 1}, {17, 2, 2}, {18, 3, 1}, {19, 2, 4}, {20, 1, 2}, {21, 2, 2}, {22, 3, 4}, {23, 2, 4}}},
    {4131, kM | kL | kE, {{0, 1, 1}, {1, 1, 2}, {2, 3, 1}, {3, 4, 2}, {16, 1, 2}, {17, 1, 2}, {18, 4, 2}, {19, 4, 4}}},
    {4132, kM | kL | kK | kE, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 2, 4}, {4, 8, 0}, {5, 8, 0}, {6, 8, 0},
      {7, 8, 0}, {16, 1, 2}, {17, 2, 2}, {18, 4, 2}, {19, 2, 4}, {20, 1, 2}, {21, 2, 2}, {22, 3, 4}, {23, 2, 4}}},
    {4133, kM | kL | kE, {{0, 3, 1}, {1, 1, 2}, {2, 3, 1}, {3, 4, 4}, {16, 3, 1}, {17, 1, 2}, {18, 3, 1}, {19, 4, 4}}},
    {4134, kM | kL | kK | kE, {{0, 3, 1}, {1, 2, 2}, {2, 3, 1}, {3, 2, 4}, {4, 8, 0}, {5, 8, 0}, {6, 8, 0},
      {7, 8, 0}, {16, 3, 1}, {17, 2, 2}, {18, 3, 1}, {19, 2, 4}, {20, 1, 2}, {21, 2, 2}, {22, 3, 4}, {23, 2, 4}}},
    {4141, kM | kL | kD | kE, {{0, 1, 1}, {1, 1, 2}, {2, 8, 0}, {3, 4, 4}, {8, 1, 2}, {9, 1, 2}, {10, 3, 4},
      {11, 4, 4}, {16, 1, 2}, {17, 1, 2}, {18, 4, 2}, {19, 4, 4}, {24, 1, 2}, {25, 1, 2}, {26, 4, 2}, {27, 4, 4}}},
    {4142, kM | kL | kK | kD | kE, {{0, 1, 1}, {1, 2, 2}, {2, 8, kMkUnset}, {3, 2, 0}, {4, 8, kMkUnset}, {5, 8, 0},
      {6, 8, 0}, {7, 8, 0}, {8, 1, 2}, {9, 2, 2}, {10, 3, 2}, {11, 2, 4}, {12, 8, 0}, {13, 8, 0}, {14, 8, 0},
      {15, 8, 0}, {16, 1, 2}, {17, 2, 2}, {18, 4, 2}, {19, 2, 4}, {20, 8, 0}, {21, 2, 2}, {22, 8, 0}, {23, 2, 4},
      {24, 1, 2}, {25, 2, 2}, {26, 4, 2}, {27, 2, 4}, {28, 8, 0}, {29, 2, 2}, {30, 8, 0}, {31, 2, 4}}},
    {4143, kM | kL | kD | kE, {{0, 5, 16}, {1, 1, 2}, {2, 5, 16}, {3, 4, 4}, {8, 3, 1}, {9, 1, 2}, {10, 3, 1},
      {11, 4, 4}, {16, 5, 16}, {17, 1, 2}, {18, 5, 16}, {19, 4, 4}, {24, 5, 16}, {25, 1, 2}, {26, 5, 16}, {27, 4, 4}}},
    {4144, kM | kL | kK | kD | kE, {{0, 5, 16}, {1, 2, 2}, {2, 5, kMkUnset}, {3, 2, 16}, {4, 8, kMkUnset}, {5, 8, 0},
      {6, 8, 0}, {7, 8, 0}, {8, 3, 4}, {9, 2, 2}, {10, 3, 1}, {11, 2, 4}, {12, 8, 0}, {13, 8, 0}, {14, 8, 0},
      {15, 8, 0}, {16, 5, 16}, {17, 2, 2}, {18, 5, 16}, {19, 2, 4}, {20, 8, 0}, {21, 2, 2}, {22, 8, 0}, {23, 2, 4},
      {24, 5, 16}, {25, 2, 2}, {26, 3, 2}, {27, 2, 4}, {28, 8, 0}, {29, 2, 2}, {30, 8, 0}, {31, 2, 4}}},
    {4311, kM | kL, {{0, 8, 0}, {1, 8, 0}, {2, 8, 0}, {3, 8, 0}}},
    {4312, kM | kL | kK, {{0, 8, 0}, {1, 8, 0}, {2, 8, 0}, {3, 8, 0}, {4, 8, 0}, {5, 8, 0}, {6, 8, 0}, {7, 8, 0}}},
    {4313, kM | kL, {{0, 1, 1}, {1, 3, 4}, {2, 5, 16}, {3, 3, 4}}},
    {4314, kM | kL | kK, {{0, 1, 1}, {1, 2, 4}, {2, 5, 16}, {3, 2, 4}, {4, 3, 4}, {5, 2, 4}, {6, 3, 4}, {7, 2, 4}}},
    {4321, kM | kL, {{0, 1, 1}, {1, 3, 4}, {2, 3, 1}, {3, 3, 4}}},
    {4322, kM | kL | kK, {{0, 1, 1}, {1, 2, 4}, {2, 3, 1}, {3, 2, 4}, {4, 1, 1}, {5, 2, 4}, {6, 3, 1}, {7, 2, 4}}},
    {4323, kM | kL, {{0, 1, 1}, {1, 3, 4}, {2, 3, 1}, {3, 3, 4}}},
    {4324, kM | kL | kK, {{0, 1, 1}, {1, 2, 4}, {2, 3, 1}, {3, 2, 4}, {4, 1, 1}, {5, 2, 4}, {6, 3, 1}, {7, 2, 4}}},
    {4331, kM | kL | kD, {{0, 1, 1}, {1, 4, 4}, {2, 3, 1}, {3, 4, 4}, {8, 1, 4}, {9, 4, 4}, {10, 3, 4}, {11, 4, 4}}},
    {4332, kM | kL | kK | kD, {{0, 1, 1}, {1, 2, 4}, {2, 3, 1}, {3, 2, 4}, {4, 1, 1}, {5, 2, 4}, {6, 4, 1},
      {7, 2, 4}, {8, 1, 4}, {9, 2, 4}, {10, 3, 4}, {11, 2, 4}, {12, 1, 1}, {13, 2, 4}, {14, 3, 1}, {15, 2, 4}}},
    {4333, kM | kL | kD, {{0, 1, 1}, {1, 4, 4}, {2, 3, 1}, {3, 4, 4}, {8, 1, 4}, {9, 4, 4}, {10, 3, 4}, {11, 4, 4}}},
    {4334, kM | kL | kK | kD, {{0, 1, 1}, {1, 2, 4}, {2, 3, 1}, {3, 2, 4}, {4, 1, 1}, {5, 2, 4}, {6, 4, 1},
      {7, 2, 4}, {8, 1, 4}, {9, 2, 4}, {10, 3, 4}, {11, 2, 4}, {12, 1, 1}, {13, 2, 4}, {14, 3, 1}, {15, 2, 4}}},
    {4341, kM | kL | kD, {{0, 8, 0}, {1, 8, 0}, {2, 8, 0}, {3, 8, 0}, {8, 8, 0}, {9, 8, 0}, {10, 8, 0}, {11, 8, 0}}},
    {4342, kM | kL | kK | kD, {{0, 8, 0}, {1, 8, 0}, {2, 8, 0}, {3, 8, 0}, {4, 8, 0}, {5, 8, 0}, {6, 8, 0},
      {7, 8, 0}, {8, 8, 0}, {9, 8, 0}, {10, 8, 0}, {11, 8, 0}, {12, 8, 0}, {13, 8, 0}, {14, 8, 0}, {15, 8, 0}}},
    {4343, kM | kL | kD, {{0, 1, 1}, {1, 4, 4}, {2, 5, 16}, {3, 4, 4}, {8, 1, 4}, {9, 4, 4}, {10, 3, 4}, {11, 4, 4}}},
    {4344, kM | kL | kK | kD, {{0, 1, 1}, {1, 2, 4}, {2, 3, 1}, {3, 2, 4}, {4, 4, 1}, {5, 2, 4}, {6, 4, 1},
      {7, 2, 4}, {8, 1, 4}, {9, 2, 4}, {10, 3, 4}, {11, 2, 4}, {12, 1, 1}, {13, 2, 4}, {14, 3, 1}, {15, 2, 4}}},
};
// clang-format on

}  // namespace

// Unpacks kTables in list order: table n goes to m_tables[n] and its key is recorded as n + 1. The
// first one, 4111, therefore sits in m_tables[0] and m_tableByKey[111] holds 1. Both arrays are
// overwritten from the start, so a second run gives the same state.
void MkWhichTokenNext::Init() {
  // There are 32 tables and 32 places, so a further shape needs a larger m_tables; this stops the
  // build before the loop could write past the end.
  static_assert(std::size(kTables) <= std::tuple_size_v<decltype(m_tables)>, "every shape's table has its place");
  MkBasicData::Init();
  // Zero means that the key has no table, so keys that are not listed must read 0 before the
  // places are entered.
  m_tableByKey.fill(0);
  std::size_t n = 0;
  for (const TableData& data : kTables) {
    // The key is used as an array offset on the next line, so it has to lie in 4000 to 4399.
    VAREK_ASSERT(data.key >= kFirstKey && data.key < kFirstKey + kKeySpan);
    // The place is stored plus one to keep 0 free for "no table". If two tables had the same key,
    // the later one would be found.
    m_tableByKey[static_cast<std::size_t>(data.key - kFirstKey)] = static_cast<std::uint8_t>(n + 1);
    Table& table = m_tables[n++];
    table.key = data.key;
    table.uses = data.uses;
    // Resets each entry to kMkUnset, so that an index left out of the list is caught by the
    // assertion in Decide and not taken for an action.
    table.entries.fill(Entry{});
    for (const Filled& filled : data.entries) {
      // Short lists end at the first zero-filled slot. The full ones, 4142 and 4144, have no such
      // slot and end with the array.
      if (filled.action == 0) break;
      // Decide masks the index with the conditions the table reads: any other index is dead.
      VAREK_ASSERT(filled.index >= 0 && (filled.index & ~data.uses) == 0);
      table.entries[filled.index] = Entry{filled.action, filled.contribution};
    }
  }
}

// The tables are plain member arrays, so there is nothing to release here beyond what the base
// class does.
void MkWhichTokenNext::Destroy() {
  MkBasicData::Destroy();
}

// Any nonzero argument counts as 1, which lets Decide pass bools and the integer isLast alike. The
// result is the full index, before a table's mask is applied.
std::int32_t MkWhichTokenNext::ConditionIndex(std::int32_t m, std::int32_t l, std::int32_t k, std::int32_t d,
                                              std::int32_t e) {
  return (m ? kM : 0) + (l ? kL : 0) + (k ? kK : 0) + (d ? kD : 0) + (e ? kE : 0);
}

// Adds three codes into a four-digit key. Connector 2100, item occurrence 1002 and group
// occurrence 1003 (base 1010) give 2100 + 1002 + 1010 = 4112: the tens digit tells the group
// occurrence, the last digit the item occurrence.
std::int32_t MkWhichTokenNext::KeyFor(const Details& details) {
  std::int32_t base = 0;
  switch (details.groupOccurrence) {
    // The bases do not follow the order of the codes: 1003 comes first with 1010, then 1001, 1002
    // and 1004. The keys in kTables rely on this mapping.
    case 1003:
      base = 1010;
      break;
    case 1001:
      base = 1020;
      break;
    case 1002:
      base = 1030;
      break;
    case 1004:
      base = 1040;
      break;
    default:
      // Zero lies below kFirstKey, so FindTable answers null for it and Decide keeps its default
      // decision.
      return 0;
  }
  return details.connector + details.itemOccurrence + base;
}

// Constant-time lookup through m_tableByKey. Null is a normal answer, both for a key out of range
// and for one in range without a table, such as the 42xx keys of connector 2200.
const MkWhichTokenNext::Table* MkWhichTokenNext::FindTable(std::int32_t key) const {
  VAREK_ASSERT(IsInitialised());
  // Must come before the subtraction below, which would otherwise give an offset outside the
  // array.
  if (key < kFirstKey || key >= kFirstKey + kKeySpan) return nullptr;
  const std::uint8_t place = m_tableByKey[static_cast<std::size_t>(key - kFirstKey)];
  return place ? &m_tables[place - 1] : nullptr;
}

// Reads a cell as it is stored, without the masking that Decide does. Key 4111 with index 8
// therefore returns true with an entry that is still kMkUnset, as that table does not read bit 8.
// On false, entry is left as it was.
bool MkWhichTokenNext::TableEntry(std::int32_t key, std::int32_t index, Entry& entry) const {
  const Table* table = FindTable(key);
  if (!table || index < 0 || index >= static_cast<std::int32_t>(table->entries.size())) return false;
  entry = table->entries[index];
  return true;
}

// Both outputs are set on each path. Example: connector 2100 with group and item occurrence 1001
// gives key 4121; a matched last item with no other fact set gives index 1 + 2 = 3, whose entry is
// action 3 (kLeaveGroup) and contribution 2.
void MkWhichTokenNext::Decide(const Details& details, std::int32_t result, const GroupFacts& facts,
                              std::int32_t& action, std::int32_t& contribution) const {
  // The end of the input overrides the shape, so it is answered before a table is looked for.
  if (result == kInputEnd) {
    action = kEndOfInput;
    contribution = 2;
    return;
  }
  // Set ahead of the lookup because the return for a missing table leaves these values as the
  // answer.
  action = kNextItem;
  contribution = 0;
  const Table* table = FindTable(KeyFor(details));
  if (!table) return;
  // Both kinds of match count the same here; any other result, kFailed included, is taken as not
  // matched.
  const std::int32_t m = (result == kMatched || result == kMatchedOnce) ? 1 : 0;
  // The mask drops facts that the table does not read. For key 4111, matched, last and marked form
  // 7, and 7 & 19 leaves 3, which is listed; without the mask, entry 7 would be unset.
  const std::int32_t index =
      ConditionIndex(m, details.isLast, facts.marked, facts.completed, facts.matched) & table->uses;
  // Every index the table's conditions can form is filled.
  VAREK_ASSERT(table->entries[index].action != kMkUnset);
  action = table->entries[index].action;
  // May be kMkUnset: entries 2 and 4 of tables 4142 and 4144 have an action but no contribution,
  // which is why the assertion above looks at the action only.
  contribution = table->entries[index].contribution;
}
