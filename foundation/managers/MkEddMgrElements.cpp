// The element-definition manager's new-element and alias dialogs: adding an element to the
// definitions (and an instance of it to the document), and the aliases that the views show.
#include "foundation/tree/MkContentCodes.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkStyleQueries.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/managers/MkActiveContext.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"

namespace {

// The one number has two uses here: AddElementFromDialog returns it when no element was added, and
// an element whose content type equals it has no type yet, so the dialog's choice is taken.
constexpr std::int32_t kNothingMade = 777;
constexpr std::int16_t kValidName = MkDocSyntaxMgr::kValid;

// Set while one manager tells the others of the definitions that their aliases changed: their
// 1352 then reloads an open alias dialog and opens none.
bool g_aliasesChanged = false;

// By the document's syntax; a document read without one (a stored binary document) by the XML
// syntax's rules, which the definitions take in that case too, rather than refusing every name.
bool IsValidName(MkManager* documentId, MkHandle* name) {
  MkDocumentServices* document = MkDocumentServices::Of(documentId);
  MkDocSyntaxMgr* syntax = document ? document->GetDocSyntaxMgr() : nullptr;
  // A syntax manager alone is not enough: without a syntax behind it the check falls through to
  // the XML rules below.
  if (syntax && syntax->GetDocSyntax()) return syntax->CheckName(name, 1) == kValidName;
  // Both objects live on the stack for this one check. The syntax is declared first because the
  // manager is given its address, so it must be destroyed last.
  MkDocSyntaxXML xml(0);
  MkDocSyntaxMgrXML fallback(nullptr, &xml, nullptr);
  return fallback.CheckName(name, 1) == kValidName;
}

// For these commands AddElementFromDialog leaves the diagram alone, and AddAndInsertElement
// rebuilds it once the edit manager has had the command.
bool IsInsertCommand(std::int32_t command) {
  return command == MkEddCmd::kNlAddChildInsert || command == MkEddCmd::kNlAddBeforeInsert ||
         command == MkEddCmd::kNlAddAfterInsert;
}

// A child goes into the current node's own model. The other add commands place the element beside
// the current node, which means in the model of the named node that encloses it.
bool IsChildCommand(std::int32_t command) {
  return command == MkEddCmd::kNlAddChild || command == MkEddCmd::kNlAddChildInsert;
}

}  // namespace

void MkEddMgr::OpenNewElementDialogCommand(std::int32_t) {
  OpenNewElementDialog();
}

// The manager keeps one such dialog. While it exists, a second request brings it forward and does
// not refill its list.
void MkEddMgr::OpenNewElementDialog() {
  if (m_elementDialog) {
    m_elementDialog->Show();
    m_elementDialog->Raise();
    return;
  }
  m_elementDialog.reset(MkDefinitionDialogs::Installed().NewElementDialog(GetId(), this));
  if (!m_elementDialog) {
    TellWindowNotBuilt(MkEddCmd::kCreateEl);
    return;
  }
  if (m_definitions) {
    // The list must be built before it is fetched, so that the dialog is given the elements as
    // they are now.
    m_definitions->BuildNamedElements();
    m_elementDialog->SetElementList(m_definitions->GetNamedElements());
  }
  m_elementDialog->Show();
}

void MkEddMgr::CloseNewElementDialog(std::int32_t) {
  if (m_elementDialog) m_elementDialog->Close();
}

void MkEddMgr::AddFromDialog(std::int32_t command) {
  // A bad name is therefore answered twice: with the message shown by AddElementFromDialog and
  // with the refusal here.
  if (!m_elementDialog || AddElementFromDialog(command) == kNothingMade) RefuseCommand(command);
}

void MkEddMgr::AddAndInsert(std::int32_t command) {
  if (!m_elementDialog) {
    RefuseCommand(command);
    return;
  }
  AddAndInsertElement(command);
}

bool MkEddMgr::CanAddAt(std::int32_t command) const {
  MkEddData* current = m_current;
  // Only a DTD without a root takes an element with nowhere to go: as its root.
  if (!current) return m_root == nullptr;
  // With an EMPTY element current, a child is refused, yet an element before or after it is still
  // possible as long as a named node encloses it.
  if (IsChildCommand(command)) return current->GetContentType() != MkContentType::kEmpty;
  return current->EnclosingNamedNode() != nullptr;
}

std::int32_t MkEddMgr::AddElementFromDialog(std::int32_t command) {
  if (!m_elementDialog || !m_definitions) return kNothingMade;
  // The dialog hands over ownership of the name, so each return below frees it.
  MkOwner<MkHandle> name = MkAdopt(m_elementDialog->GetName());
  if (!name) return kNothingMade;
  if (!IsValidName(GetId(), name.get())) {
    MkShowResourceMessage(kBadNameList, kBadNameEntry);
    return kNothingMade;
  }
  // Refused before anything is made, so a wrong button leaves no stray element behind.
  if (!CanAddAt(command)) return kNothingMade;

  // A name already defined gives back the existing element, so one element can be placed in
  // several models. Its type is read before anything is set, to tell a fresh element from a
  // defined one.
  MkElement* element = m_definitions->FindOrAddElement(name.get());
  if (!element) return kNothingMade;
  std::int32_t id = element->GetElementId();
  std::int32_t type = element->GetContentType();
  std::int32_t chosen = m_elementDialog->GetContentType();
  std::int32_t connector = m_elementDialog->GetConnector();
  // A defined element keeps its type, whatever the dialog says. A different choice brings a
  // message but does not stop the addition. Choosing kPCData for an element that is kMixed passes
  // silently, while choosing kMixed for one that is kPCData gives the message.
  if (type == kNothingMade) {
    element->SetContentType(chosen);
  } else if (type != chosen && !(chosen == MkContentType::kPCData && type == MkContentType::kMixed)) {
    MkShowMessage(kRedefineText);
  }

  MkEddData* parent = m_current;
  // The parent stays null only when there is no current node, which CanAddAt allowed because the
  // DTD has no root.
  if (parent && !IsChildCommand(command)) parent = parent->EnclosingNamedNode();
  // The dialog's list notification is off just while the model changes. A return added between the
  // two calls would leave it off.
  m_elementDialog->SetListNotify(0);
  m_definitions->AddChildToModel(parent, element, connector);
  m_elementDialog->SetListNotify(1);

  // Connect is expected to pick up the root that the addition made, hence the second test of
  // m_root before the context is told.
  if (!m_root) {
    Connect();
    // The root is new: it becomes current whether or not the first-time set was spent.
    m_rootTaken = true;
    if (m_root && m_context) m_context->SetDefinition(m_root, nullptr);
    PassToEditMgr(kEditRootMade);
    m_elementDialog->UpdateAddLabel();
  } else {
    m_elementDialog->UpdateButtons();
  }
  if (!IsInsertCommand(command)) RebuildDiagram();
  return id;
}

void MkEddMgr::AddAndInsertElement(std::int32_t command) {
  // Read before the addition: a first root is made current through the context, which can change
  // m_current.
  MkEddData* current = m_current;
  if (current && command == MkEddCmd::kNlAddChildInsert &&
      current->GetContentType() == MkContentType::kEmpty) {
    RefuseCommand(command);
    return;
  }
  std::int32_t id = AddElementFromDialog(command);
  if (id == kNothingMade) {
    RefuseCommand(command);
    return;
  }
  // The target is the node whose model took the element: the current node for a child, the
  // enclosing named node for before and after. It has to match the parent chosen in
  // AddElementFromDialog, or the search below looks in the wrong model.
  MkEddData* target = current;
  if (current && !IsChildCommand(command)) {
    target = current->EnclosingNamedNode();
  } else {
    command = MkEddCmd::kNlAddChildInsert;
  }
  if (!target) {
    RefuseCommand(command);
    return;
  }
  // Where the element may occur in the target's model, through its anonymous groups.
  MkNode* position = target->FindElementInModel(id, 0, 1, 1);
  // When the search of the model finds no place, a direct child with that element id will do.
  if (!position) position = target->ChildByElementId(id);
  if (!position || !m_editMgr) {
    RefuseCommand(command);
    return;
  }
  m_editMgr->Machine(command, MkMake<MkMachineData>(static_cast<vinstance*>(position)));
  RebuildDiagram();
}

void MkEddMgr::CreateAlias(std::int32_t command) {
  // With the flag set, another manager's ApplyAliases is the caller. Either way the views are
  // refreshed and the edit manager gets kUaApply, not the command that came in, just as when the
  // aliases are applied here.
  if (g_aliasesChanged) {
    if (m_aliasDialog) m_aliasDialog->Notify(command);
  } else {
    OpenAliasDialog();
    if (!m_aliasDialog) return;
  }
  RefreshDiagram();
  PassToEditMgr(MkEddCmd::kUaApply);
}

void MkEddMgr::OpenAliasDialog() {
  if (m_aliasDialog) {
    // An open dialog reloads before it comes forward, because the definitions may have changed
    // since it was made.
    m_aliasDialog->Notify(MkEddCmd::kCreateAlias);
    m_aliasDialog->Show();
    m_aliasDialog->Raise();
  } else {
    MkIList* elements = nullptr;
    if (m_definitions) {
      m_definitions->BuildNamedElements();
      elements = m_definitions->GetNamedElements();
    }
    m_aliasDialog.reset(MkDefinitionDialogs::Installed().NewAliasDialog(GetId(), this, elements));
    if (!m_aliasDialog) {
      TellWindowNotBuilt(MkEddCmd::kCreateAlias);
      return;
    }
    m_aliasDialog->Show();
  }
  // Reached for a new dialog and for one already open, but not when none could be made.
  MkShellQueries::Installed().SetCommandTarget(this);
}

void MkEddMgr::ApplyAliases(std::int32_t command) {
  if (m_aliasDialog) m_aliasDialog->Notify(command);
  SetAliasMode(1);
  RefreshDiagram();
  PassToEditMgr(command);
  // A manager reached through the broadcast below must not start one of its own, or the managers
  // would keep telling each other.
  if (!m_definitions || g_aliasesChanged) return;
  // The flag is shared by all managers and must be down again once the call returns; otherwise a
  // later request for the alias dialog would open none.
  g_aliasesChanged = true;
  m_definitions->MachineToClients(this, MkEddCmd::kCreateAlias);
  g_aliasesChanged = false;
}

void MkEddMgr::SetTitle(MkHandle* title) {
  if (m_elementDialog) m_elementDialog->SetTitle(title);
  if (m_aliasDialog) m_aliasDialog->SetTitle(title);
  if (m_elementPage) m_elementPage->SetTitle(title);
  if (m_doctypePage) m_doctypePage->SetTitle(title);
  if (m_formatSet) m_formatSet->SetTitle(title);
  // The local styles control works on the style match table, so it is given the title only while
  // that table exists.
  if (GetStyleMatchTable() && m_localStyles) m_localStyles->SetTitle(title);
  SetWindowTitle(title);
}

MkHandle* MkEddMgr::GetDoctypeComment() {
  return m_definitions ? m_definitions->GetDoctypeText() : nullptr;
}

MkBasicData* MkEddMgr::GetEddInfoReference() {
  if (!m_definitions) return nullptr;
  // The auxiliary value takes precedence, and the auxiliary object is used only when there is no
  // value.
  MkBasicData* second = m_definitions->GetAuxValue();
  return second ? second : m_definitions->GetAuxObject();
}

MkStyle* MkEddMgr::StyleForElement(std::int32_t elementId) {
  // A missing table and an element without an entry both come out as kNoStyle, and so as null.
  const std::int32_t style = GetStyleMatchTable() ? GetStyleMatchTable()->StyleFor(elementId) : MkStyleMatchTable::kNoStyle;
  return style == MkStyleMatchTable::kNoStyle ? nullptr : MkStyleQueries::Installed().StyleWithId(style);
}

MkStyle* MkEddMgr::StyleForNode(MkEddData* node) {
  if (!node) return nullptr;
  // The table's style for the element wins over the style the node itself carries.
  MkStyle* style = StyleForElement(node->GetElementId());
  return style ? style : node->GetStyle();
}

MkStyle* MkEddMgr::InheritedStyle(MkEddData* node) {
  // The search begins at the node itself, even an anonymous group, then climbs through the
  // enclosing named nodes to the first with a style in the table. The nodes' own styles are not
  // consulted, unlike in StyleForNode.
  for (MkEddData* named = node; named; named = named->EnclosingNamedNode())
    if (MkStyle* style = StyleForElement(named->GetElementId())) return style;
  return nullptr;
}
