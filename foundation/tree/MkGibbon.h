// The walker of trees of data nodes: the document tree and the definition trees.
#pragma once

#include <cstdint>

#include "foundation/base/MkRodent.h"

class MkData;

// Definition trees build their children when first asked, and a recursive content model has
// no last level: the repeating descents (DescendFirst, DescendLast, FirstLeaf, LastLeaf) stop
// on a recursive definition node whose children were never built instead of unfolding it.
class MkGibbon : public MkRodent {
  VK_DECLARE_CLASS(MkGibbon)
 public:
  // The control kind under which a walker registers with its model.
  static constexpr std::int32_t kKind = 25;

  MkGibbon() = default;
  MkGibbon(MkSharedData* model, vinstance* start);
  MkGibbon(MkSharedData* model, MkVControl* parent);
  MkGibbon(MkSharedData* model, vinstance* start, MkVControl* parent);

  std::int32_t DescendLast() override;
  std::int32_t DescendFirst() override;
  std::int32_t FirstChild() override;
  std::int32_t LastChild() override;
  std::int32_t Parent() override;
  // By the current node's position among its parent's children.
  std::int32_t NextSibling() override;
  std::int32_t PreviousSibling() override;
  std::int32_t FirstLeaf() override;
  std::int32_t LastLeaf() override;
  std::int32_t Root() override;
  std::int32_t LastSibling() override;
  std::int32_t FirstSibling() override;

 protected:
  MkData* CurrentNode();
  // True where a repeating descent stops: a recursive definition node not yet expanded.
  bool EndsDescent();
  // Moves to `node` when it is set.
  std::int32_t MoveTo(vinstance* node);
};
