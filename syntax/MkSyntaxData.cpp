#include "syntax/MkSyntaxData.h"

#include "syntax/MkSharedSyntaxNode.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxTree.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkSyntaxData, MkNode)

MkSyntaxData::MkSyntaxData(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                           MkElementSet* source, MkNode* parent, MkTree* tree)
    : MkNode(level, occurrence, elementId, source, parent, tree) {}

std::int32_t MkSyntaxData::GetClauseId() {
  auto* element = vcast<MkSyntaxElement>(GetDefinition());
  return element ? element->GetClauseId() : kMkUnset;
}

MkNode* MkSyntaxData::NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                              MkElementSet* source, MkNode* parent, MkTree* tree) {
  auto* syntax = vcast<MkSyntaxTree>(tree);
  if (syntax && syntax->IsShared()) return new MkSharedSyntaxNode(level, occurrence, elementId, source, parent, syntax);
  return MkNode::NewNode(level, occurrence, elementId, source, parent, tree);
}

MkSyntaxData* MkSyntaxData::NewSyntaxNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                                          MkElementSet* source, MkNode* parent, MkTree* tree) {
  return new MkSyntaxData(level, occurrence, elementId, source, parent, tree);
}
