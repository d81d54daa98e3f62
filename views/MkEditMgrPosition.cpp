// The edit manager's current position, the control that holds the caret, the refresh of the view
// with its paging, and the element lists of the menus.
#include <algorithm>
#include <utility>

#include "app/MkCommands.h"
#include "app/MkSSMenuServer.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkUnitKinds.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vcontainer.h"
#include "parser/MkActiveContext.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditControl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/MkSquirrel.h"

namespace {

// The item kinds that take the caret, in the order the first one is looked for.
constexpr std::int16_t kCaretItemKinds[] = {
    MkUnitKind::kTextItem, MkUnitKind::kFileRefItem, MkUnitKind::kMarkerOn,
    MkUnitKind::kMarkerOff, MkUnitKind::kPicture,    MkUnitKind::kUnsupportedFile,
};

bool IsCaretItem(MkDataDSU* unit) {
  return unit && std::find(std::begin(kCaretItemKinds), std::end(kCaretItemKinds), unit->GetKind()) !=
                     std::end(kCaretItemKinds);
}

MkDSUVCtrl* UnitView(MkDataDSU* unit, MkVControl* owner, MkFileRef* fileRef) {
  if (!unit) return nullptr;
  return vcast<MkDSUVCtrl>(unit->FindViewFor(owner, reinterpret_cast<std::intptr_t>(fileRef)));
}

}  // namespace

// ---- the fields ---------------------------------------------------------------------------------

void MkEditMgrVCtrl::SetFocusField(MkVControl* control) {
  m_focusControl = control;
  m_focusLife = control ? control->LifeToken().Watch() : MkLifeWatch();
}

MkEditControl* MkEditMgrVCtrl::FocusEdit() const {
  return dynamic_cast<MkEditControl*>(GetFocusControl());
}

std::int32_t MkEditMgrVCtrl::FocusTextLength() const {
  MkEditControl* focus = FocusEdit();
  return focus ? focus->TextLength() : -1;
}

std::int32_t MkEditMgrVCtrl::FocusCaret(std::int32_t flag) const {
  MkEditControl* focus = FocusEdit();
  return focus ? focus->CaretPosition(flag) : -1;
}

std::int32_t MkEditMgrVCtrl::FocusSegment() const {
  MkEditControl* focus = FocusEdit();
  return focus ? focus->SegmentIndex() : 1;
}

MkDataDSU* MkEditMgrVCtrl::Normalize(MkDataDSU* unit) {
  if (!unit) return nullptr;
  return m_squirrel ? m_squirrel->Normalize(unit) : unit;
}

// ---- making a unit current ----------------------------------------------------------------------

std::int32_t MkEditMgrVCtrl::SetCurrent(MkDataDSU* unit) {
  return SetCurrentUnit(unit, m_currentFileRef);
}

std::int32_t MkEditMgrVCtrl::SetCurrentUnit(MkDataDSU* unit, MkFileRef* fileRef) {
  MkDataDSU* normalised = Normalize(unit);
  if (!normalised) return 0;
  MkDataDSU* item = IsCaretItem(unit) && unit->GetParent() == normalised ? unit : FirstItemChild(normalised);
  return SetCurrentAt(normalised, item, -1, fileRef);
}

MkDataDSU* MkEditMgrVCtrl::FirstItemChild(MkDataDSU* unit) {
  if (!unit) return nullptr;
  MkEddData* definition = unit->GetDefinition();
  if (definition && definition->IsNamed() && definition->GetContentType() == MkContentType::kModelGroup)
    return nullptr;
  for (std::int16_t kind : kCaretItemKinds) {
    for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) {
      auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
      if (child && child->GetKind() == kind) return child;
    }
  }
  return nullptr;
}

std::int32_t MkEditMgrVCtrl::SetCurrentAt(MkDataDSU* unit, MkDataDSU* item, std::int32_t offset,
                                          MkFileRef* fileRef) {
  if (!unit) return 0;
  MkDataDSU* position = nullptr;
  if (item) {
    position = Normalize(item);
  } else {
    position = Normalize(unit);
    if (position != unit) item = FirstItemChild(position);
  }
  if (!position) return 0;
  SelectView(unit, fileRef);
  ChangeCurrent(m_currentUnit, position);
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  const std::int32_t result = SetPositionFields(position, item, offset, fileRef);
  FocusCurrent();
  Refresh();
  return result;
}

std::int32_t MkEditMgrVCtrl::SetPositionFields(MkDataDSU* unit, MkDataDSU* item, std::int32_t offset,
                                               MkFileRef* fileRef) {
  LeaveCurrentUnit();
  m_currentUnit = unit;
  m_currentItem = item;
  if (fileRef) m_currentFileRef = fileRef;
  // A unit shown only inside an included file belongs to that file's reference.
  if (unit && !UnitView(unit, this, m_currentFileRef))
    if (MkVControl* view = unit->FindView(this)) m_currentFileRef = reinterpret_cast<MkFileRef*>(view->GetKey());
  SetFocusField(nullptr);
  if (item) {
    if (MkDSUVCtrl* view = UnitView(item, this, m_currentFileRef)) {
      if (MkVControl* control = view->EditControlFor(1)) {
        SetFocusField(control);
        if (offset >= 0)
          if (auto* edit = dynamic_cast<MkEditControl*>(control)) edit->SetCaret(offset);
      } else {
        SetFocusField(view->EmptyTextControl(1));
      }
    }
  }
  if (!GetFocusControl() && m_chooser) {
    PlaceChooser(unit);
    SetFocusField(m_chooser.get());
  }
  return GetFocusControl() ? 1 : 0;
}

void MkEditMgrVCtrl::PlaceChooser(MkDataDSU* unit) {
  if (!m_chooser || !unit) return;
  m_chooser->SetDefinition(unit->GetDefinition());
  MkDSUVCtrl* view = UnitView(unit, this, m_currentFileRef);
  if (!view) view = vcast<MkDSUVCtrl>(unit->FindView(this));
  if (view) view->PlaceChooser(m_chooser.get());
}

void MkEditMgrVCtrl::SelectView(MkDataDSU* unit, MkFileRef* fileRef) {
  auto* own = reinterpret_cast<MkFileRef*>(GetKey());
  for (auto* at = unit; at; at = vcast<MkDataDSU>(at->GetParent())) {
    MkDSUVCtrl* view = UnitView(at, this, fileRef);
    if (!view) view = UnitView(at, this, own);
    if (!view) continue;
    view->BuildSubViews();
    at->MachineToClients(view, MkEditCmd::kSelectView);
    return;
  }
}

void MkEditMgrVCtrl::SelectViewCurrent(MkDataDSU* unit) {
  SelectView(unit, m_currentFileRef);
}

void MkEditMgrVCtrl::FocusCurrent() {
  MkVControl* focus = GetFocusControl();
  if (!focus) return;
  focus->Machine(MkCmd::kDialogActivated);
  // Inserts from the element-definition window move the caret into the document.
  const std::int32_t pending = m_pendingRecord ? m_pendingRecord->GetCommandId() : 0;
  const bool fromDefinitions = pending == MkEditCmd::kAddChildInsert || pending == MkEditCmd::kAddBeforeInsert ||
                               pending == MkEditCmd::kAddAfterInsert;
  vcontainer* container = GetContainer();
  if ((container && container->IsInFocusWindow()) || fromDefinitions)
    if (MkVControl* still = GetFocusControl()) still->Machine(MkEditCmd::kTakeFocus);
}

std::int32_t MkEditMgrVCtrl::SetFocusControl(MkVControl* control) {
  if (!control || control == GetFocusControl()) return 0;
  auto* edit = dynamic_cast<MkEditControl*>(control);
  MkDataDSU* item = edit ? edit->OwnerModel() : nullptr;
  MkDataDSU* unit = item ? vcast<MkDataDSU>(item->GetParent()) : nullptr;
  LeaveCurrentUnit();
  SetFocusField(control);
  m_currentFileRef = reinterpret_cast<MkFileRef*>(control->GetKey());
  std::int32_t changed = 0;
  bool changedCurrent = false;
  if (unit != m_currentUnit) {
    // An old unit left empty may go (the change step decides).
    if (m_currentUnit && !m_currentUnit->HasContent()) {
      ChangeCurrent(m_currentUnit, unit);
      changedCurrent = true;
    }
    m_currentUnit = unit;
    changed = 1;
  }
  m_currentItem = item;
  if (changedCurrent) {
    Refresh();
  } else {
    UpdateContextBar(0);
    if (m_window) InvalidateView();
  }
  return changed;
}

std::int32_t MkEditMgrVCtrl::FocusCommandTarget() {
  MkVAREKApp* application = MkVAREKApp::Instance();
  return application ? SetFocusControl(application->GetCommandTarget()) : 0;
}

std::int32_t MkEditMgrVCtrl::SetCurrentFromControl(MkVControl* control) {
  if (!control) return 0;
  auto* unit = vcast<MkDataDSU>(control->GetModel());
  if (!unit || unit == m_currentUnit) return 0;
  return SetCurrentUnit(unit, reinterpret_cast<MkFileRef*>(control->GetKey()));
}

// ---- leaving and following ----------------------------------------------------------------------

void MkEditMgrVCtrl::LeaveCurrentUnit() {
  if (m_chooser) m_chooser->LeaveView();
}

void MkEditMgrVCtrl::ChangeCurrent(MkDataDSU*, MkDataDSU*) {
  LeaveCurrentUnit();
}

MkDataDSU* MkEditMgrVCtrl::FollowContextUnit() {
  MkActiveContext* context = GetActiveContext();
  MkDataDSU* unit = context ? context->GetUnit() : nullptr;
  if (!unit || unit == m_currentUnit) return nullptr;
  return SetCurrent(unit) ? m_currentUnit : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::FirstElementOfRoot() const {
  // A document read from the editor's own format may hold its element as the root itself.
  if (auto* root = vcast<MkDataDZU>(m_rootUnit)) return root->FindTopUnit();
  return m_rootUnit && m_rootUnit->GetKind() == MkUnitKind::kElement ? m_rootUnit : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::PublishRoot() {
  MkDataDSU* first = FirstElementOfRoot();
  if (!first) return nullptr;
  if (MkActiveContext* context = GetActiveContext()) context->SetUnit(first, this);
  return first;
}

MkDataDSU* MkEditMgrVCtrl::FindUnitForDefinition(MkEddData*) {
  return nullptr;
}

// ---- refresh ------------------------------------------------------------------------------------

void MkEditMgrVCtrl::UpdateContextBar(std::int32_t) {}

void MkEditMgrVCtrl::InvalidateView() {
  if (vcontainer* container = GetContainer()) container->Invalidate();
}

void MkEditMgrVCtrl::LayOutAndPage() {
  MkVControl* root = GetRootView();
  MkPGTMgr::SetPage(1, 0);
  MkPGTMgr::SetShownPage(m_viewPage);
  MkPGTMgr::SetTarget(-1);
  if (root) root->VisitTree();
}

void MkEditMgrVCtrl::Refresh() {
  MkVControl* root = GetRootView();
  if (!root) return;
  UpdateContextBar(0);
  const vsize laid = root->Layout(kMargin, kMargin);
  const vsize page = PageArea();
  const std::int32_t width = std::max(laid.width + kMargin, page.width);
  const std::int32_t height =
      std::min(std::max(laid.height + kMargin, page.height), MkPGTMgr::GetPageLength() + MkPGTMgr::GetPageSlack());
  const bool uncovered = std::min(m_viewHeight, height) < page.height || std::min(m_viewWidth, width) < page.width;
  const bool first = m_viewHeight == 0;
  m_viewWidth = width;
  m_viewHeight = height;
  LayOutAndPage();
  if (vcontainer* container = GetContainer()) {
    // The container is the shown page: set once, so a refresh in which nothing moved sets no
    // rectangle and redraws nothing.
    vrect bounds = container->GetBounds();
    const std::int32_t pageHeight = MkPGTMgr::GetPageHeight();
    if (first) bounds.y -= pageHeight;  // the first time the view grows down from where it stands
    bounds.width = width;
    bounds.height = pageHeight;
    const bool moved = bounds != container->GetBounds();
    if (moved) container->SetBounds(bounds);
    if (moved || uncovered) container->Invalidate();
  }
  if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kFocusRefreshed);
}

// ---- menus --------------------------------------------------------------------------------------

void MkEditMgrVCtrl::UpdateMenus() {
  MkSSMenuServer* menus = MkSSMenuServer::Instance();
  if (!menus || !m_currentUnit) return;
  menus->SetMenuLists(MkAdopt(m_currentUnit->InsertableBeforeThis()), MkAdopt(m_currentUnit->InsertableAfterThis()),
                      MkAdopt(m_currentUnit->ParentIncludedDefinitions()),
                      MkAdopt(m_currentUnit->IncludedDefinitions()), true);
}

void MkEditMgrVCtrl::UpdateMenusForChooser() {
  MkSSMenuServer* menus = MkSSMenuServer::Instance();
  if (!menus || !m_currentUnit) return;
  menus->SetMenuLists(MkAdopt(m_currentUnit->InsertableBeforeThis()), MkAdopt(m_currentUnit->InsertableAfterThis()),
                      MkAdopt(m_currentUnit->ParentIncludedDefinitions()), nullptr, true);
}

// ---- printing and the mark text -----------------------------------------------------------------

void MkEditMgrVCtrl::SetPrintOffset(std::int32_t offset, std::int32_t extra) {
  m_printOffset = offset;
  if (GetStatus() != kStatusPrinting) return;
  // Clumps below the page take no room while it is laid out.
  m_layoutLimit = offset;
  MkVControl* root = GetRootView();
  if (!root) return;
  const vsize laid = root->Layout(kMargin, kMargin);
  root->ControlHookA(laid.height + kMargin + extra);
  InvalidateView();
}

void MkEditMgrVCtrl::SetMarkText(MkHandle* text) {
  const std::string* words = text ? text->GetText() : nullptr;
  m_markText = words ? MkMake<MkHandle>(std::string_view(*words)) : nullptr;
}
