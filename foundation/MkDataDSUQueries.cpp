// What a unit answers about its children, siblings and ancestors, its attributes, its text
// search and its views.
#include "dtd/MkAttListSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/MkDataDSU.h"
#include "foundation/MkDataItem.h"
#include "foundation/MkDataView.h"
#include "foundation/MkIListExt.h"
#include "foundation/MkItem.h"
#include "foundation/MkList.h"
#include "foundation/MkUnitKinds.h"
#include "foundation/MkVControl.h"
#include "kit/core/vcontainer.h"

namespace {

// The interface floor registers the unit view controller under this name.
constexpr const char* kUnitViewClass = "MkDSUVCtrl";

// The leaf kinds that count as content of their parent; elements and markers are left out.
bool IsContentKind(std::int16_t kind) {
  return kind == MkUnitKind::kTextItem || kind == MkUnitKind::kFileRefItem || kind == MkUnitKind::kRefItem;
}

}  // namespace

// ---- counting and content ----------------------------------------------------------------------

bool MkDataDSU::HasContent() {
  // The question goes down the tree, and a unit without children answers false here, so a true has
  // to come from an override further down.
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->HasContent()) return true;
  return false;
}

// Looks at direct children only: text inside a child element is not counted.
std::int32_t MkDataDSU::CountContentItems() {
  std::int32_t items = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && IsContentKind(child->GetKind())) ++items;
  return items;
}

std::int32_t MkDataDSU::CountElementChildren() {
  std::int32_t elements = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->IsPlainElement()) ++elements;
  return elements;
}

// MergeFrom uses this count to tell whether a non-repeatable element is already present.
std::int32_t MkDataDSU::CountChildrenOf(MkEddData* definition) {
  std::int32_t units = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->IsElementOf(definition)) ++units;
  return units;
}

// Asks the content leaves and the switched-on markers in order and passes on the first nonzero
// flag. Child elements are skipped, so content nested in them has no influence; 0 means no asked
// child had a flag.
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

// ---- children ----------------------------------------------------------------------------------

MkDataDSU* MkDataDSU::FindChildUnitFor(MkEddData* definition) {
  // Takes the first match in child order; FindLastChildUnitFor walks from the end for the last
  // one.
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

// The first text child decides: its answer is returned even when null, and later texts are not
// tried. Child elements are not entered, unlike in FirstTextItem.
MkDataText* MkDataDSU::FirstTextData() {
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

// As with texts, the first reference leaf of either kind decides, and its own override has to
// supply the data.
MkSharedData* MkDataDSU::FirstRefData() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    std::int16_t kind = child->GetKind();
    if (kind == MkUnitKind::kFileRefItem || kind == MkUnitKind::kRefItem) return child->FirstRefData();
  }
  return nullptr;
}

// Only the first child of the data item kind is asked.
MkSharedData* MkDataDSU::Kind2004Data() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p); child && child->GetKind() == MkUnitKind::kDataItem)
      return child->Kind2004Data();
  return nullptr;
}

// Searches depth first in document order and enters child elements, moving on to the next child
// when one has no text item. This version has no item of its own to offer, so a text leaf must
// answer for itself.
MkDataDSU* MkDataDSU::FirstTextItem() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p))
      if (MkDataDSU* item = child->FirstTextItem()) return item;
  return nullptr;
}

// The mirror of FirstTextItem: children are tried from the end, so the deepest last text is found
// first.
MkDataDSU* MkDataDSU::LastTextItem() {
  for (std::int32_t p = ChildCount(); p >= 1; --p)
    if (MkDataDSU* child = ChildUnitAt(p))
      if (MkDataDSU* item = child->LastTextItem()) return item;
  return nullptr;
}

// ---- siblings ----------------------------------------------------------------------------------

MkDataDSU* MkDataDSU::NextUnit(MkDataDSU* child, std::int32_t sameDefinition, std::int32_t skipNonElements) {
  // Position 0 stands for a null child or one that is not in this unit, and both give null.
  std::int32_t position = child ? IndexOfChild(child) : 0;
  return position ? NeighbourUnit(position, 1, sameDefinition, skipNonElements) : nullptr;
}

MkDataDSU* MkDataDSU::PreviousUnit(MkDataDSU* child, std::int32_t sameDefinition,
                                   std::int32_t skipNonElements) {
  std::int32_t position = child ? IndexOfChild(child) : 0;
  return position ? NeighbourUnit(position, -1, sameDefinition, skipNonElements) : nullptr;
}

// The direction is 1 or -1. The walk relies on ChildUnitAt answering null beyond either end of the
// list, which is also what stops the skipping loop.
MkDataDSU* MkDataDSU::NeighbourUnit(std::int32_t position, std::int32_t direction,
                                    std::int32_t sameDefinition, std::int32_t skipNonElements) {
  // Passing over a sibling applies the whole operation again from it: with `sameDefinition`
  // the answer must be a unit of the child's definition and of every sibling passed.
  std::int32_t at = position + direction;
  MkDataDSU* found = ChildUnitAt(at);
  while (skipNonElements && found && found->GetKind() != MkUnitKind::kElement) {
    at += direction;
    found = ChildUnitAt(at);
  }
  if (!sameDefinition || !found) return found;
  // Checks the starting child and each sibling passed, but not the found one. From position 2,
  // with texts at 3 and 4 and an element at 5, the element must match the definitions at 2, 3 and
  // 4; one mismatch gives null.
  for (std::int32_t p = position; p != at; p += direction) {
    MkDataDSU* start = ChildUnitAt(p);
    if (!start || !found->MatchDefinition(start->GetDefinition())) return nullptr;
  }
  return found;
}

// Only the immediate neighbour is considered, and it must match this unit's definition. A sibling
// of another definition in between gives null even when a matching one follows.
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
  // Climbs from the unit until the parent is this one, so a direct child is its own answer and a
  // deep descendant gives the child above it. This unit itself, or a unit outside its tree, runs
  // up to the root and gives null.
  for (MkData* node = unit; node; node = node->GetParent())
    if (node->GetParent() == this) return vcast<MkDataDSU>(node);
  return nullptr;
}

// Starts at the parent, so a named unit does not answer itself. Ancestors without a definition or
// with an unnamed one are passed over.
MkDataDSU* MkDataDSU::EnclosingElement() {
  for (MkDataDSU* unit = ParentUnit(); unit; unit = unit->ParentUnit()) {
    MkEddData* definition = unit->GetDefinition();
    if (definition && definition->IsNamed()) return unit;
  }
  return nullptr;
}

MkHandle* MkDataDSU::GetElementName() {
  return m_definition ? m_definition->GetName() : nullptr;
}

// ---- attributes --------------------------------------------------------------------------------

void MkDataDSU::CreateDefaultAttributes() {
  // Attributes already present are kept, so a second call does not overwrite values set since.
  if (m_attributes || !m_definition) return;
  // Text, reference and other kinds of unit get no attributes even when they have a definition.
  if (m_kind != MkUnitKind::kElement && m_kind != MkUnitKind::kIncludedElement) return;
  MkEddInfo* model = m_definition->GetModel();
  MkAttListSet* set = model ? model->GetAttListSet() : nullptr;
  if (set) m_attributes = set->DefaultAttributes(m_definition->GetDefinition());
}

// ---- text search -------------------------------------------------------------------------------

MkSearchResult MkDataDSU::NoPosition(MkHandle*, std::int32_t, std::intptr_t, std::intptr_t) {
  // An empty result, which counts as no hit, whatever is searched for.
  return {};
}

MkSearchResult MkDataDSU::FindText(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                   std::intptr_t fourth) {
  return FindTextInChildren(text, intoReferences, tag, fourth);
}

// Children are asked in document order through their own FindText, so nested units search their
// subtrees before the next sibling is tried. The first hit ends the search.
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

// ---- views -------------------------------------------------------------------------------------

MkVControl* MkDataDSU::FindView(MkVControl* owner) {
  // The client list may not exist yet, which counts as no views. The cast is unchecked, so
  // whatever is put in the list must be a view controller.
  std::int32_t count = m_clients ? m_clients->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    MkItem* entry = m_clients->EntryAt(p);
    auto* client = entry ? static_cast<MkVControl*>(entry->GetObject()) : nullptr;
    if (client && client->GetOwner() == owner) return client;
  }
  return nullptr;
}

// One owner may hold several views of the same unit, told apart by the key; FindView ignores the
// key and gives the first.
MkVControl* MkDataDSU::FindViewFor(MkVControl* owner, std::intptr_t key) {
  std::int32_t count = m_clients ? m_clients->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    MkItem* entry = m_clients->EntryAt(p);
    auto* client = entry ? static_cast<MkVControl*>(entry->GetObject()) : nullptr;
    if (client && client->GetOwner() == owner && client->GetKey() == key) return client;
  }
  return nullptr;
}

// An existing view for the same owner and key is returned as it is; id, container and parent
// matter only when a new one is made.
MkVControl* MkDataDSU::CreateViewController(std::intptr_t id, std::intptr_t key, vinstance* container,
                                            MkVControl* parent, MkVControl* owner) {
  if (MkVControl* view = FindViewFor(owner, key)) return view;
  return MkMakeDataView(kUnitViewClass, {id, key, this, vcast<vcontainer>(container), parent, owner});
}
