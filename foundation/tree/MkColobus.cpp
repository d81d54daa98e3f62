/*
 * Walks one subtree in preorder by moving the current node it shares with MkGibbon's steps:
 * SetRange places it, Next advances it and CountSteps runs Next to the end.
 */
#include "foundation/tree/MkColobus.h"

#include "foundation/base/MkData.h"

VK_DEFINE_CLASS(MkColobus, MkGibbon)

MkColobus::MkColobus(MkSharedData* model) : MkGibbon(model, static_cast<vinstance*>(nullptr)) {}

void MkColobus::SetRange(MkData* root, MkData* start) {
  m_root = root;
  m_start = start;
  m_current = start ? start : root;
}

MkData* MkColobus::Next() {
  MkData* node = CurrentNode();
  if (!node) return nullptr;
  if (!EndsDescent() && FirstChild()) return CurrentNode();
  if (node != m_root && NextSibling()) return CurrentNode();
  while (CurrentNode() != m_root) {
    MkData* parent = CurrentNode()->GetParent();
    if (!parent) return nullptr;
    m_current = parent;
    // Stops at the root before its siblings are tried, since they lie outside the subtree.
    if (parent == m_root) return nullptr;
    if (NextSibling()) return CurrentNode();
  }
  return nullptr;
}

std::int32_t MkColobus::CountSteps() {
  if (!m_root) return 0;
  std::int32_t count = 1;
  while (Next()) ++count;
  return count;
}
