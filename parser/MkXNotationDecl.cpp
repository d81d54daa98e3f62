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
    notation->SetName(MkOwner<MkHandle>(name->Text()->Clone()));
    MkSGMLDataToken* id = ChildOfCode(root, MkDeclProduction::kNotationId);
    NotationID(ChildOfCode(id, MkDeclProduction::kExternalId), notation.get());
    AttachTrailingComment(notation.get());
    if (notations->AddNotation(notation.get())) notation.release();
  }
  ReleaseTokens();
}

void MkXNotationDecl::NotationID(MkSGMLDataToken* identifier, MkNotation* notation) {
  if (!identifier || !notation) return;
  MkSGMLDataToken* keyword = FirstChild(identifier);
  const bool isPublic = keyword && keyword->GetCode() == MkReservedName::kPublic;
  MkOwner<MkHandle> publicId;
  MkOwner<MkHandle> systemId;
  if (isPublic) {
    MkSGMLDataToken* literal =
        ChildOfCode(ChildOfCode(identifier, MkDeclProduction::kPublicId), MkDeclProduction::kMinLiteral);
    if (MkSGMLDataToken* data = ChildOfCode(literal, MkDeclProduction::kMinData)) publicId = data->TakeText();
  }
  MkSGMLDataToken* system = ChildOfCode(identifier, MkDeclProduction::kSystemId);
  if (MkSGMLDataToken* data = ChildOfCode(system, MkDeclProduction::kSystemData)) {
    if (data->ChildCount() > 0) {
      systemId.reset(new MkHandle(std::string_view(LiteralString(data))));
    } else {
      systemId = data->TakeText();
    }
  }
  if (isPublic) {
    notation->ReplaceText(std::move(publicId), MkExternalEntity::kIdPublic);
    if (systemId) notation->SetSystemId(std::move(systemId));
  } else {
    notation->ReplaceText(std::move(systemId), MkExternalEntity::kIdSystem);
  }
}
