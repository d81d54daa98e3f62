// The element-definition manager: its life (set-up, Connect, Destroy), the managers it makes and
// its queries. The command table is in MkEddMgrCommands.cpp.
#include "foundation/managers/MkEddMgr.h"

#include "foundation/base/MkItem.h"
#include "foundation/document/MkStyleMatchTable.h"

#include <algorithm>

#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEditMgrServices.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/managers/MkNavigator.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkStyleQueries.h"

VK_DEFINE_CLASS(MkEddMgr, MkVControl)

// ---- life ---------------------------------------------------------------------------------------

MkEddMgr::MkEddMgr(MkEddInfo* definitions) {
  Init();
  m_definitions = definitions;
}

MkEddMgr::MkEddMgr(MkManager* document, std::intptr_t key, MkDataDoc* documentData)
    : MkVControl(document, key, nullptr, nullptr, nullptr, nullptr, kControlKind) {
  ClearFields();
  SetUp(documentData);
}

MkEddMgr::MkEddMgr() = default;

void MkEddMgr::Init() {
  MkVControl::Init();
  ClearFields();
}

void MkEddMgr::ClearFields() {
  m_document = nullptr;
  m_definitions = nullptr;
  m_watched = nullptr;
  m_root = nullptr;
  m_editMgr = nullptr;
  m_walker = nullptr;
  m_attributeMgr = nullptr;
  m_navigator = nullptr;
  m_current = nullptr;
  m_rootTaken = false;
  m_watchesStyles = false;
  m_aliasMode = 0;
  m_linkMode = 1;
  m_flip = kFlipWithoutTable;
}

void MkEddMgr::SetUp(MkDataDoc* documentData) {
  m_context = MkMake<MkActiveContext>();
  m_context->AddClient(kControlKind, this);
  m_navigator = MkMake<MkNavigator, MkEnd::Delete>(GetId(), GetKey(), m_context.get(), nullptr, this);
  m_document = documentData;
  if (documentData) documentData->AddClient(kControlKind, this);
  SetAliasMode(0);
  MkStyleQueries::Installed().AddClient(kControlKind, this);
  m_watchesStyles = true;
}

void MkEddMgr::Destroy() {
  if (m_watchesStyles) MkStyleQueries::Installed().RemoveClient(this);
  m_watchesStyles = false;
  LeaveStyleMatchTable();
  // A client of the definitions' element match data: it goes while they hold it.
  m_formatSet.reset();
  // Definitions shared with other documents outlive this manager: leaving only their match
  // data, as the design has it, would leave them a freed client.
  LeaveDefinitions();
  m_elementDialog.reset();
  m_aliasDialog.reset();
  m_elementPage.reset();
  m_doctypePage.reset();
  // The diagram's views leave their nodes, which may be shared with other documents.
  m_window.reset();
  m_walker.reset();
  m_editMgr.reset();
  m_attributeMgr.reset();
  m_navigator.reset();
  // Its clients are gone or going: the context only lets go of their entries.
  if (m_context) m_context->RemoveClient(this);
  m_context.reset();
  if (m_document) m_document->RemoveClient(this);
  m_document = nullptr;
  m_definitions = nullptr;
  m_root = nullptr;
  m_current = nullptr;
  MkVControl::Destroy();
}

void MkEddMgr::RemoveOwned(MkVControl* control) {
  // Going on its own: no longer the manager's to end; its walker, which names it as owner, goes
  // while it is still there.
  if (control == m_editMgr.get()) {
    m_walker.reset();
    static_cast<void>(m_editMgr.release());
  }
  if (control == m_attributeMgr.get()) static_cast<void>(m_attributeMgr.release());
  MkVControl::RemoveOwned(control);
}

void MkEddMgr::Dispose(std::intptr_t) {
  if (IsOnHeap()) delete this;
}

void MkEddMgr::Connect() {
  if (m_document) m_definitions = m_document->GetDTDModel();
  m_root = m_definitions ? m_definitions->GetTreeRoot() : nullptr;
  if (!m_root) {
    // The DTD has no root element yet: the new-element dialog makes it, and the menu commands
    // of the document reach this manager meanwhile.
    MkShellQueries::Installed().SetCommandTarget(this);
    Machine(MkEddCmd::kCreateEl);
    return;
  }
  WatchDefinitions();
  BindStyleMatchTable();
}

void MkEddMgr::WatchDefinitions() {
  if (m_watched == m_definitions) return;
  LeaveDefinitions();
  m_definitions->AddClient(kControlKind, this);
  m_definitions->AddElementMatchSharer(this, kControlKind);
  m_watched = m_definitions;
}

void MkEddMgr::LeaveDefinitions() {
  if (!m_watched) return;
  m_watched->RemoveElementMatchSharer(this);
  m_watched->RemoveClient(this);
  m_watched = nullptr;
}

void MkEddMgr::TakeRootOnce() {
  // A DTD without a root element leaves the first-time set for the root that the new-element
  // dialog makes.
  if (m_rootTaken || !m_root) return;
  m_rootTaken = true;
  if (m_context)
    m_context->SetDefinitionOnce(m_root, nullptr);
  else
    m_current = m_root;
}

void MkEddMgr::SetCurrentNode(MkEddData* node) {
  if (!m_context) {
    m_current = node;
    return;
  }
  m_context->Set(node, nullptr, 0, nullptr);
}

// ---- the managers it makes ----------------------------------------------------------------------

MkAttributeMgr* MkEddMgr::GetAttributeMgr(MkDataDoc* documentData) {
  if (!m_attributeMgr)
    m_attributeMgr = MkMake<MkAttributeMgr, MkEnd::Delete>(GetId(), GetKey(), m_context.get(), this, documentData);
  return m_attributeMgr.get();
}

MkVControl* MkEddMgr::CreateEditMgr(MkDataDoc* documentData) {
  // A second edit manager would open a second editing window over the same document.
  if (m_editMgr) return m_editMgr.get();
  m_editMgr.reset(MkMakeEditMgr(kEditMgrClass, {GetId(), GetKey(), m_context.get(), this, documentData}));
  auto* editor = dynamic_cast<MkEditMgrServices*>(m_editMgr.get());
  if (!editor) return m_editMgr.get();
  m_walker.reset(MkMakeDataView(kWalkerClass, {reinterpret_cast<std::intptr_t>(GetId()), GetKey(), m_context.get(),
                                               nullptr, nullptr, m_editMgr.get()}));
  editor->SetWalker(m_walker.get());
  editor->SetNavigator(m_navigator.get());
  if (GetStyleMatchTable()) GetStyleMatchTable()->AddClient(kEditMgrKind, m_editMgr.get());
  return m_editMgr.get();
}

// ---- queries and modes --------------------------------------------------------------------------

std::int32_t MkEddMgr::IsAtRoot() {
  return !m_root || m_current == m_root ? 1 : 0;
}

MkEddData* MkEddMgr::GetRootNode() {
  return m_definitions ? m_definitions->GetTreeRoot() : nullptr;
}

MkEddData* MkEddMgr::NodeAtPath(MkIList* path) {
  return m_definitions ? m_definitions->NodeAtPath(path) : nullptr;
}

MkEddData* MkEddMgr::NodeAtSteps(const std::int16_t* steps, std::int32_t count) {
  if (!m_definitions) return nullptr;
  if (!m_remembering || count < 0 || count > kRememberedSteps || (count > 0 && !steps))
    return m_definitions->NodeAtSteps(steps, count);
  // Paths are a few steps long: compared in place, not through a call to memcmp.
  for (const RememberedPath& path : m_remembered) {
    if (path.count != count) continue;
    std::int32_t same = 0;
    while (same < count && steps[same] == path.steps[same]) ++same;
    if (same == count) return path.node;
  }
  MkEddData* node = m_definitions->NodeAtSteps(steps, count);
  RememberedPath& slot = m_remembered[m_nextRemembered];
  m_nextRemembered = (m_nextRemembered + 1) % kRememberedPaths;
  slot.count = count;
  std::copy(steps, steps + count, slot.steps);
  slot.node = node;
  return node;
}

void MkEddMgr::BeginPathLookups() {
  for (RememberedPath& path : m_remembered) path.count = -1;
  m_nextRemembered = 0;
  m_remembering = true;
}

void MkEddMgr::EndPathLookups() {
  m_remembering = false;
  for (RememberedPath& path : m_remembered) path.count = -1;
}

MkEddData* MkEddMgr::NodeById(std::int32_t nodeId) {
  return m_definitions ? m_definitions->NodeById(nodeId) : nullptr;
}

MkEddInfo* MkEddMgr::GetEddInfo() {
  return m_definitions;
}

std::int32_t MkEddMgr::GetFlip() {
  return GetStyleMatchTable() ? GetStyleMatchTable()->GetOrientationFlag() : m_flip;
}

std::int32_t MkEddMgr::ReservedQuery() {
  return 0;
}

std::int32_t MkEddMgr::CurrentMatchElementId() {
  MkItem* element = GetStyleMatchTable() ? GetStyleMatchTable()->CurrentItem() : nullptr;
  return element ? element->GetNumber() : kNoElement;
}

std::int32_t MkEddMgr::GetAliasMode() {
  return m_aliasMode;
}

MkEddData* MkEddMgr::GetTopLevel() {
  return m_definitions ? m_definitions->GetTopNode() : nullptr;
}

void MkEddMgr::RefuseCommand(std::int32_t) {
  MkBeep();
}

void MkEddMgr::SetLinkMode(std::int32_t value) {
  m_linkMode = value;
  if (m_window) m_window->ShowLink(value);
}

void MkEddMgr::SetAliasMode(std::int32_t value) {
  m_aliasMode = value;
}

void MkEddMgr::SetTopLevel() {
  // Without a current node there is nothing to start the view at: the document keeps its top.
  if (!m_definitions || !m_current) return;
  m_definitions->SetTopNode(m_current);
}

void MkEddMgr::ToggleLink() {
  SetLinkMode(m_linkMode == 0 ? 1 : 0);
  if (m_linkMode == 1) FollowInDiagram();
}
