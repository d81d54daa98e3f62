// The structural changes that placement and copying build on: placing a unit among the
// children, the text and reference leaves, merging units and neighbouring texts, and moving a
// run of children into another unit.
#include "dtd/MkEddData.h"
#include "foundation/MkDataCompound.h"
#include "foundation/MkDataDSU.h"
#include "foundation/MkDataItem.h"
#include "foundation/MkListExt.h"
#include "foundation/MkUnitKinds.h"

// Positions are 1-based and one past the last child is allowed: with three children 1 to 4 work,
// while 0 and 5 return 0 and insert nothing. MergeFrom and MoveChildrenAfter remove a unit from
// its old parent before they come here.
std::int32_t MkDataDSU::InsertChildAt(std::int32_t position, MkDataDSU* unit) {
  if (!unit) return 0;
  EnsureChildList();
  if (position < 1 || position > ChildCount() + 1) return 0;
  m_children->InsertAtChecked(position, unit);
  unit->SetParent(this);
  MarkChanged(kCmdChanged, nullptr);
  return 1;
}

void MkDataDSU::AppendUnit(MkDataDSU* unit) {
  EnsureChildList();
  InsertChildAt(ChildCount() + 1, unit);
}

MkDataItem* MkDataDSU::NewTextItem(MkDataText* text) {
  return new MkDataItem(MkUnitKind::kTextItem, this, text, MkItemCode::kText);
}

MkDataItem* MkDataDSU::NewRefItem(std::int32_t itemCode, MkSharedData* data) {
  std::int16_t kind = itemCode == MkItemCode::kFileRef ? MkUnitKind::kFileRefItem : MkUnitKind::kRefItem;
  return new MkDataItem(kind, this, data, itemCode);
}

// A unit without a definition gives its text the key 0.
void MkDataDSU::AppendEmptyText() {
  auto* text = new MkDataCompound(this, nullptr, m_definition ? m_definition->GetKey() : 0);
  AppendUnit(NewTextItem(text));
}

// Runs from the end so that taking out a later text leaves the positions still to visit unchanged.
// Of three neighbouring texts A, B, C, first C goes into B, then B into A.
void MkDataDSU::JoinAdjacentText() {
  for (std::int32_t i = ChildCount(); i >= 2; --i) {
    MkDataDSU* later = ChildUnitAt(i);
    MkDataDSU* earlier = ChildUnitAt(i - 1);
    if (!later || !earlier) continue;
    if (later->GetKind() != MkUnitKind::kTextItem || earlier->GetKind() != MkUnitKind::kTextItem) continue;
    // Off the list without a change report; the merge reports one on the text that stays.
    m_children->Remove(later);
    later->SetParent(nullptr);
    earlier->MergeFrom(later);
  }
}

// The children of the other unit move here and the other unit is deleted, so callers must drop
// their pointer to it. Null or this unit itself changes nothing.
MkDataDSU* MkDataDSU::MergeFrom(MkDataDSU* other) {
  if (!other || other == this) return this;
  other->DetachFromParent();
  other->SetParent(nullptr);
  other->DeleteClientsMatching(nullptr, 0);
  // Each pass takes the first child off, which keeps the order and ends the loop.
  while (other->ChildCount() > 0) {
    MkDataDSU* child = other->ChildUnitAt(1);
    MkData* node = other->ChildAt(1);
    other->RemoveChild(node);
    // A node that is not a unit is deleted, not moved.
    if (!child) {
      node->DeleteTree(0);
      continue;
    }
    MkEddData* definition = child->GetDefinition();
    // A second copy of a non-repeatable element would break the model, so its children are merged
    // into the one already here; that inner merge also deletes the emptied copy.
    if (child->GetKind() == MkUnitKind::kElement && definition && !definition->IsRepeatable() &&
        CountChildrenOf(definition) > 0) {
      FindChildUnitFor(definition)->MergeFrom(child);
      continue;
    }
    child->SetParent(this);
    if (!InsertChildInModelOrder(child)) AppendUnit(child);
  }
  // Only now, since a moved text may have landed beside one already here.
  JoinAdjacentText();
  other->DeleteSelf();
  MarkChanged(kCmdChanged, nullptr);
  return this;
}

// A child that is not in this unit has position 0 and nothing moves.
void MkDataDSU::MoveChildrenAfter(MkDataDSU* target, MkDataDSU* child, std::int32_t inclusive) {
  std::int32_t position = child ? IndexOfChild(child) : 0;
  if (!target || position == 0) return;
  if (!inclusive) ++position;
  // The position stays fixed because each removal brings the next child to it. With five children
  // and the child at 2, not inclusive, position is 3 and three moves are made.
  for (std::int32_t moves = ChildCount() - position + 1; moves > 0; --moves) {
    MkDataDSU* moved = ChildUnitAt(position);
    if (!moved) break;
    RemoveChild(moved);
    moved->DeleteClientsMatching(nullptr, 0);
    moved->SetParent(target);
    if (!target->InsertChildInModelOrder(moved)) target->AppendUnit(moved);
  }
}
