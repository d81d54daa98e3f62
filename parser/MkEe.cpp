/*
 * Matches the end of an entity in two steps. Recognise marks the current entity as ended and adds
 * the entity-end flag; Evaluate acts on that flag by closing the entity and removes it, so the
 * caller sees a plain completion.
 */
#include "parser/MkEe.h"

#include "dtd/MkEntityMgr.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkEe, MkSGMLData)

namespace R = MkDelimRole;

std::int16_t MkEe::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader || !reader->AtEntityEnd()) return MkClauseResult::kFailed;
  if (GetEntityMgr()) GetEntityMgr()->MarkCurrentEnded();
  return static_cast<std::int16_t>(MkClauseResult::kComplete + MkClauseResult::kEntityEnd);
}

std::int16_t MkEe::Evaluate(std::int16_t result) {
  std::int32_t flag = 0;
  const std::int32_t base = SplitResultFlags(result, flag);
  // Results other than completion go to the base class with their flags.
  if (base != MkClauseResult::kComplete) return MkSGMLData::Evaluate(result);
  if (flag == MkClauseResult::kEntityEnd) CloseEntity();
  return static_cast<std::int16_t>(flag == MkClauseResult::kInputEnd ? base + flag : base);
}
