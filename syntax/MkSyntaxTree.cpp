#include "syntax/MkSyntaxTree.h"

#include <utility>

#include "dtd/MkElement.h"
#include "foundation/base/MkList.h"
#include "syntax/MkSyntaxData.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkSyntaxTree, MkTree)

MkSyntaxTree::MkSyntaxTree(MkData* parent, MkSharedData* owner)
    : MkTree(parent, owner, kFirstNodeId, kLastNodeId) {}

void MkSyntaxTree::CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep) {
  const std::int32_t id = element ? element->GetElementId() : kMkUnset;
  ReserveNodes(1);
  auto owner = MkMake<MkSyntaxData>(1, 1003, id, source, nullptr, this);
  MkSyntaxData* root = owner.get();
  ReplaceRoot(std::move(owner));
  root->BuildChildren(deep);
}

void MkSyntaxTree::BeginParse() {
  if (!IsShared()) return;
  // Never 0, the stamp of no parse: a node opened by the parse of that stamp would pass for
  // one opened by this parse.
  if (++m_stamp == 0) m_stamp = 1;
  m_nextId = m_firstId;
  MkNode* root = GetRoot();
  if (!root) return;
  ReserveNodes(1);
  NextNodeId();
  root->Expand();
  TakeRoomOf(root, root->ChildCount());
}

void MkSyntaxTree::TakeRoomOf(MkNode* node, std::int32_t built) {
  MkElement* definition = node ? node->GetDefinition() : nullptr;
  MkList* tokens = definition ? definition->GetContentTokens() : nullptr;
  const std::int32_t count = tokens ? tokens->Count() : 0;
  if (count <= 0) return;
  ReserveNodes(count);
  ReleaseNodes(count);
  m_nextId += built;
}
