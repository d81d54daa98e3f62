/*
 * Holds one owned object with a code and a counter, and carries them to and from a stream. Set and
 * Read both hand the object to SetObject, which settles ownership. The getters lend a plain
 * pointer, valid only while the record keeps that object.
 */
#include "dtd/MkEddInfoSource.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkEddInfoSource, MkBasicData)

static MkClassIdRegistrar s_idEddInfoSource{MkClassId::kEddInfoSource, &MkMakeObject<MkEddInfoSource>};

void MkEddInfoSource::Init() {
  MkBasicData::Init();
  m_object = nullptr;
  m_code = kMkUnset;
  m_counter = 0;
}

void MkEddInfoSource::Destroy() {
  m_object.reset();
  MkBasicData::Destroy();
}

std::int16_t MkEddInfoSource::GetClassId() const {
  return MkClassId::kEddInfoSource;
}

void MkEddInfoSource::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  // Reads must follow the order of the writes in Write, or the values land in the wrong fields.
  SetObject(MkAdopt(stream.ReadObject()));
  m_code = static_cast<std::int16_t>(stream.ReadInt32());
  m_counter = stream.ReadInt32();
}

void MkEddInfoSource::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteObject(m_object.get());
  stream.WriteInt32(m_code);
  stream.WriteInt32(m_counter);
}

void MkEddInfoSource::GetPair(Pair& out) {
  out.object = m_object.get();
  out.code = m_code;
}

std::int32_t MkEddInfoSource::GetCounter() {
  return m_counter;
}
MkBasicData* MkEddInfoSource::GetObject() {
  return m_object.get();
}
std::int16_t MkEddInfoSource::GetCode() {
  return m_code;
}

void MkEddInfoSource::Set(MkOwner<MkBasicData> object, std::int16_t code) {
  SetObject(std::move(object));
  SetCode(code);
}

void MkEddInfoSource::RaiseCounter(std::int32_t n) {
  // With the counter at 5, a 3 leaves it alone and an 8 raises it to 8.
  if (n > m_counter) m_counter = n;
}

void MkEddInfoSource::SetObject(MkOwner<MkBasicData> object) {
  // Both owners hold the same pointer here, so the incoming one lets go without deleting;
  // otherwise its destructor would destroy the object that m_object still uses.
  if (object.get() == m_object.get()) {
    static_cast<void>(object.release());
    return;
  }
  m_object.reset(object.release());
}

void MkEddInfoSource::SetCode(std::int16_t code) {
  m_code = code;
}
