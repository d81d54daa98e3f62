// The walker that goes through one subtree in preorder, never leaving it, and counts its nodes.
#pragma once

#include <cstdint>

#include "foundation/tree/MkGibbon.h"

class MkData;

// Root and start are not owned. Like the descents of MkGibbon, the walk does not unfold a
// recursive definition node whose children were never built.
class MkColobus : public MkGibbon {
  VK_DECLARE_CLASS(MkColobus)
 public:
  MkColobus() = default;
  explicit MkColobus(MkSharedData* model);

  // 0 without a root; else 1 for the current node and 1 for every step of Next until the end.
  // The walk ends by climbing to the root, where the walker then stands.
  virtual std::int32_t CountSteps();
  // Stands on start, or on the root when start is null.
  virtual void SetRange(MkData* root, MkData* start);

  // The next node of the preorder walk; null at its end.
  MkData* Next();

  MkData* GetRoot() const { return m_root; }
  MkData* GetStart() const { return m_start; }

 private:
  MkData* m_root = nullptr;   // not owned
  MkData* m_start = nullptr;  // not owned
};
