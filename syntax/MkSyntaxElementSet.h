// The element set of a grammar: its elements in a table by element id (1000-1699), found by
// clause id while the rule lists are decoded and by element id while a parse walks them.
#pragma once

#include <array>
#include <cstdint>

#include "dtd/MkElementSet.h"
#include "foundation/base/MkOwner.h"

class MkElement;
class MkHandle;
class MkSyntaxElement;

// Keeps no list by name (GetList answers null) and is never stored. Elements enter the table in
// id order, so the filled entries are one unbroken run from the first. The set owns them.
class MkSyntaxElementSet : public MkElementSet {
  VK_DECLARE_CLASS(MkSyntaxElementSet)
 public:
  static constexpr std::int32_t kFirstId = 1000;
  static constexpr std::int32_t kCapacity = 700;
  static constexpr std::int32_t kLastId = kFirstId + kCapacity - 1;  // 1699

  MkSyntaxElementSet() = default;

  // The shared-data initialisation without the base's element list; next id 1000; every entry
  // empty.
  void Init() override;
  // Deletes every element of the table, then the base's destruction.
  void Destroy() override;
  std::int16_t GetClassId() const override;

  // The table entry id - 1000; null outside 1000-1699 or for an empty entry.
  MkElement* ElementById(std::int32_t id) override;
  // A new anonymous element ("IEl" + id, named flag 0).
  MkElement* NewGroupElement() override;
  // A new MkSyntaxElement with the id and the name (taken over).
  MkElement* MakeElement(MkHandle* name, std::int32_t id) override;
  // Stores the element in entry (its id - 1000): 1. An id outside the table, or one whose
  // entry is taken, is refused with 0, so no element is lost or overwritten.
  std::int32_t AddElement(MkElement* element) override;
  // The first empty entry's id, whatever counter the set was read with: the run stays unbroken.
  std::int32_t NextId() override;

  // The clause element of the clause id (the first in the table), made by NewClause when there
  // is none yet; null only when the table is full.
  virtual MkSyntaxElement* GetClause(std::int16_t clauseId);
  // A new named element under the decimal text of the clause id, with that clause id; null
  // when the table is full.
  virtual MkSyntaxElement* NewClause(std::int16_t clauseId);

 private:
  std::array<MkOwner<MkSyntaxElement>, kCapacity> m_table;
  std::int32_t m_filled = 0;
};
