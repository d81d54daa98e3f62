// The edit manager's removals, copies and unit pastes: the current unit (or item) taken out, kept
// by the undo record and, for a cut, copied into the export manager's clipboard store; the store
// filled by a copy; a unit put back at the position from the store or from an undo record.
#include <cstdint>
#include <utility>

#include "app/MkExportMgr.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkRef.h"
#include "foundation/ports/MkUnitKinds.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkUnitViewCommands.h"

namespace {

// The caret offset a removal records when no text stands before the removed unit: past any end.
constexpr std::int32_t kClipboardPastTheEnd = 32000;
// The offset a removal records for a unit that was all its element held: Undo puts it back in.
constexpr std::int32_t kClipboardInto = -2;
// The message of a unit that cannot be placed.
constexpr std::int32_t kClipboardCannotPaste = 9;

bool ClipboardIsContainer(MkDataDSU* unit) {
  const std::int16_t kind = unit ? unit->GetKind() : 0;
  return kind == MkUnitKind::kJoinedContainer || kind == MkUnitKind::kPartialRoot ||
         kind == MkUnitKind::kDocumentRoot;
}

bool ClipboardIsReferenceItem(MkDataDSU* unit) {
  const std::int16_t kind = unit ? unit->GetKind() : 0;
  return kind == MkUnitKind::kFileRefItem || kind == MkUnitKind::kRefItem;
}

MkDataDSU* ClipboardParent(MkDataDSU* unit) {
  return unit ? vcast<MkDataDSU>(unit->GetParent()) : nullptr;
}

// The unit at the definition path from `from`'s definition down to `definition`; failing that,
// the first element child of the unit at that path less its first step.
MkDataDSU* ClipboardFindAlongPath(MkDataDSU* from, MkEddData* definition) {
  MkEddData* own = from ? from->GetDefinition() : nullptr;
  if (!own || !definition) return nullptr;
  MkOwner<MkIList> path = MkRelativePath(own, definition);
  if (!path) return nullptr;
  if (MkDataDSU* found = from->FindByPath(definition, path.get())) return found;
  if (path->Count() < 1) return nullptr;
  MkOwner<MkIList> shorter = MkMake<MkIList>();
  for (std::int32_t p = 2; p <= path->Count(); ++p) shorter->AppendNumber(path->NumberAt(p));
  MkDataDSU* found = from->FindByPath(definition, shorter.get());
  return found ? found->FindChildOfKind(MkUnitKind::kElement) : nullptr;
}

// A group unit's last (first) element, looked for down its last (first) children; any other unit
// itself.
MkDataDSU* ClipboardEdgeElementIn(MkDataDSU* unit, bool last) {
  while (unit && unit->GetKind() == MkUnitKind::kElement && unit->GetDefinition() && !unit->GetDefinition()->IsNamed()) {
    const std::int32_t count = unit->ChildCount();
    auto* edge = count > 0 ? vcast<MkDataDSU>(unit->ChildAt(last ? count : 1)) : nullptr;
    if (!edge) break;
    unit = edge;
  }
  return unit;
}

MkDataDSU* ClipboardLastElementIn(MkDataDSU* unit) { return ClipboardEdgeElementIn(unit, true); }
MkDataDSU* ClipboardFirstElementIn(MkDataDSU* unit) { return ClipboardEdgeElementIn(unit, false); }

bool ClipboardHasContentBesides(MkDataDSU* unit, MkDataDSU* inside) {
  MkDataDSU* branch = unit->ChildContaining(inside);
  for (std::int32_t p = 1; p <= unit->ChildCount(); ++p) {
    auto* child = vcast<MkDataDSU>(unit->ChildAt(p));
    if (child && child != branch && child->HasContent()) return true;
  }
  return false;
}

// The highest declared element between `holder` and `unit` (unit itself when none is): what an
// insert through groups made to hold the unit, apart from the groups' repetitions around it.
MkDataDSU* ClipboardOutermostMade(MkDataDSU* holder, MkDataDSU* unit) {
  MkDataDSU* outermost = unit;
  for (MkDataDSU* at = ClipboardParent(unit); at && at != holder; at = ClipboardParent(at))
    if (at->GetKind() == MkUnitKind::kElement && at->GetDefinition() && at->GetDefinition()->IsNamed()) outermost = at;
  return outermost;
}

MkExportMgr* ClipboardStore() {
  return MkExportMgr::Instance();
}

}  // namespace

bool MkEditMgrVCtrl::HasSomethingToClip(std::int32_t command) const {
  switch (command) {
    case MkEditCmd::kCutUnit:
      // The document's own top element is never cut.
      return m_currentUnit && ClipboardParent(m_currentUnit) && !ClipboardIsContainer(ClipboardParent(m_currentUnit));
    case MkEditCmd::kCopyUnit:
      return m_currentUnit != nullptr;
    case MkEditCmd::kCutReference:
      return ClipboardIsReferenceItem(m_currentItem);
    case MkEditCmd::kCopyReference:
      return vcast<MkRef>(FocusModel()) != nullptr;
    default:
      return true;
  }
}

void MkEditMgrVCtrl::DetachUnit(MkDataDSU* unit) {
  if (!unit) return;
  MkDataDSU* parent = ClipboardParent(unit);
  TakeOutOfTree(unit);
  if (parent) parent->EnsureTextChild();
}

void MkEditMgrVCtrl::TakeOutOfTree(MkDataDSU* unit) {
  if (!unit) return;
  const bool holdsPosition = (m_currentUnit && m_currentUnit->IsInside(unit)) ||
                             (m_currentItem && m_currentItem->IsInside(unit));
  if (holdsPosition) LeaveCurrentUnit();
  unit->DetachFromParent();
  unit->SetParent(nullptr);
  MkVControl* own = unit->FindViewFor(this, reinterpret_cast<std::intptr_t>(m_currentFileRef));
  if (!own) own = unit->FindView(this);
  if (own) {
    own->DetachFromParentControl();
    own->SetParentControl(nullptr);
  }
  unit->MachineToClients(own, MkEditCmd::kUnitRemoved);
  unit->DeleteClientsMatching(nullptr, 0);
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  if (holdsPosition) m_currentUnit = nullptr;
}

MkDataDSU* MkEditMgrVCtrl::RemoveUnit(std::int32_t toClipboard) {
  MkDataDSU* unit = m_currentUnit;
  MkDataDSU* parent = ClipboardParent(unit);
  // The document's own top element stays: there would be nothing left to edit.
  if (!parent || ClipboardIsContainer(parent)) return nullptr;
  // The caret goes to the nearest unit above that is a declared element or keeps content of its
  // own once the unit is gone: a group repetition that held only the unit goes with it.
  MkDataDSU* keeper = parent;
  while (keeper && !ClipboardIsContainer(keeper) && !(keeper->GetDefinition() && keeper->GetDefinition()->IsNamed()) &&
         !ClipboardHasContentBesides(keeper, unit))
    keeper = ClipboardParent(keeper);
  if (!keeper) return nullptr;
  MkDataDSU* removed = unit;
  if (m_currentItem && m_currentItem->GetParent() == unit && unit->CountContentItems() > 1) removed = m_currentItem;
  MkEddData* definition = unit->GetDefinition();
  MkDataDSU* previous = ClipboardParent(removed)->PreviousUnit(removed, 0, 0);
  if (!previous && removed == m_currentItem) previous = parent->PreviousUnit(unit, 0, 0);
  // Where Undo puts it back when it was first in a group repetition that goes with it: after the
  // unit before the repetition (the last element of it where it is a group itself).
  MkDataDSU* earlier = previous;
  if (!earlier && removed == unit)
    for (MkDataDSU* up = parent; up && up != keeper && !earlier; up = ClipboardParent(up))
      earlier = ClipboardLastElementIn(ClipboardParent(up)->PreviousUnit(up, 0, 0));
  std::int32_t offset = kClipboardPastTheEnd;
  if (previous && previous->GetKind() == MkUnitKind::kTextItem)
    if (MkDataText* text = previous->LastTextData()) offset = text->GetLength();

  MkDataDSU* holder = ClipboardParent(removed);
  // Only a unit with content is sure to outlive the clean-up below.
  MkDataDSU* following = holder->NextUnit(removed, 0, 0);
  if (!following && removed == unit)
    for (MkDataDSU* up = parent; up && up != keeper && !following; up = ClipboardParent(up))
      following = ClipboardParent(up)->NextUnit(up, 0, 0);
  following = ClipboardFirstElementIn(following);
  if (following && !following->HasContent()) following = nullptr;
  LeaveCurrentUnit();
  DetachUnit(removed);
  MkOwner<MkDataDSU> kept = MkAdopt(removed);
  if (holder != keeper) holder->JoinAdjacentText();
  keeper->RemoveEmptyChildrenExcept(earlier);
  keeper->JoinAdjacentText();
  keeper->FillRequiredChildren();
  keeper->EnsureTextChild();
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  if (toClipboard)
    if (MkExportMgr* store = ClipboardStore()) store->SetClipUnit(MkAdopt(kept->CloneUnit()), DTDModel());

  // Where Undo puts it back: after the unit before it, else before the unit of its place.
  MkDataDSU* at = earlier;
  if (!at) at = following;
  if (!at) at = ClipboardFindAlongPath(keeper, definition);
  // All the element that stays held: back into it, not beside another of its kind elsewhere.
  const bool alone = !at && removed == unit;
  if (!at && !alone) at = ClipboardFindAlongPath(FirstContentUnit(), definition);
  if (MkEditCommand* record = GetPendingRecord(); record && (at || alone)) {
    record->SetKeptUnit(std::move(kept));
    if (alone)
      record->SetPosition(keeper, nullptr, kClipboardInto, m_currentFileRef);
    else if (at->GetKind() == MkUnitKind::kElement)
      record->SetPosition(at, nullptr, at == earlier ? kClipboardPastTheEnd : 0, m_currentFileRef);
    else
      record->SetPosition(ClipboardParent(at), at, offset, m_currentFileRef);
  } else {
    // No record keeps it: it goes now, and so does the record in force, which may name it.
    DiscardPendingRecord();
    NoteUnrecordedChange();
  }
  SelectViewCurrent(keeper);
  // The position stays where the unit was, so that a paste straight after puts it back: the
  // caret at the end of the text before it, or the chooser on the element before it (a caret at
  // the start of that element's text would paste before it).
  if (previous && previous->GetKind() == MkUnitKind::kTextItem && previous->GetParent())
    if (SetCurrentAt(ClipboardParent(previous), previous, offset == kClipboardPastTheEnd ? -1 : offset,
                     m_currentFileRef))
      return m_currentUnit ? m_currentUnit : previous;
  if (MkDataDSU* element = ClipboardLastElementIn(previous ? previous : earlier);
      element && element->GetKind() == MkUnitKind::kElement && element->GetDefinition() &&
      element->GetDefinition()->IsNamed() && SetCurrentAt(element, nullptr, -1, m_currentFileRef))
    return m_currentUnit ? m_currentUnit : element;
  MkDataDSU* next = previous ? previous : earlier ? earlier : keeper;
  if (ClipboardIsContainer(next)) next = FirstContentUnit();
  return next && SetCurrent(next) ? (m_currentUnit ? m_currentUnit : next) : nullptr;
}

// ---- references ---------------------------------------------------------------------------------

MkOwner<MkSharedData> MkEditMgrVCtrl::RemoveCurrentReference(std::int32_t toClipboard) {
  auto* item = vcast<MkDataItem>(m_currentItem);
  MkDataDSU* unit = m_currentUnit;
  if (!item || !unit || !ClipboardIsReferenceItem(item)) return nullptr;
  MkVControl* own = item->FindViewFor(this, reinterpret_cast<std::intptr_t>(m_currentFileRef));
  if (!own) own = item->FindView(this);
  item->MachineToClients(own, MkEditCmd::kUnitRemoved);
  auto* reference = vcast<MkRef>(item->GetData());
  MkOwner<MkSharedData> kept = reference ? MkOwner<MkSharedData>(reference->CopyRef()) : nullptr;
  if (toClipboard && reference)
    if (MkExportMgr* store = ClipboardStore()) store->SetClipRef(MkAdopt<MkRef, MkEnd::DeleteSelf>(reference->CopyRef()), DTDModel());
  LeaveCurrentUnit();
  unit->ReturnAllTextPieces();
  if (own) {
    own->DetachFromParentControl();
    own->SetParentControl(nullptr);
  }
  item->DetachFromParent();
  item->SetParent(nullptr);
  item->DeleteClientsMatching(nullptr, 0);
  item->DeleteTree(0);
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  unit->JoinAdjacentText();
  unit->MachineToClients(unit->FindView(this), MkViewCmd::kNewCurrentElsewhere);
  return kept;
}

MkDataDSU* MkEditMgrVCtrl::RemoveReference(std::int32_t toClipboard) {
  MkDataDSU* unit = m_currentUnit;
  auto* item = vcast<MkDataItem>(m_currentItem);
  if (!unit || !item || !ClipboardIsReferenceItem(item)) return nullptr;
  const std::int32_t code = item->GetItemCode();
  const bool content = unit->HasContent();
  MkDataDSU* parent = content ? unit : unit->EnclosingElement();
  MkDataDSU* place = content ? item : unit;
  if (!parent || parent->IndexOfChild(place) == 0) return nullptr;
  MkDataDSU* neighbour = parent->PreviousUnit(place, 0, 0);
  std::int32_t recorded = MkEditCmd::kDeleteReferenceBefore;
  if (!neighbour) {
    neighbour = parent->NextUnit(place, 0, 0);
    recorded = neighbour ? MkEditCmd::kDeleteReferenceAfter : MkEditCmd::kNoCommand;
  }
  MkDataDSU* positionItem = nullptr;
  if (neighbour && neighbour->IsItem())
    positionItem = neighbour;
  else if (neighbour)
    parent = neighbour;
  // Beside a text, Undo puts it back into that text where it stood: the texts around it join.
  std::int32_t offset = -1;
  if (positionItem && positionItem->GetKind() == MkUnitKind::kTextItem) {
    MkDataText* text = positionItem->FirstTextData();
    offset = recorded == MkEditCmd::kDeleteReferenceBefore ? (text ? text->GetLength() : 0) : 0;
  }
  MkOwner<MkSharedData> kept = RemoveCurrentReference(toClipboard);
  unit->FillRequiredChildren();
  SelectViewCurrent(unit);
  MkEditCommand* record = GetPendingRecord();
  if (!record || recorded == MkEditCmd::kNoCommand || !kept) {
    DiscardPendingRecord();
    NoteUnrecordedChange();
  } else {
    // A cut records as a delete does: Undo puts back what it removed, whatever the clipboard
    // holds by then.
    record->SetPosition(parent, positionItem, offset, m_currentFileRef);
    record->SetItemCode(code);
    record->SetKeptRef(std::move(kept));
    record->SetCommandId(recorded);
  }
  return SetCurrentAt(unit, positionItem, -1, m_currentFileRef) ? unit : nullptr;
}

void MkEditMgrVCtrl::CopyUnit() {
  MkExportMgr* store = ClipboardStore();
  if (!store || !m_currentUnit) return;
  store->SetClipUnit(MkAdopt(m_currentUnit->CloneUnit()), DTDModel());
}

void MkEditMgrVCtrl::CopyFocusReference() {
  MkExportMgr* store = ClipboardStore();
  auto* reference = vcast<MkRef>(FocusModel());
  if (!store || !reference) return;
  store->SetClipRef(MkAdopt<MkRef, MkEnd::DeleteSelf>(reference->CopyRef()), DTDModel());
}

MkDataDSU* MkEditMgrVCtrl::OnUnitRemoved(MkDataDSU* unit) {
  if (!unit) return nullptr;
  bool touches = false;
  if (!m_currentItem)
    touches = m_currentUnit && m_currentUnit->IsInside(unit);
  else
    touches = unit->GetParent() == m_currentItem->GetParent() || m_currentItem->IsInside(unit);
  if (touches) PostMachine(MkEditCmd::kReselectRoot);
  return nullptr;
}

// ---- pastes -------------------------------------------------------------------------------------

MkDataDSU* MkEditMgrVCtrl::PasteUnit(MkDataDSU* unit, std::int32_t before) {
  return PasteUnitAt(unit, before, FocusCaret(1));
}

MkDataDSU* MkEditMgrVCtrl::PasteUnitAt(MkDataDSU* unit, std::int32_t before, std::int32_t caret) {
  MkSharedData* focusData = FocusModel();
  const std::int32_t length = FocusTextLength();
  const bool textView = length >= 0 && GetFocusControl() != nullptr;
  MkDataDSU* current = m_currentUnit;
  MkDataDSU* parent = ClipboardParent(current);
  auto refuse = [this]() -> MkDataDSU* {
    MkShowResourceMessage(MkResourceLists::kEditorAlerts, kClipboardCannotPaste);
    MkBeep();
    DiscardPendingRecord();
    return nullptr;
  };
  if (!unit || !current || !parent) return refuse();
  const std::int32_t index = parent->IndexOfChild(current);
  MkEddData* own = current->GetDefinition();
  MkEddData* pasted = unit->GetDefinition();
  MkEditCommand* record = GetPendingRecord();
  auto recordPaste = [&] {
    if (!record) return;
    record->SetPosFileRef(m_currentFileRef);
    record->SetNewUnit(unit);
    record->SetPosUnit(unit);
  };
  if (pasted && pasted == own && own->IsRepeatable()) {
    recordPaste();
    if (caret == 0 && textView) {
      current->InsertBefore(unit);
    } else if (caret == length) {
      current->InsertAfter(unit);
    } else {
      MkDataDSU* rest = current->NewSiblingElementAfter(1);
      if (!rest) return refuse();
      current->SplitAtTextInto(rest, vcast<MkDataText>(focusData), caret);
      parent->InsertChildAt(index + 1, unit);
    }
  } else {
    MkDataDSU* item = m_currentItem && m_currentItem->GetParent() == current &&
                              m_currentItem->GetKind() == MkUnitKind::kTextItem
                          ? m_currentItem
                          : nullptr;
    const bool insideFits = pasted && item && current->CanPlaceAfter(item, pasted);
    // In a text: at its start before the unit, at its end after it; else the side asked for.
    const bool goesBefore = textView && caret == 0 ? true : textView && caret == length ? false : before != 0;
    // Beside the unit where the Elements menu would put an element of the definition: beside it
    // in its parent or beside a group it begins or ends, in a new repetition where one is needed.
    const bool besideFits = pasted && (goesBefore ? parent->CanPlaceBefore(current, pasted)
                                                  : parent->CanPlaceAfter(current, pasted));
    MkDataDSU* beside = nullptr;
    MkDataDSU* target = pasted && !besideFits ? current->PlaceBesideThis(pasted, !goesBefore, &beside) : nullptr;
    if (insideFits) {
      recordPaste();
      current->SplitTextInsert(unit, item, caret < 0 ? 0 : caret);
    } else if (besideFits) {
      recordPaste();
      parent->InsertChildAt(goesBefore ? index : index + 1, unit);
    } else if (target && target->InsertChildVia(target->IndexOfChild(beside) + (goesBefore ? 0 : 1), unit)) {
      recordPaste();
      // The elements made on the way down to hold it are the paste's too: Undo takes out the
      // outermost of them, and with it all it holds.
      if (MkDataDSU* made = ClipboardOutermostMade(target, unit); record && made != unit) {
        record->SetNewUnit(made);
        record->SetPosUnit(made);
      }
    } else if (pasted && pasted == own) {
      // Nowhere beside it: the unit pasted takes the place of the one of its definition.
      recordPaste();
      DetachUnit(current);
      parent->InsertChildAt(index, unit);
      // The replaced unit stays in the record: Undo puts it back in the pasted one's place, and
      // that is recorded the same way, so a second Undo redoes (MkEditCommand::Revert).
      if (record) {
        record->SetKeptUnit(MkAdopt(current));
      } else {
        current->DeleteTree(0);
      }
    } else {
      return refuse();
    }
  }
  SelectViewCurrent(ClipboardParent(unit));
  SetCurrent(unit);
  return unit;
}

MkDataDSU* MkEditMgrVCtrl::PasteClipboardUnit() {
  MkExportMgr* store = ClipboardStore();
  // A unit cut or copied in a document of another DTD model (or one closed since) has no
  // definitions here.
  MkOwner<MkDataDSU> copy = store ? store->GetClipUnitCopyFor(DTDModel()) : nullptr;
  if (!copy) {
    if (store && store->GetClipUnit()) MkBeep();
    DiscardPendingRecord();
    return nullptr;
  }
  // A unit chosen (no text has the caret) takes what is pasted after it.
  const bool inText = FocusTextLength() >= 0 && GetFocusControl() != nullptr;
  MkDataDSU* placed = PasteUnit(copy.get(), inText ? 1 : 0);
  if (!placed) return nullptr;
  copy.release();  // the tree's now
  return m_currentUnit ? m_currentUnit : placed;
}

MkDataDSU* MkEditMgrVCtrl::ReinsertUnit(MkEditCommand* record) {
  if (!record || !record->GetKeptUnit()) {
    DiscardPendingRecord();
    return nullptr;
  }
  // A unit removed after another goes back after it, one removed first before the unit of
  // its place; one kept by a paste that replaced it goes back in the pasted one's place.
  MkDataDSU* placed = nullptr;
  MkDataDSU* kept = record->GetKeptUnit();
  MkDataDSU* textItem = record->GetPosItem();
  MkDataDSU* unit = m_currentUnit;
  // An item taken out of a text (which its neighbour joined) goes back into it where it stood:
  // it has no place in the content model to paste it by.
  if (kept->IsItem() && !kept->GetDefinition() && unit && textItem && textItem->GetKind() == MkUnitKind::kTextItem &&
      record->GetPosOffset() >= 0 && unit->IndexOfChild(textItem) != 0) {
    unit->SplitTextInsert(record->TakeKeptUnit(), textItem, record->GetPosOffset());
    if (MkEditCommand* made = GetPendingRecord()) {
      made->SetNewUnit(kept);
      made->SetPosition(unit, kept, -1, m_currentFileRef);
    }
    SelectViewCurrent(unit);
    return SetCurrentAt(unit, kept, -1, m_currentFileRef) ? unit : nullptr;
  }
  if (!textItem && record->GetPosOffset() == kClipboardInto && unit && unit == record->GetPosUnit() &&
      unit->InsertChildVia(1, kept)) {
    record->TakeKeptUnit();  // the tree's now
    if (MkEditCommand* made = GetPendingRecord()) {
      made->SetPosFileRef(m_currentFileRef);
      made->SetNewUnit(kept);
      made->SetPosUnit(kept);
    }
    SelectViewCurrent(unit);
    SetCurrent(kept);
    return m_currentUnit ? m_currentUnit : kept;
  }
  if (!record->GetPosItem() && record->GetPosOffset() == kClipboardPastTheEnd)
    placed = PasteUnitAt(record->GetKeptUnit(), 0, FocusTextLength());
  else if (!record->GetPosItem() && record->GetPosOffset() == 0)
    placed = PasteUnitAt(record->GetKeptUnit(), 1, 0);
  else
    placed = PasteUnit(record->GetKeptUnit(), 0);
  if (!placed) return nullptr;
  record->TakeKeptUnit();  // the tree's now
  return m_currentUnit ? m_currentUnit : placed;
}
