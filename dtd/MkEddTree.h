// The DTD model's content-model tree: a definition tree of element-definition nodes with the
// node ids 100 to 1,200,000.
#pragma once

#include <cstdint>

#include "dtd/MkExpansionPath.h"
#include "foundation/tree/MkTree.h"

class MkEddInfo;
class MkElement;
class MkElementSet;

// Not stored: it answers the definition tree's class id and, like it, stores nothing.
class MkEddTree : public MkTree {
  VK_DECLARE_CLASS(MkEddTree)
 public:
  static constexpr std::int32_t kFirstNodeId = 100;
  static constexpr std::int32_t kLastNodeId = 1200000;

  // For creation by class; Init follows.
  MkEddTree() = default;
  // Init included.
  MkEddTree(MkData* parent, MkSharedData* owner);

  // The definition tree's Init, then its own id range.
  void Init() override;
  // The root for the model that owns the tree, when an MkEddInfo does.
  void CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep) override;

  // A new root (an MkEddData of level 1, occurrence 1003, the element's id, the source, no
  // parent, this tree and the model) replacing and deleting any previous one; then its
  // BuildChildren (deep).
  virtual void CreateRoot(MkElement* element, MkElementSet* source, MkEddInfo* model, std::int32_t deep);

  // The path of the full expansion under way; empty between builds.
  MkExpansionPath* GetExpansionPath() { return &m_expansionPath; }

 private:
  MkExpansionPath m_expansionPath;
};
