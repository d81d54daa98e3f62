/*
 * Builds a notation from the declaration's tokens and offers it to the notation manager. Name,
 * identifier and trailing comment are filled in before the offer, and the tokens are released last
 * because all of these are read with their help.
 */
#include "parser/MkXNotationDecl.h"

#include <string>

#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXNotationDecl, MkXxDecl)

void MkXNotationDecl::DoXCheck() {
  MkParseMgr* context = GetContext();
  auto* notations =
      context ? vcast<MkNotationMgr>(context->FindDocControl(MkParseControl::kNotationMgr)) : nullptr;
  MkSGMLDataToken* root = GetTokenTree();
  MkSGMLDataToken* name = NameOnChain(ChildOfCode(root, MkDeclProduction::kNotationName));
  if (notations && name) {
    MkOwner<MkNotation> notation = MkAdopt(notations->NewNotation());
    // The notation gets a copy of the name, so it does not depend on the token.
    notation->SetName(MkOwner<MkHandle>(name->Text()->Clone()));
    MkSGMLDataToken* id = ChildOfCode(root, MkDeclProduction::kNotationId);
    NotationID(ChildOfCode(id, MkDeclProduction::kExternalId), notation.get());
    AttachTrailingComment(notation.get());
    // The owner lets go only when the manager accepts the notation; a refused one is deleted here.
    if (notations->AddNotation(notation.get())) notation.release();
  }
  ReleaseTokens();
}

void MkXNotationDecl::NotationID(MkSGMLDataToken* identifier, MkNotation* notation) {
  if (!identifier || !notation) return;
  std::int32_t idKind = MkExternalEntity::kIdSystem;
  MkOwner<MkHandle> publicId;
  MkOwner<MkHandle> systemId;
  IdentifierTexts(identifier, idKind, publicId, systemId);
  const bool isPublic = idKind == MkExternalEntity::kIdPublic;
  // PUBLIC "a" "b" gives text "a" and system identifier "b"; PUBLIC "a" leaves the system
  // identifier unset; SYSTEM "b" makes "b" the text itself.
  if (isPublic) {
    notation->ReplaceText(std::move(publicId), MkExternalEntity::kIdPublic);
    if (systemId) notation->SetSystemId(std::move(systemId));
  } else {
    notation->ReplaceText(std::move(systemId), MkExternalEntity::kIdSystem);
  }
}
