// The syntax tree of one parse: the grammar unfolded from the element of its start production.
#pragma once

#include <cstdint>

#include "foundation/tree/MkTree.h"

class MkData;
class MkElement;
class MkElementSet;
class MkSharedData;

// Node ids 1000 to 50000; the root is an MkSyntaxData. Made and deleted by the parse manager.
class MkSyntaxTree : public MkTree {
  VK_DECLARE_CLASS(MkSyntaxTree)
 public:
  static constexpr std::int32_t kFirstNodeId = 1000;
  static constexpr std::int32_t kLastNodeId = 50000;

  MkSyntaxTree() = default;
  // The parse manager passes null for both.
  MkSyntaxTree(MkData* parent, MkSharedData* owner);

  // The root becomes a new syntax node (level 1, occurrence 1003, the element's id, the source,
  // no parent, this tree), replacing any previous root, and builds its children passing `deep`
  // on. A parse passes 0: one level below the root, the rest as it is asked for.
  void CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep) override;
};
