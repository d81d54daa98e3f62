// The element-definition manager of a document: the first of the document's sub-controllers,
// through which the document tree, the edit manager and the definition window reach the
// document's DTD model. It makes and owns the document's edit and attribute managers, keeps the
// current definition node, and answers the element-definition commands; the others go to the
// document controller.
#pragma once

#include <cstdint>

#include <memory>

#include "dtd/MkDefinitionDialogs.h"
#include "dtd/MkDefinitionLookup.h"
#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkActiveContext;
class MkAttributeMgr;
class MkBasicData;
class MkDataDoc;
class MkEddData;
class MkEddInfo;
class MkHandle;
class MkIList;
class MkNavigator;
class MkStyle;
class MkStyleMatchTable;

// Owned: the edit manager and the attribute manager. Not owned: the document object and the
// definitions (the document object's), which it watches as their client of kind 15 once made by
// the document controller (the light constructors below register with nothing).
//
// Owned too: the document's active context, whose definition is the current definition node; the
// manager is its client of kind 15 and follows it (1150), and hands it to the edit and attribute
// managers as their model.
//
// Owned too: the navigator, and the new-element and alias dialogs once opened (through the
// installed MkDefinitionDialogs).
//
// Owned too: the definition window with its diagram and the two comment pages once opened.
//
// Once connected, the document's style match table (the document's, made when it had none)
// gives the elements their own styles and keeps the diagram's orientation; the manager is its
// client of kind 15 and owns the document style manager that writes the document's styles.
// Until there is a table the orientation of the diagram is the manager's.
//
// Owned too, once opened: the controls of the two style dialogs of elements, the format set
// (elements to element kinds, over the definitions' element match data) and the local styles
// (elements to styles, over the style match table). Each is a client of its match data.
class MkEddMgr : public MkVControl, public MkDefinitionLookup {
  VK_DECLARE_CLASS(MkEddMgr)
 public:
  static constexpr std::int32_t kControlKind = 15;
  // The edit manager's registered class (views/), and the kind it watches the style match table
  // under.
  static constexpr const char* kEditMgrClass = "MkEditMgrVCtrl";
  // The walker of the edit position (views/), made for the edit manager.
  static constexpr const char* kWalkerClass = "MkSquirrel";
  static constexpr std::int32_t kEditMgrKind = 16;
  // What GetFlip and CurrentMatchElementId answer without a style match table.
  static constexpr std::int32_t kFlipWithoutTable = 1;
  // The state of a diagram view kept under a closed one.
  static constexpr std::int16_t kHiddenViewState = 1;
  static constexpr std::int32_t kNoElement = 777;
  // Told for every command that would open a window or dialog of the element definitions.
  static constexpr const char* kWindowNotBuiltText =
      "The windows and dialogs of the element definitions are not built yet.";
  // An element that exists keeps its content type.
  static constexpr const char* kRedefineText = "May not redefine existing element. Original specification used";
  // The message of a name the document's syntax refuses.
  static constexpr std::int32_t kBadNameList = 1097;
  static constexpr std::int32_t kBadNameEntry = 20;
  // The kinds of the comment pages.
  static constexpr std::int32_t kElementCommentPage = 201;
  static constexpr std::int32_t kDoctypeCommentPage = 203;
  // Told to the edit manager once the first element of an empty DTD exists.
  static constexpr std::int32_t kEditRootMade = 1901;

  // For creation by class, which then runs Init: no document, no definitions.
  MkEddMgr();
  // Init included; the manager then works on `definitions` (which may be null) without a
  // document controller. Used until the document object exists, and by the tree's tests.
  explicit MkEddMgr(MkEddInfo* definitions);
  // The document controller's: attached with the controller as id and the file reference as key
  // (kind 15), then set up: the client of `documentData` (when set) and of the style manager,
  // alias mode 0, link mode 1.
  MkEddMgr(MkManager* document, std::intptr_t key, MkDataDoc* documentData);

  void Init() override;
  // Leaves the style manager, the definitions, their element match data and the document
  // object; deletes the edit manager and the attribute manager; then the control's part.
  void Destroy() override;
  // The command table in MkEddMgrCommands.cpp; any other command goes to the document
  // controller.
  void Machine(std::int32_t command) override;
  using MkVControl::Machine;
  // The edit or attribute manager leaving (its Destroy tells its owner) is forgotten, so a
  // manager that its data object deleted is never reached or deleted again.
  void RemoveOwned(MkVControl* control) override;

  // 1 when there is no root node or the current node is the root node, else 0.
  virtual std::int32_t IsAtRoot();
  // Deletes this manager; the word is ignored. The document controller calls it when it goes.
  virtual void Dispose(std::intptr_t word);
  // 1509, and again once the first element of an empty DTD exists: takes the definitions and
  // their root node from the document object. Without a root node the manager becomes the
  // application's command target and runs 1839 (the new-element dialog, for the root element).
  // Otherwise it becomes the definitions' client of kind 15 and a sharer of their element
  // match data.
  virtual void Connect();
  // The definitions' tree root, or null without definitions.
  MkEddData* GetRootNode() override;
  // The definitions' node at a path of child indexes (an empty or null path gives the root),
  // or null: a path that leaves the tree finds no node.
  virtual MkEddData* NodeAtPath(MkIList* path);
  // The same for `count` steps as a document stores them.
  MkEddData* NodeAtSteps(const std::int16_t* steps, std::int32_t count) override;
  // While a tree is bound its units look up the same few paths over and over: between these
  // two calls NodeAtSteps keeps the last paths it found. Meanwhile the definitions' nodes may
  // be made but none removed, and the definitions stay the same.
  void BeginPathLookups() override;
  void EndPathLookups() override;
  virtual MkEddData* NodeById(std::int32_t nodeId);
  MkEddInfo* GetEddInfo() override;
  // The diagram's orientation: 1 the normal one, 0 the other.
  virtual std::int32_t GetFlip();
  virtual void SetFlip(std::int32_t value);
  // Always 0.
  virtual std::int32_t ReservedQuery();
  // The id of the style match table's current element; 777 without one.
  virtual std::int32_t CurrentMatchElementId();
  virtual std::int32_t GetAliasMode();
  // The node at which the document's view starts: the definitions' top-level node.
  virtual MkEddData* GetTopLevel();
  // Made on the first call, for the document object `documentData`, and kept: every call
  // answers the same manager.
  virtual MkAttributeMgr* GetAttributeMgr(MkDataDoc* documentData);
  // Makes the document's edit manager (by its registered class name) for `documentData` and
  // keeps it, then the walker of its position, which it hands to it; a second call answers the
  // one made. Null when no edit manager class is linked.
  virtual MkVControl* CreateEditMgr(MkDataDoc* documentData);
  // The new-element dialog's add buttons (1841, 1851, 1853): the element named in the dialog,
  // found or made, joins the model of the current node (a child) or of its nearest named
  // ancestor (before, after); in a DTD without elements it becomes the root. Answers the
  // element's id, or 777 when nothing was made: no dialog or name, a name the syntax refuses,
  // or an insertion that cannot happen (no current node, or an EMPTY one for a child).
  virtual std::int32_t AddElementFromDialog(std::int32_t command);
  // The same buttons used from the editing view (1842, 1852, 1854): the definition as above,
  // then the edit manager inserts an instance of it as a child of, before or after the current
  // unit. The beep when nothing can be made or inserted.
  virtual void AddAndInsertElement(std::int32_t command);
  // 1839: made on the first call over the definitions' named elements, shown again later.
  virtual void OpenNewElementDialog();
  // 1352: made on the first call, reloaded later; then this manager is the command target.
  virtual void OpenAliasDialog();
  // The document's title changed: the dialogs take it.
  void SetTitle(MkHandle* title) override;
  // The definitions' document-type comment; null without definitions.
  virtual MkHandle* GetDoctypeComment();
  // The definitions' second reference object when set, else the first; null without definitions.
  virtual MkBasicData* GetEddInfoReference();
  // The styles the diagram's views ask for. Without a style match table no element has a style
  // of its own: a node takes its own default for its content kind, and nothing is inherited.
  virtual MkStyle* StyleForNode(MkEddData* node);
  virtual MkStyle* InheritedStyle(MkEddData* node);
  virtual MkStyle* StyleForElement(std::int32_t elementId);
  // Sounds the beep.
  virtual void RefuseCommand(std::int32_t command);
  // 1211, 1221: opens the definition window (once) with the diagram of the definitions, or
  // shows it again; the current node's view is then selected.
  virtual void ShowDefinitions(std::int32_t command);
  // 1296, and after an element was added: the diagram is made anew over the root node, the old
  // views deleted first. Nothing while the window was never opened.
  virtual void RebuildDiagram();
  // The diagram's views show their names (or aliases) again; the context bar redraws.
  virtual void RefreshDiagram();
  // A node picked in the diagram: with link mode 1 it becomes current; the comment page, the
  // alias dialog, the new-element dialog and the context bar follow it in any case. A node in
  // an exclusion group is ignored.
  virtual void SelectNode(MkEddData* node);
  // 1299: the other orientation; the views turn and the current one is shown again.
  virtual void Flip(std::int32_t command);
  // 1350, 1354: made on the first call, shown again later.
  virtual void OpenElementComment(std::int32_t command);
  virtual void OpenDoctypeComment(std::int32_t command);
  // The diagram's root view; null while there is none.
  MkVControl* GetDiagramRoot() const;
  // The messages of pairs dropped because their style went: at connecting, after a delete.
  static constexpr std::int32_t kDroppedAtOpenEntry = 17;
  static constexpr std::int32_t kDroppedAtDeleteEntry = 16;
  // The document's style match table, null until Connect bound it; the document style manager.
  MkStyleMatchTable* GetStyleMatchTable() const { return m_styleWatch.IsGone() ? nullptr : m_styleTable; }
  MkManager* GetDocStyleMgr() const { return m_docStyleMgr.get(); }
  // The diagram's views show the style of that id, or of that element, again.
  virtual void StyleChanged(std::int32_t styleId);
  virtual void ElementStyleChanged(std::int32_t elementId);
  // 1362: the format set dialog, its control made by the definitions on the first call and shown
  // again later. 1369: the local styles dialog over the style match table, the same way.
  // Nothing without definitions or a table.
  virtual void OpenFormatSet();
  virtual void OpenLocalStyles();
  MkVControl* GetFormatSetControl() const { return m_formatSet.get(); }
  MkVControl* GetLocalStyleControl() const { return m_localStyles.get(); }
  MkDefinitionDialogs::Window* GetWindow() const { return m_window.get(); }
  MkDefinitionDialogs::CommentPage* GetElementCommentPage() const { return m_elementPage.get(); }
  MkDefinitionDialogs::CommentPage* GetDoctypeCommentPage() const { return m_doctypePage.get(); }
  virtual void SetLinkMode(std::int32_t value);
  virtual void SetAliasMode(std::int32_t value);
  // With definitions and a current node: the current node becomes the top-level node, here and
  // in the definitions.
  virtual void SetTopLevel();
  // 1297: link mode 1 becomes 0, and 0 becomes 1.
  virtual void ToggleLink();

  std::int32_t GetLinkMode() const { return m_linkMode; }
  // The current definition node: the one the active context last announced.
  MkEddData* GetCurrentNode() const { return m_current; }
  // Through the active context, which tells the document's other windows.
  void SetCurrentNode(MkEddData* node);
  MkActiveContext* GetActiveContext() const { return m_context.get(); }
  MkDataDoc* GetDocumentData() const { return m_document; }
  MkVControl* GetEditMgr() const { return m_editMgr.get(); }
  MkNavigator* GetNavigator() const { return m_navigator.get(); }
  MkDefinitionDialogs::ElementDialog* GetElementDialog() const { return m_elementDialog.get(); }
  MkDefinitionDialogs::AliasDialog* GetAliasDialog() const { return m_aliasDialog.get(); }

  // Until the document object exists the definitions are handed in directly.
  void SetEddInfo(MkEddInfo* definitions) { m_definitions = definitions; }

 private:
  static constexpr int kRememberedPaths = 4;
  static constexpr int kRememberedSteps = 7;
  struct RememberedPath {
    std::int32_t count = -1;  // none
    std::int16_t steps[kRememberedSteps] = {};
    MkEddData* node = nullptr;
  };

  using Action = void (MkEddMgr::*)(std::int32_t command);
  // The action of a command of the table; null for a command the table does not list.
  static Action ActionFor(std::int32_t command);

  void ClearFields();
  void SetUp(MkDataDoc* documentData);
  // Registers with the definitions (and their match data) once; leaves those registered
  // before when the definitions changed.
  void WatchDefinitions();
  void LeaveDefinitions();
  // The root node becomes current, the first time only: the active context's first-time set.
  void TakeRootOnce();

  // The actions of the command table.
  void Ignore(std::int32_t command);
  void PassToEditMgr(std::int32_t command);
  void PassToDocument(std::int32_t command);
  void PassToNavigator(std::int32_t command);
  void PostToEditMgr(std::int32_t command);
  void TellWindowNotBuilt(std::int32_t command);
  void ToggleLinkCommand(std::int32_t command);
  void ToggleAlias(std::int32_t command);
  void RootCurrent(std::int32_t command);
  void ConnectAndTakeRoot(std::int32_t command);
  void SetTopLevelAndTell(std::int32_t command);
  void SetTopLevelOnly(std::int32_t command);
  void ElementMatchChanged(std::int32_t command);
  // The style side: the table bound at Connect and left at the end; 1402, 1403, 1425 and 1433,
  // 3150 and 3151.
  void BindStyleMatchTable();
  void LeaveStyleMatchTable();
  void KindStyleChanged(std::int32_t command);
  void StyleMatchChanged(std::int32_t command);
  void DropPairsOfDeletedStyles(std::int32_t command);
  void OpenFormatSetCommand(std::int32_t command);
  void OpenLocalStylesCommand(std::int32_t command);
  void PassToLocalStyles(std::int32_t command);
  // The local styles control goes; one whose table the document deleted first is not let reach
  // it.
  void EndLocalStyles();
  void PassToDocStyleMgr(std::int32_t command);
  void FollowCurrent(std::int32_t command);
  void OpenNewElementDialogCommand(std::int32_t command);
  void CloseNewElementDialog(std::int32_t command);
  void AddFromDialog(std::int32_t command);
  void AddAndInsert(std::int32_t command);
  void CreateAlias(std::int32_t command);
  void ApplyAliases(std::int32_t command);
  void OpenWindow();
  void RebuildDiagramCommand(std::int32_t command);
  void RelayoutDiagram();
  // The node's view in this manager's diagram, or null.
  MkVControl* ViewOf(MkEddData* node);
  // The current node's view is selected, the views along its path opened first when needed.
  void ShowCurrentInDiagram();
  // The view of the current node, or of its nearest ancestor that has one, is selected and
  // scrolled into sight.
  void FollowInDiagram();
  // The comment page, the alias dialog, the new-element dialog and the context bar show the
  // node (the context bar first or last).
  void ShowNodeElsewhere(MkEddData* named, bool pathFirst);
  void ToCurrentNodeView(std::int32_t command);
  void ToRootView(std::int32_t command);
  void SetWindowTitle(MkHandle* title);
  // Whether the current node can take the new element for the command.
  bool CanAddAt(std::int32_t command) const;

  MkDataDoc* m_document = nullptr;  // watched as its client
  MkEddInfo* m_definitions = nullptr;
  MkEddInfo* m_watched = nullptr;  // the definitions registered with
  MkEddData* m_root = nullptr;     // the definitions' tree root at Connect
  // Deleted, not DeleteSelf'd: a manager that goes first leaves through RemoveOwned.
  MkOwner<MkVControl, MkEnd::Delete> m_editMgr;
  // The edit manager is its owner: it goes first.
  MkOwner<MkVControl> m_walker;
  MkOwner<MkAttributeMgr, MkEnd::Delete> m_attributeMgr;
  MkOwner<MkActiveContext> m_context;  // a client of it, of kind 15
  // A client of the context too: it goes before the context.
  MkOwner<MkNavigator, MkEnd::Delete> m_navigator;
  std::unique_ptr<MkDefinitionDialogs::ElementDialog> m_elementDialog;
  std::unique_ptr<MkDefinitionDialogs::AliasDialog> m_aliasDialog;
  std::unique_ptr<MkDefinitionDialogs::CommentPage> m_elementPage;
  std::unique_ptr<MkDefinitionDialogs::CommentPage> m_doctypePage;
  std::unique_ptr<MkDefinitionDialogs::Window> m_window;
  MkEddData* m_current = nullptr;      // the context's definition at its last 1150
  bool m_rootTaken = false;                  // the first-time set of the current node ran
  bool m_watchesStyles = false;              // a client of the style manager
  std::int32_t m_aliasMode = 0;
  std::int32_t m_linkMode = 1;
  std::int32_t m_flip = kFlipWithoutTable;
  MkStyleMatchTable* m_styleTable = nullptr;  // the document's; a client of it, of kind 15
  MkLifeWatch m_styleWatch;                   // the document may delete it first
  MkOwner<MkManager> m_docStyleMgr;
  MkOwner<MkVControl> m_formatSet;    // a client of the definitions' element match data
  MkOwner<MkVControl> m_localStyles;  // a client of the style match table
  bool m_remembering = false;
  int m_nextRemembered = 0;
  RememberedPath m_remembered[kRememberedPaths];
};
