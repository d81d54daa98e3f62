/*
 * Resolves a general entity reference in content and records it in the open unit. DoXCheck finds
 * the declared entity or supplies one, then adds a text or a file reference according to the
 * entity's type. In XML the entity's text may also be read through the entity stack, either into
 * the open element or into a scratch element that serves only to check it. m_entity points to the
 * entity these steps share and does not own it.
 */
#include "parser/MkXGeneralEntRef.h"

#include <utility>

#include "foundation/tree/MkContentCodes.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/files/MkFileRef.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkReservedNameCodes.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXGeneralEntRef, MkXEntityRef)

void MkXGeneralEntRef::Init() {
  MkXEntityRef::Init();
  m_entity = nullptr;
}

const char* MkXGeneralEntRef::PredefinedText(const std::string& name) {
  (void)name;
  return nullptr;
}

MkEntity* MkXGeneralEntRef::FindOrSupplyEntity(MkSGMLDataToken* nameToken) {
  // The name is folded before it is read, as the declaration's was, or the lookup could miss a
  // declared entity.
  FoldCase(nameToken, kFoldEntity);
  const std::string name = StringOf(nameToken);
  // A declared entity wins over a predefined text of the same name.
  if (MkEntity* found = FindEntity(name, MkEntity::kKindGeneral)) return found;
  const char* text = PredefinedText(name);
  if (!text) {
    ReportErrorWithArgs(MkContentError::kUndefinedEntity, nameToken, UndefinedEntitySeverity(), {name});
    if (MkEntity* fallback = FindDefaultEntity()) {
      ReportErrorWithArgs(MkContentError::kDefaultEntityUsed, nameToken, MkSeverity::kWarning, {name});
      // The reference is written back by its entity's name: under the default's own name
      // ("#DEFAULT") a save would write a character reference that no longer reads. A copy of
      // the default under the name the file gave stands in.
      MkOwner<MkEntity> copy = MkAdopt(fallback->Clone());
      if (!copy) return fallback;
      copy->Rename(new MkHandle(std::string_view(name)));
      MkEntity* named = AddSupplied(std::move(copy), name);
      return named ? named : fallback;
    }
    text = kUndefinedText;
  }
  return AddSupplied(MkMake<MkShorthand>(MkEntity::kKindGeneral, new MkHandle(std::string_view(name)),
                                         new MkHandle(std::string_view(text)), MkEntity::kTypeShorthand,
                                         reinterpret_cast<std::intptr_t>(GetDefinitions())),
                     name);
}

MkEntity* MkXGeneralEntRef::AddSupplied(MkOwner<MkEntity> entity, const std::string& name) {
  MkEntityListMgr* entities = GetEntityListMgr();
  if (!entities) return nullptr;
  // The end of the prolog drops a document set left empty, and the current set with it.
  if (!entities->GetCurrentEntitySet()) {
    if (MkDocEntSet* sets = entities->GetDocEntSet()) {
      MkHandle setName{std::string_view(kSuppliedSetName)};
      entities->SetCurrentEntitySet(sets->SetAt(sets->PositionOfSetOrAdd(&setName)));
    }
  }
  // Ownership moves on the next line, so the address is kept just for comparison. The entity is
  // returned only if a lookup by name finds this very object; if another answers to the name, or
  // none does, the result is null.
  MkEntity* made = entity.get();
  entities->AddEntity(std::move(entity));
  return FindEntity(name, MkEntity::kKindGeneral) == made ? made : nullptr;
}

// Spells the name as MkXEntityDecl::GeneralEntityName stores it, delimiter first and then the
// reserved word. Without the reserved word there is nothing to look for.
MkEntity* MkXGeneralEntRef::FindDefaultEntity() {
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  if (!syntax) return nullptr;
  std::string name;
  if (MkHandle* rni = syntax->GetDelimiterString(MkDelimRole::kRni); rni && rni->GetText()) name += *rni->GetText();
  const MkHandle* word = syntax->GetReservedWord(static_cast<std::int16_t>(MkReservedName::kDefault));
  if (!word || !word->GetText()) return nullptr;
  name += *word->GetText();
  return FindEntity(name, MkEntity::kKindGeneral);
}

void MkXGeneralEntRef::DoXCheck() {
  // Inside a literal the literal's own check reads the reference.
  if (InLiteral()) return;
  MkSGMLDataToken* nameToken = FindFirst(GetTokenTree(), kNameCode);
  if (!nameToken) return;
  // With no open unit there is nothing to hang the reference on, so the error is reported and no
  // entity is looked up or supplied.
  if (!CurrentUnit()) {
    ReportErrorAtToken(MkContentError::kDataOutsideElement, nameToken, WellFormednessSeverity());
    ReleaseTokens();
    return;
  }
  m_entity = FindOrSupplyEntity(nameToken);
  const std::int32_t type = m_entity ? m_entity->GetEntityType() : 0;
  // XML names an unparsed entity only in an ENTITY attribute, never by a reference.
  if (auto* external = vcast<MkExternalEntity>(m_entity);
      InXML() && external && external->GetDataKind() == MkExternalEntity::kDataNData) {
    ReportErrorWithArgs(MkContentError::kUnparsedEntityRef, nameToken, MkSeverity::kFatal, {StringOf(nameToken)});
    return;
  }
  if (type == MkEntity::kTypeShorthand || type == MkEntity::kTypeSData) {
    AddTextReference();
  } else if (type == MkEntity::kTypeExternal) {
    AddFileReference();
  }
  ReleaseTokens();
}

void MkXGeneralEntRef::AddTextReference() {
  MkDataDSU* unit = CurrentUnit();
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  if (!unit || !m_entity) return;
  const std::int32_t type = ContentTypeOf(definition);
  if (type == MkContentType::kModelGroup) {
    MkHandle* text = m_entity->GetText();
    const std::string* chars = text ? text->GetText() : nullptr;
    MkDocSyntaxMgr* syntax = GetSyntaxMgr();
    // Element content takes a text reference only if the text is separators throughout. A text of
    // two spaces passes the loop and the reference is added below; "<b/>" stops at its first
    // character and, in XML, is read in place instead.
    for (std::size_t i = 0; chars && syntax && i < chars->size(); ++i) {
      if (syntax->IsSeparatorChar(static_cast<std::uint8_t>((*chars)[i]))) continue;
      // XML reads the entity's text where the reference stands: its elements join the tree
      // there (the reference itself is not kept), and text among them is refused as any text
      // in element content is.
      if (InXML()) {
        // No scratch element is passed, so what the text holds goes into the current unit.
        ReadInPlace(nullptr);
        return;
      }
      ReportErrorWithArgs(MkContentError::kDataInElementContent, GetTokenTree(), MkSeverity::kFatal,
                          {ElementNameOf(definition), GetContextText()});
      return;
    }
  } else if (type != MkContentType::kPCData && type != MkContentType::kRCData && type != MkContentType::kMixed &&
             type != MkContentType::kUndeclared && type != MkContentType::kMixedGroup) {
    ReportErrorWithArgs(MkContentError::kNoTextHolder, GetTokenTree(), MkSeverity::kFatal,
                        {ElementNameOf(definition), GetContextText()});
    return;
  }
  unit->AppendRefItem(MkItemCode::kInternalRef,
                      MkAdopt<MkSharedData, MkEnd::DeleteSelf>(new MkSHRef(
                          m_entity->GetDeclName(), MkEntity::kKindGeneral, unit,
                          reinterpret_cast<std::intptr_t>(GetDefinitions()))));
  // The tree keeps the reference; XML still reads its text as content, for its faults alone.
  // The five predefined entities stand for their character.
  if (InXML() && TextHoldsMarkup() && !PredefinedText(StringOf(FindFirst(GetTokenTree(), kNameCode)))) {
    // The scratch element below gets this element's definition, so the text is judged as content
    // of the same element while the tree stays as it is. An entity whose text the context has
    // already read is not read again.
    MkDataDSU* element = ElementUnitOf(unit);
    if (GetDocContext() && !GetDocContext()->WasEntityTextRead(m_entity) && element) {
      ReadInPlace(MkAdopt(new MkDataDSU(MkUnitKind::kElement, element->GetDefinition(), nullptr)));
    }
  }
}

// Looks for the characters that make a second reading worthwhile: "<" and "&", which begin markup,
// and "]]>", which XML does not allow in character data. A text such as "a > b" holds none of them
// and is left alone.
bool MkXGeneralEntRef::TextHoldsMarkup() const {
  MkHandle* text = m_entity ? m_entity->GetText() : nullptr;
  const std::string* chars = text ? text->GetText() : nullptr;
  return chars && (chars->find_first_of("<&") != std::string::npos || chars->find("]]>") != std::string::npos);
}

void MkXGeneralEntRef::ReadInPlace(MkOwner<MkDataDSU> scratch) {
  MkEntityMgr* entities = GetEntityMgr();
  MkHandle* declared = m_entity ? m_entity->GetDeclName() : nullptr;
  if (!entities || !declared) return;
  const std::string name = declared->GetText() ? *declared->GetText() : std::string();
  MkHandle* held = entities->HoldName(name);
  auto reference = MkAdopt<MkRef>(new MkSHRef(held, MkEntity::kKindGeneral, nullptr,
                                              reinterpret_cast<std::intptr_t>(GetDefinitions())));
  // The last opened entry is noted before the push, so that afterwards a new entry can be told
  // from an old one.
  MkEntityEntry* before = entities->GetLastOpened();
  const std::int32_t result = PushReference(std::move(reference), 0);
  ReportRefusal(result, name);
  // Text read here once before the parse backed up over it is not read into a new entry.
  MkEntityEntry* entry = entities->GetLastOpened();
  // The context is told of the text only if the stack opened it, in a new entry, and that entry is
  // the one now being read.
  if (result != MkEntityMgr::kOpened || entry == before || entry != entities->GetCurrentEntry()) return;
  if (MkDocParseContext* context = GetDocContext()) {
    MkDocParseContext::EntityText text;
    text.entry = entry;
    text.entity = m_entity;
    text.name = name;
    // This is the unit that was open at the reference, kept apart from the unit the text is read
    // into. The two are the same when there is no scratch element.
    text.resume = CurrentUnit();
    // The pointer is taken before the next line moves the scratch element away. MkXEndTagXML
    // compares the open element with this unit to refuse an end tag that would close it.
    text.unit = scratch ? scratch.get() : text.resume;
    text.scratch = std::move(scratch);
    context->BeginEntityText(std::move(text));
  }
}

void MkXGeneralEntRef::AddFileReference() {
  MkDataDSU* unit = CurrentUnit();
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  if (!unit || !m_entity) return;
  const std::int32_t type = ContentTypeOf(definition);
  // Unlike a text reference, a file reference is accepted in element content without a look at
  // what the entity holds; it is recorded here and not read.
  if (type != MkContentType::kPCData && type != MkContentType::kRCData && type != MkContentType::kModelGroup &&
      type != MkContentType::kMixed && type != MkContentType::kUndeclared && type != MkContentType::kMixedGroup) {
    ReportErrorWithArgs(MkContentError::kFileRefRefused, GetTokenTree(), MkSeverity::kFatal,
                        {StringOf(FindFirst(GetTokenTree(), kNameCode)), GetContextText()});
    return;
  }
  unit->AppendRefItem(MkItemCode::kFileRef,
                      MkAdopt<MkSharedData, MkEnd::DeleteSelf>(new MkFileRef(
                          m_entity->GetDeclName(), MkEntity::kKindGeneral, unit,
                          reinterpret_cast<std::intptr_t>(GetDefinitions()))));
}
