// A CSS style sheet written from match rules: each rule is its selector, " { ", each property
// as name ":" value ";" LF, then " } " and CR LF. Never read back.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/files/MkMultiFile.h"

class MkList;
class MkMatchRule;

class MkStyleFileCSS : public MkMultiFile {
  VK_DECLARE_CLASS(MkStyleFileCSS)
 public:
  // The command that writes one.
  static constexpr std::int32_t kOutputCommand = 3150;

  MkStyleFileCSS() = default;
  // Over the rules (not owned).
  explicit MkStyleFileCSS(MkList* rules);

  void Init() override;
  std::int32_t ReadContents(MkStream& stream) override;
  std::int32_t WriteContents(MkStream& stream) override;
  // 3150: the file the user names, kept beside; nothing for other commands.
  std::int32_t PrepareOutput(std::int32_t command, std::int32_t savedOnce, std::int32_t& keepOriginal,
                             std::int32_t& keepPath) override;
  MkMultiFile* NewFileOfSameKind() override { return nullptr; }

  // The selector, outermost name first, and the block of one rule.
  static std::string RuleText(MkMatchRule* rule);
  MkList* GetRules() const { return m_rules; }
  void SetRules(MkList* rules) { m_rules = rules; }

 private:
  MkList* m_rules = nullptr;  // the document style manager's
};
