/*
 * Holds one node of a content model's definition tree, which grows only as it is asked for: the
 * first call that needs children goes through Expand to BuildChildren, which makes a child for
 * each content token of the element definition. BuiltChildCount and BuiltChildAt read what is
 * there without unfolding it, so tree-wide passes such as ClearChanged use them. A node whose
 * element already occurs above it is recursive, and a deep build leaves it closed. NextPosition
 * joins the searches: from a placed node it looks for where an element may come next, first in the
 * node's own group, then outward through the enclosing ones.
 */
#include "foundation/tree/MkNode.h"

#include <string>

#include "dtd/MkElement.h"
#include "dtd/MkElementSet.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/tree/MkContentCodes.h"
#include "foundation/tree/MkTree.h"

VK_DEFINE_CLASS(MkNode, MkData)

namespace {
// Keeps the low 16 bits with their sign: 70000 becomes 4464 and 40000 becomes -25536.
std::int32_t Low16(std::int32_t value) { return static_cast<std::int16_t>(value); }
}  // namespace

// ---- construction -----------------------------------------------------------------------------

MkNode::MkNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
               MkNode* parent, MkTree* tree)
    : MkData(parent, tree) {
  SetUp(level, occurrence, elementId, source);
  m_nodeId = tree ? tree->NextNodeId() : 0;
}

MkNode::MkNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
               std::int32_t nodeId, MkNode* parent, MkTree* tree)
    : MkData(parent, tree) {
  SetUp(level, occurrence, elementId, source);
  m_nodeId = nodeId;
}

void MkNode::SetUp(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source) {
  ClearOwnFields();
  m_level = level;
  m_occurrence = occurrence;
  m_elementId = elementId;
  m_source = source;
  // An id the source does not know leaves the definition null and the connector unset; such a node
  // has no content tokens and so becomes a leaf when expanded.
  m_definition = source ? source->ElementById(elementId) : nullptr;
  m_connector = m_definition ? m_definition->GetConnector() : kMkUnset;
}

// The base constructors run only the base Init, so the constructors clear
// this class's fields through here too.
void MkNode::ClearOwnFields() {
  m_source = nullptr;
  m_definition = nullptr;
  m_connector = kMkUnset;
  m_occurrence = kMkUnset;
  m_elementId = kMkUnset;
  m_level = kMkUnset;
  m_nodeId = 0;
  m_expandState = 0;
  m_recursive = 0;
  m_leaf = 0;
  m_expanded = 0;
  m_prev = nullptr;
  m_next = nullptr;
}

void MkNode::Init() {
  MkData::Init();
  ClearOwnFields();
}

MkNode* MkNode::Clone() {
  // The copy keeps the node id and shares the element set, but has no parent, tree or children; it
  // builds its own children when first asked.
  return new MkNode(m_level, m_occurrence, m_elementId, m_source, m_nodeId, nullptr, nullptr);
}

// ---- deletion and tree-wide passes --------------------------------------------------------------

// A node that is going away must not build children on the way out: its definition may
// already be gone, and a recursive model would never end.
void MkNode::DeleteTree(std::intptr_t arg) {
  m_expanded = 1;
  MkData::DeleteTree(arg);
}

std::int32_t MkNode::DeleteCounting(std::intptr_t arg) {
  m_expanded = 1;
  return MkData::DeleteCounting(arg);
}

void MkNode::ClearChanged() {
  // Counts only the built children. ChildCount would expand every node on the way, and a recursive
  // model would keep unfolding.
  std::int32_t count = BuiltChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkNode* child = BuiltChildAt(p)) child->ClearChanged();
  MkSharedData::ClearChanged();
}

void MkNode::DeleteClientsMatching(MkManager* id, std::intptr_t key) {
  std::int32_t count = BuiltChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkNode* child = BuiltChildAt(p)) child->DeleteClientsMatching(id, key);
  MkSharedData::DeleteClientsMatching(id, key);
}

void MkNode::Read(MkStream& stream) {
  MkData::Read(stream);
  // Runs backwards because RemoveAt shifts the later entries. Children that are not MkNode are
  // dropped, as the rest of the class handles its children as MkNode; null entries stay.
  for (std::int32_t p = BuiltChildCount(); p >= 1; --p) {
    auto* child = static_cast<MkData*>(m_children->At(p));
    if (!child || vcast<MkNode>(child)) continue;
    m_children->RemoveAt(p);
    MkDropObject(child);
  }
}

std::int32_t MkNode::BuiltChildCount() const { return m_children ? m_children->Count() : 0; }

// ---- child access -------------------------------------------------------------------------------

MkNode* MkNode::ChildAt(std::int32_t position) {
  Expand();
  return BuiltChildAt(position);
}

MkNode* MkNode::FirstChild() { return ChildAt(1); }

MkNode* MkNode::LastChild() {
  Expand();
  return BuiltChildAt(BuiltChildCount());
}

MkListExt* MkNode::GetChildren() {
  Expand();
  return m_children.get();
}

std::int32_t MkNode::ChildCount() {
  Expand();
  return BuiltChildCount();
}

std::int32_t MkNode::IndexOfChild(MkData* child) {
  Expand();
  return m_children ? m_children->IndexOf(child) : 0;
}

MkNode* MkNode::NodeAtPath(MkIList* path) {
  // Read in place, so the caller's path is untouched; an index that names no child (a stale
  // or crafted path) answers null instead of following a null node.
  MkNode* node = this;
  std::int32_t steps = path ? path->Count() : 0;
  // The path 2, 1 leads to the first child of the second child, expanding nodes on the way. An
  // empty or null path answers this node itself.
  for (std::int32_t i = 1; i <= steps && node; ++i) node = node->ChildAt(path->NumberAt(i));
  return node;
}

bool MkNode::HasElementInAncestry(std::intptr_t elementId) {
  // The search includes this node, which is why SetExpandState starts it at the parent: otherwise
  // every node would count as its own ancestor.
  for (MkData* node = this; node; node = node->GetParent()) {
    auto* definitionNode = vcast<MkNode>(node);
    if (definitionNode && definitionNode->m_elementId == elementId) return true;
  }
  return false;
}

void MkNode::AddChild(MkNode* child) { AppendChild(child); }

std::int32_t MkNode::IsLeaf() {
  // The leaf flag is only worked out while building, so the node must be expanded before it is
  // read.
  Expand();
  return m_leaf;
}

MkNode* MkNode::ChildByElementId(std::int32_t id) {
  Expand();
  // Searches from the end, so when an element occurs twice, as in a, b, a, the answer is the third
  // child and not the first.
  for (std::int32_t p = BuiltChildCount(); p >= 1; --p) {
    MkNode* child = BuiltChildAt(p);
    if (child && child->m_elementId == id) return child;
  }
  return nullptr;
}

MkNode* MkNode::ChildOnPathTo(MkData* node) {
  // Climbs from the given node until the next step up would be this one, so nothing is expanded.
  // This node itself, or a node outside its subtree, gives null.
  for (MkData* step = node; step; step = step->GetParent())
    if (step->GetParent() == this) return vcast<MkNode>(step);
  return nullptr;
}

std::int32_t MkNode::HasChildElementId(std::int32_t id) {
  Expand();
  std::int32_t count = BuiltChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkNode* child = BuiltChildAt(p);
    if (child && child->m_elementId == id) return 1;
  }
  return 0;
}

std::int32_t MkNode::HasChild(MkNode* node) {
  Expand();
  return node && m_children && m_children->IndexOf(node) > 0 ? 1 : 0;
}

// ---- accessors ----------------------------------------------------------------------------------

std::int32_t MkNode::GetConnector() { return m_connector; }
MkElementSet* MkNode::GetSource() { return m_source; }
std::int32_t MkNode::IsNamed() { return m_definition ? m_definition->IsNamed() : 0; }
std::int32_t MkNode::GetElementId() { return m_elementId; }
MkHandle* MkNode::GetName() { return m_definition ? m_definition->GetName() : nullptr; }
std::int32_t MkNode::GetLevel() { return m_level; }
std::int32_t MkNode::GetNodeId() { return m_nodeId; }
void MkNode::SetPrevSibling(MkNode* node) { m_prev = node; }
void MkNode::SetNextSibling(MkNode* node) { m_next = node; }

std::int32_t MkNode::GetExpandState() {
  Expand();
  return m_expandState;
}

std::int32_t MkNode::IsRepeatable() {
  // Occurrence "+" counts both here and in IsRequired, "*" only here, and "?" in neither.
  return m_occurrence == MkOccurrence::kZeroOrMore || m_occurrence == MkOccurrence::kOneOrMore ? 1 : 0;
}

std::int32_t MkNode::IsRequired() {
  return m_occurrence == MkOccurrence::kOnce || m_occurrence == MkOccurrence::kOneOrMore ? 1 : 0;
}

MkTree* MkNode::GetTree() { return vcast<MkTree>(GetOwner()); }

// ---- item lists ---------------------------------------------------------------------------------

MkIList* MkNode::SiblingItems() {
  auto* parent = vcast<MkNode>(GetParent());
  // The list comes from the parent, so it holds this node as well as its siblings.
  return parent ? parent->ChildItems() : nullptr;
}

MkIList* MkNode::ChildItems() {
  if (!GetChildren()) return nullptr;
  MkOwner<MkIList> items = MkMake<MkIList>();
  std::int32_t count = BuiltChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkNode* child = BuiltChildAt(p);
    // Null children are left out, so an item's position can be lower than its child's position.
    if (!child) continue;
    items->AppendObject(child);
    if (const MkHandle* name = child->GetName(); name && name->GetText())
      items->EntryAt(items->Count())->SetName(std::make_unique<std::string>(*name->GetText()));
  }
  return items.release();
}

std::int32_t MkNode::AllChildrenAccepted(Acceptor* acceptor) {
  Expand();
  // Stays 1 when there are no children or no acceptor. Otherwise the first 0 ends the loop, and
  // without one the last child's answer is returned.
  std::int32_t answer = 1;
  std::int32_t count = BuiltChildCount();
  for (std::int32_t p = 1; p <= count && acceptor; ++p) {
    MkNode* child = BuiltChildAt(p);
    answer = acceptor->Test(child ? child->GetName() : nullptr);
    if (answer == 0) return 0;
  }
  return answer;
}

// ---- expansion ----------------------------------------------------------------------------------

void MkNode::SetExpandState(std::int32_t tokenCount) {
  m_expandState = kStateLeaf;
  m_leaf = 1;
  m_recursive = 0;
  if (tokenCount <= 0) return;
  m_leaf = 0;
  MkData* parent = GetParent();
  m_recursive = parent && parent->HasElementInAncestry(m_elementId) ? 1 : 0;
  m_expandState = m_recursive ? kStateRecursive : kStateExpandable;
}

std::int32_t MkNode::IsRecursive() {
  // Can be asked before the node is built, as the walkers do to decide whether to go down. Only a
  // positive answer is kept; a negative one is worked out again each time, so a later change of
  // parent is still seen.
  if (m_recursive) return 1;
  for (MkData* node = GetParent(); node; node = node->GetParent()) {
    auto* ancestor = vcast<MkNode>(node);
    if (ancestor && ancestor->m_elementId == m_elementId) {
      m_recursive = 1;
      return 1;
    }
  }
  return 0;
}

// With deep 0 this makes one level, even under a recursive node; otherwise it goes down to the
// leaves and stops at recursive nodes. A node that already has children keeps them.
void MkNode::BuildChildren(std::int32_t deep) {
  MkList* tokens = m_definition ? m_definition->GetContentTokens() : nullptr;
  std::int32_t count = tokens ? tokens->Count() : 0;
  SetExpandState(count);
  if (m_leaf || (deep && m_recursive)) {
    // Marked also when nothing is built, so that Expand leaves a recursive node closed;
    // BuildChildren (0) opens it by one level.
    m_expanded = 1;
    return;
  }
  MkTree* tree = GetTree();
  MkTree::Expansion expansion(deep ? tree : nullptr, this);

  if (BuiltChildCount() > 0) {
    // Built before (a recursive node opened by hand): never a second set of children.
    m_expanded = 1;
    if (!deep) return;
    std::int32_t built = BuiltChildCount();
    for (std::int32_t p = 1; p <= built; ++p)
      if (MkNode* child = BuiltChildAt(p)) child->BuildChildren(deep);
    return;
  }

  // No room for the children leaves the node closed, as it was.
  if (tree) tree->ReserveNodes(count);
  // Set after the reservation, so that a failure there leaves the node closed, and before the
  // first child is made, so that an Expand during the building returns at once.
  m_expanded = 1;
  std::int32_t made = 0;
  std::int32_t t = 1;
  MkNode* previous = nullptr;
  auto makeChild = [&](MkPairInt* token) {
    // A token holds the occurrence first and the element id second. The sibling links are set as
    // each child is added, so they follow token order and pass over null tokens.
    MkNode* child = NewNode(m_level + 1, token->GetFirst(), token->GetSecond(), m_source, this, tree);
    ++made;
    AddChild(child);
    child->SetPrevSibling(previous);
    if (previous) previous->SetNextSibling(child);
    previous = child;
    return child;
  };
  try {
    for (; t <= count; ++t) {
      auto* token = static_cast<MkPairInt*>(tokens->GetAt(t));
      if (!token) continue;
      MkNode* child = makeChild(token);
      if (deep) child->BuildChildren(deep);
    }
  } catch (...) {
    // Room ran out below: the rest of this level is made without going deeper, in the room
    // held for it, so that no node has only some of its children.
    for (++t; t <= count; ++t)
      if (auto* token = static_cast<MkPairInt*>(tokens->GetAt(t))) makeChild(token);
    // With five tokens and a failure below child 2, children 3 to 5 have been made here without
    // their own children. Only the room of null tokens is left to give back.
    if (tree) tree->ReleaseNodes(count - made);
    // Thrown on, so that an enclosing level in the middle of the same loop completes its own
    // children too.
    throw;
  }
  // Four tokens of which one is null make three children, so one reserved place is given back.
  if (tree) tree->ReleaseNodes(count - made);
}

void MkNode::Expand() {
  if (!m_expanded) BuildChildren(0);
}

void MkNode::ExpandAll() { BuildChildren(1); }

MkNode* MkNode::NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                        MkElementSet* source, MkNode* parent, MkTree* tree) {
  return new MkNode(level, occurrence, elementId, source, parent, tree);
}

// ---- searches -----------------------------------------------------------------------------------

MkNode* MkNode::FindByElementId(std::int32_t id) {
  if (Low16(m_elementId) == id) return this;
  // ChildCount opens an unbuilt node even when it is recursive. After ExpandAll the recursive
  // nodes count as expanded, and the search ends at them.
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkNode* child = BuiltChildAt(p);
    if (MkNode* hit = child ? child->FindByElementId(id) : nullptr) return hit;
  }
  return nullptr;
}

MkNode* MkNode::FindByNodeId(std::int32_t id) {
  if (m_nodeId == id) return this;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkNode* child = BuiltChildAt(p);
    if (MkNode* hit = child ? child->FindByNodeId(id) : nullptr) return hit;
  }
  return nullptr;
}

MkNode* MkNode::FindByNodeIdWithin(std::int32_t id, std::int32_t deep) {
  if (m_nodeId == id) return this;
  // The test for a named element holds for this node alone; below it FindByNodeId goes through
  // named nodes as well.
  if (!deep && IsNamed()) return nullptr;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkNode* child = BuiltChildAt(p);
    if (MkNode* hit = child ? child->FindByNodeId(id) : nullptr) return hit;
  }
  return nullptr;
}

MkNode* MkNode::FindElementInModel(std::int32_t id, std::int32_t throughNamed, std::int32_t skipSelf,
                                   std::int32_t selfFlag) {
  if (m_elementId == Low16(id) && !(skipSelf && selfFlag)) return this;
  // Without throughNamed the search passes only through unnamed groups, so it stays in one
  // element's own model. skipSelf lets the starting node through although it is named.
  if (!(skipSelf || throughNamed || !IsNamed())) return nullptr;
  return SearchChildren(this, 1, ChildCount(), id, throughNamed, nullptr);
}

MkNode* MkNode::SearchChildren(MkNode* parent, std::int32_t first, std::int32_t last, std::int32_t id,
                               std::int32_t throughNamed, MkNode* skip) {
  for (std::int32_t p = first; p <= last; ++p) {
    MkNode* child = parent->ChildAt(p);
    MkNode* hit = child ? child->FindElementInModel(id, throughNamed, 0, 1) : nullptr;
    // A hit on the skipped node moves the search on to the next child; the rest of the same child
    // is not searched again.
    if (hit && hit != skip) return hit;
  }
  return nullptr;
}

MkNode* MkNode::FindElementInOrder(std::int32_t id, std::int32_t throughNamed, std::int32_t skipSelf) {
  if (m_elementId == Low16(id) && !skipSelf) return this;
  if (!(skipSelf || throughNamed || !IsNamed())) return nullptr;
  return SearchChildrenInOrder(this, 1, ChildCount(), id, throughNamed);
}

MkNode* MkNode::SearchChildrenInOrder(MkNode* parent, std::int32_t first, std::int32_t last, std::int32_t id,
                                      std::int32_t throughNamed) {
  const bool sequence = parent->GetConnector() == MkConnector::kSequence;
  for (std::int32_t p = first; p <= last; ++p) {
    MkNode* child = parent->ChildAt(p);
    if (!child) continue;
    if (MkNode* hit = child->FindElementInOrder(id, throughNamed, 0)) return hit;
    // In a sequence a?, b, c the search can pass a but not b, so a and b are found and c is not.
    // Members of other groups do not block each other.
    if (sequence && child->IsRequired()) return nullptr;
  }
  return nullptr;
}

// A choice's first member may be a sequence that holds the element only after a required
// member: another member that starts with it is the element's place.
MkNode* MkNode::SearchPosition(MkNode* parent, std::int32_t first, std::int32_t last, std::int32_t id,
                               std::int32_t throughNamed, MkNode* skip) {
  MkNode* hit = SearchChildrenInOrder(parent, first, last, id, throughNamed);
  if (hit && hit != skip) return hit;
  // Reached when no place is free of a required member before it, or when the first hit was the
  // skipped node. For b in the sequence a, b the first pass finds nothing and this one answers b.
  return SearchChildren(parent, first, last, id, throughNamed, skip);
}

MkNode* MkNode::NextPosition(std::int32_t id, MkNode* from, std::int32_t allowRepeat,
                             std::int32_t throughNamed) {
  // No starting node means the beginning of the content. This node is passed over in both
  // searches, so an element that may contain itself is looked for among its descendants.
  if (!from) {
    if (MkNode* hit = FindElementInOrder(id, throughNamed, 1)) return hit;
    return FindElementInModel(id, throughNamed, 1, 1);
  }
  auto* parent = vcast<MkNode>(from->GetParent());
  if (!parent) return nullptr;

  std::int32_t i = parent->IndexOfChild(from);
  std::int32_t n = parent->ChildCount();
  bool repeat = parent->IsRepeatable() && allowRepeat;
  MkNode* answer = nullptr;
  switch (parent->GetConnector()) {
    case MkConnector::kSequence:
      answer = SearchPosition(parent, i + 1, n, id, throughNamed, nullptr);
      // A repeated group starts again from its first member up to and including the current one:
      // in (a, b, c)* after b, c is tried first, then a and b.
      if (!answer && repeat) answer = SearchPosition(parent, 1, i, id, throughNamed, nullptr);
      break;
    case MkConnector::kAllOf:
      answer = SearchPosition(parent, i + 1, n, id, throughNamed, nullptr);
      // Members may come in any order, so the earlier ones are still open. The current node is
      // used up and is skipped unless the group repeats.
      if (!answer) answer = SearchPosition(parent, 1, i, id, throughNamed, repeat ? nullptr : from);
      break;
    case MkConnector::kChoice:
    case MkConnector::kSingle:
      // A choice is settled by its one member, so only a repeat gives another place here. The
      // current node is preferred when it has the wanted id, which keeps the place if the element
      // occurs in several members.
      if (repeat)
        answer = from->m_elementId == Low16(id) ? from : SearchPosition(parent, 1, n, id, throughNamed, nullptr);
      break;
    default:
      break;
  }

  // Out through the enclosing groups, each taken as a sequence, up to the asked node.
  while (!answer && parent != this) {
    // For ((a, b), c) after b, the inner group has nothing left; one step out it stands at
    // position 1, and the search from 2 finds c.
    MkNode* inner = parent;
    parent = vcast<MkNode>(inner->GetParent());
    if (!parent) break;
    std::int32_t at = parent->IndexOfChild(inner);
    answer = SearchPosition(parent, at + 1, parent->ChildCount(), id, throughNamed, nullptr);
    // The range ends with the inner group itself, so a repeating outer group can enter it again.
    if (!answer && parent->IsRepeatable() && allowRepeat)
      answer = SearchPosition(parent, 1, at, id, throughNamed, nullptr);
  }
  return answer;
}
