// The entity sets of a document, in one ordered, named list: a default set, and one set for
// each entity file that the parser reads, named by the file's title. The entity list manager
// adds and finds entities through it, the parser adds the sets, and the DTD writer walks them.
#pragma once

#include <cstdint>

#include "dtd/MkEntitySet.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkEntity;
class MkHandle;
class MkIList;
class MkStream;

// Entries: name = the set's name, a number, a flag byte, object = the entity set, owned with
// its entry. Positions are 1-based; walks go from the first set to the last, and the last set
// is the document's own.
class MkDocEntSet : public MkSharedData {
  VK_DECLARE_CLASS(MkDocEntSet)
 public:
  // The default set's entry flag.
  static constexpr std::uint8_t kDefaultSetFlag = 1;

  // For the factory, which then runs Init.
  MkDocEntSet();

  // A set list holding the default set, named by the resource file (string list 1003, entry 1).
  void Init() override;
  // Deletes every set, every entry and the list.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 n; for each entry: its name as an MkHandle object, int32 number, one flag byte, the
  // set as an object. Reading replaces the list, the default set with it, and keeps the stored
  // order.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The slots the list adds: every set's external entities get the done flag `value`.
  virtual void SetFlags(std::int32_t value);

  // Adds the set under a copy of its name unless a set of that name is listed: 1 when added
  // (the set is then the list's), else 0 (it stays the caller's).
  std::int32_t AddEntitySet(MkEntitySet* set);
  // The set at the position takes the entity (1); 0 when there is no such set or the set
  // refuses it, and the entity stays the caller's.
  std::int32_t AddEntityToSet(std::int32_t position, MkOwner<MkEntity> entity);
  // The position of the entry whose name equals the handle's text exactly; 0 when none.
  std::int32_t PositionOfSet(const MkHandle* name);
  // The position of the set of that name, an empty one added first when none is listed; 0 when
  // none can be.
  std::int32_t PositionOfSetOrAdd(const MkHandle* name);
  std::int32_t SetCount();
  // The list itself.
  MkIList* GetSetList() { return m_sets.get(); }
  // The set at a position (null outside), the set at the last position (null for none).
  MkEntitySet* SetAt(std::int32_t position);
  MkEntitySet* LastSet();
  // The list of the entity type in the set at the position; null outside the list.
  MkIList* ListForType(std::int32_t position, std::int32_t type);
  // The first set, from the first to the last, that holds an entity of that name and kind
  // answers it; null when none does.
  MkEntity* FindEntity(const MkHandle* name, std::int32_t kind);
  // The same walk for an entity of the given one's name and kind.
  MkEntity* FindMatching(MkEntity* entity);
  // After the prolog: every set drops its parameter entities (kind 102), and a set left
  // without entities leaves the list and is deleted; the others keep their order.
  void PurgeDeleted();
  // The entity list manager passes this broadcast to every entity part; the sets ignore it.
  void IgnoreBroadcast(std::intptr_t argument);

 private:
  MkOwner<MkIList, MkEnd::WithObjects> m_sets;
};
