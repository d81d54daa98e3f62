#include "parser/MkExternalIDDeclsXML.h"

#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkGrpStatus.h"

VK_DEFINE_CLASS(MkExternalIDDeclsXML, MkClause)

void MkExternalIDDeclsXML::Analyse() {
  // The external identifier's check inserts the subset's text where it is to be read; until
  // then nothing is pending.
  RefreshStartPosition();
  if (!GetGroupStatus()) EnsureGroupStatus();
  GetGroupStatus()->Merge(1);
  AdvanceByStatus(0);
}
