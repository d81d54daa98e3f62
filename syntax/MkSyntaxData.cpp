/*
 * Gives a syntax tree its root node and, when the tree is shared, the nodes below it. NewNode
 * picks the kind of child from the tree it is handed; children of a shared tree remember it, and
 * Expand uses its stamp to charge kept children once per parse. The clause id is taken from the
 * node's grammar element.
 */
#include "syntax/MkSyntaxData.h"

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
  // Without a shared tree the base builds the child, and nothing is kept for a later parse.
  if (!syntax || !syntax->IsShared()) return MkNode::NewNode(level, occurrence, elementId, source, parent, tree);
  auto* node = new MkSyntaxData(level, occurrence, elementId, source, parent, tree);
  // Set only on nodes made here. A node made by the constructor alone has no shared tree, so its
  // Expand goes straight to the base.
  node->m_sharedTree = syntax;
  syntax->NoteNodeMade();
  return node;
}

void MkSyntaxData::Expand() {
  // A node opened in the parse with stamp 4 is charged again at stamp 5, but a second opening at 5
  // adds nothing.
  if (m_sharedTree && m_openedBy != m_sharedTree->GetStamp()) {
    // Raises, leaving the node unopened for this parse, where a build of its own would.
    if (IsExpanded()) m_sharedTree->TakeRoomOf(this, BuiltChildCount());
    m_openedBy = m_sharedTree->GetStamp();
  }
  MkNode::Expand();
}

void MkSyntaxData::DeleteTree(std::intptr_t arg) {
  m_sharedTree = nullptr;
  MkNode::DeleteTree(arg);
}

std::int32_t MkSyntaxData::DeleteCounting(std::intptr_t arg) {
  // As in DeleteTree, the pointer must be gone before the base starts deleting.
  m_sharedTree = nullptr;
  return MkNode::DeleteCounting(arg);
}

MkSyntaxData* MkSyntaxData::NewSyntaxNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                                          MkElementSet* source, MkNode* parent, MkTree* tree) {
  return new MkSyntaxData(level, occurrence, elementId, source, parent, tree);
}
