// The delimiter set of a document syntax: up to 35 delimiters (role and string), looked up by
// role, by string and by position, and the longest delimiter recognised at a place of the input.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"
#include "syntax/MkSGMLDelimiter.h"

class MkCharVerify;
class MkHandle;
class MkRecogModes;
class MkSGMLDelimiter;
class MkStream;

// Slots fill from the front and are never emptied one by one, so every walk by position stops
// at the first empty slot. Positions are 0-based. The set owns its entries; the character
// classes and the recognition modes are its owner's and the parse's.
class MkDelimiters : public MkSharedData {
  VK_DECLARE_CLASS(MkDelimiters)
 public:
  static constexpr int kSlots = 35;

  // For the factory, which then runs Init: every slot empty.
  MkDelimiters() = default;

  void Init() override;
  // Detaches the recognition modes, then deletes every entry.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The defaults of the class, with the stored entries in the places of their roles.
  void Read(MkStream& stream) override;
  // The entries whose string was replaced.
  void Write(MkStream& stream) override;

  virtual void RelinkCharClasses();
  virtual MkSGMLDelimiter* FindByString(const MkHandle* string);
  // Puts the entry into the first empty slot; false when all are filled, the entry then deleted.
  virtual bool Add(MkOwner<MkSGMLDelimiter> entry);
  virtual MkSGMLDelimiter* FindByRole(std::int32_t role);
  // Not a copy.
  virtual MkHandle* StringOf(std::int32_t role);
  // A new copy the caller owns.
  virtual MkHandle* CopyStringOf(std::int32_t role);
  virtual MkHandle* StringAt(std::int32_t position);
  virtual MkSGMLDelimiter* At(std::int32_t position);
  // 0 for an empty position.
  virtual std::int32_t RoleAt(std::int32_t position);
  // 0 when the role has no entry or its entry no string.
  virtual std::uint8_t FirstCharOf(std::int32_t role);
  // The entry holding the old string takes the new one; false when none holds it, the new one
  // then deleted.
  virtual bool ReplaceString(const MkHandle* oldString, MkOwner<MkHandle> newString);
  // Empty here; the SGML and XML sets add their default entries.
  virtual void SetDefaults();
  // `c` is appended to `text`; then the longest delimiter recognised that the text holds in
  // front of at least one more character. None here.
  virtual MkSGMLDelimiter* LongestMatchAfter(MkHandle* text, std::uint8_t c);
  // The longest delimiter recognised at the start of `text`, which may end with it. None here.
  virtual MkSGMLDelimiter* LongestMatch(MkHandle* text);
  // The character classes of the owning document syntax.
  virtual void LinkCharClasses();

  // The recognition modes being destroyed: the set no longer follows them.
  void ModesGone(MkRecogModes* modes);
  MkCharVerify* GetCharClasses() const { return m_charClasses; }
  MkRecogModes* GetModes() const { return m_modes; }
  // The length of the longest string of the set, in one walk.
  std::int32_t LongestLength() const;
  // Whether a string of the role begins with the byte: when none does, no delimiter of the
  // role can be recognised there, in any mode.
  bool RoleMayBeginWith(std::int32_t role, std::uint8_t c) const;
  // Grows whenever the entries' strings, roles or slots may have changed.
  std::uint64_t GetLookupVersion() const {
    CurrentLookup();
    return m_lookupVersion;
  }

 protected:
  // The walk of both longest-match forms: the entry whose string the first `held` bytes of
  // the text begin with, `held` being at least its length, recognised, longest, earliest.
  MkSGMLDelimiter* LongestOf(const MkHandle* text, std::int32_t held);
  // Whether the modes let the role count; every role counts without modes.
  bool Recognised(std::int32_t role);
  // Whether the text after the delimiter lets it count; true here.
  virtual bool AllowsAt(std::int32_t role, std::int32_t length, const MkHandle* text);
  void Attach(MkRecogModes* modes);
  void Detach();
  // Deletes every entry.
  void EmptySlots();

 private:
  // What the longest-match walk reads at every delimiter character, worked out once from the
  // entries: their lengths and texts, and by first byte the positions whose string begins with
  // it. An entry's string is replaced, never edited in place, so the entries' change count and
  // the set's own changes tell when it is stale.
  struct Lookup {
    bool built = false;
    std::uint64_t entryChanges = 0;
    std::int32_t longest = 0;
    std::array<std::uint64_t, 256> positionsByFirst{};  // bit p: slot p
    std::array<std::int32_t, kSlots> lengths{};
    std::array<const std::string*, kSlots> texts{};
    std::array<std::int32_t, kSlots> roles{};
  };
  static_assert(kSlots <= 64, "a slot is one bit of the lookup's masks");
  mutable std::uint64_t m_lookupVersion = 0;
  const Lookup& CurrentLookup() const {
    const std::uint64_t entryChanges = MkSGMLDelimiter::Changes();
    if (m_lookup.built && m_lookup.entryChanges == entryChanges) return m_lookup;
    return RebuildLookup(entryChanges);
  }
  const Lookup& RebuildLookup(std::uint64_t entryChanges) const;
  void SlotsChanged() { m_lookup.built = false; }

  // Position kSlots is always empty: a walk by position ends there at the latest.
  std::array<MkOwner<MkSGMLDelimiter>, kSlots + 1> m_slots;
  mutable Lookup m_lookup;
  MkCharVerify* m_charClasses = nullptr;  // not owned
  MkRecogModes* m_modes = nullptr;        // not owned; only during a parse
};
