// One attribute list of a DTD: attribute definitions and the ids of the elements that use them.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"

class MkAttDefinition;
class MkElement;
class MkHandle;
class MkIList;
class MkList;
class MkStream;

// The element-id list (number-only entries) is owned. The definitions are shared: the same
// definition may sit in several lists and in the attribute manager's name index, so each
// holder takes a use of it (AddUse) and the last one to let go deletes it. Null definitions are
// never entered.
class MkAttList : public MkBasicData {
  VK_DECLARE_CLASS(MkAttList)
 public:
  // For the factory, which then runs Init.
  MkAttList();

  // Both lists empty.
  void Init() override;
  // The element-id list; each definition loses this list's use, and one left without uses is
  // deleted.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 n and n MkAttDefinition objects in list order; int32 m and m int32 element ids (read
  // back into 16 bits). Null or foreign objects read are left out.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Appends the definition and takes a use of it; null changes nothing. Names and definitions
  // may repeat.
  virtual void AddAttribute(MkAttDefinition* definition);
  // Appends the element's 16-bit id; ids may repeat.
  virtual void AddElementId(std::int16_t id);
  virtual void AddElement(const MkElement* element);
  // 1 when the element's id is among the element ids, else 0.
  virtual std::int32_t IsUsedBy(const MkElement* element);
  virtual MkIList* GetElementIds();
  // The first definition, in list order, with that index; null if none.
  virtual MkAttDefinition* AttributeByIndex(std::uint16_t index);
  // The first definition whose name equals the handle's text byte for byte; null if none.
  virtual MkAttDefinition* AttributeByName(const MkHandle* name);
  // 1-based; null out of range.
  virtual MkAttDefinition* AttributeAt(std::int32_t position);
  // The list itself, of MkAttDefinition; the definitions are not the caller's.
  virtual MkList* GetAttributes();
  virtual std::int32_t CountAttributes();

  // Counts every change that may move a definition or an element id of any list: one added,
  // read or let go, a list handed out, a definition's index set. Caches of lookups compare it.
  static std::uint64_t Changes() { return s_changes; }
  // Those of them that only added a definition or an element id to a list, which frees no
  // index: a cache of the indexes taken holds while no other change comes.
  static std::uint64_t Additions() { return s_additions; }
  static void NoteChange() { ++s_changes; }
  // A definition's index was set: what any list kept of its indexes is old.
  static void NoteIndexChange() {
    ++s_indexChanges;
    NoteChange();
  }
  // The highest index of the list's definitions; -1 without any. Kept between calls: a new
  // definition asks every list of the set for it.
  std::int32_t HighestIndex();
  // No definition of any list has an index above this: every index a listed definition gets,
  // or may have, raises it. A new definition's index above it needs no list asked.
  static std::int32_t IndexBound() { return s_indexBound; }
  static void NoteIndex(std::int32_t index) {
    if (index > s_indexBound) s_indexBound = index;
  }

 private:
  // The set's kept lookups read the element ids without handing the list out.
  friend class MkAttListSet;

  void NoteOwnChange() {
    ++m_version;
    NoteChange();
  }

  static inline std::uint64_t s_changes = 0;
  static inline std::uint64_t s_indexChanges = 0;
  static inline std::uint64_t s_additions = 0;
  static inline std::int32_t s_indexBound = -1;
  std::uint64_t m_version = 0;
  std::int32_t m_highest = -1;
  std::uint64_t m_highestVersion = ~std::uint64_t{0};
  std::uint64_t m_highestIndexChanges = 0;

  void ReleaseDefinitions();

  MkOwner<MkIList> m_elementIds;
  MkOwner<MkList> m_definitions;  // one use of each definition
};
