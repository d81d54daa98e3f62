/*
 * Fails at once, and reports it, when the next delimiter after any separators closes the tag;
 * otherwise, or without a reader, it is analysed like any clause. Peeking leaves the reader in
 * place.
 */
#include "parser/MkAttribValueSpec.h"

#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkAttribValueSpec, MkClause)

void MkAttribValueSpec::Analyse() {
  auto* reader = GetContext() ? vcast<MkCharReader>(GetContext()->FindParseControl(MkParseControl::kCharReader)) : nullptr;
  if (reader && reader->PeekDelimiter() == MkDelimRole::kTagc) {
    SetDone(MkClauseResult::kFailed);
    ReportResult();
    return;
  }
  MkClause::Analyse();
}
