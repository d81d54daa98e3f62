// The root node of a syntax tree: a definition node whose definition is a grammar element.
#pragma once

#include <cstdint>

#include "foundation/tree/MkNode.h"

class MkElementSet;
class MkSyntaxTree;
class MkTree;

// The nodes below it are plain MkNode objects built by the node's own child building, level by
// level as they are asked for: the grammars are recursive, so a syntax tree is never built whole.
// Below the root of a shared tree (MkSyntaxTree::MakeShared) they are syntax nodes too, which keep
// their children, once built, for the next parse: that parse takes the room for them as if it
// built them itself.
class MkSyntaxData : public MkNode {
  VK_DECLARE_CLASS(MkSyntaxData)
 public:
  MkSyntaxData() = default;
  MkSyntaxData(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
               MkNode* parent, MkTree* tree);

  // The clause id of the node's grammar element; 777 when its definition is not one.
  virtual std::int32_t GetClauseId();
  // A new syntax node from the six arguments of a definition node; the caller owns it.
  // In a shared tree: nodes of this class, which hold the tree.
  MkNode* NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
                  MkNode* parent, MkTree* tree) override;
  // Below the root of a shared tree, the first time a parse opens the node, children an
  // earlier parse built take the room the parse would have given them; then as any node.
  void Expand() override;
  // A node going away takes no room and reads no definition, which may be gone already.
  void DeleteTree(std::intptr_t arg) override;
  std::int32_t DeleteCounting(std::intptr_t arg) override;
  virtual MkSyntaxData* NewSyntaxNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                                      MkElementSet* source, MkNode* parent, MkTree* tree);

 private:
  MkSyntaxTree* m_sharedTree = nullptr;  // not owned; set below the root of a shared tree
  // The parse that last opened the node (the tree's stamp then); 0 for none.
  std::uint32_t m_openedBy = 0;
};
