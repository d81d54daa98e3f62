// A notation type record of the DTD model: a code and an object that goes with it.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"
#include "kit/core/vsentinel.h"

class MkStream;

// Nothing in the system makes one; one that is written reads back.
class MkNotationType : public MkSharedData {
  VK_DECLARE_CLASS(MkNotationType)
 public:
  // For the factory, which then runs Init.
  MkNotationType() = default;

  // Code 777, no object.
  void Init() override;
  // Deletes the object.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // After the shared data's fields: the code as an int32, then the object (or the null object).
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  std::int32_t GetCode() const { return m_code; }
  void SetCode(std::int32_t code) { m_code = code; }
  MkBasicData* GetObject() const { return m_object.get(); }
  // One held before is deleted, unless it is `object` itself.
  void SetObject(MkOwner<MkBasicData, MkEnd::DeleteTree> object);

 private:
  std::int32_t m_code = kMkUnset;
  // Ended as a tree, whatever its class.
  MkOwner<MkBasicData, MkEnd::DeleteTree> m_object;
};
