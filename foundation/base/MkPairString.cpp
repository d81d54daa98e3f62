// String pairs: matching a key (name, number, "*" for any name) and answering copies of values.
#include "foundation/base/MkPairString.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkPairString, MkBasicData)

namespace {
// Null stays null and "" becomes an allocated empty string, so "no text" and "empty text" remain
// different states. The test is needed because std::string may not be built from a null pointer.
std::unique_ptr<std::string> CopyOf(const char* text) {
  return text ? std::make_unique<std::string>(text) : nullptr;
}

std::unique_ptr<std::string> CopyOf(const std::unique_ptr<std::string>& text) {
  return text ? std::make_unique<std::string>(*text) : nullptr;
}
}  // namespace

MkPairString::MkPairString(const char* keyName, std::int32_t keyNumber, const char* valueText,
                           std::int32_t valueNumber) {
  // Must come before the assignments, since Init zeroes both numbers and drops both texts.
  Init();
  m_keyNumber = keyNumber;
  m_valueNumber = valueNumber;
  m_keyName = CopyOf(keyName);
  m_valueText = CopyOf(valueText);
}

void MkPairString::Init() {
  MkBasicData::Init();
  m_keyNumber = 0;
  m_valueNumber = 0;
  m_keyName.reset();
  m_valueText.reset();
}

// The texts go before the base's part, the reverse of the order in Init.
void MkPairString::Destroy() {
  m_keyName.reset();
  m_valueText.reset();
  MkBasicData::Destroy();
}

std::int16_t MkPairString::GetClassId() const { return MkClassId::kPairString; }

// Takes the fields in exactly the order Write puts them; a change to one needs the same change in
// the other, or a number would be read where a string begins.
void MkPairString::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  m_keyNumber = stream.ReadInt32();
  m_keyName = stream.ReadString();
  m_valueNumber = stream.ReadInt32();
  m_valueText = stream.ReadString();
}

void MkPairString::Write(MkStream& stream) {
  MkBasicData::Write(stream);
  stream.WriteInt32(m_keyNumber);
  stream.WriteString(m_keyName.get());
  stream.WriteInt32(m_valueNumber);
  stream.WriteString(m_valueText.get());
}

std::int32_t MkPairString::GetKeyNumber() const { return m_keyNumber; }
// The pointer lasts only until the key name is replaced or cleared, as by SetKeyName, Read, Init
// or Destroy.
const std::string* MkPairString::GetKeyName() const { return m_keyName.get(); }
std::int32_t MkPairString::GetValueNumber() const { return m_valueNumber; }
const std::string* MkPairString::GetValueText() const { return m_valueText.get(); }

// The wildcard covers the name only: a pair ("*", 5) matches ("para", 5) but not ("para", 6).
std::int32_t MkPairString::Matches(std::string_view name, std::int32_t number) const {
  return MatchesName(name) && m_keyNumber == number ? 1 : 0;
}

std::int32_t MkPairString::MatchesName(std::string_view name) const {
  if (!m_keyName) return 0;
  if (MkItem::CompareNames(name, *m_keyName) == 0) return 1;
  // The whole key name must be "*"; a key such as "a*" is compared as an ordinary name.
  return *m_keyName == "*" ? 1 : 0;
}

// A matching pair that stores 0 answers the same as a mismatch; Matches tells the two apart.
std::int32_t MkPairString::ValueNumberFor(std::string_view name, std::int32_t number) const {
  return Matches(name, number) ? m_valueNumber : 0;
}

std::unique_ptr<std::string> MkPairString::ValueTextFor(std::string_view name, std::int32_t number) const {
  return Matches(name, number) ? CopyOf(m_valueText) : nullptr;
}

std::unique_ptr<std::string> MkPairString::ValueTextForName(std::string_view name) const {
  return MatchesName(name) ? CopyOf(m_valueText) : nullptr;
}

// A pair without a key name can still answer here, though it fails every match by name.
std::unique_ptr<std::string> MkPairString::ValueTextForNumber(std::int32_t number) const {
  return m_keyNumber == number ? CopyOf(m_valueText) : nullptr;
}

std::unique_ptr<std::string> MkPairString::KeyNameCopy() const { return CopyOf(m_keyName); }

void MkPairString::SetKeyNumber(std::int32_t number) { m_keyNumber = number; }
// The copy is made before the old text is released, so the pair's own key name may be passed in.
void MkPairString::SetKeyName(const char* text) { m_keyName = CopyOf(text); }
void MkPairString::SetValueNumber(std::int32_t number) { m_valueNumber = number; }
void MkPairString::SetValueText(const char* text) { m_valueText = CopyOf(text); }
