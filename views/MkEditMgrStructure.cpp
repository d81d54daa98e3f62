// The edit manager's structure edits: inserts from the Elements and Insert menus and the
// definition window, Return's next repetition, the first child, the cycle through alternatives,
// the wrap of a selection, and merge and split. The data units place what is made by the content
// model; here is where it goes relative to the position, and what the undo record remembers.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "dtd/MkEddData.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataText.h"
#include "foundation/managers/MkNavigator.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkSquirrel.h"
#include "views/base/MkCommands.h"

namespace {

// What every placement here passes the data units: an empty unit may be taken, a split moves
// what follows along.
constexpr std::int32_t kStructurePlacementFlags = MkDataDSU::kFlagTakeEmpty | MkDataDSU::kFlagMoveFollowing;
constexpr std::int32_t kStructureFill = 1;

bool StructureIsContainer(MkDataDSU* unit) {
  const std::int16_t kind = unit ? unit->GetKind() : 0;
  return kind == MkUnitKind::kJoinedContainer || kind == MkUnitKind::kPartialRoot ||
         kind == MkUnitKind::kDocumentRoot;
}

bool StructureInExceptionGroup(MkEddData* definition) {
  return definition && definition->IsInExceptionGroup() != 0;
}

bool StructureRepeatable(MkEddData* definition) {
  return definition && definition->IsRepeatable() != 0;
}

bool StructureNamed(MkEddData* definition) {
  return definition && definition->IsNamed() != 0;
}

// The connector of the group the definition stands in; 0 at the top.
std::int32_t StructureGroupAbove(MkEddData* definition) {
  auto* above = definition ? vcast<MkEddData>(definition->GetParent()) : nullptr;
  return above ? above->GetConnector() : 0;
}

MkEddData* StructureFirstMember(MkEddData* definition) {
  return definition ? vcast<MkEddData>(definition->ChildAt(1)) : nullptr;
}

MkDataDSU* StructureParent(MkDataDSU* unit) {
  return unit ? vcast<MkDataDSU>(unit->GetParent()) : nullptr;
}

std::int32_t StructureFirstTextLength(MkDataDSU* item) {
  MkDataText* text = item ? item->FirstTextData() : nullptr;
  return text ? text->GetLength() : -1;
}

// The sibling before the unit that takes text: what Return moves on to when nothing follows.
MkDataDSU* StructurePreviousTextUnit(MkDataDSU* parent, MkDataDSU* unit) {
  for (std::int32_t p = parent ? parent->IndexOfChild(unit) - 1 : 0; p >= 1; --p) {
    auto* sibling = vcast<MkDataDSU>(parent->ChildAt(p));
    MkEddData* definition = sibling ? sibling->GetDefinition() : nullptr;
    if (definition && definition->AllowsText()) return sibling;
  }
  return nullptr;
}

// Whether a unit of the definition goes into `target` inside a member of the model made for it
// (a group that may hold more, or be filled, than the one unit).
bool StructureMakesMemberFor(MkDataDSU* target, MkEddData* definition) {
  MkEddData* own = target ? target->GetDefinition() : nullptr;
  auto* via = own ? vcast<MkEddData>(own->ChildOnPathTo(definition)) : nullptr;
  return via && via != definition;
}

// A new unit at the index of `target` for the member on the way to the definition, holding a
// unit of the definition; null when the model has no place there. The member's own required
// children are made after the definition's unit went in: an or-group filled first would hold
// its first member besides.
MkDataDSU* StructureNewChildVia(MkDataDSU* target, MkEddData* definition, std::int32_t index) {
  MkEddData* own = target ? target->GetDefinition() : nullptr;
  auto* via = own ? vcast<MkEddData>(own->ChildOnPathTo(definition)) : nullptr;
  if (!via) return nullptr;
  const std::int32_t count = target->ChildCount();
  auto* neighbour = vcast<MkDataDSU>(target->ChildAt(index <= count ? index : count));
  if (neighbour && neighbour->GetParent() == target) {
    const bool fits = index <= count ? target->CanPlaceBefore(neighbour, via) : target->CanPlaceAfter(neighbour, via);
    if (!fits) return nullptr;
  }
  MkDataDSU* unit = target->NewElementChildAt(via, 0, index);
  if (!unit) return nullptr;
  MkDataDSU* made = unit->InsertByDefinition(definition, kStructureFill, MkDataDSU::kPlaceByModel,
                                             kStructurePlacementFlags);
  // An or-group holds the one unit; a sequence gets its other required members.
  if (via->GetConnector() != MkConnector::kChoice) unit->FillRequiredChildren();
  if (!made && !unit->HasContent()) unit->RemoveIfEmpty();
  return made;
}

}  // namespace

// ---- inserts ------------------------------------------------------------------------------------

namespace {

// The record of an insert names the unit made, which Undo removes again.
void StructureRecordInsert(MkEditCommand* record, MkDataDSU* unit, MkFileRef* fileRef) {
  if (!record) return;
  record->SetNewUnit(unit);
  record->SetPosition(unit, nullptr, -1, fileRef);
}

}  // namespace

// Before (after) the position, where the lists of the Elements menu said it may stand: beside the
// current unit in its parent or beside a group it begins (ends), the lowest that admits it.
MkDataDSU* MkEditMgrVCtrl::InsertBeside(MkEddData* definition, bool after) {
  MkDataDSU* beside = nullptr;
  MkDataDSU* target = m_currentUnit ? m_currentUnit->PlaceBesideThis(definition, after, &beside) : nullptr;
  // The position leaves an empty element for the new one, which drops it; or the new one goes
  // into a member of the model made for it: Undo puts back the children it is among as they
  // were, which no removal of the one unit would (the member left behind is filled), and Undo
  // again takes them as they were then.
  if (target && (!m_currentUnit->HasContent() || StructureMakesMemberFor(target, definition)))
    KeepChildrenForUndo(UndoScope(target));
  MkDataDSU* made = target ? StructureNewChildVia(target, definition, target->IndexOfChild(beside) + (after ? 1 : 0))
                           : nullptr;
  if (!made) {
    DiscardPendingRecord();
    return nullptr;
  }
  StructureRecordInsert(GetPendingRecord(), made, m_currentFileRef);
  EnsureEmptyItem(made);
  SelectViewCurrent(StructureParent(made));
  return SetCurrent(made) ? made : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::InsertElement(MkEddData* definition, std::int32_t command) {
  if (!definition || !m_currentUnit) return nullptr;
  if (command == MkCmd::kElementsList1 || command == MkEditCmd::kAddBeforeInsert) {
    MkOwner<MkEditCommand> onTheWay = CreateNextInGroup();
    MkDataDSU* made = InsertBeside(definition, false);
    if (!onTheWay) return made;
    // The repetition made on the way is part of the edit: Undo puts back the children it was
    // made among, which must hold the insert too.
    MkDataDSU* parent = onTheWay->GetKeptParent();
    MkEditCommand* record = GetPendingRecord();
    if (made && record && parent && made->IsInside(parent)) {
      record->SetKeptChildren(parent, onTheWay->TakeKeptChildren(), onTheWay->GetKeptPath(), onTheWay->GetKeptOffset());
      record->SetPosition(parent, nullptr, -1, m_currentFileRef);
    } else {
      DiscardPendingRecord();
      NoteUnrecordedChange();
    }
    return made;
  }
  if (StructureMakesMemberFor(m_currentUnit, definition)) KeepChildrenForUndo(UndoScope(m_currentUnit));
  MkDataDSU* made = StructureNewChildVia(m_currentUnit, definition, 1);
  if (!made) {
    DiscardPendingRecord();
    return nullptr;
  }
  StructureRecordInsert(GetPendingRecord(), made, m_currentFileRef);
  EnsureEmptyItem(made);
  SelectViewCurrent(m_currentUnit);
  return SetCurrent(made) ? made : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::InsertElementAfter(MkEddData* definition) {
  return InsertBeside(definition, true);
}

namespace {

MkDataDSU* StructureInsertIncluded(MkDataDSU* current, MkEddData* definition, bool after) {
  MkDataDSU* parent = StructureParent(current);
  if (!parent || !definition) return nullptr;
  const std::int32_t index = parent->IndexOfChild(current);
  return parent->NewIncludedElementAt(definition, kStructureFill, after ? index + 1 : index);
}

}  // namespace

MkDataDSU* MkEditMgrVCtrl::InsertIncludedBefore(MkEddData* definition) {
  MkDataDSU* made = StructureInsertIncluded(m_currentUnit, definition, false);
  if (!made) {
    DiscardPendingRecord();
    return nullptr;
  }
  StructureRecordInsert(GetPendingRecord(), made, m_currentFileRef);
  EnsureEmptyItem(made);
  SelectViewCurrent(StructureParent(made));
  return SetCurrent(made) ? made : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::InsertIncludedAfter(MkEddData* definition) {
  MkDataDSU* made = StructureInsertIncluded(m_currentUnit, definition, true);
  if (!made) {
    DiscardPendingRecord();
    return nullptr;
  }
  StructureRecordInsert(GetPendingRecord(), made, m_currentFileRef);
  EnsureEmptyItem(made);
  SelectViewCurrent(StructureParent(made));
  return SetCurrent(made) ? made : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::InsertElementBefore() {
  MkDataDSU* current = m_currentUnit;
  if (!current) return nullptr;
  const std::int16_t kind = current->GetKind();
  bool allowed = kind == MkUnitKind::kFileRefItem || kind == MkUnitKind::kIncludedElement;
  if (!allowed && current->HasContent()) allowed = StructureRepeatable(current->GetDefinition());
  if (!allowed) return nullptr;
  MkDataDSU* made = current->NewSiblingElementBefore(kStructureFill);
  if (!made) return nullptr;
  // Not recorded: the record in force may name units this moved.
  NoteUnrecordedChange();
  EnsureEmptyItem(made);
  SelectViewCurrent(StructureParent(made));
  return SetCurrent(made) ? made : nullptr;
}

MkOwner<MkEditCommand> MkEditMgrVCtrl::CreateNextInGroup() {
  MkEddData* definition = m_currentUnit ? m_currentUnit->GetDefinition() : nullptr;
  if (!definition || StructureNamed(definition) || !StructureRepeatable(definition)) return nullptr;
  // The insert it runs for keeps its own record: moving on must not discard it, and records what
  // it makes in one of its own.
  MkOwner<MkEditCommand> held = std::move(m_pendingRecord);
  if (held) m_pendingRecord = MkMake<MkEditCommand>(held->GetOpenedBy(), this);
  const bool unrecordedBefore = m_unrecordedChange;
  CreateNextAt(FocusSegment(), FocusCaret(1), FocusTextLength(), 1);
  MkOwner<MkEditCommand> made = std::move(m_pendingRecord);
  if (made && made->KeepsChildren()) {
    m_pendingRecord = std::move(held);
    return made;
  }
  // What it made without a record would stay when Undo took out the insert alone.
  if (!m_unrecordedChange || unrecordedBefore) m_pendingRecord = std::move(held);
  return nullptr;
}

MkDataDSU* MkEditMgrVCtrl::NextByDefinition(MkDataDSU* unit) {
  MkDataDSU* parent = StructureParent(unit);
  if (!parent) return nullptr;
  MkEddData* candidate = nullptr;
  if (unit->GetKind() == MkUnitKind::kElement) {
    candidate = unit->GetDefinition();
    MkEddData* group = parent->GetDefinition();
    if (group && group->GetConnector() == MkConnector::kChoice &&
        (unit->HasContent() || parent->CountChildrenOf(candidate) > 1))
      candidate = nullptr;
  } else {
    if (MkDataDSU* next = parent->NextUnit(unit, 0, 0)) return next;
    MkDataDSU* previous = StructurePreviousTextUnit(parent, unit);
    candidate = previous ? previous->GetDefinition() : nullptr;
  }
  auto* navigator = vcast<MkNavigator>(m_navigator);
  if (!candidate || !navigator) return nullptr;
  navigator->SetCurrent(candidate);
  MkEddData* next = navigator->NextInOrder();
  if (!next) return nullptr;
  if (MkDataDSU* existing = unit->ParentFindChildUnit(next)) return existing;
  return unit->ParentNewElementChild(next, kStructureFill);
}

// ---- Return, the first child, the cycle, the wrap -----------------------------------------------

MkDataDSU* MkEditMgrVCtrl::CreateNextAt(std::int32_t, std::int32_t caret, std::int32_t length, std::int32_t force) {
  MkDataDSU* unit = m_currentUnit;
  if (!unit) return nullptr;
  MkEddData* definition = unit->GetDefinition();
  const bool content = unit->HasContent();
  MkSharedData* focusData = FocusModel();
  MkDataText* firstText = unit->FirstTextData();

  MkDataDSU* repeated = nullptr;
  bool repeatable = false;
  bool split = true;
  bool enclosingContent = false;
  if (StructureInExceptionGroup(definition)) {
    repeated = unit;
    repeatable = true;
    split = caret < length;
  } else if (content || StructureNamed(definition) || force) {
    repeated = unit;
    repeatable = StructureRepeatable(definition);
  } else {
    repeated = unit->EnclosingElement();
    enclosingContent = repeated && repeated->HasContent();
    split = repeated && !StructureInExceptionGroup(repeated->GetDefinition());
  }
  if (split && !content && !enclosingContent && !force) split = false;
  if (split && !repeatable) {
    // Up through or-groups and single members to the first group that repeats.
    bool climbed = false;
    while (!repeatable) {
      const std::int32_t above = StructureGroupAbove(repeated->GetDefinition());
      MkDataDSU* parent = StructureParent(repeated);
      if ((above != MkConnector::kChoice && above != MkConnector::kSingle) || !parent || StructureIsContainer(parent))
        break;
      repeated = parent;
      climbed = true;
      if (StructureNamed(repeated->GetDefinition())) break;
      repeatable = StructureRepeatable(repeated->GetDefinition());
    }
    if (!repeatable || (climbed && StructureNamed(repeated->GetDefinition()))) split = false;
  }

  MkDataDSU* caretUnit = nullptr;
  if (split) {
    KeepChildrenForUndo(UndoScope(StructureParent(repeated)));
    const bool atStart = caret == 0 && focusData && focusData == firstText && content;
    MkDataDSU* made = atStart ? repeated->NewSiblingElementBefore(kStructureFill)
                              : repeated->NewSiblingElementAfter(kStructureFill);
    caretUnit = made;
    if (made && repeated->GetDefinition() != definition) {
      caretUnit = made->DescendToDefinition(definition, kStructureFill, kStructurePlacementFlags);
      if (caretUnit) made->RemoveEmptyChildrenExcept(caretUnit);
    }
    if (caretUnit) {
      if (content && (caret > 0 || (caret == 0 && focusData != firstText)))
        unit->SplitAtTextInto(caretUnit, vcast<MkDataText>(focusData), caret);
      if (MkEditCommand* record = GetPendingRecord()) {
        record->SetPosUnit(atStart ? unit : caretUnit);
        record->SetPosFileRef(m_currentFileRef);
      }
      SelectViewCurrent(StructureParent(made));
    } else if (made) {
      // Nothing to put the caret in: what was made stays, unrecorded.
      NoteUnrecordedChange();
      SelectViewCurrent(StructureParent(made));
    }
  }
  if (!caretUnit) {
    // Moving on is not undone; a unit made on the way is, from the children it was made among.
    MkOwner<MkEditCommand> record = std::move(m_pendingRecord);
    MkDataDSU* from = m_currentItem ? m_currentItem : unit;
    const std::int32_t offset = m_currentItem ? FocusCaret(1) : -1;
    std::vector<std::pair<MkDataDSU*, std::int32_t>> childCounts;
    for (auto* above = vcast<MkDataDSU>(unit->GetParent()); above; above = vcast<MkDataDSU>(above->GetParent()))
      childCounts.emplace_back(above, above->ChildCount());
    caretUnit = NextByDefinition(unit);
    for (MkDataDSU* above = StructureParent(unit); !caretUnit && above && !StructureIsContainer(above);
         above = StructureParent(above)) {
      if (StructureRepeatable(above->GetDefinition()) && above->HasContent())
        caretUnit = above->NewSiblingElementAfter(kStructureFill);
      else
        caretUnit = NextByDefinition(above);
    }
    if (!caretUnit) caretUnit = FirstContentUnit();
    if (caretUnit && !caretUnit->FindView(this)) {
      auto* parent = vcast<MkDataDSU>(caretUnit->GetParent());
      const bool made = std::any_of(childCounts.begin(), childCounts.end(), [parent](const auto& count) {
        return count.first == parent && parent->ChildCount() == count.second + 1;
      });
      if (record && made) {
        KeepChildrenBeforeMade(record.get(), caretUnit, from, offset);
        m_pendingRecord = std::move(record);
      } else {
        NoteUnrecordedChange();
      }
      SelectViewCurrent(StructureParent(caretUnit));
    }
  }
  return caretUnit && SetCurrent(caretUnit) ? caretUnit : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::CreateChild() {
  MkDataDSU* unit = m_currentUnit;
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  if (!definition) return nullptr;
  // XML's mixed content (a group that admits text) holding text is SGML's mixed content: its
  // children are stepped into, not made (an element goes in at the caret from the Insert menu).
  bool stepOnly = false;
  switch (definition->GetContentType()) {
    case MkContentType::kEmpty: {
      DiscardPendingRecord();
      MkDataDSU* toggled = ToggleEmptyItem();
      if (toggled && m_showEmpties) Refresh();
      return toggled;
    }
    case MkContentType::kModelGroup:
      break;
    case MkContentType::kMixedGroup:
      stepOnly = unit->HasContent();
      break;
    case MkContentType::kMixed:
    case MkContentType::kUndeclared:
      if (unit->HasContent()) return nullptr;
      break;
    default:
      return nullptr;
  }
  if (m_squirrel) m_squirrel->FollowOwner();
  if (MkDataDSU* target = m_squirrel ? m_squirrel->StepInTarget() : nullptr) {
    // Only a step into what is there: nothing to undo.
    DiscardPendingRecord();
    NoteUnrecordedChange();
    return SetCurrent(target) ? target : nullptr;
  }
  if (stepOnly) return nullptr;
  MkEddData* first = StructureFirstMember(definition);
  KeepChildrenForUndo(UndoScope(unit));
  MkDataDSU* made = first ? unit->NewElementChild(first, kStructureFill) : nullptr;
  if (!made) {
    DiscardPendingRecord();
    return nullptr;
  }
  SelectViewCurrent(unit);
  MkDataDSU* normal = Normalize(made);
  return normal && SetCurrent(normal) ? normal : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::CycleElement(std::int32_t forward) {
  MkDataDSU* unit = m_currentUnit;
  MkDataDSU* parent = StructureParent(unit);
  if (!parent || parent == m_rootUnit) return nullptr;
  MkEddData* definition = unit->GetDefinition();
  MkEddData* group = parent->GetDefinition();
  const bool choice = group && group->GetConnector() == MkConnector::kChoice;
  const std::int16_t kind = unit->GetKind();
  if (choice && kind == MkUnitKind::kElement && (unit->HasContent() || parent->CountChildrenOf(definition) > 1))
    return nullptr;
  auto tryFor = [&](MkEddData* next) -> MkDataDSU* {
    if (!next || next == definition) return nullptr;
    if (MkDataDSU* found = unit->ParentFindChildUnit(next)) return found;
    if (choice)
      if (MkDataDSU* made = unit->ParentNewElementChild(next, kStructureFill)) return made;
    if (MkDataDSU* found = unit->ApplyPath(next)) return found;
    return unit->InsertInEnclosingElement(next, kStructureFill, kStructurePlacementFlags);
  };
  MkDataDSU* target = nullptr;
  KeepChildrenForUndo(UndoScope(parent));
  if (kind == MkUnitKind::kElement || kind == MkUnitKind::kIncludedElement) {
    if (auto* navigator = vcast<MkNavigator>(m_navigator)) {
      navigator->SetCurrent(definition);
      target = tryFor(navigator->Cycle(forward != 0));
    }
  }
  if (!target) target = tryFor(StructureFirstMember(group));
  if (!target) {
    DiscardPendingRecord();
    return nullptr;
  }
  // The alternative replaces the emptied unit when the position leaves it, inside the scope the
  // record keeps: the cycle gives it up, as if it had been made here, though it was read.
  if (target != unit && !unit->HasContent()) unit->SetMadeHere(true);
  SelectViewCurrent(StructureParent(target));
  return SetCurrent(target) ? target : nullptr;
}

namespace {

// A new element of the definition in the unit's text at the position, holding the `length`
// characters after it, made as the unit's model has it (with the groups on the way); null when
// the model has no place for it among the text.
MkDataDSU* StructureWrapByModel(MkDataDSU* unit, MkEddData* definition, MkDataDSU* item, std::int32_t position,
                                std::int32_t length) {
  MkEddData* own = unit->GetDefinition();
  if (!own || !own->ChildOnPathTo(definition)) return nullptr;
  const std::int32_t index = unit->IndexOfChild(item);
  MkDataDSU* made = unit->SplitTextInsertNew(definition, item, position);
  if (!made || length <= 0) return made;
  // The text after the position went on into a new text item after the new element's unit.
  auto* rest = vcast<MkDataDSU>(unit->ChildAt(index + 2));
  MkDataText* after = rest ? rest->FirstTextData() : nullptr;
  if (!made->FirstTextData()) made->EnsureTextChild();
  MkDataText* inside = made->FirstTextData();
  if (after && inside && inside->GetLength() == 0) {
    after->MoveTailTo(inside, 0);
    inside->MoveTailTo(after, length);
  }
  return made;
}

}  // namespace

MkDataDSU* MkEditMgrVCtrl::WrapSelection(MkEddData* definition) {
  MkDataDSU* unit = m_currentUnit;
  MkDataDSU* item = m_currentItem;
  const auto [start, end] = GetSelection();
  // The selected characters go into the new element; with none it goes in at the caret.
  if (!definition || !unit || !item || item->GetKind() != MkUnitKind::kTextItem || start < 0 || end < start ||
      item->GetParent() != unit)
    return nullptr;
  KeepChildrenForUndo(UndoScope(unit));
  MkDataDSU* wrap = StructureWrapByModel(unit, definition, item, start, end - start);
  if (!wrap) wrap = unit->SplitTextWrap(definition, item, start, end - start);
  if (!wrap) {
    DiscardPendingRecord();
    return nullptr;
  }
  EnsureEmptyItem(wrap);
  SelectViewCurrent(unit);
  return SetCurrent(wrap) ? wrap : nullptr;
}

std::int32_t MkEditMgrVCtrl::EnsureEmptyItem(MkDataDSU* unit) {
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  if (!definition || definition->GetContentType() != MkContentType::kEmpty) return 0;
  unit->EnsureItemChild(1);
  return 1;
}

MkDataDSU* MkEditMgrVCtrl::ToggleEmptyItem() {
  MkDataDSU* unit = m_currentUnit;
  if (!unit || !unit->EnsureItemChild(1)) return nullptr;
  NoteUnrecordedChange();
  SelectViewCurrent(unit);
  return unit;
}

// ---- merge and split ----------------------------------------------------------------------------

MkDataDSU* MkEditMgrVCtrl::MergeUp() {
  MkDataDSU* unit = m_currentUnit;
  const std::int32_t before = StructureFirstTextLength(m_currentItem);
  MkDataDSU* parent = StructureParent(unit);
  if (!parent) {
    DiscardPendingRecord();
    return nullptr;
  }
  // The one before may be the last of the parent's previous repetition.
  KeepChildrenForUndo(UndoScope(unit->PreviousInParent() ? parent : StructureParent(parent)));
  LeaveCurrentUnit();
  // The unit goes into the one before it: its views go first.
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  MkDataDSU* joined = unit->ParentJoinPrevious();
  if (!joined) {
    DiscardPendingRecord();
    SetCurrent(unit);
    return nullptr;
  }
  // The record in force may name the unit the join took away; this one replaces it anyway.
  DropLastRecord();
  m_currentUnit = nullptr;
  SelectViewCurrent(parent);
  if (!SetCurrent(joined)) return nullptr;
  const std::int32_t after = StructureFirstTextLength(m_currentItem);
  const std::int32_t at = before >= 0 && after >= 0 ? after - before : -1;
  if (at >= 0) PostMachine(MkEditCmd::kPlaceCaret, MkMake<MkMachineData>(at));
  if (MkEditCommand* record = GetPendingRecord()) record->SetPosition(m_currentUnit, m_currentItem, at, m_currentFileRef);
  return m_currentUnit;
}

MkDataDSU* MkEditMgrVCtrl::MergeDown() {
  MkDataDSU* unit = m_currentUnit;
  const std::int32_t before = StructureFirstTextLength(m_currentItem);
  MkDataDSU* parent = StructureParent(unit);
  if (!parent) {
    DiscardPendingRecord();
    return nullptr;
  }
  KeepChildrenForUndo(UndoScope(unit->NextInParent() ? parent : StructureParent(parent)));
  LeaveCurrentUnit();
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  MkDataDSU* joined = unit->ParentJoinNext();
  if (!joined) {
    DiscardPendingRecord();
    SetCurrent(unit);
    return nullptr;
  }
  // The record in force may name the unit the join took away; this one replaces it anyway.
  DropLastRecord();
  m_currentUnit = nullptr;
  SelectViewCurrent(StructureParent(joined));
  if (!SetCurrent(joined)) return nullptr;
  if (before >= 0) PostMachine(MkEditCmd::kPlaceCaret, MkMake<MkMachineData>(before));
  if (MkEditCommand* record = GetPendingRecord())
    record->SetPosition(m_currentUnit, m_currentItem, before, m_currentFileRef);
  return m_currentUnit;
}

namespace {

// Whether anything with content stands before the unit inside the ancestor: a split there
// leaves the first part with something of its own.
bool StructureHasContentBefore(MkDataDSU* ancestor, MkDataDSU* unit) {
  for (MkDataDSU* node = unit; node && node != ancestor; node = StructureParent(node)) {
    MkDataDSU* parent = StructureParent(node);
    if (!parent) return false;
    for (std::int32_t p = parent->IndexOfChild(node) - 1; p >= 1; --p)
      if (auto* before = vcast<MkDataDSU>(parent->ChildAt(p)); before && before->HasContent()) return true;
  }
  return false;
}

}  // namespace

MkDataDSU* MkEditMgrVCtrl::SplitParent() {
  MkDataDSU* unit = m_currentUnit;
  if (!unit) return nullptr;
  MkDataDSU* ancestor = unit->RepeatableAncestor(1);
  // At the start of the ancestor there is nothing to split off: the first part would be empty.
  if (!ancestor || !StructureHasContentBefore(ancestor, unit)) {
    DiscardPendingRecord();
    return nullptr;
  }
  KeepChildrenForUndo(UndoScope(StructureParent(ancestor)));
  LeaveCurrentUnit();
  MkDataDSU* part = unit->SplitAncestorAt(ancestor, 1, kStructureFill, kStructurePlacementFlags);
  if (!part) {
    DiscardPendingRecord();
    SetCurrent(unit);
    return nullptr;
  }
  // What the unit's branch left behind in the first part goes.
  if (MkDataDSU* first = part->PreviousInParent()) first->RemoveEmptyChildrenExcept(nullptr);
  m_currentUnit = nullptr;
  m_currentItem = nullptr;
  SetFocusField(nullptr);
  SelectViewCurrent(StructureParent(part));
  MkDataDSU* shown = unit->IsInside(part) ? unit : part;
  return SetCurrent(shown) ? shown : nullptr;
}
