// The twelve feature switches of a markup language: the FEATURES of an SGML declaration
// followed by its two NAMECASE settings, each 1 = yes, 0 = no.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/base/MkSharedData.h"

class MkStream;

// A document syntax rebuilds its feature set with the defaults of its kind whenever it is built
// or read; no feature set is stored (their class id builds nothing).
class MkMLFeatures : public MkSharedData {
  VK_DECLARE_CLASS(MkMLFeatures)
 public:
  static constexpr int kCount = 12;
  static constexpr int kDATATAG = 0;
  static constexpr int kOMITTAG = 1;
  static constexpr int kRANK = 2;
  static constexpr int kSHORTTAG = 3;
  static constexpr int kSIMPLE = 4;
  static constexpr int kIMPLICIT = 5;
  static constexpr int kEXPLICIT = 6;
  static constexpr int kCONCUR = 7;
  static constexpr int kSUBDOC = 8;
  static constexpr int kFORMAL = 9;
  static constexpr int kNamecaseGeneral = 10;
  static constexpr int kNamecaseEntity = 11;

  MkMLFeatures() = default;
  explicit MkMLFeatures(MkSharedData* owner);

  // The class's defaults.
  void Init() override;
  std::int16_t GetClassId() const override;
  // One byte per feature, the low byte of its value.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  using MkSharedData::Clone;

  // 0 for an index outside 0-11.
  virtual std::int32_t GetFeature(std::int32_t index);
  // An index outside 0-11 is ignored.
  virtual void SetFeature(std::int32_t index, std::int32_t value);
  // All twelve 0 here.
  virtual void SetDefaults();
  // A new set of the same class with that owner and these values; the caller owns it.
  virtual MkMLFeatures* Clone(MkSharedData* owner);

 protected:
  void CopyValuesTo(MkMLFeatures* other) const { other->m_values = m_values; }
  void ReadValues(MkStream& stream);
  void WriteValues(MkStream& stream);

 private:
  std::array<std::int32_t, kCount> m_values{};
};
