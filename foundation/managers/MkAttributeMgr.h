// The attribute manager (control kind 34) of a parse or of an open document: it makes attribute
// definitions and lists, keeps a name index of the definitions for the dialogs, links a
// definition to an element, checks attribute values against their declared values, answers the
// attribute lookups, and owns the attribute dialogs, the attribute window and its page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttributeDialogs.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkAttributeChecker.h"

class MkAttList;
class MkAttListSet;
class MkDataDSU;
class MkDataDoc;
class MkDocSyntaxMgr;
class MkEddData;
class MkEddInfo;
class MkElement;
class MkEntityListMgr;
class MkHandle;
class MkIList;
class MkList;
class MkMachineData;

// The set is the DTD model's; the set a fresh parse makes is the manager's until
// TakeAttListSet hands it to the model. The name index (entries: a copy of the name, the
// definition) takes a use of each definition it holds. Owned: the dialogs, the window and the
// page, and the value views among the owned controls (kind 35). Not owned: the document data,
// the syntax and entity list managers, the current unit.
//
// The value checks are the document's attribute checker (MkAttributeChecker) as well: the edit
// manager's validation and the units' attribute checks ask them.
class MkAttributeMgr : public MkVControl, public MkAttributeChecker {
  VK_DECLARE_CLASS(MkAttributeMgr)
 public:
  static constexpr std::int32_t kControlKind = 34;
  static constexpr std::int32_t kValueViewKind = 35;
  // The first index of a fresh parse's definitions, and of those a document or a parse into an
  // existing model makes (which then go above every index the set holds).
  static constexpr std::uint16_t kFirstIndexFresh = 2000;
  static constexpr std::uint16_t kFirstIndexExisting = 777;

  // Check results: valid, and the numbers of the parse-error catalogue the checks answer.
  static constexpr std::int16_t kValid = 1;
  static constexpr std::int16_t kErrNoSuchId = 16;
  static constexpr std::int16_t kErrNoSuchEntity = 107;
  static constexpr std::int16_t kErrNotInGroup = 127;
  static constexpr std::int16_t kErrIdTaken = 128;

  // Commands.
  static constexpr std::int32_t kCmdContextChanged = 1150;
  static constexpr std::int32_t kCmdAttributeInfo = 1351;
  static constexpr std::int32_t kCmdShowAttributes = 1470;
  static constexpr std::int32_t kCmdValueChanged = 1471;
  static constexpr std::int32_t kCmdFocus = 1472;
  static constexpr std::int32_t kCmdShowDefinition = 1474;
  static constexpr std::int32_t kCmdLinkValueChanged = 1475;
  static constexpr std::int32_t kCmdParseComplete = 1509;
  static constexpr std::int32_t kCmdEditAttributes = 1843;
  static constexpr std::int32_t kCmdLink = 1844;
  static constexpr std::int32_t kCmdUnlink = 1845;
  static constexpr std::int32_t kCmdDelete = 1846;
  static constexpr std::int32_t kCmdAdd = 1847;
  static constexpr std::int32_t kCmdCloseEdit = 1848;
  static constexpr std::int32_t kCmdCloseAssign = 1849;
  static constexpr std::int32_t kCmdAssignAttributes = 1850;
  static constexpr std::int32_t kCmdValueKept = 1903;
  // Sent to the edit manager after units were given new attribute lists.
  static constexpr std::int32_t kCmdRedisplay = 1909;

  static constexpr const char* kNoChangeText = "Cannot change existing attribute definition";
  static constexpr const char* kNoDeleteText = "Cannot delete attribute in use";
  static constexpr const char* kEmptyGroupText =
      "A NOTATION or name token group attribute needs the names of its group.";
  static constexpr const char* kLinkedText = "The attribute is linked to this element already";

  // For creation by class, which then runs Init: no set, index 777, document instance.
  MkAttributeMgr();
  // Init included; the manager works on `set` (which may be null) as a document's does.
  explicit MkAttributeMgr(MkAttListSet* set);
  // A fresh parse: a new empty set of the manager's own, indexes from 2000.
  MkAttributeMgr(MkDocSyntaxMgr* syntax, MkEntityListMgr* entities);
  // A parse into an existing DTD model: its set, indexes from 777 (above the set's).
  MkAttributeMgr(MkAttListSet* set, MkDocSyntaxMgr* syntax, MkEntityListMgr* entities);
  // An open document's: attached to the model (the document's active context), registered with
  // the document data as its client of kind 34; no set until the document is read (1509).
  MkAttributeMgr(MkManager* document, std::intptr_t key, MkSharedData* model, MkVControl* owner,
                 MkDataDoc* documentData);

  void Init() override;
  // The value views, the dialogs, the window and the page, the name index, a set still held;
  // off the document data's clients; then the control's part (off the model's).
  void Destroy() override;
  // See the command table in the .cpp; other commands are ignored.
  void Machine(std::int32_t command) override;
  // 1471, 1474, 1509, 1903; the data is deleted in every case.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // The window and the page take the document's new title; the caller keeps the handle.
  void SetTitle(MkHandle* title) override;

  // ---- definitions and lists ----
  // Into the set; without a set the list is deleted.
  virtual void AddAttList(MkOwner<MkAttList> list);
  // Reads the edit dialog and defines; the new definition, or null.
  virtual MkAttDefinition* AddAttribute();
  virtual void FocusNextView(MkVControl* view);
  // Shows "Cannot delete attribute in use"; attributes are never deleted.
  virtual void DeleteAttribute();
  // ---- value checks: kValid, else an error number ----
  virtual std::int16_t CheckValue(MkHandle* value, std::int32_t declaredValue);
  virtual std::int16_t CheckValueForDefinition(MkHandle* value, MkAttDefinition* definition);
  // 1509 in the document: the DTD model's set (made when it has none) and name index, and the
  // document's syntax manager.
  virtual void SetUpForDocument();
  virtual MkAttDefinition* AttributeByIndex(std::uint16_t index);
  virtual MkAttListSet* GetAttListSet();
  virtual MkAttList* ListForElement(const MkElement* element);
  // A new list the caller deletes (not its definitions); null when none.
  virtual MkList* DefinitionsForElement(const MkElement* element);
  // The same definitions appended to `out`, for a caller that only reads them.
  void AppendDefinitions(const MkElement* element, std::vector<MkAttDefinition*>& out);
  // In the element's first list only.
  virtual MkAttDefinition* AttributeOfElement(const MkElement* element, const MkHandle* name);
  virtual MkList* DefinitionsForNode(MkEddData* node);
  virtual std::int16_t CheckCDATA(MkHandle* value);
  virtual std::int16_t CheckEntity(MkHandle* value);
  virtual std::int16_t CheckID(MkHandle* value);
  virtual std::int16_t CheckIDREF(MkHandle* value);
  // The tokens of a blank-separated list (503 ENTITIES, 506 IDREFS) one by one; the first that
  // fails answers, and goes to `failingToken` (a new handle the caller owns) when it is given.
  virtual std::int16_t CheckTokenList(std::int32_t code, MkHandle* value, MkHandle** failingToken = nullptr);
  virtual std::int16_t CheckName(MkHandle* value);
  virtual std::int16_t CheckNames(MkHandle* value);
  virtual std::int16_t CheckNameToken(MkHandle* value);
  // The value is one of the definition's names; any value without a definition or a group.
  virtual std::int16_t CheckNameGroup(MkHandle* value, MkAttDefinition* definition);
  virtual std::int16_t CheckNameTokens(MkHandle* value);
  virtual std::int16_t CheckNotation(MkHandle* value);
  virtual std::int16_t CheckNumber(MkHandle* value);
  virtual std::int16_t CheckNumbers(MkHandle* value);
  virtual std::int16_t CheckNumberToken(MkHandle* value);
  virtual std::int16_t CheckNumberTokens(MkHandle* value);
  // Links the definition and the element chosen in the assign dialog; see the .cpp.
  virtual void LinkAttribute();
  virtual void OpenAssignDialog();
  virtual void OpenEditDialog();
  // A new empty list, already in the set; null when there is no set to hold it.
  virtual MkAttList* NewAttList();
  // The next index goes to a new definition (not yet in a list), entered in the name index
  // unless its name is there. Name, value and group are taken over.
  virtual MkAttDefinition* NewAttDefWithGroup(MkHandle* name, std::int16_t declared, std::int16_t kind,
                                              MkHandle* value, MkIList* group);
  virtual MkAttDefinition* NewAttDef(MkHandle* name, std::int16_t declared, std::int16_t kind,
                                     MkHandle* value);
  // The set's DefaultInstances (a new list the caller owns), or null without a set.
  virtual MkList* DefaultInstances(const MkElement* element, const MkValueInUse& inUse = {});
  virtual void EnsureAttributeWindow();
  virtual void ShowAttributes();
  // Define through the dialog: refused with "Cannot change existing attribute definition" when a
  // definition of the name exists (in the name index or in any list). Arguments taken over.
  virtual MkAttDefinition* DefineAttributeWithGroup(MkHandle* name, std::int16_t declared, std::int16_t kind,
                                                    MkHandle* value, MkIList* group);
  virtual MkAttDefinition* DefineAttribute(MkHandle* name, std::int16_t declared, std::int16_t kind,
                                           MkHandle* value);
  virtual void BuildValueViews(MkDataDSU* unit);
  // The unit (the nearest element unit around a group's or an item's) whose attributes the
  // window shows; the page follows the node.
  virtual void SetCurrentUnit(MkDataDSU* unit, MkEddData* node);
  virtual void OpenAttributeInfo();
  virtual void LayoutValueViews();
  virtual void OnAttributeDefined() {}
  virtual void UnlinkAttribute() {}

  // MkAttributeChecker: the same checks, not 0 when valid.
  std::int32_t CheckEntityName(const MkHandle* value) override;
  std::int32_t CheckEntityNames(const MkHandle* value) override;
  std::int32_t CheckIdref(const MkHandle* value) override;
  std::int32_t CheckIdrefs(const MkHandle* value) override;

  // Until the document is set up the set is handed in directly.
  void SetAttListSet(MkAttListSet* set);
  // Hands a fresh parse's set to the DTD model (the caller owns it); the manager goes on working on it.
  MkAttListSet* TakeAttListSet();
  MkIList* GetNameIndex() const { return m_nameIndex.get(); }
  std::uint16_t GetNextIndex() const { return m_nextIndex; }
  // The unit whose attributes the window shows; null once that unit went.
  MkDataDSU* GetCurrentUnit() const { return m_currentUnitLife.IsGone() ? nullptr : m_currentUnit; }
  // Null until the window is first shown.
  MkAttributeDialogs::Window* GetWindow() const { return m_window.get(); }
  bool IsParseInstance() const { return m_parse != 0; }
  MkAttributeDialogs::EditDialog* GetEditDialog() const { return m_editDialog.get(); }
  MkAttributeDialogs::AssignDialog* GetAssignDialog() const { return m_assignDialog.get(); }

 private:
  void ClearMembers();
  void ReplaceNameIndex(MkOwner<MkIList> index);
  void IndexDefinition(MkAttDefinition* definition);
  MkEntityListMgr* EntityListMgr() const;
  MkEddInfo* DTDModel() const;
  MkDataDSU* RootUnit() const;
  std::int16_t SyntaxCheck(MkHandle* value, std::int16_t (MkDocSyntaxMgr::*check)(MkHandle*, std::int32_t));
  std::int16_t SyntaxListCheck(MkHandle* value, std::int32_t code);
  bool HasSyntaxToCheck() const;
  bool ChecksXMLNames() const;
  // The owned value views, in display order.
  MkVControl* ValueView(std::int32_t position) const;
  void DeleteValueViews();
  // The views whose instance was deleted under them (a tree deletion leaves its clients) go.
  void DropOrphanedViews();

  MkDataDSU* m_currentUnit = nullptr;  // asked through GetCurrentUnit: the unit may go
  MkLifeWatch m_currentUnitLife;
  MkDataDoc* m_documentData = nullptr;
  MkAttListSet* m_set = nullptr;
  MkOwner<MkAttListSet> m_ownSet;  // m_set while it is the manager's
  std::uint16_t m_nextIndex = kFirstIndexExisting;
  MkDocSyntaxMgr* m_syntax = nullptr;
  MkEntityListMgr* m_entities = nullptr;  // the parse's
  std::unique_ptr<MkAttributeDialogs::InfoPage> m_infoPage;
  std::int32_t m_parse = 0;
  std::unique_ptr<MkAttributeDialogs::AssignDialog> m_assignDialog;
  std::unique_ptr<MkAttributeDialogs::EditDialog> m_editDialog;
  MkOwner<MkIList> m_nameIndex;  // ReleaseIndex lets go of its use of each definition first
  // The names m_nameIndex holds, for the check each new definition makes: a document without
  // a DTD infers a definition per name, and one tag may give tens of thousands. Made again
  // when the index is not the one it was made for or holds another number of entries.
  bool NameIndexHas(std::string_view name);
  std::unordered_set<std::string> m_indexedNames;
  const MkIList* m_namesOf = nullptr;
  std::int32_t m_namesCount = -1;
  std::unique_ptr<MkAttributeDialogs::Window> m_window;
};
