// The root node of a syntax tree: a definition node whose definition is a grammar element.
#pragma once

#include <cstdint>

#include "foundation/document/MkNode.h"

class MkElementSet;
class MkTree;

// The nodes below it are plain MkNode objects built by the node's own child building, level by
// level as they are asked for: the grammars are recursive, so a syntax tree is never built whole.
// Below the root of a shared tree they are MkSharedSyntaxNode objects.
class MkSyntaxData : public MkNode {
  VK_DECLARE_CLASS(MkSyntaxData)
 public:
  MkSyntaxData() = default;
  MkSyntaxData(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
               MkNode* parent, MkTree* tree);

  // The clause id of the node's grammar element; 777 when its definition is not one.
  virtual std::int32_t GetClauseId();
  // A new syntax node from the six arguments of a definition node; the caller owns it.
  MkNode* NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
                  MkNode* parent, MkTree* tree) override;
  virtual MkSyntaxData* NewSyntaxNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                                      MkElementSet* source, MkNode* parent, MkTree* tree);
};
