// The syntax tree of a parse: the grammar unfolded from the element of its start production. A
// shared tree serves one parse after another and keeps what they unfolded.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tree/MkTree.h"

class MkData;
class MkElement;
class MkElementSet;
class MkNode;
class MkSharedData;

// Node ids 1000 to 50000; the root is an MkSyntaxData. Made and deleted by the parse manager, or,
// shared, by the grammar cache, which lends it to one parse at a time.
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
  // Puts back what the parse under way set aside, then the tree's destruction.
  void Destroy() override;

  // Before the root is made: the nodes below it are shared nodes, which keep their children
  // from one parse to the next.
  void MakeShared() { m_stamp = 1; }
  bool IsShared() const { return m_stamp != 0; }
  // Starts a parse over a shared tree: what the last parse set aside is back, the room a tree
  // of the parse's own would have given out is its again, and the root and its children take
  // theirs.
  void BeginParse();
  // A part of the tree the parse has read and drops, in a shared tree: the node's children
  // leave it for the rest of the parse, as a deletion would take them, and come back for the
  // next. False for a tree of one parse, which deletes them.
  bool SetChildrenAside(MkNode* node);
  void RestoreSetAside();
  // A shared tree from which the parse deletes nodes for good serves no other parse: from here
  // on it is the parse's own, and what was set aside goes as it would have gone.
  void Spoil();
  bool IsSpoiled() const { return m_spoiled; }
  // A built node that the parse opens for the first time takes the room its `built` children
  // would have taken had the parse built them: raises (777) as such a build would.
  void TakeRoomOf(MkNode* node, std::int32_t built);
  // Which parse of a shared tree is under way; 0 for a tree of one parse.
  std::uint32_t GetStamp() const { return m_stamp; }
  void NoteNodeMade() { ++m_nodesMade; }
  // The nodes the parses of a shared tree have made in all.
  std::int64_t GetNodesMade() const { return m_nodesMade; }

 private:
  struct SetAside {
    MkNode* node;  // not owned
    std::vector<MkNode*> children;  // owned while set aside, the last first
  };

  std::uint32_t m_stamp = 0;
  std::int64_t m_nodesMade = 0;
  bool m_spoiled = false;
  std::vector<SetAside> m_setAside;
};
