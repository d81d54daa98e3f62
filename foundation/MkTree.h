// A definition tree: the owner of the nodes that unfold a content model, which hands out
// their node ids from a fixed range and holds the root node.
#pragma once

#include <cstdint>

#include "foundation/MkData.h"
#include "kit/core/vsentinel.h"

class MkElement;
class MkElementSet;
class MkNode;
class MkStream;

// The root node and its whole subtree are owned. A tree stores nothing: in an object stream it
// is its tag and class id alone, and a tree read back is empty.
class MkTree : public MkData {
  VK_DECLARE_CLASS(MkTree)
 public:
  // For creation by class; Init follows (no id range: first and last 777).
  MkTree() = default;
  // Init included; next id := first id; no root.
  MkTree(MkData* parent, MkSharedData* owner, std::int32_t firstId, std::int32_t lastId);

  void Init() override;
  // Deletes the root with its subtree, then the MkData part.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // Neither reads nor writes anything.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  void ChildRemoved(MkSharedData* child) override;

  // first, first + 1, ..., last, then 0 for every later call.
  virtual std::int32_t NextNodeId();
  // The tree takes the node over; a previous root is not deleted (it is the caller's again).
  virtual void SetRoot(MkNode* root);
  virtual MkNode* GetRoot();
  // A new root (level 1, occurrence 1003, the element's id, the source, no parent, this tree)
  // replacing and deleting any previous one, then its BuildChildren (deep).
  virtual void CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep);

  std::int32_t GetFirstNodeId() const { return m_firstId; }
  std::int32_t GetLastNodeId() const { return m_lastId; }

 protected:
  // Deletes the current root with its subtree and stores `root`.
  void ReplaceRoot(MkNode* root);

  std::int32_t m_firstId = kMkUnset;
  std::int32_t m_lastId = kMkUnset;
  std::int32_t m_nextId = kMkUnset;
  MkNode* m_root = nullptr;  // owned, with its subtree
};
