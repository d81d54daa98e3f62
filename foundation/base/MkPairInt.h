// A pair of 32-bit integers: a content token of an element (occurrence, element id) or one
// entry of the style match table. Not registered: its class record is MkBasicData's.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"

class MkStream;

class MkPairInt : public MkBasicData {
 public:
  // Both values 0. Init included.
  MkPairInt();
  // Init included.
  MkPairInt(std::int32_t first, std::int32_t second);
  ~MkPairInt() override { DestroyIfInitialised(); }

  // Both values 0.
  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual bool Equals(std::int32_t first, std::int32_t second) const;
  virtual std::int32_t GetFirst() const;
  virtual std::int32_t GetSecond() const;
  virtual std::int32_t FirstValue() const;
  virtual std::int32_t SecondValue() const;
  virtual void SetFirst(std::int32_t value);
  virtual void SetFirstValue(std::int32_t value);
  virtual void SetSecond(std::int32_t value);

  void Set(std::int32_t first, std::int32_t second);

 private:
  std::int32_t m_first = 0;
  std::int32_t m_second = 0;
};
