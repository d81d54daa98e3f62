/*
 * Holds twelve integer switches in a fixed array, with index-checked access and a stored form of
 * one byte per switch in index order. No count is stored, so reading and writing must agree on the
 * number.
 */
#include "syntax/MkMLFeatures.h"

#include "foundation/base/MkStream.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkMLFeatures, MkSharedData)

MkMLFeatures::MkMLFeatures(MkSharedData* owner) {
  Init();
  SetOwner(owner);
}

void MkMLFeatures::Init() {
  MkSharedData::Init();
  m_values.fill(0);
  // When Init runs from this class's constructor, this reaches MkMLFeatures's own version, so a
  // derived class has to apply its defaults from its own constructor.
  SetDefaults();
}

std::int16_t MkMLFeatures::GetClassId() const { return MkSyntaxClassId::kMLFeatures; }

void MkMLFeatures::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  ReadValues(stream);
}

void MkMLFeatures::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  WriteValues(stream);
}

void MkMLFeatures::ReadValues(MkStream& stream) {
  for (std::int32_t& value : m_values) value = stream.ReadByteValue();
}

void MkMLFeatures::WriteValues(MkStream& stream) {
  // Only the low byte survives: 1 stays 1, but 256 is stored as 0.
  for (std::int32_t value : m_values) stream.WriteByte(static_cast<std::uint8_t>(value & 0xFF));
}

std::int32_t MkMLFeatures::GetFeature(std::int32_t index) {
  return index >= 0 && index < kCount ? m_values[index] : 0;
}

void MkMLFeatures::SetFeature(std::int32_t index, std::int32_t value) {
  if (index >= 0 && index < kCount) m_values[index] = value;
}

void MkMLFeatures::SetDefaults() { m_values.fill(0); }

MkMLFeatures* MkMLFeatures::Clone(MkSharedData* owner) {
  // This makes the base class, so a derived set must override Clone to keep its own class.
  auto* copy = new MkMLFeatures(owner);
  CopyValuesTo(copy);
  return copy;
}
