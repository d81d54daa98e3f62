/*
 * Keeps fifteen value-and-flag pairs in which the flag decides where the value comes from. A pair
 * with a non-zero flag is written, read back and left alone by SetDefaults; a pair with flag 0 is
 * not stored and is refilled by SetDefaults, from the resource list or with kNoLimit. Clearing the
 * pairs, reading them and switching the limits therefore all end in SetDefaults, and m_noLimits
 * must be right before that call.
 */
#include "syntax/MkQuantitySet.h"

#include <array>
#include <memory>

#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vexception.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkQuantitySet, MkSharedData)

static MkClassIdRegistrar s_idQuantitySet{MkSyntaxClassId::kQuantitySet, &MkMakeObject<MkQuantitySet>};

namespace {

// The position in this array is the quantity's index, in memory and in the stream, so the order
// must not change.
constexpr std::array<std::string_view, MkQuantitySet::kCount> kNames{
    "ATTCNT", "ATTSPLEN", "BSEQLEN", "DTAGLEN", "DTEMPLEN", "ENTLVL",  "GRPCNT", "GRPGTCNT",
    "GRPLVL", "LITLEN",   "NAMELEN", "NORMSEP", "PILEN",    "TAGLEN", "TAGLVL"};

}  // namespace

MkQuantitySet::MkQuantitySet(MkSharedData* owner) {
  Init();
  SetOwner(owner);
}

MkQuantitySet::MkQuantitySet(MkSharedData* owner, bool noLimits) {
  // The base Init is called instead of this class's own, which would reset m_noLimits and look up
  // the defaults before the flag is known.
  MkSharedData::Init();
  SetOwner(owner);
  ClearPairs();
  m_noLimits = noLimits;
  SetDefaults();
}

void MkQuantitySet::Init() {
  MkSharedData::Init();
  m_noLimits = false;
  ClearPairs();
  SetDefaults();
}

void MkQuantitySet::ClearPairs() { m_pairs.fill(Pair{}); }

std::int16_t MkQuantitySet::GetClassId() const { return MkSyntaxClassId::kQuantitySet; }

void MkQuantitySet::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  // Only the low 16 bits count, taken as signed: from 0x8000 up the count turns negative and no
  // pair is read.
  auto count = static_cast<std::int16_t>(stream.ReadInt32() & 0xFFFF);
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t index = stream.ReadInt32();
    std::int32_t value = stream.ReadInt32();
    // A damaged pair has no place in the table; the pairs after it still read.
    SetQuantity(index, value, 1);
  }
  // Must follow the pairs: it fills only the quantities whose flag is still 0.
  SetDefaults();
}

void MkQuantitySet::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  std::int32_t count = 0;
  // The count goes first because Read loops by it, so it must match the pairs written below.
  for (const Pair& pair : m_pairs)
    if (pair.set != 0) ++count;
  stream.WriteInt32(count);
  for (std::int32_t i = 0; i < kCount; ++i) {
    if (m_pairs[i].set == 0) continue;
    stream.WriteInt32(i);
    stream.WriteInt32(m_pairs[i].value);
  }
}

std::int32_t MkQuantitySet::GetQuantity(std::int32_t index) {
  return InRange(index) ? m_pairs[index].value : 0;
}

bool MkQuantitySet::SetQuantity(std::int32_t index, std::int32_t value, std::int32_t setFlag) {
  if (!InRange(index)) return false;
  m_pairs[index].value = value;
  // With a flag of 0 the value holds only until the next SetDefaults overwrites it.
  m_pairs[index].set = setFlag;
  return true;
}

void MkQuantitySet::SetDefaults() {
  bool missing = false;
  for (const Pair& pair : m_pairs)
    if (pair.set == 0) missing = true;
  if (!missing) return;
  if (m_noLimits) {
    for (Pair& pair : m_pairs)
      if (pair.set == 0) pair.value = kNoLimit;
    return;
  }
  const MkResourceLookup resources;
  for (std::int32_t i = 0; i < kCount; ++i) {
    if (m_pairs[i].set != 0) continue;
    // A resource file without the entry must not make a stored document unreadable: the
    // quantity then sets no limit, which refuses nothing.
    std::int32_t value = resources.FindNumber(MkResourceLists::kDefaultQuantities, i + 1).value_or(kNoLimit);
    // The flag stays 0, so the default is not stored and SetNoLimits can still replace it.
    m_pairs[i].value = value;
  }
}

MkQuantitySet* MkQuantitySet::Clone(MkSharedData* owner) {
  // Every pair is copied, so the defaults are not looked up again.
  auto* copy = new MkQuantitySet;
  copy->MkSharedData::Init();
  copy->SetOwner(owner);
  copy->m_pairs = m_pairs;
  copy->m_noLimits = m_noLimits;
  return copy;
}

std::int32_t MkQuantitySet::GetSetFlag(std::int32_t index) const {
  return InRange(index) ? m_pairs[index].set : 0;
}

void MkQuantitySet::SetNoLimits(bool noLimits) {
  if (m_noLimits == noLimits) return;
  m_noLimits = noLimits;
  SetDefaults();
}

std::string_view MkQuantitySet::NameOf(std::int32_t index) { return InRange(index) ? kNames[index] : ""; }

std::int32_t MkQuantitySet::IndexOfName(std::string_view name) {
  for (std::int32_t i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}
