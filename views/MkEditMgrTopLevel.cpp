// The edit manager's operations on the document as a whole: the top level set, undone and reset,
// the root read again, the step out of an included file, and the checks of the attribute values
// that name IDs and entities.
#include <string>
#include <utility>

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vcontainer.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommand.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

namespace {

// The entries of the editor's alerts this file shows or asks.
constexpr std::int32_t kAskSetTopLevel = 2;
constexpr std::int32_t kTopLevelOutsideOwnFile = 3;
constexpr std::int32_t kAskJoinAroundCaret = 13;
constexpr std::int32_t kIdrefProblem = 14;
constexpr std::int32_t kEntityProblem = 15;
constexpr std::int32_t kTopLevelIsDocument = 16;
constexpr std::int32_t kResetOutsideOwnFile = 17;

void TopLevelAlert(std::int32_t entry) {
  MkShowResourceMessage(MkResourceLists::kEditorAlerts, entry);
}

bool TopLevelAsk(std::int32_t entry) {
  return MkAskResourceA(MkResourceLists::kEditorAlerts, entry) != 0;
}

}  // namespace

// ---- the root's views ---------------------------------------------------------------------------

void MkEditMgrVCtrl::DropRootViews() {
  LeaveCurrentUnit();
  if (m_chooser) m_chooser->LeaveView();
  SetFocusField(nullptr);
  if (MkVControl* root = GetRootView()) root->DeleteSelf();
  m_rootView = nullptr;
  m_rootViewLife = MkLifeWatch();
  // The views other managers made of the same tree go too: the tree they show is going.
  if (m_rootUnit) m_rootUnit->DeleteClientsMatching(nullptr, 0);
}

void MkEditMgrVCtrl::AttachRootView() {
  if (!m_rootUnit) return;
  const auto id = reinterpret_cast<std::intptr_t>(GetId());
  m_rootView = m_rootUnit->CreateViewController(id, GetKey(), GetContainer(), nullptr, this);
  m_rootViewLife = m_rootView ? m_rootView->LifeToken().Watch() : MkLifeWatch();
  MkVControl* fileRefView = m_fileRefViewLife.IsGone() ? nullptr : m_fileRefView;
  if (m_rootView && fileRefView && !m_rootView->GetParentControl()) {
    fileRefView->AppendSubControl(m_rootView);
    m_rootView->SetParentControl(fileRefView);
  }
  if (auto* view = vcast<MkDSUVCtrl>(m_rootView)) view->BuildSubViews();
}

void MkEditMgrVCtrl::ShowNewRoot(MkOwner<MkDataDSU> root) {
  m_rootUnit = root.get();
  if (m_documentData) m_documentData->SetRootUnit(std::move(root));
  AttachRootView();
  if (m_documentData) m_documentData->MachineToClients(this, MkEditCmd::kRebuildRoot);
}

// ---- the top level ------------------------------------------------------------------------------

MkDataDSU* MkEditMgrVCtrl::SetTopLevel() {
  MkDataDSU* unit = m_currentUnit;
  MkDataDSU* element = unit ? unit->EnclosingElement() : nullptr;
  if (!element || element == m_rootUnit || !m_rootUnit || !m_documentData) return nullptr;
  if (m_currentFileRef != reinterpret_cast<MkFileRef*>(GetKey())) {
    TopLevelAlert(kTopLevelOutsideOwnFile);
    return nullptr;
  }
  // Asked before anything moves: a "no" leaves the tree, its views and the last record as they
  // were.
  if (m_rootUnit->HasContent() && !TopLevelAsk(kAskSetTopLevel)) return nullptr;
  MkOwner<MkDataDSU> kept = MkAdopt(m_rootUnit->CloneUnit());
  if (!kept || !element->GetParent()) return nullptr;
  MkOwner<MkDataDZU> made = MkMake<MkDataDZU>(MkUnitKind::kPartialRoot, element->GetDefinition());
  DropRootViews();
  element->DetachFromParent();
  // The old root is the document data's until the new one takes its place.
  MkOwner<MkDataDSU> oldRoot = MkAdopt(m_rootUnit);
  made->MergeFrom(element);
  MkDataDZU* newRoot = made.get();
  ShowNewRoot(std::move(made));
  oldRoot.reset();
  if (TopLevelAsk(kAskJoinAroundCaret)) newRoot->MarkJoined(unit);
  if (MkEditCommand* record = GetPendingRecord()) {
    record->SetPosUnit(unit);
    record->SetPosFileRef(m_currentFileRef);
    record->SetKeptUnit(std::move(kept));
  }
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetCurrent(unit);
  return m_currentUnit;
}

MkDataDSU* MkEditMgrVCtrl::RestoreTopLevel(MkEditCommand* record) {
  MkOwner<MkDataDSU> restored = record ? MkAdopt(record->TakeKeptUnit()) : nullptr;
  if (!restored || !m_rootUnit) return nullptr;
  auto* own = reinterpret_cast<MkFileRef*>(GetKey());
  DropRootViews();
  MkOwner<MkDataDSU> current = MkAdopt(m_rootUnit);
  ShowNewRoot(std::move(restored));
  MkDataDSU* first = FirstElementOfRoot();
  // A second Undo re-selects the first element: the root itself takes no caret.
  if (MkEditCommand* pending = GetPendingRecord()) {
    pending->SetKeptUnit(std::move(current));
    pending->SetPosUnit(first ? first : m_rootUnit);
    pending->SetPosFileRef(own);
  }
  // Else nothing keeps the root that goes: it goes here.
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  m_currentFileRef = own;
  SetCurrentAt(first, nullptr, -1, own);
  return m_currentUnit;
}

MkDataDSU* MkEditMgrVCtrl::ResetTopLevel() {
  auto* root = vcast<MkDataDZU>(m_rootUnit);
  if (!root || root->GetKind() == MkUnitKind::kDocumentRoot) {
    TopLevelAlert(kTopLevelIsDocument);
    return nullptr;
  }
  auto* own = reinterpret_cast<MkFileRef*>(GetKey());
  if (m_currentFileRef != own) {
    TopLevelAlert(kResetOutsideOwnFile);
    return nullptr;
  }
  MkDataDZU* wrapped = root->WrapInRoot();
  if (!wrapped || wrapped == root) return nullptr;
  MkOwner<MkDataDSU> made = MkAdopt<MkDataDSU>(wrapped);
  DropRootViews();
  // Emptied by the wrap; the units it held now stand in the new root.
  MkOwner<MkDataDSU> oldRoot = MkAdopt(m_rootUnit);
  ShowNewRoot(std::move(made));
  oldRoot.reset();
  // The record in force names the root that went.
  NoteUnrecordedChange();
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetCurrent(m_rootUnit->FindChildOfKind(MkUnitKind::kElement));
  return m_currentUnit;
}

MkDataDSU* MkEditMgrVCtrl::RebuildRoot(std::int32_t rebuild) {
  if (!m_documentData) return nullptr;
  MkDataDSU* root = m_documentData->GetRootUnit();
  LeaveCurrentUnit();
  if (m_chooser) m_chooser->LeaveView();
  if (rebuild) {
    // A view of a root another manager replaced went with that root.
    if (MkVControl* view = GetRootView(); view && view->GetModel() != root) view->DeleteSelf();
    m_rootUnit = root;
    AttachRootView();
  }
  m_rootUnit = root;
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  if (MkDataDSU* first = FirstElementOfRoot()) SetCurrent(first);
  return m_currentUnit;
}

// ---- files and checks ---------------------------------------------------------------------------

MkDataDSU* MkEditMgrVCtrl::StepOutOfFile() {
  MkFileRef* fileRef = m_currentFileRef;
  if (!fileRef || fileRef == reinterpret_cast<MkFileRef*>(GetKey())) return nullptr;
  auto* holder = vcast<MkDataDSU>(fileRef->GetOwner());
  MkVControl* view = fileRef->ClientWithOwner(this);
  if (!holder || !view) return nullptr;
  auto* enclosing = reinterpret_cast<MkFileRef*>(view->GetKey());
  m_currentFileRef = enclosing;
  SetCurrentUnit(holder, enclosing);
  return m_currentUnit;
}

MkAttributeChecker* MkEditMgrVCtrl::AttributeChecker() {
  auto* definitions = vcast<MkEddMgr>(GetOwner());
  return definitions ? definitions->GetAttributeMgr(m_documentData) : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::CheckDocument() {
  auto report = MkMake<MkHandle>("");
  std::int32_t heading = kIdrefProblem;
  MkSearchResult problem = CheckIdrefs(report.get());
  if (!problem.IsHit()) {
    heading = kEntityProblem;
    problem = CheckEntityAttributes(report.get());
  }
  if (!problem.IsHit()) return nullptr;
  std::string text = MkResourceLookup::String(MkResourceLists::kEditorAlerts, heading);
  if (const std::string* value = report->GetText()) text += *value;
  MkShowMessage(text);
  auto* fileRef = reinterpret_cast<MkFileRef*>(problem.tag);
  SetCurrentAt(problem.unit, nullptr, -1, fileRef ? fileRef : reinterpret_cast<MkFileRef*>(GetKey()));
  if (auto* attributes = dynamic_cast<MkAttributeMgr*>(AttributeChecker()))
    attributes->PostMachine(MkAttributeMgr::kCmdShowAttributes);
  return m_currentUnit;
}
