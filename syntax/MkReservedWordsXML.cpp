#include "syntax/MkReservedWordsXML.h"
#include "foundation/base/MkResourceLists.h"

#include "foundation/base/MkHandle.h"
#include "syntax/MkSyntaxStrings.h"

VK_DEFINE_CLASS(MkReservedWordsXML, MkReservedWords)

MkReservedWordsXML::MkReservedWordsXML(MkSharedData* owner) : MkReservedWords(owner) {
  MkReservedWordsXML::FillAll();
}

void MkReservedWordsXML::Init() {
  MkReservedWords::Init();
  MkReservedWordsXML::FillAll();
}

void MkReservedWordsXML::Destroy() {
  ClearXMLWords();
  MkReservedWords::Destroy();
}

void MkReservedWordsXML::ClearXMLWords() {
  for (MkOwner<MkHandle>& word : m_xmlKeywords) word.reset();
}

MkHandle* MkReservedWordsXML::GetWord(std::int16_t number) {
  if (number < kFirstXMLKeyword) return MkReservedWords::GetWord(number);
  if (number > kLastXMLKeyword) return nullptr;
  return m_xmlKeywords[number - kFirstXMLKeyword].get();
}

void MkReservedWordsXML::FillAll() {
  ClearXMLWords();
  for (int i = 0; i < kXMLKeywordCount; ++i)
    m_xmlKeywords[i] = MkAdopt(MakeWord(static_cast<std::int16_t>(kFirstXMLKeyword + i)));
}

MkHandle* MkReservedWordsXML::MakeWord(std::int16_t number) {
  if (number < kFirstXMLKeyword) return MkReservedWords::MakeWord(number);
  return MkSyntaxStrings::NewText(MkResourceLists::kXMLKeywords, number - 800);
}
