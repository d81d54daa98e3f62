#include "syntax/MkCharVerifyXML.h"

#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkCharVerifyXML, MkCharVerify)

MkCharVerifyXML::MkCharVerifyXML(MkSharedData* owner) {
  Init();  // fills with this class's defaults
  SetOwner(owner);
  m_delimiters = OwnerDelimiters();
}

std::uint32_t MkCharVerifyXML::FlagsOf(std::uint8_t& code) { return WordOf(code); }

void MkCharVerifyXML::FillDefaults() {
  // Worked out in the first table, copied into the others.
  static const Filled defaults = [this] {
    FillXMLDefaults();
    return KeepFill();
  }();
  TakeFill(defaults);
}

void MkCharVerifyXML::FillXMLDefaults() {
  FillCommon(true);
  // 0x80 is no longer a shunned non-SGML code: with 0x81-0xFF it is a data character (class
  // 261 first) and a name start character (272 by name first).
  SetFlags(128, 0);
  for (int c = 128; c < kCodes; ++c) {
    auto code = static_cast<std::uint8_t>(c);
    SetFunctionClass(code, MkCharClass::kDataChar, nullptr);
    AddNameClass(code, MkCharClass::kLCNmStrt);
    AddNameClass(code, MkCharClass::kUCNmStrt);
  }
}
