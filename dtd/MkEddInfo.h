// The element-definition data of one document: everything the system knows about its DTD in
// one persistent object. It owns the element set, the entity sets, the attribute lists, the
// document syntax and the notations, builds the definition tree from the root element, keeps
// name indexes of the elements, widens content models for documents without a DTD, and answers
// the questions the document tree, the parser and the DTD editor ask of the DTD.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkAttListSet;
class MkBasicData;
class MkDocEntSet;
class MkNotationSet;
class MkShortRefSet;
class MkDocSyntax;
class MkDTDText;
class MkEddData;
class MkEddInfoSource;
class MkEddTree;
class MkElement;
class MkEntityListMgr;
class MkExceptionSet;
class MkHandle;
class MkIList;
class MkList;
class MkManager;
class MkStream;
class MkTopLevel;
class MkVControl;

// Ownership: the document type name and text, the source record, the top level, the name
// indexes (entries only: the elements are the element set's), the element match data and every
// member below is the model's; replacing a member releases the one held before (shared data
// through DeleteSelf). The name override is not owned. A definition tree that BuildTree
// replaces stays alive until the model goes, so document units still bound to its nodes never
// reach freed nodes; replacing the element set drops every tree (units unbind before the DTD
// changes). Stored: the twelve objects of Write; the override, the trees, the indexes, the match
// data and the name column width are not.
class MkEddInfo : public MkSharedData {
  VK_DECLARE_CLASS(MkEddInfo)
 public:
  // Name column width before the first tree, and its parts: 15 + 9 per character of the
  // longest element name, counting at least 8 characters.
  static constexpr std::int32_t kInitialColumnWidth = 80;
  static constexpr std::int32_t kColumnBase = 15;
  static constexpr std::int32_t kColumnPerChar = 9;
  static constexpr std::int32_t kColumnMinChars = 8;

  // For the factory, which then runs Init (no owner).
  MkEddInfo();
  // Init included; the owner then records the model as its key (a document: its DTD model).
  explicit MkEddInfo(MkSharedData* owner);

  // No names; a new source record, DTD texts, element set, entity sets and top level; no tree,
  // indexes, match data, attribute lists, syntax, notations or auxiliary objects; name column
  // width 80.
  void Init() override;
  // Tells the hook first (below), then lets its parts go.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // Told of every model as it goes, before its parts do: the registry of loaded models (the
  // file manager's, above the model) must never hand out one that is gone. None by default.
  using GoneHook = void (*)(MkEddInfo* model);
  static void SetGoneHook(GoneHook hook);
  // After the shared-data part: document type name, source record, top level, DTD texts,
  // element set, document entity sets, document syntax, attribute-list set, notation set,
  // auxiliary object, document type text, auxiliary value, each as an object. Reading then
  // builds the tree, and the top level finds its node again by its stored path.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The slots the model adds, in this order.
  // Nothing unless IsModelComplete: then the name column width, the document type name when
  // there is none (a copy of the root's), a new tree with the root and its first level, the top
  // level bound (the root when it finds no node), and the element match data.
  virtual void BuildTree();
  virtual MkElement* ElementByName(const MkHandle* name);
  // When no use is left (and the model lives on the heap), it deletes itself.
  virtual void ReleaseIfUnused();
  // Whether the model is still there for a holder of units bound to it (a clipboard store): its
  // definitions go with it.
  MkLifeWatch Watch() const { return m_life.Watch(); }
  // The prolog of a generation command and its closing text, new handles the caller owns; null
  // for a command without one. `flag`: the document's entity set has declarations of its own,
  // which the caller writes between the two (the internal subset then stays open for them).
  virtual MkHandle* WriteDTDTrailer(std::int32_t flag, std::int32_t command);
  virtual MkHandle* WriteDTD(std::int32_t flag, std::int32_t command);
  // The prolog of XML written without a DTD of its own (`command` 3126) and its closing text:
  // the header and the document type declaration as the document was read, which names the
  // same external subset and keeps the internal one; with `flag`, the internal subset stays
  // open for the entity set's declarations, as in WriteDTD. New handles the caller owns; null
  // when the document was not read as XML with a document type declaration, or when what was
  // read holds text XML can not hold (WasReadWithDoctype still holds then: the model's
  // declarations are written instead).
  bool WasReadWithDoctype(std::int32_t command);
  // Whether the document type declaration an XML document was read with names an external
  // subset (SYSTEM or PUBLIC), which may declare what the model does not hold.
  bool NamesExternalSubset();
  // Whether the internal subset the document was read with declares each general entity of the
  // document's first entity set: an entity the reader supplied for a reference to one declared
  // nowhere is in the set but not in the text.
  bool SubsetAsReadDeclaresEveryEntity();
  bool HasDoctypeAsRead(std::int32_t command);
  MkHandle* WriteDoctypeAsRead(std::int32_t flag, std::int32_t command);
  MkHandle* WriteDoctypeAsReadTrailer(std::int32_t flag, std::int32_t command);
  virtual MkAttListSet* GetAttListSet();
  // A new handle with the attribute text that follows the element name in a start tag for the
  // output code, or null; the caller deletes it. Null while the model has no attribute-list set.
  virtual MkHandle* AttributeSpecText(MkList* instances, std::int32_t code, MkElement* element);
  // The string of a delimiter role in the document syntax, not a copy (the caller appends it);
  // null for a role that has none. While the model has no syntax, the XML syntax's.
  virtual MkHandle* DelimiterString(std::int32_t role);
  // The delimiter a generated text of the output code is written with: XML output takes XML's
  // delimiters whatever syntax the document was read under; any other code the syntax's.
  MkHandle* DelimiterStringFor(std::int32_t role, std::int32_t code);
  virtual MkHandle* GetDoctypeText();
  // The document's own entity set: the last of the document entity sets; null when none.
  virtual MkBasicData* GetLastEntitySet();
  virtual MkEddData* GetTreeRoot();
  virtual MkDocSyntax* GetDocSyntax();
  virtual MkDTDText* GetDTDText();
  // Through the tree root; null without tree or for a path that leaves the tree.
  virtual MkEddData* NodeAtPath(MkIList* path);
  MkEddData* NodeAtSteps(const std::int16_t* steps, std::int32_t count);
  virtual MkEddData* NodeById(std::int32_t nodeId);
  // The name override while one is set, else the document type name.
  virtual MkHandle* GetDoctypeName();
  virtual MkEddInfoSource* GetSource();
  // The element of that name, else a new named element; the caller keeps the handle.
  virtual MkElement* FindOrAddElement(const MkHandle* name);
  virtual MkElement* ElementById(std::int32_t id);
  virtual MkElement* NewGroupElement();
  virtual MkElement* BuildExcludesGroup(MkEddData* node);
  virtual MkElement* BuildIncludesGroup(MkEddData* node);
  virtual MkExceptionSet* GetElementSet();
  virtual MkDocEntSet* GetDocEntSet();
  // The lowest character code of a function class (263 record end, 264 record start, 265
  // space); 0 without a syntax.
  virtual std::uint8_t FunctionCharacter(std::int32_t charClass);
  // The export manager's HTML maps (see MkShellQueries); new handles or null.
  virtual MkHandle* HTMLMapElementValue(MkElement* element, const MkHandle* text);
  // The additional HTML start text that the HTML map gives the node's element.
  virtual MkHandle* HTMLMapElement(MkEddData* node);
  // The HTML tag name that the HTML map gives the node's element.
  virtual MkHandle* HTMLTagForNode(MkEddData* node);
  virtual MkHandle* HTMLMapText(const MkHandle* text);
  // The id of the element match data's current element; 777 when there is none.
  virtual std::int32_t CurrentElementId();
  virtual std::int32_t GetNameColumnWidth();
  // The notation set, or null.
  virtual MkNotationSet* GetNotationSet();
  // The document syntax's quantity and feature at an index; 0 without a syntax.
  virtual std::int32_t GetQuantity(std::int32_t index);
  // The named-elements index as it is (null before it is built): entries (name, id, element),
  // sorted by name, every named element that is not a display group.
  virtual MkIList* GetNamedElements();
  virtual MkBasicData* GetAuxObject();
  // Builds the index of the named elements that are not EMPTY when absent, then answers it.
  virtual MkIList* GetNonEmptyElements();
  virtual MkEddData* GetTopNode();
  virtual MkBasicData* GetAuxValue();
  // 1 when the document type name begins with "HTML" or "ZTML" (case-sensitive), else 0.
  virtual std::int32_t IsHTMLDoctype();
  virtual std::int32_t GetFeature(std::int32_t index);
  // 1 when the document type name begins with "ZZTML", else 0.
  virtual std::int32_t IsZZTMLDoctype();
  // Always 0.
  virtual std::int32_t ReservedQuery();
  // A new entity list manager over these entity sets, for `owner` (its document id; may be
  // none). The sets stay the model's: the manager must end before the model does.
  virtual MkOwner<MkEntityListMgr, MkEnd::DeleteSelf> NewEntityListMgr(MkManager* owner);
  // Each builds its index when absent; an index that exists is never rebuilt.
  virtual void BuildNamedElements();
  // A new dialog view control over the element match data; null without one.
  virtual MkVControl* NewElementMatchControl(MkVControl* parent);
  // When absent: the named-elements index, and the match data over it and the element kinds.
  virtual void EnsureElementMatchData();
  virtual void BuildNonEmptyElements();
  virtual void RemoveElementMatchSharer(MkVControl* client);
  // The setters take their member over and release the one held before (when another).
  virtual void SetAttListSet(MkOwner<MkAttListSet> set);
  virtual void SetDoctypeText(MkOwner<MkHandle> text);
  virtual void SetRootElementId(std::int32_t id);
  virtual void SetRootElement(MkElement* element);
  virtual void SetDocSyntax(MkOwner<MkDocSyntax> syntax);
  virtual void SetDoctypeName(MkOwner<MkHandle> name);
  // Also drops the trees, the indexes and the match data, which name the old set's elements;
  // null is refused (a model always has an element set).
  virtual void SetElementSet(MkOwner<MkExceptionSet> set);
  virtual void SetDocEntSet(MkOwner<MkDocEntSet> set);
  virtual void SetNotationSet(MkOwner<MkNotationSet> set);
  // The short reference maps and use maps of an SGML DTD; kept while the model lives, not
  // stored with it.
  MkShortRefSet* GetShortRefs() const { return m_shortRefs.get(); }
  void SetShortRefs(MkOwner<MkShortRefSet> set);
  virtual void SetAuxObject(MkOwner<MkBasicData> object);
  // Not owned: the caller keeps the handle alive while it is set (null clears it).
  virtual void SetDoctypeNameOverride(MkHandle* name);
  // The second name a ".DFP" file gives its model; taken over, not stored.
  void SetSecondName(MkOwner<MkHandle> name);
  MkHandle* GetSecondName() const { return m_secondName.get(); }
  virtual void SetTopNode(MkEddData* node);
  // The top level's key becomes this model; then it binds its pending path.
  virtual void BindTopLevel();
  virtual void SetAuxValue(MkOwner<MkBasicData> value);
  // 1 when the root element id is set, that element exists and is no display group, and
  // MarkUndeclared finds nothing; MarkUndeclared runs in every case.
  virtual std::int32_t IsModelComplete();
  // The elements still of content type 777, each given content type 8 (undeclared), as a new
  // list the caller owns (not its elements); null when every element is declared.
  virtual MkList* MarkUndeclared();

  // The comment written in the document type declaration; kept while the model lives, not
  // stored (the stored form has no place for it).
  void SetDTDComment(MkOwner<MkHandle> comment);
  MkHandle* GetDTDComment() const { return m_dtdComment.get(); }

  // Registers a client of the element match data when that exists.
  void AddElementMatchSharer(MkVControl* client, std::int32_t kind);
  // Widens the model of the node's element so that it admits the child (under a null node the
  // child becomes the root element and the tree is built). A parent without a model gets one
  // token, zero or more of a new group element, which holds the children, each once; a parent
  // that holds character data gets mixed content, one flat choice of its children.
  // `connector` is the kind of group made for a parent without one (2000 makes a choice).
  void AddChildToModel(MkEddData* node, MkElement* child, std::int32_t connector);
  // AddChildToModel with a choice group: the children in any order and number.
  void AddChildToOrGroup(MkEddData* node, MkElement* child);

 private:
  void SetUpMembers();
  void DropTrees();
  void DropIndexes();
  // Enters the element into the named index, and into the non-empty index when its content
  // type (as given) is not EMPTY; each index is built first when absent.
  void IndexElement(MkElement* element, std::int32_t contentType);

  // Members replaced through DeleteSelf end so when the model goes too; the others are deleted.
  MkOwner<MkHandle> m_doctypeName;
  MkHandle* m_nameOverride = nullptr;
  MkOwner<MkEddInfoSource> m_source;
  MkOwner<MkTopLevel> m_topLevel;
  std::int32_t m_nameColumnWidth = kInitialColumnWidth;
  MkOwner<MkDTDText, MkEnd::DeleteSelf> m_dtdTexts;
  MkOwner<MkExceptionSet, MkEnd::DeleteSelf> m_elements;
  MkOwner<MkEddTree, MkEnd::DeleteSelf> m_tree;
  MkOwner<MkList> m_oldTrees;  // DropTrees releases the trees it holds
  MkOwner<MkDocEntSet, MkEnd::DeleteSelf> m_docEntSets;
  MkOwner<MkAttListSet, MkEnd::DeleteSelf> m_attLists;
  MkOwner<MkDocSyntax, MkEnd::DeleteSelf> m_syntax;
  MkOwner<MkNotationSet, MkEnd::DeleteSelf> m_notations;
  MkOwner<MkBasicData, MkEnd::DeleteSelf> m_auxObject;
  MkOwner<MkHandle> m_doctypeText;
  MkOwner<MkBasicData, MkEnd::DeleteSelf> m_auxValue;
  MkOwner<MkHandle> m_secondName;
  MkOwner<MkHandle> m_dtdComment;
  MkOwner<MkIList> m_named;  // entries only
  MkOwner<MkIList> m_nonEmpty;
  // By element id, which of the two indexes is known to hold the element: every start tag of a
  // document without a DTD indexes its element and the parent's again. Dropped with them.
  std::vector<std::uint8_t> m_indexed;
  MkOwner<MkSharedData> m_matchData;
  MkOwner<MkShortRefSet> m_shortRefs;
  MkLifeToken m_life;
};
