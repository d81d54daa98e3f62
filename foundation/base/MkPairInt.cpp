/*
 * Holds two 32-bit integers, enters their class id with the object factory and stores them in a
 * stream after the base part. FirstValue, SecondValue and SetFirstValue go through the virtual
 * accessors, so overriding those changes them too.
 */
#include "foundation/base/MkPairInt.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

// The empty pair's constructor runs Init itself.
static MkBasicData* MakePairInt() { return new (std::nothrow) MkPairInt(); }
// Uses its own maker because MkMakeObject would call Init again after the constructor had.
static MkClassIdRegistrar s_idPairInt{MkClassId::kPairInt, &MakePairInt};

MkPairInt::MkPairInt() { Init(); }

MkPairInt::MkPairInt(std::int32_t first, std::int32_t second) {
  // Init zeroes both fields, so the arguments are assigned after it.
  Init();
  m_first = first;
  m_second = second;
}

void MkPairInt::Init() {
  MkBasicData::Init();
  m_first = 0;
  m_second = 0;
}

void MkPairInt::Destroy() { MkBasicData::Destroy(); }

std::int16_t MkPairInt::GetClassId() const { return MkClassId::kPairInt; }

void MkPairInt::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  // The order must match Write: base part, first value, second value. Changing one side alone
  // would misread stored pairs.
  m_first = stream.ReadInt32();
  m_second = stream.ReadInt32();
}

void MkPairInt::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteInt32(m_first);
  stream.WriteInt32(m_second);
}

bool MkPairInt::Equals(std::int32_t first, std::int32_t second) const {
  return m_first == first && m_second == second;
}

std::int32_t MkPairInt::GetFirst() const { return m_first; }
std::int32_t MkPairInt::GetSecond() const { return m_second; }
std::int32_t MkPairInt::FirstValue() const { return GetFirst(); }
std::int32_t MkPairInt::SecondValue() const { return GetSecond(); }
void MkPairInt::SetFirst(std::int32_t value) { m_first = value; }
void MkPairInt::SetFirstValue(std::int32_t value) { SetFirst(value); }
void MkPairInt::SetSecond(std::int32_t value) { m_second = value; }

void MkPairInt::Set(std::int32_t first, std::int32_t second) {
  m_first = first;
  m_second = second;
}
