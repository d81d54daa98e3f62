/*
 * Ends the clause as failed in one step, setting the result before reporting it.
 */
#include "parser/MkUnknownClause.h"

#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkUnknownClause, MkClause)

void MkUnknownClause::Analyse() {
  SetDone(MkClauseResult::kFailed);
  ReportResult();
}
