/*
 * Holds what tag checks share: reading the name, finding the element id, judging whether content
 * is complete, closing the current element and building the error reports. Callers save the
 * context before they open or close anything, and read the name before the id, because reports
 * take their position from the name token and their closer text from the stored name. Closing an
 * element means moving the parse context to the enclosing one; the unit stays in the tree.
 */
#include "parser/MkXTag.h"

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vsentinel.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkMLFeatures.h"

VK_DEFINE_CLASS(MkXTag, MkXxMarkup)

void MkXTag::Init() {
  MkXxMarkup::Init();
  m_name.clear();
  m_elementId = 0;
  // The token and the saved unit and definition are plain pointers, so they are reset to keep a
  // new use from reading those of an earlier tag.
  m_nameToken = nullptr;
  m_savedUnit = nullptr;
  m_savedDefinition = nullptr;
}

bool MkXTag::IsUndeclaredType(std::int32_t type) { return type == kUndeclaredType || type == kMkUnset || type == 0; }

// Answers one of two questions. With a child, it tells whether all that must stand before that
// child is there; without one, whether the unit could end now. Content types without a model to
// satisfy, and a missing unit or definition, count as complete.
bool MkXTag::ContentComplete(MkDataDSU* unit, MkDataDSU* child) {
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  const std::int32_t type = definition ? definition->GetContentType() : 0;
  if (type != MkContentType::kModelGroup && type != MkContentType::kMixed && type != MkContentType::kMixedGroup)
    return true;
  if (child) {
    // The members of an and-group come in any order: none is missing before another.
    if (definition->GetConnector() == MkConnector::kAllOf) return true;
    while (child && child->GetKind() != MkUnitKind::kElement) child = vcast<MkDataDSU>(child->GetParent());
    return !child || unit->CheckContentModel(child);
  }
  MkDataDSU* last = unit->LastElementChild(MkUnitKind::kElement);
  MkDataDSU* start = last ? vcast<MkDataDSU>(last->GetParent()) : unit;
  // The climb starts at the group holding the last element and ends at the unit, checking each
  // level. In (a, (b, c)) with a and b present, the inner group fails for want of c, although the
  // outer one has both its members.
  for (MkDataDSU* at = start; at; at = vcast<MkDataDSU>(at->GetParent())) {
    if (!at->CheckContentModel(nullptr)) return false;
    if (at == unit) break;
  }
  return true;
}

std::int32_t MkXTag::ElementIdOf(const std::string& name) {
  MkEddInfo* definitions = GetDefinitions();
  if (!definitions) return 0;
  MkHandle handle{std::string_view(name)};
  MkElement* element = definitions->FindOrAddElement(&handle);
  if (!element) return 0;
  // The lookup adds a name it does not know, so a missing declaration shows in the content type
  // and not as a null element. The id is returned even after the report, which lets the caller
  // carry on.
  if (IsUndeclaredType(element->GetContentType()))
    ReportErrorWithArgs(MkContentError::kUndeclaredElement, m_nameToken, MkSeverity::kFatal, {name, GetContextText()});
  return element->GetElementId();
}

std::string MkXTag::GetTagName() {
  m_nameToken = FindFirst(GetTokenTree(), kNameCode);
  m_name.clear();
  if (!m_nameToken) return m_name;
  // Folding works on the token, so text wanted as it was written has to be taken before this call.
  FoldCase(m_nameToken, kFoldGeneral);
  m_name = StringOf(m_nameToken);
  return m_name;
}

void MkXTag::CloseCurrent() {
  MkDocParseContext* context = GetDocContext();
  if (!context) return;
  MkDataDSU* current = CurrentUnit();
  MkDataDSU* enclosing = current ? current->EnclosingElement() : nullptr;
  if (enclosing) {
    context->SetUnit(enclosing, GetContext());
    return;
  }
  MkParseMgr* manager = GetContext();
  if (manager && manager->IsFragment()) {
    // Back at the start definition with no unit open, the next element of the fragment can be
    // placed beside this one.
    context->Set(manager->GetStartDefinition(), nullptr, 0, manager);
    return;
  }
  // With neither unit nor definition set, a further start tag is treated as a document element.
  context->Set(nullptr, nullptr, 0, manager);
}

void MkXTag::SaveContext() {
  m_savedUnit = CurrentUnit();
  m_savedDefinition = CurrentDefinition();
}

std::vector<std::string> MkXTag::ElementStartArguments(MkDataDSU* unit, const std::string& closer) {
  MkDataDSU* last = unit ? unit->LastElementChild(MkUnitKind::kElement) : nullptr;
  // The second argument says where the content stopped: at the last child element, or at the start
  // of the unit if it has none.
  std::string second = last ? ElementNameOf(last->GetDefinition())
                            : std::string(kStartOfElementText) + ElementNameOf(unit ? unit->GetDefinition() : nullptr);
  return {MakeContextText(unit), second, closer};
}

void MkXTag::NoteElementStart(MkDataDSU* unit) {
  ReportError(MkContentError::kIncompleteContent, TagPosition(), MkSeverity::kFatal,
              ElementStartArguments(unit, m_name));
}

std::int32_t MkXTag::TagPosition() const {
  // Falls back from the name to the whole tag, and to position 1 when there are no tokens.
  MkSGMLDataToken* token = m_nameToken ? m_nameToken : GetTokenTree();
  return token ? token->GetStart() : 1;
}

bool MkXTag::MayOmitEndTag(MkDataDSU* unit) {
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  // A group has no end tag of its own, so there is nothing to require. The same holds for an EMPTY
  // element below.
  if (!definition || !definition->IsNamed()) return true;
  MkElement* element = definition->GetDefinition();
  if (!element || element->GetContentType() == MkContentType::kEmpty) return true;
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  // With OMITTAG off no end tag may be left out, whatever the element's declaration allows, so
  // this is asked before the declaration.
  if (syntax && !syntax->GetFeature(MkMLFeatures::kOMITTAG)) return false;
  return element->IsEndTagOmissible() != 0;
}

void MkXTag::NoteEndTagMissing(MkDataDSU* unit, std::int32_t position) {
  ReportError(MkDeclError::kMissingPart, position, MkSeverity::kFatal,
              {kEndTagOfText + MakeContextText(unit)});
}

std::int32_t MkXTag::UnclosedTagEnd() {
  MkSGMLDataToken* tag = GetTokenTree();
  if (!tag) return 0;
  // The close is the tag's last token.
  MkSGMLDataToken* last = tag;
  while (last->ChildCount() > 0) last = last->ChildToken(last->ChildCount());
  // A tag token without children is its own last token and does not count as closed.
  if (last != tag && (last->GetCode() == MkDelimRole::kTagc || last->GetCode() == MkDelimRole::kNet)) return 0;
  // The position just behind the tag: a start of 10 and a length of 5 give 15.
  return tag->GetStart() + tag->GetLength();
}

void MkXTag::ReportTagUnclosed(std::int32_t position) {
  MkDocSyntaxMgr* syntax = GetSyntaxMgr();
  // The owner takes over the returned handle, so the text pointer is good only while it lives.
  // Without a syntax manager the report carries an empty name.
  MkOwner<MkHandle> name(syntax ? syntax->GetProductionName(MkDelimRole::kTagc) : nullptr);
  const std::string* text = name ? name->GetText() : nullptr;
  ReportError(MkDeclError::kMissingPart, position, MkSeverity::kFatal, {text ? *text : std::string()});
}
