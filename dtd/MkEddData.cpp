/*
 * Implements the nodes of the expanded element-definition tree. A node builds its children from
 * its definition and, when it is a named node of the DTD's element set, also up to two exception
 * groups, which hang beside the children and not among them. Most questions start with Expand,
 * because children and groups exist only after a build. While a deep build runs, the tree's
 * expansion path answers ancestry questions for the nodes on it; other nodes climb their parents.
 * On top of this lie stored paths, checks of what may follow what, searches by content type, and
 * the start and end tags.
 */
#include "dtd/MkEddData.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dtd/MkDecl.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddTree.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkExpansionPath.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkStyleQueries.h"
#include "foundation/tree/MkContentCodes.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vassert.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkOutputEscapes.h"

VK_DEFINE_CLASS(MkEddData, MkNode)

static MkClassIdRegistrar s_idEddData{MkClassId::kEddData, &MkMakeObject<MkEddData>};

namespace {
MkEddData* AsEdd(MkData* node) { return vcast<MkEddData>(node); }

// A role for which the model has no delimiter string adds nothing to the text.
void AppendRole(MkHandle* text, MkEddInfo* model, std::int32_t role, std::int32_t code) {
  if (MkHandle* delimiter = model->DelimiterStringFor(role, code)) text->AppendHandle(delimiter);
}

// XML output refuses an element name XML can not hold before any of it is written.
void RefuseNoXMLName(const MkDecl* definition, std::int32_t code) {
  // The other output codes pass unchecked. A missing definition or name is tested as an empty
  // name.
  if (code != MkOutputCode::kXML && code != MkOutputCode::kXMLAlt) return;
  const MkHandle* name = definition ? definition->GetName() : nullptr;
  const std::string_view text = name && name->GetText() ? std::string_view(*name->GetText()) : std::string_view();
  if (!MkOutputEscapes::IsXMLName(text)) throw MkOutputEscapes::Unwritable::BadName("element", text);
}
}  // namespace

MkEddData::MkEddData(std::int32_t level, std::int32_t occurrence, std::int32_t elementId, MkElementSet* source,
                     MkNode* parent, MkTree* tree, MkEddInfo* model)
    : MkNode(level, occurrence, elementId, source, parent, tree) {
  m_model = model;
  m_exceptionGroup = 0;
}

// The new node gets this node's model, so exception groups and added tokens made through here
// answer to the same MkEddInfo as the node they hang under.
MkNode* MkEddData::NewNode(std::int32_t level, std::int32_t occurrence, std::int32_t elementId,
                           MkElementSet* source, MkNode* parent, MkTree* tree) {
  return new MkEddData(level, occurrence, elementId, source, parent, tree, m_model);
}

// ---- life -------------------------------------------------------------------------------------

void MkEddData::Destroy() {
  // The diagram controllers that show this node cannot outlive it. Collected first: a client
  // may sit on the list more than once, and must be deleted only once.
  std::vector<MkVControl*> clumps;
  // Each clump found is taken off the client list at once, which lets the loop end and means no
  // clump is still listed here when DeleteSelf runs on it.
  while (MkVControl* clump = ClientForKind(kClumpKind)) {
    RemoveClient(clump);
    if (std::find(clumps.begin(), clumps.end(), clump) == clumps.end()) clumps.push_back(clump);
  }
  for (MkVControl* clump : clumps) clump->DeleteSelf();
  m_inclusionGroup.reset();
  m_exclusionGroup.reset();
  MkNode::Destroy();
}

// Releasing empties both owners before the delete, so a later Destroy finds no group to delete a
// second time.
void MkEddData::DeleteTree(std::intptr_t arg) {
  // The groups go with the caller's argument, not the owner's 0.
  if (m_inclusionGroup) m_inclusionGroup.release()->DeleteTree(arg);
  if (m_exclusionGroup) m_exclusionGroup.release()->DeleteTree(arg);
  MkNode::DeleteTree(arg);
}

std::int16_t MkEddData::GetClassId() const { return MkClassId::kEddData; }

std::intptr_t MkEddData::GetKey() { return reinterpret_cast<std::intptr_t>(m_model); }

MkEddData* MkEddData::ParentNode() { return AsEdd(GetParent()); }

// Tells which content types can have inclusions and exclusions. RCDATA, CDATA and EMPTY are not
// among them: ExceptionIds answers null at such a node and stops its upward walk there.
bool MkEddData::TakesExceptions(std::int32_t type) {
  using namespace MkContentType;
  return type == kPCData || type == kModelGroup || type == kMixed || type == kUndeclared ||
         type == kMixedGroup;
}

// Null when the node's tree is not an MkEddTree; callers then fall back to walking the parents.
MkExpansionPath* MkEddData::ExpansionPath() {
  auto* tree = vcast<MkEddTree>(GetTree());
  return tree ? tree->GetExpansionPath() : nullptr;
}

// The path can answer only for a node that is on it now; for other nodes the base class does the
// work.
bool MkEddData::HasElementInAncestry(std::intptr_t elementId) {
  MkExpansionPath* path = ExpansionPath();
  if (path && path->Holds(this)) return path->HasElementAtOrAbove(this, elementId);
  return MkNode::HasElementInAncestry(elementId);
}

// A recursion found through the path is kept in m_recursive, so later calls return at once. A
// negative answer from the path is not kept as final and is asked for again.
std::int32_t MkEddData::IsRecursive() {
  if (m_recursive) return 1;
  MkExpansionPath* path = ExpansionPath();
  if (!path || !path->Holds(this)) return MkNode::IsRecursive();
  if (path->IsRecursive(this)) m_recursive = 1;
  return m_recursive;
}

// ---- building ---------------------------------------------------------------------------------

void MkEddData::BuildChildren(std::int32_t deep) {
  // Everything the nodes below ask of their ancestry comes from the path while they are built.
  MkExpansionPath::Step step(deep ? ExpansionPath() : nullptr, this);
  // The DTD's element set has no class record of its own: its class id tells it apart.
  auto* set = IsNamed() && m_source && m_source->GetClassId() == MkClassId::kExceptionSet
                  ? static_cast<MkExceptionSet*>(m_source)
                  : nullptr;
  // Unnamed nodes, and nodes whose source is not the DTD's element set, have no exceptions of
  // their own, so the base build is all they need.
  if (!set) {
    MkNode::BuildChildren(deep);
    UpdateDisplayState();
    return;
  }
  MkTree* tree = GetTree();
  MkTree::Expansion expansion(deep ? tree : nullptr, this);
  // The recursion guard holds for the groups as for the children: in a full expansion a node
  // whose element occurs above it gets neither. Without it the expansion never ends, since a
  // group's members are named nodes that get groups of the same exceptions again. The children
  // built, the recursive flag is exact but for a leaf, which keeps none.
  auto guarded = [&] { return deep && (m_recursive || (m_leaf && IsRecursive())); };
  // Room for the groups is held before the children are built: a node once expanded gets its
  // groups even when a deeper build runs out of room.
  std::int32_t held = (m_inclusionGroup ? 0 : 1) + (m_exclusionGroup ? 0 : 1);
  // With neither group present, held is 2. Each group made lowers it by one through MakeGroup's
  // reference, and ReleaseNodes gives back the rest: if the element has inclusions but no
  // exclusions, 1 is returned.
  if (tree) tree->ReserveNodes(held);
  try {
    MkNode::BuildChildren(deep);
    // Tested after the base build, since only then is the recursive flag set for a node with
    // children. A shallow build is not guarded: it makes the group nodes but does not build their
    // members, so it cannot run on.
    if (!guarded()) {
      if (!m_inclusionGroup) m_inclusionGroup = MakeGroup(set->BuildIncludesGroup(this), held);
      if (deep && m_inclusionGroup) m_inclusionGroup->BuildChildren(deep);
      if (!m_exclusionGroup) m_exclusionGroup = MakeGroup(set->BuildExcludesGroup(this), held);
      if (deep && m_exclusionGroup) m_exclusionGroup->BuildChildren(deep);
    }
  } catch (...) {
    // The base build or a group's deep build threw. If this node's children did get built, missing
    // groups are still made from the held room, but not built deeper; then the unused room goes
    // back and the exception travels on.
    if (IsExpanded() && !guarded()) {
      if (!m_inclusionGroup) m_inclusionGroup = MakeGroup(set->BuildIncludesGroup(this), held);
      if (!m_exclusionGroup) m_exclusionGroup = MakeGroup(set->BuildExcludesGroup(this), held);
    }
    if (tree) tree->ReleaseNodes(held);
    UpdateDisplayState();
    throw;
  }
  if (tree) tree->ReleaseNodes(held);
  UpdateDisplayState();
}

MkOwner<MkEddData> MkEddData::MakeGroup(MkElement* group, std::int32_t& held) {
  // No group leaves held as it was, so the caller gives that room back.
  if (!group) return nullptr;
  auto node = MkAdopt(
      AsEdd(NewNode(m_level + 1, MkOccurrence::kOptional, group->GetElementId(), m_source, this, GetTree())));
  --held;  // the node took its id from the room held for it
  VAREK_ASSERT(node->GetParent() == this);
  // The flag is what sets a group node apart: members read it through their parent, and
  // ExceptionIds skips the node's own lists because of it.
  node->SetExceptionGroup(1);
  return node;
}

void MkEddData::UpdateDisplayState() {
  // An unnamed node that allows no text has nothing to display, so its state is reset to 0
  // whatever it was before.
  if (!IsNamed() && !AllowsText()) {
    m_expandState = 0;
    return;
  }
  bool groups = m_inclusionGroup || m_exclusionGroup;
  switch (GetContentType()) {
    case MkContentType::kPCData:
    case MkContentType::kRCData:
    case MkContentType::kCData:
      m_expandState = groups ? kDisplayTextWithGroups : kDisplayText;
      break;
    case MkContentType::kModelGroup:
      // Only a state of 0 is replaced here; a state already set for a model group survives later
      // calls, unlike those of the text, mixed and empty types, which are overwritten each time.
      if (m_expandState == 0 && groups) m_expandState = kDisplayGroups;
      break;
    case MkContentType::kMixed:
    case MkContentType::kMixedGroup:
      m_expandState = kDisplayMixed;
      break;
    case 6:
      m_expandState = kDisplayType6;
      break;
    case MkContentType::kEmpty:
      m_expandState = kDisplayEmpty;
      break;
    case MkContentType::kUndeclared:
      m_expandState = kDisplayUndeclared;
      break;
    case 9:
      m_expandState = kDisplayType9;
      break;
    default:
      break;
  }
}

// Brings built nodes up to date after a token was appended to a definition's model. It appends one
// child where the definition matches, then passes the call down through the built children, so
// each place in the tree that shows the element is reached.
void MkEddData::ModelTokenAdded(MkElement* definition) {
  // A named node not yet expanded has no children to patch; it reads the model when it is built.
  if (IsNamed() && !IsExpanded()) return;
  if (definition && m_definition == definition) {
    MkNode* first = FirstChild();
    // An inferred model is one token, the group of the children, whose node shows them; any
    // other model's tokens are the node's own children.
    MkNode* group = first && IsNamed() && !first->IsNamed() ? first : this;
    if (!first) {
      BuildChildren(0);
    } else if (MkElement* model = group->GetDefinition()) {
      std::int32_t built = group->ChildCount();
      MkList* tokens = model->GetContentTokens();
      std::int32_t count = tokens ? tokens->Count() : 0;
      auto* token = count > 0 ? static_cast<MkPairInt*>(tokens->GetAt(count)) : nullptr;
      // Appends only if exactly the last token lacks a node. With three tokens and two built
      // children the third is added; with three built children the token is already shown, and
      // nothing happens. This makes a repeated call harmless.
      if (token && built == count - 1) {
        MkNode* last = group->LastChild();
        if (MkTree* tree = GetTree()) tree->ReserveNodes(1);
        // The token's pair holds the occurrence first and the element id second.
        MkNode* added = NewNode(group->GetLevel() + 1, token->GetFirst(), token->GetSecond(), m_source, group,
                                GetTree());
        group->AddChild(added);
        // Kept linked like the children built in one go, for the walkers' sibling steps.
        added->SetPrevSibling(last);
        if (last) last->SetNextSibling(added);
      }
    }
  }
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkEddData* child = AsEdd(BuiltChildAt(p))) child->ModelTokenAdded(definition);
}

// ---- exception groups ---------------------------------------------------------------------------

void MkEddData::SetExceptionGroup(std::int32_t flag) { m_exceptionGroup = flag; }

std::int32_t MkEddData::IsExceptionGroup() { return m_exceptionGroup; }

// Tells whether the node is a member of an exception group. The group node itself answers 0,
// because its parent is an ordinary node.
std::int32_t MkEddData::IsInExceptionGroup() {
  MkEddData* parent = ParentNode();
  return parent ? parent->m_exceptionGroup : 0;
}

// Expands first, because the group is made as part of building the node; a null after that means
// there is no such group.
MkEddData* MkEddData::GetInclusionGroup() {
  Expand();
  return m_inclusionGroup.get();
}

MkEddData* MkEddData::GetExclusionGroup() {
  Expand();
  return m_exclusionGroup.get();
}

// Does not expand this node, unlike GetInclusionGroup: before the node is built there is no group,
// and the answer is null at any position.
MkEddData* MkEddData::InclusionChildAt(std::int32_t position) {
  return m_inclusionGroup ? AsEdd(m_inclusionGroup->ChildAt(position)) : nullptr;
}

MkEddData* MkEddData::ExclusionChildAt(std::int32_t position) {
  return m_exclusionGroup ? AsEdd(m_exclusionGroup->ChildAt(position)) : nullptr;
}

MkEddData* MkEddData::InclusionChildByElementId(std::int32_t id) {
  Expand();
  return m_inclusionGroup ? AsEdd(m_inclusionGroup->ChildByElementId(id)) : nullptr;
}

std::int32_t MkEddData::AdmitsByInclusion(MkNode* node) {
  Expand();
  return m_inclusionGroup ? m_inclusionGroup->HasChild(node) : 0;
}

std::int32_t MkEddData::AdmitsIdByInclusion(std::int32_t id) {
  Expand();
  return m_inclusionGroup ? m_inclusionGroup->HasChildElementId(id) : 0;
}

std::int32_t MkEddData::IsExcludedChild(MkNode* node) {
  Expand();
  return m_exclusionGroup ? m_exclusionGroup->HasChild(node) : 0;
}

// A node with an inclusion group answers from it. A named node without one answers null, while an
// unnamed group inside a model passes the question to the nearest named node above it. The list is
// new and belongs to the caller; its objects are nodes of the tree.
MkIList* MkEddData::IncludedItems() {
  Expand();
  if (m_inclusionGroup) return m_inclusionGroup->ChildItems();
  if (IsNamed()) return nullptr;
  MkEddData* named = EnclosingNamedNode();
  return named ? named->IncludedItems() : nullptr;
}

MkEddData* MkEddData::EnclosingNamedNode() {
  for (MkEddData* node = ParentNode(); node; node = node->ParentNode())
    if (node->IsNamed()) return node;
  return nullptr;
}

MkIList* MkEddData::ExcludedIds() { return ExceptionIds(false); }

MkIList* MkEddData::IncludedIds() { return ExceptionIds(true); }

// At a node, the exclusions are those of the chain of nodes above it that take exceptions (a
// node of another content type ends the chain), each adding its element's list unless it is a
// group node or recursive (its element occurs above it); the inclusions are gathered the same
// way, less every exclusion. The expansion path keeps them level by level; for a node that is not
// on it a path is set up to the node, in time linear in its depth: the tree's own when no build
// is under way.
MkIList* MkEddData::ExceptionIds(bool inclusions) {
  if (!TakesExceptions(GetContentType())) return nullptr;
  MkExpansionPath* path = ExpansionPath();
  if (path && path->Holds(this)) return path->ExceptionIds(this, inclusions);
  // Most models have no exceptions at all: then the chain is walked once and nothing more.
  bool any = false;
  for (MkEddData* node = this; node && !any && TakesExceptions(node->GetContentType());
       node = node->ParentNode()) {
    // Unnamed nodes and group nodes add no lists of their own, so the walk passes over them and
    // looks further up.
    if (!node->IsNamed() || node->m_exceptionGroup) continue;
    MkIList* exclusions = node->m_definition->GetExclusions();
    MkIList* inclusions = node->m_definition->GetInclusions();
    any = (exclusions && exclusions->Count() > 0) || (inclusions && inclusions->Count() > 0);
  }
  if (!any) return nullptr;
  // The tree's path may be borrowed only while it is empty. During a build it holds the frames of
  // the nodes being built, and a node that is not on it gets a local path instead, so those frames
  // stay untouched.
  if (path && path->IsEmpty()) {
    // Emptied again however this ends: a frame left behind would answer for the node later.
    struct Emptied {
      MkExpansionPath* path;
      ~Emptied() { path->Clear(); }
    } emptied{path};
    path->SetUpTo(this);
    // The answer is worked out before the destructor of emptied clears the path.
    return path->ExceptionIds(this, inclusions);
  }
  MkExpansionPath own;
  own.SetUpTo(this);
  return own.ExceptionIds(this, inclusions);
}

// ---- paths ------------------------------------------------------------------------------------

std::int32_t MkEddData::IndexOfChildOrGroup(MkData* node) {
  // The null test matters: without it a null node would equal an absent group and be given that
  // group's step code.
  if (node && node == m_inclusionGroup.get()) return kInclusionStep;
  if (node && node == m_exclusionGroup.get()) return kExclusionStep;
  return IndexOfChild(node);
}

// 0 for a node without a parent, which is where PathFromRoot stops climbing.
std::int32_t MkEddData::IndexInParentOrGroup() {
  MkData* parent = GetParent();
  if (!parent) return 0;
  if (MkEddData* node = AsEdd(parent)) return node->IndexOfChildOrGroup(this);
  return parent->IndexOfChild(this);
}

// Climbs to the root and puts each step in front, so the list reads from the top down. For the
// second child of the root's third child, 2 is put in first and then 3, giving 3, 2. The root
// itself gives an empty list, which NodeAtPath follows back to the node it starts from. The caller
// owns the list.
MkIList* MkEddData::PathFromRoot() {
  auto path = MkMake<MkIList>();
  for (MkEddData* node = this; node; node = node->ParentNode()) {
    std::int32_t step = node->IndexInParentOrGroup();
    if (step == 0) break;
    path->PrependNumber(step);
  }
  return path.release();
}

MkEddData* MkEddData::NodeAtPath(MkIList* path) {
  return FollowSteps(path ? path->Count() : 0, [path](std::int32_t i) { return path->NumberAt(i); });
}

MkEddData* MkEddData::NodeAtSteps(const std::int16_t* steps, std::int32_t count) {
  // FollowSteps counts from 1 and the array from 0, hence i - 1. A null array counts as no steps.
  return FollowSteps(steps ? count : 0, [steps](std::int32_t i) { return std::int32_t{steps[i - 1]}; });
}

// Follows steps down from this node. A positive step is a child's position; one of the two group
// codes picks an exception group, and the step after it picks a member. The steps 2,
// kInclusionStep, 1 lead to the second child, its inclusion group and that group's first member. A
// step of 0 ends the path early at the node reached.
template <class StepAt>
MkEddData* MkEddData::FollowSteps(std::int32_t steps, StepAt stepAt) {
  // Read in place, so the caller's path is untouched. Every step is checked: a path kept with
  // a document may be stale or crafted, and one that leaves the tree finds no node.
  MkEddData* node = this;
  for (std::int32_t i = 1; i <= steps && node; ++i) {
    std::int32_t step = stepAt(i);
    if (step == 0) return node;
    // Children and groups exist only once the node is built, so it must be expanded before either
    // kind of step is looked up.
    node->Expand();
    if (step > 0) {
      // A position without a child gives null, which ends the loop and becomes the answer.
      node = AsEdd(node->BuiltChildAt(step));
      continue;
    }
    MkEddData* group = step == kInclusionStep ? node->m_inclusionGroup.get()
                       : step == kExclusionStep ? node->m_exclusionGroup.get()
                                                : nullptr;
    if (!group) return nullptr;
    // A path may end at the group node itself.
    if (i == steps) return group;
    // A group code takes up two steps in one round, so i moves on here as well; the test above it
    // guarantees that another step is left.
    std::int32_t member = stepAt(++i);
    if (member == 0) return group;
    node = member > 0 ? AsEdd(group->ChildAt(member)) : nullptr;
  }
  return node;
}

// The steps of PathFromRoot joined with dots: 3, 2 becomes "3.2", and the root gives an empty
// text. A node on the expansion path gets its text from there, without the climb. The caller owns
// the handle.
MkHandle* MkEddData::PathText() {
  if (MkExpansionPath* expansion = ExpansionPath(); expansion && expansion->Holds(this))
    return new MkHandle(std::make_unique<std::string>(expansion->PathText(this)));
  auto* text = new MkHandle("");
  MkOwner<MkIList> path = MkAdopt(PathFromRoot());
  std::int32_t count = path->Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    if (p > 1) text->AppendChar('.');
    text->AppendText(std::to_string(path->NumberAt(p)));
  }
  return text;
}

// Lists the named elements of a content model under their names, looking through unnamed groups:
// for a child a and an unnamed group of b and c the list has a, b and c. It does not go into named
// children. Null when the node has no children yet.
MkIList* MkEddData::ChildItems() {
  if (!GetChildren()) return nullptr;
  auto items = MkMake<MkIList>();
  std::int32_t count = BuiltChildCount();
  for (std::int32_t p = 1; p <= count; ++p) {
    auto* child = AsEdd(BuiltChildAt(p));
    if (!child) continue;
    if (child->IsNamed()) {
      const MkHandle* name = child->GetName();
      items->InsertSortedUniqueObject(
          std::make_unique<std::string>(name && name->GetText() ? *name->GetText() : std::string()), kMkUnset, child);
      continue;
    }
    MkOwner<MkIList> inner = MkAdopt(child->ChildItems());
    std::int32_t innerCount = inner ? inner->Count() : 0;
    for (std::int32_t q = 1; q <= innerCount; ++q) {
      const std::string* name = inner->NameAt(q);
      // The name is copied because the inner list is deleted at the end of this round; the object
      // is a node of the tree, which outlives both lists.
      items->InsertSortedUniqueObject(std::make_unique<std::string>(name ? *name : std::string()), kMkUnset,
                                      inner->ObjectAt(q));
    }
  }
  return items.release();
}

// ---- definition and style accessors -------------------------------------------------------------

MkHandle* MkEddData::GetAlias() { return m_definition ? m_definition->GetAlias() : nullptr; }
MkHandle* MkEddData::GetDisplayName() { return m_definition ? m_definition->GetDisplayName() : nullptr; }
MkHandle* MkEddData::GetAttachment() { return m_definition ? m_definition->GetAttachment() : nullptr; }

std::int32_t MkEddData::GetDefinitionConnector() {
  return m_definition ? m_definition->GetConnector() : kMkUnset;
}

std::int32_t MkEddData::GetContentType() { return m_definition ? m_definition->GetContentType() : kMkUnset; }

// 9999 stands for a node without a definition; the three style lookups below pass it on as an
// element kind like any other code.
std::int32_t MkEddData::GetContentColour() { return m_definition ? m_definition->GetContentColour() : 9999; }

// The content colour code is also the id of the style manager's element kind for the node.
MkHandle* MkEddData::GetElementKindName() { return MkStyleQueries::Installed().ElementKindName(GetContentColour()); }
MkStyle* MkEddData::GetStyle() { return MkStyleQueries::Installed().StyleOfElementKind(GetContentColour()); }
MkHandle* MkEddData::GetStyleName() { return MkStyleQueries::Installed().StyleName(GetStyle()); }

std::pair<std::int16_t, std::int16_t> MkEddData::TableCellFor(MkEddData* node) {
  MkStyle* style = GetStyle();
  if (!style) return {1, kMkUnset};
  MkStyleQueries& styles = MkStyleQueries::Installed();
  std::vector<std::int32_t> path;
  // The path between the two nodes is worked out only for a style that reads it; other styles get
  // an empty one.
  if (!styles.ReadsCellPath(style)) return styles.TableCellOfStyle(style, path);
  if (MkOwner<MkIList> steps = MkRelativePath(this, node)) {
    path.reserve(steps->Count());
    for (std::int32_t p = 1; p <= steps->Count(); ++p) path.push_back(steps->NumberAt(p));
  }
  return styles.TableCellOfStyle(style, path);
}

std::pair<std::int16_t, std::int16_t> MkEddData::TableCell() { return TableCellFor(this); }

// A node can be shown by clumps of several managers at once, so the owner decides which one is
// meant. A null manager finds none.
MkVControl* MkEddData::ClumpFor(MkManager* manager) {
  MkIListExt* clients = GetClients();
  std::int32_t count = clients ? clients->Count() : 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    if (clients->NumberAt(p) != kClumpKind) continue;
    auto* clump = static_cast<MkVControl*>(clients->ObjectAt(p));
    if (clump && manager && clump->GetOwner() == manager) return clump;
  }
  return nullptr;
}

// A mixed group does not count here although a mixed element does, and undeclared content counts
// as able to hold text.
std::int32_t MkEddData::AllowsText() {
  switch (GetContentType()) {
    case MkContentType::kPCData:
    case MkContentType::kRCData:
    case MkContentType::kCData:
    case MkContentType::kMixed:
    case MkContentType::kUndeclared:
      return 1;
    default:
      return 0;
  }
}

std::int32_t MkEddData::MayRepeat() { return IsRepeatable(); }
std::int32_t MkEddData::MustOccur() { return IsRequired(); }

// ---- content-model checks -----------------------------------------------------------------------

std::int32_t MkEddData::Omissibility(std::int32_t lookInside) {
  // Answers 1 when the node may be left out and 0 or 2 when it is needed, 2 being a choice with no
  // member found omissible. A required sequence (a?, b?) gives 1, (a?, b) gives 0, and the choice
  // (a | b) gives 2. The callers among the checks below compare with 1 only. Without lookInside a
  // required named element counts as needed whatever its content.
  if (!IsRequired()) return 1;
  std::int32_t answer = 0;
  // A named element that occurs among its own ancestors is not looked into again: its model
  // would unfold without end.
  if ((lookInside && !IsRecursive()) || !IsNamed()) {
    std::int32_t count = ChildCount();
    // A choice is left out with any member that may be; the other connectors need all to be.
    const bool choice = m_connector == MkConnector::kChoice;
    for (std::int32_t p = 1; p <= count; ++p) {
      MkEddData* member = AsEdd(BuiltChildAt(p));
      if (!member) continue;
      answer = member->Omissibility(lookInside);
      if (choice ? answer == 1 : answer != 1) break;
    }
  }
  if (answer == 0 && m_connector == MkConnector::kChoice) answer = 2;
  return answer;
}

// Earlier siblings matter only in a sequence; under another connector, or without a parent, the
// answer is 1. In the sequence (a?, b, c) it is 1 for b, since a may be left out, and 0 for c,
// since b may not.
std::int32_t MkEddData::AllBeforeOmissible() {
  MkEddData* parent = ParentNode();
  if (!parent || parent->m_connector != MkConnector::kSequence) return 1;
  std::int32_t at = parent->IndexOfChild(this);
  for (std::int32_t p = 1; p < at; ++p) {
    MkEddData* member = AsEdd(parent->BuiltChildAt(p));
    if (member && member->Omissibility(0) != 1) return 0;
  }
  return 1;
}

std::int32_t MkEddData::AllAfterOmissible() {
  MkEddData* parent = ParentNode();
  if (!parent || parent->m_connector != MkConnector::kSequence) return 1;
  std::int32_t at = parent->IndexOfChild(this);
  // An exception group is not among its parent's children and has index 0. Without this return the
  // loop below would run over all the children as if they came after it.
  if (at == 0) return 1;
  for (std::int32_t p = parent->BuiltChildCount(); p > at; --p) {
    MkEddData* member = AsEdd(parent->BuiltChildAt(p));
    if (member && member->Omissibility(0) != 1) return 0;
  }
  return 1;
}

// Climbs from the node to this one and needs AllBeforeOmissible at each level. In ((a?, b), c) the
// element b can start the whole: a may be left out, and the inner group comes first. A node that
// does not lie below this one gives 0, once the climb passes the root.
std::int32_t MkEddData::IsAtStartWithin(MkEddData* node) {
  if (node == this) return 1;
  for (MkEddData* step = node; step; step = step->ParentNode()) {
    if (!step->AllBeforeOmissible()) return 0;
    if (step->ParentNode() == this) return 1;
  }
  return 0;
}

std::int32_t MkEddData::IsAtEndWithin(MkEddData* node) {
  if (node == this) return 1;
  for (MkEddData* step = node; step; step = step->ParentNode()) {
    if (!step->AllAfterOmissible()) return 0;
    if (step->ParentNode() == this) return 1;
  }
  return 0;
}

// Tells whether b may come directly after a in this model. The question is settled at the closest
// common ancestor, whose connector decides how the two members relate; the same node twice is a
// question of repetition instead.
std::int32_t MkEddData::CheckFollow(MkEddData* a, MkEddData* b) {
  if (!a || !b) return kNotAllowed;
  if (a == b) return CheckRepeat(a);
  MkEddData* common = AsEdd(a->CommonAncestor(b));
  if (!common) return kNotAllowed;
  if (common != this) {
    std::int32_t inner = common->CheckFollow(a, b);
    // Allowed inside one occurrence of the common group is allowed here; only an answer that
    // asks for a repetition makes the group's own repetition the question.
    if (inner == kNotAllowed || inner == kAllowed) return inner;
    return CheckRepeat(common);
  }
  switch (m_connector) {
    case MkConnector::kSequence:
      return FollowInMembers(a, b, true);
    case MkConnector::kAllOf:
      return FollowInMembers(a, b, false);
    case MkConnector::kChoice:
      // One round of a choice holds only one member, so b can follow a only in another round, and
      // the choice must be repeatable.
      return IsRepeatable() ? FollowInMembers(a, b, false) : kChoiceNotRepeatable;
    case MkConnector::kSingle:
      return IsRepeatable() ? FollowInMembers(a, b, false) : kNotAllowed;
    default:
      return kBadConnector;
  }
}

// Needs a to be able to end its member, b to be able to start its own and, in a sequence, each
// member between them to be omissible. In the sequence (x, y?, z), z may follow x because y can be
// left out.
std::int32_t MkEddData::FollowInMembers(MkEddData* a, MkEddData* b, bool sequence) {
  auto* ca = AsEdd(ChildOnPathTo(a));
  auto* cb = AsEdd(ChildOnPathTo(b));
  std::int32_t ia = ca ? IndexOfChild(ca) : 1;
  std::int32_t ib = cb ? IndexOfChild(cb) : 1;
  bool aAtEnd = a == ca || (ca && ca->IsAtEndWithin(a));
  bool bAtStart = b == cb || (cb && cb->IsAtStartWithin(b));

  // In the sequence (x, y?, z) going from z to x gives ia 3 and ib 1. Unrepeated, that is
  // kNoRepetition; if the group repeats, no member lies after z or before x, so it is allowed.
  // From y to x it is not, because z is needed in between.
  if (sequence && ia > ib) {
    // b's member comes before a's: only a new round of the sequence brings it, across the
    // members after a's and before b's.
    if (!IsRepeatable()) return kNoRepetition;
    for (std::int32_t p = ia + 1; p <= BuiltChildCount(); ++p)
      if (AsEdd(BuiltChildAt(p))->Omissibility(0) != 1) return kNotAllowed;
    for (std::int32_t p = 1; p < ib; ++p)
      if (AsEdd(BuiltChildAt(p))->Omissibility(0) != 1) return kNotAllowed;
    return aAtEnd && bAtStart ? kAllowed : kNotAllowed;
  }
  if (sequence) {
    for (std::int32_t p = ia + 1; p < ib; ++p)
      if (AsEdd(BuiltChildAt(p))->Omissibility(0) != 1) return kNotAllowed;
  }
  // With both in one member, that member must be able to end this group as well as start it, so
  // that one round can close with it and the next open with it.
  if (ca == cb) return IsAtEndWithin(ca) && IsAtStartWithin(ca) ? kAllowed : kNotAllowed;
  return aAtEnd && bAtStart ? kAllowed : kNotAllowed;
}

// A node that is not repeatable itself can come again through a repeatable group above it, if its
// side of that group has only omissible siblings. For x, (x, y?)+ gives kAllowed, (x, y)+ gives
// kNotAllowed, and (x, y) gives kNoRepetition.
std::int32_t MkEddData::CheckRepeat(MkEddData* x) {
  if (!x) return kNoRepetition;
  if (x->IsRepeatable()) return kAllowed;
  std::int32_t answer = kNoRepetition;
  MkEddData* below = x;
  for (MkEddData* p = x->ParentNode(); p; below = p, p = p->ParentNode()) {
    if (p->IsRepeatable()) {
      answer = kNotAllowed;
      if (below->AllBeforeOmissible() && below->AllAfterOmissible()) return kAllowed;
    }
    // The node asked is the limit: its own repetition counts, that of groups above it does not.
    if (p == this) break;
  }
  return answer;
}

// ---- searches by content type -------------------------------------------------------------------

std::int32_t MkEddData::CountsAsType(MkIList* types, std::int32_t mode) {
  if (!types || !types->HasNumber(GetContentType())) return 0;
  // Mode 0 accepts named nodes, 1 unnamed ones and 2 both; with another mode nothing matches.
  switch (mode) {
    case 0:
      return IsNamed() ? 1 : 0;
    case 1:
      return IsNamed() ? 0 : 1;
    case 2:
      return 1;
    default:
      return 0;
  }
}

MkEddData* MkEddData::FindTypeInModel(MkIList* types, std::int32_t mode, std::int32_t throughNamed,
                                      std::int32_t skipSelf, std::int32_t selfFlag) {
  if (CountsAsType(types, mode) && !(skipSelf && selfFlag)) return this;
  // Named elements are closed to the search unless throughNamed is set. The starting node is the
  // exception: with skipSelf its children are searched even if it is named.
  if (!(skipSelf || throughNamed || !IsNamed())) return nullptr;
  return SearchTypeInChildren(1, ChildCount(), types, mode, throughNamed, nullptr);
}

MkEddData* MkEddData::SearchTypeInChildren(std::int32_t first, std::int32_t last, MkIList* types,
                                           std::int32_t mode, std::int32_t throughNamed, MkEddData* skipMember) {
  for (std::int32_t p = first; p <= last; ++p) {
    MkEddData* member = AsEdd(ChildAt(p));
    if (!member || member == skipMember) continue;
    if (MkEddData* hit = member->FindTypeInModel(types, mode, throughNamed, 0, 1)) return hit;
  }
  return nullptr;
}

// Finds the next place after from where a node of the wanted types can stand. The connector of
// from's parent gives the first candidates, and then the search widens group by group up to this
// node. A null from asks for the first match below this node.
MkEddData* MkEddData::NextTypePosition(MkIList* types, std::int32_t mode, MkEddData* from,
                                       std::int32_t allowRepeat, std::int32_t throughNamed) {
  if (!from) return FindTypeInModel(types, mode, throughNamed, 1, 1);
  MkEddData* parent = from->ParentNode();
  if (!parent) return nullptr;

  std::int32_t i = parent->IndexOfChild(from);
  std::int32_t n = parent->ChildCount();
  bool repeat = parent->IsRepeatable() && allowRepeat;
  MkEddData* answer = nullptr;
  switch (parent->m_connector) {
    case MkConnector::kSequence:
      answer = parent->SearchTypeInChildren(i + 1, n, types, mode, throughNamed, nullptr);
      // In a repeatable sequence the next round starts at the first member and runs up to and
      // including from. With from second of three, member 3 is tried first, then members 1 and 2.
      if (!answer && repeat) answer = parent->SearchTypeInChildren(1, i, types, mode, throughNamed, nullptr);
      break;
    case MkConnector::kAllOf:
      answer = parent->SearchTypeInChildren(i + 1, n, types, mode, throughNamed, nullptr);
      // An all-of group may take its members in any order, so those before from are still open.
      // The member from itself is skipped unless the group can repeat.
      if (!answer)
        answer = parent->SearchTypeInChildren(1, i, types, mode, throughNamed, repeat ? nullptr : from);
      break;
    case MkConnector::kChoice:
    case MkConnector::kSingle:
      // A choice offers nothing more in the same round; when it repeats, from itself is preferred
      // over the other members if it matches.
      if (repeat)
        answer = from->CountsAsType(types, mode)
                     ? from
                     : parent->SearchTypeInChildren(1, n, types, mode, throughNamed, nullptr);
      break;
    default:
      break;
  }

  while (!answer && parent && parent != this) {
    MkEddData* inner = parent;
    parent = inner->ParentNode();
    if (!parent) break;
    std::int32_t at = parent->IndexOfChild(inner);
    // A repeatable inner group may be entered again, so the search starts at its own position and
    // not at the one after it.
    std::int32_t start = allowRepeat && inner->IsRepeatable() ? at : at + 1;
    answer = parent->SearchTypeInChildren(start, parent->ChildCount(), types, mode, throughNamed, nullptr);
  }
  return answer;
}

// ---- start and end texts ------------------------------------------------------------------------

void MkEddData::AppendIndent(MkHandle* text, std::int32_t code) {
  // Only the editing view is indented, and only with the option on: two spaces a level, so six at
  // level 3.
  if (code != MkOutputCode::kEditView) return;
  if (!(MkStyleQueries::Installed().GetOptions() & MkStyleQueries::kOptionIndentTags)) return;
  for (std::int32_t i = 0; i < m_level; ++i) text->AppendText(std::string_view("  "));
}

// Builds the start tag for an output code; null when the node gets none, when there is no model or
// when the code is not handled. SGML, XML and the editing view tag named nodes only. HTML takes
// its tag from the model and tags an unnamed node too if contentFlag is set. The caller owns the
// text.
MkHandle* MkEddData::StartText(MkList* attributes, std::int32_t code, std::int32_t contentFlag) {
  if (!m_model) return nullptr;
  bool named = IsNamed() != 0;
  bool empty = GetContentType() == MkContentType::kEmpty;
  std::int32_t close = MkDelimRole::kTagc;
  bool html = false;
  bool make = false;
  MkHandle* name = nullptr;
  switch (code) {
    case MkOutputCode::kSGML:
    case MkOutputCode::kSGMLAlt:
      make = named;
      break;
    case MkOutputCode::kHTML:
      html = true;
      name = m_model->HTMLTagForNode(this);
      make = name && name->IsNotEmpty() && (named || contentFlag);
      break;
    case MkOutputCode::kXML:
    case MkOutputCode::kXMLAlt:
    case MkOutputCode::kEditView:
      make = named;
      // An EMPTY element closes its start tag with the NET delimiter here, as no separate end tag
      // follows it in XML.
      if (empty) close = MkDelimRole::kNet;
      break;
    default:
      return nullptr;
  }

  MkHandle* text = nullptr;
  if (make) {
    if (!html) RefuseNoXMLName(m_definition, code);
    // The attributes first: what XML can not hold in them is refused before anything is made.
    std::unique_ptr<MkHandle> spec;
    try {
      spec.reset(m_model->AttributeSpecText(attributes, code, m_definition));
    } catch (...) {
      // At this point only HTML has made a name, which would leak if the attribute text throws.
      // The other codes clone theirs after that call and have nothing to free.
      MkObject::Delete(name);
      throw;
    }
    if (!html) name = m_definition->CloneName();
    text = new MkHandle("");
    AppendIndent(text, code);
    AppendRole(text, m_model, MkDelimRole::kStago, code);
    text->AppendHandle(name);
    if (spec) text->AppendHandle(spec.get());
    AppendRole(text, m_model, close, code);
  }
  MkObject::Delete(name);

  if (html) {
    if (MkHandle* extra = m_model->HTMLMapElement(this)) {
      if (!text) return extra;  // the extra text alone is the start text
      text->AppendHandle(extra);
      MkObject::Delete(extra);
    }
  }
  return text;
}

// Builds the end tag on the same terms as StartText. An EMPTY element gets none, except in the
// editing view, which shows an end tag for each named node.
MkHandle* MkEddData::EndText(std::int32_t code, std::int32_t contentFlag) {
  if (!m_model) return nullptr;
  bool named = IsNamed() != 0;
  bool empty = GetContentType() == MkContentType::kEmpty;
  bool make = false;
  MkHandle* name = nullptr;
  switch (code) {
    case MkOutputCode::kSGML:
    case MkOutputCode::kSGMLAlt:
    case MkOutputCode::kXML:
    case MkOutputCode::kXMLAlt:
      make = named && !empty;
      if (make) name = m_definition->CloneName();
      break;
    case MkOutputCode::kHTML:
      // Returns before the model makes a tag name, so there is nothing to free.
      if (empty) return nullptr;
      name = m_model->HTMLTagForNode(this);
      make = name && name->IsNotEmpty() && (named || contentFlag);
      break;
    case MkOutputCode::kEditView:
      make = named;
      if (make) name = m_definition->CloneName();
      break;
    default:
      return nullptr;
  }

  MkHandle* text = nullptr;
  if (make) {
    text = new MkHandle("");
    AppendIndent(text, code);
    AppendRole(text, m_model, MkDelimRole::kEtago, code);
    text->AppendHandle(name);
    AppendRole(text, m_model, MkDelimRole::kTagc, code);
  }
  // HTML makes the name before it is known whether a tag is wanted, so it is deleted here even
  // when no text was built.
  MkObject::Delete(name);
  return text;
}
