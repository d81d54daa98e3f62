// A grammar element: an element whose content model is a production's right-hand side (or one
// group nested in it), with the production's clause id, parse-class code and check code.
#pragma once

#include <cstdint>

#include "dtd/MkElement.h"
#include "kit/core/vsentinel.h"

class MkHandle;

// Never stored. Made by the grammar's element set only (MkSyntaxElementSet::MakeElement).
class MkSyntaxElement : public MkElement {
  VK_DECLARE_CLASS(MkSyntaxElement)
 public:
  // The indexes of SetCode and GetCode.
  static constexpr std::int32_t kParseClassCode = 0;
  static constexpr std::int32_t kCheckCode = 1;
  // Codes that make no parse object and no check.
  static constexpr std::int32_t kNoParseClass = 100;
  static constexpr std::int32_t kNoCheck = 300;
  // The parse class of every group element.
  static constexpr std::int32_t kGroupParseClass = 200;

  MkSyntaxElement() = default;
  // Init included; takes the name over. Codes 100 and 300, clause id 777.
  MkSyntaxElement(std::int32_t id, MkHandle* name);

  // The element's Init, then codes 100 and 300 and clause id 777.
  void Init() override;

  // Index 0 sets the parse-class code, 1 the check code; any other index changes nothing.
  virtual void SetCode(std::int32_t index, std::int32_t value);
  // Index 0 the parse-class code, 1 the check code; 0 for any other index. Inline, as the
  // clause id below: the parse asks for them at every step.
  std::int32_t GetCode(std::int32_t index) const {
    if (index == kParseClassCode) return m_parseClass;
    if (index == kCheckCode) return m_check;
    return 0;
  }
  // The occurrence of the last token whose element id is `elementId`; nothing when none is.
  virtual void SetTokenOccurrence(std::int16_t elementId, std::int16_t occurrence);
  virtual void SetClauseId(std::int32_t clauseId);
  // The production number; 1001 for a group element.
  std::int32_t GetClauseId() const { return m_clauseId; }
  // 1 when the group occurs exactly once (1003) and holds exactly one token, else 0.
  virtual std::int32_t IsSingleOnce() const;

 private:
  std::int32_t m_parseClass = kNoParseClass;
  std::int32_t m_check = kNoCheck;
  std::int32_t m_clauseId = kMkUnset;
};
