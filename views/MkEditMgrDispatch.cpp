// The edit manager's two command tables and the frame around each command: the bracket, the
// position handed to the active context after a command that yields one, the beep after one
// that fails.
#include <utility>

#include "app/MkExportMgr.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMDEditContext.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditControl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkSquirrel.h"
#include "views/MkStyleMgr.h"
#include "views/MkViewPrinter.h"
#include "views/base/MkCommands.h"

namespace {

using Outcome = MkEditMgrVCtrl::Outcome;

// The value a broadcast carries when nothing is selected.
constexpr std::int16_t kNoId = 777;

// Conclude publishes nothing for this and beeps. SettleRecord has by then thrown away the record
// the failed command opened.
Outcome Failed() { return {nullptr, true}; }

// A unit as the handler's result: published when set; failed when the operation gave none.
Outcome FailedWhenNull(MkDataDSU* unit) { return {unit, unit == nullptr}; }

// One table entry: a range of command numbers, both ends included, and the member function that
// serves it. A single command is written as a range whose two ends are equal. It is a template
// because the tables hold pointers of two signatures, with and without data.
template <class Handler>
struct Row {
  std::int32_t first;
  std::int32_t last;
  Handler handler;
};

// Takes the array by reference so that its length is deduced, and a new row needs no count changed
// anywhere.
template <class Handler, std::size_t N>
Handler FindRow(const Row<Handler> (&rows)[N], std::int32_t command) {
  // The rows are tried from the top and the first whose range holds the command wins, so where
  // ranges overlap the order of the rows decides. For a row running from 10 to 14, commands 10, 12
  // and 14 match, while 9 and 15 go on to the next row.
  for (const Row<Handler>& row : rows)
    if (command >= row.first && command <= row.last) return row.handler;
  // Null is an ordinary answer, meaning that the table does not know the command. Callers must
  // test it before calling through it.
  return nullptr;
}

}  // namespace

// ---- the tables ---------------------------------------------------------------------------------

MkEditMgrVCtrl::Handler MkEditMgrVCtrl::HandlerFor(std::int32_t command) {
  using E = MkEditMgrVCtrl;
  using namespace MkEditCmd;
  // Built on the first call and kept. A row has two effects: Machine runs its handler, and
  // TakesFromView starts to answer true for the command unless its list of exceptions names it.
  // Some commands, such as kAddChildInsert and kCreateNext, stand in both tables with different
  // handlers, and the presence of data decides between them.
  static const Row<Handler> kRows[] = {
      {MkCmd::kSaveFile, MkCmd::kSaveFile, &E::DoSave},
      {MkCmd::kSaveAs, MkCmd::kSaveAs, &E::DoSave},
      {MkCmd::kGenerateSGML, MkCmd::kGenerateSGML, &E::DoGenerate},
      {MkCmd::kGenerateXML, MkCmd::kGenerateXML, &E::DoGenerate},
      {kFileManagerGeneration, kFileManagerGeneration, &E::DoRunGeneration},
      {kViews3111, kViews3111, &E::DoToTree},
      {kContextChanged, kContextChanged, &E::DoContextChanged},
      {kDefinitionsRebuild, kDefinitionsRebuild, &E::DoToOwner},
      {kAddChildInsert, kAddChildInsert, &E::DoToOwner},
      {kAddBeforeInsert, kAddBeforeInsert, &E::DoToOwner},
      {kAddAfterInsert, kAddAfterInsert, &E::DoToOwner},
      {kNavigateFirst, kNavigateLast, &E::DoToNavigator},
      {kAlias, kAlias, &E::DoAliasChanged},
      {kUaApply, kUaApply, &E::DoAliasChanged},
      {kShowLinkEnts, kShowLinkEnts, &E::DoEntityDialog},
      {kFileRefDialog, kCharacterDialog, &E::DoEntityDialog},
      {MkCmd::kSGMLTags, MkCmd::kSGMLTags, &E::DoShowTags},
      {MkCmd::kDisplayFileBreaks, MkCmd::kDisplayFileBreaks, &E::DoFileBreaks},
      {kSetTopLevel, kSetTopLevel, &E::DoSetTopLevel},
      {kRebuildRoot, kRebuildRoot, &E::DoRebuildRoot},
      {MkCmd::kFind, MkCmd::kFind, &E::DoFind},
      {kFrReplace, kFrReplace, &E::DoFindStep},
      {kReplaceAllFirst, kReplaceAllLast, &E::DoFindStep},
      {kFindFirst, kFindLast, &E::DoFindStep},
      {kReplaceFindFirst, kReplaceFindLast, &E::DoFindStep},
      {kStylesChanged, kStylesChanged, &E::DoToTree},
      {kSpecChar, kSpecChar, &E::DoSpecChar},
      {kFrFindByID, kFrFindByID, &E::DoFindById},
      {kBroadcastMatchElement, kBroadcastDefinitionElement, &E::DoBroadcast},
      {kStSetStyle, kStSetStyle, &E::DoBroadcast},
      {kTtSetStyle, kTtSetStyle, &E::DoBroadcast},
      {kParseFailed, kParseFailed, &E::DoPostParseLog},
      {MkCmd::kParseComplete, MkCmd::kParseComplete, &E::DoParsed},
      {MkCmd::kCloseAll, MkCmd::kCloseAll, &E::DoClosingOrSaving},
      {MkCmd::kCommitTyping, MkCmd::kCommitTyping, &E::DoClosingOrSaving},
      {kStepFailed, kStepFailed, &E::DoFail},
      {kStepOutOfFile, kStepOutOfFile, &E::DoStepOut},
      {kValidateAttributes, kValidateAttributes, &E::DoCheckDocument},
      {kResetTopLevel, kResetTopLevel, &E::DoResetTopLevel},
      {kInvalidateView, kInvalidateView, &E::DoInvalidate},
      {kDeferredRefresh, kDeferredRefresh, &E::DoDeferredRefresh},
      {kToggleEmptyItem, kToggleEmptyItem, &E::DoToggleEmptyItem},
      {kReselectRoot, kReselectRoot, &E::DoReselectRoot},
      {MkCmd::kOutline, MkCmd::kOutline, &E::DoOutline},
      {kPrintDoc, kPrintDoc, &E::DoPrint},
      {kOutlineLocal, kOutlineLocal, &E::DoOutlineLocal},
      {kAdvanceEntityKey, kAdvanceEntityKey, &E::DoAdvanceEntityKey},
      {MkCmd::kShowEmpties, MkCmd::kShowEmpties, &E::DoShowEmpties},
      {MkCmd::kPgtUp, MkCmd::kPgtUp, &E::DoPageUp},
      {MkCmd::kPgtDown, MkCmd::kPgtDown, &E::DoPageDown},
      {MkCmd::kLayoutChanged, MkCmd::kLayoutChanged, &E::DoRefreshRequest},
      {kRefreshRequest, kRefreshRequest, &E::DoRefreshRequest},
      {kRefreshRequest1909, kRefreshRequest1909, &E::DoRefreshRequest},
      {kTakeFocus, kTakeFocus, &E::DoBuildViews},
      {kCreateNext, kCreateNext, &E::DoCreateNext},
      {kFollowContext, kFollowContext, &E::DoFollowContext},
      {kFocusTarget1905, kFocusTarget1905, &E::DoFocusTarget},
      {kFocusTarget1913, kFocusTarget1914, &E::DoFocusTarget},
      {kFocusTarget1941, kFocusTarget1941, &E::DoFocusTarget},
      {kPublishRoot, kPublishRoot, &E::DoPublishRoot},
      {kDeleteReference, kDeleteReference, &E::DoRemoveReference},
      {kCutReference, kCutReference, &E::DoRemoveReference},
      {kNewElementBefore, kNewElementBefore, &E::DoInsertElementBefore},
      {kDeleteUnit, kDeleteUnit, &E::DoRemoveUnit},
      {kCutUnit, kCutUnit, &E::DoRemoveUnit},
      {kPasteUnit, kPasteUnit, &E::DoPasteUnit},
      {kCopyUnit, kCopyUnit, &E::DoCopy},
      {kCopyReference, kCopyReference, &E::DoCopy},
      {kUndo, kUndo, &E::DoUndo},
      {kChooserFocused, kChooserFocused, &E::DoChooserFocused},
      {kChooserFocused1937, kChooserFocused1937, &E::DoChooserFocused},
      {kPasteReference, kPasteReference, &E::DoPasteReference},
      {kPaste, kPaste, &E::DoPaste},
      {kTextFocused, kTextFocused, &E::DoTextFocused},
      {kPrintBegin, kPrintEnd, &E::DoToFocusAndRefresh},
      {kWalkFirst, kWalkLast, &E::DoToWalker},
      {kCycle, kCycle, &E::DoCycle},
      {kCycleBack, kCycleBack, &E::DoCycle},
      {kCreateChild, kCreateChild, &E::DoCreateChild},
      {kMergeUp, kMergeDown, &E::DoMerge},
      {kSplitParent, kSplitParent, &E::DoSplitParent},
      {kResetToRoot, kResetToRoot, &E::DoResetToRoot},
      // A text cut or copied: the bracket tells the clipboard store what it holds now.
      {kCutText, kCopyText, &E::DoBracketOnly},
  };
  return FindRow(kRows, command);
}

// Asked only when a command arrives with data. A null answer sends the command on to the plain
// table, so a command that merely happens to carry data needs no row here.
MkEditMgrVCtrl::DataHandler MkEditMgrVCtrl::DataHandlerFor(std::int32_t command) {
  using E = MkEditMgrVCtrl;
  using namespace MkEditCmd;
  // Several commands share a handler. Those whose handler must tell them apart pass the command on
  // to the operation, as DoInsertElement does; the others ignore it.
  static const Row<DataHandler> kRows[] = {
      {kFrRefInsert, kFrRefInsert, &E::DoInsertFileReference},
      {kFrRefInsertBefore, kFrRefInsertAfter, &E::DoInsertFileReference},
      {kShorthandInsert, kShorthandInsert, &E::DoInsertShorthand},
      {kShorthandInsert1944, kShorthandInsert1944, &E::DoInsertShorthand},
      {kMarkText, kMarkText, &E::DoMarkText},
      {kOcInsert, kOcInsert, &E::DoInsertCharacter},
      {kMakeCurrent, kMakeCurrent1818, &E::DoCurrentFromControl},
      {kMakeCurrent1834, kMakeCurrent1834, &E::DoCurrentFromControl},
      {kPlaceCaret, kPlaceCaret, &E::DoPlaceCaret},
      {kStartEntityKey, kStartEntityKey, &E::DoStartEntityKey},
      {kCompleteEntityKey, kCompleteEntityKey, &E::DoCompleteEntityKey},
      {kAddChildInsert, kAddChildInsert, &E::DoInsertElement},
      {kAddBeforeInsert, kAddBeforeInsert, &E::DoInsertElement},
      {MkCmd::kElementsList1, MkCmd::kElementsList1, &E::DoInsertElement},
      {kAddAfterInsert, kAddAfterInsert, &E::DoInsertElementAfter},
      {MkCmd::kElementsList2, MkCmd::kElementsList2, &E::DoInsertElementAfter},
      {kCreateNext, kCreateNext, &E::DoCreateNextAtContext},
      {kUnitRemoved, kUnitRemoved, &E::DoUnitRemoved},
      {kReinsertReference, kReinsertReference, &E::DoReinsertReference},
      {kReinsertReferenceAfter, kReinsertReferenceAfter, &E::DoReinsertReference},
      {kReinsertUnit, kReinsertUnit, &E::DoReinsertUnit},
      {kRestoreTopLevel, kRestoreTopLevel, &E::DoRestoreTopLevel},
      {MkCmd::kInsertList3, MkCmd::kInsertList3, &E::DoInsertIncludedBefore},
      {MkCmd::kElementsList3, MkCmd::kElementsList3, &E::DoInsertIncludedAfter},
      {MkCmd::kInsertList4, MkCmd::kInsertList4, &E::DoWrapSelection},
      {kRestoreChildren, kRestoreChildren, &E::DoRestoreChildren},
  };
  return FindRow(kRows, command);
}

// Tells whether a command coming from a view is the edit manager's to run. It looks in the plain
// table alone, so a command with a row only in the data table, such as kUnitRemoved, answers
// false.
bool MkEditMgrVCtrl::TakesFromView(std::int32_t command) {
  using namespace MkEditCmd;
  // These have rows in the plain table, yet the answer for them must be false so that the document
  // gets them first. A new command that the document has to see before the edit manager needs an
  // entry here as well as its row.
  static const std::int32_t kDocumentFirst[] = {
      MkCmd::kSaveFile,   MkCmd::kSaveAs,         MkCmd::kGenerateSGML, MkCmd::kGenerateXML,
      MkCmd::kCloseAll,   MkCmd::kCommitTyping,   MkCmd::kParseComplete, kSetTopLevel,
      kAlias,             kUaApply,
      // The document keeps the file-break setting and tells the views after turning it over.
      MkCmd::kDisplayFileBreaks,
  };
  // The exceptions are tested before the table, because a look in the table alone would claim
  // these commands too.
  for (std::int32_t own : kDocumentFirst)
    if (command == own) return false;
  return HandlerFor(command) != nullptr;
}

// ---- the frame ----------------------------------------------------------------------------------

// The edit bracket around one command. Closed, it settles and ends the command's record; left by
// a raise instead, the command keeps no record, and the record in force goes as after any change
// no record covers: what the raise left of the tree may not be what either names.
class MkEditMgrVCtrl::EditBracket {
 public:
  // The bracket opens in the constructor, before the handler is looked up, so a command without
  // any handler is bracketed as well.
  EditBracket(MkEditMgrVCtrl& editor, std::int32_t command)
      : m_editor(editor), m_command(command) {
    m_editor.BeginEdit(command);
  }
  // Does its work only when a raise unwinds past the bracket before Close was reached. On the
  // normal path it returns at once.
  ~EditBracket() {
    if (m_closed) return;
    // The opener is compared because brackets nest: when an inner command raises, the pending
    // record may belong to the outer one, whose own bracket deals with it as the raise passes
    // through.
    if (m_editor.m_pendingRecord && m_editor.m_pendingRecord->GetOpenedBy() == m_command)
      m_editor.DiscardPendingRecord();
    m_editor.m_unrecordedChange = false;
    m_editor.DropLastRecord();
    // Moves the epoch on, so that a value of it kept from before the raise no longer matches.
    ++m_editor.m_editEpoch;
  }
  // A copy would have its own closed mark, and its destructor could take the raise path for a
  // command that ended normally.
  EditBracket(const EditBracket&) = delete;
  EditBracket& operator=(const EditBracket&) = delete;
  void Close(const Outcome& outcome) {
    // Set before the two calls below, so that once closing has begun the destructor leaves the
    // records alone, even if one of those calls raises.
    m_closed = true;
    // Settling comes first: a record that failed or has no position must be gone by the time
    // EndEdit ends the command.
    m_editor.SettleRecord(m_command, outcome);
    m_editor.EndEdit(m_command);
  }

 private:
  // Held by reference: a bracket lives on the stack of a Machine call on this same edit manager
  // and must not outlast it.
  MkEditMgrVCtrl& m_editor;
  std::int32_t m_command;
  bool m_closed = false;
};

// Runs a command that carries no data. The inner block ends the bracket before Conclude, so the
// active context is told of the position, and the beep sounds, when the edit is already over and
// its record settled.
void MkEditMgrVCtrl::Machine(std::int32_t command) {
  Outcome outcome;
  {
    EditBracket bracket(*this, command);
    // With no handler the outcome stays empty: no unit to publish and no failure, so an unknown
    // command passes silently.
    if (Handler handler = HandlerFor(command)) outcome = (this->*handler)(command);
    bracket.Close(outcome);
  }
  // kSetTopLevel yields a unit, but it is held back from the active context here. Its failure
  // still beeps, as the beep does not depend on this flag.
  Conclude(outcome, command, command != MkEditCmd::kSetTopLevel && command != MkEditCmd::kUndo);
}

// Runs a command that carries data. The data stays owned by this call while the handler works on a
// reference to it, so a handler that wants to keep something must take or copy it before
// returning.
void MkEditMgrVCtrl::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  // Forwarded ahead of any bracket, since it is no edit of this document. The data is moved away,
  // so nothing after this may read it; without an export manager it is dropped on return.
  if (command == MkEditCmd::kToExportMgr) {
    if (MkExportMgr* exports = MkExportMgr::Instance()) exports->Machine(command, std::move(data));
    return;
  }
  // Null data counts as no handler, which is what makes the dereference further down valid.
  DataHandler handler = data ? DataHandlerFor(command) : nullptr;
  if (!handler) {
    // Falls back to the plain form, which opens its own bracket. Doing this before the bracket
    // below keeps it to one bracket per command. For example, kAddChildInsert with data inserts an
    // element, while without data it goes to the owner.
    Machine(command);
    return;  // the data goes here
  }
  Outcome outcome;
  {
    EditBracket bracket(*this, command);
    outcome = (this->*handler)(command, *data);
    bracket.Close(outcome);
  }
  Conclude(outcome, command, true);
}

// A failed command, or one that recorded no position to go back to, never replaces the record in
// force. Only this command's own record: a command run inside another's bracket leaves it be.
void MkEditMgrVCtrl::SettleRecord(std::int32_t command, const Outcome& outcome) {
  // Example: command A opens a record and its handler runs command B through Machine. When B
  // settles, the record's opener is A, so B returns here and A decides about it later.
  if (!m_pendingRecord || m_pendingRecord->GetOpenedBy() != command) return;
  // A handler that succeeds and wants Undo to work must therefore have given the record a position
  // unit, as RemoveUnit does through SetPosition and PasteUnitAt through SetPosUnit. Without one
  // the record goes, however well the command went.
  if (outcome.failed || !m_pendingRecord->GetPosUnit()) DiscardPendingRecord();
}

// The last step of both Machine forms. Publishing and beeping are independent: a handler may yield
// a unit, fail, or do neither.
void MkEditMgrVCtrl::Conclude(const Outcome& outcome, std::int32_t command, bool publish) {
  if (publish && outcome.result) {
    // The result decides whether anything is published; the current unit, when there is one,
    // decides what. An operation may return one unit and leave the position on another, and the
    // context has to follow the position.
    MkDataDSU* unit = m_currentUnit ? m_currentUnit : outcome.result;
    if (MkActiveContext* context = GetActiveContext()) context->SetUnit(unit, this);
  }
  if (outcome.failed) FailBeep(command);
}

// ---- the handlers without data ------------------------------------------------------------------

Outcome MkEditMgrVCtrl::DoSave(std::int32_t command) {
  Save(command);
  UpdateContextBar(1);
  return {};
}

Outcome MkEditMgrVCtrl::DoGenerate(std::int32_t command) {
  // Without a current file reference nothing is requested, and this does not count as a failure.
  if (m_currentFileRef) m_currentFileRef->GenerateRequest(GetId(), command);
  return {};
}

Outcome MkEditMgrVCtrl::DoRunGeneration(std::int32_t) {
  // The reads the generation waited for are done: the file manager runs it, unless the output
  // of every SGML kind finds a problem in the document first, which is shown instead.
  MkFileManager* files = MkFileManager::Instance();
  if (!files) return {};
  // The document is checked for this one generation command only; any other goes straight to the
  // run. A problem found is returned as the result, so the active context is set and the run is
  // not posted.
  if (files->GetGenerationCommand() == MkFileManager::kCmdGenerateSGMLAll)
    if (MkDataDSU* problem = CheckDocument()) return {problem, false};
  files->PostMachine(MkFileManager::kCmdRunGeneration);
  return {};
}

// Does nothing by intent. Machine would bracket these commands even without a row, but the row
// that names this handler is what makes TakesFromView answer true for them.
Outcome MkEditMgrVCtrl::DoBracketOnly(std::int32_t) { return {}; }

Outcome MkEditMgrVCtrl::DoToTree(std::int32_t command) {
  if (MkVControl* root = GetRootView()) root->MachineToTree(command);
  return {};
}

Outcome MkEditMgrVCtrl::DoContextChanged(std::int32_t) {
  // Posted rather than run here, so that following the context happens as a command of its own.
  // Before there is a root unit there is nothing to follow.
  if (m_rootUnit) PostMachine(MkEditCmd::kFollowContext);
  return {};
}

Outcome MkEditMgrVCtrl::DoToOwner(std::int32_t command) {
  if (MkVControl* owner = GetOwner()) owner->Machine(command);
  return {};
}

Outcome MkEditMgrVCtrl::DoToNavigator(std::int32_t command) {
  if (m_navigator) m_navigator->Machine(command);
  return {};
}

Outcome MkEditMgrVCtrl::DoAliasChanged(std::int32_t) {
  UpdateContextBar(1);
  if (m_chooser) m_chooser->RefreshLists();
  // A name shown in another spelling takes another width.
  Refresh();
  return {};
}

Outcome MkEditMgrVCtrl::DoEntityDialog(std::int32_t command) {
  OpenEntityDialog(command);
  return {};
}

Outcome MkEditMgrVCtrl::DoShowTags(std::int32_t) {
  ToggleShowTags();
  Refresh();
  return {};
}

Outcome MkEditMgrVCtrl::DoFileBreaks(std::int32_t) {
  // The state is applied again through the whole view tree before the layout, so that Refresh
  // works with the new setting.
  if (MkVControl* root = GetRootView()) root->ReapplyStateTree();
  Refresh();
  return {};
}

Outcome MkEditMgrVCtrl::DoSetTopLevel(std::int32_t) {
  // A null unit means the operation did not happen, so the context bar and the layout are left
  // alone.
  MkDataDSU* unit = SetTopLevel();
  if (!unit) return Failed();
  UpdateContextBar(1);
  Refresh();
  return {unit, false};
}

// The flag is what separates this from DoReselectRoot, which passes 0. A null unit from either is
// no failure: nothing is published and nothing beeps.
Outcome MkEditMgrVCtrl::DoRebuildRoot(std::int32_t) { return {RebuildRoot(1), false}; }

Outcome MkEditMgrVCtrl::DoFind(std::int32_t) {
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->OpenFindDialog(this, MkExportMgr::kFindMode);
  return {};
}

Outcome MkEditMgrVCtrl::DoFindStep(std::int32_t command) {
  MkDataDSU* unit = nullptr;
  // After kFrReplace the tests compare upper ends only. They rely on the order of the command
  // numbers: the replace-all range below the find range, and that below the replace-then-find
  // range. Renumbering the commands without keeping this order would send them to the wrong
  // operation.
  if (command == MkEditCmd::kFrReplace)
    unit = ReplaceAtCaret(1);
  else if (command <= MkEditCmd::kReplaceAllLast)
    unit = ReplaceAll(command);
  else if (command <= MkEditCmd::kFindLast)
    unit = Find(command);
  else
    unit = ReplaceThenFind(command);
  // Only the texts a replace changed lay out again; after a find, whose move laid the view out
  // already, nothing does.
  RefreshChanges();
  // A search that finds nothing returns null without being marked failed, so the frame adds no
  // beep of its own.
  return {unit, false};
}

// Each link of the chain may be absent. Without a document or a syntax manager the list is null,
// and the dialog is still opened.
Outcome MkEditMgrVCtrl::DoSpecChar(std::int32_t) {
  MkExportMgr* exports = MkExportMgr::Instance();
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  MkDocSyntaxMgr* syntax = document ? document->GetDocSyntaxMgr() : nullptr;
  MkIList* names = syntax ? syntax->CharacterNameList() : nullptr;
  if (exports) exports->OpenOtherCharDialog(this, MkAdopt<MkIList, MkEnd::WithObjects>(names));
  return {};
}

Outcome MkEditMgrVCtrl::DoFindById(std::int32_t) { return FailedWhenNull(FindById()); }

Outcome MkEditMgrVCtrl::DoBroadcast(std::int32_t command) {
  // Goes out unchanged when no branch below sets it, or when the object a branch asks is absent.
  // The ids are narrowed to 16 bits before being sent, so they must fit in that range.
  std::int16_t value = kNoId;
  // An element's style changed: the current element of the match that changed says which. A
  // Format Set link is the DTD model's element match; a Local Style link the document's table.
  if (command == MkEditCmd::kBroadcastMatchElement) {
    if (MkEddInfo* model = m_documentData ? m_documentData->GetDTDModel() : nullptr)
      value = static_cast<std::int16_t>(model->CurrentElementId());
  } else if (command == MkEditCmd::kBroadcastDefinitionElement) {
    if (auto* definitions = vcast<MkEddMgr>(GetOwner()))
      value = static_cast<std::int16_t>(definitions->CurrentMatchElementId());
  } else if (command == MkEditCmd::kBroadcastSelectedStyle) {
    // The element kind the style manager just gave the default style: the views compare it with
    // their element's kind.
    if (MkStyleMgr* styles = MkStyleMgr::Instance()) value = styles->CurrentElementKindId();
  } else if (command == MkEditCmd::kStSetStyle || command == MkEditCmd::kTtSetStyle) {
    // The style just set: the texts that show it compare it with their style's id.
    if (MkStyleMgr* styles = MkStyleMgr::Instance()) value = styles->LastStyleId();
  }
  // A root view of another class, or none, receives no notice; the refresh after this runs either
  // way.
  if (auto* root = vcast<MkDSUVCtrl>(GetRootView())) {
    root->StyleChanged(command, value);
    root->BroadcastStyleChange(command, value);
  }
  Refresh();
  return {};
}

Outcome MkEditMgrVCtrl::DoPostParseLog(std::int32_t) {
  if (MkExportMgr* exports = MkExportMgr::Instance()) exports->PostMachine(MkEditCmd::kExportParseLog);
  return {};
}

Outcome MkEditMgrVCtrl::DoParsed(std::int32_t) {
  OnParsed();
  // Posted after OnParsed has finished. When it arrives, kTakeFocus leads to DoBuildViews, so the
  // views are built in a later command, with its own bracket.
  PostMachine(MkEditCmd::kTakeFocus);
  return {};
}

Outcome MkEditMgrVCtrl::DoClosingOrSaving(std::int32_t command) { return DoToTree(command); }

// Lets other code report a failed step by sending a command: the empty failed outcome goes through
// the frame and ends in the beep.
Outcome MkEditMgrVCtrl::DoFail(std::int32_t) { return Failed(); }

Outcome MkEditMgrVCtrl::DoStepOut(std::int32_t) { return FailedWhenNull(StepOutOfFile()); }

// Null means that no problem was found, so it must not be treated as a failure. A unit is the
// problem itself, and as the result it gets the active context set.
Outcome MkEditMgrVCtrl::DoCheckDocument(std::int32_t) { return {CheckDocument(), false}; }

Outcome MkEditMgrVCtrl::DoResetTopLevel(std::int32_t) { return {ResetTopLevel(), false}; }

Outcome MkEditMgrVCtrl::DoInvalidate(std::int32_t) {
  InvalidateView();
  return {};
}

Outcome MkEditMgrVCtrl::DoDeferredRefresh(std::int32_t) {
  // Cleared before the refresh, not after it: a request made while the refresh runs then posts
  // another one instead of being swallowed.
  m_refreshPosted = false;
  // What asked for it (a text that grew, a reference expanded, a view rebuilt) told its views.
  RefreshChanges();
  return {};
}

Outcome MkEditMgrVCtrl::DoToggleEmptyItem(std::int32_t) {
  MkDataDSU* unit = ToggleEmptyItem();
  // With empties hidden the unit is handed on for publishing and no layout is needed. With them
  // shown the view lays out again and nothing is published.
  if (!unit) return Failed();
  if (!m_showEmpties) return {unit, false};
  Refresh();
  return {};
}

// OnUnitRemoved posts this command when a removed unit touches the current position, so by then
// the old position may name something that is gone.
Outcome MkEditMgrVCtrl::DoReselectRoot(std::int32_t) { return {RebuildRoot(0), false}; }

Outcome MkEditMgrVCtrl::DoOutline(std::int32_t) {
  ToggleOutline();
  Refresh();
  return {};
}

// The focus learns of the run before and after it.
Outcome MkEditMgrVCtrl::DoPrint(std::int32_t) {
  // The focus is asked for again after printing instead of being kept, as the print run may leave
  // another control, or none, with the focus.
  if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kPrintBegin);
  if (MkViewPrinter* printer = MkViewPrinter::Installed()) printer->PrintView(*this);
  if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kPrintEnd);
  return {};
}

Outcome MkEditMgrVCtrl::DoOutlineLocal(std::int32_t) {
  OutlineLocal();
  Refresh();
  return {};
}

Outcome MkEditMgrVCtrl::DoAdvanceEntityKey(std::int32_t) {
  return AdvanceEntityKey() ? Outcome{} : Failed();
}

Outcome MkEditMgrVCtrl::DoShowEmpties(std::int32_t) {
  ToggleShowEmpties();
  Refresh();
  return {};
}

// Turning a page moves no view in the document: only what changed since the last layout lays
// out again, and the paging pass finds the page from the positions laid out.
Outcome MkEditMgrVCtrl::DoPageUp(std::int32_t) {
  // Pages count from 1. From page 2 the first call gives page 1; the next fails with a beep and
  // leaves the page as it is.
  if (m_viewPage <= 1) return Failed();
  --m_viewPage;
  RefreshChanges();
  return {};
}

Outcome MkEditMgrVCtrl::DoPageDown(std::int32_t) {
  ++m_viewPage;
  RefreshChanges();
  return {};
}

// Requests of one turn of the loop come together in one refresh.
Outcome MkEditMgrVCtrl::DoRefreshRequest(std::int32_t) {
  // Three kinds of request share this flag. If three arrive before the posted refresh runs, the
  // first posts it and the other two return here without failing. DoDeferredRefresh clears the
  // flag again.
  if (m_refreshPosted) return {};
  m_refreshPosted = true;
  PostMachine(MkEditCmd::kDeferredRefresh);
  return {};
}

Outcome MkEditMgrVCtrl::DoBuildViews(std::int32_t) { return {BuildViews(), false}; }

Outcome MkEditMgrVCtrl::DoCreateNext(std::int32_t) {
  // Takes the segment, caret and text length from the focus at this moment. The form with data,
  // DoCreateNextAtContext, is given the same three values by its sender instead.
  return {CreateNextAt(FocusSegment(), FocusCaret(1), FocusTextLength(), 0), false};
}

Outcome MkEditMgrVCtrl::DoFollowContext(std::int32_t) {
  FollowContextUnit();
  return {};
}

Outcome MkEditMgrVCtrl::DoFocusTarget(std::int32_t) {
  // Reports the current unit when a target took the focus. Finding no target is not an error, so
  // there is no beep.
  return {FocusCommandTarget() ? m_currentUnit : nullptr, false};
}

Outcome MkEditMgrVCtrl::DoPublishRoot(std::int32_t) {
  PublishRoot();
  PostMachine(MkEditCmd::kTakeFocus);
  return {};
}

Outcome MkEditMgrVCtrl::DoRemoveReference(std::int32_t command) {
  // A cut differs from a delete by this flag alone, which also fills the clipboard store. The
  // removed reference is kept for Undo in both cases.
  return FailedWhenNull(RemoveReference(command == MkEditCmd::kCutReference ? 1 : 0));
}

Outcome MkEditMgrVCtrl::DoInsertElementBefore(std::int32_t) { return FailedWhenNull(InsertElementBefore()); }

Outcome MkEditMgrVCtrl::DoRemoveUnit(std::int32_t command) {
  // Null comes back, among other cases, for the document's own top element, which RemoveUnit
  // refuses to take out; the user then hears the beep.
  return FailedWhenNull(RemoveUnit(command == MkEditCmd::kCutUnit ? 1 : 0));
}

Outcome MkEditMgrVCtrl::DoPasteUnit(std::int32_t) { return FailedWhenNull(PasteClipboardUnit()); }

Outcome MkEditMgrVCtrl::DoCopy(std::int32_t command) {
  // Copying changes nothing in the tree and sets no position, so a record opened for it is
  // discarded when it is settled and the one in force stays available to Undo.
  if (command == MkEditCmd::kCopyUnit)
    CopyUnit();
  else
    CopyFocusReference();
  return {};
}

Outcome MkEditMgrVCtrl::DoUndo(std::int32_t) { return Undo() ? Outcome{} : Failed(); }

Outcome MkEditMgrVCtrl::DoChooserFocused(std::int32_t) {
  UpdateMenusForChooser();
  return {};
}

Outcome MkEditMgrVCtrl::DoPasteReference(std::int32_t) { return FailedWhenNull(PasteReference()); }

Outcome MkEditMgrVCtrl::DoPaste(std::int32_t) {
  MkExportMgr* exports = MkExportMgr::Instance();
  // The export manager names the paste that suits what it holds. Posting that command lets it run
  // under its own number, so that any record it opens belongs to it and not to the general paste.
  PostMachine(exports ? exports->PasteCommand() : MkEditCmd::kNoCommand);
  return {};
}

Outcome MkEditMgrVCtrl::DoTextFocused(std::int32_t) {
  UpdateMenus();
  return {};
}

Outcome MkEditMgrVCtrl::DoToFocusAndRefresh(std::int32_t command) {
  if (MkVControl* focus = GetFocusControl()) focus->Machine(command);
  Refresh();
  return {};
}

Outcome MkEditMgrVCtrl::DoToWalker(std::int32_t command) {
  // Without a walker the command fails with a beep; with one it is posted to it, so success here
  // means only that it was handed over.
  if (!m_squirrel) return Failed();
  m_squirrel->PostMachine(command);
  return {};
}

Outcome MkEditMgrVCtrl::DoCycle(std::int32_t command) {
  return FailedWhenNull(CycleElement(command == MkEditCmd::kCycle ? 1 : 0));
}

Outcome MkEditMgrVCtrl::DoCreateChild(std::int32_t) { return FailedWhenNull(CreateChild()); }

Outcome MkEditMgrVCtrl::DoMerge(std::int32_t command) {
  return FailedWhenNull(command == MkEditCmd::kMergeUp ? MergeUp() : MergeDown());
}

Outcome MkEditMgrVCtrl::DoSplitParent(std::int32_t) { return FailedWhenNull(SplitParent()); }

Outcome MkEditMgrVCtrl::DoResetToRoot(std::int32_t command) {
  ResetToRoot(command);
  return {};
}

// ---- the handlers with data ---------------------------------------------------------------------

namespace {

// The text comes as a new handle that the caller owns. It is freed when the handler returns, so an
// operation given the bare pointer must not keep it.
MkOwner<MkHandle> EditMgrDispatchTextOf(const MkMachineData& data) {
  return MkAdopt(data.NewTextHandle());
}

// Null when the object in the data is of another class or absent; it is passed on as it is, and
// the operation has to deal with it.
MkEddData* DefinitionOf(const MkMachineData& data) {
  return vcast<MkEddData>(data.GetObject());
}

// The record stays owned elsewhere. ReinsertUnit, for one, accepts a null record and answers null,
// which then counts as a failure.
MkEditCommand* RecordOf(const MkMachineData& data) {
  return vcast<MkEditCommand>(data.GetObject());
}

}  // namespace

Outcome MkEditMgrVCtrl::DoInsertFileReference(std::int32_t command, MkMachineData& data) {
  // The focus is told before anything is inserted, so that it can react while the position is
  // still the old one.
  if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kBeforeInsert);
  MkOwner<MkHandle> text = EditMgrDispatchTextOf(data);
  return FailedWhenNull(InsertFileReference(command, text.get()));
}

Outcome MkEditMgrVCtrl::DoInsertShorthand(std::int32_t command, MkMachineData& data) {
  // Only a text view takes a shorthand reference at its caret.
  if (!GetFocusControl() || FocusTextLength() < 0) return Failed();
  // Told only after the test above, so a refused shorthand leaves the focus undisturbed. A
  // negative text length there means that the focus is no text, which is how PasteUnitAt reads it
  // too.
  if (MkVControl* focus = GetFocusControl()) focus->Machine(MkEditCmd::kBeforeInsert);
  MkOwner<MkHandle> text = EditMgrDispatchTextOf(data);
  return FailedWhenNull(InsertShorthandReference(command, text.get()));
}

Outcome MkEditMgrVCtrl::DoMarkText(std::int32_t command, MkMachineData& data) {
  // Stored before the broadcast, since MachineToTree carries the command alone and a view that
  // needs the text has to find it here. The previous text is replaced and released.
  m_markText = EditMgrDispatchTextOf(data);
  if (MkVControl* root = GetRootView()) root->MachineToTree(command);
  return {};
}

Outcome MkEditMgrVCtrl::DoInsertCharacter(std::int32_t, MkMachineData& data) {
  // Both a missing focus and a focus that refuses the character count as failures. The view is
  // invalidated only once the character is in.
  MkEditControl* focus = FocusEdit();
  if (!focus || !focus->InsertCharacter(data.GetNumber())) return Failed();
  InvalidateView();
  return {};
}

Outcome MkEditMgrVCtrl::DoCurrentFromControl(std::int32_t, MkMachineData& data) {
  return {SetCurrentFromControl(vcast<MkVControl>(data.GetObject())) ? m_currentUnit : nullptr, false};
}

Outcome MkEditMgrVCtrl::DoPlaceCaret(std::int32_t, MkMachineData& data) {
  // Equal ends make an empty selection, which is a caret: the number 5 gives the range from 5 to
  // 5. Without a focus the request is dropped silently.
  if (MkEditControl* focus = FocusEdit()) focus->SelectRange(data.GetNumber(), data.GetNumber());
  return {};
}

Outcome MkEditMgrVCtrl::DoStartEntityKey(std::int32_t, MkMachineData& data) {
  return StartEntityKey(data.GetFlag()) ? Outcome{} : Failed();
}

Outcome MkEditMgrVCtrl::DoCompleteEntityKey(std::int32_t, MkMachineData& data) {
  return CompleteEntityKey(data.GetFlag()) ? Outcome{} : Failed();
}

Outcome MkEditMgrVCtrl::DoInsertElement(std::int32_t command, MkMachineData& data) {
  // The command goes along because three commands share this handler, and InsertElement has to
  // tell a child from an element placed before.
  return FailedWhenNull(InsertElement(DefinitionOf(data), command));
}

Outcome MkEditMgrVCtrl::DoInsertElementAfter(std::int32_t, MkMachineData& data) {
  return FailedWhenNull(InsertElementAfter(DefinitionOf(data)));
}

Outcome MkEditMgrVCtrl::DoCreateNextAtContext(std::int32_t, MkMachineData& data) {
  // Data of another class is ignored without a beep. Otherwise the three values are the segment,
  // the caret and the text length, in the order in which DoCreateNext passes them.
  auto* context = vcast<MkMDEditContext>(&data);
  if (!context) return {};
  return {CreateNextAt(context->GetNumberValue(), context->GetFirstValue(), context->GetSecondValue(), 0), false};
}

Outcome MkEditMgrVCtrl::DoUnitRemoved(std::int32_t, MkMachineData& data) {
  // OnUnitRemoved returns null whether or not the position was touched, so this publishes nothing
  // and must not be marked failed. Its effect is the kReselectRoot it may post.
  return {OnUnitRemoved(vcast<MkDataDSU>(data.GetObject())), false};
}

Outcome MkEditMgrVCtrl::DoReinsertReference(std::int32_t command, MkMachineData& data) {
  // Two commands share this handler, so the command is passed on to say on which side the
  // reference goes back.
  return FailedWhenNull(ReinsertReference(RecordOf(data), command));
}

Outcome MkEditMgrVCtrl::DoReinsertUnit(std::int32_t, MkMachineData& data) {
  // The record owns the kept unit until ReinsertUnit has placed it in the tree. If placing fails
  // the unit stays with the record, and the null result becomes a beep.
  return FailedWhenNull(ReinsertUnit(RecordOf(data)));
}

Outcome MkEditMgrVCtrl::DoRestoreTopLevel(std::int32_t, MkMachineData& data) {
  return FailedWhenNull(RestoreTopLevel(RecordOf(data)));
}

Outcome MkEditMgrVCtrl::DoInsertIncludedBefore(std::int32_t, MkMachineData& data) {
  return FailedWhenNull(InsertIncludedBefore(DefinitionOf(data)));
}

Outcome MkEditMgrVCtrl::DoInsertIncludedAfter(std::int32_t, MkMachineData& data) {
  return FailedWhenNull(InsertIncludedAfter(DefinitionOf(data)));
}

Outcome MkEditMgrVCtrl::DoWrapSelection(std::int32_t, MkMachineData& data) {
  // As with the other inserts, a null definition or a refusal by the operation comes back as null
  // and is reported as a failure.
  return FailedWhenNull(WrapSelection(DefinitionOf(data)));
}
