/*
 * Holds the steps entity reference checks share: finding an entity by name and kind, having the
 * entity stack read its text where the reference stands, and reporting a refusal.
 */
#include "parser/MkXEntityRef.h"

#include <utility>

#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkRef.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkPrologErrors.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXEntityRef, MkXContent)

MkEntity* MkXEntityRef::FindEntity(const std::string& name, std::int32_t kind) {
  MkEntityListMgr* entities = GetEntityListMgr();
  MkHandle handle{std::string_view(name)};
  // The declared sets first, then the file's own, where entities the read supplied stand.
  return entities ? entities->Find(&handle, kind) : nullptr;
}

std::int32_t MkXEntityRef::PushReference(MkOwner<MkRef> reference, std::int32_t fileFlag) {
  MkEntityMgr* entities = GetEntityMgr();
  MkSGMLDataToken* token = GetTokenTree();
  if (!entities || !token) return MkEntityMgr::kNoText;
  const std::int32_t start = token->GetStart();
  // The reference's own characters are copied out before the position moves back to their start,
  // and are handed to the stack along with the reference.
  MkHandle referenceText{std::string_view(entities->CopyText(start, token->GetLength()))};
  entities->SetPosition(start);
  return entities->OpenReference(std::move(reference), fileFlag, &referenceText);
}

void MkXEntityRef::ReportRefusal(std::int32_t result, const std::string& name) {
  // Any answer but these three leaves the number at 0 and reports nothing, so a caller can pass on
  // PushReference's result without testing it first.
  std::int32_t number = 0;
  if (result == MkEntityMgr::kRecursive) number = MkContentError::kRecursiveEntity;
  if (result == MkEntityMgr::kExpansionCapped) number = MkContentError::kExpansionTooLarge;
  if (result == MkEntityMgr::kNoText) number = MkPrologError::kEntityFileUnreadable;
  if (number) ReportErrorWithArgs(number, GetTokenTree(), MkSeverity::kFatal, {name});
}
