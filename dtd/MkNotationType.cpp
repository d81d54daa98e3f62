#include "dtd/MkNotationType.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkNotationType, MkSharedData)

// Built for its id although nothing writes one: a written class id that no class reads back
// would stop the read of the whole stream.
static MkClassIdRegistrar s_idNotationType{MkClassId::kNotationType, &MkMakeObject<MkNotationType>};

void MkNotationType::Init() {
  MkSharedData::Init();
  m_code = kMkUnset;
  m_object = nullptr;
}

void MkNotationType::Destroy() {
  m_object.reset();
  MkSharedData::Destroy();
}

std::int16_t MkNotationType::GetClassId() const {
  return MkClassId::kNotationType;
}

void MkNotationType::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  m_code = stream.ReadInt32();
  SetObject(MkOwner<MkBasicData, MkEnd::DeleteTree>(stream.ReadObject()));
}

void MkNotationType::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  stream.WriteInt32(m_code);
  stream.WriteObject(m_object.get());
}

void MkNotationType::SetObject(MkOwner<MkBasicData, MkEnd::DeleteTree> object) {
  if (object == m_object)
    (void)object.release();
  else
    m_object = std::move(object);
}
