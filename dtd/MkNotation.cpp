/*
 * Adds a 16-bit number to an external entity and carries it through cloning and storage, after the
 * inherited fields.
 */
#include "dtd/MkNotation.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkNotation, MkExternalEntity)

static MkClassIdRegistrar s_idNotation{MkClassId::kNotation, &MkMakeObject<MkNotation>};

MkNotation::MkNotation(std::uint16_t number) {
  Init();
  SetNumber(number);
}

std::int16_t MkNotation::GetClassId() const {
  return MkClassId::kNotation;
}

MkNotation* MkNotation::Clone() {
  auto* copy = new MkNotation(m_number);
  CopyExternalInto(*copy);
  return copy;
}

void MkNotation::Read(MkStream& stream) {
  MkExternalEntity::Read(stream);
  // The casts here and in Write cancel out: 40000 is stored as -25536 and comes back as 40000. The
  // number must stay last in both methods.
  m_number = static_cast<std::uint16_t>(stream.ReadInt16());
}

void MkNotation::Write(MkStream& stream) {
  MkExternalEntity::Write(stream);
  stream.WriteInt16(static_cast<std::int16_t>(m_number));
}

MkHandle* MkNotation::GetText() const {
  return MkEntity::GetText();
}

std::uint16_t MkNotation::GetNumber() const {
  return m_number;
}

void MkNotation::SetNumber(std::uint16_t number) {
  m_number = number;
}
