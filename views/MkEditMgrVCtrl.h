// The edit manager: the controller of one document's editing window. It holds the document's root
// unit and root view, the current position (unit, item, the control with the caret, the file
// reference the position belongs to) and the view modes; every command that reaches it runs
// inside the edit bracket, where the recordable ones leave one undo record; after a change it
// lays the view out again, cut into pages, and the Elements and Insert menus follow the position.
//
// The command tables are in MkEditMgrDispatch.cpp, the bracket and undo in MkEditMgrUndo.cpp, the
// position, focus, refresh and menus in MkEditMgrPosition.cpp, the references and the two-key
// shortcut in MkEditMgrReferences.cpp, the structure edits in MkEditMgrStructure.cpp, removals,
// copies and unit pastes in MkEditMgrClipboard.cpp, the top level and the document checks in
// MkEditMgrTopLevel.cpp, find and replace in MkEditMgrFind.cpp, and the local outline, the reset
// to the root and the entity dialogs in MkEditMgrOperations.cpp.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dtd/MkEditMgrServices.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkSearchResult.h"
#include "views/MkCurrentTextWatch.h"
#include "views/MkEditCommand.h"

class MkActiveContext;
class MkAttributeChecker;
class MkBasicData;
class MkChooserVCtrl;
class MkContextVC;
class MkDataDoc;
class MkEddInfo;
class MkDataDSU;
class MkDocSyntax;
class MkDocWindow;
class MkEddData;
class MkEditControl;
class MkFileRef;
class MkHandle;
class MkIList;
class MkMachineData;
class MkPParseData;
class MkSharedData;
class MkSquirrel;
class MkStyle;

class MkEditMgrVCtrl : public MkVControl, public MkEditMgrServices {
  VK_DECLARE_CLASS(MkEditMgrVCtrl)
 public:
  static constexpr std::int32_t kControlKind = 16;
  static constexpr std::int16_t kState = 10;
  // The modes of the status word.
  static constexpr std::int32_t kStatusNormal = 5000;
  static constexpr std::int32_t kStatusOutline = 5001;
  static constexpr std::int32_t kStatusPrinting = 5004;
  // The margins of the view, in both directions.
  static constexpr std::int32_t kMargin = 8;
  // A letter page (612 points) less its default margins of 30, until page layouts reckon it.
  static constexpr std::int32_t kDefaultPageAreaWidth = 552;
  // The window's item that shows the view.
  static constexpr const char* kViewContainerName = "editScroll";
  // The window's items of the context bar: the path, the file's title, the indicator's place.
  static constexpr const char* kContextPathName = "contextPath";
  static constexpr const char* kContextReferenceName = "refContext";
  static constexpr const char* kContextIconName = "contextIcon";

  // What a handler of the command tables answers: the unit it made current (handed to the
  // active context when not null) and whether it failed (a beep after the bracket).
  struct Outcome {
    MkDataDSU* result = nullptr;
    bool failed = false;
  };

  // For creation by class name, which then runs Init; SetUp follows. Out of
  // line, where the window's type is known.
  MkEditMgrVCtrl();
  // Init, the control's attachment and SetUp.
  MkEditMgrVCtrl(MkManager* document, std::intptr_t key, MkSharedData* model, vcontainer* container,
                 MkVControl* owner, MkDataDoc* documentData);

  void Init() override;
  // Empties the Elements and Insert menus, leaves the document data, the style queries and the
  // active context, deletes the views made for this manager, the chooser and the walker, closes
  // the window and takes it out of the main window, then the control's part. Records still
  // posted are never delivered.
  void Destroy() override;

  // The set-up: attached as kind 16 to the document controller with the key
  // (the document's file reference), the model (the active context) and the owner (the
  // element-definition manager); the window opens at once; the chooser and the walker are made.
  virtual void SetUp(MkManager* document, std::intptr_t key, MkSharedData* model, vcontainer* container,
                     MkVControl* owner, MkDataDoc* documentData);
  // The same, as the element-definition manager asks for it.
  void SetUpEditMgr(const MkEditMgrArgs& args) override;
  // The editing window of the document, titled with its title, shown in the
  // main window's area and listed in the Windows menu.
  virtual void OpenWindow();
  // The document's root unit (a new document root with one element of the document element
  // when the data has none) and its views: 1 when there is a root, 0 when none can be made.
  virtual std::int32_t MakeRootViews();
  // 1901: the root views, the position at the root's first element, the focus; a fresh
  // document counts as unchanged. Null in every case.
  virtual MkDataDSU* BuildViews();
  // 1509: nothing of its own; the views are built when 1901 comes.
  virtual void OnParsed() {}

  // The two command tables, each run inside the bracket. Data that no entry takes passes with
  // its command to Machine (command) and goes afterwards, except for 1815's.
  using MkVControl::Machine;
  void Machine(std::int32_t command) override;
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // Whether a command a view control of this manager is given is the manager's: one of its
  // table that the document controller does not first take steps of its own for (saves,
  // outputs, the close, the parse, the element-definition manager's).
  static bool TakesFromView(std::int32_t command);
  // A text retitles the window and its Windows-menu entry; null changes nothing.
  void SetTitle(MkHandle* title) override;
  // The kit beep; the command is not used.
  virtual void FailBeep(std::int32_t command);

  // ---- bracket and undo (MkEditMgrUndo.cpp) ----
  // The recordable set: each leaves one undo record.
  static bool IsRecordable(std::int32_t command);
  virtual void BeginEdit(std::int32_t command);
  virtual void EndEdit(std::int32_t command);
  // The pending record goes; the last one stays in force.
  virtual void DiscardPendingRecord();
  // The last record goes, with what it kept.
  virtual void DropLastRecord();
  // What an operation that changed the tree or a text without a record of its own calls: the
  // last record goes when the bracket closes, as typing drops it, so Undo never runs on units
  // that moved or went.
  void NoteUnrecordedChange() {
    m_unrecordedChange = true;
    ++m_editEpoch;
  }
  // 1923: re-selects the last record's position and posts the record; what the re-select gave.
  virtual std::int32_t Undo();
  virtual std::int32_t RestoreRecordPosition();
  // 1 when the edit manager takes a kit command (1833, 1923 Undo, 1930 Paste) from a text view.
  virtual std::int32_t OfferKitCommand(std::int32_t command);
  MkEditCommand* GetPendingRecord() const { return m_pendingRecord.get(); }
  // An edit without an inverse of its own keeps copies of the children of the unit it changes
  // inside, and the position among them, in the record: Undo puts them back (1981). The scope
  // of an edit at `unit`: the unit, or the nearest declared element (or container) above it,
  // which the step into the new position may clear empty children of.
  static MkDataDSU* UndoScope(MkDataDSU* unit);
  void KeepChildrenForUndo(MkDataDSU* parent);
  void KeepChildrenForUndo(MkEditCommand* record, MkDataDSU* parent);
  static std::vector<MkOwner<MkDataDSU>> CopiesOfChildren(MkDataDSU* parent, MkDataDSU* leaveOut = nullptr);
  void KeepChildrenBeforeMade(MkEditCommand* record, MkDataDSU* made, MkDataDSU* at, std::int32_t offset);
  // A move that leaves `oldUnit` empty, where it vanishes: a record of the children around it
  // as they are (up to `top`), for the move's Undo to bring it back; null where it stays.
  MkOwner<MkEditCommand> RecordVanishing(MkDataDSU* oldUnit, MkDataDSU* top);
  // The same for a move to `newUnit` whose element drops empty children (ChangeCurrent): copies of
  // the children of that element, or of the lowest unit that holds both units.
  MkOwner<MkEditCommand> RecordDroppedChildren(MkDataDSU* oldUnit, MkDataDSU* newUnit);
  // A text view is about to change its text (`fromKey`: by a key): the change becomes the last
  // record, which keeps the element's children as they were; keys typed on in the same element
  // join it, until another command, Undo or a move to another element ends the run.
  void BeforeTextEdit(MkVControl* control, bool fromKey);
  bool TypingRunOpen(MkDataDSU* unit) const;
  MkEditCommand* GetLastRecord() const { return m_lastRecord.get(); }
  std::int32_t NotRecorded() const { return m_notRecorded; }
  // Counts every change of the tree that a bracket saw; a posted record is only reverted while
  // the count is the one it was posted at.
  std::uint64_t GetEditEpoch() const { return m_editEpoch; }

  // ---- position, focus and refresh (MkEditMgrPosition.cpp) ----
  virtual std::int32_t SetCurrent(MkDataDSU* unit);
  virtual std::int32_t SetCurrentUnit(MkDataDSU* unit, MkFileRef* fileRef);
  // The central move: 1 when a control took the caret (an item's text, else the chooser).
  virtual std::int32_t SetCurrentAt(MkDataDSU* unit, MkDataDSU* item, std::int32_t offset, MkFileRef* fileRef);
  // The child that takes the caret: none in a named element of a model group, else the first
  // text, then file reference, empty-element, picture or unsupported-file item.
  virtual MkDataDSU* FirstItemChild(MkDataDSU* unit);
  virtual std::int32_t SetPositionFields(MkDataDSU* unit, MkDataDSU* item, std::int32_t offset,
                                         MkFileRef* fileRef);
  virtual void PlaceChooser(MkDataDSU* unit);
  virtual void SelectView(MkDataDSU* unit, MkFileRef* fileRef);
  virtual void SelectViewCurrent(MkDataDSU* unit);
  virtual void FocusCurrent();
  // A control that took the kit focus; 1 when the current unit changed.
  virtual std::int32_t SetFocusControl(MkVControl* control);
  virtual std::int32_t FocusCommandTarget();
  virtual std::int32_t SetCurrentFromControl(MkVControl* control);
  virtual bool IsFocusControl(MkVControl* control) const { return control && control == GetFocusControl(); }
  virtual void Refresh();
  // The refresh after an edit: only the views that changed lay out again (their unit views
  // and those above them), the others keep their places or move with them, and the paging
  // pass leaves alone what lies past the shown page and shows nothing. It gives what Refresh
  // gives; when a setting the whole layout follows changed since the last pass, it is one.
  virtual void RefreshChanges();
  // Whether the layout under way lays out only what changed.
  bool LaysOutChangesOnly() const { return m_changesOnly; }
  virtual void UpdateContextBar(std::int32_t force);
  virtual void InvalidateView();
  // 1933: the four element lists of the current unit to the menu server.
  virtual void UpdateMenus();
  // 1924, 1937: the first three.
  virtual void UpdateMenusForChooser();
  virtual void SetPrintOffset(std::int32_t offset, std::int32_t extra);
  virtual void SetMarkText(MkHandle* text);
  // A unit is left: the chooser, the focus control or none, loses its definition and the
  // focus; the chooser leaves the unit's view.
  virtual void LeaveUnit(MkDataDSU* unit);
  virtual void LeaveCurrentUnit();
  // The unit is left and goes when it has no content; the top of a tree stays. A position
  // inside it is cleared, and an undo record that names it goes.
  virtual void LeaveAndDropIfEmpty(MkDataDSU* unit);
  // The old unit and its ancestors that it leaves empty go, up to the first one that also holds
  // the new unit; none without a new unit. An undo record that names a unit gone goes with it.
  virtual void RemoveEmptyAncestors(MkDataDSU* oldUnit, MkDataDSU* newUnit);
  // The change step: the old unit is left, and goes when it is empty; the new one's enclosing
  // element loses its other empty children, and the new unit gets an empty text when it takes
  // text and has nothing.
  virtual void ChangeCurrent(MkDataDSU* oldUnit, MkDataDSU* newUnit);
  // The active context's unit (without one the root's first element) becomes current when it
  // is not already; a current unit left empty goes first.
  virtual MkDataDSU* FollowContextUnit();
  // The root's first unit with a named definition, through anonymous groups; else its first
  // item.
  virtual MkDataDSU* FirstContentUnit() const;
  // The root's first element goes to the active context.
  virtual MkDataDSU* PublishRoot();
  // The document's first element: the root's top unit, or the root when it is an element.
  MkDataDSU* FirstElementOfRoot() const;
  MkDataDSU* FindUnitForDefinition(MkEddData* definition) override;
  // The unit at the definition's path below the root's, made with the units on the way when
  // missing, its views built; null when the definition is not below the root's or the unit
  // cannot be made.
  virtual MkDataDSU* EnsureUnitForDefinition(MkEddData* definition);
  // The views of the included files from the reference up to the document are expanded.
  virtual void OpenNestedReferences(MkFileRef* fileRef);
  // The reference's view of this manager reads its file, or applies its state again.
  virtual void RefreshReferenceView(MkFileRef* fileRef);

  // ---- the view modes ----
  virtual void ToggleShowTags();
  virtual void ToggleShowEmpties();
  // 5000 and 5001 swap; printing (5004) is left alone.
  virtual void ToggleOutline();
  virtual void ToggleOption() { m_optionFlag = !m_optionFlag; }

  // ---- the edit operations (their files are named at the top) ----
  virtual MkDataDSU* InsertElement(MkEddData* definition, std::int32_t command);
  virtual MkDataDSU* InsertElementAfter(MkEddData* definition);
  // A new element just before (after) the position, where the Elements menu listed it.
  MkDataDSU* InsertBeside(MkEddData* definition, bool after);
  virtual MkDataDSU* InsertIncludedBefore(MkEddData* definition);
  virtual MkDataDSU* InsertIncludedAfter(MkEddData* definition);
  virtual MkDataDSU* InsertElementBefore();
  virtual MkDataDSU* WrapSelection(MkEddData* definition);
  virtual MkDataDSU* InsertFileReference(std::int32_t command, MkHandle* text);
  virtual MkDataDSU* InsertShorthandReference(std::int32_t command, MkHandle* text);
  virtual MkDataDSU* ReinsertReference(MkEditCommand* record, std::int32_t command);
  virtual MkDataDSU* ReinsertUnit(MkEditCommand* record);
  virtual MkDataDSU* RestoreTopLevel(MkEditCommand* record);
  virtual MkDataDSU* RemoveUnit(std::int32_t toClipboard);
  virtual MkDataDSU* RemoveReference(std::int32_t toClipboard);
  virtual MkDataDSU* PasteClipboardUnit();
  virtual MkDataDSU* PasteReference();
  virtual void CopyUnit();
  virtual void CopyFocusReference();
  virtual MkDataDSU* MergeUp();
  virtual MkDataDSU* MergeDown();
  virtual MkDataDSU* SplitParent();
  virtual MkDataDSU* CycleElement(std::int32_t forward);
  virtual MkDataDSU* CreateChild();
  virtual MkDataDSU* CreateNextAt(std::int32_t segment, std::int32_t caret, std::int32_t length, std::int32_t force);
  virtual MkDataDSU* SetTopLevel();
  virtual MkDataDSU* ResetTopLevel();
  virtual MkDataDSU* RebuildRoot(std::int32_t rebuild);
  virtual MkDataDSU* StepOutOfFile();
  virtual MkDataDSU* CheckDocument();
  virtual MkDataDSU* FindById();
  virtual MkDataDSU* ReplaceAtCaret(std::int32_t flag);
  virtual MkDataDSU* ReplaceAll(std::int32_t command);
  virtual MkDataDSU* Find(std::int32_t command);
  virtual MkDataDSU* ReplaceThenFind(std::int32_t command);
  virtual MkDataDSU* ToggleEmptyItem();
  virtual std::int32_t AdvanceEntityKey();
  virtual std::int32_t StartEntityKey(std::uint8_t key);
  virtual std::int32_t CompleteEntityKey(std::uint8_t key);
  virtual MkDataDSU* OnUnitRemoved(MkDataDSU* unit);
  virtual void OutlineLocal();
  virtual void ResetToRoot(std::int32_t command);
  virtual void OpenEntityDialog(std::int32_t command);

  // ---- structure edits (MkEditMgrStructure.cpp) and unit removal, copy and paste
  // (MkEditMgrClipboard.cpp) ----
  // The next repetition of the anonymous repeatable group that is current, as Return makes it.
  // The record of what that made (null when it made nothing it could record), for the insert it
  // runs for to take over: the insert's own record is set aside meanwhile.
  virtual MkOwner<MkEditCommand> CreateNextInGroup();
  // The unit of the definition the navigator gives after the unit's: the parent's, found or made.
  virtual MkDataDSU* NextByDefinition(MkDataDSU* unit);
  // An EMPTY element's marker made sure: 1; 0 for any other definition.
  virtual std::int32_t EnsureEmptyItem(MkDataDSU* unit);
  // The unit out of the tree and its views gone; the caller holds the unit.
  virtual void DetachUnit(MkDataDSU* unit);
  // DetachUnit without the empty text a parent left without children gets.
  void TakeOutOfTree(MkDataDSU* unit);
  // The unit placed at the current position by its definition and the caret: the unit, now the
  // tree's, or null with a message, and the unit still the caller's.
  virtual MkDataDSU* PasteUnit(MkDataDSU* unit, std::int32_t before);
  // The same with the caret at the offset.
  MkDataDSU* PasteUnitAt(MkDataDSU* unit, std::int32_t before, std::int32_t caret);
  // The current reference item out of the tree and deleted; a copy of its reference, which a
  // cut also hands the clipboard store.
  virtual MkOwner<MkSharedData> RemoveCurrentReference(std::int32_t toClipboard);
  // Whether a cut or copy of the command has anything to take: the bracket tells the
  // clipboard store of it only then, so a copy of nothing leaves the store as it was.
  bool HasSomethingToClip(std::int32_t command) const;
  // ---- references and the two-key character shortcut (MkEditMgrReferences.cpp) ----
  // The states of the shortcut: idle, first key held, completed.
  static constexpr std::int32_t kEntityKeyIdle = 1000;
  static constexpr std::int32_t kEntityKeyHeld = 1001;
  static constexpr std::int32_t kEntityKeyDone = 1002;
  // Places a new reference item of the code holding the reference (taken over): into the text at
  // the caret when the current unit takes text, the command inserts there and a text has the
  // focus; else before (after, for 1971 and 1980) the current unit's branch.
  virtual MkDataDSU* InsertReferenceItem(std::int32_t command, std::int32_t itemCode, MkSharedData* reference);
  // A pasted reference goes in as 1972 under its own item code: 92 for a file reference, 96 for a
  // shorthand one. Null (the record goes) without one.
  virtual MkDataDSU* PasteReferenceCopy(MkSharedData* copy);
  // The parse request for reading a referenced file at the unit; null without a parent.
  virtual MkOwner<MkPParseData> MakeParseRequest(MkDataDSU* unit);
  virtual MkOwner<MkPParseData> MakeParseRequestForItem();
  // The name handle of the document's general entity of that name; null when there is none.
  virtual MkBasicData* EntityNameFor(MkHandle* text);
  std::int32_t GetEntityKeyState() const { return m_entityKeyState; }
  std::uint8_t GetEntityFirstKey() const { return m_entityFirstKey; }

  // ---- queries ----
  MkDocWindow* GetWindow() const { return m_window.get(); }
  MkDataDoc* GetDocumentData() const { return m_documentData; }
  // The DTD model the document's definitions come from: the element-definition manager's, else
  // the document data's (MkEditMgrReferences.cpp).
  MkEddInfo* DTDModel() const;
  MkActiveContext* GetActiveContext() const;
  // The file reference the position belongs to: saves act on it.
  MkFileRef* GetCurrentFileRef() const { return m_currentFileRef; }
  MkDataDSU* GetRootUnit() const { return m_rootUnit; }
  MkVControl* GetRootView() const;
  MkDataDSU* GetCurrentUnit() const { return m_currentUnit; }
  MkDataDSU* GetCurrentItem() const { return m_currentItem; }
  MkVControl* GetFocusControl() const { return m_focusLife.IsGone() ? nullptr : m_focusControl; }
  MkChooserVCtrl* GetChooser() const { return m_chooser.get(); }
  // The window's context bar; null without a window.
  MkContextVC* GetContextBar() const { return m_contextBar.get(); }
  MkSquirrel* GetSquirrel() const { return m_squirrel; }
  MkVControl* GetNavigator() const { return m_navigator; }
  // What the focus control says of the caret: its text length, caret (relative to its segment
  // with the flag), segment, content, data object and selection; 0 for each without a focus
  // control, (-1, -1) for the selection.
  std::int32_t FocusTextLength() const;
  std::int32_t FocusCaret(std::int32_t flag) const;
  std::int32_t FocusSegment() const;
  std::int32_t FocusHasContent() const;
  MkSharedData* FocusModel() const;
  std::pair<std::int32_t, std::int32_t> GetSelection() const;
  std::int32_t CurrentHasContent() const;
  // What nothing asks; always 0.
  std::int32_t ZeroQuery() const { return 0; }
  // The element-definition manager's style for the definition; null without that manager.
  MkStyle* StyleFor(MkEddData* definition) const;
  // The style manager's preference word; 0 without a style manager.
  std::int16_t GetPreferences() const;
  // The document's syntax, asked of its syntax manager once it has one and kept.
  MkDocSyntax* GetSyntaxInfo();
  // The page-break question of printing, as the root view answers it; 0 without one.
  std::int32_t FindPageBreak(std::intptr_t a, std::intptr_t b, std::intptr_t c);
  std::int32_t ControlHookC(std::intptr_t first, std::intptr_t second, std::intptr_t third) override {
    return FindPageBreak(first, second, third);
  }
  std::int32_t ShowsTags() const { return m_showTags; }
  // Whether element names show as their aliases: the element-definition manager's mode.
  bool ShowsAliases() const;
  // The vertical position at or beyond which clumps take no room while the view is printed.
  std::int32_t GetLayoutLimit() const { return m_layoutLimit; }
  void SetLayoutLimit(std::int32_t limit) { m_layoutLimit = limit; }
  // The width of the page area that the view's columns divide.
  std::int32_t PageAreaWidth() const;
  // The printable area of a page of the document (its controller's reckoning), which the view is
  // at least as large as; nothing without a document controller.
  virtual vsize PageArea() const;
  std::int32_t ShowsEmpties() const { return m_showEmpties; }
  std::int32_t GetOptionFlag() const { return m_optionFlag; }
  std::int32_t GetViewPage() const { return m_viewPage; }
  vsize GetViewSize() const { return {m_viewWidth, m_viewHeight}; }
  std::int32_t GetPrintOffset() const { return m_printOffset; }
  std::int32_t GetMargins() const { return kMargin; }
  MkHandle* GetMarkText() const { return m_markText.get(); }
  bool RefreshPosted() const { return m_refreshPosted; }
  void SetNavigator(MkVControl* navigator) override { m_navigator = navigator; }
  // The walker the element-definition manager gives; without one a unit normalises to itself.
  void SetSquirrel(MkSquirrel* squirrel) { m_squirrel = squirrel; }
  void SetWalker(MkVControl* walker) override;

  // ---- the document's searches (MkEditMgrFind.cpp) ----
  // Depth first from the root: the first unit whose ID attribute has the value; the first whose
  // IDREF or IDREFS (ENTITY or ENTITIES) values fail the document's checks, the failing value
  // appended to the report. A hit in the document's own file names its file reference.
  MkSearchResult FindByIdValue(const MkHandle* value);
  MkSearchResult CheckIdrefs(MkHandle* report);
  MkSearchResult CheckEntityAttributes(MkHandle* report);
  bool HasUnitWithId(const MkHandle* value) { return FindByIdValue(value).IsHit(); }
  // The value checks of the document: its attribute manager's; null without one.
  virtual MkAttributeChecker* AttributeChecker();

 protected:
 private:
  // Begins the edit at its making and ends it on every road out of the command (MkEditMgrDispatch.cpp).
  class EditBracket;
  using Handler = Outcome (MkEditMgrVCtrl::*)(std::int32_t command);
  using DataHandler = Outcome (MkEditMgrVCtrl::*)(std::int32_t command, MkMachineData& data);
  static Handler HandlerFor(std::int32_t command);
  static DataHandler DataHandlerFor(std::int32_t command);
  void SettleRecord(std::int32_t command, const Outcome& outcome);
  // After the handler and EndEdit: the result to the active context, the beep on failure.
  void Conclude(const Outcome& outcome, std::int32_t command, bool publish);

  // The handlers of the command without data (MkEditMgrDispatch.cpp).
  Outcome DoSave(std::int32_t command);
  Outcome DoGenerate(std::int32_t command);
  Outcome DoRunGeneration(std::int32_t command);
  Outcome DoToTree(std::int32_t command);
  Outcome DoContextChanged(std::int32_t command);
  Outcome DoToOwner(std::int32_t command);
  Outcome DoToNavigator(std::int32_t command);
  Outcome DoAliasChanged(std::int32_t command);
  Outcome DoEntityDialog(std::int32_t command);
  Outcome DoShowTags(std::int32_t command);
  Outcome DoFileBreaks(std::int32_t command);
  Outcome DoSetTopLevel(std::int32_t command);
  Outcome DoRebuildRoot(std::int32_t command);
  Outcome DoFind(std::int32_t command);
  Outcome DoFindStep(std::int32_t command);
  Outcome DoSpecChar(std::int32_t command);
  Outcome DoFindById(std::int32_t command);
  Outcome DoBroadcast(std::int32_t command);
  Outcome DoPostParseLog(std::int32_t command);
  Outcome DoParsed(std::int32_t command);
  Outcome DoClosingOrSaving(std::int32_t command);
  Outcome DoFail(std::int32_t command);
  Outcome DoStepOut(std::int32_t command);
  Outcome DoCheckDocument(std::int32_t command);
  Outcome DoResetTopLevel(std::int32_t command);
  Outcome DoInvalidate(std::int32_t command);
  Outcome DoDeferredRefresh(std::int32_t command);
  Outcome DoToggleEmptyItem(std::int32_t command);
  Outcome DoReselectRoot(std::int32_t command);
  Outcome DoOutline(std::int32_t command);
  Outcome DoPrint(std::int32_t command);
  Outcome DoOutlineLocal(std::int32_t command);
  Outcome DoAdvanceEntityKey(std::int32_t command);
  Outcome DoShowEmpties(std::int32_t command);
  Outcome DoPageUp(std::int32_t command);
  Outcome DoPageDown(std::int32_t command);
  Outcome DoRefreshRequest(std::int32_t command);
  Outcome DoBuildViews(std::int32_t command);
  Outcome DoCreateNext(std::int32_t command);
  Outcome DoFollowContext(std::int32_t command);
  Outcome DoFocusTarget(std::int32_t command);
  Outcome DoPublishRoot(std::int32_t command);
  Outcome DoRemoveReference(std::int32_t command);
  Outcome DoInsertElementBefore(std::int32_t command);
  Outcome DoRemoveUnit(std::int32_t command);
  Outcome DoPasteUnit(std::int32_t command);
  Outcome DoCopy(std::int32_t command);
  Outcome DoUndo(std::int32_t command);
  Outcome DoChooserFocused(std::int32_t command);
  Outcome DoPasteReference(std::int32_t command);
  Outcome DoPaste(std::int32_t command);
  Outcome DoTextFocused(std::int32_t command);
  Outcome DoToFocusAndRefresh(std::int32_t command);
  Outcome DoToWalker(std::int32_t command);
  Outcome DoCycle(std::int32_t command);
  Outcome DoCreateChild(std::int32_t command);
  Outcome DoMerge(std::int32_t command);
  Outcome DoSplitParent(std::int32_t command);
  Outcome DoResetToRoot(std::int32_t command);
  // What the bracket does is all there is to do.
  Outcome DoBracketOnly(std::int32_t command);
  // The handlers of the command with data.
  Outcome DoInsertFileReference(std::int32_t command, MkMachineData& data);
  Outcome DoInsertShorthand(std::int32_t command, MkMachineData& data);
  Outcome DoMarkText(std::int32_t command, MkMachineData& data);
  Outcome DoInsertCharacter(std::int32_t command, MkMachineData& data);
  Outcome DoCurrentFromControl(std::int32_t command, MkMachineData& data);
  Outcome DoPlaceCaret(std::int32_t command, MkMachineData& data);
  Outcome DoStartEntityKey(std::int32_t command, MkMachineData& data);
  Outcome DoCompleteEntityKey(std::int32_t command, MkMachineData& data);
  Outcome DoInsertElement(std::int32_t command, MkMachineData& data);
  Outcome DoInsertElementAfter(std::int32_t command, MkMachineData& data);
  Outcome DoCreateNextAtContext(std::int32_t command, MkMachineData& data);
  Outcome DoUnitRemoved(std::int32_t command, MkMachineData& data);
  Outcome DoReinsertReference(std::int32_t command, MkMachineData& data);
  Outcome DoReinsertUnit(std::int32_t command, MkMachineData& data);
  Outcome DoRestoreTopLevel(std::int32_t command, MkMachineData& data);
  Outcome DoInsertIncludedBefore(std::int32_t command, MkMachineData& data);
  Outcome DoInsertIncludedAfter(std::int32_t command, MkMachineData& data);
  Outcome DoWrapSelection(std::int32_t command, MkMachineData& data);
  Outcome DoRestoreChildren(std::int32_t command, MkMachineData& data);

  void Save(std::int32_t command);
  void SetFocusField(MkVControl* control);
  // Runs a removal of the leave step; a record that names a unit it removed goes, and the edit
  // count moves when the watched unit went.
  template <class Removal>
  void RemoveKeepingRecordsSound(MkDataDSU* watched, Removal removal);
  MkDataDSU* Normalize(MkDataDSU* unit);
  // What the focus control answers as an edit control; null for none.
  MkEditControl* FocusEdit() const;
  // The root view tree, laid out; the page the pass shows is placed.
  void LayOutAndPage();
  // The page that holds the focus control shown, when the pass left it off the shown page.
  void ShowPageOfFocus();
  // The layout and paging of Refresh, with or without the views that hold their layout.
  void RefreshLayout(bool changesOnly);
  // What every view's layout follows besides its own data: a change lays everything out.
  struct LayoutSettings {
    std::int32_t status = 0;
    std::int32_t showTags = 0;
    std::int32_t showEmpties = 0;
    std::int32_t layoutLimit = 0;
    std::int32_t preferences = 0;
    vsize pageArea;
    MkVControl* root = nullptr;
    friend bool operator==(const LayoutSettings&, const LayoutSettings&) = default;
  };
  LayoutSettings CurrentLayoutSettings() const;

  MkOwner<MkDocWindow> m_window;
  MkDataDoc* m_documentData = nullptr;    // the document's; this is its client of kind 16
  MkVControl* m_navigator = nullptr;      // the element-definition manager's
  MkSquirrel* m_squirrel = nullptr;       // the element-definition manager's; it ends first
  MkOwner<MkChooserVCtrl> m_chooser;
  MkOwner<MkContextVC> m_contextBar;
  // The chooser or a control of a view of this manager, which its unit may end first.
  MkVControl* m_focusControl = nullptr;
  MkLifeWatch m_focusLife;
  MkDataDSU* m_currentUnit = nullptr;
  MkDataDSU* m_currentItem = nullptr;
  MkFileRef* m_currentFileRef = nullptr;  // the document's, or an included file's
  MkDataDSU* m_rootUnit = nullptr;        // the document data's
  // The root unit's view for this manager, a client of its unit: the unit may end it first.
  MkVControl* m_rootView = nullptr;
  MkLifeWatch m_rootViewLife;
  // The document file reference's view, the root view's parent; a client of the reference.
  MkVControl* m_fileRefView = nullptr;
  MkLifeWatch m_fileRefViewLife;
  bool m_watchesStyles = false;
  std::int32_t m_showTags = 0;
  std::int32_t m_showEmpties = 1;
  std::int32_t m_layoutLimit = 0;
  std::int32_t m_optionFlag = 0;
  std::int32_t m_printOffset = 0;
  std::int32_t m_viewWidth = 0;
  std::int32_t m_viewHeight = 0;
  bool m_refreshPosted = false;
  bool m_changesOnly = false;
  // Those of the last layout of the whole view; none before the first.
  LayoutSettings m_laidSettings;
  bool m_laidWhole = false;
  MkCurrentTextWatch m_laidCurrentText;
  MkOwner<MkEditCommand> m_pendingRecord;
  MkOwner<MkEditCommand> m_lastRecord;
  // The last record while it is a run of typing still open, and the element typed in; compared,
  // never followed.
  MkEditCommand* m_typingRecord = nullptr;
  MkDataDSU* m_typingUnit = nullptr;
  std::int32_t m_notRecorded = 0;
  bool m_unrecordedChange = false;
  // Undo's own move to the record's position: what vanishes on it is the record's to put back.
  bool m_undoMoving = false;
  std::uint64_t m_editEpoch = 0;
  MkOwner<MkHandle> m_markText;
  std::int32_t m_viewPage = 1;
  // A find moved the position: the next refresh shows the page that holds it.
  bool m_showPosition = false;
  MkDocSyntax* m_syntaxInfo = nullptr;  // the document's syntax manager's

  // ---- the root changes (MkEditMgrTopLevel.cpp) ----
  // The position leaves the views, then every view of the root goes, of every manager.
  void DropRootViews();
  // The document data's root becomes the root unit, shown under the file's view; the document
  // data's other clients rebuild from it (1371).
  void ShowNewRoot(MkOwner<MkDataDSU> root);
  // The root unit's view for this manager, under the file's view.
  void AttachRootView();
  // The editing window in front, and the control with the caret takes the kit focus.
  void TakeWindowFocus();
  std::int32_t m_entityKeyState = kEntityKeyIdle;
  std::uint8_t m_entityFirstKey = 0;
};
