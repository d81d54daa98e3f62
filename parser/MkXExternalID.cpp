/*
 * Turns the external identifier of a document type declaration into the entity of its external
 * subset. DoXCheck has ExternalID build the entity, records its identifier in the definitions'
 * source, gives the entity to the entity lists and looks for its file. The reference to that file
 * ends up with the entity stack as the pending subset.
 */
#include "parser/MkXExternalID.h"

#include <utility>

#include "dtd/MkEddInfo.h"
#include "dtd/MkEddInfoSource.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExternalEntity.h"
#include "foundation/base/MkHandle.h"
#include "foundation/files/MkFileRef.h"
#include "parser/MkClause.h"
#include "parser/MkExternalFileFinder.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXExternalID, MkXxCheck)

bool MkXExternalID::InDocumentType() const {
  // The nearest enclosing declaration decides. An entity declared inside a document type has both
  // clauses above it, and meeting the entity declaration first gives false.
  for (MkClause* clause = GetClause(); clause; clause = clause->GetParentClause()) {
    const std::int32_t id = clause->GetClauseId();
    if (id == kDocTypeDecl) return true;
    if (id == kEntityDecl || id == kNotationDecl) return false;
  }
  return false;
}

std::string MkXExternalID::InputTextOf(MkSGMLDataToken* token) const {
  MkEntityMgr* entities = GetEntityMgr();
  if (!token || !entities) return {};
  return entities->CopyText(token->GetStart(), token->GetLength());
}

MkOwner<MkExternalEntity> MkXExternalID::ExternalID() {
  MkSGMLDataToken* root = GetTokenTree();
  const std::vector<MkSGMLDataToken*> children = Children();
  const bool isPublic = !children.empty() && FindFirst(children.front(), kPublicKeyword);
  std::string identifier;
  std::string system;
  if (MkSGMLDataToken* literal = FindFirst(root, kSystemLiteral)) system = InputTextOf(FindFirst(literal, kSystemData));
  if (isPublic) {
    // A public identifier's separators count as one space.
    std::string text = InputTextOf(FindFirst(root, kMinimumData));
    // Runs of separators shrink to one space and those at either end go: " A  B " is built up as
    // "A B " and loses its last space below.
    for (char c : text) {
      const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      if (space && (identifier.empty() || identifier.back() == ' ')) continue;
      identifier.push_back(space ? ' ' : c);
    }
    if (!identifier.empty() && identifier.back() == ' ') identifier.pop_back();
  } else {
    identifier = system;
  }
  // The identifier serves as both name and text: the public one if there is one, else the system
  // one.
  auto entity = MkMake<MkExternalEntity>(MkEntity::kKindSpecial, new MkHandle(std::string_view(identifier)),
                                         new MkHandle(std::string_view(identifier)),
                                         reinterpret_cast<std::intptr_t>(GetDefinitions()));
  entity->SetIdKind(isPublic ? MkExternalEntity::kIdPublic : MkExternalEntity::kIdSystem);
  if (isPublic && !system.empty()) entity->SetSystemId(MkMake<MkHandle>(std::string_view(system)));
  return entity;
}

void MkXExternalID::DoXCheck() {
  if (!InDocumentType()) return;
  MkOwner<MkExternalEntity> entity = ExternalID();
  MkHandle* name = entity->GetDeclName();
  if (MkEddInfo* definitions = GetDefinitions()) {
    if (MkEddInfoSource* source = definitions->GetSource())
      source->Set(MkOwner<MkBasicData>(new MkHandle(name->CopyText())),
                  static_cast<std::int16_t>(entity->GetIdKind()));
  }
  // An empty identifier has been recorded in the source by now, but no file is looked for and no
  // subset is left pending.
  if (name->Length() == 0) return;
  MkSGMLDataToken* root = GetTokenTree();
  const std::int32_t start = root->GetStart();
  const std::int32_t length = root->GetLength();
  MkEntityListMgr* lists = GetEntityListMgr();
  MkEntityMgr* stack = GetEntityMgr();
  if (!lists || !stack) return;
  // The lists take ownership on the next line, so this plain pointer is what the later steps use.
  MkExternalEntity* kept = entity.get();
  lists->AddEntity(MkOwner<MkEntity>(entity.release()));
  MkHandle* held = stack->HoldName(*kept->GetDeclName()->GetText());
  auto reference = MkAdopt<MkFileRef>(new MkFileRef(held, MkEntity::kKindSpecial, nullptr,
                                                    reinterpret_cast<std::intptr_t>(GetDefinitions())));
  // The file is looked for while the reference is still owned here; the last line then gives it to
  // the stack with the place and length of the identifier in the input.
  MkExternalFileFinder::Expand(reference.get(), lists, stack, kUserAbortText);
  if (MkParseMgr* parse = GetContext()) parse->RefreshProgress();
  stack->SetPendingSubset(MkOwner<MkRef>(reference.release()), length, start, kept);
}
