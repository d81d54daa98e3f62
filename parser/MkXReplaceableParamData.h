// The text of a parameter literal (an entity's value): its data, among it the texts parameter
// entity references read in their place, and the characters its character references left, in
// order. The literal's token takes the text, which the entity declaration reads.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXxCheck.h"

class MkEntity;

class MkXReplaceableParamData : public MkXxCheck {
  VK_DECLARE_CLASS(MkXReplaceableParamData)
 public:
  static constexpr std::int32_t kDataCode = 216;
  static constexpr std::int32_t kCharRefCode = 62;
  static constexpr std::int32_t kParamRefCode = 60;
  static constexpr std::int32_t kEntityEndCode = 252;

  MkXReplaceableParamData() = default;

  void DoXCheck() override;
  virtual void AppendDataText(MkSGMLDataToken* token, std::string& out);
  virtual void AppendCharRefText(MkSGMLDataToken* token, std::string& out);
  // An external entity's file is read in place of its reference, never here.
  virtual void AppendExternalEntity(MkEntity* entity, std::string& out);
  virtual void AppendEntityText(MkEntity* entity, std::string& out);
  // A reference whose token is still in the literal: the text of the entity it names.
  virtual void ExpandReference(MkSGMLDataToken* token, std::string& out);
  virtual void AppendEntityEnd(MkSGMLDataToken* token, std::string& out);
};
