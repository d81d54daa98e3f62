// The character classes of the XML syntax: those of SGML, with ":" and "_" as name start
// characters and the bytes 0x80-0xFF as data, name start and name characters.
#pragma once

#include "syntax/MkCharVerify.h"

// The bytes above 0x7F are taken as they come, so UTF-8 names and text pass through unchanged.
class MkCharVerifyXML : public MkCharVerify {
  VK_DECLARE_CLASS(MkCharVerifyXML)
 public:
  MkCharVerifyXML() = default;
  // The delimiters link is taken from the owner (its document syntax).
  explicit MkCharVerifyXML(MkSharedData* owner);

  // The word of the code as given: no link is followed, nothing written back.
  std::uint32_t FlagsOf(std::uint8_t& code) override;
  void FillDefaults() override;

 private:
  void FillXMLDefaults();
};
