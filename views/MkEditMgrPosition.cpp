// The edit manager's current position, the control that holds the caret, the refresh of the view
// with its paging, and the element lists of the menus.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MkExportMgr.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vcontainer.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkContextVC.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditControl.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/MkSquirrel.h"
#include "views/MkStyleMgr.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkApplicationPort.h"
#include "views/base/MkCommands.h"
#include "views/base/MkElementMenus.h"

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

// Without a focus control the manager answers 0 itself; a control that is no edit control
// answers as one without text.
std::int32_t MkEditMgrVCtrl::FocusTextLength() const {
  if (!GetFocusControl()) return 0;
  MkEditControl* focus = FocusEdit();
  return focus ? focus->TextLength() : -1;
}

std::int32_t MkEditMgrVCtrl::FocusCaret(std::int32_t flag) const {
  if (!GetFocusControl()) return 0;
  MkEditControl* focus = FocusEdit();
  return focus ? focus->CaretPosition(flag) : -1;
}

std::int32_t MkEditMgrVCtrl::FocusSegment() const {
  if (!GetFocusControl()) return 0;
  MkEditControl* focus = FocusEdit();
  return focus ? focus->SegmentIndex() : 1;
}

std::int32_t MkEditMgrVCtrl::FocusHasContent() const {
  MkEditControl* focus = FocusEdit();
  return focus ? focus->ShowsContent() : 0;
}

MkSharedData* MkEditMgrVCtrl::FocusModel() const {
  MkVControl* focus = GetFocusControl();
  // A text that shows a run answers the item of the piece at its caret.
  if (auto* view = dynamic_cast<MkEditGenVCtrl*>(focus)) return view->GetItemModel();
  return focus ? focus->GetModel() : nullptr;
}

std::pair<std::int32_t, std::int32_t> MkEditMgrVCtrl::GetSelection() const {
  if (!GetFocusControl()) return {-1, -1};
  MkEditControl* focus = FocusEdit();
  return focus ? focus->Selection() : std::pair<std::int32_t, std::int32_t>{-1, -1};
}

std::int32_t MkEditMgrVCtrl::CurrentHasContent() const {
  return m_currentUnit && m_currentUnit->HasContent() ? 1 : 0;
}

MkStyle* MkEditMgrVCtrl::StyleFor(MkEddData* definition) const {
  auto* definitions = vcast<MkEddMgr>(GetOwner());
  return definitions && definition ? definitions->StyleForNode(definition) : nullptr;
}

std::int16_t MkEditMgrVCtrl::GetPreferences() const {
  MkStyleMgr* styles = MkStyleMgr::Instance();
  return styles ? styles->GetOptions() : 0;
}

MkDocSyntax* MkEditMgrVCtrl::GetSyntaxInfo() {
  if (m_syntaxInfo) return m_syntaxInfo;
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  MkDocSyntaxMgr* syntax = document ? document->GetDocSyntaxMgr() : nullptr;
  m_syntaxInfo = syntax ? syntax->GetDocSyntax() : nullptr;
  return m_syntaxInfo;
}

std::int32_t MkEditMgrVCtrl::FindPageBreak(std::intptr_t a, std::intptr_t b, std::intptr_t c) {
  MkVControl* root = GetRootView();
  return root ? root->ControlHookC(a, b, c) : 0;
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
  const bool empty = position->ChildCount() == 0;
  ChangeCurrent(m_currentUnit, position);
  // Entering a unit that takes text and holds nothing gives it an empty text: a unit made just
  // now takes the caret there, in a view made for it now, and what is typed goes into it.
  if (!item && empty)
    if (MkDataDSU* first = FirstItemChild(position)) {
      item = first;
      SelectView(position, fileRef);
    }
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  const std::int32_t result = SetPositionFields(position, item, offset, fileRef);
  FocusCurrent();
  RefreshChanges();
  // A unit made just now has its text view only after the refresh: the keys go there too.
  if (MkVControl* focus = GetFocusControl(); focus && focus != m_chooser.get()) focus->Machine(MkCmd::kDialogActivated);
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
  if (!control) return 0;
  auto* edit = dynamic_cast<MkEditControl*>(control);
  MkDataDSU* item = edit ? edit->OwnerModel() : nullptr;
  // The same control may show another item now: a run's text, with the caret in another piece.
  if (control == GetFocusControl() && item == m_currentItem) return 0;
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
    RefreshChanges();
  } else {
    UpdateContextBar(0);
    if (m_window) InvalidateView();
  }
  // The caret moved into another unit's text: the walker and the definition window learn the
  // position from the context, which would else still hold the one before (a step from there
  // to where the context stands would be no move at all).
  if (changed)
    if (MkActiveContext* context = GetActiveContext(); context && m_currentUnit) context->SetUnit(m_currentUnit, this);
  return changed;
}

std::int32_t MkEditMgrVCtrl::FocusCommandTarget() {
  auto* application = MkApplicationPort::Installed();
  return application ? SetFocusControl(application->GetCommandTarget()) : 0;
}

std::int32_t MkEditMgrVCtrl::SetCurrentFromControl(MkVControl* control) {
  if (!control) return 0;
  auto* unit = vcast<MkDataDSU>(control->GetModel());
  if (!unit || unit == m_currentUnit) return 0;
  return SetCurrentUnit(unit, reinterpret_cast<MkFileRef*>(control->GetKey()));
}

// ---- leaving and following ----------------------------------------------------------------------

namespace {

// What the records name in the tree, with the chain of parents above each: a unit the leave step
// removed breaks a link of the chain of everything inside it. Only pointers are compared
// afterwards, so nothing freed is read.
class EditMgrRecordChains {
 public:
  void Watch(const MkEditCommand* record) {
    if (!record) return;
    for (MkData* unit : {static_cast<MkData*>(record->GetPosUnit()), static_cast<MkData*>(record->GetPosItem()),
                         static_cast<MkData*>(record->GetNewUnit()), static_cast<MkData*>(record->GetKeptParent()),
                         record->GetInsertedRef() ? vcast<MkData>(record->GetInsertedRef()->GetOwner()) : nullptr})
      Watch(unit);
  }
  void Watch(MkData* unit) {
    std::vector<MkData*> chain;
    for (MkData* at = unit; at; at = at->GetParent()) chain.push_back(at);
    if (chain.size() > 1) m_chains.push_back(std::move(chain));
  }
  // Whether a watched unit left the tree it was in: from its top down, a parent that no longer
  // holds the next unit.
  bool Broken() const {
    for (const std::vector<MkData*>& chain : m_chains)
      for (std::size_t i = chain.size() - 1; i > 0; --i)
        if (!EditMgrHoldsChild(chain[i], chain[i - 1])) return true;
    return false;
  }

 private:
  static bool EditMgrHoldsChild(MkData* parent, MkData* child) { return parent->IndexOfChild(child) != 0; }
  std::vector<std::vector<MkData*>> m_chains;
};

}  // namespace

void MkEditMgrVCtrl::LeaveUnit(MkDataDSU* unit) {
  MkVControl* focus = GetFocusControl();
  if (m_chooser && (!focus || focus == m_chooser.get())) {
    m_chooser->SetDefinition(nullptr);
    SetFocusField(nullptr);
  }
  if (unit && m_chooser) m_chooser->LeaveView();
}

void MkEditMgrVCtrl::LeaveCurrentUnit() {
  LeaveUnit(m_currentUnit);
}

void MkEditMgrVCtrl::LeaveAndDropIfEmpty(MkDataDSU* unit) {
  LeaveUnit(unit);
  // The top of a tree is its document's: it never goes.
  if (!unit || !unit->GetParent() || unit->HasContent() || !unit->MayVanishWhenEmpty()) return;
  const bool holdsPosition = (m_currentUnit && m_currentUnit->IsInside(unit)) ||
                             (m_currentItem && m_currentItem->IsInside(unit));
  RemoveKeepingRecordsSound(unit, [unit] { unit->RemoveIfEmpty(); });
  if (holdsPosition) {
    m_currentUnit = nullptr;
    m_currentItem = nullptr;
    SetFocusField(nullptr);
  }
}

template <class Removal>
void MkEditMgrVCtrl::RemoveKeepingRecordsSound(MkDataDSU* watched, Removal removal) {
  // A record naming a unit an earlier clean-up deleted has no chain left to follow.
  if (m_lastRecord && m_lastRecord->NamesUnitGone()) DropLastRecord();
  if (m_pendingRecord && m_pendingRecord->NamesUnitGone()) DiscardPendingRecord();
  EditMgrRecordChains records;
  records.Watch(m_lastRecord.get());
  const bool lastBroken = records.Broken();
  EditMgrRecordChains pending;
  pending.Watch(m_pendingRecord.get());
  const bool pendingBroken = pending.Broken();
  EditMgrRecordChains tree;
  tree.Watch(watched);
  removal();
  // All asked before any record goes, which may end units a chain passes through.
  const bool dropLast = !lastBroken && records.Broken();
  const bool dropPending = !pendingBroken && pending.Broken();
  const bool changed = tree.Broken();
  // A record that names a unit gone would re-select freed memory on Undo.
  if (dropLast) DropLastRecord();
  if (dropPending) DiscardPendingRecord();
  if (changed) ++m_editEpoch;
}

void MkEditMgrVCtrl::RemoveEmptyAncestors(MkDataDSU* oldUnit, MkDataDSU* newUnit) {
  // Without a new unit there is nothing to count the levels by: nothing goes.
  if (!oldUnit || !newUnit) return;
  std::int32_t levels = 0;
  MkDataDSU* at = oldUnit;
  for (; at && !newUnit->IsInside(at); ++levels) {
    auto* parent = vcast<MkDataDSU>(at->GetParent());
    // A unit an operation took out still names its parent: it is the operation's, not the tree's.
    if (parent && parent->IndexOfChild(at) == 0) return;
    at = parent;
  }
  if (!at || levels == 0) return;  // the old unit holds the new one, or they share no tree
  MkOwner<MkEditCommand> vanishing = RecordVanishing(oldUnit, at);
  const MkLifeWatch oldLife = oldUnit->Watch();
  RemoveKeepingRecordsSound(oldUnit, [&] {
    // Level by level, and only while a parent lets its child go: a unit that must stay keeps
    // everything above it too.
    MkDataDSU* unit = oldUnit;
    for (std::int32_t level = 0; level < levels; ++level) {
      auto* parent = vcast<MkDataDSU>(unit->GetParent());
      if (!parent || unit->HasContent()) return;
      if (!parent->IsRemovable(unit)) {
        // A group's repetition made to hold the unit alone keeps it as its required member; the
        // repetition goes with it where the group's own parent lets it go.
        auto* above = vcast<MkDataDSU>(parent->GetParent());
        MkEddData* group = parent->GetDefinition();
        if (level + 1 >= levels || !above || !group || group->IsNamed() || parent->ChildCount() != 1 ||
            !above->IsRemovable(parent))
          return;
        unit = parent;
        parent = above;
        ++level;
      }
      parent->RemoveAndRepair(unit, 1, 0);
      if (parent->HasContent()) return;
      unit = parent;
    }
  });
  if (vanishing && oldLife.IsGone()) {
    m_lastRecord = std::move(vanishing);
    m_typingRecord = nullptr;
    m_typingUnit = nullptr;
    ++m_editEpoch;
  }
}

void MkEditMgrVCtrl::ChangeCurrent(MkDataDSU* oldUnit, MkDataDSU* newUnit) {
  // Empty elements the new unit's element drops are the move's own edit, as a vanishing is.
  MkOwner<MkEditCommand> dropped = newUnit && newUnit != oldUnit ? RecordDroppedChildren(oldUnit, newUnit) : nullptr;
  const std::uint64_t epoch = m_editEpoch;
  if (oldUnit && oldUnit != newUnit) {
    LeaveUnit(oldUnit);
    if (!oldUnit->HasContent()) RemoveEmptyAncestors(oldUnit, newUnit);
  }
  if (!newUnit) return;
  if (newUnit != oldUnit) {
    if (MkDataDSU* enclosing = newUnit->EnclosingElement(); enclosing && enclosing != newUnit) {
      // It only takes children out: a count that fell says the tree changed.
      const std::int32_t children = enclosing->ChildCount();
      RemoveKeepingRecordsSound(nullptr, [&] { enclosing->RemoveEmptyChildrenExcept(newUnit); });
      if (enclosing->ChildCount() != children) ++m_editEpoch;
    }
  }
  if (dropped && m_editEpoch != epoch) {
    m_lastRecord = std::move(dropped);
    m_typingRecord = nullptr;
    m_typingUnit = nullptr;
    ++m_editEpoch;
  }
  newUnit->EnsureTextChild();
}

MkDataDSU* MkEditMgrVCtrl::FollowContextUnit() {
  MkActiveContext* context = GetActiveContext();
  MkDataDSU* unit = context ? context->GetUnit() : nullptr;
  if (!unit && m_rootUnit) unit = m_rootUnit->FindChildOfKind(MkUnitKind::kElement);
  if (!unit) unit = FirstElementOfRoot();
  if (!unit || unit == m_currentUnit) return nullptr;
  if (m_currentUnit) {
    if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kFocusLeaving);
    LeaveCurrentUnit();
    if (!m_currentUnit->HasContent()) {
      RemoveEmptyAncestors(m_currentUnit, unit);
      m_currentUnit = nullptr;
      m_currentItem = nullptr;
      SetFocusField(nullptr);
    }
  }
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

MkDataDSU* MkEditMgrVCtrl::FirstContentUnit() const {
  if (!m_rootUnit) return nullptr;
  for (MkDataDSU* at = m_rootUnit->FindChildOfKind(MkUnitKind::kElement); at;
       at = at->FindChildOfKind(MkUnitKind::kElement)) {
    MkEddData* definition = at->GetDefinition();
    if (definition && definition->IsNamed()) return at;
  }
  for (std::int16_t kind : {MkUnitKind::kIncludedElement, MkUnitKind::kFileRefItem, MkUnitKind::kRefItem,
                            MkUnitKind::kDataItem, MkUnitKind::kMarkerOn, MkUnitKind::kUnsupportedFile})
    if (MkDataDSU* item = m_rootUnit->FindChildOfKind(kind)) return item;
  return nullptr;
}

MkDataDSU* MkEditMgrVCtrl::FindUnitForDefinition(MkEddData* definition) {
  if (!definition || !m_rootUnit) return nullptr;
  if (definition == m_rootUnit->GetDefinition()) {
    if (m_rootUnit->GetKind() == MkUnitKind::kDocumentRoot) return FirstContentUnit();
    if (m_rootUnit->GetKind() == MkUnitKind::kPartialRoot) return nullptr;
  }
  // The position's own ancestry first: the nearest unit of the definition.
  for (MkDataDSU* at = m_currentUnit; at; at = vcast<MkDataDSU>(at->GetParent()))
    if (at->GetDefinition() == definition) return at;
  // Then the nearest unit whose definition lies above it, along the path between the two.
  for (MkDataDSU* at = m_currentUnit; at; at = vcast<MkDataDSU>(at->GetParent())) {
    MkOwner<MkIList> path = at->GetDefinition() ? MkRelativePath(at->GetDefinition(), definition) : nullptr;
    if (!path) continue;
    if (MkDataDSU* found = at->FindByPath(definition, path.get())) return found;
    break;  // only that one
  }
  if (MkOwner<MkIList> path = m_rootUnit->GetDefinition() ? MkRelativePath(m_rootUnit->GetDefinition(), definition)
                                                          : nullptr) {
    if (MkDataDSU* first = FirstContentUnit())
      if (MkDataDSU* found = first->FindByPath(definition, path.get())) return found;
  }
  // Else the unit of the nearest named definition above it that has one.
  for (auto* above = vcast<MkEddData>(definition->GetParent()); above; above = vcast<MkEddData>(above->GetParent()))
    if (above->IsNamed())
      if (MkDataDSU* found = FindUnitForDefinition(above)) return found;
  return nullptr;
}

MkDataDSU* MkEditMgrVCtrl::EnsureUnitForDefinition(MkEddData* definition) {
  MkEddData* rootDefinition = m_rootUnit ? m_rootUnit->GetDefinition() : nullptr;
  if (!definition || !rootDefinition) return nullptr;
  MkOwner<MkIList> path = MkRelativePath(rootDefinition, definition);
  if (!path) return nullptr;
  MkDataDSU* unit = m_rootUnit->FindByPath(definition, path.get());
  const bool made = unit == nullptr;
  if (made) {
    // A document root's paths start at its top unit, where they are found too.
    MkDataDSU* maker = m_rootUnit;
    if (auto* root = vcast<MkDataDZU>(m_rootUnit); root && root->GetKind() == MkUnitKind::kDocumentRoot)
      maker = root->FindTopUnit();
    unit = maker ? maker->LocateByPath(definition, path.get(), 1) : nullptr;
    if (!unit) return nullptr;
    ++m_editEpoch;
  }
  SelectViewCurrent(unit);
  if (made) Refresh();
  return unit;
}

void MkEditMgrVCtrl::OpenNestedReferences(MkFileRef* fileRef) {
  auto* own = reinterpret_cast<MkFileRef*>(GetKey());
  // A file that includes itself somewhere up the chain must not hold the loop.
  std::vector<MkFileRef*> seen;
  for (MkFileRef* at = fileRef; at && at != own; ) {
    if (std::find(seen.begin(), seen.end(), at) != seen.end()) return;
    seen.push_back(at);
    MkVControl* view = at->ClientWithOwner(this);
    if (!view) return;
    // Asked first: expanding may build the view again.
    auto* enclosing = reinterpret_cast<MkFileRef*>(view->GetKey());
    view->Machine(MkViewCmd::kExpandReference);
    at = enclosing;
  }
}

void MkEditMgrVCtrl::RefreshReferenceView(MkFileRef* fileRef) {
  if (!fileRef) return;
  if (MkVControl* view = fileRef->ClientWithOwner(this)) view->Machine(MkViewCmd::kRefreshReference);
}

// ---- refresh ------------------------------------------------------------------------------------

void MkEditMgrVCtrl::UpdateContextBar(std::int32_t force) {
  MkDataDSU* shown = m_currentItem ? m_currentItem : m_currentUnit;
  if (!m_contextBar || !shown) return;
  m_contextBar->SetPosition(shown, force != 0);
  m_contextBar->SetReference(m_currentFileRef, force != 0);
  m_contextBar->SetIndicator(m_currentUnit ? m_currentUnit->GetDefinition() : nullptr, force != 0);
}

void MkEditMgrVCtrl::InvalidateView() {
  if (vcontainer* container = GetContainer()) container->Invalidate();
}

void MkEditMgrVCtrl::LayOutAndPage() {
  MkVControl* root = GetRootView();
  const vcontainer* container = GetContainer();
  MkPGTMgr::PlacePage(m_viewPage, -1, container ? container->GetBounds().height : 0, [root] {
    if (root) root->VisitTree();
  });
}

void MkEditMgrVCtrl::ShowPageOfFocus() {
  auto* focus = dynamic_cast<MkEditGenVCtrl*>(GetFocusControl());
  const std::int32_t top = focus ? focus->OffPageTop() : -1;
  if (top < 0) return;
  MkVControl* root = GetRootView();
  const vcontainer* container = GetContainer();
  const std::int32_t shown = m_viewPage;
  MkPGTMgr::PlacePage(MkPGTMgr::kTargetPage, top, container ? container->GetBounds().height : 0, [root] {
    if (root) root->VisitTree();
  });
  m_viewPage = MkPGTMgr::GetShownPage();
  // A target past the last page, or an item that begins on the page after the one its top falls
  // in: the page before stays, or the next is shown.
  if (m_viewPage == MkPGTMgr::kTargetPage) m_viewPage = shown;
  else if (focus->OffPageTop() < 0) return;
  else ++m_viewPage;
  LayOutAndPage();
}

void MkEditMgrVCtrl::Refresh() { RefreshLayout(false); }

void MkEditMgrVCtrl::RefreshChanges() { RefreshLayout(true); }

MkEditMgrVCtrl::LayoutSettings MkEditMgrVCtrl::CurrentLayoutSettings() const {
  return {GetStatus(), m_showTags, m_showEmpties, m_layoutLimit, GetPreferences(), PageArea(), GetRootView()};
}

void MkEditMgrVCtrl::RefreshLayout(bool changesOnly) {
  const bool showPosition = std::exchange(m_showPosition, false);
  MkVControl* root = GetRootView();
  if (!root) return;
  UpdateContextBar(0);
  m_laidCurrentText.BeforeLayout(GetContainer());
  const LayoutSettings settings = CurrentLayoutSettings();
  // A printed view cuts its texts at the page: only the normal and outline views keep theirs.
  const bool keeps = settings.status == kStatusNormal || settings.status == kStatusOutline;
  m_changesOnly = changesOnly && keeps && m_laidWhole && settings == m_laidSettings;
  struct ChangesOnlyEnd {
    bool& flag;
    ~ChangesOnlyEnd() { flag = false; }
  };
  vsize laid;
  {
    ChangesOnlyEnd end{m_changesOnly};
    laid = root->Layout(kMargin, kMargin);
    m_laidSettings = settings;
    m_laidWhole = keeps;
  }
  const vsize page = PageArea();
  const std::int32_t width = std::max(laid.width + kMargin, page.width);
  const std::int32_t height =
      std::min(std::max(laid.height + kMargin, page.height), MkPGTMgr::GetPageLength() + MkPGTMgr::GetPageSlack());
  const bool uncovered = std::min(m_viewHeight, height) < page.height || std::min(m_viewWidth, width) < page.width;
  const bool first = m_viewHeight == 0;
  m_viewWidth = width;
  m_viewHeight = height;
  {
    m_changesOnly = changesOnly && keeps;
    ChangesOnlyEnd end{m_changesOnly};
    LayOutAndPage();
    if (showPosition) ShowPageOfFocus();
  }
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

namespace {

// The element the position stands in, as the Elements menu names it.
std::string PositionMenuName(MkDataDSU* unit) {
  for (; unit; unit = vcast<MkDataDSU>(unit->GetParent())) {
    MkEddData* definition = unit->GetDefinition();
    if (!definition || !definition->IsNamed()) continue;
    MkHandle* name = definition->GetName();
    return name && name->GetText() ? *name->GetText() : std::string();
  }
  return {};
}

// The elements that may go in at the caret, or around the selection, of a text of the unit:
// those its own model admits among its text and those an inclusion admits. A new list the
// caller owns, or null.
MkIList* PositionElementsAtCaret(MkDataDSU* unit, MkDataDSU* item) {
  MkIList* included = unit->IncludedDefinitions();
  MkEddData* definition = unit->GetDefinition();
  const bool inText = item && item->GetKind() == MkUnitKind::kTextItem && definition &&
                      (definition->AllowsText() || definition->GetContentType() == MkContentType::kMixedGroup);
  MkOwner<MkIList> own = MkAdopt(inText ? definition->ChildItems() : nullptr);
  if (!own || own->Count() == 0) return included;
  auto all = MkMake<MkIList>();
  for (MkIList* list : {own.get(), included}) {
    for (std::int32_t p = 1; list && p <= list->Count(); ++p) {
      const std::string* name = list->NameAt(p);
      all->InsertSortedUniqueObject(std::make_unique<std::string>(name ? *name : std::string()), kMkUnset,
                                    list->ObjectAt(p));
    }
  }
  if (included) MkIList::DeleteList(included);
  return all.release();
}

}  // namespace

void MkEditMgrVCtrl::UpdateMenus() {
  // The find dialog searches the document being edited.
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->SetFindTarget(this);
  MkElementMenus* menus = MkElementMenus::Installed();
  if (!menus || !m_currentUnit) return;
  menus->SetMenuLists(MkAdopt(m_currentUnit->InsertableBeforeThis()), MkAdopt(m_currentUnit->InsertableAfterThis()),
                      MkAdopt(m_currentUnit->ParentIncludedDefinitions()),
                      MkAdopt(PositionElementsAtCaret(m_currentUnit, m_currentItem)), true,
                      PositionMenuName(m_currentUnit));
}

void MkEditMgrVCtrl::UpdateMenusForChooser() {
  MkElementMenus* menus = MkElementMenus::Installed();
  if (!menus || !m_currentUnit) return;
  menus->SetMenuLists(MkAdopt(m_currentUnit->InsertableBeforeThis()), MkAdopt(m_currentUnit->InsertableAfterThis()),
                      MkAdopt(m_currentUnit->ParentIncludedDefinitions()), nullptr, true,
                      PositionMenuName(m_currentUnit));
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
