/*
 * Moves a cursor over tokens by handing its steps to a walker, which the constructor chooses for a
 * tree or for a list. The sibling, child and leaf steps then go through PassRejected, which
 * carries on past separators when asked. The searches by id drive the walker directly, so the
 * filter has no say in them. Without a walker, as after Destroy, steps and searches answer null.
 */
#include "parser/MkXNavigator.h"

#include "foundation/base/MkRodent.h"
#include "foundation/tree/MkGibbon.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkSloth.h"

VK_DEFINE_CLASS(MkXNavigator, MkBasicData)

MkXNavigator::MkXNavigator(vinstance* node, Filter* filter)
    : m_walker(MkMake<MkGibbon>(static_cast<MkSharedData*>(nullptr), node)), m_filter(filter) {
  // The first step is taken from this node.
  m_walker->SetCurrent(node);
}

MkXNavigator::MkXNavigator(MkListExt* list, Filter* filter)
    : m_walker(MkMake<MkSloth>(list)), m_filter(filter) {}

void MkXNavigator::Destroy() {
  m_walker.reset();
  MkBasicData::Destroy();
}

std::int32_t MkXNavigator::ClauseIdOf(vinstance* node) {
  auto* token = vcast<MkSGMLDataToken>(node);
  return token ? token->GetCode() : 0;
}

vinstance* MkXNavigator::PassRejected(vinstance* reached, std::int32_t skip, bool forward) {
  if (!skip || !m_filter) return reached;
  // For children S, S, A with S a separator, FirstChild(1) reaches the first S, steps twice and
  // answers A. When only separators remain the answer is null.
  while (reached && m_filter->IsSeparator(reached))
    reached = forward ? m_walker->NextSiblingGet() : m_walker->PreviousSiblingGet();
  return reached;
}

vinstance* MkXNavigator::FirstChild(std::int32_t skip) {
  return m_walker ? PassRejected(m_walker->FirstChildGet(), skip, true) : nullptr;
}
vinstance* MkXNavigator::LastChild(std::int32_t skip) {
  // Going back is the only way on from a last child, as nothing follows it.
  return m_walker ? PassRejected(m_walker->LastChildGet(), skip, false) : nullptr;
}
vinstance* MkXNavigator::Parent() { return m_walker ? m_walker->ParentGet() : nullptr; }
vinstance* MkXNavigator::NextSibling(std::int32_t skip) {
  return m_walker ? PassRejected(m_walker->NextSiblingGet(), skip, true) : nullptr;
}
vinstance* MkXNavigator::PreviousSibling(std::int32_t skip) {
  return m_walker ? PassRejected(m_walker->PreviousSiblingGet(), skip, false) : nullptr;
}
vinstance* MkXNavigator::FirstLeaf(std::int32_t skip) {
  // A rejected leaf is passed over by its siblings, not by the next leaf, so the node answered may
  // have children of its own.
  return m_walker ? PassRejected(m_walker->FirstLeafGet(), skip, true) : nullptr;
}
vinstance* MkXNavigator::LastLeaf(std::int32_t skip) {
  return m_walker ? PassRejected(m_walker->LastLeafGet(), skip, false) : nullptr;
}
vinstance* MkXNavigator::Root() { return m_walker ? m_walker->RootGet() : nullptr; }
vinstance* MkXNavigator::LastSibling(std::int32_t skip) {
  return m_walker ? PassRejected(m_walker->LastSiblingGet(), skip, false) : nullptr;
}
vinstance* MkXNavigator::FirstSibling(std::int32_t skip) {
  return m_walker ? PassRejected(m_walker->FirstSiblingGet(), skip, true) : nullptr;
}

vinstance* MkXNavigator::FindByClauseId(std::int32_t id, std::int32_t direction, std::int32_t includeCurrent) {
  if (!m_walker) return nullptr;
  // Steps move the walker, so the starting node is kept for a search that fails.
  vinstance* start = m_walker->GetCurrent();
  if (includeCurrent && start && ClauseIdOf(start) == id) return start;
  // With any other direction only the current node is looked at, and only if includeCurrent asks
  // for it.
  if (direction == 0 || direction == 1) {
    for (vinstance* node = direction == 0 ? m_walker->NextSiblingGet() : m_walker->PreviousSiblingGet(); node;
         node = direction == 0 ? m_walker->NextSiblingGet() : m_walker->PreviousSiblingGet()) {
      if (ClauseIdOf(node) == id) return node;
    }
  }
  m_walker->SetCurrent(start);
  return nullptr;
}

vinstance* MkXNavigator::FindDownByClauseId(std::int32_t id) {
  if (!m_walker) return nullptr;
  vinstance* start = m_walker->GetCurrent();
  // The walker stands on the node just reached, so asking again for the first child goes one level
  // deeper.
  for (vinstance* node = m_walker->FirstChildGet(); node; node = m_walker->FirstChildGet()) {
    if (ClauseIdOf(node) == id) return node;
  }
  m_walker->SetCurrent(start);
  return nullptr;
}

vinstance* MkXNavigator::GetCurrent() { return m_walker ? m_walker->GetCurrent() : nullptr; }

void MkXNavigator::SetCurrent(vinstance* node) {
  if (m_walker) m_walker->SetCurrent(node);
}
