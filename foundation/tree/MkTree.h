// A definition tree: the owner of the nodes that unfold a content model, which hands out
// their node ids from a fixed range and holds the root node.
#pragma once

#include <cstdint>

#include "foundation/base/MkData.h"
#include "foundation/base/MkOwner.h"
#include "foundation/tree/MkNode.h"
#include "kit/core/vsentinel.h"

class MkElement;
class MkElementSet;
class MkStream;

// The root node and its whole subtree are owned. A tree stores nothing: in an object stream it
// is its tag and class id alone, and a tree read back is empty.
//
// Node ids are never repeated: every node a build makes is reserved first (ReserveNodes), and a
// build that finds no room raises (777) before it makes the node. So does a full expansion
// (a deep build) that would pass the expansion budget: a content model can unfold into
// exponentially many nodes (n elements that each list the next twice give 2^n). A raise leaves
// every expanded node with all its children; those not built below open when asked.
class MkTree : public MkData {
  VK_DECLARE_CLASS(MkTree)
 public:
  // The most nodes one full expansion may make, unless a tree is given another budget.
  static constexpr std::int32_t kExpansionBudget = 100000;

  // Counts the nodes made while it lives against the expansion budget, for the deep build
  // started at `from`; a scope inside another belongs to the outer one. A null tree does
  // nothing.
  class Expansion {
   public:
    Expansion(MkTree* tree, MkNode* from);
    ~Expansion();
    Expansion(const Expansion&) = delete;
    Expansion& operator=(const Expansion&) = delete;

   private:
    MkTree* m_tree;
  };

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

  // first, first + 1, ..., last, then 0 for every later call. An id handed out takes up one
  // node of the room reserved, if any.
  virtual std::int32_t NextNodeId();
  // A previous root is not deleted (it is the caller's again).
  virtual void SetRoot(MkOwner<MkNode> root);
  virtual MkNode* GetRoot();
  // A new root (level 1, occurrence 1003, the element's id, the source, no parent, this tree)
  // replacing and deleting any previous one, then its BuildChildren (deep).
  virtual void CreateRoot(MkElement* element, MkElementSet* source, std::int32_t deep);

  std::int32_t GetFirstNodeId() const { return m_firstId; }
  std::int32_t GetLastNodeId() const { return m_lastId; }

  // Room for `count` more nodes, held until they are made or given back: raises (777) when the
  // ids left, or the budget of the full expansion under way, cannot cover them and what is
  // held already. Nothing is held then.
  void ReserveNodes(std::int32_t count);
  // Gives back room held and not used.
  void ReleaseNodes(std::int32_t count);
  std::int32_t GetExpansionBudget() const { return m_budget; }
  void SetExpansionBudget(std::int32_t budget) { m_budget = budget; }

 protected:
  // Deletes the current root with its subtree and stores `root`.
  void ReplaceRoot(MkOwner<MkNode> root);

  std::int32_t m_firstId = kMkUnset;
  std::int32_t m_lastId = kMkUnset;
  std::int32_t m_nextId = kMkUnset;
  MkOwner<MkNode> m_root;

 private:
  std::int64_t IdsLeft() const;

  std::int32_t m_reserved = 0;      // nodes room is held for
  std::int32_t m_budget = kExpansionBudget;
  std::int32_t m_expansions = 0;    // nested Expansion scopes alive
  std::int64_t m_expansionMade = 0;  // nodes made by the full expansion under way
  MkNode* m_expansionFrom = nullptr;  // where it started; not owned
};
