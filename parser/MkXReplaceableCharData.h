// The text of an attribute-value literal: its data, the characters its character references
// left, and the replacement texts of the entities it refers to, read recursively. The literal's
// token takes the text; references never reach the tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/MkXxCheck.h"

class MkXReplaceableCharData : public MkXxCheck {
  VK_DECLARE_CLASS(MkXReplaceableCharData)
 public:
  static constexpr std::int32_t kDataCode = 217;
  static constexpr std::int32_t kCharRefCode = 62;
  static constexpr std::int32_t kEntityRefCode = 59;
  // The most text the references of one literal may bring in, and how deep entities may nest.
  static constexpr std::size_t kMaxExpansion = 1 << 20;
  static constexpr std::size_t kMaxDepth = 64;

  MkXReplaceableCharData() = default;

  void DoXCheck() override;
  // The replacement text of the entity, its own references read in turn; false after a report
  // that ends the parse.
  virtual bool ExpandReference(const std::string& name, MkSGMLDataToken* at, std::string& out);
  // A reference in an SGML attribute value: as above, but CDATA and SDATA entities stand as
  // their text is, and an undefined entity is reported and kept as written.
  virtual bool ExpandValueReference(const std::string& name, MkSGMLDataToken* at, std::string& out);

 private:
  bool ExpandText(const std::string& text, MkSGMLDataToken* at, std::string& out);
  std::vector<std::string> m_open;  // the entities being read, outermost first
};
