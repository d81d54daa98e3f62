#include "parser/MkMinData.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkMinData, MkSGMLComplexData)

std::int16_t MkMinData::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::int32_t n = 0;
  const std::int16_t status = reader->CountMinimumData(n);
  if (n <= 0) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseTokenLazy(n);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
