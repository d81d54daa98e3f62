// One short reference map of an SGML DTD (a SHORTREF declaration): which short reference
// delimiter stands for which entity.
#pragma once

#include <cstdint>

#include "dtd/MkDecl.h"
#include "dtd/MkShortRefMap.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vsentinel.h"

class MkHandle;
class MkStream;

// The declaration's name is the map name. Entries: name = the entity name of the pair,
// object = the MkShortRefMap pair; the list and its pairs are owned. An entity is mapped once:
// the first pair for it holds.
class MkShortRef : public MkDecl {
  VK_DECLARE_CLASS(MkShortRef)
 public:
  // For the factory, which then runs Init.
  MkShortRef() = default;
  // Init included, each with a new empty entry list.
  explicit MkShortRef(std::int32_t number);
  MkShortRef(MkOwner<MkHandle> name, std::int32_t number);
  MkShortRef(MkOwner<MkHandle> name, MkOwner<MkIList, MkEnd::WithObjects> entries, std::int32_t number);

  // The declaration's Init, no entry list, number 777.
  void Init() override;
  // The entry list with its pairs, then the declaration part.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // After the declaration's fields: int32 number; int32 count and count MkShortRefMap objects
  // in list order, each entered again through AddMapEntry.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Enters the pair under its entity name, making the list on first use. 1 when entered; 0 when
  // the entity is mapped already or the pair is null (a refused pair is deleted).
  virtual std::int32_t AddMapEntry(MkOwner<MkShortRefMap> entry);
  // Always null.
  virtual MkBasicData* ReservedQuery();

  std::int32_t GetNumber() const { return m_number; }
  void SetNumber(std::int32_t number) { m_number = number; }
  // The list itself, or null.
  MkIList* GetEntries() const { return m_entries.get(); }

 private:
  std::int32_t m_number = kMkUnset;
  // The pairs go with their entries.
  MkOwner<MkIList, MkEnd::WithObjects> m_entries;
};
