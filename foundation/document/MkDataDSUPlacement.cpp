// Where new element units go: making them at a position, the positions the content model gives
// a definition among a unit's children, and InsertByDefinition, which finds or makes the unit
// of a target definition below a unit, repeating or splitting units where the model refuses.
#include <algorithm>
#include <utility>
#include <vector>

#include "dtd/MkEddData.h"
#include "foundation/base/MkListExt.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"

namespace {

MkEddData* DataDSUPlacementAsEdd(MkData* node) {
  return vcast<MkEddData>(node);
}

// The fallbacks of the placements under way on this thread: (target, definition repeated or
// split). A fallback that meets its own pair again would only make another unit that refuses
// the target the same way, without end.
std::vector<std::pair<MkEddData*, MkEddData*>>& Fallbacks() {
  thread_local std::vector<std::pair<MkEddData*, MkEddData*>> active;
  return active;
}

// Registers one pair for the lifetime of a local object. The pair stays active through the nested
// InsertByDefinition call that the same function makes, and every return path removes it again.
class FallbackScope {
 public:
  FallbackScope(MkEddData* target, MkEddData* definition) : m_entry(target, definition) {
    auto& active = Fallbacks();
    // Tested before the push, since afterwards the pair would be found in every case. An inner
    // scope with the same pair adds nothing, so the list holds a pair at most once.
    m_entered = std::find(active.begin(), active.end(), m_entry) == active.end();
    if (m_entered) active.push_back(m_entry);
  }
  ~FallbackScope() {
    // A scope that found its pair already active must leave it alone, as the entry belongs to the
    // outer scope, whose fallback is still running.
    if (!m_entered) return;
    auto& active = Fallbacks();
    active.erase(std::find(active.begin(), active.end(), m_entry));
  }
  // A copy would run the destructor a second time for one entry; the second search would end at
  // end(), which must not be passed to erase.
  FallbackScope(const FallbackScope&) = delete;
  FallbackScope& operator=(const FallbackScope&) = delete;

  bool Entered() const { return m_entered; }

 private:
  std::pair<MkEddData*, MkEddData*> m_entry;
  bool m_entered = false;
};

}  // namespace

// ---- making element units ----------------------------------------------------------------------

MkDataDSU* MkDataDSU::NewUnitAtIndex(std::int16_t kind, std::int32_t position, MkEddData* definition,
                                     std::int32_t fill) {
  // A unit without a child list takes the new unit as its first child, whatever position the
  // caller gave. With a list, positions count from 1 and ChildCount() + 1 appends: with three
  // children, 1 to 4 are accepted.
  if (!m_children) {
    EnsureChildList();
    position = 1;
  }
  // Out of range the unit would have a parent that does not list it: nothing is made.
  if (position < 1 || position > ChildCount() + 1) return nullptr;
  auto* unit = new MkDataDSU(kind, definition, this);
  unit->m_madeHere = true;
  unit->CreateDefaultAttributes();
  NoteChildrenChange();
  m_children->InsertAtChecked(position, unit);
  // Filling waits until the unit is listed under its parent, and the change is marked last, when
  // the new unit and its filled children are in place.
  if (fill) unit->FillRequiredChildren();
  MarkChanged(kCmdChanged, nullptr);
  return unit;
}

MkDataDSU* MkDataDSU::NewElementChildAtIndex(std::int32_t position, MkEddData* definition,
                                             std::int32_t fill) {
  return NewUnitAtIndex(MkUnitKind::kElement, position, definition, fill);
}

MkDataDSU* MkDataDSU::NewIncludedElementAtIndex(std::int32_t position, MkEddData* definition,
                                                std::int32_t fill) {
  return NewUnitAtIndex(MkUnitKind::kIncludedElement, position, definition, fill);
}

// Accepts only a definition that HasChild finds in this unit's model; for a target deeper down,
// use DescendToDefinition or InsertByDefinition. EnsureTextChild runs even when no unit was made.
MkDataDSU* MkDataDSU::NewElementChild(MkEddData* definition, std::int32_t fill) {
  MkDataDSU* unit = nullptr;
  if (m_definition && m_definition->HasChild(definition))
    unit = NewElementChildAtIndex(InsertIndexForDefinition(definition), definition, fill);
  EnsureTextChild();
  return unit;
}

// The position comes last here but first in NewElementChildAtIndex. Both it and fill are 32-bit
// integers, so swapped arguments compile without an error.
MkDataDSU* MkDataDSU::NewElementChildAt(MkEddData* definition, std::int32_t fill, std::int32_t position) {
  MkDataDSU* unit = nullptr;
  if (m_definition && m_definition->HasChild(definition))
    unit = NewElementChildAtIndex(position, definition, fill);
  EnsureTextChild();
  return unit;
}

MkDataDSU* MkDataDSU::ParentNewElementChild(MkEddData* definition, std::int32_t fill) {
  MkDataDSU* parent = ParentUnit();
  return parent ? parent->NewElementChild(definition, fill) : nullptr;
}

// The new unit takes this unit's own position and moves this one up: at position 3, the new unit
// stands at 3 and this one at 4. A reference item gets an ordinary element of its definition as
// sibling, an included element gets another included one, and other kinds get null.
MkDataDSU* MkDataDSU::NewSiblingElementBefore(std::int32_t fill) {
  MkDataDSU* parent = ParentUnit();
  if (!parent) return nullptr;
  std::int32_t position = IndexInParent();
  switch (m_kind) {
    case MkUnitKind::kElement:
    case MkUnitKind::kFileRefItem:
    case MkUnitKind::kRefItem:
      return parent->NewElementChildAtIndex(position, m_definition, fill);
    case MkUnitKind::kIncludedElement:
      return parent->NewIncludedElementAtIndex(position, m_definition, fill);
    default:
      return nullptr;
  }
}

MkDataDSU* MkDataDSU::NewSiblingElementAfter(std::int32_t fill) {
  MkDataDSU* parent = ParentUnit();
  if (!parent) return nullptr;
  std::int32_t position = IndexInParent() + 1;
  switch (m_kind) {
    case MkUnitKind::kElement:
    case MkUnitKind::kFileRefItem:
    case MkUnitKind::kRefItem:
      return parent->NewElementChildAtIndex(position, m_definition, fill);
    case MkUnitKind::kIncludedElement:
      return parent->NewIncludedElementAtIndex(position, m_definition, fill);
    default:
      return nullptr;
  }
}

MkDataDSU* MkDataDSU::NewIncludedElementAt(MkEddData* definition, std::int32_t fill, std::int32_t position) {
  return NewIncludedElementAtIndex(position, definition, fill);
}

// There is no HasChild test as in NewElementChild, so the definition need not be a member of this
// unit's model. Where the model allows text, an empty text is appended behind the new element.
MkDataDSU* MkDataDSU::AppendIncludedElement(MkEddData* definition, std::int32_t fill) {
  MkDataDSU* unit = NewIncludedElementAtIndex(ChildCount() + 1, definition, fill);
  if (m_definition && m_definition->AllowsText()) AppendEmptyText();
  return unit;
}

// Only the first step towards the target is made at the caller's position; the rest is placed by
// the model. If G holds B and B is wanted at 2, G is made at 2 and B is placed inside it. When the
// first step is the target itself, the new unit is returned as it is.
MkDataDSU* MkDataDSU::NewElementChildVia(MkEddData* target, std::int32_t fill, std::int32_t position,
                                         std::int32_t flags) {
  MkEddData* step = m_definition ? DataDSUPlacementAsEdd(m_definition->ChildOnPathTo(target)) : nullptr;
  if (!step) return nullptr;
  MkDataDSU* unit = NewElementChildAt(step, fill, position);
  return unit ? unit->InsertByDefinition(target, fill, kPlaceByModel, flags) : nullptr;
}

MkDataDSU* MkDataDSU::DescendToDefinition(MkEddData* target, std::int32_t fill, std::int32_t flags) {
  if (!m_definition) return nullptr;
  if (m_definition == target) return this;
  MkEddData* step = DataDSUPlacementAsEdd(m_definition->ChildOnPathTo(target));
  if (!step) return nullptr;
  // A step that can not repeat is reused when a unit for it exists. A repeatable step gets a new
  // unit on every call, whereas InsertByDefinition with kPlaceByModel looks for an existing unit
  // first.
  if (!step->IsRepeatable())
    if (MkDataDSU* existing = FindChildUnitFor(step))
      return existing->DescendToDefinition(target, fill, flags);
  MkDataDSU* unit = NewElementChild(step, fill);
  return unit ? unit->InsertByDefinition(target, fill, kPlaceByModel, flags) : nullptr;
}

MkDataDSU* MkDataDSU::InsertInEnclosingElement(MkEddData* definition, std::int32_t fill, std::int32_t flags) {
  MkDataDSU* enclosing = EnclosingElement();
  return enclosing ? enclosing->InsertByDefinition(definition, fill, kPlaceByModel, flags) : nullptr;
}

std::int32_t MkDataDSU::InsertChildInModelOrder(MkDataDSU* unit) {
  if (!unit) return 0;
  std::int32_t position = InsertIndexForDefinition(unit->GetDefinition());
  return position > 0 ? InsertChildAt(position, unit) : 0;
}

bool MkDataDSU::InsertChildVia(std::int32_t position, MkDataDSU* unit) {
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  MkEddData* step = m_definition && definition ? DataDSUPlacementAsEdd(m_definition->ChildOnPathTo(definition)) : nullptr;
  if (!step) return false;
  MkDataDSU* holder = this;
  // Makes the units between this one and the given unit's definition, with fill 0 so that they
  // start without required children. Only the outermost uses the caller's position: for position 4
  // and one group between, the group goes to 4 and the unit to 1 inside it.
  while (step != definition) {
    MkDataDSU* group = holder->NewElementChildAt(step, 0, position);
    if (!group) return false;
    holder = group;
    position = 1;
    step = DataDSUPlacementAsEdd(step->ChildOnPathTo(definition));
    if (!step) return false;
  }
  return holder->InsertChildAt(position, unit) != 0;
}

// ---- positions ---------------------------------------------------------------------------------

std::int32_t MkDataDSU::ChildIndexForDefinition(MkEddData* definition) {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (child && child->MatchDefinition(definition)) return p;
  }
  // NewChildIndex may call back through InsertIndexForDefinition, but with the preceding member of
  // the sequence, so the recursion ends at the first member at the latest.
  return NewChildIndex(definition);
}

// Gives the place behind the run of a definition, passing matching units, text and included
// elements, and stopping at the first ordinary element of another definition. For children A,
// text, A, B and definition A, it starts at 1 and returns 4.
std::int32_t MkDataDSU::InsertIndexForDefinition(MkEddData* definition) {
  std::int32_t p = ChildIndexForDefinition(definition);
  std::int32_t count = ChildCount();
  while (p <= count) {
    MkDataDSU* child = ChildUnitAt(p);
    if (child && !child->MatchDefinition(definition) && child->GetKind() == MkUnitKind::kElement) break;
    ++p;
  }
  return p;
}

std::int32_t MkDataDSU::NewChildIndex(MkEddData* definition) {
  std::int32_t connector = m_definition ? m_definition->GetConnector() : kMkUnset;
  if (connector == MkConnector::kSequence) {
    std::int32_t i = definition ? m_definition->IndexOfChild(definition) : 0;
    // A missing member goes behind the run of the one before it. In the sequence A, B, C with
    // children A, A, the place for C is asked of B, then of A, which gives 3. The first member, or
    // a definition that is null, gives 1.
    if (i > 1) return InsertIndexForDefinition(DataDSUPlacementAsEdd(m_definition->ChildAt(i - 1)));
    return 1;
  }
  // Points at the first ordinary element, so a new alternative goes before it. With no such
  // element the result is 1, which InsertIndexForDefinition then moves past any text and included
  // elements to the end.
  if (connector == MkConnector::kChoice) {
    std::int32_t count = ChildCount();
    for (std::int32_t p = 1; p <= count; ++p) {
      MkDataDSU* child = ChildUnitAt(p);
      if (child && child->GetKind() == MkUnitKind::kElement) return p;
    }
    return 1;
  }
  EnsureChildList();
  return ChildCount() + 1;
}

// Walks back from the child to the nearest earlier sibling with a model definition. A repeatable
// one may follow itself, so it is returned; otherwise the next member is. With nothing before the
// child, or a null child, the first member is returned.
MkEddData* MkDataDSU::DefinitionAfter(MkDataDSU* child) {
  if (!m_definition) return nullptr;
  MkEddData* previous = PreviousElementDefinition(child, 1);
  if (!previous) return DataDSUPlacementAsEdd(m_definition->ChildAt(1));
  if (previous->IsRepeatable()) return previous;
  return DataDSUPlacementAsEdd(m_definition->ChildAt(m_definition->IndexOfChild(previous) + 1));
}

MkEddData* MkDataDSU::NextElementDefinition(MkDataDSU* child, std::int32_t flag) {
  std::int32_t position = child ? IndexOfChild(child) : 0;
  // Without this return, a null or unlisted child would start the loop at 1 and report the
  // definition of the first child.
  if (position == 0) return nullptr;
  std::int32_t count = ChildCount();
  for (std::int32_t p = position + 1; p <= count; ++p) {
    MkDataDSU* sibling = ChildUnitAt(p);
    if (MkEddData* definition = sibling ? sibling->GetElementDefinition(flag) : nullptr) return definition;
  }
  return nullptr;
}

MkEddData* MkDataDSU::PreviousElementDefinition(MkDataDSU* child, std::int32_t flag) {
  std::int32_t position = child ? IndexOfChild(child) : 0;
  for (std::int32_t p = position - 1; p >= 1; --p) {
    MkDataDSU* sibling = ChildUnitAt(p);
    if (MkEddData* definition = sibling ? sibling->GetModelDefinition(flag) : nullptr) return definition;
  }
  return nullptr;
}

// ---- placing by the model ----------------------------------------------------------------------

MkDataDSU* MkDataDSU::RepeatableAncestor(std::int32_t namedOnly) {
  // The search starts at the parent, so this unit's own repeatability does not count. Units
  // without a definition are passed over.
  for (MkDataDSU* unit = ParentUnit(); unit; unit = unit->ParentUnit()) {
    MkEddData* definition = unit->GetDefinition();
    if (definition && definition->IsRepeatable() && (!namedOnly || definition->IsNamed())) return unit;
  }
  return nullptr;
}

MkDataDSU* MkDataDSU::RepeatFor(MkEddData* target, bool before, std::int32_t fill, std::int32_t flags) {
  // The pair is this unit's definition and the target. If the new sibling refuses the target too,
  // its own RepeatFor meets the same pair and returns null, which ends the recursion.
  FallbackScope scope(target, m_definition);
  if (!scope.Entered()) return nullptr;
  MkDataDSU* repeat = before ? NewSiblingElementBefore(fill) : NewSiblingElementAfter(fill);
  return repeat ? repeat->InsertByDefinition(target, fill, kPlaceByModel, flags) : nullptr;
}

// The fill value goes to the split, while placeFill goes to the placement that follows. The pair
// is formed with the ancestor's definition, since that is the unit being split.
MkDataDSU* MkDataDSU::SplitFor(MkEddData* target, bool before, std::int32_t fill, std::int32_t flags,
                               std::int32_t placeFill) {
  MkDataDSU* ancestor = RepeatableAncestor(0);
  if (!ancestor) return nullptr;
  FallbackScope scope(target, ancestor->GetDefinition());
  if (!scope.Entered()) return nullptr;
  MkDataDSU* part = SplitAncestorAt(ancestor, before ? 1 : 0, fill, flags);
  // For a placement in front, the target goes into the part before the one SplitAncestorAt
  // returned.
  if (part && before) part = part->PreviousInParent();
  return part ? part->InsertByDefinition(target, placeFill, kPlaceByModel, flags) : nullptr;
}

// Moves one model step per call until the unit's definition is the target, passing through an
// existing child, a new child, or a repeated or split unit. Null means that the target can not be
// reached from here or that a fallback was refused.
MkDataDSU* MkDataDSU::InsertByDefinition(MkEddData* target, std::int32_t fill, std::int32_t mode,
                                         std::int32_t flags) {
  MkEddData* definition = m_definition;
  if (!definition || !target) return nullptr;
  bool repeatable = definition->IsRepeatable();
  bool before = mode == kPlaceAtFront;

  if (target == definition) {
    // By the model, reaching the target is enough. At the front or end, a unit is taken only when
    // it has no content and, under a choice, has no sibling element, or, elsewhere, when
    // kFlagTakeEmpty is set. Otherwise a further unit is made.
    bool taken = mode == kPlaceByModel;
    if (!taken) {
      MkDataDSU* parent = ParentUnit();
      MkEddData* parentDefinition = parent ? parent->GetDefinition() : nullptr;
      bool parentChoice = parentDefinition && parentDefinition->GetConnector() == MkConnector::kChoice;
      bool crowded = parentChoice && parent->CountElementChildren() > 1;
      bool needsFlag = !parentChoice && !(flags & kFlagTakeEmpty);
      taken = !HasContent() && !crowded && !needsFlag;
    }
    if (taken) return this;
    if (repeatable) return before ? NewSiblingElementBefore(fill) : NewSiblingElementAfter(fill);
    return SplitFor(target, before, fill, flags, 0);
  }

  MkEddData* step = DataDSUPlacementAsEdd(definition->ChildOnPathTo(target));
  if (!step) return nullptr;

  if (mode == kPlaceAtEnd) {
    if (MkDataDSU* existing = FindLastChildUnitFor(step)) {
      // The last unit of the member, or the leaves and included elements that follow its run.
      std::int32_t last = IndexOfChild(existing);
      std::int32_t count = ChildCount();
      while (last < count) {
        MkDataDSU* next = ChildUnitAt(last + 1);
        if (next && !next->MatchDefinition(step) && next->GetKind() == MkUnitKind::kElement) break;
        ++last;
      }
      MkDataDSU* reached = ChildUnitAt(last);
      // With children S, text, T and step S, the walk stops at the text, so a new S goes to 3,
      // behind the text. With S, S, T it stops at the second S, which is used again.
      MkDataDSU* unit =
          reached && reached->GetDefinition() == step ? reached : NewElementChildAt(step, fill, last + 1);
      return unit ? unit->InsertByDefinition(target, fill, kPlaceAtEnd, flags) : nullptr;
    }
  } else if (MkDataDSU* existing = FindChildUnitFor(step)) {
    return existing->InsertByDefinition(target, fill, mode, flags);
  }

  bool fits = true;
  switch (definition->GetConnector()) {
    case MkConnector::kSequence: {
      std::int32_t position = definition->IndexOfChild(step);
      if (mode == kPlaceAtFront) {
        MkDataDSU* first = nullptr;
        for (std::int32_t p = 1; p <= ChildCount() && !first; ++p) {
          MkDataDSU* child = ChildUnitAt(p);
          if (child && child->GetKind() == MkUnitKind::kElement) first = child;
        }
        // In front, the step must precede the first element in the sequence. With A, B, C and B
        // standing first, A fits because 2 is greater than 1, but C does not. Placement by the
        // model skips both tests, as NewElementChild finds the position.
        if (first && definition->IndexOfChild(first->GetDefinition()) <= position) fits = false;
      } else if (mode == kPlaceAtEnd) {
        MkDataDSU* last = nullptr;
        for (std::int32_t p = ChildCount(); p >= 1 && !last; --p) {
          MkDataDSU* child = ChildUnitAt(p);
          if (child && child->GetKind() == MkUnitKind::kElement) last = child;
        }
        // The reverse test for the end: when C, the third member, stands last, B is refused
        // because 3 is not less than 2.
        if (last && definition->IndexOfChild(last->GetDefinition()) >= position) fits = false;
      }
      break;
    }
    case MkConnector::kChoice: {
      std::int32_t elements = CountElementChildren();
      // A choice holds one alternative, so an element already there refuses another, unless it is
      // the only one, this unit has no content and the caller set kFlagTakeEmpty.
      fits = elements == 0 || (elements == 1 && !HasContent() && (flags & kFlagTakeEmpty));
      break;
    }
    default:
      break;
  }

  if (fits) {
    // From here the mode is kPlaceByModel, so a new unit that already is the target is returned at
    // once instead of being tested for content.
    MkDataDSU* unit = NewElementChild(step, fill);
    return unit ? unit->InsertByDefinition(target, fill, kPlaceByModel, flags) : nullptr;
  }
  // A repeatable unit gets a sibling of its own kind to hold the target; any other leaves it to
  // the nearest repeatable ancestor, which is split.
  if (repeatable) return RepeatFor(target, before, fill, flags);
  return SplitFor(target, before, fill, flags, fill);
}
