// The data unit: the node of the document tree. Every element instance of a document is one, and
// so are the containers above the top element and the leaves that hold text, references,
// pictures and markers, which derive from it. A unit knows its kind, the node of the DTD model's
// content-model tree that it instantiates, its attribute values and, between reading and
// binding, the stored path of that node; it places new elements where the content model admits
// them and carries the tree-wide passes down to the leaves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkData.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/document/MkSearchResult.h"
#include "foundation/document/MkStoredPath.h"
#include "kit/core/vpool.h"

class MkAttInst;
class MkAttributeChecker;
class MkAttributeMgr;
class MkDataCompound;
class MkDataItem;
class MkDataText;
class MkEddData;
class MkEddMgr;
class MkElement;
class MkHandle;
class MkIList;
class MkManager;
class MkSharedAttList;
class MkStream;
class MkVControl;
class vinstance;

// Ownership: the children (MkData), the attribute list with its values and the pending path are
// the unit's; the definition belongs to the DTD model and is never deleted by a unit. A unit
// keeps its definition only while the model is unchanged: it is unbound (the definition becomes
// a pending path again) before the model changes, and bound afterwards.
//
// A bound unit has a definition and no pending path; a read or unbound one has a pending path
// and no definition. A unit without a definition has no start or end text, is an element of no
// definition, and the content-model operations find nothing to do on it.
//
// Positions among the children are 1-based. Operations that make units for other units (the
// parent's, a sibling's) answer null when there is nothing to make them in.
class MkDataDSU : public MkData {
  VK_DECLARE_CLASS(MkDataDSU)
 public:
  // Modes of InsertByDefinition: where the model allows, reusing the first unit on the way; in
  // front of the existing element children; after them.
  static constexpr std::int32_t kPlaceByModel = 100;
  static constexpr std::int32_t kPlaceAtFront = 101;
  static constexpr std::int32_t kPlaceAtEnd = 102;
  // Flags of the placement: an empty unit of the target (or an empty choice-group unit holding
  // one element) may be taken; a split moves the children after the split point along.
  static constexpr std::int32_t kFlagTakeEmpty = 4;
  static constexpr std::int32_t kFlagMoveFollowing = 8;
  // The position CanPlaceBetween gives a missing next definition.
  static constexpr std::int32_t kAfterLastMember = 32000;
  // Sent to a unit's views by the removals that tell them: the unit is about to be deleted.
  static constexpr std::int32_t kCmdUnitGoing = 1919;

  // For the factory, which then runs Init; the kind comes with Read.
  MkDataDSU() = default;
  // The unit is not added to the parent's children: the caller places it. The definition gives
  // a new unit its empty text item or marker (SetDefinition). Subclasses that refuse or adjust
  // kinds or definitions apply theirs again in their own constructors.
  MkDataDSU(std::int16_t kind, MkEddData* definition, MkData* parent);

  // No definition, attributes or pending path; kind 0.
  void Init() override;
  // The attribute list with its values and the pending path, then MkData's; every watch of the
  // unit reports it gone.
  void Destroy() override;
  // A watch that tells whether the unit is still there when a holder of its address comes back
  // to it (a window that follows a unit): a new unit may be made at the address of one that went.
  // The tokens of watched units are kept apart, not in every unit, as few are watched.
  MkLifeWatch Watch() const;
  std::int16_t GetClassId() const override;
  // CloneUnit: the object-level copy of a unit is deep.
  MkBasicData* Clone() override;
  // After MkData's fields: int16 kind; int16 step count and the int16 steps of the definition's
  // path (0 alone without one); int16 attribute count and each value as an object.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // Each child, first to last.
  void CheckBeforeGenerate(std::int32_t command, MkManager* doc) override;
  void SaveReferenced(std::int32_t command, MkManager* doc) override;
  // Each child, first to last; the last child's answer, 0 without children.
  std::intptr_t TreeQuery() override;
  // MkData's, then the change is counted here.
  void RemoveChild(MkData* child) override;

  // ---- output: the walk that writes a tree as SGML, XML, HTML, plain text and the rest ----
  // For an element unit the start text of its definition for the code (on a line of its own
  // unless the element stands in an inclusion group), the children, then the end text; the
  // other units write their children. The code, the stream and the other two arguments pass to
  // every child unchanged. TeX (3123) is GenerateTeX's alone. For XML, what XML can not hold
  // (MkOutputEscapes::Unwritable) is raised again naming the innermost element that holds it.
  void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;
  // The SGML text of the unit and its subtree (code 3009) without line breaks.
  void WriteText(MkStream& stream) override;
  // The TeX output of the unit and its subtree, from the installed TeX map (MkTeXWriter).
  void GenerateTeX(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) override;

  // The slots the unit adds, in this order; the structural editing, output and query families
  // add the rest of theirs in sections of their own below.

  // Takes the other unit's children in by the model (one unit of each member that does not
  // repeat; the others keep their order) and deletes it; answers this unit. A unit this unit
  // lies in is refused.
  virtual MkDataDSU* MergeFrom(MkDataDSU* other);
  // InsertByDefinition (definition, fill, 100, flags) on EnclosingElement.
  virtual MkDataDSU* InsertInEnclosingElement(MkEddData* definition, std::int32_t fill, std::int32_t flags);
  // Appends a marker item in its first state (kind 2017, code 89).
  virtual void AppendNewItem2017();
  virtual MkDataDSU* ParentNewElementChild(MkEddData* definition, std::int32_t fill);
  virtual void Reserved(std::intptr_t argument);
  // A new unit of this unit's definition just before (after) it in the parent: kind 2002 for an
  // included element, else 2000; units of other kinds than 2000 to 2003 answer null.
  virtual MkDataDSU* NewSiblingElementBefore(std::int32_t fill);
  virtual MkDataDSU* NewSiblingElementAfter(std::int32_t fill);
  virtual MkDataDSU* NewElementChildAt(MkEddData* definition, std::int32_t fill, std::int32_t position);
  // A unit of a member of this unit's definition, after the run of units of that member; null
  // for a definition that is not a member. Either way the unit keeps a text item when its
  // definition allows text.
  virtual MkDataDSU* NewElementChild(MkEddData* definition, std::int32_t fill);
  virtual MkDataDSU* NewElementChildVia(MkEddData* target, std::int32_t fill, std::int32_t position,
                                        std::int32_t flags);
  // This unit when it is of the target; else down the model, reusing the unit of a member on
  // the way when that member does not repeat.
  virtual MkDataDSU* DescendToDefinition(MkEddData* target, std::int32_t fill, std::int32_t flags);
  virtual MkDataDSU* NewIncludedElementAt(MkEddData* definition, std::int32_t fill, std::int32_t position);
  // The parser's way for an element that only an inclusion exception admits: appended, and
  // followed by an empty text when this unit's definition allows text.
  virtual MkDataDSU* AppendIncludedElement(MkEddData* definition, std::int32_t fill);
  // A new empty compound text wrapped in a text item and appended.
  virtual void AppendEmptyText();
  // Appends a marker item in its second state (kind 2013, code 98).
  virtual void AppendNewItem2013();
  virtual void AppendUnit(MkDataDSU* unit);
  // At InsertIndexForDefinition of the unit's definition: 1, or 0 when it was not placed (the
  // unit then stays the caller's).
  virtual std::int32_t InsertChildInModelOrder(MkDataDSU* unit);
  // Puts the unit in as a child at the position, in new units for the groups on the way down to
  // its definition when that stands deeper in this unit's model; false, and the unit still the
  // caller's, when its definition is not in the model here.
  bool InsertChildVia(std::int32_t position, MkDataDSU* unit);
  // Depth first, the first (last) leaf that holds text.
  virtual MkDataDSU* FirstTextItem();
  virtual MkDataDSU* LastTextItem();
  // May an element of the definition stand after (before) the child?
  virtual bool CanPlaceAfter(MkDataDSU* child, MkEddData* definition);
  // May an element of `definition` stand between units of `previous` and `next` (either may
  // be null)?
  virtual bool CanPlaceBetween(MkEddData* previous, MkEddData* next, MkEddData* definition);
  virtual bool CanPlaceBefore(MkDataDSU* child, MkEddData* definition);
  // For an EMPTY element: its marker put into the state (made when missing); true. False and
  // nothing done for any other content type.
  virtual bool EnsureItemChild(std::int32_t state);
  // A deep copy with the same kind, definition, attribute values and children; no parent, no
  // pending path, no views.
  virtual MkDataDSU* CloneUnit();
  // No two text items stay neighbours: each merges into the one before it.
  virtual void JoinAdjacentText();
  // Some child has content (a leaf answers for its data).
  virtual bool HasContent();
  // The definition at the pending path (the root for none), then each child.
  virtual void BindDefinitions(MkEddMgr* manager);
  // What BindDefinitions does for this unit alone, without its children.
  virtual void BindOwnDefinition(MkEddMgr* manager);
  // BindOwnDefinition for a unit whose children are bound apart; children that binding made
  // (an empty text, a marker) are bound here, as the walk down would have bound them.
  void BindReadUnit(MkEddMgr* manager);
  // Asks ahead for what binding reads besides the unit itself: a unit's child list.
  virtual void PrefetchForBinding() {
    if (m_children) __builtin_prefetch(m_children.get());
  }
  // Children of kinds 2005, 2001 and 2003; of kind 2000; element units of the definition.
  virtual std::int32_t CountContentItems();
  // CountContentItems() > 0, stopping at the first.
  virtual bool HasContentItems();
  virtual std::int32_t CountElementChildren();
  virtual std::int32_t CountChildrenOf(MkEddData* definition);
  // An element unit without attribute list gets its element's default values.
  virtual void CreateDefaultAttributes();
  // The same for a unit the parser opens: each attribute starts as a tag that leaves it out
  // has it (MkAttListSet::OmittedInstances), so nothing stands in for a value the file lacks.
  void CreateParsedAttributes();
  // A new element unit (kind 2000, respectively 2002) at the position, given its default
  // attributes and, with `fill`, its required members. A unit without children list places it
  // first. Null, and nothing made, for a position outside 1 to count + 1.
  virtual MkDataDSU* NewElementChildAtIndex(std::int32_t position, MkEddData* definition, std::int32_t fill);
  virtual MkDataDSU* NewIncludedElementAtIndex(std::int32_t position, MkEddData* definition,
                                               std::int32_t fill);
  // The view control of the unit for the owner and key: the one made before, else a new unit
  // view controller; none while the interface floor has registered none.
  virtual MkVControl* CreateViewController(std::intptr_t id, std::intptr_t key, vinstance* container,
                                           MkVControl* parent, MkVControl* owner);
  // Each child's ReturnTextPieces.
  virtual void ReturnAllTextPieces();
  // Kind 2000.
  virtual bool IsPlainElement();
  // Kind 2000 or 2002 with that (non-null) definition.
  virtual bool IsElementOf(MkEddData* definition);
  // The member a new element after the child would be of.
  virtual MkEddData* DefinitionAfter(MkDataDSU* child);
  // The element unit of the target, found or made below this unit by the model; null when the
  // target cannot be placed. `mode` is 100, 101 or 102; `flags` holds 4 and 8.
  virtual MkDataDSU* InsertByDefinition(MkEddData* target, std::int32_t fill, std::int32_t mode,
                                        std::int32_t flags);
  // No hit.
  virtual MkSearchResult NoPosition(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                    std::intptr_t fourth);
  // FindTextInChildren for a unit; leaves search their own text.
  virtual MkSearchResult FindText(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                  std::intptr_t fourth);
  // The first hit among the children's FindText, in order.
  virtual MkSearchResult FindTextInChildren(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                            std::intptr_t fourth);
  // The position of the first unit of the definition, else NewChildIndex.
  virtual std::int32_t ChildIndexForDefinition(MkEddData* definition);
  // After the run of units of the definition and the leaves and included elements that follow
  // it, before the next element unit of another definition.
  virtual std::int32_t InsertIndexForDefinition(MkEddData* definition);
  // An element unit whose definition allows text (also XML mixed content) and that has no
  // children gets an empty text.
  virtual void EnsureTextChild();
  // A unit of each required member that has none (an or-group: of its first required member
  // whose own required content holds no required reference to an ID, which a new element could
  // fill only with a stand-in naming none; else of its first required member); nothing through
  // a recursive member, nothing for text content.
  virtual void FillRequiredChildren();
  // The required members of an and-group that have no unit.
  virtual void FillAndGroup();
  // The unit's own list of attribute values, to change as well as to read: a unit that reads
  // the values its element's units share gets a copy of its own first.
  virtual MkList* GetAttributes();
  // The values to read only: they may be shared with other units of the element.
  MkList* ReadAttributes() const {
    MkList* own = OwnAttributes();
    return own ? own : SharedAttributes();
  }
  // The sibling after (before) the child; with `sameDefinition` only when it is an element unit
  // of the child's definition; with `skipNonElements` passing over what is not of kind 2000.
  virtual MkDataDSU* NextUnit(MkDataDSU* child, std::int32_t sameDefinition, std::int32_t skipNonElements);
  virtual MkDataDSU* PreviousUnit(MkDataDSU* child, std::int32_t sameDefinition,
                                  std::int32_t skipNonElements);
  // The first element definition (GetElementDefinition) among the siblings after the child.
  virtual MkEddData* NextElementDefinition(MkDataDSU* child, std::int32_t flag);
  // The first model definition (GetModelDefinition) among the siblings before it, nearest first.
  virtual MkEddData* PreviousElementDefinition(MkDataDSU* child, std::int32_t flag);
  // The child that is the unit or has it below; null when the unit is not below.
  virtual MkDataDSU* ChildContaining(MkDataDSU* unit);
  // This unit when IsElementOf (definition), else null.
  virtual MkDataDSU* MatchDefinition(MkEddData* definition);
  virtual std::int16_t GetKind();
  virtual MkEddData* GetDefinition();
  // The definition's element name, not a copy; null without one.
  virtual MkHandle* GetElementName();
  // The nearest ancestor whose definition is a named element.
  virtual MkDataDSU* EnclosingElement();
  // The text of the first (last) text item child.
  virtual MkDataText* FirstTextData();
  // The definition for kinds 2000 and 2002; the argument is for the containers.
  virtual MkEddData* GetElementDefinition(std::int32_t argument);
  // The data of the first child of kind 2001 or 2003.
  virtual MkSharedData* FirstRefData();
  // The first child of kind 2013 or 2017.
  virtual MkDataDSU* FindItemChild();
  // The data of the first child of kind 2004.
  virtual MkSharedData* Kind2004Data();
  virtual MkDataText* LastTextData();
  // The definition for kind 2000, and for kind 2002 only when the flag is 0.
  virtual MkEddData* GetModelDefinition(std::int32_t flag);
  // The elements an inclusion exception admits here (the parent's): a new definition list the
  // caller owns, or null.
  virtual MkIList* ParentIncludedDefinitions();
  virtual MkIList* IncludedDefinitions();
  // The elements the user may insert after (before) this unit, or after (before) a child: new
  // definition lists the caller owns, null rather than empty. Just after (before) this unit is
  // beside it in its parent and, where it ends (begins) a group, beside the group, up to the
  // enclosing element.
  virtual MkIList* InsertableAfterThis();
  virtual MkIList* InsertableAfter(MkDataDSU* child);
  virtual MkIList* InsertableBeforeThis();
  virtual MkIList* InsertableBefore(MkDataDSU* child);
  MkIList* InsertableBesideThis(bool after);
  // Where an element of the definition goes just after (before) this unit: the lowest of those
  // units that admits it there, with `beside` its child the element goes after (before); null
  // when none does.
  MkDataDSU* PlaceBesideThis(MkEddData* definition, bool after, MkDataDSU** beside);
  // The parent's PreviousUnit (this, 1, 0) and NextUnit (this, 1, 0).
  virtual MkDataDSU* PreviousInParent();
  virtual MkDataDSU* NextInParent();
  // The first (last) child that is an element unit of the definition.
  virtual MkDataDSU* FindChildUnitFor(MkEddData* definition);
  virtual MkDataDSU* FindLastChildUnitFor(MkEddData* definition);
  // The first client made for the owner (and with the key).
  virtual MkVControl* FindView(MkVControl* owner);
  virtual MkVControl* FindViewFor(MkVControl* owner, std::intptr_t key);
  // Makes the children list when missing; inserts the unit at the position, which becomes its
  // parent, and counts the change: 1. A position outside 1 to count + 1 changes nothing: 0.
  virtual std::int32_t InsertChildAt(std::int32_t position, MkDataDSU* unit);
  // False: the leaves answer true.
  virtual bool IsItem();
  // The content flag of the start and end texts: the first non-zero answer of the children of
  // kinds 2005, 2001, 2003 and 2013.
  virtual std::int32_t FirstItemContent();
  // Where a new unit of the definition goes by this unit's connector.
  virtual std::int32_t NewChildIndex(MkEddData* definition);
  // New leaves with this unit as parent, not placed: a reference item (kind 2001 for code 92,
  // else 2003) and a text item (code 91); the data passes to the leaf.
  virtual MkDataItem* NewRefItem(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data);
  virtual MkDataItem* NewTextItem(MkOwner<MkDataText, MkEnd::DeleteSelf> text);
  // Whether the kind is in a kind list (ending with 0; 4002 any element kind, 777 any kind).
  virtual bool MatchesKind(const std::int16_t* kinds);
  // Each child, from the last to the first: texts drop record ends next to elements.
  virtual void TrimTextPass();
  // The same for a child of a unit, standing between the units `before` and `after` there
  // (null at an edge or next to a child that is no unit): the parent's pass knows them.
  virtual void TrimTextBetween(MkDataDSU* before, MkDataDSU* after);
  // Each child; the number of references renamed.
  virtual std::int32_t RenameEntityReferences(MkHandle* oldName, MkHandle* newName);
  // Each child; the number of replacements.
  virtual std::int32_t ReplaceAllText(MkHandle* find, MkHandle* replacement, std::intptr_t third,
                                      std::intptr_t fourth);
  // The definition becomes a pending path again, in the whole subtree.
  virtual void UnbindDefinitions();
  // One held before goes with its values.
  virtual void SetAttributes(MkOwner<MkList, MkEnd::WithObjects> attributes);
  virtual void SetKind(std::int16_t kind);
  // Stores the definition; a definition that allows text gives a unit without content items an
  // empty text, an EMPTY one gives it its marker, one with members an empty children list.
  virtual void SetDefinition(MkEddData* definition);
  // Whether the required members before the child (all, without one) are present; an
  // anonymous mixed group that is missing is made. A file-reference child excuses what is
  // missing: its file may hold it.
  virtual bool CheckContentModel(MkDataDSU* child);
  // Nothing here: the text items hand back the pieces their compound texts show.
  virtual void ReturnTextPieces();
  // The children from the child on (after it unless inclusive) move into the target, placed by
  // the target's model but never ahead of one moved before them, leaves after them; they lose
  // their views. Nothing moves into a unit among the moved ones.
  virtual void MoveChildrenAfter(MkDataDSU* target, MkDataDSU* child, std::int32_t inclusive);
  // Splits the ancestor (which lies above this unit) after this unit's branch: a new unit of
  // the ancestor's definition follows it, holding a new chain of units down to this unit's
  // definition; with flag 8 the children after the split point move along. Answers the new
  // part, or null when the ancestor cannot be repeated in its parent.
  virtual MkDataDSU* SplitAncestorAt(MkDataDSU* ancestor, std::int32_t before, std::int32_t fill,
                                     std::int32_t flags);
  // The nearest ancestor whose definition repeats (and, with `namedOnly`, is named).
  MkDataDSU* RepeatableAncestor(std::int32_t namedOnly);
  // SplitAncestorAt at the nearest repeatable (and, with `namedOnly`, named) ancestor.
  virtual MkDataDSU* SplitAtRepeatable(std::int32_t before, std::int32_t namedOnly, std::int32_t fill,
                                       std::int32_t flags);

  // ---- structural editing -------------------------------------------------------------------
  // A text or reference handed to an operation that makes its leaf passes to the leaf; when
  // the leaf cannot be placed (a position outside 1 to count + 1) it is deleted with it. A unit
  // that InsertChildAt does not place stays the caller's.

  // Into the parent just before (after) this unit; nothing without a parent.
  virtual void InsertBefore(MkDataDSU* unit);
  virtual void InsertAfter(MkDataDSU* unit);
  // Appends a reference item, and an empty text after it when the definition allows text.
  virtual void AppendRefItem(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data);
  virtual void InsertRefItemAt(std::int32_t itemCode, MkSharedData* data, std::int32_t position);
  virtual void AppendText(MkDataText* text);
  virtual void InsertTextAt(MkDataText* text, std::int32_t position);
  // Removes the children that have no content and may go, from the last to the first, except
  // the one that holds the unit.
  virtual void RemoveEmptyChildrenExcept(MkDataDSU* unit);
  // RemoveAndRepair (this unit) on the parent while depth is above 0.
  virtual void ParentRemoveEmpty(std::int32_t depth, std::intptr_t argument);
  // Merges the child into the unit of its definition before (after) it, also across the
  // boundary into the previous (next) repeat of this unit: an anonymous group's units only
  // while they hold fewer than two element children together. The unit that remains, or null.
  virtual MkDataDSU* JoinWithPrevious(MkDataDSU* child);
  virtual MkDataDSU* JoinWithNext(MkDataDSU* child);
  virtual MkDataDSU* ParentJoinPrevious();
  virtual MkDataDSU* ParentJoinNext();
  // Deletes the unit with its attributes, its subtree and the views of its subtree, after it
  // left its parent. Nothing may touch the unit afterwards.
  virtual void Remove();
  // Remove, after command 1919 to every view of the unit not made for the owner (but the view).
  virtual void RemoveNotifyingOthers(MkVControl* owner);
  virtual void RemoveNotifying(MkVControl* view);
  // Removes the unit when it has no content; answers whether it has content.
  virtual bool RemoveIfEmpty();
  // Neither content nor a text item, nor the last unit of a required member, nor an element
  // that may not vanish (MayVanishWhenEmpty).
  virtual bool IsRemovable(MkDataDSU* child);
  // Whether the unit may go when it is left empty: a group, or an element an edit of this
  // session made (not one read from a file) that was given no attribute since. An element read
  // stays, empty or not, as the file had it.
  bool MayVanishWhenEmpty() const;
  // Made by an edit of this session; a copy is as its original.
  bool IsMadeHere() const { return m_madeHere; }
  void SetMadeHere(bool made) { m_madeHere = made; }
  // Removes the child when it may go and has no content, keeps this unit's text item and
  // and-group members, and offers this unit, once empty, to its parent up to depth - 1 levels
  // further up. This unit may be deleted by it.
  virtual void RemoveAndRepair(MkDataDSU* child, std::int32_t depth, std::intptr_t argument);
  // The text splits: the text before the position stays in the text item, what is inserted
  // follows it, the rest of the text follows in a new text item. Null when the text item is
  // not this unit's child (nothing changes then).
  virtual MkDataDSU* SplitTextInsert(MkDataDSU* unit, MkDataDSU* textItem, std::int32_t position);
  // A new element unit of the definition (with the units on the way to it) right after the
  // text item.
  virtual MkDataDSU* SplitTextInsertNew(MkEddData* definition, MkDataDSU* textItem, std::int32_t position);
  // A new included element of the definition that takes the `length` characters after the
  // position.
  virtual MkDataDSU* SplitTextWrap(MkEddData* definition, MkDataDSU* textItem, std::int32_t position,
                                   std::int32_t length);
  // A reference item at the position of a text; before any other unit, followed by an empty
  // text item.
  virtual void SplitTextInsertRef(std::int32_t itemCode, MkSharedData* data, MkDataDSU* unit,
                                  std::int32_t position);
  // The children before the child move into the target, as in MoveChildrenAfter.
  virtual void MoveChildrenBefore(MkDataDSU* target, MkDataDSU* child);
  // What follows a cursor in the text (a text of one of this unit's leaves) moves into the
  // unit: the children after the text's item, and the text after the position, which goes in
  // front of the unit's first text.
  virtual void SplitAtTextInto(MkDataDSU* unit, MkDataText* text, std::int32_t position);

  // ---- queries, attributes, checks, search ---------------------------------------------------

  // Last in document order in the subtree (this unit included) matching the kinds; without
  // `enterElements` named element units are not searched into, unless the unit is the top of
  // the search (`isTop`).
  virtual MkDataDSU* FindDeep(const std::int16_t* kinds, std::int32_t enterElements, std::int32_t isTop);
  virtual MkDataDSU* FindDeepFrom(const std::int16_t* kinds, std::int32_t enterElements);
  virtual MkDataDSU* FindDeepAll(const std::int16_t* kinds);
  // As FindDeep, but without `enterElements` no named element unit is searched into, the top
  // one included.
  virtual MkDataDSU* FindDeepAlt(const std::int16_t* kinds, std::int32_t enterElements, std::int32_t isTop);
  virtual MkDataDSU* FindDeepAltFrom(const std::int16_t* kinds, std::int32_t enterElements);
  virtual MkDataDSU* FindDeepAltAll(const std::int16_t* kinds);
  // The unit is this unit or one of its ancestors.
  virtual bool IsInside(MkDataDSU* unit);
  // No hit, for the arguments of FindTextFrom.
  virtual MkSearchResult NoPosition2(MkHandle* text, MkDataText* from, std::int32_t start,
                                     std::int32_t intoReferences, std::intptr_t tag, std::intptr_t fifth);
  // From the position in `from` (a text of a leaf below this unit) on, then in what follows
  // that leaf inside this unit; without `from` in all the children. No hit when `from` is not
  // below this unit.
  virtual MkSearchResult FindTextFrom(MkHandle* text, MkDataText* from, std::int32_t start,
                                      std::int32_t intoReferences, std::intptr_t tag, std::intptr_t fifth);
  // FindText on the children after the child (all of them for null); no hit for a unit that
  // is not a child.
  virtual MkSearchResult FindTextInChildrenAfter(MkHandle* text, MkDataDSU* child,
                                                 std::int32_t intoReferences, std::intptr_t tag,
                                                 std::intptr_t fourth);
  // The first child whose definition it is, whatever its kind.
  virtual MkDataDSU* FindChildByDefinition(MkEddData* definition);
  // The first attribute value of the index, the unit's own to change; of an ID attribute. A
  // unit that reads the values its element's units share gets a list of its own that borrows
  // the others until they are changed.
  virtual MkAttInst* FindAttribute(std::uint16_t index);
  // The same, looked for first at the 1-based position `near`. For the parse, whose units hold
  // one value per definition of the element in the definitions' order (so the value there is
  // the first of its index): a tag's thousands of values are found each without a pass.
  MkAttInst* FindAttributeNear(std::uint16_t index, std::int32_t near);
  virtual MkAttInst* FindIdAttribute();
  // A copy of the value of the first attribute of that name (exact text); with `expected`, only
  // when that value is the expected one. Null without such an attribute, or when it has no
  // value.
  virtual std::unique_ptr<std::string> GetAttributeValue(std::string_view name,
                                                         const std::string* expected = nullptr);
  // FindByPath from the enclosing element along the definition's path from that element's.
  virtual MkDataDSU* ApplyPath(MkEddData* definition);
  // The unit at the path of member positions below this unit (-19000 steps into the inclusion
  // group); this unit for an empty path. The path is left as it was. `definition` is passed
  // down unchanged.
  virtual MkDataDSU* FindByPath(MkEddData* definition, MkIList* path);
  // The first unit whose ID attribute has the value (this unit, 0, 0, tag), depth first.
  virtual MkSearchResult FindByIdValue(const MkHandle* value, std::intptr_t tag);
  // The first unit, depth first (parents before children), whose IDREF and IDREFS (ENTITY and
  // ENTITIES) values fail the checker's tests; the failing value is appended to the reporter.
  virtual MkSearchResult CheckIdrefsDeep(MkAttributeChecker* checker, std::intptr_t tag, MkHandle* reporter);
  virtual MkSearchResult CheckEntityAttributesDeep(MkAttributeChecker* checker, std::intptr_t tag,
                                                   MkHandle* reporter);
  // The definition's element id; 777 without definition.
  virtual std::int32_t GetElementId();
  // EnclosingElementOf (unit), else the unit itself.
  virtual MkDataDSU* EnclosingElementOrSelf(MkDataDSU* unit);
  // From the unit up to this unit (excluded): the highest named element unit on the way.
  virtual MkDataDSU* EnclosingElementOf(MkDataDSU* unit);
  // The nearest ancestor whose definition is a named element or allows text.
  virtual MkDataDSU* EnclosingTextElement();
  // The first (last) child of the kind.
  virtual MkDataDSU* FindChildOfKind(std::int16_t kind);
  virtual MkDataDSU* FindLastChildOfKind(std::int16_t kind);
  // The last named element unit of the kind, descending through the last units of anonymous
  // groups: the element still open at the end.
  virtual MkDataDSU* LastElementChild(std::int16_t kind);
  virtual MkDataDSU* ParentFindChildUnit(MkEddData* definition);
  // The definition's colour code of its content type; 9999 without definition.
  virtual std::int32_t GetContentColour();
  // A leaf whose parent is this unit.
  virtual bool IsOwnItem(MkDataDSU* unit);
  // As FindByPath, making the first unit of each member on the way when there is none. Null
  // when a unit cannot be made.
  virtual MkDataDSU* LocateByPath(MkEddData* definition, MkIList* path, std::int32_t fill);
  // The checker's tests of the ENTITY and ENTITIES (IDREF and IDREFS) values in order; at the
  // first failure its value is appended to the reporter: false.
  virtual bool CheckEntityAttributes(MkAttributeChecker* checker, MkHandle* reporter);
  virtual bool CheckIdrefAttributes(MkAttributeChecker* checker, MkHandle* reporter);
  // In the subtree, every element unit of the element gets the manager's default list; the
  // values it held for definitions the element still has are kept.
  virtual void RebuildAttributes(MkAttributeMgr* manager, MkElement* element);
  // The attribute values and the list are deleted.
  virtual void DeleteAttributes();

  // While one lives on the thread, the new IDs of units are not checked against the IDs their
  // document holds. The check walks the whole document for every unit that gets an ID: a parse,
  // which makes units by the thousand in a document that is not complete yet, pauses it.
  class IdCheckPause {
   public:
    IdCheckPause();
    ~IdCheckPause();
    IdCheckPause(const IdCheckPause&) = delete;
    IdCheckPause& operator=(const IdCheckPause&) = delete;
  };

 protected:
  // The parent when it is a unit.
  MkDataDSU* ParentUnit();
  MkDataDSU* ChildUnitAt(std::int32_t position);
  // Makes the children list when missing.
  void EnsureChildList();
  // The stored path of the definition while the unit is not bound; none otherwise.
  const MkStoredPath& GetPendingPath() const;
  // The path to set: made present by Make or Take; ClearPendingPath leaves none.
  MkStoredPath& PendingPathToSet();
  void ClearPendingPath();
  // Read's work; without `keepPath` the stored path is read past and none is kept, and the
  // unit children read are not recorded for binding (an item has no definition to bind).
  void ReadUnit(MkStream& stream, bool keepPath);
  // The unit's own list of attribute values (null without one), as it is: it may hold
  // borrowed values beside its own (BorrowedAttributes).
  MkList* OwnAttributes() const { return m_seldom ? m_seldom->attributes.get() : nullptr; }
  // The unit's own list becomes this one (none for null); the one it had is deleted.
  void SetOwnAttributes(MkOwner<MkList, MkEnd::WithObjects> attributes);

  // What few units have (a list of attribute values of their own, the path of a definition
  // that is not bound), in a block of the pool made when it is first needed and let go when
  // it holds neither: most units of a parse are texts and elements without either, and so a
  // block of the pool smaller.
  struct Seldom {
    MkOwner<MkList, MkEnd::WithObjects> attributes;
    MkStoredPath pendingPath;
    static void* operator new(std::size_t size) { return vpool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { vpool::Free(block, size); }
  };
  // In this order the 16-bit fields end the unit and a subclass's first field takes the padding
  // after them: an item is a block of the pool smaller.
  std::unique_ptr<Seldom> m_seldom;
  // Without a list of its own, the values the element's units share; one use held.
  MkSharedAttList* m_sharedAttributes = nullptr;
  MkEddData* m_definition = nullptr;  // not owned: the DTD model's
  std::int16_t m_kind = 0;
  bool m_madeHere = false;  // never stored: what is read was not made here

 private:
  MkList* SharedAttributes() const;
  // While m_sharedAttributes is held beside an own list, the unit's list may hold instances
  // of the shared list (marked shared), which stay that list's: a start tag that gives one
  // value of an element's twenty copies only that one.
  MkList* BorrowedAttributes();
  // The value at the position, put in place of a borrowed one first: the unit's own.
  MkAttInst* OwnAttributeAt(std::int32_t position);
  // The shared values are let go of, and the unit's own list with them.
  void ClearAttributes();
  // The block of seldom used fields goes when it holds nothing.
  void LetSeldomGoWhenEmpty();
  // BindDefinitions of each unit child.
  void BindChildren(MkEddMgr* manager);
  // NewElementChildAtIndex for either element kind.
  MkDataDSU* NewUnitAtIndex(std::int16_t kind, std::int32_t position, MkEddData* definition,
                            std::int32_t fill);
  // What a placement falls back on when this unit cannot take the target: a repeat of this
  // unit, or a split of the nearest repeatable ancestor. Null, and nothing made, when the same
  // fallback for the same target is already under way further up: it would only repeat itself.
  // Both then place the target in the unit made, with `placeFill` for the split.
  MkDataDSU* RepeatFor(MkEddData* target, bool before, std::int32_t fill, std::int32_t flags);
  MkDataDSU* SplitFor(MkEddData* target, bool before, std::int32_t fill, std::int32_t flags,
                      std::int32_t placeFill);
  // NextUnit (direction 1) and PreviousUnit (-1) from the child at the position.
  MkDataDSU* NeighbourUnit(std::int32_t position, std::int32_t direction, std::int32_t sameDefinition,
                           std::int32_t skipNonElements);
  // Counts for the fills: element children under an or-group, else the units of the member.
  std::int32_t CountForMember(MkEddData* member);
  MkIList* Insertable(MkDataDSU* child, bool after);
  // CanPlaceAfter (`after`) and CanPlaceBefore: the child's own definition stands in for the
  // neighbour on that side.
  bool CanPlaceBeside(MkDataDSU* child, MkEddData* definition, bool after);
  // A new empty compound text for a text item of this unit.
  MkDataCompound* NewEmptyText();
  // Places a unit taken from elsewhere (its views gone): by this unit's model, but never before
  // `previous`, the unit placed just before it in the same run; a leaf right after `previous`,
  // or at the end. The run keeps its order.
  void PlaceMovedChild(MkDataDSU* moved, MkDataDSU* previous);
  // The children from the position to the end move into the target.
  void MoveChildrenFrom(std::int32_t position, MkDataDSU* target);
  // The tree's top unit asked whether a unit has the ID.
  bool IdInUse(std::string_view value);
  // The checks of the attribute values by declared value, and their deep form.
  bool CheckAttributes(MkAttributeChecker* checker, MkHandle* reporter, bool idrefs);
  MkSearchResult CheckDeep(MkAttributeChecker* checker, std::intptr_t tag, MkHandle* reporter, bool idrefs);
  // FindByPath and LocateByPath (with `make`).
  MkDataDSU* FollowPath(MkEddData* definition, MkIList* path, bool make, std::int32_t fill);
};
