/*
 * Holds a fixed array of owned texts, stored in index order with null slots included, so Read can
 * refill each slot by its position. SetPart takes texts over, and GetPart only lends them.
 */
#include "dtd/MkDTDText.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkDTDText, MkSharedData)

static MkClassIdRegistrar s_idDTDText{MkClassId::kDTDText, &MkMakeObject<MkDTDText>};

MkDTDText::MkDTDText() = default;

void MkDTDText::Init() {
  MkSharedData::Init();
  for (MkOwner<MkHandle>& part : m_parts) part = nullptr;
}

void MkDTDText::Destroy() {
  for (MkOwner<MkHandle>& part : m_parts) part.reset();
  MkSharedData::Destroy();
}

std::int16_t MkDTDText::GetClassId() const {
  return MkClassId::kDTDText;
}

void MkDTDText::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  for (std::int32_t i = 0; i < kParts; ++i) {
    MkBasicData* object = stream.ReadObject();
    auto* text = vcast<MkHandle>(object);
    // An object of another class is dropped and its slot becomes null, so later parts keep their
    // places.
    if (!text) MkDropObject(object);
    SetPart(text, i);
  }
}

void MkDTDText::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  for (const MkOwner<MkHandle>& part : m_parts) stream.WriteObject(part.get());
}

std::int32_t MkDTDText::SetPart(MkHandle* text, std::int32_t index) {
  // With 0 returned, the text has not been taken over and stays with the caller.
  if (index < 0 || index >= kParts) return 0;
  // Setting the handle already held is skipped, since a reset would delete the very text being
  // kept.
  if (m_parts[index].get() != text) m_parts[index].reset(text);
  return 1;
}

MkHandle* MkDTDText::GetPart(std::int32_t index) {
  if (index < 0 || index >= kParts) return nullptr;
  MkHandle* part = m_parts[index].get();
  // A part with empty text reads as null here, yet it stays owned and Write still stores it.
  return part && part->Length() > 0 ? part : nullptr;
}
