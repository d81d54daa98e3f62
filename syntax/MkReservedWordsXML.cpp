#include "syntax/MkReservedWordsXML.h"
#include "foundation/base/MkResourceLists.h"

#include "foundation/base/MkHandle.h"
#include "syntax/MkSyntaxStrings.h"

VK_DEFINE_CLASS(MkReservedWordsXML, MkReservedWords)

MkReservedWordsXML::MkReservedWordsXML(MkSharedData* owner) : MkReservedWords(owner) {
  MkReservedWordsXML::FillAll();
}

void MkReservedWordsXML::Init() {
  m_xmlKeywords.fill(nullptr);
  MkReservedWords::Init();
  MkReservedWordsXML::FillAll();
}

void MkReservedWordsXML::Destroy() {
  ClearXMLWords();
  MkReservedWords::Destroy();
}

void MkReservedWordsXML::ClearXMLWords() {
  for (MkHandle*& word : m_xmlKeywords) {
    MkObject::Delete(word);
    word = nullptr;
  }
}

MkHandle* MkReservedWordsXML::GetWord(std::int16_t number) {
  if (number < kFirstXMLKeyword) return MkReservedWords::GetWord(number);
  if (number > kLastXMLKeyword) return nullptr;
  return m_xmlKeywords[number - kFirstXMLKeyword];
}

void MkReservedWordsXML::FillAll() {
  ClearXMLWords();
  for (int i = 0; i < kXMLKeywordCount; ++i)
    m_xmlKeywords[i] = MakeWord(static_cast<std::int16_t>(kFirstXMLKeyword + i));
}

MkHandle* MkReservedWordsXML::MakeWord(std::int16_t number) {
  if (number < kFirstXMLKeyword) return MkReservedWords::MakeWord(number);
  return MkSyntaxStrings::NewText(MkResourceLists::kXMLKeywords, number - 800);
}
