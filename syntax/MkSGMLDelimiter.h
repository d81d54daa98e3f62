// One delimiter of a delimiter set: the role it plays and the string that plays it.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"

class MkHandle;
class MkStream;

// Stored as its string (an MkHandle object, the null object for none) and its role; the
// changed mark is not stored: the delimiter set sets it for the entries it reads back.
class MkSGMLDelimiter : public MkBasicData {
  VK_DECLARE_CLASS(MkSGMLDelimiter)
 public:
  // For the factory, which then runs Init: no string, role 0.
  MkSGMLDelimiter() = default;
  // The string may be null.
  MkSGMLDelimiter(MkOwner<MkHandle> string, std::int32_t role, std::int32_t changed);
  // A new string with a copy of `literal`.
  MkSGMLDelimiter(std::string_view literal, std::int32_t role, std::int32_t changed);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // A stored object that is not a string gives no string.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual std::int32_t GetRole();
  // The entry's own string, not a copy; null when none.
  virtual MkHandle* GetString();
  // A new copy the caller owns; null when there is no string.
  virtual MkHandle* CopyString();
  // 0 without a string.
  virtual std::int32_t Length();
  // The changed mark: the string was replaced (and so is stored).
  bool IsChanged() override;
  // The whole text equals the other's, byte for byte; no string matches nothing.
  virtual bool Matches(const MkHandle* string);
  virtual void SetRole(std::int32_t role);
  // Replaces the string and marks the entry changed.
  virtual void SetString(MkOwner<MkHandle> string);

  void SetChangedMark(std::int32_t changed) { m_changed = changed; }
  std::int32_t GetChangedMark() const { return m_changed; }
  // Grows whenever the string or the role of any entry changes: what a delimiter set worked
  // out from its entries before is stale then.
  static std::uint64_t Changes();

 private:
  static void NoteChange();

  std::int32_t m_role = 0;
  std::int32_t m_changed = 0;
  MkOwner<MkHandle> m_string;
};
