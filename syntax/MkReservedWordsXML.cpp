/*
 * Adds the XML keyword texts to the words of the base class. Numbers below 801 are passed to the
 * base; higher ones are answered from a separate table that FillAll loads from the resource list.
 * Construction and Init both let the base run first and then fill that table.
 */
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

void MkReservedWordsXML::ClearXMLWords() { m_xmlKeywords.reset(); }

const MkHandle* MkReservedWordsXML::GetWord(std::int16_t number) {
  if (number < kFirstXMLKeyword) return MkReservedWords::GetWord(number);
  if (number > kLastXMLKeyword || !m_xmlKeywords) return nullptr;
  // The table counts from 0: 801 is at index 0 and 808 at index 7.
  return (*m_xmlKeywords)[static_cast<std::size_t>(number - kFirstXMLKeyword)].get();
}

void MkReservedWordsXML::FillAll() {
  // The list and entries MakeWord reads.
  m_xmlKeywords = MkResourceLookup::SharedStringHandles(MkResourceLists::kXMLKeywords, kXMLKeywordCount);
}

MkHandle* MkReservedWordsXML::MakeWord(std::int16_t number) {
  if (number < kFirstXMLKeyword) return MkReservedWords::MakeWord(number);
  // Entry numbers start at 1 here: 801 asks for entry 1.
  return MkSyntaxStrings::NewText(MkResourceLists::kXMLKeywords, number - 800);
}
