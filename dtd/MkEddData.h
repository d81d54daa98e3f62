// The node of a DTD model's content-model tree: a definition node that knows its model,
// carries the inclusion and exclusion groups that apply at a named element, and answers the
// content-model checks and the element's start and end texts.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/base/MkOwner.h"
#include "foundation/tree/MkNode.h"

class MkEddInfo;
class MkElement;
class MkElementSet;
class MkExpansionPath;
class MkHandle;
class MkIList;
class MkList;
class MkManager;
class MkStyle;
class MkTree;
class MkVControl;

// The two group nodes have this node as parent but are not among its children: child counts,
// indexes and searches never see them; only the operations here reach them. Once the children
// are built, the expand state holds the node's display code (UpdateDisplayState). The model,
// source and definition are not owned; the groups are. Nodes are never stored: the data units
// keep a node as its PathFromRoot and find it again with NodeAtPath.
class MkEddData : public MkNode {
  VK_DECLARE_CLASS(MkEddData)
 public:
  // Path steps into a node's inclusion and exclusion group.
  static constexpr std::int32_t kInclusionStep = -19000;
  static constexpr std::int32_t kExclusionStep = -20000;
  // The client kind of the diagram controllers that show a node.
  static constexpr std::int32_t kClumpKind = 12;

  // Display codes (besides the leaf / recursive / expandable states).
  static constexpr std::int32_t kDisplayGroups = 8;
  static constexpr std::int32_t kDisplayMixed = 16;
  static constexpr std::int32_t kDisplayText = 32;
  static constexpr std::int32_t kDisplayTextWithGroups = 64;
  static constexpr std::int32_t kDisplayType6 = 128;
  static constexpr std::int32_t kDisplayEmpty = 256;
  static constexpr std::int32_t kDisplayUndeclared = 512;
  static constexpr std::int32_t kDisplayType9 = 513;

  // Content-model check answers.
  static constexpr std::int32_t kAllowed = 0;
  static constexpr std::int32_t kNotAllowed = 2;
  static constexpr std::int32_t kNoRepetition = 3;
  static constexpr std::int32_t kChoiceNotRepeatable = 5;
  static constexpr std::int32_t kBadConnector = 6;

  // For creation by class; MkNode's Init follows (no model, no groups).
  MkEddData() = default;
  MkEddData(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
            MkNode* parent, MkTree* tree, MkEddInfo* model);

  // Deletes the diagram controllers registered with the node (kind 12), then the groups.
  void Destroy() override;
  // The groups with their subtrees, then the children and the node.
  void DeleteTree(std::intptr_t arg) override;
  std::int16_t GetClassId() const override;
  // The model.
  std::intptr_t GetKey() override;
  // The IndexInParentOrGroup of this node and each ancestor, root first: a group node gives
  // -19000 or -20000, a child of a group its index in the group.
  MkIList* PathFromRoot() override;
  // Follows a PathFromRoot path (0 stops); the path is left as it was. A path that leaves the
  // tree (a stale or crafted one) answers null.
  MkEddData* NodeAtPath(MkIList* path) override;
  // The same for `count` steps as a document stores them.
  MkEddData* NodeAtSteps(const std::int16_t* steps, std::int32_t count);
  // Sorted by name: the named element nodes among the children, anonymous groups looked
  // through at any depth; number 777; each node once. Null when the node has no children.
  MkIList* ChildItems() override;
  // MkNode's children, then the exception groups of a named node, then the display code.
  void BuildChildren(std::int32_t deep) override;
  MkNode* NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                  MkElementSet* source, MkNode* parent, MkTree* tree) override;
  // MkNode's answers; while a full expansion builds below the node, from its expansion path.
  bool HasElementInAncestry(std::intptr_t elementId) override;
  std::int32_t IsRecursive() override;

  // The slots the element-definition node adds, in this order.
  // The parent's exception-group mark: 1 for the children of a group node.
  virtual std::int32_t IsInExceptionGroup();
  // May b follow a: 0 allowed, 2 not by the model, 3 needs a repetition that nothing gives,
  // 5 an or-group that does not repeat, 6 an unknown connector.
  virtual std::int32_t CheckFollow(MkEddData* a, MkEddData* b);
  // May x repeat: 0 allowed, 2 a repeatable group needs other members, 3 nothing repeats.
  virtual std::int32_t CheckRepeat(MkEddData* x);
  // -19000 for the inclusion group, -20000 for the exclusion group, else the child index.
  virtual std::int32_t IndexOfChildOrGroup(MkData* node);
  virtual std::int32_t IndexInParentOrGroup();
  virtual std::int32_t IsExcludedChild(MkNode* node);
  // The diagram controller of the given element-definition manager that shows this node.
  virtual MkVControl* ClumpFor(MkManager* manager);
  virtual MkHandle* GetAlias();
  virtual MkHandle* GetDisplayName();
  virtual MkHandle* GetAttachment();
  virtual std::int32_t GetDefinitionConnector();
  virtual std::int32_t GetContentType();
  // The style manager's element kind for the content colour code; none without a style manager.
  virtual MkHandle* GetElementKindName();
  virtual std::int32_t GetContentColour();
  virtual MkStyle* GetStyle();
  virtual MkHandle* GetStyleName();
  // A new handle with the end tag for the output code, or null (nothing written).
  virtual MkHandle* EndText(std::int32_t code, std::int32_t contentFlag);
  virtual MkEddData* ExclusionChildAt(std::int32_t position);
  // A new number list the caller owns, or null. Both exception lists take time linear in the
  // node's depth, but for the node a full expansion is building (its expansion path has them).
  virtual MkIList* ExcludedIds();
  virtual MkEddData* GetExclusionGroup();
  virtual MkEddData* EnclosingNamedNode();
  virtual MkEddData* InclusionChildAt(std::int32_t position);
  virtual MkEddData* InclusionChildByElementId(std::int32_t id);
  // A new number list the caller owns, or null: the inclusions without the excluded ids.
  virtual MkIList* IncludedIds();
  virtual MkEddData* GetInclusionGroup();
  // (1, 777) unless the node's style is a table style that places the path to `node`.
  virtual std::pair<std::int16_t, std::int16_t> TableCellFor(MkEddData* node);
  virtual std::pair<std::int16_t, std::int16_t> TableCell();
  // `types` holds content-type codes; mode 0 named nodes, 1 anonymous, 2 both (others: none).
  virtual MkEddData* FindTypeInModel(MkIList* types, std::int32_t mode, std::int32_t throughNamed,
                                     std::int32_t skipSelf, std::int32_t selfFlag);
  virtual MkEddData* NextTypePosition(MkIList* types, std::int32_t mode, MkEddData* from,
                                      std::int32_t allowRepeat, std::int32_t throughNamed);
  virtual std::int32_t IsExceptionGroup();
  // The inclusion group's ChildItems; for an anonymous node, the nearest named ancestor's.
  virtual MkIList* IncludedItems();
  // A new handle with the start tag for the output code, or null (nothing written).
  // `attributes` is the element unit's attribute list.
  virtual MkHandle* StartText(MkList* attributes, std::int32_t code, std::int32_t contentFlag);
  virtual std::int32_t AdmitsIdByInclusion(std::int32_t id);
  virtual std::int32_t AdmitsByInclusion(MkNode* node);
  // `node` lies below the receiver.
  virtual std::int32_t IsAtStartWithin(MkEddData* node);
  virtual std::int32_t AllBeforeOmissible();
  virtual std::int32_t IsAtEndWithin(MkEddData* node);
  virtual std::int32_t AllAfterOmissible();
  // A new handle: the PathFromRoot numbers joined by "." (the root gives an empty text).
  virtual MkHandle* PathText();
  virtual void UpdateDisplayState();
  // Brings built nodes up to date after a token was appended to `definition`.
  virtual void ModelTokenAdded(MkElement* definition);
  virtual void SetExceptionGroup(std::int32_t flag);
  virtual std::int32_t MayRepeat();
  virtual std::int32_t MustOccur();
  // Content type 1, 2, 3, 5 or 8.
  virtual std::int32_t AllowsText();

  // 1 the node may be left out, 0 it must occur, 2 an or-group that must occur. A named
  // element is looked into only with `lookInside`.
  std::int32_t Omissibility(std::int32_t lookInside);
  MkEddInfo* GetModel() const { return m_model; }
  // Content types whose nodes carry exceptions.
  static bool TakesExceptions(std::int32_t contentType);

 private:
  // NodeAtPath's walk; `stepAt(i)` gives step i, 1-based.
  template <class StepAt>
  MkEddData* FollowSteps(std::int32_t steps, StepAt stepAt);
  MkEddData* ParentNode();
  // The path of the full expansion of the node's tree, when its tree keeps one.
  MkExpansionPath* ExpansionPath();
  // The inclusions (less the exclusions) or the exclusions that apply here; null for none.
  MkIList* ExceptionIds(bool inclusions);
  // A group node for the group element, in the room `held` (which it uses up); null for none.
  MkOwner<MkEddData> MakeGroup(MkElement* group, std::int32_t& held);
  // Whether the node's content type is one of `types` and `mode` admits the node.
  std::int32_t CountsAsType(MkIList* types, std::int32_t mode);
  MkEddData* SearchTypeInChildren(std::int32_t first, std::int32_t last, MkIList* types,
                                  std::int32_t mode, std::int32_t throughNamed, MkEddData* skipMember);
  std::int32_t FollowInMembers(MkEddData* a, MkEddData* b, bool checkBetween);
  // Two spaces per level for the editing view when the preferences ask for indented tags.
  void AppendIndent(MkHandle* text, std::int32_t code);

  MkEddInfo* m_model = nullptr;           // not owned
  MkOwner<MkEddData> m_inclusionGroup;  // with its subtree
  MkOwner<MkEddData> m_exclusionGroup;
  std::int32_t m_exceptionGroup = 0;
};
