/*
 * Finishes a matched composite clause: the check runs while the clause still holds the token, then
 * the token goes up. Other results go to the base Evaluate.
 */
#include "parser/MkSGMLComplexData.h"

#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkSGMLComplexData, MkSGMLData)

std::int16_t MkSGMLComplexData::Evaluate(std::int16_t result) {
  std::int32_t flag = 0;
  const std::int32_t base = SplitResultFlags(result, flag);
  if (base != MkClauseResult::kComplete && base != MkClauseResult::kMatchedOnce) return MkSGMLData::Evaluate(result);
  if (GetToken()) {
    RunCheck();
    PassTokenUp();
  }
  return static_cast<std::int16_t>(flag == MkClauseResult::kInputEnd ? base + flag : base);
}
