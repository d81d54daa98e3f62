// What the content model says about a unit's children: whether an element may stand somewhere,
// which elements the user may insert, the required members filled in, the text and marker items
// that element units keep, and the split of an enclosing unit.
#include <memory>
#include <string>
#include <unordered_map>

#include "dtd/MkAttListSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vassert.h"

namespace {

MkEddData* DataDSUModelAsEdd(MkData* node) {
  return vcast<MkEddData>(node);
}

// What the filling of required content decides once per definition node.
using DataDSUModelFillMemo = std::unordered_map<MkEddData*, bool>;

bool DataDSUModelFillNeedsReference(MkEddData* definition, DataDSUModelFillMemo& memo, int depth);

// The member of an or-group that the filling makes: the first required one whose own filling
// holds no element with a required reference to an ID (an IDREF or IDREFS #REQUIRED, which a
// new element can give only a stand-in naming no ID, so the document would not validate); the
// first required one when each would.
MkEddData* DataDSUModelFillMember(MkEddData* group, DataDSUModelFillMemo& memo, int depth) {
  MkEddData* first = nullptr;
  const std::int32_t members = group->ChildCount();
  for (std::int32_t p = 1; p <= members; ++p) {
    MkEddData* member = DataDSUModelAsEdd(group->ChildAt(p));
    if (!member || !member->IsRequired() || member->IsRecursive()) continue;
    if (!first) first = member;
    if (!DataDSUModelFillNeedsReference(member, memo, depth + 1)) return member;
  }
  return first;
}

bool DataDSUModelFillNeedsReference(MkEddData* definition, DataDSUModelFillMemo& memo, int depth) {
  // Deep enough to see through the groups of real DTDs; a model nested deeper is taken as it is.
  constexpr int kDeepest = 16;
  if (!definition || depth > kDeepest) return false;
  if (auto found = memo.find(definition); found != memo.end()) return found->second;
  memo[definition] = false;  // a model that reaches itself again adds nothing
  bool needs = false;
  if (definition->IsNamed()) {
    MkEddInfo* model = definition->GetModel();
    MkAttListSet* set = model ? model->GetAttListSet() : nullptr;
    needs = set && set->RequiresReference(definition->GetDefinition());
  }
  if (!needs && !definition->AllowsText()) {
    if (definition->GetConnector() == MkConnector::kChoice) {
      MkEddData* member = DataDSUModelFillMember(definition, memo, depth);
      needs = member && DataDSUModelFillNeedsReference(member, memo, depth + 1);
    } else {
      for (std::int32_t p = 1; p <= definition->ChildCount() && !needs; ++p) {
        MkEddData* member = DataDSUModelAsEdd(definition->ChildAt(p));
        if (member && member->IsRequired() && !member->IsRecursive())
          needs = DataDSUModelFillNeedsReference(member, memo, depth + 1);
      }
    }
  }
  memo[definition] = needs;
  return needs;
}

}  // namespace

// ---- may an element stand here -----------------------------------------------------------------

bool MkDataDSU::CanPlaceBetween(MkEddData* previous, MkEddData* next, MkEddData* definition) {
  if (!m_definition || !definition) return false;
  for (MkEddData* neighbour : {previous, next}) {
    if (!neighbour || definition != neighbour) continue;
    if (neighbour->IsRepeatable()) return true;
    MkDataDSU* unit = FindChildUnitFor(neighbour);
    return !unit || !unit->HasContent();
  }
  std::int32_t ia = previous ? m_definition->IndexOfChild(previous) : -1;
  std::int32_t ib = next ? m_definition->IndexOfChild(next) : kAfterLastMember;
  std::int32_t in = m_definition->IndexOfChild(definition);
  std::int32_t count = CountChildrenOf(definition);
  switch (m_definition->GetConnector()) {
    case MkConnector::kSingle:
      return !previous && !next && in == 1;
    case MkConnector::kSequence:
      if (ia >= in || in >= ib) return false;
      return m_kind != MkUnitKind::kJoinedContainer || count > 0;
    case MkConnector::kAllOf: {
      MkDataDSU* unit = FindChildUnitFor(definition);
      return (!unit || !unit->HasContent()) && count < 2;
    }
    case MkConnector::kChoice:
      return (!previous && !next) || !HasContent();
    default:
      return false;
  }
}

bool MkDataDSU::CanPlaceAfter(MkDataDSU* child, MkEddData* definition) {
  return CanPlaceBeside(child, definition, true);
}

bool MkDataDSU::CanPlaceBefore(MkDataDSU* child, MkEddData* definition) {
  return CanPlaceBeside(child, definition, false);
}

bool MkDataDSU::CanPlaceBeside(MkDataDSU* child, MkEddData* definition, bool after) {
  if (!m_definition || !definition) return false;
  if (!m_definition->HasChild(definition)) return m_definition->AdmitsByInclusion(definition) != 0;
  if (!child) return true;
  // The neighbours are found from the child's place among this unit's children.
  VAREK_ASSERT(child->GetParent() == this);
  MkEddData* previous = PreviousElementDefinition(child, 1);
  MkEddData* next = NextElementDefinition(child, 1);
  MkEddData* own = child->GetDefinition();
  if (child->GetKind() == MkUnitKind::kElement && own && m_definition->HasChild(own)) {
    if (after)
      previous = own;
    else
      next = own;
  }
  return CanPlaceBetween(previous, next, definition);
}

bool MkDataDSU::CheckContentModel(MkDataDSU* child) {
  if (!m_definition) return true;
  MkEddData* stop = nullptr;
  if (child && child->GetDefinition())
    stop = DataDSUModelAsEdd(m_definition->ChildOnPathTo(child->GetDefinition()));
  std::int32_t n = stop ? m_definition->IndexOfChild(stop) - 1 : m_definition->ChildCount();
  if (n <= 0 || m_definition->GetContentType() == MkContentType::kMixed) return true;
  bool ok = true;
  for (std::int32_t p = 1; p <= n; ++p) {
    MkEddData* member = DataDSUModelAsEdd(m_definition->ChildAt(p));
    // A group whose members may all be left out is left out with them.
    if (!member || member->Omissibility(0) == 1 || CountForMember(member) > 0) continue;
    if (member->GetContentType() == MkContentType::kMixed && !member->IsNamed()) {
      NewElementChildAt(member, 1, ChildIndexForDefinition(member));
      continue;
    }
    ok = false;
  }
  // A file reference may hold what is missing.
  if (!ok) {
    const std::int16_t kinds[] = {MkUnitKind::kFileRefItem, MkUnitKind::kEndOfList};
    std::int32_t count = ChildCount();
    for (std::int32_t p = 1; p <= count && !ok; ++p)
      if (MkDataDSU* unit = ChildUnitAt(p); unit && unit->MatchesKind(kinds)) ok = true;
  }
  return ok;
}

// ---- elements the user may insert --------------------------------------------------------------

MkIList* MkDataDSU::Insertable(MkDataDSU* child, bool after) {
  MkIList* list = m_definition ? m_definition->ChildItems() : nullptr;
  if (!list) return nullptr;
  for (std::int32_t p = list->Count(); p >= 1; --p) {
    auto* entry = vcast<MkEddData>(list->ObjectAt(p));
    MkEddData* step = entry ? DataDSUModelAsEdd(m_definition->ChildOnPathTo(entry)) : nullptr;
    bool fits = step && (after ? CanPlaceAfter(child, step) : CanPlaceBefore(child, step));
    if (!fits) list->DestroyEntryAt(p);
  }
  if (list->Count() == 0) {
    MkIList::DeleteList(list);
    return nullptr;
  }
  return list;
}

MkIList* MkDataDSU::InsertableAfter(MkDataDSU* child) {
  return Insertable(child, true);
}

MkIList* MkDataDSU::InsertableBefore(MkDataDSU* child) {
  return Insertable(child, false);
}

namespace {

// Whether the unit is the first (last) of its parent's children: what stands just before (after)
// the parent then stands just before (after) the unit.
bool DataDSUModelAtEdge(MkDataDSU* parent, MkDataDSU* unit, bool after) {
  const std::int32_t index = parent->IndexOfChild(unit);
  return after ? index == parent->ChildCount() : index == 1;
}

}  // namespace

// The places just before (after) this unit: beside it in its parent and, while it begins (ends)
// the group it stands in, beside that group in the group's parent, up to the enclosing element.
// A unit deep in groups (a para in a repetition of an or-group in a sequence in a chapter) so
// offers what may stand next to it at each of those levels; the lowest level that admits an
// element is where it goes.
MkIList* MkDataDSU::InsertableBesideThis(bool after) {
  MkDataDSU* enclosing = EnclosingElement();
  if (!enclosing) return nullptr;
  auto all = MkMake<MkIList>();
  for (MkDataDSU* unit = this; unit != enclosing;) {
    auto* parent = vcast<MkDataDSU>(unit->GetParent());
    if (!parent) break;
    MkOwner<MkIList> here = MkAdopt(parent->Insertable(unit, after));
    for (std::int32_t p = 1; here && p <= here->Count(); ++p) {
      const std::string* name = here->NameAt(p);
      all->InsertSortedUniqueObject(std::make_unique<std::string>(name ? *name : std::string()), kMkUnset,
                                    here->ObjectAt(p));
    }
    if (parent == enclosing || !DataDSUModelAtEdge(parent, unit, after)) break;
    unit = parent;
  }
  if (all->Count() == 0) return nullptr;
  return all.release();
}

MkDataDSU* MkDataDSU::PlaceBesideThis(MkEddData* definition, bool after, MkDataDSU** beside) {
  if (beside) *beside = nullptr;
  MkDataDSU* enclosing = definition ? EnclosingElement() : nullptr;
  if (!enclosing) return nullptr;
  for (MkDataDSU* unit = this; unit != enclosing;) {
    auto* parent = vcast<MkDataDSU>(unit->GetParent());
    MkEddData* own = parent ? parent->GetDefinition() : nullptr;
    if (!own) break;
    MkEddData* step = DataDSUModelAsEdd(own->ChildOnPathTo(definition));
    if (step && parent->CanPlaceBeside(unit, step, after)) {
      if (beside) *beside = unit;
      return parent;
    }
    if (parent == enclosing || !DataDSUModelAtEdge(parent, unit, after)) break;
    unit = parent;
  }
  return nullptr;
}

MkIList* MkDataDSU::InsertableAfterThis() {
  return InsertableBesideThis(true);
}

MkIList* MkDataDSU::InsertableBeforeThis() {
  return InsertableBesideThis(false);
}

MkIList* MkDataDSU::IncludedDefinitions() {
  return m_definition ? m_definition->IncludedItems() : nullptr;
}

MkIList* MkDataDSU::ParentIncludedDefinitions() {
  MkDataDSU* parent = ParentUnit();
  return parent ? parent->IncludedDefinitions() : nullptr;
}

// ---- filling -----------------------------------------------------------------------------------

std::int32_t MkDataDSU::CountForMember(MkEddData* member) {
  return m_definition->GetConnector() == MkConnector::kChoice ? CountElementChildren()
                                                              : CountChildrenOf(member);
}

void MkDataDSU::FillRequiredChildren() {
  if (!m_definition || m_definition->AllowsText()) return;
  if (m_definition->GetConnector() == MkConnector::kChoice) {
    if (CountElementChildren() > 0) return;
    DataDSUModelFillMemo memo;
    if (MkEddData* member = DataDSUModelFillMember(m_definition, memo, 0)) NewElementChild(member, 1);
    return;
  }
  std::int32_t members = m_definition->ChildCount();
  for (std::int32_t p = 1; p <= members; ++p) {
    MkEddData* member = DataDSUModelAsEdd(m_definition->ChildAt(p));
    // Nothing is made through a recursive member: that ends the filling of recursive models.
    if (!member || !member->IsRequired() || member->IsRecursive()) continue;
    if (CountForMember(member) == 0) {
      NewElementChild(member, 1);
      continue;
    }
    // A group's repetition that an edit emptied (the title it held cut) stays as the member's
    // unit: the required element goes back into it.
    if (member->IsNamed()) continue;
    for (std::int32_t c = 1; c <= ChildCount(); ++c)
      if (auto* child = vcast<MkDataDSU>(ChildAt(c)); child && child->GetDefinition() == member && !child->HasContent())
        child->FillRequiredChildren();
  }
}

void MkDataDSU::FillAndGroup() {
  if (!m_definition || m_definition->ChildCount() == 0 || m_definition->IsRecursive()) return;
  if (m_definition->GetContentType() == MkContentType::kMixed) return;
  if (m_definition->GetConnector() != MkConnector::kAllOf) return;
  std::int32_t members = m_definition->ChildCount();
  for (std::int32_t p = 1; p <= members; ++p) {
    MkEddData* member = DataDSUModelAsEdd(m_definition->ChildAt(p));
    if (member && member->IsRequired() && CountChildrenOf(member) == 0) NewElementChild(member, 1);
  }
}

void MkDataDSU::EnsureTextChild() {
  if (m_kind != MkUnitKind::kElement && m_kind != MkUnitKind::kIncludedElement) return;
  if (!m_definition || ChildCount() != 0) return;
  // XML mixed content (a group that admits character data) holds its text as directly as
  // #PCDATA does.
  if (m_definition->AllowsText() || m_definition->GetContentType() == MkContentType::kMixedGroup) AppendEmptyText();
}

bool MkDataDSU::EnsureItemChild(std::int32_t state) {
  if (!m_definition || m_definition->GetContentType() != MkContentType::kEmpty) return false;
  if (auto* marker = vcast<MkDataItem>(FindItemChild())) {
    marker->SwitchMarkerState(state);
  } else if (state != 0) {
    AppendNewItem2013();
  } else {
    AppendNewItem2017();
  }
  return true;
}

void MkDataDSU::AppendNewItem2017() {
  AppendUnit(new MkDataItem(MkUnitKind::kMarkerOff, this));
}

void MkDataDSU::AppendNewItem2013() {
  AppendUnit(new MkDataItem(MkUnitKind::kMarkerOn, this));
}

MkDataDSU* MkDataDSU::FindItemChild() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    std::int16_t kind = child->GetKind();
    if (kind == MkUnitKind::kMarkerOn || kind == MkUnitKind::kMarkerOff) return child;
  }
  return nullptr;
}

// ---- splitting an enclosing unit ---------------------------------------------------------------

MkDataDSU* MkDataDSU::SplitAtRepeatable(std::int32_t before, std::int32_t namedOnly, std::int32_t fill,
                                        std::int32_t flags) {
  MkDataDSU* ancestor = RepeatableAncestor(namedOnly);
  return ancestor ? SplitAncestorAt(ancestor, before, fill, flags) : nullptr;
}

MkDataDSU* MkDataDSU::SplitAncestorAt(MkDataDSU* ancestor, std::int32_t before, std::int32_t fill,
                                      std::int32_t flags) {
  MkDataDSU* branch = ancestor ? ancestor->ChildContaining(this) : nullptr;
  if (!branch) return nullptr;
  MkDataDSU* part = ancestor->NewSiblingElementAfter(0);
  if (!part) return nullptr;
  bool move = (flags & kFlagMoveFollowing) != 0;

  // The chain of definitions between this unit's and the ancestor's, when the ancestor's lies
  // above this unit's at all; one new unit per definition, from the lowest up.
  MkEddData* top = ancestor->GetDefinition();
  bool above = false;
  for (MkData* node = m_definition ? m_definition->GetParent() : nullptr; node && top;
       node = node->GetParent())
    if (node == top) above = true;
  MkDataDSU* current = this;
  MkDataDSU* lower = nullptr;
  std::int32_t levels = 0;
  for (MkEddData* d = above ? DataDSUModelAsEdd(m_definition->GetParent()) : nullptr; d && d != top;
       d = DataDSUModelAsEdd(d->GetParent())) {
    auto* unit = new MkDataDSU(MkUnitKind::kElement, d, nullptr);
    unit->m_madeHere = true;
    if (lower) unit->InsertChildInModelOrder(lower);
    MkDataDSU* parent = current->ParentUnit();
    if (move && parent && parent != ancestor)
      parent->MoveChildrenAfter(unit, current, before && levels == 0 ? 1 : 0);
    if (parent && parent != ancestor) current = parent;
    lower = unit;
    ++levels;
  }

  if (move) ancestor->MoveChildrenAfter(part, branch, before && levels == 0 ? 1 : 0);
  if (lower && !part->InsertChildAt(part->ChildIndexForDefinition(lower->GetDefinition()), lower))
    part->AppendUnit(lower);
  if (fill) {
    part->CreateDefaultAttributes();
    part->FillRequiredChildren();
    ancestor->FillRequiredChildren();
  }
  return part;
}
