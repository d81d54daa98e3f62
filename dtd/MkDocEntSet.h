// The entity sets of a document, in one named list: so far the list, its lookups by position
// and name, and its stored form; the sets themselves are stored as the objects they are.
#pragma once

#include <cstdint>

#include "foundation/MkSharedData.h"

class MkHandle;
class MkIList;
class MkStream;

// Entries: name = the set's name, a number, a flag byte, object = the entity set (owned with
// its entry). The default set that a document's entity sets start with is made by the entity
// sets once they exist; until then a new list is empty.
class MkDocEntSet : public MkSharedData {
  VK_DECLARE_CLASS(MkDocEntSet)
 public:
  // For the factory, which then runs Init.
  MkDocEntSet() = default;

  // An empty set list.
  void Init() override;
  // Deletes every set, every entry and the list.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 n; for each entry: its name as an MkHandle object, int32 number, one flag byte, the
  // set as an object. Entries read back in the stored order.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The list itself.
  MkIList* GetSetList() { return m_sets; }
  std::int32_t SetCount();
  // The set at the last position (the document's own); null when there is none.
  MkBasicData* LastSet();
  // The position of the entry whose name equals the handle's text; 0 when none.
  std::int32_t PositionOfSet(const MkHandle* name);

 private:
  MkIList* m_sets = nullptr;  // owned, with the sets
};
