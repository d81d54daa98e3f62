/*
 * Closes a set of declarations at a DSC delimiter, which is looked for before an item is analysed;
 * without a reader or a DSC the general clause analysis runs.
 */
#include "parser/MkDeclSet.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkDeclSet, MkClause)

void MkDeclSet::AnalyseCurrent() {
  auto* reader =
      GetContext() ? vcast<MkCharReader>(GetContext()->FindParseControl(MkParseControl::kCharReader)) : nullptr;
  if (reader && reader->PeekDelimiter() == MkDelimRole::kDsc) {
    AdvanceByStatus(reader->PeekStatus());
    return;
  }
  MkClause::AnalyseCurrent();
}
