// The short reference maps and use maps of an SGML DTD, each kept once by name.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"

class MkShortRef;
class MkStream;
class MkUseMap;

// The entries of both lists are named by the declaration name.
class MkShortRefSet : public MkBasicData {
  VK_DECLARE_CLASS(MkShortRefSet)
 public:
  // For the factory, which then runs Init.
  MkShortRefSet() = default;

  // Two empty lists.
  void Init() override;
  // Deletes both lists with their objects.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 n and n MkShortRef objects; int32 m and m MkUseMap objects. Read back through
  // AddMap and AddUseMap, so a name stored twice keeps its first object.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Each enters the object under its declaration name: 1 when entered (the set owns it), 0
  // when the name is taken or the object null (the caller keeps it).
  virtual std::int32_t AddMap(MkShortRef* map);
  virtual std::int32_t AddUseMap(MkUseMap* useMap);
  // Always null.
  virtual MkBasicData* ReservedQuery();

  MkIList* GetMaps() const { return m_maps.get(); }
  MkIList* GetUseMaps() const { return m_useMaps.get(); }

 private:
  MkOwner<MkIList, MkEnd::WithObjects> m_maps;
  MkOwner<MkIList, MkEnd::WithObjects> m_useMaps;
};
