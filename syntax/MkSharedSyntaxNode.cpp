/*
 * Lets the nodes of a shared syntax tree keep their children from parse to parse. Each node
 * compares the stamp of its last opening with the tree's current stamp, and on a difference
 * charges the children already built to the new parse once. Nodes made below it are of the same
 * class and hold the same tree.
 */
#include "syntax/MkSharedSyntaxNode.h"

#include "syntax/MkSyntaxTree.h"

VK_DEFINE_CLASS(MkSharedSyntaxNode, MkNode)

MkSharedSyntaxNode::MkSharedSyntaxNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                                       MkElementSet* source, MkNode* parent, MkSyntaxTree* tree)
    : MkNode(level, occurrence, elementId, source, parent, tree), m_syntaxTree(tree) {
  if (m_syntaxTree) m_syntaxTree->NoteNodeMade();
}

void MkSharedSyntaxNode::Expand() {
  if (m_syntaxTree && m_openedBy != m_syntaxTree->GetStamp()) {
    // Raises, leaving the node unopened for this parse, where a build of its own would.
    if (IsExpanded()) m_syntaxTree->TakeRoomOf(this, BuiltChildCount());
    m_openedBy = m_syntaxTree->GetStamp();
  }
  MkNode::Expand();
}

void MkSharedSyntaxNode::DeleteTree(std::intptr_t arg) {
  // Cleared before the base deletes, so an Expand reached from there skips the stamp and room
  // steps.
  m_syntaxTree = nullptr;
  MkNode::DeleteTree(arg);
}

std::int32_t MkSharedSyntaxNode::DeleteCounting(std::intptr_t arg) {
  m_syntaxTree = nullptr;
  return MkNode::DeleteCounting(arg);
}

MkNode* MkSharedSyntaxNode::NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                                    MkElementSet* source, MkNode* parent, MkTree*) {
  // Passes on its own tree pointer, already of the right type, and ignores the tree argument.
  return new MkSharedSyntaxNode(level, occurrence, elementId, source, parent, m_syntaxTree);
}
