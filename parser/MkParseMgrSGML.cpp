/*
 * Adds the SGML side of a markup parse: recognition modes, a document syntax manager, short
 * reference maps and an end tag check. The modes are made with the coordination, handed to the
 * syntax manager, bound to its delimiters once set-up is announced, and given the context when the
 * instance begins. A fragment works on the syntax its definitions already hold.
 */
#include "parser/MkParseMgrSGML.h"

#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkShortRefSet.h"
#include "foundation/managers/MkShortRefMgr.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseCodes.h"
#include "parser/MkXEndTagSGML.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkDocSyntaxMgrSGML.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesSGML.h"

VK_DEFINE_CLASS(MkParseMgrSGML, MkParseMgrML)

void MkParseMgrSGML::Init() {
  MkParseMgrML::Init();
  m_sgmlModes.reset();
  m_shortRefs = nullptr;
}

void MkParseMgrSGML::Destroy() {
  MkParseMgrML::Destroy();
  m_sgmlModes.reset();
}

void MkParseMgrSGML::SetUpCoordination() {
  MkParseMgrML::SetUpCoordination();
  // The modes take the coordinator, so the base call comes first. This object owns them; the base
  // and the syntax manager get plain pointers.
  m_sgmlModes = MkMake<MkRecogModesSGML>(GetCoordinator());
  if (IsFragment()) m_sgmlModes->PushMode(0, MkDelimRole::kTagc, -1);
  SetRecogModes(m_sgmlModes.get());
}

void MkParseMgrSGML::CreateLanguageManagers() {
  MkEddInfo* definitions = GetDefinitions();
  MkDocSyntaxMgrSGML* syntax = nullptr;
  if (!IsFragment()) {
    syntax = Register(MkMake<MkDocSyntaxMgrSGML>(nullptr, this, definitions, GetAdministrator()));
    // Ownership of the new syntax passes to the definitions.
    if (definitions) definitions->SetDocSyntax(MkAdopt(syntax->GetDocSyntax()));
  } else {
    syntax = Register(MkMake<MkDocSyntaxMgrSGML>(this, definitions ? definitions->GetDocSyntax() : nullptr,
                                                GetAdministrator()));
  }
  syntax->SetRecogModes(m_sgmlModes.get());
  CreateAttributeAndNotationMgrs(syntax);
  // A fragment's DTD keeps the maps its own parse made.
  if (!IsFragment()) {
    auto shortRefs = MkMake<MkShortRefMgr>();
    GetAdministrator()->AddClient(MkShortRefMgr::kControlType, shortRefs.get());
    m_shortRefs = Register(std::move(shortRefs));
  }
}

void MkParseMgrSGML::BuildDocumentRoot() {
  MkEddInfo* definitions = GetDefinitions();
  // Maps move only into definitions that have none, so an existing set is never replaced. For a
  // fragment m_shortRefs stays null and nothing moves.
  if (m_shortRefs && definitions && !definitions->GetShortRefs() && m_shortRefs->GetShortRefs())
    definitions->SetShortRefs(m_shortRefs->TakeShortRefs());
  MkParseMgrML::BuildDocumentRoot();
}

MkOwner<MkXEndTag> MkParseMgrSGML::NewEndTagCheck() {
  return MkMake<MkXEndTagSGML>();
}

void MkParseMgrSGML::NotifySetUp() {
  MkParseMgrML::NotifySetUp();
  auto* syntax = vcast<MkDocSyntaxMgr>(FindDocControl(MkParseControl::kDocSyntaxMgr));
  // The modes are made before the syntax manager exists, so their delimiters can be bound only
  // after the definitions are created.
  if (m_sgmlModes && syntax) m_sgmlModes->BindDelimiters(syntax->GetDelimiters());
  // A fragment has no prolog, and so nothing that would announce its instance: it begins
  // with the parse, in the place the request names.
  if (IsFragment() && !GetDocParseContext()) BeginInstance();
}


void MkParseMgrSGML::BeginInstance() {
  MkParseMgrML::BeginInstance();
  // The base call has just replaced the context; without this the modes would not know the new
  // one.
  if (m_sgmlModes) m_sgmlModes->SetContext(GetDocParseContext());
}
