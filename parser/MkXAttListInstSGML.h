// The attribute specification list of an SGML start tag: names fold as the syntax folds
// general names, a value may be written without quotes, and a value written without its name
// goes to the attribute whose group of name tokens holds it, or else to the next attribute in
// the order declared.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXAttListInst.h"

class MkAttDefinition;

class MkXAttListInstSGML : public MkXAttListInst {
  VK_DECLARE_CLASS(MkXAttListInstSGML)
 public:
  static constexpr std::int32_t kUnquotedValueCode = 35;
  static constexpr std::int32_t kEntityRefCode = 59;

  MkXAttListInstSGML() = default;

  void DoXCheck() override;
  // The value as written: a literal's text, or the characters of an unquoted value.
  std::string SpecifiedValue(MkSGMLDataToken* specification);
  // Normalised, checked against the definition and stored; errors as the XML list reports them.
  void StoreValue(MkSGMLDataToken* specification, const std::string& written, MkAttDefinition* definition);
  // The characters of a value as read, its quotes left out, its entity references replaced.
  void AppendValueText(MkSGMLDataToken* token, std::string& out);
  void AppendEntityText(MkSGMLDataToken* reference, std::string& out);
  // Whether a value without a name is one of the definition's name tokens.
  bool GroupHolds(MkAttDefinition* definition, const std::string& token);

 private:
  bool m_failed = false;  // a reference in a value ended the parse
};
