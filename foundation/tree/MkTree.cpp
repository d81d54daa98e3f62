/*
 * Holds the root of an unfolded content model and rations the nodes made under it. Room is held
 * with ReserveNodes first, then each node draws its id from NextNodeId, which turns a reserved
 * place into a made one; unused room goes back through ReleaseNodes. While an Expansion scope
 * lives, the same counts are also held against the budget.
 */
#include "foundation/tree/MkTree.h"

#include <string>

#include "dtd/MkElement.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/tree/MkContentCodes.h"
#include "foundation/tree/MkNode.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkTree, MkData)

static MkClassIdRegistrar s_idTree{MkClassId::kTree, &MkMakeObject<MkTree>};

MkTree::MkTree(MkData* parent, MkSharedData* owner, std::int32_t firstId, std::int32_t lastId)
    : MkData(parent, owner) {
  m_firstId = firstId;
  m_lastId = lastId;
  m_nextId = firstId;
  m_root.reset();
}

void MkTree::Init() {
  MkData::Init();
  m_firstId = kMkUnset;
  m_lastId = kMkUnset;
  m_nextId = kMkUnset;
  m_root.reset();
  m_reserved = 0;
  m_budget = kExpansionBudget;
  m_expansions = 0;
  m_expansionMade = 0;
  m_expansionFrom = nullptr;
}

void MkTree::Destroy() {
  ReplaceRoot(nullptr);
  MkData::Destroy();
}

std::int16_t MkTree::GetClassId() const { return MkClassId::kTree; }

// Not even the MkData part: a stored tree is its tag and class id alone.
void MkTree::Read(MkStream& stream) { MkSharedData::Read(stream); }

void MkTree::Write(MkStream& stream) { MkSharedData::Write(stream); }

void MkTree::ChildRemoved(MkSharedData*) {}

std::int32_t MkTree::NextNodeId() {
  if (m_nextId > m_lastId) return 0;
  if (m_reserved > 0) --m_reserved;
  if (m_expansions > 0) ++m_expansionMade;
  return m_nextId++;
}

std::int64_t MkTree::IdsLeft() const {
  // Widened before subtracting, so a wide id range cannot overflow; both ends count: next 5, last
  // 7 leaves 3.
  return m_nextId > m_lastId ? 0 : std::int64_t(m_lastId) - m_nextId + 1;
}

void MkTree::ReserveNodes(std::int32_t count) {
  if (count <= 0) return;
  // Room already held counts as spent: with 3 ids left and 2 reserved, a request for 2 raises.
  if (IdsLeft() - m_reserved < count)
    vraise("MkTree::ReserveNodes - the definition tree has given out all its node ids (" +
           std::to_string(m_firstId) + " to " + std::to_string(m_lastId) + ")");
  // NextNodeId moves a node from reserved to made, so this sum stays the same as reserved nodes
  // are built.
  if (m_expansions > 0 && m_expansionMade + m_reserved + count > m_budget) {
    MkHandle* name = m_expansionFrom ? m_expansionFrom->GetName() : nullptr;
    std::string what = name && name->GetText() ? "\"" + *name->GetText() + "\"" : std::string("the model");
    vraise("MkTree::ReserveNodes - expanding " + what + " in full would make more than " +
           std::to_string(m_budget) + " nodes; open it a level at a time");
  }
  m_reserved += count;
}

void MkTree::ReleaseNodes(std::int32_t count) {
  if (count <= 0) return;
  // Clamped at 0, so giving back more than is held cannot make the count negative.
  m_reserved = count < m_reserved ? m_reserved - count : 0;
}

MkTree::Expansion::Expansion(MkTree* tree, MkNode* from) : m_tree(tree) {
  if (!m_tree) return;
  // Only the outermost scope resets the count, so nested builds share one budget.
  if (m_tree->m_expansions++ == 0) {
    m_tree->m_expansionMade = 0;
    m_tree->m_expansionFrom = from;
  }
}

MkTree::Expansion::~Expansion() {
  if (!m_tree) return;
  if (--m_tree->m_expansions == 0) m_tree->m_expansionFrom = nullptr;
}

void MkTree::SetRoot(MkOwner<MkNode> root) {
  (void)m_root.release();
  m_root = std::move(root);
  VAREK_ASSERT(!m_root || !m_root->GetParent());
}

MkNode* MkTree::GetRoot() { return m_root.get(); }

void MkTree::CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep) {
  std::int32_t id = element ? element->GetElementId() : kMkUnset;
  // Reserved before anything is replaced: if this raises, the previous root is still in place.
  ReserveNodes(1);
  auto owner = MkMake<MkNode>(1, MkOccurrence::kOnce, id, source, nullptr, this);
  MkNode* root = owner.get();
  ReplaceRoot(std::move(owner));
  // The tree already owns the root here, so a raise while building does not leak it.
  root->BuildChildren(deep);
}

void MkTree::ReplaceRoot(MkOwner<MkNode> root) {
  // The root held, given again, stays.
  if (root == m_root)
    (void)root.release();
  else
    m_root = std::move(root);
  // The root heads the tree: a node with a parent is some other node's child.
  VAREK_ASSERT(!m_root || !m_root->GetParent());
}
