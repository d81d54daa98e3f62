// One node of a definition tree: a content token of its parent's model, unfolded lazily
// into one child per token of its own definition.
#pragma once

#include <cstdint>

#include "foundation/base/MkData.h"
#include "kit/core/vsentinel.h"

class MkElement;
class MkElementSet;
class MkHandle;
class MkIList;
class MkListExt;
class MkTree;

// The node's owner (MkSharedData) is its tree; children are owned as MkData children. The
// children of a node are built the first time anybody asks for them (Expand), so recursive
// content models unfold only as deep as they are opened. Source, definition and sibling links
// are not owned. A node has no fields of its own in a stream.
class MkNode : public MkData {
  VK_DECLARE_CLASS(MkNode)
 public:
  // Expand states set when the children are built.
  static constexpr std::int32_t kStateLeaf = 0;
  static constexpr std::int32_t kStateRecursive = 2;
  static constexpr std::int32_t kStateExpandable = 4;

  // What AllChildrenAccepted hands each child's name to.
  class Acceptor {
   public:
    virtual ~Acceptor() = default;
    // Not 0 accepts the name (which may be null).
    virtual std::int32_t Test(MkHandle* name) = 0;
  };

  // For creation by class; Init follows.
  MkNode() = default;
  // The node is not added to the parent's children: the caller does that. The definition is
  // looked up once, here; the node id is drawn from the tree (0 without tree).
  MkNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
         MkNode* parent, MkTree* tree);
  MkNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
         std::int32_t nodeId, MkNode* parent, MkTree* tree);

  // No source or definition; connector, occurrence, element id and level 777.
  void Init() override;
  // Same level, occurrence, element id, source and node id; no parent, tree or children.
  MkNode* Clone() override;
  // The subtree deletions and ClearChanged reach the children built so far and build none.
  void DeleteTree(std::intptr_t arg) override;
  std::int32_t DeleteCounting(std::intptr_t arg) override;
  void ClearChanged() override;
  void DeleteClientsMatching(MkManager* id, std::intptr_t key) override;

  // Child access expands the node first.
  MkNode* ChildAt(std::int32_t position) override;
  MkNode* FirstChild() override;
  MkNode* LastChild() override;
  MkListExt* GetChildren() override;
  std::int32_t ChildCount() override;
  // The 1-based child indexes from here down; the path is left as it was. A path that leaves
  // the tree (an index out of range) answers null.
  MkNode* NodeAtPath(MkIList* path) override;
  // This node or an ancestor has the element id.
  bool HasElementInAncestry(std::intptr_t elementId) override;
  std::int32_t IndexOfChild(MkData* child) override;

  // A node's children are nodes, which its walks take them for: any other tree node a damaged
  // stream holds among them is dropped.
  void Read(MkStream& stream) override;
  // Appends to the children; the caller sets the sibling links.
  virtual void AddChild(MkNode* child);
  virtual std::int32_t IsLeaf();
  // The last child with that element id.
  virtual MkNode* ChildByElementId(std::int32_t id);
  // The child of this node that is `node` or one of its ancestors; null when this node is not
  // above `node`.
  virtual MkNode* ChildOnPathTo(MkData* node);
  virtual std::int32_t GetConnector();
  // The plain getters below are asked at every step of a parse: inline, and never overridden.
  MkElement* GetDefinition() const { return m_definition; }
  virtual MkElementSet* GetSource();
  // The definition's named-element flag; 0 without definition.
  virtual std::int32_t IsNamed();
  virtual std::int32_t GetElementId();
  // The definition's name, not a copy; null without definition.
  virtual MkHandle* GetName();
  // Depth first: a node whose element id's low 16 bits (signed) equal `id`.
  virtual MkNode* FindByElementId(std::int32_t id);
  MkNode* GetPrevSibling() const { return m_prev; }
  virtual std::int32_t GetLevel();
  // As FindByNodeId, but with `deep` 0 a named node other than the match ends the search.
  virtual MkNode* FindByNodeIdWithin(std::int32_t id, std::int32_t deep);
  virtual MkNode* FindByNodeId(std::int32_t id);
  // Called with (id, 0, 1, 1) on an element's node: where an element with that id may occur in
  // its model, looking through anonymous groups but not into other named elements.
  virtual MkNode* FindElementInModel(std::int32_t id, std::int32_t throughNamed,
                                     std::int32_t skipSelf, std::int32_t selfFlag);
  // The next node of this element's model, after `from`, at which the element may occur.
  virtual MkNode* NextPosition(std::int32_t id, MkNode* from, std::int32_t allowRepeat,
                               std::int32_t throughNamed);
  virtual std::int32_t GetNodeId();
  std::int32_t GetOccurrence() const { return m_occurrence; }
  MkNode* GetNextSibling() const { return m_next; }
  virtual std::int32_t GetExpandState();
  // The parent's ChildItems; null without parent.
  virtual MkIList* SiblingItems();
  // A new list (the caller's; the children are not): name = a copy of the child's name text,
  // object = the child. Null when the node has no children.
  virtual MkIList* ChildItems();
  virtual std::int32_t HasChildElementId(std::int32_t id);
  // Each child's name in order; 0 at the first refusal, else the last answer (1 without
  // children: nothing was refused).
  virtual std::int32_t AllChildrenAccepted(Acceptor* acceptor);
  virtual std::int32_t HasChild(MkNode* node);
  virtual std::int32_t IsRecursive();
  // One child per content token; with `deep` the whole subtree, stopping at recursive nodes.
  // A node that already has children keeps them (a deep build goes on into them). The room for
  // the children is reserved in the tree first: without it (ids used up, or a deep build past
  // the tree's expansion budget) the build raises (777) and the node stays unexpanded. A raise
  // from below finishes this node's children without going deeper and passes on.
  virtual void BuildChildren(std::int32_t deep);
  virtual void ExpandAll();
  virtual void Expand();
  // A new node of the receiver's own class: subclasses get children of their own class.
  virtual MkNode* NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                          MkElementSet* source, MkNode* parent, MkTree* tree);
  // Occurrence 1002 or 1004.
  virtual std::int32_t IsRepeatable();
  // Occurrence 1003 or 1004.
  virtual std::int32_t IsRequired();
  virtual void SetPrevSibling(MkNode* node);
  virtual void SetNextSibling(MkNode* node);
  virtual void SetExpandState(std::int32_t tokenCount);

  // The tree that owns the node; null for a clone.
  MkTree* GetTree();
  // Whether the children have been built.
  bool IsExpanded() const { return m_expanded != 0; }

 protected:
  // The built children only: never expands.
  std::int32_t BuiltChildCount() const;
  MkNode* BuiltChildAt(std::int32_t position) const {
    return position >= 1 ? static_cast<MkNode*>(ChildAtIndex(static_cast<std::size_t>(position - 1))) : nullptr;
  }
  // The first non-null FindElementInModel (id, throughNamed, 0, 1) among the children at
  // first..last of `parent`, passing over an answer equal to `skip`.
  // The same, where a sequence's search stops at a required member that does not hold the
  // element: the position the element can take without skipping one. The search takes it
  // first, and the other only where it finds none.
  static MkNode* SearchChildrenInOrder(MkNode* parent, std::int32_t first, std::int32_t last, std::int32_t id,
                                       std::int32_t throughNamed);
  MkNode* FindElementInOrder(std::int32_t id, std::int32_t throughNamed, std::int32_t skipSelf);
  static MkNode* SearchPosition(MkNode* parent, std::int32_t first, std::int32_t last, std::int32_t id,
                                std::int32_t throughNamed, MkNode* skip);
  static MkNode* SearchChildren(MkNode* parent, std::int32_t first, std::int32_t last, std::int32_t id,
                                std::int32_t throughNamed, MkNode* skip);

  MkElementSet* m_source = nullptr;  // not owned
  MkElement* m_definition = nullptr;  // not owned
  std::int32_t m_connector = kMkUnset;
  std::int32_t m_occurrence = kMkUnset;
  std::int32_t m_nodeId = 0;
  std::int32_t m_elementId = kMkUnset;
  std::int32_t m_expandState = 0;
  std::int32_t m_level = kMkUnset;
  std::int32_t m_recursive = 0;
  std::int32_t m_leaf = 0;
  std::int32_t m_expanded = 0;
  MkNode* m_prev = nullptr;  // not owned
  MkNode* m_next = nullptr;  // not owned

 private:
  void SetUp(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source);
  void ClearOwnFields();
};
