// One pair of a short reference map: a short reference delimiter string and the name of the
// entity it stands for.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"

class MkStream;

// Owns both texts.
class MkShortRefMap : public MkBasicData {
  VK_DECLARE_CLASS(MkShortRefMap)
 public:
  // For the factory, which then runs Init.
  MkShortRefMap() = default;
  // Init included; takes both texts over.
  MkShortRefMap(MkOwner<MkHandle> mapping, MkOwner<MkHandle> name);

  void Init() override;
  // Deletes both texts.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The name object first, then the mapping object (the reverse of the field order).
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The entity name, itself; null when there is none.
  virtual MkHandle* GetName();
  // The delimiter string, itself; null when there is none.
  virtual MkHandle* GetMapping();

 private:
  MkOwner<MkHandle> m_mapping;
  MkOwner<MkHandle> m_name;
};
