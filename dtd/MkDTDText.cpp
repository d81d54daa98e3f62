#include "dtd/MkDTDText.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkDTDText, MkSharedData)

static MkClassIdRegistrar s_idDTDText{MkClassId::kDTDText, &MkMakeObject<MkDTDText>};

void MkDTDText::Init() {
  MkSharedData::Init();
  for (MkHandle*& part : m_parts) part = nullptr;
}

void MkDTDText::Destroy() {
  for (MkHandle*& part : m_parts) {
    MkObject::Delete(part);
    part = nullptr;
  }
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
    if (!text) MkDropObject(object);
    SetPart(text, i);
  }
}

void MkDTDText::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  for (MkHandle* part : m_parts) stream.WriteObject(part);
}

std::int32_t MkDTDText::SetPart(MkHandle* text, std::int32_t index) {
  if (index < 0 || index >= kParts) return 0;
  if (m_parts[index] != text) {
    MkObject::Delete(m_parts[index]);
    m_parts[index] = text;
  }
  return 1;
}

MkHandle* MkDTDText::GetPart(std::int32_t index) {
  if (index < 0 || index >= kParts) return nullptr;
  MkHandle* part = m_parts[index];
  return part && part->Length() > 0 ? part : nullptr;
}
