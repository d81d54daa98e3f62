// Turns the grammar's parse-class and check codes into parse objects, keeps finished clauses
// for reuse and keeps a pool of spare data tokens. The code table in the .cpp is the one place
// that says which class serves which code.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "parser/MkSGMLAnalyser.h"
#include "parser/MkSGMLDataToken.h"

class MkParseCoordinator;

// Control type 58 under the parse manager, registered with the coordinator. The cached objects
// and the pooled tokens are the manager's; what it hands out is the taker's. Codes without a
// class give no object: a clause that needs one for an item uses MkUnknownClause.
class MkParseClassMgr : public MkVControl {
  VK_DECLARE_CLASS(MkParseClassMgr)
 public:
  static constexpr std::int32_t kCacheSize = 300;
  static constexpr std::int32_t kPoolSize = 400;

  MkParseClassMgr() = default;
  MkParseClassMgr(MkVControl* owner, MkParseCoordinator* coordinator);

  void Init() override;
  // The cache, then the pool, then the control's destruction.
  void Destroy() override;

  // From the cache unless `fresh`, else new; null for a code without a class.
  virtual MkOwner<MkSGMLAnalyser> GetParseObject(std::int32_t code, std::int32_t fresh);
  // A new object (never a cached one); null for 0 and for a code without a class.
  virtual MkOwner<MkSGMLAnalyser> CreateIfCode(std::int32_t code);
  // Whether the check of the code does nothing but hand its clause's token back (comments,
  // separators, content as a whole): the clause does that itself, without a check made and
  // ended at every such production.
  static bool OnlyGivesTokenBack(std::int32_t code);
  // From the pool, else a new empty token of the parse.
  virtual MkOwner<MkSGMLDataToken> NewToken();
  // Filed under its value in the first free entry; deleted when every entry is taken.
  virtual void ReturnParseObject(MkOwner<MkSGMLAnalyser> object);
  // The token must be cleared already; deleted when the pool is full.
  virtual void PushToken(MkOwner<MkSGMLDataToken> token);
  virtual void ReleaseCache();
  virtual void DeletePool();
  virtual MkOwner<MkSGMLAnalyser> TakeCached(std::int32_t code);
  virtual MkOwner<MkSGMLDataToken> PopToken();
  // A new object of the code's class, initialised; null when the code has none.
  virtual MkOwner<MkSGMLAnalyser> CreateParseObject(std::int32_t code);

  std::int32_t PoolCount() const { return static_cast<std::int32_t>(m_pool.size()); }
  std::int32_t CachedCount() const;

 private:
  struct Entry {
    std::int32_t code = 0;  // 0: free
    MkOwner<MkSGMLAnalyser> object;
  };
  // A set of entries, one bit each: the first of a set is found without walking the entries.
  static constexpr std::int32_t kWords = (kCacheSize + 63) / 64;
  using EntrySet = std::array<std::uint64_t, kWords>;
  // The codes whose entries are kept in a set of their own; others are looked for entry by entry.
  static constexpr std::int32_t kIndexedCodes = 512;

  static std::int32_t FirstOf(const EntrySet& set);
  static void Include(EntrySet& set, std::int32_t entry) { set[entry / 64] |= std::uint64_t{1} << (entry % 64); }
  static void Exclude(EntrySet& set, std::int32_t entry) { set[entry / 64] &= ~(std::uint64_t{1} << (entry % 64)); }
  // The set of the entries that hold the code; null for a code without one.
  EntrySet* EntriesOf(std::int32_t code, bool make) {
    if (code < 0 || code >= kIndexedCodes) return nullptr;
    std::uint16_t& place = m_setOfCode[static_cast<std::size_t>(code)];
    if (place == 0) {
      if (!make) return nullptr;
      m_sets.emplace_back();
      place = static_cast<std::uint16_t>(m_sets.size());
    }
    return &m_sets[place - 1u];
  }
  void ClearSets();

  std::array<Entry, kCacheSize> m_cache{};
  static constexpr EntrySet AllEntries() {
    EntrySet set{};
    for (std::int32_t i = 0; i < kCacheSize; ++i) set[i / 64] |= std::uint64_t{1} << (i % 64);
    return set;
  }
  EntrySet m_free = AllEntries();
  // For each indexed code, 0 or one more than the place of its set.
  std::array<std::uint16_t, kIndexedCodes> m_setOfCode{};
  std::vector<EntrySet> m_sets;
  // The spare tokens, the last pushed on top.
  std::vector<MkOwner<MkSGMLDataToken>> m_pool;
};
