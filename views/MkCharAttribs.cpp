/*
 * Holds one character's codes, copies and streams them, and resolves them to a single code by a
 * fixed order of precedence. The two yes-or-no questions at the end rest on that resolved code.
 */
#include "views/MkCharAttribs.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkCharAttribs, MkBasicData)

MkCharAttribs::MkCharAttribs(std::uint16_t code) {
  Init();
  m_code = code;
  // The cast makes 65535 into -1 and 65534 into -2, the two values Resolve treats specially.
  m_second = static_cast<std::int16_t>(code);
}

void MkCharAttribs::Init() {
  MkBasicData::Init();
  m_code = 0;
  m_second = 0;
  m_first = nullptr;
  m_flag = 0;
  // Zero would count as a set code in Resolve, so unset codes need kNotSet.
  m_third = m_fourth = m_fifth = kNotSet;
  m_secondObject = nullptr;
}

std::int16_t MkCharAttribs::GetClassId() const { return MkClassId::kCharAttribs; }

MkBasicData* MkCharAttribs::Clone() {
  auto* copy = new MkCharAttribs(m_code);
  copy->m_second = m_second;
  copy->m_first = m_first;
  copy->m_flag = m_flag;
  copy->m_third = m_third;
  copy->m_fourth = m_fourth;
  copy->m_fifth = m_fifth;
  copy->m_secondObject = m_secondObject;
  return copy;
}

// The fields must be read in the order and widths Write uses: the flag is one byte, the codes are
// 32-bit integers.
void MkCharAttribs::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  m_code = static_cast<std::uint16_t>(stream.ReadInt32());
  m_second = static_cast<std::int16_t>(stream.ReadInt32());
  m_first = stream.ReadObject();
  m_flag = stream.ReadByteValue();
  m_third = static_cast<std::int16_t>(stream.ReadInt32());
  m_fourth = static_cast<std::int16_t>(stream.ReadInt32());
  m_fifth = static_cast<std::int16_t>(stream.ReadInt32());
  m_secondObject = stream.ReadObject();
}

void MkCharAttribs::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteInt32(m_code);
  stream.WriteInt32(m_second);
  stream.WriteObject(m_first);
  stream.WriteByte(static_cast<std::uint8_t>(m_flag));
  stream.WriteInt32(m_third);
  stream.WriteInt32(m_fourth);
  stream.WriteInt32(m_fifth);
  stream.WriteObject(m_secondObject);
}

std::int16_t MkCharAttribs::CodeFor(std::int32_t which) const {
  return which == 0 || which == 1 ? m_second : static_cast<std::int16_t>(m_code);
}

std::int16_t MkCharAttribs::FifthResolved() const {
  // 267 defers to the fourth code: with a fourth code of 300 the answer is 300, with none it stays
  // 267.
  if (m_fifth == 267) return m_fourth != kNotSet ? m_fourth : std::int16_t{267};
  return m_fifth;
}

// The first match wins. With third code 100, fifth code 262 and the fourth unset, a flag of 1
// gives 262 and a flag of 0 gives 100. For any other flag value the fifth code is ignored.
std::int16_t MkCharAttribs::Resolve(std::int32_t flag) const {
  if (m_second == -1) return 278;
  if (m_second == -2) return -2;
  if (flag == 1 && m_fifth != kNotSet) return FifthResolved();
  if (m_fourth != kNotSet) return m_fourth;
  if (m_third != kNotSet) return m_third;
  if (m_flag != 0) return 277;
  if (flag == 0 && m_fifth != kNotSet) return FifthResolved();
  return 278;
}

bool MkCharAttribs::ResolvesTo263Or265Or266() const {
  const std::int16_t code = ResolveDefault();
  return code == 263 || code == 265 || code == 266;
}

bool MkCharAttribs::ResolvesToOrdinary() const {
  const std::int16_t code = ResolveDefault();
  // 278 counts as ordinary, and so does a second code of -1, which Resolve turns into 278.
  return code != -2 && code != -1 && code != 277;
}
