/*
 * Prepares the parse of an XML document or fragment and checks how entity texts end inside
 * content. SetUpCoordination makes the recognition modes in m_xmlModes; CreateLanguageManagers
 * hands that same object to the syntax manager, and NotifySetUp binds the syntax's delimiters to
 * it. A whole document gets its own syntax and the predefined entities, while a fragment reads
 * with the syntax its definitions already hold. BeginInstance settles the document type flag, and
 * EntityClosed reports text that ends inside markup or leaves an element open.
 */
#include "parser/MkParseMgrXML.h"

#include "parser/MkXMLPredefinedEntities.h"

#include <utility>

#include "dtd/MkDTDText.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkClause.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesXML.h"

VK_DEFINE_CLASS(MkParseMgrXML, MkParseMgrML)

namespace {
// The production of content, whose items an entity's text read in content ends between.
constexpr std::int32_t kContentProduction = 24;
}  // namespace

void MkParseMgrXML::Init() {
  MkParseMgrML::Init();
  // Modes left from an earlier parse go, and the flag stays 1 until BeginInstance works it out
  // from the declarations.
  m_xmlModes.reset();
  m_docType = 1;
}

void MkParseMgrXML::Destroy() {
  // The base is torn down first, while the modes it was handed as a plain pointer still exist.
  MkParseMgrML::Destroy();
  m_xmlModes.reset();
}

void MkParseMgrXML::SetUpCoordination() {
  MkParseMgrML::SetUpCoordination();
  m_docType = 1;
  m_xmlModes = MkMake<MkRecogModesXML>(GetCoordinator());
  // The first mode and the role it is pushed with depend on where reading starts: content for a
  // fragment, the prolog for a whole document.
  if (IsFragment()) {
    m_xmlModes->PushMode(MkRecogModesXML::kContent, MkDelimRole::kTagc, -1);
  } else {
    m_xmlModes->PushMode(MkRecogModesXML::kProlog, MkDelimRole::kMdo, -1);
  }
  // The base gets a plain pointer; m_xmlModes stays the owner.
  SetRecogModes(m_xmlModes.get());
}

void MkParseMgrXML::CreateLanguageManagers() {
  MkEddInfo* definitions = GetDefinitions();
  MkDocSyntaxMgrXML* syntax = nullptr;
  if (!IsFragment()) {
    syntax = Register(MkMake<MkDocSyntaxMgrXML>(nullptr, this, definitions, GetAdministrator()));
    // Storing the syntax in the definitions is what lets a fragment with the same definitions pick
    // it up in the other branch.
    if (definitions) definitions->SetDocSyntax(MkAdopt(syntax->GetDocSyntax()));
  } else {
    syntax = Register(MkMake<MkDocSyntaxMgrXML>(this, definitions ? definitions->GetDocSyntax() : nullptr,
                                                GetAdministrator()));
  }
  syntax->SetRecogModes(m_xmlModes.get());
  CreateAttributeAndNotationMgrs(syntax);
  if (!IsFragment()) AddPredefinedEntities();
}

void MkParseMgrXML::AddPredefinedEntities() {
  MkEntityListMgr* entities = GetEntityListMgr();
  if (!entities) return;
  for (const auto& pair : MkXMLPredefined::kEntities) {
    // The pair gives the entity's two strings, and the last argument carries the address of the
    // definitions as an integer.
    auto entity = MkMake<MkShorthand>(MkEntity::kKindGeneral, new MkHandle(pair[0]), new MkHandle(pair[1]),
                                      std::int32_t{2}, reinterpret_cast<std::intptr_t>(GetDefinitions()));
    entities->AddEntityToSet(1, std::move(entity));
  }
}

void MkParseMgrXML::NotifySetUp() {
  MkParseMgrML::NotifySetUp();
  auto* syntax = vcast<MkDocSyntaxMgr>(FindDocControl(MkParseControl::kDocSyntaxMgr));
  // Without modes or a syntax manager no delimiters are bound and the set-up goes on.
  if (m_xmlModes && syntax) m_xmlModes->BindDelimiters(syntax->GetDelimiters());
}

void MkParseMgrXML::BeginInstance() {
  MkParseMgrML::BeginInstance();
  MkEddInfo* definitions = GetDefinitions();
  MkDTDText* text = definitions ? definitions->GetDTDText() : nullptr;
  MkHandle* first = text ? text->GetPart(1) : nullptr;
  // A declaration whose subsets declare no element names no document element: no DTD then.
  MkExceptionSet* elements = definitions ? definitions->GetElementSet() : nullptr;
  const bool rooted = elements && elements->GetRootElementId() != kMkUnset;
  // Replaces the 1 set earlier. Missing definitions, an empty first part or an unset root each
  // give 0.
  m_docType = first && first->Length() > 0 && rooted ? 1 : 0;
}

// Acts only while the context is inside an entity's text; EndEntityText then fills in the entity's
// name and what it left open. A text such as "<b>x" leaves b open and so reaches the second error,
// even when it ends between two items.
void MkParseMgrXML::EntityClosed(MkEntityEntry* entry, MkClause* closer) {
  MkDocParseContext* context = GetDocParseContext();
  if (!context || !context->InEntityText()) return;
  std::string open;
  std::string name;
  if (!context->EndEntityText(entry, open, name)) return;
  // Content's own group, or one of its items (text, the end of the entity), meets the end
  // between two items; any other clause, or content in another mode than its own (a CDATA
  // section), inside markup.
  MkClause* parent = closer ? closer->GetParentClause() : nullptr;
  // A null closer counts as an end inside markup, so it leads to the fatal error.
  const bool betweenItems = closer &&
                            (closer->GetClauseId() == kContentProduction ||
                             (parent && parent->GetClauseId() == kContentProduction)) &&
                            m_xmlModes && m_xmlModes->CurrentMode() == MkRecogModesXML::kContent;
  MkEntityMgr* stack = GetEntityMgr();
  const std::int32_t position = stack ? stack->GetPosition() : 0;
  if (!betweenItems) {
    FailParse(MkMake<MkSGMLErr>(MkSeverity::kFatal, MkReportType::kLocated, MkContentError::kEntityEndsInMarkup,
                                position, std::vector<std::string>{name}, this));
  }
  if (!open.empty()) {
    FailParse(MkMake<MkSGMLErr>(MkSeverity::kFatal, MkReportType::kLocated, MkContentError::kEntityElementOpen,
                                position, std::vector<std::string>{open, name}, this));
  }
}
