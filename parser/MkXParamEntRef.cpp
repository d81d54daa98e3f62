/*
 * Finds the entity a parameter entity reference names and pushes a reference to its text or file,
 * so that reading goes on there. DoXCheck refuses misplaced and undeclared references, then
 * chooses by entity type. The two Process methods rely on m_entity and read the name from the
 * token tree again, so the tokens may be released only after them.
 */
#include "parser/MkXParamEntRef.h"

#include <utility>

#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/files/MkFileRef.h"
#include "parser/MkClause.h"
#include "parser/MkContentErrors.h"
#include "parser/MkExternalFileFinder.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkPrologErrors.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXParamEntRef, MkXEntityRef)

void MkXParamEntRef::Init() {
  MkXEntityRef::Init();
  // No entity may linger from an earlier reference.
  m_entity = nullptr;
}

void MkXParamEntRef::Run() {
  if (GetTokenTree()) DoXCheck();
}

void MkXParamEntRef::DoXCheck() {
  MkSGMLDataToken* nameToken = FindFirst(GetTokenTree(), kNameCode);
  if (!nameToken) return;
  // Noted before the checks below, so a reference they refuse counts as well.
  if (MkParseMgr* parse = GetContext()) parse->NoteExternalMarkup();
  // Folding changes the token, so it comes before the name is copied for the lookup and the
  // messages.
  FoldCase(nameToken, kFoldEntity);
  const std::string name = StringOf(nameToken);
  if (InXML() && InDeclarationOfInternalSubset()) {
    ReportErrorWithArgs(MkContentError::kParamRefInDeclaration, GetTokenTree(), MkSeverity::kFatal, {"%" + name + ";"});
    ReleaseTokens();
    return;
  }
  // Asking for the prolog kind keeps parameter entities apart from general ones of the same name.
  m_entity = FindEntity(name, MkEntity::kKindProlog);
  if (!m_entity) {
    ReportErrorWithArgs(MkPrologError::kUndeclaredParamEntity, nameToken, MkSeverity::kFatal, {name});
    ReleaseTokens();
    return;
  }
  const std::int32_t type = m_entity->GetEntityType();
  // An entity of any type not named here adds nothing to read; its reference is just released.
  if (type == MkEntity::kTypeShorthand || type == MkEntity::kTypeKeyword) {
    ProcessTextRef();
  } else if (type == MkEntity::kTypeExternal) {
    ProcessFileRef();
    if (MkParseMgr* parse = GetContext()) parse->RefreshProgress();
  }
  ReleaseTokens();
}

bool MkXParamEntRef::InDeclarationOfInternalSubset() {
  MkEntityMgr* entities = GetEntityMgr();
  MkSGMLDataToken* token = GetTokenTree();
  // Text that comes from any entry but the root one is outside the rule, whatever clause it stands
  // in.
  if (!entities || !token || !entities->IsRootEntry(entities->EntryContaining(token->GetStart()))) return false;
  // The innermost clause decides. Inside an element declaration kElementDecl is met first and
  // gives true; between declarations kInternalSubset is met first and gives false, before the
  // climb gets to kDocTypeDecl.
  for (MkClause* up = GetClause(); up; up = up->GetParentClause()) {
    switch (up->GetClauseId()) {
      case MkDeclProduction::kInternalSubset:
      case MkDeclProduction::kExternalSubset:
        return false;
      case MkDeclProduction::kEntityDecl:
      case MkDeclProduction::kElementDecl:
      case MkDeclProduction::kAttListDecl:
      case MkDeclProduction::kNotationDecl:
      case MkDeclProduction::kDocTypeDecl:
        return true;
      default:
        break;
    }
  }
  return false;
}

void MkXParamEntRef::ProcessTextRef() {
  MkEntityMgr* entities = GetEntityMgr();
  MkHandle* declared = m_entity ? m_entity->GetDeclName() : nullptr;
  if (!entities || !declared) return;
  const std::string name = StringOf(FindFirst(GetTokenTree(), kNameCode));
  // The entries outlive the parameter entities, which go after the prolog.
  MkHandle* held = entities->HoldName(declared->GetText() ? std::string_view(*declared->GetText()) : "");
  auto reference = MkAdopt<MkRef>(new MkSHRef(held, MkEntity::kKindProlog, nullptr,
                                              reinterpret_cast<std::intptr_t>(GetDefinitions())));
  // The reference is handed over here; the name serves the report if it is refused.
  ReportRefusal(PushReference(std::move(reference), 0), name);
}

void MkXParamEntRef::ProcessFileRef() {
  MkEntityMgr* entities = GetEntityMgr();
  MkHandle* declared = m_entity ? m_entity->GetDeclName() : nullptr;
  if (!entities || !declared) return;
  const std::string name = StringOf(FindFirst(GetTokenTree(), kNameCode));
  // Held by the entity manager for the same reason as a text reference's name.
  MkHandle* held = entities->HoldName(declared->GetText() ? std::string_view(*declared->GetText()) : "");
  auto reference = MkAdopt<MkFileRef>(
      new MkFileRef(held, MkEntity::kKindProlog, nullptr, reinterpret_cast<std::intptr_t>(GetDefinitions())));
  // The file is looked for while the reference is still owned here, before the push gives it away.
  MkExternalFileFinder::Expand(reference.get(), GetEntityListMgr(), entities, kUserAbortText);
  // Released and owned anew as the base type, which is what PushReference takes.
  ReportRefusal(PushReference(MkOwner<MkRef>(reference.release()), 1), name);
}

