/*
 * Gives a notation entry its stored form: the registrar ties the class id to a factory that makes
 * entries, and Write stores the key object and then the value, the order Read relies on.
 */
#include "dtd/MkPubNotationEntry.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkPubNotationEntry, MkIndexedDataEntry)

static MkClassIdRegistrar s_idPubNotationEntry{MkClassId::kPubNotationEntry,
                                               &MkMakeObject<MkPubNotationEntry>};

MkPubNotationEntry::MkPubNotationEntry(MkHandle* name, std::int32_t value) {
  Init();
  // Set after Init, which would put the value back to 0.
  m_key.reset(name);
  m_value = value;
}

void MkPubNotationEntry::Init() {
  MkIndexedDataEntry::Init();
  m_value = 0;
}

std::int16_t MkPubNotationEntry::GetClassId() const {
  return MkClassId::kPubNotationEntry;
}

void MkPubNotationEntry::Read(MkStream& stream) {
  MkBasicData* object = stream.ReadObject();
  auto* key = vcast<MkHandle>(object);
  // An object of another class is dropped and the key stays null, yet the value behind it is still
  // read, so the stream keeps its place.
  if (!key) MkDropObject(object);
  SetKey(MkAdopt(key));
  m_value = stream.ReadInt32();
}

void MkPubNotationEntry::Write(MkStream& stream) {
  stream.WriteObject(m_key.get());
  stream.WriteInt32(m_value);
}
