#include "parser/MkExternalIDDeclsXML.h"

#include "dtd/MkEntityMgr.h"
#include "parser/MkGrpStatus.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkExternalIDDeclsXML, MkClause)

void MkExternalIDDeclsXML::Init() {
  MkClause::Init();
  m_inserted = 0;
}

void MkExternalIDDeclsXML::Analyse() {
  m_inserted = 0;
  MkEntityMgr* entities = GetEntityMgr();
  if (entities && entities->GetPendingSubset().reference) {
    m_inserted = entities->GetPosition();
    entities->OpenPendingSubset();
    MkClause::Analyse();
    return;
  }
  RefreshStartPosition();
  if (!GetGroupStatus()) EnsureGroupStatus();
  GetGroupStatus()->Merge(1);
  AdvanceByStatus(0);
}
