/*
 * Removes nodes from a syntax tree, given either directly or by production number, which is first
 * looked up near the root. One walker serves the lookups and is moved out of whatever is about to
 * go, so it does not stay on a removed node. Trees shared between parses are treated apart: their
 * children are set aside where possible instead of deleted.
 */
#include "parser/MkTreeTrimmer.h"

#include "foundation/base/MkData.h"
#include "foundation/tree/MkGibbon.h"
#include "foundation/tree/MkNode.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxTree.h"

VK_DEFINE_CLASS(MkTreeTrimmer, MkVControl)

namespace {
// The productions found below the first level of the syntax tree.
constexpr std::int32_t kTrimmerDocumentProduction = 2;
constexpr std::int32_t kTrimmerProlog = 7;
constexpr std::int32_t kTrimmerInstance = 10;
constexpr std::int32_t kTrimmerSGMLDecl = 171;

// Gives 0 for a node whose definition is not a syntax element, which matches none of the
// productions searched for.
std::int32_t TrimmerClauseIdOf(vinstance* node) {
  auto* tree = vcast<MkNode>(node);
  auto* element = tree ? vcast<MkSyntaxElement>(tree->GetDefinition()) : nullptr;
  return element ? element->GetClauseId() : 0;
}

// The shared syntax tree that holds the node; null for a node of a tree of one parse.
MkSyntaxTree* SharedTreeOf(MkData* node) {
  auto* definitionNode = vcast<MkNode>(node);
  auto* tree = definitionNode ? vcast<MkSyntaxTree>(definitionNode->GetTree()) : nullptr;
  return tree && tree->IsShared() ? tree : nullptr;
}
}  // namespace

MkTreeTrimmer::MkTreeTrimmer(MkData* node)
    : m_walker(MkMake<MkGibbon>(static_cast<MkSharedData*>(nullptr), static_cast<vinstance*>(node))) {
  m_walker->SetCurrent(node);
  // Finding the root moves the walker, so it is put back on the node afterwards.
  m_root = vcast<MkData>(m_walker->RootGet());
  m_walker->SetCurrent(node);
}

void MkTreeTrimmer::Destroy() {
  m_walker.reset();
  m_root = nullptr;
  MkVControl::Destroy();
}

bool MkTreeTrimmer::IsBelow(MkData* node, MkData* ancestor) {
  if (!node || !ancestor) return false;
  // The climb starts at the parent, so a node does not count as below itself.
  for (MkData* up = node->GetParent(); up; up = up->GetParent())
    if (up == ancestor) return true;
  return false;
}

void MkTreeTrimmer::DeleteNode(MkData* node) { DeleteNodeCounting(node); }

std::int32_t MkTreeTrimmer::DeleteNodeCounting(MkData* node) {
  if (!node) return 0;
  // The walker must leave the doomed subtree while the parent links still exist. For the root the
  // parent is null and the walker then stands nowhere.
  if (m_walker && (m_walker->GetCurrent() == node || IsBelow(vcast<MkData>(m_walker->GetCurrent()), node)))
    m_walker->SetCurrent(node->GetParent());
  // With the root gone, later production lookups answer null.
  if (node == m_root) m_root = nullptr;
  // This deletion is real even in a shared tree, so the tree is told before the node is taken out.
  if (MkSyntaxTree* shared = SharedTreeOf(node)) shared->Spoil();
  node->DetachFromParent();
  return node->DeleteCounting(0);
}

void MkTreeTrimmer::DeleteChildren(MkData* node) { DeleteChildrenCounting(node); }

std::int32_t MkTreeTrimmer::DeleteChildrenCounting(MkData* node) {
  if (!node) return 0;
  // The node itself stays, so the walker can stand on it; a walker outside its children is not
  // moved.
  if (m_walker && IsBelow(vcast<MkData>(m_walker->GetCurrent()), node)) m_walker->SetCurrent(node);
  // A shared tree keeps them for the next parse; this one sees them gone.
  if (MkSyntaxTree* shared = SharedTreeOf(node)) {
    // Counted first, since the children are no longer there once set aside. If the tree does not
    // set them aside, they are deleted as in an unshared tree.
    const std::int32_t count = node->ChildCount();
    if (shared->SetChildrenAside(vcast<MkNode>(node))) return count;
  }
  return node->DeleteChildrenCounting(0);
}

std::int32_t MkTreeTrimmer::DeleteProductionCounting(std::int32_t production) {
  MkData* node = FindProduction(production);
  return node ? DeleteNodeCounting(node) : 0;
}

std::int32_t MkTreeTrimmer::DeleteProductionChildrenCounting(std::int32_t production) {
  MkData* node = FindProduction(production);
  return node ? DeleteChildrenCounting(node) : 0;
}

MkData* MkTreeTrimmer::FindProduction(std::int32_t production) {
  if (!m_walker || !m_root) return nullptr;
  if (production == kTrimmerDocumentProduction) {
    m_walker->SetCurrent(m_root);
    return vcast<MkData>(m_walker->FirstChildGet());
  }
  if (production != kTrimmerProlog && production != kTrimmerInstance && production != kTrimmerSGMLDecl)
    return nullptr;
  m_walker->SetCurrent(m_root);
  // This step reaches the root's first child and the next one that node's children. A lookup of 7
  // goes root, first child, then along the children until the clause id is 7, and leaves the
  // walker on the match.
  if (!m_walker->FirstChildGet()) return nullptr;
  for (vinstance* node = m_walker->FirstChildGet(); node; node = m_walker->NextSiblingGet())
    if (TrimmerClauseIdOf(node) == production) return vcast<MkData>(node);
  return nullptr;
}
