// The version record every document stores: one 32-bit value.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "kit/core/vsentinel.h"

class MkStream;

// The version the application writes (stored as the bytes 57 30 31 61).
inline constexpr std::int32_t kMkCurrentVersion = 1630613591;
// The value of a version that was never set.

class MkVersion : public MkBasicData {
  VK_DECLARE_CLASS(MkVersion)
 public:
  // For the factory, which then calls Init: the value 777.
  MkVersion() = default;
  // Init included.
  explicit MkVersion(std::int32_t value);

  void Init() override;
  std::int16_t GetClassId() const override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Every stored version is accepted.
  virtual bool IsCompatible(const MkVersion* other) const;

  std::int32_t GetValue() const { return m_value; }
  void SetValue(std::int32_t value) { m_value = value; }

 private:
  std::int32_t m_value = kMkUnset;
};
