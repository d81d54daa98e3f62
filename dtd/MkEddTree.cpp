/*
 * Builds the tree of a DTD model by making a root node, installing it and then letting it grow its
 * children.
 */
#include "dtd/MkEddTree.h"

#include <utility>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/tree/MkContentCodes.h"

VK_DEFINE_CLASS(MkEddTree, MkTree)

MkEddTree::MkEddTree(MkData* parent, MkSharedData* owner) : MkTree(parent, owner, kFirstNodeId, kLastNodeId) {}

void MkEddTree::Init() {
  MkTree::Init();
  m_firstId = kFirstNodeId;
  m_lastId = kLastNodeId;
  m_nextId = kFirstNodeId;
}

void MkEddTree::CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep) {
  CreateRoot(element, source, vcast<MkEddInfo>(GetOwner()), deep);
}

void MkEddTree::CreateRoot(MkElement* element, MkElementSet* source, MkEddInfo* model, std::int32_t deep) {
  // A null element still gets a root, with kMkUnset as its element id.
  std::int32_t id = element ? element->GetElementId() : kMkUnset;
  ReserveNodes(1);
  auto owner = MkMake<MkEddData>(1, MkOccurrence::kOnce, id, source, nullptr, this, model);
  // Taken before the move, which leaves owner empty; the tree then owns the node that
  // BuildChildren works on.
  MkEddData* root = owner.get();
  ReplaceRoot(std::move(owner));
  root->BuildChildren(deep);
}
