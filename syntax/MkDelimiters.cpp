/*
 * Holds a set of delimiters in slots filled from the front and finds them by role, string,
 * position or longest match with the start of a text. Walks stop at the first empty slot, so the
 * slots must have no gaps and the one at kSlots stays empty. Matching goes through a lookup
 * derived from the slots, which is why code that changes a slot calls SlotsChanged. Attached
 * recognition modes decide which roles count at the moment; the set and the modes tell each other
 * when one goes away.
 */
#include "syntax/MkDelimiters.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vassert.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkRecogModes.h"
#include "syntax/MkSGMLDelimiter.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkDelimiters, MkSharedData)

static MkClassIdRegistrar s_idDelimiters{MkSyntaxClassId::kDelimiters, &MkMakeObject<MkDelimiters>};

void MkDelimiters::Init() {
  MkSharedData::Init();
  m_charClasses = nullptr;
  m_modes = nullptr;
}

void MkDelimiters::Destroy() {
  // The modes are told while the link still stands; ModesGone is the notice in the other
  // direction.
  if (m_modes) m_modes->DelimitersGone(this);
  m_modes = nullptr;
  EmptySlots();
  m_charClasses = nullptr;
  MkSharedData::Destroy();
}

void MkDelimiters::EmptySlots() {
  for (MkOwner<MkSGMLDelimiter>& entry : m_slots) entry.reset();
  SlotsChanged();
}

std::int16_t MkDelimiters::GetClassId() const { return MkSyntaxClassId::kDelimiters; }

// The stream carries only the changed delimiters, so the defaults are set up first and each object
// read then replaces the entry of its role. Of two objects with the same role the later one stays.
void MkDelimiters::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  std::int32_t count = stream.ReadInt32();
  std::vector<MkBasicData*> read;
  // The slots are left alone until every object has been read. Until then the raw pointers are
  // owned here, so a failing read must drop them.
  try {
    for (std::int32_t i = 0; i < count; ++i) read.push_back(stream.ReadObject());
  } catch (...) {
    for (MkBasicData* object : read) MkDropObject(object);
    throw;
  }
  EmptySlots();  // a set read over a built one must not keep two sets of defaults
  SetDefaults();
  for (MkBasicData* object : read) {
    auto* entry = vcast<MkSGMLDelimiter>(object);
    std::int32_t at = -1;
    if (entry) {
      for (std::int32_t p = 0; m_slots[p]; ++p) {
        if (m_slots[p]->GetRole() == entry->GetRole()) {
          at = p;
          break;
        }
      }
    }
    if (at < 0) {  // not a delimiter, or a role this set does not have
      MkDropObject(object);
      continue;
    }
    // Write skips unmarked entries, so without the mark this delimiter would be lost the next time
    // the set is written.
    entry->SetChangedMark(1);
    m_slots[at] = MkAdopt(entry);
  }
  SlotsChanged();
}

// The count goes ahead of the objects because Read needs it, so both loops must use the same
// condition.
void MkDelimiters::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  std::int32_t count = 0;
  for (std::int32_t p = 0; m_slots[p]; ++p)
    if (m_slots[p]->IsChanged()) ++count;
  stream.WriteInt32(count);
  for (std::int32_t p = 0; m_slots[p]; ++p)
    if (m_slots[p]->IsChanged()) stream.WriteObject(m_slots[p].get());
}

void MkDelimiters::RelinkCharClasses() { LinkCharClasses(); }

MkSGMLDelimiter* MkDelimiters::FindByString(const MkHandle* string) {
  for (std::int32_t p = 0; m_slots[p]; ++p)
    if (m_slots[p]->Matches(string)) return m_slots[p].get();
  return nullptr;
}

// Takes the first empty slot, which keeps the row free of gaps. Returns false for null or a full
// set; a role already present is not checked for, and FindByRole then returns the earlier entry.
bool MkDelimiters::Add(MkOwner<MkSGMLDelimiter> entry) {
  if (!entry) return false;
  for (std::int32_t p = 0; p < kSlots; ++p) {
    if (m_slots[p]) continue;
    m_slots[p] = std::move(entry);
    SlotsChanged();
    return true;
  }
  return false;
}

MkSGMLDelimiter* MkDelimiters::FindByRole(std::int32_t role) {
  for (std::int32_t p = 0; m_slots[p]; ++p)
    if (m_slots[p]->GetRole() == role) return m_slots[p].get();
  return nullptr;
}

MkHandle* MkDelimiters::StringOf(std::int32_t role) {
  MkSGMLDelimiter* entry = FindByRole(role);
  return entry ? entry->GetString() : nullptr;
}

MkHandle* MkDelimiters::CopyStringOf(std::int32_t role) {
  MkSGMLDelimiter* entry = FindByRole(role);
  return entry ? entry->CopyString() : nullptr;
}

MkHandle* MkDelimiters::StringAt(std::int32_t position) {
  MkSGMLDelimiter* entry = At(position);
  return entry ? entry->GetString() : nullptr;
}

// With slots 0 to 2 filled, position 5 gives null at slot 3. Position kSlots is accepted and reads
// the empty end slot.
MkSGMLDelimiter* MkDelimiters::At(std::int32_t position) {
  if (position < 0 || position > kSlots) return nullptr;
  // An empty slot in front ends the set: what lies beyond it is not looked at.
  for (std::int32_t p = 0; p < position; ++p)
    if (!m_slots[p]) return nullptr;
  return m_slots[position].get();
}

std::int32_t MkDelimiters::LongestLength() const { return CurrentLookup().longest; }

// Bit p of positionsByFirst stands for slot p: entries at 2 and 5 that begin with the same byte
// give 4 + 32 = 36. The texts are pointers into the entries, not copies, so the lookup holds only
// while those strings stay unchanged.
const MkDelimiters::Lookup& MkDelimiters::RebuildLookup(std::uint64_t entryChanges) const {
  m_lookup = Lookup{};
  ++m_lookupVersion;
  for (std::int32_t p = 0; p < kSlots && m_slots[p]; ++p) {
    const MkHandle* string = m_slots[p]->GetString();
    const std::string* text = string ? string->GetText() : nullptr;
    const std::int32_t length = m_slots[p]->Length();
    m_lookup.lengths[p] = length;
    m_lookup.texts[p] = text;
    m_lookup.roles[p] = m_slots[p]->GetRole();
    m_lookup.longest = std::max(m_lookup.longest, length);
    // An entry without text or of no length never matches.
    if (text && length > 0 && !text->empty())
      m_lookup.positionsByFirst[static_cast<unsigned char>((*text)[0])] |= std::uint64_t{1} << p;
  }
  m_lookup.entryChanges = entryChanges;
  m_lookup.built = true;
  return m_lookup;
}

// Each step clears the lowest set bit, so 36 visits positions 2 and 5. The modes are not asked.
bool MkDelimiters::RoleMayBeginWith(std::int32_t role, std::uint8_t c) const {
  const Lookup& lookup = CurrentLookup();
  for (std::uint64_t left = lookup.positionsByFirst[c]; left != 0; left &= left - 1)
    if (lookup.roles[static_cast<std::size_t>(std::countr_zero(left))] == role) return true;
  return false;
}

std::int32_t MkDelimiters::RoleAt(std::int32_t position) {
  MkSGMLDelimiter* entry = At(position);
  return entry ? entry->GetRole() : 0;
}

// CharAt counts from 1. A missing role and an empty string both give 0.
std::uint8_t MkDelimiters::FirstCharOf(std::int32_t role) {
  MkHandle* string = StringOf(role);
  return string && string->Length() > 0 ? static_cast<std::uint8_t>(string->CharAt(1)) : 0;
}

bool MkDelimiters::ReplaceString(const MkHandle* oldString, MkOwner<MkHandle> newString) {
  MkSGMLDelimiter* entry = FindByString(oldString);
  if (!entry) return false;
  entry->SetString(std::move(newString));
  return true;
}

// Adds nothing, so with this version Read finds no role to replace and drops what it read.
void MkDelimiters::SetDefaults() {}

MkSGMLDelimiter* MkDelimiters::LongestMatchAfter(MkHandle*, std::uint8_t) { return nullptr; }

MkSGMLDelimiter* MkDelimiters::LongestMatch(MkHandle*) { return nullptr; }

void MkDelimiters::LinkCharClasses() {
  auto* syntax = vcast<MkDocSyntax>(GetOwner());
  m_charClasses = syntax ? syntax->GetCharVerify() : nullptr;
}

// A notice from modes that are no longer the attached ones must not cut the current link.
void MkDelimiters::ModesGone(MkRecogModes* modes) {
  if (m_modes == modes) m_modes = nullptr;
}

// Entries longer than `held` are passed over. For a text "<!--" and entries "<", "<!" and "<!--",
// held 4 gives "<!--" and held 2 gives "<!". On equal length the lower position wins.
MkSGMLDelimiter* MkDelimiters::LongestOf(const MkHandle* text, std::int32_t held) {
  const std::string* bytes = text ? text->GetText() : nullptr;
  if (!bytes) return nullptr;
  // The walk ends at the first empty slot, at the last slot at the latest.
  VAREK_ASSERT(!m_slots[kSlots]);
  if (bytes->empty()) return nullptr;
  const Lookup& lookup = CurrentLookup();
  MkSGMLDelimiter* best = nullptr;
  std::int32_t bestLength = 0;
  // Only the entries that begin with the text's first byte can match; lowest position first.
  for (std::uint64_t left = lookup.positionsByFirst[static_cast<unsigned char>((*bytes)[0])]; left != 0;
       left &= left - 1) {
    const int p = std::countr_zero(left);
    MkSGMLDelimiter* entry = m_slots[p].get();
    const std::int32_t length = lookup.lengths[p];
    if (length > held || length <= bestLength) continue;
    const std::string* string = lookup.texts[p];
    if (bytes->compare(0, static_cast<std::size_t>(length), *string) != 0) continue;
    // Asked only after the bytes match; a longer entry refused here leaves the shorter best in
    // place.
    if (!Recognised(entry->GetRole())) continue;
    if (!AllowsAt(entry->GetRole(), length, text)) continue;
    best = entry;
    bestLength = length;
  }
  return best;
}

bool MkDelimiters::Recognised(std::int32_t role) {
  return !m_modes || m_modes->IsRecognised(static_cast<std::int16_t>(role));
}

bool MkDelimiters::AllowsAt(std::int32_t, std::int32_t, const MkHandle*) { return true; }

// The old modes are unfollowed before the new ones are followed; null just detaches.
void MkDelimiters::Attach(MkRecogModes* modes) {
  if (modes == m_modes) return;
  Detach();
  m_modes = modes;
  if (m_modes) m_modes->Follow(this);
}

void MkDelimiters::Detach() {
  if (m_modes) m_modes->Unfollow(this);
  m_modes = nullptr;
}
