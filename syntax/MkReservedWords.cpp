#include "syntax/MkReservedWords.h"
#include "foundation/base/MkResourceLists.h"

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkSyntaxStrings.h"

VK_DEFINE_CLASS(MkReservedWords, MkSharedData)

static MkClassIdRegistrar s_idReservedWords{MkClassId::kReservedWords, &MkMakeObject<MkReservedWords>};

MkReservedWords::MkReservedWords(MkSharedData* owner) : MkSharedData(owner) {
  // The base fill, also when this is the base part of a larger set of words.
  MkReservedWords::FillAll();
}

void MkReservedWords::Init() {
  MkSharedData::Init();
  MkReservedWords::FillAll();
}

void MkReservedWords::Destroy() {
  ClearWords();
  MkSharedData::Destroy();
}

void MkReservedWords::ClearWords() {
  for (MkOwner<MkHandle>& word : m_keywords) word.reset();
  for (MkOwner<MkHandle>& word : m_names) word.reset();
}

std::int16_t MkReservedWords::GetClassId() const {
  return MkClassId::kReservedWords;
}

MkHandle* MkReservedWords::GetWord(std::int16_t number) {
  if (number >= kFirstReservedName && number <= kLastReservedName)
    return m_names[number - kFirstReservedName].get();
  if (number >= kFirstKeyword && number <= kLastKeyword) return m_keywords[number - kFirstKeyword].get();
  return nullptr;
}

std::int32_t MkReservedWords::AcceptsWord(std::intptr_t, std::intptr_t) {
  return 1;
}

void MkReservedWords::FillAll() {
  ClearWords();
  for (int i = 0; i < kKeywordCount; ++i)
    m_keywords[i] = MkAdopt(MakeWord(static_cast<std::int16_t>(kFirstKeyword + i)));
  for (int i = 0; i < kReservedNameCount; ++i)
    m_names[i] = MkAdopt(MakeWord(static_cast<std::int16_t>(kFirstReservedName + i)));
}

MkHandle* MkReservedWords::MakeWord(std::int16_t number) {
  if (number <= 700) return MkSyntaxStrings::NewText(MkResourceLists::kSGMLKeywordsVar, number - 600);
  return MkSyntaxStrings::NewText(MkResourceLists::kSGMLKeywordsFixed, number - 700);
}
