#include "syntax/MkSyntaxTree.h"

#include <utility>

#include "dtd/MkElement.h"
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
