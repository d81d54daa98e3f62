/*
 * Counts a run of minimum data and makes a token of it, cutting the run at the literal's own
 * closing quote.
 */
#include "parser/MkMinData.h"

#include <string>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"

VK_DEFINE_CLASS(MkMinData, MkSGMLComplexData)

std::int16_t MkMinData::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  MkEntityMgr* entities = GetEntityMgr();
  const std::int32_t start = entities ? entities->GetPosition() : 0;
  std::int32_t n = 0;
  std::int16_t status = reader->CountMinimumData(n);
  // XML's public identifiers may hold an apostrophe: in a literal quoted by one, the data ends
  // at the first, which closes the literal.
  if (n > 0 && entities && start > 1) {
    MkHandle opener{std::string_view()};
    MkHandle data{std::string_view()};
    // The character just before the data tells which quote opened the literal.
    reader->CopyText(&opener, start - 1, 1);
    reader->CopyText(&data, start, n);
    const std::string* quote = opener.GetText();
    const std::string* chars = data.GetText();
    if (quote && chars && quote->size() == 1 && (*quote == "'" || *quote == "\"")) {
      const std::size_t end = chars->find((*quote)[0]);
      if (end != std::string::npos && static_cast<std::int32_t>(end) < n) {
        // If 12 characters were counted and the quote is at index 5, the run becomes 5 long and
        // the position goes to start + 5, on the quote itself.
        n = static_cast<std::int32_t>(end);
        entities->SetPosition(start + n);
        status = MkCharReader::kChar;
      }
    }
  }
  // A quote at index 0 leaves n at 0, so an empty literal fails here.
  if (n <= 0) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseTokenLazy(n);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
