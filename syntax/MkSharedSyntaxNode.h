// A node below the root of a syntax tree that one parse after another uses: its children, once
// built, stay for the next parse, which takes the room for them as if it built them itself.
#pragma once

#include <cstdint>

#include "foundation/document/MkNode.h"

class MkElementSet;
class MkSyntaxTree;

// Made only by the nodes of a shared syntax tree (MkSyntaxTree::MakeShared); its children are of
// its own class. The tree is not owned.
class MkSharedSyntaxNode : public MkNode {
  VK_DECLARE_CLASS(MkSharedSyntaxNode)
 public:
  MkSharedSyntaxNode() = default;
  MkSharedSyntaxNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
                     MkNode* parent, MkSyntaxTree* tree);

  // The first time a parse opens the node, children an earlier parse built take the room the
  // parse would have given them; then as a node of the parse's own tree.
  void Expand() override;
  // A node going away takes no room and reads no definition, which may be gone already.
  void DeleteTree(std::intptr_t arg) override;
  std::int32_t DeleteCounting(std::intptr_t arg) override;
  MkNode* NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
                  MkNode* parent, MkTree* tree) override;

 private:
  MkSyntaxTree* m_syntaxTree = nullptr;
  // The parse that last opened the node (the tree's stamp then); 0 for none.
  std::uint32_t m_openedBy = 0;
};
