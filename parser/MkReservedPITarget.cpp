/*
 * Lets the base class match the keyword and, on a complete match, pops the processing-instruction
 * mode if it is the current one. Flags are split off for the test alone, and the caller gets the
 * result unchanged.
 */
#include "parser/MkReservedPITarget.h"

#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesXML.h"

VK_DEFINE_CLASS(MkReservedPITarget, MkKeywordChars)

std::int16_t MkReservedPITarget::Recognise() {
  const std::int16_t result = MkKeywordChars::Recognise();
  std::int32_t flag = 0;
  if (SplitResultFlags(result, flag) != MkClauseResult::kComplete) return result;
  MkRecogModes* modes = GetContext() ? GetContext()->GetRecogModes() : nullptr;
  if (modes && modes->CurrentMode() == MkRecogModesXML::kProcessingInstruction) modes->PopMode();
  return result;
}
