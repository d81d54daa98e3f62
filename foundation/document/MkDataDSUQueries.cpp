// What a unit answers about its children, siblings and ancestors, its attributes, its text
// search and its views.
#include <vector>

#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkAttributeMgr.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkAttInst.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkSharedAttList.h"
#include "foundation/ports/MkAttributeChecker.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vsentinel.h"

namespace {

// The interface floor registers the unit view controller under this name.
constexpr const char* kUnitViewClass = "MkDSUVCtrl";

// The three kinds that count as content for the item counts below. Marker and data items are not
// among them: FirstItemContent adds kMarkerOn on its own, and Kind2004Data asks for kDataItem
// directly.
bool IsContentKind(std::int16_t kind) {
  return kind == MkUnitKind::kTextItem || kind == MkUnitKind::kFileRefItem || kind == MkUnitKind::kRefItem;
}

MkEddData* DataDSUQueriesAsEdd(MkData* node) {
  return vcast<MkEddData>(node);
}

// A null definition counts as unnamed, so callers can pass a unit's definition without testing it
// first.
bool IsNamedDefinition(MkEddData* definition) {
  return definition && definition->IsNamed();
}

// The attribute-list set the definitions of a unit's attribute values are looked up in.
MkAttListSet* AttributeSetOf(MkEddData* definition) {
  // Either link may be missing: a unit without a definition, or a definition without a model,
  // yields a null set. The attribute methods then find nothing to look up and leave their loops at
  // once.
  MkEddInfo* model = definition ? definition->GetModel() : nullptr;
  return model ? model->GetAttListSet() : nullptr;
}

// Answers 0 when the set, the value or its definition is missing, so the switch in CheckAttributes
// needs no null tests of its own.
std::int16_t DeclaredValueOf(MkAttListSet* set, MkAttInst* value) {
  MkAttDefinition* definition = set && value ? set->AttributeDefinition(value->GetIndex()) : nullptr;
  return definition ? definition->GetDeclaredValue() : 0;
}

// The tag is handed back as it came in and never read here; it belongs to whoever started the
// search.
MkSearchResult UnitHit(MkDataDSU* unit, std::intptr_t tag) {
  MkSearchResult hit;
  hit.unit = unit;
  hit.tag = tag;
  return hit;
}

}  // namespace

// ---- counting and content ----------------------------------------------------------------------

bool MkDataDSU::HasContent() {
  // A unit without children answers false, so a true answer has to start at a class that overrides
  // this method. From there it passes up through each level, and the first child with content ends
  // the loop.
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->HasContent()) return true;
  return false;
}

// Walks the raw slots, which count from 0, where ChildUnitAt counts from 1. Only direct children
// are counted; items deeper in the tree are not.
std::int32_t MkDataDSU::CountContentItems() {
  std::int32_t items = 0;
  for (std::size_t i = 0; i < ChildSlots(); ++i) {
    // Asks for the next slot while the present one is being examined. On the last pass the index
    // equals ChildSlots(), so PrefetchChild has to accept an index one past the end.
    PrefetchChild(i + 1);
    if (MkDataDSU* child = vcast<MkDataDSU>(ChildAtIndex(i)); child && IsContentKind(child->GetKind())) ++items;
  }
  return items;
}

// Same test as CountContentItems, but it stops at the first item. Use it when only the presence of
// an item matters.
bool MkDataDSU::HasContentItems() {
  for (std::size_t i = 0; i < ChildSlots(); ++i)
    if (MkDataDSU* child = vcast<MkDataDSU>(ChildAtIndex(i)); child && IsContentKind(child->GetKind())) return true;
  return false;
}

// The child itself decides whether it is an element. An MkDataDZU child says yes when it holds at
// least one, so a nested container with three elements adds 1 here, not 3.
std::int32_t MkDataDSU::CountElementChildren() {
  std::int32_t elements = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->IsPlainElement()) ++elements;
  return elements;
}

// As with the element count, a nested MkDataDZU answers for its own children and adds at most 1.
// MkDataDZU::NewElementChild relies on this count being at least 1 before it makes another unit of
// the definition.
std::int32_t MkDataDSU::CountChildrenOf(MkEddData* definition) {
  std::int32_t units = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->IsElementOf(definition)) ++units;
  return units;
}

// Returns the first nonzero flag in child order. Children that are neither content items nor
// kMarkerOn are skipped without being entered, so an item inside an element child does not count.
std::int32_t MkDataDSU::FirstItemContent() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    std::int16_t kind = child->GetKind();
    if (!IsContentKind(kind) && kind != MkUnitKind::kMarkerOn) continue;
    if (std::int32_t flag = child->FirstItemContent()) return flag;
  }
  return 0;
}

// A unit is inside itself, since the walk starts at this node. Callers that need a true
// descendant, such as EnclosingElementOf and FindTextFrom, rule out the equal case themselves.
bool MkDataDSU::IsInside(MkDataDSU* unit) {
  if (!unit) return false;
  for (MkData* node = this; node; node = node->GetParent())
    if (node == unit) return true;
  return false;
}

// ---- children ----------------------------------------------------------------------------------

MkDataDSU* MkDataDSU::FindChildUnitFor(MkEddData* definition) {
  // MatchDefinition is used instead of comparing pointers because a nested MkDataDZU matches when
  // one of its own children does. The unit returned is still the direct child, that is the
  // container and not the unit inside it.
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->MatchDefinition(definition)) return child;
  return nullptr;
}

MkDataDSU* MkDataDSU::FindLastChildUnitFor(MkEddData* definition) {
  for (std::int32_t p = ChildCount(); p >= 1; --p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->MatchDefinition(definition)) return child;
  return nullptr;
}

MkDataText* MkDataDSU::FirstTextData() {
  // The first text item decides: if it has no text data, null is returned and later text items are
  // not tried. LastTextData works the same way from the other end.
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->GetKind() == MkUnitKind::kTextItem)
      return child->FirstTextData();
  return nullptr;
}

MkDataText* MkDataDSU::LastTextData() {
  for (std::int32_t p = ChildCount(); p >= 1; --p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->GetKind() == MkUnitKind::kTextItem)
      return child->LastTextData();
  return nullptr;
}

MkSharedData* MkDataDSU::FirstRefData() {
  std::int32_t count = ChildCount();
  // Both reference kinds are equal here; whichever comes first among the children gives the
  // answer, even when that answer is null.
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    std::int16_t kind = child->GetKind();
    if (kind == MkUnitKind::kFileRefItem || kind == MkUnitKind::kRefItem) return child->FirstRefData();
  }
  return nullptr;
}

MkSharedData* MkDataDSU::Kind2004Data() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->GetKind() == MkUnitKind::kDataItem)
      return child->Kind2004Data();
  return nullptr;
}

// Unlike FirstTextData, this asks each child whatever its kind and moves on when a subtree has no
// text item. The result is the first one in document order, at any depth. The recursion ends in a
// class that returns itself as the item.
MkDataDSU* MkDataDSU::FirstTextItem() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p))
      if (MkDataDSU* item = child->FirstTextItem()) return item;
  return nullptr;
}

MkDataDSU* MkDataDSU::LastTextItem() {
  for (std::int32_t p = ChildCount(); p >= 1; --p)
    if (MkDataDSU* child = ChildUnitAt(p))
      if (MkDataDSU* item = child->LastTextItem()) return item;
  return nullptr;
}

MkDataDSU* MkDataDSU::FindChildOfKind(std::int16_t kind) {
  // MatchesKind takes a list of kinds, so the single kind is wrapped in one. The kEndOfList entry
  // marks where the list stops and must stay last.
  const std::int16_t kinds[] = {kind, MkUnitKind::kEndOfList};
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->MatchesKind(kinds)) return child;
  return nullptr;
}

MkDataDSU* MkDataDSU::FindLastChildOfKind(std::int16_t kind) {
  const std::int16_t kinds[] = {kind, MkUnitKind::kEndOfList};
  for (std::int32_t p = ChildCount(); p >= 1; --p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->MatchesKind(kinds)) return child;
  return nullptr;
}

// Compares the definitions by identity, so a nested container is not searched through as it is in
// FindChildUnitFor.
MkDataDSU* MkDataDSU::FindChildByDefinition(MkEddData* definition) {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->GetDefinition() == definition) return child;
  return nullptr;
}

// The search covers all children of the parent from the first on, so the answer can be this very
// unit.
MkDataDSU* MkDataDSU::ParentFindChildUnit(MkEddData* definition) {
  MkDataDSU* parent = ParentUnit();
  return parent ? parent->FindChildUnitFor(definition) : nullptr;
}

// Goes down through unnamed units only: if the last child of the kind is an unnamed group, its own
// last child of that kind is tried next. There is no way back up, so a chain that ends without a
// named unit gives null even when an earlier sibling is named.
MkDataDSU* MkDataDSU::LastElementChild(std::int16_t kind) {
  MkDataDSU* unit = FindLastChildOfKind(kind);
  while (unit && !IsNamedDefinition(unit->GetDefinition())) unit = unit->FindLastChildOfKind(kind);
  return unit;
}

// Only a direct child qualifies; an item deeper in the subtree does not.
bool MkDataDSU::IsOwnItem(MkDataDSU* unit) {
  return unit && unit->IsItem() && unit->GetParent() == this;
}

// ---- siblings ----------------------------------------------------------------------------------

MkDataDSU* MkDataDSU::NextUnit(MkDataDSU* child, std::int32_t sameDefinition, std::int32_t skipNonElements) {
  // Child positions start at 1, so 0 stands for both a null child and a unit that is not a child
  // here. Without the test on 0, a stranger would get the first child as its next unit.
  std::int32_t position = child ? IndexOfChild(child) : 0;
  return position ? NeighbourUnit(position, 1, sameDefinition, skipNonElements) : nullptr;
}

MkDataDSU* MkDataDSU::PreviousUnit(MkDataDSU* child, std::int32_t sameDefinition,
                                   std::int32_t skipNonElements) {
  std::int32_t position = child ? IndexOfChild(child) : 0;
  return position ? NeighbourUnit(position, -1, sameDefinition, skipNonElements) : nullptr;
}

MkDataDSU* MkDataDSU::NeighbourUnit(std::int32_t position, std::int32_t direction,
                                    std::int32_t sameDefinition, std::int32_t skipNonElements) {
  // Passing over a sibling applies the whole operation again from it: with `sameDefinition`
  // the answer must be a unit of the child's definition and of every sibling passed.
  std::int32_t at = position + direction;
  // Stepping off either end gives position 0 or ChildCount() + 1, and the walk relies on
  // ChildUnitAt answering null there. That null is also what ends the skipping loop below.
  MkDataDSU* found = ChildUnitAt(at);
  while (skipNonElements && found && found->GetKind() != MkUnitKind::kElement) {
    at += direction;
    found = ChildUnitAt(at);
  }
  if (!sameDefinition || !found) return found;
  // Checks the starting child and each one passed, but not the answer itself. With position 2 and
  // the answer at 4, p takes 2 and 3, and the found unit must match the definitions of both; a
  // text item of another definition at 3 makes the result null.
  for (std::int32_t p = position; p != at; p += direction) {
    MkDataDSU* start = ChildUnitAt(p);
    if (!start || !found->MatchDefinition(start->GetDefinition())) return nullptr;
  }
  return found;
}

// Looks at the directly following sibling only. If that one has another definition the answer is
// null; the search does not go on to a later sibling that would match.
MkDataDSU* MkDataDSU::NextInParent() {
  MkDataDSU* parent = ParentUnit();
  return parent ? parent->NextUnit(this, 1, 0) : nullptr;
}

MkDataDSU* MkDataDSU::PreviousInParent() {
  MkDataDSU* parent = ParentUnit();
  return parent ? parent->PreviousUnit(this, 1, 0) : nullptr;
}

// ---- ancestors ---------------------------------------------------------------------------------

MkDataDSU* MkDataDSU::ChildContaining(MkDataDSU* unit) {
  // Climbs from the unit until the parent is this one, so a direct child is returned as it is.
  // This unit itself, or a unit from another tree, gives null. MkDataDZU::MarkJoined uses the
  // result as the child it must not remove.
  for (MkData* node = unit; node; node = node->GetParent())
    if (node->GetParent() == this) return vcast<MkDataDSU>(node);
  return nullptr;
}

// Starts at the parent, so a named unit never returns itself. Unnamed groups on the way are passed
// over.
MkDataDSU* MkDataDSU::EnclosingElement() {
  for (MkDataDSU* unit = ParentUnit(); unit; unit = unit->ParentUnit()) {
    MkEddData* definition = unit->GetDefinition();
    if (definition && definition->IsNamed()) return unit;
  }
  return nullptr;
}

MkDataDSU* MkDataDSU::EnclosingTextElement() {
  for (MkDataDSU* unit = ParentUnit(); unit; unit = unit->ParentUnit()) {
    MkEddData* definition = unit->GetDefinition();
    // Stops earlier than EnclosingElement can: an unnamed group that allows text is good enough
    // here.
    if (definition && (definition->IsNamed() || definition->AllowsText())) return unit;
  }
  return nullptr;
}

MkDataDSU* MkDataDSU::EnclosingElementOf(MkDataDSU* unit) {
  // This unit must be a true ancestor, or the climb below would have nothing to stop at but the
  // top of the tree.
  if (!unit || unit == this || !unit->IsInside(this)) return nullptr;
  MkDataDSU* highest = nullptr;
  // Keeps the last named unit met, which is the highest one below this unit and not the nearest.
  // With this unit holding named A, A holding a group and the group holding named B, a call for B
  // sets highest to B, passes the group and ends with A.
  for (MkDataDSU* node = unit; node && node != this; node = node->ParentUnit())
    if (IsNamedDefinition(node->GetDefinition())) highest = node;
  return highest;
}

// Falls back to the unit itself when no named unit lies between, and also when the unit is outside
// this one. Only a null unit gives null.
MkDataDSU* MkDataDSU::EnclosingElementOrSelf(MkDataDSU* unit) {
  if (!unit) return nullptr;
  MkDataDSU* enclosing = EnclosingElementOf(unit);
  return enclosing ? enclosing : unit;
}

// ---- definition facts --------------------------------------------------------------------------

std::int32_t MkDataDSU::GetElementId() {
  // Reads the field and not GetDefinition(). In a document root the field stays null, which is why
  // MkDataDZU has its own GetElementId that asks the root definition.
  return m_definition ? m_definition->GetElementId() : kMkUnset;
}

std::int32_t MkDataDSU::GetContentColour() {
  return m_definition ? m_definition->GetContentColour() : kMkNone;
}

MkHandle* MkDataDSU::GetElementName() {
  return m_definition ? m_definition->GetName() : nullptr;
}

// ---- deep searches -----------------------------------------------------------------------------

MkDataDSU* MkDataDSU::FindDeep(const std::int16_t* kinds, std::int32_t enterElements, std::int32_t isTop) {
  // Children are searched last to first and before the unit itself, so a match in the last child
  // wins over a match here. With enterElements 0, a named element below the start is tested but
  // its children are not; isTop lifts that for the starting unit.
  if (enterElements || isTop || !IsNamedDefinition(m_definition))
    for (std::int32_t p = ChildCount(); p >= 1; --p)
      if (MkDataDSU* child = ChildUnitAt(p))
        if (MkDataDSU* found = child->FindDeep(kinds, enterElements, 0)) return found;
  return MatchesKind(kinds) ? this : nullptr;
}

MkDataDSU* MkDataDSU::FindDeepFrom(const std::int16_t* kinds, std::int32_t enterElements) {
  // Passing 1 for isTop opens the starting unit even when it is named; the recursion passes 0 from
  // there on.
  return FindDeep(kinds, enterElements, 1);
}

MkDataDSU* MkDataDSU::FindDeepAll(const std::int16_t* kinds) {
  return FindDeep(kinds, 1, 1);
}

// The last argument has no effect. With enterElements 0, a named starting unit is therefore tested
// by kind but not entered, where FindDeepFrom would enter it. The search order is otherwise the
// same.
MkDataDSU* MkDataDSU::FindDeepAlt(const std::int16_t* kinds, std::int32_t enterElements, std::int32_t) {
  if (enterElements || !IsNamedDefinition(m_definition))
    for (std::int32_t p = ChildCount(); p >= 1; --p)
      if (MkDataDSU* child = ChildUnitAt(p))
        if (MkDataDSU* found = child->FindDeepAltFrom(kinds, enterElements)) return found;
  return MatchesKind(kinds) ? this : nullptr;
}

MkDataDSU* MkDataDSU::FindDeepAltFrom(const std::int16_t* kinds, std::int32_t enterElements) {
  return FindDeepAlt(kinds, enterElements, 1);
}

MkDataDSU* MkDataDSU::FindDeepAltAll(const std::int16_t* kinds) {
  return FindDeepAlt(kinds, 1, 1);
}

// ---- paths of model positions ------------------------------------------------------------------

MkDataDSU* MkDataDSU::FollowPath(MkEddData* definition, MkIList* path, bool make, std::int32_t fill) {
  // The end of the descent: once the numbers are used up, the unit reached is the answer.
  // MkDataDZU changes this in its own FindByPath, where an empty path finds nothing in a container
  // that is not a document root.
  if (!path || path->Count() == 0) return this;
  // Numbers come off the front on the way down and go back on the way out.
  std::int32_t step = path->PopFirstNumber();
  std::int32_t inner = 0;
  bool inclusion = step == MkEddData::kInclusionStep;
  // An inclusion takes two numbers, the marker and the position among the inclusions. Whether the
  // second was really there is kept, so that the restore puts back exactly what was taken.
  bool tookInner = inclusion && path->Count() > 0;
  if (tookInner) inner = path->PopFirstNumber();
  MkDataDSU* found = nullptr;
  // Step 0, or an inclusion whose position is 0 or absent, means this unit. Numbers still left on
  // the path are not followed in that case.
  bool self = step == 0 || (inclusion && inner == 0);
  if (self) {
    found = this;
  } else if (m_definition) {
    // The step is a position in the definition, not among the unit's children; the units that
    // stand for this member are looked up afterwards.
    MkEddData* member =
        inclusion ? m_definition->InclusionChildAt(inner) : DataDSUQueriesAsEdd(m_definition->ChildAt(step));
    if (member && make) {
      MkDataDSU* unit = FindChildUnitFor(member);
      // An existing unit is reused, so following the same path twice does not make a second one.
      // Units made at this level stay in place even when a deeper step fails.
      if (!unit) unit = NewElementChild(member, fill);
      found = unit ? unit->LocateByPath(definition, path, fill) : nullptr;
    } else if (member) {
      // Several children can stand for the same member, and only one of them may contain the rest
      // of the path, so each is tried until one succeeds. This works because each failed try has
      // put its numbers back, and the next child starts from the same path.
      std::int32_t count = ChildCount();
      for (std::int32_t p = 1; p <= count && !found; ++p)
        if (MkDataDSU* child = ChildUnitAt(p); child && child->MatchDefinition(member))
          found = child->FindByPath(definition, path);
    }
  }
  // Put back in reverse order of taking. From a path of marker, 3, 5 the marker and 3 were taken;
  // prepending 3 and then the marker gives marker, 3, 5 again. The other order would swap the
  // first two.
  if (tookInner) path->PrependNumber(inner);
  path->PrependNumber(step);
  return found;
}

MkDataDSU* MkDataDSU::FindByPath(MkEddData* definition, MkIList* path) {
  return FollowPath(definition, path, false, 0);
}

MkDataDSU* MkDataDSU::LocateByPath(MkEddData* definition, MkIList* path, std::int32_t fill) {
  return FollowPath(definition, path, true, fill);
}

MkDataDSU* MkDataDSU::ApplyPath(MkEddData* definition) {
  // The path runs from the definition of the nearest named ancestor to the one asked for, and is
  // followed from that ancestor. It only finds existing units and makes none. No named ancestor,
  // or no path between the definitions, gives null.
  MkDataDSU* enclosing = EnclosingElement();
  MkEddData* from = enclosing ? enclosing->GetDefinition() : nullptr;
  MkOwner<MkIList> path = from && definition ? MkRelativePath(from, definition) : nullptr;
  if (!path) return nullptr;
  return enclosing->FindByPath(definition, path.get());
}

// ---- attributes --------------------------------------------------------------------------------

void MkDataDSU::CreateDefaultAttributes() {
  // A second call changes nothing: a unit that already holds its own values or reads shared ones
  // is left alone.
  if (OwnAttributes() || m_sharedAttributes || !m_definition) return;
  if (m_kind != MkUnitKind::kElement && m_kind != MkUnitKind::kIncludedElement) return;
  MkAttListSet* set = AttributeSetOf(m_definition);
  // A new ID passes over every value the document holds already.
  if (set)
    SetOwnAttributes(MkAdopt<MkList, MkEnd::WithObjects>(set->DefaultAttributes(
        m_definition->GetDefinition(), [this](std::string_view id) { return IdInUse(id); })));
}

void MkDataDSU::CreateParsedAttributes() {
  if (OwnAttributes() || m_sharedAttributes || !m_definition) return;
  if (m_kind != MkUnitKind::kElement && m_kind != MkUnitKind::kIncludedElement) return;
  // Most tags specify nothing: the unit reads the values all units of its element share until
  // one of its own is stored.
  if (MkAttListSet* set = AttributeSetOf(m_definition)) {
    // Setting this pointer also makes later calls of either create method return early.
    m_sharedAttributes = set->SharedOmittedInstances(m_definition->GetDefinition());
    MkSharedAttList::TakeUse(m_sharedAttributes);
  }
}

namespace {
// A count and not a flag, so pauses can nest: with two alive, ending the inner one takes it from 2
// to 1 and the check stays off. Each thread has its own count, so a pause must end on the thread
// that began it.
thread_local int t_idCheckPauses = 0;
}  // namespace

MkDataDSU::IdCheckPause::IdCheckPause() {
  ++t_idCheckPauses;
}

MkDataDSU::IdCheckPause::~IdCheckPause() {
  --t_idCheckPauses;
}

bool MkDataDSU::IdInUse(std::string_view value) {
  // During a pause each value is reported as free and the walk over the whole tree is skipped.
  if (t_idCheckPauses > 0) return false;
  // IDs must differ across the whole document, so the search starts at the topmost unit and not at
  // this one. A unit not yet placed under a parent sees only its own subtree.
  MkDataDSU* top = this;
  while (MkDataDSU* parent = top->ParentUnit()) top = parent;
  MkHandle id(value);
  return top->FindByIdValue(&id, 0).IsHit();
}

MkAttInst* MkDataDSU::FindAttribute(std::uint16_t index) {
  // The list is searched as borrowed, and OwnAttributeAt is called only for a match, so a miss
  // does not call for values of the unit's own. The position found here must mean the same
  // attribute in the own list, so both lists need the same order.
  MkList* attributes = BorrowedAttributes();
  std::int32_t count = attributes ? attributes->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p)
    if (auto* value = vcast<MkAttInst>(attributes->GetAt(p)); value && value->GetIndex() == index)
      return OwnAttributeAt(p);
  return nullptr;
}

MkAttInst* MkDataDSU::FindAttributeNear(std::uint16_t index, std::int32_t near) {
  MkList* attributes = BorrowedAttributes();
  const std::int32_t count = attributes ? attributes->Count() : 0;
  // The position is only a hint. It is used when it lies in the list and holds the right index;
  // with 5 values, a hint of 0, 6 or one for another attribute falls through to the full search.
  if (near >= 1 && near <= count)
    if (auto* value = vcast<MkAttInst>(attributes->GetAt(near)); value && value->GetIndex() == index)
      return OwnAttributeAt(near);
  return FindAttribute(index);
}

// Recognises the ID by its declared value, not by its name, and returns the first such value. It
// comes from ReadAttributes without the OwnAttributeAt step that FindAttribute takes, so callers
// should read it and not change it.
MkAttInst* MkDataDSU::FindIdAttribute() {
  MkAttListSet* set = AttributeSetOf(m_definition);
  MkList* attributes = ReadAttributes();
  std::int32_t count = attributes && set ? attributes->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* value = vcast<MkAttInst>(attributes->GetAt(p));
    if (value && DeclaredValueOf(set, value) == MkDeclaredValue::kId) return value;
  }
  return nullptr;
}

std::unique_ptr<std::string> MkDataDSU::GetAttributeValue(std::string_view name,
                                                          const std::string* expected) {
  MkAttListSet* set = AttributeSetOf(m_definition);
  MkList* attributes = ReadAttributes();
  // The count is 0 unless both the list and the set exist, which lets the loop use them without
  // further tests.
  std::int32_t count = attributes && set ? attributes->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* value = vcast<MkAttInst>(attributes->GetAt(p));
    MkAttDefinition* definition = value ? set->AttributeDefinition(value->GetIndex()) : nullptr;
    MkHandle* defined = definition ? definition->GetName() : nullptr;
    if (!defined || !defined->EqualsText(name)) continue;
    const std::string* text = value->GetValue() ? value->GetValue()->GetText() : nullptr;
    // Null covers three cases: the attribute is not there, it was left out and has no text, or its
    // text differs from the expected one. An empty text that is present still comes back as an
    // empty string.
    if (!text || (expected && *text != *expected)) return nullptr;
    return std::make_unique<std::string>(*text);
  }
  return nullptr;
}

void MkDataDSU::RebuildAttributes(MkAttributeMgr* manager, MkElement* element) {
  // Only units whose definition points to this very element are rebuilt. The others are just
  // passed through on the way to their children.
  bool ofElement = (m_kind == MkUnitKind::kElement || m_kind == MkUnitKind::kIncludedElement) &&
                   m_definition && element && m_definition->GetDefinition() == element;
  if (manager && ofElement) {
    // The values kept below are moved out of the unit's list: it must be its own.
    GetAttributes();
    // The old list is still in place while the defaults are made, so a new ID also avoids the
    // values this unit already holds.
    auto fresh = MkAdopt<MkList, MkEnd::WithObjects>(
        manager->DefaultInstances(element, [this](std::string_view id) { return IdInUse(id); }));
    // What the unit holds for a definition the element still has stays: the new list only
    // adds defaults for the definitions that are new to it.
    std::int32_t count = fresh ? fresh->Count() : 0;
    for (std::int32_t p = 1; p <= count; ++p) {
      auto* made = vcast<MkAttInst>(fresh->GetAt(p));
      std::int32_t old = 0;
      // Fetched anew on each pass because a match takes a value out of this list, which shortens
      // it and moves the later positions.
      MkList* own = OwnAttributes();
      std::int32_t held = own ? own->Count() : 0;
      for (std::int32_t q = 1; q <= held && !old; ++q)
        if (auto* value = vcast<MkAttInst>(own->GetAt(q));
            value && made && value->GetIndex() == made->GetIndex())
          old = q;
      if (!old) continue;
      // Taking out and inserting at the same position keeps the order and length of the new list,
      // so the count read before the loop stays right. For defaults of 1, 2, 3 and held values 1
      // and 3, the result is held 1, default 2, held 3.
      fresh->RemoveAt(p);
      fresh->InsertAtIndex(p, own->RemoveAt(old));
      // The replaced default is in neither list any more, so no list will delete it.
      MkObject::Delete(made);
    }
    // Must come after the loop: the kept values have moved out by now, and what is still in the
    // old list belongs to definitions the element no longer has.
    DeleteAttributes();
    SetOwnAttributes(std::move(fresh));
  }
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p)) child->RebuildAttributes(manager, element);
}

void MkDataDSU::DeleteAttributes() {
  ClearAttributes();
}

// ---- checks of attribute values ----------------------------------------------------------------

bool MkDataDSU::CheckAttributes(MkAttributeChecker* checker, MkHandle* reporter, bool idrefs) {
  MkAttListSet* set = AttributeSetOf(m_definition);
  MkList* attributes = ReadAttributes();
  // Without a checker, a list or a set there is nothing to check, and the unit passes.
  std::int32_t count = checker && attributes && set ? attributes->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* value = vcast<MkAttInst>(attributes->GetAt(p));
    MkHandle* text = value ? value->GetValue() : nullptr;
    // An attribute the tag left out names nothing and has nothing to check.
    if (!text || !text->GetText()) continue;
    // Values outside the current pass keep this 1. The idrefs argument picks the pass: entity
    // names when false, ID references when true, so a full check takes both.
    std::int32_t valid = 1;
    switch (DeclaredValueOf(set, value)) {
      case MkDeclaredValue::kEntity:
        if (!idrefs) valid = checker->CheckEntityName(text);
        break;
      case MkDeclaredValue::kEntities:
        if (!idrefs) valid = checker->CheckEntityNames(text);
        break;
      case MkDeclaredValue::kIdRef:
        if (idrefs) valid = checker->CheckIdref(text);
        break;
      case MkDeclaredValue::kIdRefs:
        if (idrefs) valid = checker->CheckIdrefs(text);
        break;
      default:
        break;
    }
    if (valid) continue;
    // Only the first failing value is reported, since the loop ends here.
    if (reporter && text) reporter->AppendHandle(text);
    return false;
  }
  return true;
}

bool MkDataDSU::CheckEntityAttributes(MkAttributeChecker* checker, MkHandle* reporter) {
  return CheckAttributes(checker, reporter, false);
}

bool MkDataDSU::CheckIdrefAttributes(MkAttributeChecker* checker, MkHandle* reporter) {
  return CheckAttributes(checker, reporter, true);
}

MkSearchResult MkDataDSU::CheckDeep(MkAttributeChecker* checker, std::intptr_t tag, MkHandle* reporter,
                                    bool idrefs) {
  // The unit is checked before its children, so the hit names the first failing unit in document
  // order, and the reporter holds the text from that same unit.
  bool passed = idrefs ? CheckIdrefAttributes(checker, reporter) : CheckEntityAttributes(checker, reporter);
  if (!passed) return UnitHit(this, tag);
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    MkSearchResult result = idrefs ? child->CheckIdrefsDeep(checker, tag, reporter)
                                   : child->CheckEntityAttributesDeep(checker, tag, reporter);
    if (result.IsHit()) return result;
  }
  return {};
}

MkSearchResult MkDataDSU::CheckIdrefsDeep(MkAttributeChecker* checker, std::intptr_t tag,
                                          MkHandle* reporter) {
  return CheckDeep(checker, tag, reporter, true);
}

MkSearchResult MkDataDSU::CheckEntityAttributesDeep(MkAttributeChecker* checker, std::intptr_t tag,
                                                    MkHandle* reporter) {
  return CheckDeep(checker, tag, reporter, false);
}

MkSearchResult MkDataDSU::FindByIdValue(const MkHandle* value, std::intptr_t tag) {
  // The text is compared first: the definitions are looked up only for a value that matches,
  // so a search over a large document stays a walk over its values.
  MkList* attributes = ReadAttributes();
  // A null value gives a count of 0 here and in each unit below, so the walk ends without a hit.
  std::int32_t count = attributes && value ? attributes->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* candidate = vcast<MkAttInst>(attributes->GetAt(p));
    MkHandle* held = candidate ? candidate->GetValue() : nullptr;
    // An ID left out is no ID, even for a search of an empty one.
    if (!held || !held->GetText() || !held->Equals(value)) continue;
    if (candidate == FindIdAttribute()) return UnitHit(this, tag);
    break;
  }
  // The unit's own values come before its children, and the first hit ends the walk on all levels.
  std::int32_t children = ChildCount();
  for (std::int32_t p = 1; p <= children; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    MkSearchResult result = child->FindByIdValue(value, tag);
    if (result.IsHit()) return result;
  }
  return {};
}

// ---- text search -------------------------------------------------------------------------------

MkSearchResult MkDataDSU::NoPosition(MkHandle*, std::int32_t, std::intptr_t, std::intptr_t) {
  // Gives the same empty result as the searches that find nothing, whatever the arguments.
  return {};
}

MkSearchResult MkDataDSU::FindText(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                   std::intptr_t fourth) {
  // A plain unit has no text of its own to compare, so a hit must come from a class below it that
  // overrides FindText.
  return FindTextInChildren(text, intoReferences, tag, fourth);
}

MkSearchResult MkDataDSU::FindTextInChildren(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                             std::intptr_t fourth) {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    MkSearchResult result = child->FindText(text, intoReferences, tag, fourth);
    if (result.IsHit()) return result;
  }
  return {};
}

MkSearchResult MkDataDSU::NoPosition2(MkHandle*, MkDataText*, std::int32_t, std::int32_t, std::intptr_t,
                                      std::intptr_t) {
  return {};
}

MkSearchResult MkDataDSU::FindTextInChildrenAfter(MkHandle* text, MkDataDSU* child,
                                                  std::int32_t intoReferences, std::intptr_t tag,
                                                  std::intptr_t fourth) {
  std::int32_t after = child ? IndexOfChild(child) : 0;
  // IndexOfChild gives 0 for a unit that is not a child, the same value that a null child uses for
  // searching from the start. Without this test a stranger would cause a search of all children.
  // With a child at 2 of 5, the loop covers 3, 4 and 5.
  if (child && after == 0) return {};
  std::int32_t count = ChildCount();
  for (std::int32_t p = after + 1; p <= count; ++p) {
    MkDataDSU* unit = ChildUnitAt(p);
    if (!unit) continue;
    MkSearchResult result = unit->FindText(text, intoReferences, tag, fourth);
    if (result.IsHit()) return result;
  }
  return {};
}

MkSearchResult MkDataDSU::FindTextFrom(MkHandle* text, MkDataText* from, std::int32_t start,
                                       std::int32_t intoReferences, std::intptr_t tag, std::intptr_t fifth) {
  // Without a starting text the whole unit is searched from its first child, and the start offset
  // is ignored.
  if (!from) return FindTextInChildrenAfter(text, nullptr, intoReferences, tag, fifth);
  auto* item = vcast<MkDataItem>(from->GetOwner());
  // The text must belong to an item strictly below this unit; otherwise the climb further down
  // would not reach this unit.
  if (!item || item == this || !item->IsInside(this)) return {};
  // The rest of the starting item comes first, then what follows it, so hits arrive in document
  // order.
  MkSearchResult result = item->FindTextInItemAt(text, start, intoReferences, tag, fifth);
  if (result.IsHit()) return result;
  // What follows the leaf up to the end of this unit, also when it lies deeper than a child.
  for (MkDataDSU* node = item; node != this; node = node->ParentUnit()) {
    MkDataDSU* parent = node->ParentUnit();
    if (!parent) break;
    // Searches only what comes after the node just left, so nothing is looked at twice. For an
    // item in A, with A in this unit, it takes the siblings after the item, then those after A,
    // and stops as the node becomes this unit.
    result = parent->FindTextInChildrenAfter(text, node, intoReferences, tag, fifth);
    if (result.IsHit()) return result;
  }
  return {};
}

// ---- views -------------------------------------------------------------------------------------

MkVControl* MkDataDSU::FindView(MkVControl* owner) {
  // Returns the first view of the owner whatever its key; use FindViewFor when one owner can have
  // several views of the unit.
  std::int32_t count = m_clients ? m_clients->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    MkItem* entry = m_clients->EntryAt(p);
    // The cast is unchecked, so the client list may hold nothing but MkVControl objects.
    auto* client = entry ? static_cast<MkVControl*>(entry->GetObject()) : nullptr;
    if (client && client->GetOwner() == owner) return client;
  }
  return nullptr;
}

MkVControl* MkDataDSU::FindViewFor(MkVControl* owner, std::intptr_t key) {
  std::int32_t count = m_clients ? m_clients->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    MkItem* entry = m_clients->EntryAt(p);
    auto* client = entry ? static_cast<MkVControl*>(entry->GetObject()) : nullptr;
    // Owner and key together identify a view, so one owner can show the same unit more than once
    // under different keys.
    if (client && client->GetOwner() == owner && client->GetKey() == key) return client;
  }
  return nullptr;
}

MkVControl* MkDataDSU::CreateViewController(std::intptr_t id, std::intptr_t key, vinstance* container,
                                            MkVControl* parent, MkVControl* owner) {
  // An existing view for this owner and key is returned as it is. The id, container and parent are
  // not compared and take effect only when a new view is made.
  if (MkVControl* view = FindViewFor(owner, key)) return view;
  return MkMakeDataView(kUnitViewClass, {id, key, this, vcast<vcontainer>(container), parent, owner});
}
