// The reserved words of an XML document syntax: those of SGML and the XML-declaration keywords
// (801-808).
#pragma once

#include <array>
#include <cstdint>

#include "syntax/MkReservedWords.h"

// Answers the same class id as its base (211): a stored one reads back as the base class.
class MkReservedWordsXML : public MkReservedWords {
  VK_DECLARE_CLASS(MkReservedWordsXML)
 public:
  static constexpr std::int16_t kFirstXMLKeyword = 801;
  static constexpr std::int16_t kLastXMLKeyword = 808;
  static constexpr int kXMLKeywordCount = kLastXMLKeyword - kFirstXMLKeyword + 1;  // 8

  MkReservedWordsXML() = default;
  // Made by the XML document syntax, with itself as owner: all 148 words filled.
  explicit MkReservedWordsXML(MkSharedData* owner);

  // The base initialisation (which fills the base words), then the XML words.
  void Init() override;
  void Destroy() override;

  // Numbers from 801 up are the XML keywords; lower ones are the base's.
  const MkHandle* GetWord(std::int16_t number) override;
  // Takes the XML keyword texts only; the base words come from the base fill.
  void FillAll() override;
  MkHandle* MakeWord(std::int16_t number) override;

 private:
  void ClearXMLWords();

  MkResourceLookup::SharedHandles m_xmlKeywords;  // 801 first
};
