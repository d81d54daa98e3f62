// The node of a DTD model's definition tree that the DTD editor shows at the top, stored as
// its index path so it can be found again in the tree rebuilt after reading.
#pragma once

#include <cstdint>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkEddData;
class MkStream;

// The pending path (the child positions read, or kept by Unbind) lives only until Bind. The key is the DTD
// model (MkEddInfo) that owns the top level.
class MkTopLevel : public MkSharedData {
  VK_DECLARE_CLASS(MkTopLevel)
 public:
  // For the factory, which then runs Init.
  MkTopLevel() = default;

  // No node, no pending path.
  void Init() override;
  // Deletes the pending path.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int16 n, then n int16 child positions from the first level below the root down to the
  // node (-19000 and -20000 step into a node's inclusion and exclusion group); n = 0 without
  // a node. A pending path is written as it is.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  virtual MkEddData* GetNode();
  // With a pending path: the node := the key model's NodeAtPath (path), and the path goes.
  virtual void Bind();
  // Forgets any pending path.
  virtual void SetNode(MkEddData* node);

  // Keeps the node's path as the pending path and forgets the node: before the tree it lies
  // in is replaced, so that Bind finds the same place in the new tree.
  void Unbind();
  bool HasPendingPath() const { return m_pending != nullptr; }

 private:
  MkEddData* m_node = nullptr;
  MkOwner<MkIList> m_pending;
};
