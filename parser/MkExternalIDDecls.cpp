/*
 * Reads a pending external subset by opening its text at the reading position and running the
 * ordinary clause analysis over it, under a recognition mode pushed for that purpose. With nothing
 * pending it reads no text and advances at once. Analyse pushes the mode and AdvanceByStatus pops
 * it, with m_pushed tying the two together.
 */
#include "parser/MkExternalIDDecls.h"

#include "dtd/MkEntity.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkExternalFileFinder.h"
#include "parser/MkGrpStatus.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModes.h"

VK_DEFINE_CLASS(MkExternalIDDecls, MkClause)

namespace {
// The declarations of the subset are read in the mode of markup declarations.
constexpr std::int32_t kExternalSubsetMode = 2;
}  // namespace

void MkExternalIDDecls::Init() {
  MkClause::Init();
  m_inserted = 0;
  m_pushed = false;
}

void MkExternalIDDecls::Analyse() {
  m_inserted = 0;
  m_pushed = false;
  MkEntityMgr* entities = GetEntityMgr();
  if (entities && entities->GetPendingSubset().reference) {
    m_inserted = entities->GetPosition();
    if (MkRecogModes* modes = GetContext() ? GetContext()->GetRecogModes() : nullptr) {
      modes->PushMode(kExternalSubsetMode, MkDelimRole::kNone, m_inserted - 1);
      m_pushed = true;
    }
    // The name is copied before the subset is opened, so the report does not depend on what
    // opening does to the pending record.
    MkEntity* entity = entities->GetPendingSubset().entity;
    MkHandle* name = entity ? entity->GetDeclName() : nullptr;
    const std::string named = name && name->GetText() ? *name->GetText() : std::string();
    if (entities->OpenPendingSubset() == MkEntityMgr::kNoText)
      MkExternalFileFinder::ReportUnreadable(GetContext(), m_inserted, named);
    MkClause::Analyse();
    return;
  }
  RefreshStartPosition();
  EnsureGroupStatus();
  GetGroupStatus()->Merge(1);
  AdvanceByStatus(0);
}

void MkExternalIDDecls::AdvanceByStatus(std::int32_t flag) {
  // Cleared with the pop, so that a second advance cannot pop a mode pushed by another clause.
  if (m_pushed) {
    if (MkRecogModes* modes = GetContext() ? GetContext()->GetRecogModes() : nullptr) modes->PopMode();
    m_pushed = false;
  }
  MkClause::AdvanceByStatus(flag);
}
