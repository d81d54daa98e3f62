/*
 * Stores the version value after the basic data, and registers the class id with a maker function
 * for the object factory.
 */
#include "foundation/base/MkVersion.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkVersion, MkBasicData)

static MkClassIdRegistrar s_idVersion{MkClassId::kVersion, &MkMakeObject<MkVersion>};

MkVersion::MkVersion(std::int32_t value) {
  Init();
  m_value = value;
}

void MkVersion::Init() {
  MkBasicData::Init();
  m_value = kMkUnset;
}

std::int16_t MkVersion::GetClassId() const { return MkClassId::kVersion; }

void MkVersion::Read(MkStream& stream) {
  // Read and Write must keep the same order, base part first, or stored records are misread.
  MkBasicData::Read(stream);
  m_value = stream.ReadInt32();
}

void MkVersion::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteInt32(m_value);
}

bool MkVersion::IsCompatible(const MkVersion*) const { return true; }
