// The source record that a DTD model stores with itself: an object, a code and a counter,
// which the model creates, stores, restores and hands out.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vsentinel.h"

class MkStream;

class MkEddInfoSource : public MkBasicData {
  VK_DECLARE_CLASS(MkEddInfoSource)
 public:
  // What GetPair copies out: the object, then the code widened to 32 bits.
  struct Pair {
    MkBasicData* object;
    std::int32_t code;
  };

  // For the factory, which then runs Init.
  MkEddInfoSource() = default;

  // No object, code 777, counter 0.
  void Init() override;
  // Deletes the object.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The object; int32 code (sign-extended from 16 bits, read back into 16 bits); int32 counter.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual void GetPair(Pair& out);
  virtual std::int32_t GetCounter();
  // The object itself, not a copy.
  virtual MkBasicData* GetObject();
  virtual std::int16_t GetCode();
  // Takes the object over; the one held before is deleted unless it is the same.
  virtual void Set(MkOwner<MkBasicData> object, std::int16_t code);
  // The counter becomes n when n is greater.
  virtual void RaiseCounter(std::int32_t n);
  virtual void SetObject(MkOwner<MkBasicData> object);
  virtual void SetCode(std::int16_t code);

 private:
  // What a stored model names may be a tree node: it goes with its subtree.
  MkOwner<MkBasicData, MkEnd::DeleteTree> m_object;
  std::int16_t m_code = kMkUnset;
  std::int32_t m_counter = 0;
};
