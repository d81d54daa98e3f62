/*
 * Hands out node ids from a range and owns the root under which a content model is unfolded.
 * CreateRoot stores the new root before it calls BuildChildren, so the tree already holds that
 * root while the children are made.
 */
#include "foundation/MkTree.h"

#include "dtd/MkContentCodes.h"
#include "dtd/MkElement.h"
#include "foundation/MkClassIds.h"
#include "foundation/MkNode.h"
#include "foundation/MkObjectFactory.h"

VK_DEFINE_CLASS(MkTree, MkData)

static MkClassIdRegistrar s_idTree{MkClassId::kTree, &MkMakeObject<MkTree>};

MkTree::MkTree(MkData* parent, MkSharedData* owner, std::int32_t firstId, std::int32_t lastId)
    : MkData(parent, owner) {
  m_firstId = firstId;
  m_lastId = lastId;
  m_nextId = firstId;
  m_root = nullptr;
}

void MkTree::Init() {
  MkData::Init();
  m_firstId = kMkUnset;
  m_lastId = kMkUnset;
  m_nextId = kMkUnset;
  m_root = nullptr;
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
  // With a range of 5 to 7 the calls give 5, 6 and 7; m_nextId then stays at 8, so 0 is repeated.
  if (m_nextId > m_lastId) return 0;
  return m_nextId++;
}

void MkTree::SetRoot(MkNode* root) { m_root = root; }

MkNode* MkTree::GetRoot() { return m_root; }

void MkTree::CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep) {
  std::int32_t id = element ? element->GetElementId() : kMkUnset;
  auto* root = new MkNode(1, MkOccurrence::kOnce, id, source, nullptr, this);
  ReplaceRoot(root);
  root->BuildChildren(deep);
}

void MkTree::ReplaceRoot(MkNode* root) {
  // Storing the root already held must not delete it, or m_root would point at freed memory.
  if (m_root && m_root != root) m_root->DeleteTree(0);
  m_root = root;
}
