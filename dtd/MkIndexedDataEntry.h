// One entry of an indexed data file (the catalog, the notation file): a data object under a key
// text. The key is what the file lists the entry by; the kinds add what the key stands for.
#pragma once

#include "foundation/base/MkData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"

// Not persistent on its own (9999): the kinds decide how an entry is stored.
class MkIndexedDataEntry : public MkData {
  VK_DECLARE_CLASS(MkIndexedDataEntry)
 public:
  MkIndexedDataEntry() = default;

  // The data object's initialisation, then no key.
  void Init() override;
  // The key, then the data object's destruction.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The key's bytes, then CR LF.
  void WriteText(MkStream& stream) override;

  // The key, still the entry's; null until set.
  MkHandle* GetKey() const { return m_key.get(); }
  // Deletes the key before, unless it is `key` itself.
  void SetKey(MkOwner<MkHandle> key);
  // Byte for byte, case counts; false without a key or for null.
  bool KeyEquals(const MkHandle* text) const;

 protected:
  MkOwner<MkHandle> m_key;
};
