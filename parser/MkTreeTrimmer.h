// Drops parts of the expanded syntax tree the parse no longer needs: the nodes below a part of
// the document once that part has been read. The grammar itself is not touched.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkData;
class MkGibbon;

// No model, owner or kind. The walker is the trimmer's.
class MkTreeTrimmer : public MkVControl {
  VK_DECLARE_CLASS(MkTreeTrimmer)
 public:
  MkTreeTrimmer() = default;
  // Over the tree that holds the node.
  explicit MkTreeTrimmer(MkData* node);

  void Destroy() override;

  // A deleted node leaves its parent's children first.
  virtual void DeleteNode(MkData* node);
  virtual std::int32_t DeleteNodeCounting(MkData* node);
  virtual void DeleteChildren(MkData* node);
  virtual std::int32_t DeleteChildrenCounting(MkData* node);
  virtual void DeleteProduction(std::int32_t production) { DeleteProductionCounting(production); }
  virtual void DeleteProductionChildren(std::int32_t production) { DeleteProductionChildrenCounting(production); }
  // 0 when the tree has no node of the production.
  virtual std::int32_t DeleteProductionCounting(std::int32_t production);
  virtual std::int32_t DeleteProductionChildrenCounting(std::int32_t production);
  // The node of a production near the root: 2 the root's first child; 7 (prolog), 10 (document
  // instance) and 171 (SGML declaration) among the children of that node's first child. Any
  // other production, or none there: null.
  virtual MkData* FindProduction(std::int32_t production);

  MkData* GetRoot() const { return m_root; }
  // Whether `node` lies strictly below `ancestor`.
  static bool IsBelow(MkData* node, MkData* ancestor);

 private:
  MkData* m_root = nullptr;
  MkOwner<MkGibbon> m_walker;
};
