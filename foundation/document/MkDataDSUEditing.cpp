// The structural edits of the tree: placing units and leaves, merging units and joining
// neighbours of the same element, removing units and repairing what a removal leaves, moving
// runs of children into another unit, and splitting text items around what goes into a text.
#include <vector>

#include "dtd/MkAttInst.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vassert.h"

namespace {

MkEddData* DataDSUEditingAsEdd(MkData* node) {
  return vcast<MkEddData>(node);
}

// A unit handed over that found no place: nobody else holds it.
void Discard(MkDataDSU* unit) {
  if (!unit) return;
  unit->SetParent(nullptr);
  unit->DeleteTree(0);
}

// The clients at the time of the call; a client that leaves meanwhile is skipped by the caller.
std::vector<MkVControl*> Views(MkIListExt* clients) {
  std::vector<MkVControl*> views;
  std::int32_t count = clients ? clients->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    MkItem* entry = clients->EntryAt(p);
    if (auto* view = entry ? static_cast<MkVControl*>(entry->GetObject()) : nullptr) views.push_back(view);
  }
  return views;
}

bool StillClient(MkIListExt* clients, MkVControl* view) {
  return clients && clients->PositionOfObject(view) != 0;
}

// Whether the target lies in the subtree of one of the parent's children from `first` to
// `last`: a move of those children into it would put them inside themselves.
bool RunHolds(MkDataDSU* parent, std::int32_t first, std::int32_t last, MkDataDSU* target) {
  for (std::int32_t p = first; p <= last; ++p)
    if (auto* child = vcast<MkDataDSU>(parent->ChildAt(p)); child && target->IsInside(child)) return true;
  return false;
}

}  // namespace

// ---- placing units and leaves ------------------------------------------------------------------

std::int32_t MkDataDSU::InsertChildAt(std::int32_t position, MkDataDSU* unit) {
  if (!unit) return 0;
  EnsureChildList();
  if (position < 1 || position > ChildCount() + 1) return 0;
  NoteChildrenChange();
  m_children->InsertAtChecked(position, unit);
  unit->SetParent(this);
  MarkChanged(kCmdChanged, nullptr);
  return 1;
}

void MkDataDSU::AppendUnit(MkDataDSU* unit) {
  EnsureChildList();
  InsertChildAt(ChildCount() + 1, unit);
}

void MkDataDSU::InsertBefore(MkDataDSU* unit) {
  MkDataDSU* parent = ParentUnit();
  if (!parent) return;
  std::int32_t position = IndexInParent();
  // A unit its parent does not list has no place to stand beside.
  VAREK_ASSERT(position > 0);
  parent->InsertChildAt(position, unit);
}

void MkDataDSU::InsertAfter(MkDataDSU* unit) {
  MkDataDSU* parent = ParentUnit();
  if (!parent) return;
  std::int32_t position = IndexInParent();
  VAREK_ASSERT(position > 0);
  parent->InsertChildAt(position + 1, unit);
}

MkDataItem* MkDataDSU::NewTextItem(MkOwner<MkDataText, MkEnd::DeleteSelf> text) {
  return new MkDataItem(MkUnitKind::kTextItem, this, std::move(text), MkItemCode::kText);
}

MkDataItem* MkDataDSU::NewRefItem(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data) {
  std::int16_t kind = itemCode == MkItemCode::kFileRef ? MkUnitKind::kFileRefItem : MkUnitKind::kRefItem;
  return new MkDataItem(kind, this, std::move(data), itemCode);
}

MkDataCompound* MkDataDSU::NewEmptyText() {
  return new MkDataCompound(this, nullptr, m_definition ? m_definition->GetKey() : 0);
}

void MkDataDSU::AppendText(MkDataText* text) {
  AppendUnit(NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(text)));
}

void MkDataDSU::InsertTextAt(MkDataText* text, std::int32_t position) {
  MkDataItem* item = NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(text));
  if (!InsertChildAt(position, item)) Discard(item);
}

void MkDataDSU::AppendEmptyText() {
  AppendUnit(NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(NewEmptyText())));
}

void MkDataDSU::AppendRefItem(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data) {
  bool allowsText = m_definition && m_definition->AllowsText();
  AppendUnit(NewRefItem(itemCode, std::move(data)));
  // So that the user can type after the reference.
  if (allowsText) AppendEmptyText();
}

void MkDataDSU::InsertRefItemAt(std::int32_t itemCode, MkSharedData* data, std::int32_t position) {
  MkDataItem* item = NewRefItem(itemCode, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(data));
  if (!InsertChildAt(position, item)) Discard(item);
}

// ---- merging and joining -----------------------------------------------------------------------

void MkDataDSU::JoinAdjacentText() {
  // A text shown with its neighbours holds their typing: the texts are made whole first.
  ReturnAllTextPieces();
  for (std::int32_t i = ChildCount(); i >= 2; --i) {
    MkDataDSU* later = ChildUnitAt(i);
    MkDataDSU* earlier = ChildUnitAt(i - 1);
    if (!later || !earlier) continue;
    if (later->GetKind() != MkUnitKind::kTextItem || earlier->GetKind() != MkUnitKind::kTextItem) continue;
    // Off the list without a change report; the merge reports one on the text that stays.
    NoteChildrenChange();
    m_children->Remove(later);
    later->SetParent(nullptr);
    earlier->MergeFrom(later);
  }
}

MkDataDSU* MkDataDSU::MergeFrom(MkDataDSU* other) {
  if (!other || IsInside(other)) return this;
  other->DetachFromParent();
  other->SetParent(nullptr);
  other->DeleteClientsMatching(nullptr, 0);
  MkDataDSU* previous = nullptr;
  while (other->ChildCount() > 0) {
    MkDataDSU* child = other->ChildUnitAt(1);
    MkData* node = other->ChildAt(1);
    other->RemoveChild(node);
    if (!child) {
      node->DeleteTree(0);
      continue;
    }
    MkEddData* definition = child->GetDefinition();
    if (child->GetKind() == MkUnitKind::kElement && definition && !definition->IsRepeatable() &&
        CountChildrenOf(definition) > 0) {
      FindChildUnitFor(definition)->MergeFrom(child);
      continue;
    }
    PlaceMovedChild(child, previous);
    previous = child;
  }
  JoinAdjacentText();
  other->DeleteSelf();
  MarkChanged(kCmdChanged, nullptr);
  return this;
}

MkDataDSU* MkDataDSU::JoinWithPrevious(MkDataDSU* child) {
  if (!child || child->GetParent() != this) return nullptr;
  MkDataDSU* previous = child->PreviousInParent();
  if (!previous)
    if (MkDataDSU* repeat = PreviousInParent()) previous = repeat->FindLastChildOfKind(MkUnitKind::kAnyKind);
  MkEddData* definition = child->GetDefinition();
  if (!previous || previous == child || !definition || previous->GetDefinition() != definition)
    return nullptr;
  if (!definition->IsNamed() && child->CountElementChildren() + previous->CountElementChildren() >= 2)
    return nullptr;
  return previous->MergeFrom(child);
}

MkDataDSU* MkDataDSU::JoinWithNext(MkDataDSU* child) {
  if (!child || child->GetParent() != this) return nullptr;
  MkDataDSU* next = child->NextInParent();
  if (!next)
    if (MkDataDSU* repeat = NextInParent()) next = repeat->FindChildOfKind(MkUnitKind::kAnyKind);
  MkEddData* definition = child->GetDefinition();
  if (!next || next == child || !definition || next->GetDefinition() != definition) return nullptr;
  if (!definition->IsNamed() && child->CountElementChildren() + next->CountElementChildren() >= 2)
    return nullptr;
  return child->MergeFrom(next);
}

MkDataDSU* MkDataDSU::ParentJoinPrevious() {
  MkDataDSU* parent = ParentUnit();
  return parent ? parent->JoinWithPrevious(this) : nullptr;
}

MkDataDSU* MkDataDSU::ParentJoinNext() {
  MkDataDSU* parent = ParentUnit();
  return parent ? parent->JoinWithNext(this) : nullptr;
}

// ---- removing ----------------------------------------------------------------------------------

void MkDataDSU::Remove() {
  DeleteAttributes();
  DetachFromParent();
  SetParent(nullptr);
  for (MkVControl* view : Views(m_clients.get())) {
    if (!StillClient(m_clients.get(), view)) continue;
    view->DetachFromParentControl();
    view->SetParentControl(nullptr);
  }
  DeleteClientsMatching(nullptr, 0);
  DeleteChildren(0);
  DeleteSelf();
}

void MkDataDSU::RemoveNotifying(MkVControl* view) {
  MachineToClients(view, kCmdUnitGoing);
  Remove();
}

void MkDataDSU::RemoveNotifyingOthers(MkVControl* owner) {
  for (MkVControl* view : Views(m_clients.get()))
    if (StillClient(m_clients.get(), view) && view->GetOwner() != owner) view->Machine(kCmdUnitGoing);
  Remove();
}

bool MkDataDSU::RemoveIfEmpty() {
  bool content = HasContent();
  if (!content) Remove();
  return content;
}

bool MkDataDSU::MayVanishWhenEmpty() const {
  if (m_kind != MkUnitKind::kElement && m_kind != MkUnitKind::kIncludedElement) return true;
  if (!m_definition || !m_definition->IsNamed()) return true;
  if (!m_madeHere) return false;
  MkList* attributes = ReadAttributes();
  const std::int32_t count = attributes ? attributes->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p)
    if (auto* value = vcast<MkAttInst>(attributes->GetAt(p)); value && value->GetState() == MkAttInst::kStateSpecified)
      return false;
  return true;
}

bool MkDataDSU::IsRemovable(MkDataDSU* child) {
  if (!child || child->HasContent() || child->GetKind() == MkUnitKind::kTextItem) return false;
  if (!child->MayVanishWhenEmpty()) return false;
  MkEddData* definition = child->GetDefinition();
  if (child->GetKind() != MkUnitKind::kElement || !definition || !definition->IsRequired()) return true;
  // The last unit of a required member stays.
  switch (m_definition ? m_definition->GetConnector() : kMkUnset) {
    case MkConnector::kChoice:
      return CountElementChildren() != 1;
    case MkConnector::kSequence:
    case MkConnector::kSingle:
      return CountChildrenOf(definition) != 1;
    default:
      return true;
  }
}

void MkDataDSU::RemoveAndRepair(MkDataDSU* child, std::int32_t depth, std::intptr_t argument) {
  // Only a child of this unit is removed here, and this unit is repaired for it.
  if (child && child->GetParent() == this && IsRemovable(child)) {
    child->RemoveIfEmpty();
    EnsureTextChild();
    FillAndGroup();
  }
  if (!HasContent()) ParentRemoveEmpty(depth - 1, argument);
}

void MkDataDSU::RemoveEmptyChildrenExcept(MkDataDSU* unit) {
  MkDataDSU* kept = unit ? ChildContaining(unit) : nullptr;
  for (std::int32_t p = ChildCount(); p >= 1; --p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (child && child != kept && IsRemovable(child)) child->RemoveIfEmpty();
  }
}

void MkDataDSU::ParentRemoveEmpty(std::int32_t depth, std::intptr_t argument) {
  MkDataDSU* parent = ParentUnit();
  if (parent && depth > 0) parent->RemoveAndRepair(this, depth, argument);
}

// ---- moving ------------------------------------------------------------------------------------

void MkDataDSU::PlaceMovedChild(MkDataDSU* moved, MkDataDSU* previous) {
  moved->SetParent(this);
  std::int32_t after = previous ? IndexOfChild(previous) : 0;
  // A leaf has no place in the model: it keeps its place in the run, or goes last.
  if (!moved->GetDefinition()) {
    InsertChildAt(after ? after + 1 : ChildCount() + 1, moved);
    return;
  }
  if (!InsertChildInModelOrder(moved)) AppendUnit(moved);
  // The model may put a unit anywhere in a choice or mixed content; the run's own order holds.
  if (after && IndexOfChild(moved) < after) {
    NoteChildrenChange();
    m_children->Remove(moved);
    m_children->InsertAtChecked(IndexOfChild(previous) + 1, moved);
  }
}

void MkDataDSU::MoveChildrenFrom(std::int32_t position, MkDataDSU* target) {
  MkDataDSU* previous = nullptr;
  for (std::int32_t moves = ChildCount() - position + 1; moves > 0; --moves) {
    MkDataDSU* moved = ChildUnitAt(position);
    if (!moved) break;
    RemoveChild(moved);
    moved->DeleteClientsMatching(nullptr, 0);
    target->PlaceMovedChild(moved, previous);
    previous = moved;
  }
}

void MkDataDSU::MoveChildrenAfter(MkDataDSU* target, MkDataDSU* child, std::int32_t inclusive) {
  std::int32_t at = child ? IndexOfChild(child) : 0;
  if (!target || at == 0 || target == this) return;
  std::int32_t position = inclusive ? at : at + 1;
  if (!RunHolds(this, position, ChildCount(), target)) MoveChildrenFrom(position, target);
}

void MkDataDSU::MoveChildrenBefore(MkDataDSU* target, MkDataDSU* child) {
  std::int32_t position = child ? IndexOfChild(child) : 0;
  if (!target || position <= 1 || target == this || RunHolds(this, 1, position - 1, target)) return;
  MkDataDSU* previous = nullptr;
  for (std::int32_t moves = position - 1; moves > 0; --moves) {
    MkDataDSU* moved = ChildUnitAt(1);
    if (!moved) break;
    RemoveChild(moved);
    moved->DeleteClientsMatching(nullptr, 0);
    target->PlaceMovedChild(moved, previous);
    previous = moved;
  }
}

// ---- splitting text ----------------------------------------------------------------------------

MkDataDSU* MkDataDSU::SplitTextInsert(MkDataDSU* unit, MkDataDSU* textItem, std::int32_t position) {
  std::int32_t i = textItem ? IndexOfChild(textItem) : 0;
  if (!unit || i == 0) return nullptr;
  ReturnAllTextPieces();
  MkDataText* text = textItem->FirstTextData();
  MkDataCompound* rest = NewEmptyText();
  InsertChildAt(i + 1, unit);
  InsertTextAt(rest, i + 2);
  if (text) text->MoveTailTo(rest, position);
  return unit;
}

MkDataDSU* MkDataDSU::SplitTextInsertNew(MkEddData* definition, MkDataDSU* textItem, std::int32_t position) {
  std::int32_t i = textItem ? IndexOfChild(textItem) : 0;
  MkEddData* step =
      m_definition && definition ? DataDSUEditingAsEdd(m_definition->ChildOnPathTo(definition)) : nullptr;
  if (i == 0 || !step) return nullptr;
  ReturnAllTextPieces();
  MkDataText* text = textItem->FirstTextData();
  // The unit of the member on the way goes right after the text item; the new element is
  // made inside it.
  MkDataDSU* unit = NewElementChildAt(step, 1, i + 1);
  if (!unit) return nullptr;
  MkDataDSU* made = step == definition ? unit : unit->DescendToDefinition(definition, 1, 0);
  MkDataCompound* rest = NewEmptyText();
  InsertTextAt(rest, i + 2);
  if (text) text->MoveTailTo(rest, position);
  return made;
}

MkDataDSU* MkDataDSU::SplitTextWrap(MkEddData* definition, MkDataDSU* textItem, std::int32_t position,
                                    std::int32_t length) {
  std::int32_t i = textItem ? IndexOfChild(textItem) : 0;
  if (i == 0 || !definition) return nullptr;
  ReturnAllTextPieces();
  MkDataText* text = textItem->FirstTextData();
  MkDataDSU* wrap = NewIncludedElementAt(definition, 1, i + 1);
  if (!wrap) return nullptr;
  MkDataCompound* rest = NewEmptyText();
  InsertTextAt(rest, i + 2);
  MkDataText* inside = wrap->FirstTextData();
  if (!text) return wrap;
  if (inside && length > 0) {
    text->MoveTailTo(inside, position);
    inside->MoveTailTo(rest, length);
  } else {
    text->MoveTailTo(rest, position);
  }
  return wrap;
}

void MkDataDSU::SplitTextInsertRef(std::int32_t itemCode, MkSharedData* data, MkDataDSU* unit,
                                   std::int32_t position) {
  std::int32_t i = unit ? IndexOfChild(unit) : 0;
  if (i == 0) {
    // Handed over with nowhere to go.
    if (data) data->DeleteSelf();
    return;
  }
  ReturnAllTextPieces();
  MkDataText* text = unit->FirstTextData();
  MkDataCompound* rest = NewEmptyText();
  if (unit->GetKind() == MkUnitKind::kTextItem) {
    InsertRefItemAt(itemCode, data, i + 1);
    InsertTextAt(rest, i + 2);
    if (text) text->MoveTailTo(rest, position);
    return;
  }
  // Before another unit: the reference, an empty text and the unit follow each other.
  InsertTextAt(rest, i);
  InsertRefItemAt(itemCode, data, i);
}

void MkDataDSU::SplitAtTextInto(MkDataDSU* unit, MkDataText* text, std::int32_t position) {
  auto* item = text ? vcast<MkDataDSU>(text->GetOwner()) : nullptr;
  std::int32_t i = item ? IndexOfChild(item) : 0;
  if (!unit || i == 0 || unit == this) return;
  ReturnAllTextPieces();
  if (item->GetKind() != MkUnitKind::kTextItem) {
    MkDataDSU* next = ChildUnitAt(i + 1);
    text = next ? next->FirstTextData() : nullptr;
    position = 0;
    ++i;
  }
  if (RunHolds(this, i + 1, ChildCount(), unit)) return;
  MoveChildrenFrom(i + 1, unit);
  MkDataText* first = unit->FirstTextData();
  if (!text || !first) return;
  if (first->GetLength() == 0) {
    text->MoveTailTo(first, position);
    return;
  }
  // The unit's first text holds text already (one moved in): the text after the cursor goes
  // in front of the unit's children instead of replacing it.
  MkDataCompound* tail = unit->NewEmptyText();
  text->MoveTailTo(tail, position);
  unit->InsertTextAt(tail, 1);
  unit->JoinAdjacentText();
}
