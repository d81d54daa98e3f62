// A tree node on MkSharedData: a parent and an ordered list of children,
// tree queries and edits, the subtree deletions, change reporting up the
// tree, and storage as the child count followed by the children.
#pragma once

#include <cstdint>

#include "foundation/base/MkListExt.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkIList;
class MkListExt;

// Positions among the children are 1-based; 0 means none. The children list
// is owned; the child nodes are deleted only by the subtree deletions.
class MkData : public MkSharedData {
  VK_DECLARE_CLASS(MkData)
 public:
  // An owner ends a node with its subtree.
  using MkLifeEnd = MkEnd::DeleteTree;
  MkData() = default;
  // Init, owner and parent; does not add itself to the parent's children.
  MkData(MkData* parent, MkSharedData* owner);

  void Init() override;
  // Deletes the children list (the child nodes stay; those still pointing
  // here lose their parent).
  void Destroy() override;
  // Detaches from the parent first; the children are not deleted.
  void DeleteSelf() override;
  // Children first, then this node; no detaching, no owner, no clients.
  void DeleteTree(std::intptr_t arg) override;
  std::int16_t GetClassId() const override;
  // Null: tree nodes are copied by their own classes.
  MkBasicData* Clone() override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // The children first, recursively, then this node.
  void ClearChanged() override;
  void AddUse() override;
  std::int32_t ReleaseUse() override;
  // As MkSharedData's, then the first change climbs to the parent too.
  void MarkChanged(std::int32_t code, MkBasicData* source) override;
  // Every child first, then this node's clients.
  void DeleteClientsMatching(MkManager* id, std::intptr_t key) override;
  // Detaches from the parent, then DeleteSelf.
  void Delete(std::intptr_t arg) override;

  // The caller sets the child's parent.
  virtual void AppendChild(MkData* child);
  virtual void InsertChild(MkData* child, std::int32_t position);
  // The number of nodes deleted, this one included.
  virtual std::int32_t DeleteCounting(std::intptr_t arg);
  virtual MkVControl* BuildViews(std::intptr_t id, std::intptr_t arg, vinstance* container,
                                 MkVControl* parent);
  // A new number list of the positions from the root down; the caller owns it.
  virtual MkIList* PathFromRoot();
  // The deepest node on both ways to the root; a node with itself gives its parent.
  virtual MkData* CommonAncestor(MkData* other);
  virtual MkData* ChildAt(std::int32_t position);
  virtual MkData* FirstChild();
  virtual MkData* LastChild();
  virtual MkListExt* GetChildren();
  virtual std::int32_t ChildCount();
  // Follows the path's positions; the path is left as it was.
  virtual MkData* NodeAtPath(MkIList* path);
  virtual MkData* GetParent();
  virtual std::int32_t IndexInParent();
  virtual void DetachFromParent();
  // Each child, last to first: off the list, then its DeleteTree (arg).
  virtual void DeleteChildren(std::intptr_t arg);
  virtual std::int32_t DeleteChildrenCounting(std::intptr_t arg);
  virtual void DeleteChildrenBefore(MkData* child, std::intptr_t arg);
  virtual void DeleteChildrenAfter(MkData* child, std::intptr_t arg);
  virtual bool HasElementInAncestry(std::intptr_t elementId);
  // Off the list, not deleted.
  virtual void RemoveChild(MkData* child);
  virtual void SetParent(MkData* parent);
  virtual std::int32_t IndexOfChild(MkData* child);

  // A new stamp at every change to the children of this unit or of a unit below it: a view
  // that saw a stamp knows that the subtree it was built from is as it was while the stamp
  // stays. A unit that nothing changed under since it was made has 0.
  std::uint64_t GetSubtreeStamp() const { return m_subtreeStamp; }
  // The stamps are seen: a later change is stamped above it up to the top of its tree (a
  // change with nobody looking stops at the first unit stamped since the last look).
  static void SeeSubtreeStamps() { s_seenStamp = s_stamps; }

 protected:
  // The child at a 0-based index of the list as it is now, for passes over every node of a
  // tree: no call through the list. Null past the end.
  MkData* ChildAtIndex(std::size_t index) const {
    return m_children && index < m_children->GetObjectCount()
               ? static_cast<MkData*>(m_children->ArrayBegin()[index])
               : nullptr;
  }
  std::size_t ChildSlots() const { return m_children ? m_children->GetObjectCount() : 0; }
  // Asks for the child at the index (its first two cache lines) ahead of its use: children lie
  // apart in memory, and a pass over a large tree otherwise waits for each in turn.
  void PrefetchChild(std::size_t index) const {
    if (auto* next = reinterpret_cast<const char*>(ChildAtIndex(index))) {
      __builtin_prefetch(next);
      __builtin_prefetch(next + 64);
    }
  }

  // Every change to a unit's children list goes through here: it makes the records of units
  // read (MkReadUnits) stale, and stamps the unit and those above it anew.
  void NoteChildrenChange();

  // What Read does; the unit children read go into the stream's record of units read only
  // when `bindsChildUnits` (binding goes from a unit to its unit children, and stops at items).
  void ReadNode(MkStream& stream, bool bindsChildUnits);

  MkData* m_parent = nullptr;
  // The list only: the child nodes are ended by the subtree deletions.
  MkOwner<MkListExt> m_children;
  std::uint64_t m_subtreeStamp = 0;
  // Read and written on the main thread only, as the trees are changed.
  static inline std::uint64_t s_stamps = 0;
  static inline std::uint64_t s_seenStamp = 0;

 private:
  void ReadChildren(MkStream& stream, std::int32_t count, bool bindsChildUnits);
};
