/*
 * Turns the token tree of one entity declaration into an entity and files it in an entity set.
 * DoXCheck reads the name, then hands the text to the branch for its form: literal, data text,
 * bracketed text or external identifier. That branch builds m_entity, which gets its name and kind
 * at the end and is then moved into the set. The name, literal and entity are owned here only
 * between those steps, and SetUpDecl clears them before a declaration is checked.
 */
#include "parser/MkXEntityDecl.h"

#include <string>
#include <utility>

#include "dtd/MkBracketEnt.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExternalEntity.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "dtd/MkSHKeyword.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXEntityDecl, MkXxDecl)

void MkXEntityDecl::Init() {
  MkXxDecl::Init();
  m_name.reset();
  m_literal.reset();
  m_kind = kMkUnset;
  m_entity.reset();
  m_entityLists = nullptr;
}

void MkXEntityDecl::SetUpDecl(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
  MkXxDecl::SetUpDecl(token, coordinator, clause);
  // The list manager is borrowed, not owned. Without one AddToSet does nothing and
  // EntitySetPosition falls back to the document's set.
  m_entityLists = GetEntityListMgr();
  m_kind = kMkUnset;
  m_name.reset();
  m_literal.reset();
  m_entity.reset();
}

void MkXEntityDecl::SetEntity(MkOwner<MkEntity> entity) {
  m_entity = std::move(entity);
}

MkOwner<MkEntity> MkXEntityDecl::TakeEntity() {
  return std::move(m_entity);
}

void MkXEntityDecl::DoXCheck() {
  MkSGMLDataToken* root = GetTokenTree();
  // The name goes first because it settles m_kind, which ReservedEntityKind and ExternalType test,
  // and m_name, which the error messages quote.
  EntityName();
  MkSGMLDataToken* text = FirstChild(ChildOfCode(root, MkDeclProduction::kEntityText));
  if (text) {
    switch (text->GetCode()) {
      case MkDeclProduction::kParamLiteral:
        ParameterLiteral(text);
        break;
      case MkDeclProduction::kDataText:
        DataText(text);
        break;
      case MkDeclProduction::kBracketedText:
        BracketedText(text);
        break;
      case MkDeclProduction::kExternalSpec:
        ExternalEntitySpec(text);
        break;
      default:
        break;
    }
  }
  // A declaration that yielded no name, or a text of none of the four forms, adds nothing to the
  // set.
  if (m_entity && m_name) {
    m_entity->SetName(std::move(m_name));
    m_entity->SetKind(m_kind);
    AddToSet();
  }
  // The tokens go last, since the branches above take their texts and keyword codes from them.
  ReleaseTokens();
}

void MkXEntityDecl::AddToSet() {
  if (!m_entity || !m_entityLists) return;
  m_entityLists->AddEntityToSet(EntitySetPosition(), std::move(m_entity));
}

// Compares the text with the five reserved words as the document's syntax spells them, and returns
// the place of the match counted from 1. With folding on and the word spelled INCLUDE, the text
// "include" becomes "INCLUDE", matches at index 1 and gives 2. A general entity gives 0 whatever
// its text.
std::int32_t MkXEntityDecl::ReservedEntityKind(MkHandle* text) {
  if (m_kind != MkEntity::kKindProlog || !text) return kNoKeyword;
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  if (!syntax) return kNoKeyword;
  const bool fold = syntax->GetFeature(kFoldGeneral) != 0;
  std::string candidate = text->GetText() ? *text->GetText() : std::string();
  if (fold) {
    // Only the letters a to z are folded, and in a copy, so a text that turns out to be no keyword
    // keeps its case.
    for (char& c : candidate)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  static constexpr std::int32_t kKeywords[] = {MkReservedName::kIgnore, MkReservedName::kInclude,
                                               MkReservedName::kCData, MkReservedName::kRCData,
                                               MkReservedName::kTemp};
  for (std::int32_t i = 0; i < 5; ++i) {
    const MkHandle* word = syntax->GetReservedWord(static_cast<std::int16_t>(kKeywords[i]));
    if (!word || !word->GetText() || *word->GetText() != candidate) continue;
    // The caller's handle is m_literal, which goes into the entity next; writing the folded form
    // back makes the entity hold the word as the syntax spells it.
    if (fold) text->AssignText(std::string_view(candidate));
    return i + 1;
  }
  return kNoKeyword;
}

// Finds the set by walking up the entity stack to the nearest entry with the file flag. For a
// declaration in the text of a parameter entity that was referenced from an external file, the
// parameter entity's entry is passed over and the set is the one named after the file's entity,
// added if it is new. Where no such entry, name or position is found, the answer is 1, the
// document's set.
std::int32_t MkXEntityDecl::EntitySetPosition() {
  constexpr std::int32_t kDocumentSet = 1;
  MkEntityMgr* stack = GetEntityMgr();
  MkEntityEntry* entry = stack ? stack->GetCurrentEntry() : nullptr;
  if (!entry || stack->IsRootEntry(entry)) return kDocumentSet;
  // The declaration belongs to the external entity it is read from, not to a parameter
  // entity's text inside it.
  while (entry && !entry->GetFileFlag()) entry = entry->ParentEntry();
  // The walk can run off the top of the stack or stop at the root, so both are tested again here.
  if (!entry || stack->IsRootEntry(entry)) return kDocumentSet;
  MkDocEntSet* sets = m_entityLists ? m_entityLists->GetDocEntSet() : nullptr;
  MkHandle* name = entry->GetEntityName();
  if (!sets || !name) return kDocumentSet;
  const std::int32_t position = sets->PositionOfSetOrAdd(name);
  return position ? position : kDocumentSet;
}

void MkXEntityDecl::BracketedText(MkSGMLDataToken* text) {
  MkSGMLDataToken* keyword = FirstChild(text);
  LiteralText(ChildOfCode(text, MkDeclProduction::kParamLiteral));
  // The literal's ownership passes to the entity, leaving m_literal empty. The address of the
  // definitions goes along as an integer key.
  auto entity = MkMake<MkBracketEnt>(m_literal.release(), reinterpret_cast<std::intptr_t>(GetDefinitions()));
  entity->SetBracketKeyword(static_cast<std::int16_t>(keyword ? keyword->GetCode() : kMkUnset));
  m_entity = std::move(entity);
}

void MkXEntityDecl::DataText(MkSGMLDataToken* text) {
  MkSGMLDataToken* keyword = FirstChild(text);
  LiteralText(ChildOfCode(text, MkDeclProduction::kParamLiteral));
  auto entity = MkMake<MkShorthand>(m_literal.release(), reinterpret_cast<std::intptr_t>(GetDefinitions()));
  // Without a keyword the code is 0, which none of the tests below match, so the entity keeps the
  // data code it was made with.
  const std::int32_t code = keyword ? keyword->GetCode() : 0;
  if (code == MkReservedName::kCData) entity->SetDataTextCode(MkShorthand::kDataCData);
  if (code == MkReservedName::kPI) entity->SetDataTextCode(MkShorthand::kDataPI);
  if (code == MkReservedName::kSData) {
    entity->SetDataTextCode(MkShorthand::kDataSData);
    // SDATA changes the entity type as well as the data code; MkXGeneralEntRef accepts this type
    // beside the shorthand type when it adds a text reference.
    entity->SetEntityType(MkEntity::kTypeSData);
  }
  m_entity = std::move(entity);
}

void MkXEntityDecl::EntityName() {
  MkSGMLDataToken* name = FirstChild(ChildOfCode(GetTokenTree(), MkDeclProduction::kEntityName));
  if (!name) return;
  if (name->GetCode() == MkDeclProduction::kGeneralEntityName) {
    m_kind = MkEntity::kKindGeneral;
    GeneralEntityName(name);
  } else if (name->GetCode() == MkDeclProduction::kParamEntityName) {
    m_kind = MkEntity::kKindProlog;
    ParameterEntityName(name);
  }
}

void MkXEntityDecl::ExternalID(MkSGMLDataToken* identifier) {
  std::int32_t idKind = MkExternalEntity::kIdSystem;
  MkOwner<MkHandle> publicId;
  MkOwner<MkHandle> systemId;
  // Fills in the kind and both texts through its reference arguments; the kind then decides which
  // text names the entity.
  IdentifierTexts(identifier, idKind, publicId, systemId);
  // SGML finds an entity by its public identifier alone; XML always needs the system one.
  if (InXML() && !ChildOfCode(identifier, MkDeclProduction::kSystemId))
    ReportErrorWithArgs(MkContentError::kNoSystemId, identifier, MkSeverity::kFatal, {EntityNameText()});
  // With a public identifier the entity's text is the public one, and a system identifier given
  // beside it is still held and is set below. With a system identifier alone, the release here
  // empties systemId, so the later test skips it.
  MkHandle* text = idKind == MkExternalEntity::kIdPublic ? publicId.release() : systemId.release();
  auto entity =
      MkMake<MkExternalEntity>(kMkUnset, nullptr, text, reinterpret_cast<std::intptr_t>(GetDefinitions()));
  entity->SetIdKind(idKind);
  if (systemId) entity->SetSystemId(std::move(systemId));
  // Parsed is the starting value; ExternalType replaces it when the declaration has an entity
  // type.
  entity->SetDataKind(MkExternalEntity::kDataParsed);
  m_entity = std::move(entity);
}

void MkXEntityDecl::ExternalEntitySpec(MkSGMLDataToken* spec) {
  // The identifier must come first, because ExternalType works on the external entity this call
  // leaves in m_entity and returns at once if there is none.
  ExternalID(ChildOfCode(spec, MkDeclProduction::kExternalId));
  if (MkSGMLDataToken* type = ChildOfCode(spec, MkDeclProduction::kEntityType)) ExternalType(type);
}

void MkXEntityDecl::ExternalType(MkSGMLDataToken* type) {
  auto* entity = vcast<MkExternalEntity>(m_entity.get());
  MkSGMLDataToken* keyword = FirstChild(type);
  if (!entity || !keyword) return;
  std::int32_t kind = kMkUnset;
  switch (keyword->GetCode()) {
    case MkReservedName::kSubdoc:
      kind = MkExternalEntity::kDataSubdoc;
      break;
    case MkReservedName::kCData:
      kind = MkExternalEntity::kDataCData;
      break;
    case MkReservedName::kNData:
      kind = MkExternalEntity::kDataNData;
      break;
    case MkReservedName::kSData:
      kind = MkExternalEntity::kDataSData;
      break;
    default:
      break;
  }
  entity->SetDataKind(kind);
  if (InXML() && kind == MkExternalEntity::kDataNData && m_kind == MkEntity::kKindProlog)
    ReportErrorWithArgs(MkContentError::kUnparsedParameterEntity, keyword, MkSeverity::kFatal, {EntityNameText()});
  // A subdocument has no notation, so nothing more is read for it.
  if (kind == MkExternalEntity::kDataSubdoc) return;
  // SGML names the notation by a notation name; XML's grammar gives a plain name after NDATA.
  MkSGMLDataToken* notation = ChildOfCode(type, MkDeclProduction::kNotationName);
  MkSGMLDataToken* name = notation ? NameOnChain(notation) : ChildOfCode(type, MkDeclProduction::kName);
  if (name) entity->SetNotationName(TakeTextOf(name));
}

std::string MkXEntityDecl::EntityNameText() const {
  const std::string* text = m_name ? m_name->GetText() : nullptr;
  return text ? *text : std::string();
}

void MkXEntityDecl::GeneralEntityName(MkSGMLDataToken* name) {
  MkSGMLDataToken* first = FirstChild(name);
  if (first && first->GetCode() == MkDeclProduction::kName) {
    // Folding comes before the text is taken out of the token, so that the stored name is the
    // folded one. MkXGeneralEntRef folds a reference's name by the same rule before looking it up.
    FoldCase(first, kFoldEntity);
    m_name = TakeTextOf(first);
    return;
  }
  // RNI DEFAULT: the default entity, which XML does not have.
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  m_name.reset(new MkHandle(std::string_view()));
  if (!syntax) return;
  if (InXML()) {
    const MkHandle* word = syntax->GetReservedWord(static_cast<std::int16_t>(MkReservedName::kDefault));
    ReportErrorWithArgs(MkContentError::kBadNameChar, name, MkSeverity::kFatal,
                        {"#" + (word && word->GetText() ? *word->GetText() : std::string())});
  }
  // The default entity is filed under the delimiter followed by the reserved word, for example
  // "#DEFAULT". MkXGeneralEntRef::FindDefaultEntity builds the same string to find it, so the two
  // must be changed together.
  if (MkHandle* rni = syntax->GetDelimiterString(MkDelimRole::kRni)) m_name->AppendHandle(rni);
  if (const MkHandle* word = syntax->GetReservedWord(static_cast<std::int16_t>(MkReservedName::kDefault)))
    m_name->AppendHandle(word);
}

void MkXEntityDecl::LiteralText(MkSGMLDataToken* literal) {
  MkSGMLDataToken* data = ChildOfCode(literal, MkDeclProduction::kParamData);
  // A literal with no data, such as "", gives an empty text rather than no text, so the entity is
  // still built with a handle.
  if (!data) {
    m_literal.reset(new MkHandle(std::string_view()));
    return;
  }
  // The replaceable data's check leaves the text in the token; else it is gathered here.
  if (data->ChildCount() > 0) {
    const std::string text = LiteralString(data);
    m_literal.reset(new MkHandle(std::string_view(text)));
  } else {
    m_literal = TakeTextOf(data);
  }
}

void MkXEntityDecl::ParameterEntityName(MkSGMLDataToken* name) {
  MkSGMLDataToken* own = ChildOfCode(name, MkDeclProduction::kName);
  if (!own) return;
  FoldCase(own, kFoldEntity);
  m_name = TakeTextOf(own);
}

void MkXEntityDecl::ParameterLiteral(MkSGMLDataToken* literal) {
  LiteralText(literal);
  const std::intptr_t key = reinterpret_cast<std::intptr_t>(GetDefinitions());
  // The keyword test has to run while m_literal still owns the text, since it may rewrite it; both
  // branches then release it into the entity. A parameter entity whose text is the first keyword,
  // IGNORE, becomes an MkSHKeyword with the number 1, and other text an MkShorthand.
  if (const std::int32_t keyword = ReservedEntityKind(m_literal.get())) {
    m_entity = MkMake<MkSHKeyword>(m_literal.release(), keyword, key);
  } else {
    m_entity = MkMake<MkShorthand>(m_literal.release(), key);
  }
}
