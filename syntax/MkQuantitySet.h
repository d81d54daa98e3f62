// The fifteen quantity limits of a document syntax (name length, literal length, ...), each a
// value and a flag that says whether it was set explicitly or follows the default.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/base/MkSharedData.h"

class MkStream;

// Only the explicitly set pairs are stored; the others follow number list 1204 of the resource
// file, or have no limit at all in a set that has no limits (the XML document syntaxes).
class MkQuantitySet : public MkSharedData {
  VK_DECLARE_CLASS(MkQuantitySet)
 public:
  static constexpr int kCount = 15;
  // Indexes, in the alphabetical order of the quantity names.
  static constexpr int kATTCNT = 0;
  static constexpr int kGRPCNT = 6;
  static constexpr int kLITLEN = 9;
  static constexpr int kNAMELEN = 10;
  static constexpr int kTAGLVL = 14;
  // The number list of the defaults: entry index + 1.
  // The value of a pair that has no limit.
  static constexpr std::int32_t kNoLimit = 0x7FFFFFFF;

  // For the factory, which then runs Init.
  MkQuantitySet() = default;
  // Every pair a default.
  explicit MkQuantitySet(MkSharedData* owner);
  // The same, with or without limits from the start.
  MkQuantitySet(MkSharedData* owner, bool noLimits);

  // Every pair cleared, then the defaults.
  void Init() override;
  std::int16_t GetClassId() const override;
  // Pairs whose index is outside 0-14 are skipped.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  using MkSharedData::Clone;

  // 0 for an index outside 0-14.
  virtual std::int32_t GetQuantity(std::int32_t index);
  // An index outside 0-14 is refused: nothing is stored and the answer is false.
  virtual bool SetQuantity(std::int32_t index, std::int32_t value, std::int32_t setFlag);
  // Every pair not set explicitly takes its default: entry index + 1 of list 1204 (no limit
  // when the resource file lacks it), or no limit in a set without limits.
  virtual void SetDefaults();
  // A new set with that owner and the same pairs and limits; the caller owns it.
  virtual MkQuantitySet* Clone(MkSharedData* owner);

  // Non-zero when the pair was set explicitly; 0 outside 0-14.
  std::int32_t GetSetFlag(std::int32_t index) const;
  // Without limits every default is kNoLimit; the pairs set explicitly stay.
  void SetNoLimits(bool noLimits);
  bool HasNoLimits() const { return m_noLimits; }

  // The quantity's name ("ATTCNT" ... "TAGLVL"); empty outside 0-14.
  static std::string_view NameOf(std::int32_t index);
  // The index of a quantity name (exact case); -1 when it names none.
  static std::int32_t IndexOfName(std::string_view name);

 private:
  struct Pair {
    std::int32_t value = 0;
    std::int32_t set = 0;
  };
  static bool InRange(std::int32_t index) { return index >= 0 && index < kCount; }
  void ClearPairs();

  std::array<Pair, kCount> m_pairs{};
  bool m_noLimits = false;
};
