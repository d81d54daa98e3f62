/*
 * Opens a pending external subset at the reading position and analyses its text as this clause's
 * content, or advances at once when none is pending. Unlike the SGML production it pushes no
 * recognition mode, so it has nothing to undo on advancing.
 */
#include "parser/MkExternalIDDeclsXML.h"

#include "dtd/MkEntity.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkExternalFileFinder.h"
#include "parser/MkGrpStatus.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"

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
    if (MkParseMgr* parse = GetContext()) parse->NoteExternalMarkup();
    MkEntity* entity = entities->GetPendingSubset().entity;
    MkHandle* name = entity ? entity->GetDeclName() : nullptr;
    // Copied while the pending record still stands, as the report comes after the opening.
    const std::string named = name && name->GetText() ? *name->GetText() : std::string();
    if (entities->OpenPendingSubset() == MkEntityMgr::kNoText)
      MkExternalFileFinder::ReportUnreadable(GetContext(), m_inserted, named);
    MkClause::Analyse();
    return;
  }
  RefreshStartPosition();
  if (!GetGroupStatus()) EnsureGroupStatus();
  GetGroupStatus()->Merge(1);
  AdvanceByStatus(0);
}
