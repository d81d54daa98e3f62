/*
 * Moves one current node, m_current, through a tree of MkData nodes. A single step answers 1 after
 * a move, or 0 with the current node left where it was. The repeating moves loop over a single
 * step until it answers 0, so they answer 1 even when nothing moved.
 */
#include "foundation/tree/MkGibbon.h"

#include "foundation/base/MkData.h"
#include "foundation/tree/MkNode.h"

VK_DEFINE_CLASS(MkGibbon, MkRodent)

MkGibbon::MkGibbon(MkSharedData* model, vinstance* start) : MkRodent(model, start, kKind) {}

MkGibbon::MkGibbon(MkSharedData* model, MkVControl* parent) : MkRodent(model, parent, kKind) {}

MkGibbon::MkGibbon(MkSharedData* model, vinstance* start, MkVControl* parent)
    : MkRodent(model, start, parent, kKind) {}

MkData* MkGibbon::CurrentNode() { return vcast<MkData>(m_current); }

bool MkGibbon::EndsDescent() {
  auto* node = vcast<MkNode>(m_current);
  return node && !node->IsExpanded() && node->IsRecursive();
}

std::int32_t MkGibbon::MoveTo(vinstance* node) {
  if (!node) return 0;
  m_current = node;
  return 1;
}

std::int32_t MkGibbon::FirstChild() {
  MkData* node = CurrentNode();
  return node ? MoveTo(node->FirstChild()) : 0;
}

std::int32_t MkGibbon::LastChild() {
  MkData* node = CurrentNode();
  return node ? MoveTo(node->LastChild()) : 0;
}

std::int32_t MkGibbon::Parent() {
  MkData* node = CurrentNode();
  return node ? MoveTo(node->GetParent()) : 0;
}

std::int32_t MkGibbon::NextSibling() {
  MkData* node = CurrentNode();
  MkData* parent = node ? node->GetParent() : nullptr;
  if (!parent) return 0;
  // Positions count from 1: among three children, 2 moves on to 3, while 3, or a position of 0,
  // stays put.
  std::int32_t p = parent->IndexOfChild(node);
  if (p <= 0 || p >= parent->ChildCount()) return 0;
  return MoveTo(parent->ChildAt(p + 1));
}

std::int32_t MkGibbon::PreviousSibling() {
  MkData* node = CurrentNode();
  MkData* parent = node ? node->GetParent() : nullptr;
  if (!parent) return 0;
  std::int32_t p = parent->IndexOfChild(node);
  if (p <= 1) return 0;
  return MoveTo(parent->ChildAt(p - 1));
}

std::int32_t MkGibbon::DescendLast() {
  // EndsDescent must be asked first, because asking a definition node for its last child would
  // already expand it.
  while (!EndsDescent() && LastChild()) {
  }
  return 1;
}

std::int32_t MkGibbon::DescendFirst() {
  while (!EndsDescent() && FirstChild()) {
  }
  return 1;
}

std::int32_t MkGibbon::FirstLeaf() {
  // Climbs to the top of the whole tree first, so the answer does not depend on where the walker
  // stood.
  Root();
  return DescendFirst();
}

std::int32_t MkGibbon::LastLeaf() {
  Root();
  return DescendLast();
}

std::int32_t MkGibbon::Root() {
  while (Parent()) {
  }
  return 1;
}

std::int32_t MkGibbon::LastSibling() {
  while (NextSibling()) {
  }
  return 1;
}

std::int32_t MkGibbon::FirstSibling() {
  while (PreviousSibling()) {
  }
  return 1;
}
