/*
 * Keeps one id, kind and style value together with a name it owns, and carries them through a
 * stream. Read takes the fields in the order Write puts them, so the two must change together.
 */
#include "views/MkVarekEl.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkStream.h"
#include "views/MkStyleCodes.h"

VK_DEFINE_CLASS(MkVarekEl, MkBasicData)

MkVarekEl::MkVarekEl(std::int16_t id, MkOwner<MkHandle> name, std::int16_t kind) {
  // Init resets the fields, so it has to run before the arguments are stored; m_value keeps the
  // default style.
  Init();
  m_name = std::move(name);
  m_id = id;
  m_kind = kind;
}

void MkVarekEl::Init() {
  MkBasicData::Init();
  m_name.reset();
  m_id = 0;
  m_kind = 0;
  m_value = MkStyleCode::kDefaultTextStyle;
}

void MkVarekEl::Destroy() {
  m_name.reset();
  MkBasicData::Destroy();
}

std::int16_t MkVarekEl::GetClassId() const { return MkClassId::kVarekEl; }

void MkVarekEl::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  MkBasicData* name = stream.ReadObject();
  m_name = MkAdopt(dynamic_cast<MkHandle*>(name));
  // An object that is not an MkHandle fails the cast and has no owner, so it is deleted here.
  if (name && !m_name) delete name;
  m_id = static_cast<std::int16_t>(stream.ReadInt32());
  m_kind = static_cast<std::int16_t>(stream.ReadInt32());
  m_value = static_cast<std::int16_t>(stream.ReadInt32());
}

void MkVarekEl::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteObject(m_name.get());
  stream.WriteInt32(m_id);
  stream.WriteInt32(m_kind);
  stream.WriteInt32(m_value);
}

std::int16_t MkVarekEl::GetValue() const { return m_value; }
std::int16_t MkVarekEl::GetKind() const { return m_kind; }
MkHandle* MkVarekEl::GetName() const { return m_name.get(); }
std::int16_t MkVarekEl::GetId() const { return m_id; }
void MkVarekEl::SetValue(std::int16_t value) { m_value = value; }
void MkVarekEl::SetKind(std::int16_t kind) { m_kind = kind; }
