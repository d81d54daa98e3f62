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

void MkSyntaxTree::Destroy() {
  RestoreSetAside();
  MkTree::Destroy();
}

bool MkSyntaxTree::SetChildrenAside(MkNode* node) {
  if (!IsShared() || m_spoiled || !node || node->GetTree() != this) return false;
  // Opened first, as a deletion opens it, with what that may raise.
  const std::int32_t count = node->ChildCount();
  SetAside aside{node, {}};
  aside.children.reserve(static_cast<std::size_t>(count));
  for (std::int32_t p = count; p >= 1; --p) {
    MkNode* child = node->ChildAt(p);
    if (!child) continue;
    child->DetachFromParent();
    aside.children.push_back(child);
  }
  m_setAside.push_back(std::move(aside));
  return true;
}

void MkSyntaxTree::Spoil() {
  m_spoiled = true;
  for (SetAside& aside : m_setAside)
    for (MkNode* child : aside.children) child->DeleteTree(0);
  m_setAside.clear();
}

void MkSyntaxTree::RestoreSetAside() {
  // The last set aside first: a part set aside may hold one set aside before it.
  for (auto it = m_setAside.rbegin(); it != m_setAside.rend(); ++it)
    for (auto child = it->children.rbegin(); child != it->children.rend(); ++child) it->node->AddChild(*child);
  m_setAside.clear();
}

void MkSyntaxTree::BeginParse() {
  if (!IsShared()) return;
  RestoreSetAside();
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
