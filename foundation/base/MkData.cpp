/*
 * Links nodes into a tree through a list of children in each node and a parent pointer in each
 * child. The two are set separately, so code that links a node with AppendChild also has to call
 * SetParent. The edit methods call NoteChildrenChange, which stamps units so that a view can tell
 * whether its subtree changed. Change marks climb through the parents, while clearing, storing and
 * deleting run down through the children. PathFromRoot turns a node into 1-based positions, and
 * NodeAtPath follows them back.
 */
#include "foundation/base/MkData.h"

#include <algorithm>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkReadUnits.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkVControl.h"

namespace {

// Whether a node is a data unit: the class that the document's units install.
bool IsUnit(const vinstance* object) {
  // Until a unit class is installed no node counts as a unit, and NoteChildrenChange does nothing.
  const vclass* unit = MkReadUnits::UnitClass();
  return unit && vinstanceIsKindOf(object, unit);
}

}  // namespace

VK_DEFINE_CLASS(MkData, MkSharedData)

MkData::MkData(MkData* parent, MkSharedData* owner) {
  // Init clears m_parent, so the parent is stored after it.
  Init();
  SetOwner(owner);
  m_children = nullptr;
  m_parent = parent;
}

void MkData::Init() {
  MkSharedData::Init();
  m_parent = nullptr;
  m_children = nullptr;
}

void MkData::NoteChildrenChange() {
  if (!IsUnit(this)) return;
  MkReadUnits::UnitChildrenChanged();
  // If the seen stamp and s_stamps are both 5, this change puts 6 on the unit and its ancestors.
  // The next change makes 7, but the loop stops at once because 6 is already above 5; a view
  // comparing with its old stamp still sees a difference.
  const std::uint64_t stamp = ++s_stamps;
  // A unit stamped since the last look has everything above it stamped since as well.
  for (MkData* at = this; at && at->m_subtreeStamp <= s_seenStamp; at = at->m_parent) at->m_subtreeStamp = stamp;
}

void MkData::Destroy() {
  if (m_children) {
    NoteChildrenChange();
    // The child nodes outlive this one; none may keep pointing at it, or a
    // later change of theirs would climb into freed memory.
    std::int32_t count = m_children->Count();
    // A child that has since been given another parent keeps it.
    for (std::int32_t p = 1; p <= count; ++p) {
      auto* child = static_cast<MkData*>(m_children->At(p));
      if (child && child->m_parent == this) child->m_parent = nullptr;
    }
  }
  m_children.reset();
  MkSharedData::Destroy();
}

void MkData::DeleteSelf() {
  // Done while the node still exists, so the parent's list is not left with a pointer to freed
  // memory.
  DetachFromParent();
  MkSharedData::DeleteSelf();
}

void MkData::DeleteTree(std::intptr_t arg) {
  DeleteChildren(arg);
  delete this;
}

std::int16_t MkData::GetClassId() const { return MkClassId::kData; }

MkBasicData* MkData::Clone() { return nullptr; }

void MkData::Read(MkStream& stream) { ReadNode(stream, false); }

void MkData::ReadNode(MkStream& stream, bool bindsChildUnits) {
  MkSharedData::Read(stream);
  if (m_children) NoteChildrenChange();
  m_children.reset();
  std::int32_t count = stream.ReadInt32();
  if (count == 0) return;
  m_children = MkMake<MkListExt>();
  // The stored count is trusted only as far as the data left could hold that many children.
  if (count > 0) {
    // Held in 64 bits so that the product below cannot overflow. The result limits the reservation
    // alone: a count of 1000000 with data left for 20 children reserves 20, and the reading loop
    // still runs by the stored count.
    std::int64_t children = count;
    if (!stream.HoldsAhead(children * kMkSmallestStoredChild))
      children = std::clamp<std::int64_t>(stream.BytesLeft() / kMkSmallestStoredChild, 0, count);
    m_children->ReserveObjects(static_cast<std::size_t>(children));
  }
  try {
    ReadChildren(stream, count, bindsChildUnits);
  } catch (...) {
    // The stream gave up inside a child: the children read so far go with
    // this node instead of being left behind.
    DeleteChildren(0);
    throw;
  }
}

void MkData::ReadChildren(MkStream& stream, std::int32_t count, bool bindsChildUnits) {
  MkReadUnits* units = stream.GetReadUnits();
  bool bindsChildren = units && bindsChildUnits;
  for (std::int32_t i = 0; i < count; ++i) {
    // Taken before the child is read, so that what its reading adds to the record can be dropped
    // again if the child is no unit or this node does not bind.
    std::size_t mark = units ? units->Mark() : 0;
    MkBasicData* object = stream.ReadChildObject();
    // A child that reads back as no object leaves no gap: later children move up, and ChildCount
    // ends below the stored count.
    if (!object) continue;
    // A unit is a node: one class walk for the common case.
    const bool unit = IsUnit(object);
    MkData* child = unit ? static_cast<MkData*>(object) : vcast<MkData>(object);
    if (!child) {
      // Only tree nodes can be children; anything else read here is dropped.
      if (units) units->DropAfter(mark);
      MkDropObject(object);
      continue;
    }
    m_children->AppendInPlace(child);
    child->SetParent(this);
    if (!units) continue;
    if (unit && bindsChildren)
      units->Add(child);
    else
      units->DropAfter(mark);
  }
}

void MkData::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  std::int32_t count = ChildCount();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(ChildAt(p));
}

void MkData::ClearChanged() {
  std::int32_t count = ChildCount();
  // The children must be cleared along with this node: one left with a count above 0 would not
  // report its next change to the parent.
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkData* child = ChildAt(p)) child->ClearChanged();
  MkSharedData::ClearChanged();
}

void MkData::AddUse() { MkSharedData::AddUse(); }

std::int32_t MkData::ReleaseUse() { return MkSharedData::ReleaseUse(); }

void MkData::MarkChanged(std::int32_t code, MkBasicData* source) {
  MkSharedData::MarkChanged(code, source);
  // The first change since clearing is the one that climbs; at a count of 2 or more the parent has
  // already been told. A parent already marked through another child goes to 2 and stops the climb
  // there.
  if (m_changes == 1 && m_parent) m_parent->MarkChanged(kCmdChanged, this);
}

void MkData::DeleteClientsMatching(MkManager* id, std::intptr_t key) {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkData* child = ChildAt(p)) child->DeleteClientsMatching(id, key);
  MkSharedData::DeleteClientsMatching(id, key);
}

void MkData::Delete(std::intptr_t) {
  DetachFromParent();
  DeleteSelf();
}

void MkData::AppendChild(MkData* child) {
  NoteChildrenChange();
  if (!m_children) {
    m_children = MkMake<MkListExt>();
  }
  m_children->Append(child);
}

void MkData::InsertChild(MkData* child, std::int32_t position) {
  NoteChildrenChange();
  if (!m_children) {
    m_children = MkMake<MkListExt>();
  }
  m_children->InsertAtChecked(position, child);
}

std::int32_t MkData::DeleteCounting(std::intptr_t arg) {
  std::int32_t count = DeleteChildrenCounting(arg);
  // The count is in a local because the node is gone after this line. A node with two leaves gets
  // 1 from each and returns 3.
  delete this;
  return count + 1;
}

MkVControl* MkData::BuildViews(std::intptr_t id, std::intptr_t arg, vinstance* container, MkVControl* parent) {
  MkVControl* view = CreateView(id, arg, container, parent);
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkData* child = ChildAt(p);
    if (!child) continue;
    // If this node has no view, its children receive the parent control, and their views are
    // attached to it below. The caller then gets null for this node and skips it.
    MkVControl* childView = child->BuildViews(id, arg, container, view ? view : parent);
    // A node without a view has nowhere to put its children's views: they
    // are built under the same parent control instead of being lost.
    if (!childView) continue;
    if (view)
      view->AppendSubControl(childView);
    else if (parent)
      parent->AppendSubControl(childView);
  }
  return view;
}

MkIList* MkData::PathFromRoot() {
  auto path = MkMake<MkIList>();
  for (MkData* node = this; node; node = node->GetParent()) {
    // For the third child of the root's second child this gives 3, then 2, and the path reads 2,
    // 3. The root has position 0, so its own path is empty.
    std::int32_t position = node->IndexInParent();
    if (position == 0) break;
    path->PrependNumber(position);
  }
  return path.release();
}

MkData* MkData::CommonAncestor(MkData* other) {
  if (other == this) return m_parent;
  if (!other) return nullptr;
  auto mine = MkAdopt(PathFromRoot());
  auto theirs = MkAdopt(other->PathFromRoot());
  // Paths 2, 3, 1 and 2, 5 share 2, which leads to the root's second child. Only positions are
  // compared, so both nodes must belong to the same tree.
  MkOwner<MkIList> common = MkCommonPrefix(mine.get(), theirs.get());
  MkData* root = this;
  while (root->GetParent()) root = root->GetParent();
  return root->NodeAtPath(common.get());
}

MkData* MkData::ChildAt(std::int32_t position) {
  return m_children ? static_cast<MkData*>(m_children->At(position)) : nullptr;
}

MkData* MkData::FirstChild() { return ChildAt(1); }

MkData* MkData::LastChild() { return ChildAt(ChildCount()); }

MkListExt* MkData::GetChildren() {
  // The caller may change the list.
  if (m_children) NoteChildrenChange();
  return m_children.get();
}

std::int32_t MkData::ChildCount() { return m_children ? m_children->Count() : 0; }

MkData* MkData::NodeAtPath(MkIList* path) {
  // The path is read in place: the caller's list is the same afterwards.
  MkData* node = this;
  std::int32_t steps = path ? path->Count() : 0;
  for (std::int32_t i = 1; i <= steps; ++i) {
    std::int32_t position = path->NumberAt(i);
    // A 0 ends the path early at the node reached so far; an empty or null path gives this node
    // itself.
    if (position == 0) return node;
    node = node->ChildAt(position);
    if (!node) return nullptr;
  }
  return node;
}

MkData* MkData::GetParent() { return m_parent; }

std::int32_t MkData::IndexInParent() { return m_parent ? m_parent->IndexOfChild(this) : 0; }

void MkData::DetachFromParent() {
  if (m_parent) m_parent->RemoveChild(this);
}

void MkData::DeleteChildren(std::intptr_t arg) {
  if (ChildCount() > 0) NoteChildrenChange();
  while (ChildCount() > 0) {
    // The child leaves the list before it is deleted, so the list does not hold a freed node while
    // the subtree goes.
    auto* child = static_cast<MkData*>(m_children->RemoveLast());
    if (child) child->DeleteTree(arg);
  }
}

std::int32_t MkData::DeleteChildrenCounting(std::intptr_t arg) {
  if (ChildCount() > 0) NoteChildrenChange();
  std::int32_t total = 0;
  while (ChildCount() > 0) {
    auto* child = static_cast<MkData*>(m_children->RemoveLast());
    if (child) total += child->DeleteCounting(arg);
  }
  return total;
}

void MkData::DeleteChildrenBefore(MkData* child, std::intptr_t arg) {
  NoteChildrenChange();
  std::int32_t p = child ? IndexOfChild(child) : 0;
  // Going down keeps the remaining positions valid: for a child at 4, nodes 3, 2 and 1 go and the
  // child ends at 1. With a null or unknown child p is 0 and nothing is deleted.
  for (std::int32_t q = p - 1; q >= 1; --q) {
    auto* node = static_cast<MkData*>(m_children->RemoveAt(q));
    if (node) node->DeleteTree(arg);
  }
}

void MkData::DeleteChildrenAfter(MkData* child, std::intptr_t arg) {
  NoteChildrenChange();
  std::int32_t p = child ? IndexOfChild(child) : 0;
  // Without this return, a null or unknown child would let the loop delete every child.
  if (p == 0) return;
  while (ChildCount() > p) {
    auto* node = static_cast<MkData*>(m_children->RemoveLast());
    if (node) node->DeleteTree(arg);
  }
}

bool MkData::HasElementInAncestry(std::intptr_t) { return false; }

void MkData::RemoveChild(MkData* child) {
  NoteChildrenChange();
  // The removed child keeps its old parent pointer; SetParent changes that.
  if (m_children) m_children->Remove(child);
}

void MkData::SetParent(MkData* parent) { m_parent = parent; }

std::int32_t MkData::IndexOfChild(MkData* child) { return m_children ? m_children->IndexOf(child) : 0; }
