// One entry of the public notation file: a public notation (the key) and the application linked
// to it, as its position in the file's list of applications.
#pragma once

#include <cstdint>

#include "dtd/MkIndexedDataEntry.h"

// Stored as its key object and its value alone (class id 202): no child count.
class MkPubNotationEntry : public MkIndexedDataEntry {
  VK_DECLARE_CLASS(MkPubNotationEntry)
 public:
  // For the factory, which then runs Init.
  MkPubNotationEntry() = default;
  // Takes `name` over.
  MkPubNotationEntry(MkHandle* name, std::int32_t value);

  // No key, value 0.
  void Init() override;
  std::int16_t GetClassId() const override;
  // The key object, then the value as an int32. A key that reads as no string leaves none.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The 1-based position of the linked application; 0 when none is linked.
  std::int32_t GetValue() const { return m_value; }
  void SetValue(std::int32_t value) { m_value = value; }

 private:
  std::int32_t m_value = 0;
};
