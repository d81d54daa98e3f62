/*
 * Keeps a word together with its number and moves both through a stream. The keyword owns its
 * word: the constructor and SetWord take ownership, GetWord only lends it, and Clone copies it so
 * that two keywords never share one.
 */
#include "syntax/MkSGMLKeyword.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkSGMLKeyword, MkBasicData)

static MkClassIdRegistrar s_idSGMLKeyword{MkClassId::kSGMLKeyword, &MkMakeObject<MkSGMLKeyword>};

MkSGMLKeyword::MkSGMLKeyword(MkOwner<MkHandle> word, std::int32_t number) {
  // Has to run before the number is assigned, because it resets it to 0.
  Init();
  m_word = std::move(word);
  m_number = number;
}

void MkSGMLKeyword::Init() {
  MkBasicData::Init();
  m_number = 0;
}

void MkSGMLKeyword::Destroy() {
  m_word.reset();
  MkBasicData::Destroy();
}

std::int16_t MkSGMLKeyword::GetClassId() const {
  return MkClassId::kSGMLKeyword;
}

MkSGMLKeyword* MkSGMLKeyword::Clone() {
  // A keyword without a word clones to one without a word.
  return new MkSGMLKeyword(MkAdopt(m_word ? m_word->Clone() : nullptr), m_number);
}

void MkSGMLKeyword::Read(MkStream& stream) {
  // The number comes before the word, as in Write; swapping them in one place only would misread
  // stored data.
  m_number = stream.ReadInt32();
  MkBasicData* object = stream.ReadObject();
  // Anything but a string in the word's place is not a word: it is dropped, not kept as one.
  auto* word = vcast<MkHandle>(object);
  if (!word) MkDropObject(object);
  SetWord(MkAdopt(word));
}

void MkSGMLKeyword::Write(MkStream& stream) {
  stream.WriteInt32(m_number);
  stream.WriteObject(m_word.get());
}

void MkSGMLKeyword::SetWord(MkOwner<MkHandle> word) {
  // Handed the word it holds: it stays, with one owner.
  if (word && word == m_word) {
    (void)word.release();
    // Moving it in would leave two owners of one object.
    return;
  }
  m_word = std::move(word);
}

MkHandle* MkSGMLKeyword::GetWord() {
  return m_word.get();
}

std::int32_t MkSGMLKeyword::GetNumber() {
  return m_number;
}
