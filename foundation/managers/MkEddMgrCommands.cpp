// The element-definition manager's command table and its actions. A command the table does not
// list goes to the document controller.
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/managers/MkNavigator.h"

MkEddMgr::Action MkEddMgr::ActionFor(std::int32_t command) {
  using namespace MkEddCmd;
  struct Entry {
    std::int32_t first;
    std::int32_t last;
    Action action;
  };
  static const Entry kTable[] = {
      // The edit manager's, when there is one.
      {kEdit1099, kEdit1099, &MkEddMgr::PassToEditMgr},
      {kNextSame, kStepIn, &MkEddMgr::PassToEditMgr},
      {kRefreshLater, kRefreshLater, &MkEddMgr::PostToEditMgr},
      // The document controller's, as every command the table does not list.
      {kDocument1298, kDocument1298, &MkEddMgr::PassToDocument},
      // The navigator's.
      {kNavigateUp, kNavigateReturn, &MkEddMgr::PassToNavigator},
      {kCycle, kCycle, &MkEddMgr::PassToNavigator},
      {kCycleBackward, kCycleBackward, &MkEddMgr::PassToNavigator},
      // The manager's own: the modes, the current node, the top level, the definitions.
      {kToggleLink, kToggleLink, &MkEddMgr::ToggleLinkCommand},
      {kAlias, kAlias, &MkEddMgr::ToggleAlias},
      {kRootCurrent, kRootCurrent, &MkEddMgr::RootCurrent},
      {kParseComplete, kParseComplete, &MkEddMgr::ConnectAndTakeRoot},
      {kSetTopLevel, kSetTopLevel, &MkEddMgr::SetTopLevelAndTell},
      {kSetTopLevelOnly, kSetTopLevelOnly, &MkEddMgr::SetTopLevelOnly},
      {kElementMatchChanged, kElementMatchChanged, &MkEddMgr::ElementMatchChanged},
      {kCurrentChanged, kCurrentChanged, &MkEddMgr::FollowCurrent},
      // Refused; and the dialogs of the definitions and their buttons.
      {kRefused, kRefused, &MkEddMgr::RefuseCommand},
      {kNlAddChild, kNlAddChild, &MkEddMgr::AddFromDialog},
      {kNlAddBefore, kNlAddBefore, &MkEddMgr::AddFromDialog},
      {kNlAddAfter, kNlAddAfter, &MkEddMgr::AddFromDialog},
      {kNlAddChildInsert, kNlAddChildInsert, &MkEddMgr::AddAndInsert},
      {kNlAddBeforeInsert, kNlAddBeforeInsert, &MkEddMgr::AddAndInsert},
      {kNlAddAfterInsert, kNlAddAfterInsert, &MkEddMgr::AddAndInsert},
      {kCreateEl, kCreateEl, &MkEddMgr::OpenNewElementDialogCommand},
      {kNlCancel, kNlCancel, &MkEddMgr::CloseNewElementDialog},
      {kCreateAlias, kCreateAlias, &MkEddMgr::CreateAlias},
      {kUaApply, kUaApply, &MkEddMgr::ApplyAliases},
      // The definition window, its diagram and the comment pages.
      {kShowDTD, kShowDTD, &MkEddMgr::ShowDefinitions},
      {kShowDefinitions, kShowDefinitions, &MkEddMgr::ShowDefinitions},
      {kElementComment, kElementComment, &MkEddMgr::OpenElementComment},
      {kDoctypeComment, kDoctypeComment, &MkEddMgr::OpenDoctypeComment},
      {kRootView1212, kRootView1214, &MkEddMgr::ToRootView},
      {kExpand, kNodeView1226, &MkEddMgr::ToCurrentNodeView},
      {kRebuildDiagram, kRebuildDiagram, &MkEddMgr::RebuildDiagramCommand},
      {kFlip, kFlip, &MkEddMgr::Flip},
      // The style dialogs of elements.
      {kFormatSet, kFormatSet, &MkEddMgr::OpenFormatSetCommand},
      {kLocalStyle, kLocalStyle, &MkEddMgr::OpenLocalStylesCommand},
      // No effect.
      {kDialogActivated, kDialogActivated, &MkEddMgr::Ignore},
      {kParseFailed, kParseFailed, &MkEddMgr::Ignore},
      {kFocus1905, kFocus1905, &MkEddMgr::Ignore},
      // The styles: a kind's style or an element's changed, styles deleted, the output.
      {kStyleChanged, kStyleChanged, &MkEddMgr::KindStyleChanged},
      {kStyleMatchChanged, kStyleMatchChanged, &MkEddMgr::StyleMatchChanged},
      {kStSetStyle, kStSetStyle, &MkEddMgr::PassToLocalStyles},
      {kStDelete, kStDelete, &MkEddMgr::DropPairsOfDeletedStyles},
      {kTtSetStyle, kTtSetStyle, &MkEddMgr::PassToLocalStyles},
      {kTtDeleteStyle, kTtDeleteStyle, &MkEddMgr::DropPairsOfDeletedStyles},
      {kOutputCSS, kOutputVarek, &MkEddMgr::PassToDocStyleMgr},
  };
  for (const Entry& entry : kTable)
    if (command >= entry.first && command <= entry.last) return entry.action;
  return nullptr;
}

void MkEddMgr::Machine(std::int32_t command) {
  Action action = ActionFor(command);
  if (!action) action = &MkEddMgr::PassToDocument;
  (this->*action)(command);
}

void MkEddMgr::Ignore(std::int32_t) {}

void MkEddMgr::PassToEditMgr(std::int32_t command) {
  if (m_editMgr) m_editMgr->Machine(command);
}

void MkEddMgr::PassToDocument(std::int32_t command) {
  if (MkManager* document = GetId()) document->Machine(command);
}

void MkEddMgr::PassToNavigator(std::int32_t command) {
  if (m_navigator) m_navigator->Machine(command);
}

void MkEddMgr::PostToEditMgr(std::int32_t) {
  if (m_editMgr) m_editMgr->PostMachine(MkEddCmd::kEditRefresh);
}

void MkEddMgr::TellWindowNotBuilt(std::int32_t) {
  MkShowMessage(kWindowNotBuiltText);
}

void MkEddMgr::ToggleLinkCommand(std::int32_t) {
  ToggleLink();
}

void MkEddMgr::ToggleAlias(std::int32_t command) {
  SetAliasMode(m_aliasMode == 0 ? 1 : 0);
  RefreshDiagram();
  PassToEditMgr(command);
}

void MkEddMgr::RootCurrent(std::int32_t) {
  TakeRootOnce();
}

void MkEddMgr::ConnectAndTakeRoot(std::int32_t) {
  Connect();
  TakeRootOnce();
}

void MkEddMgr::SetTopLevelAndTell(std::int32_t command) {
  SetTopLevel();
  PassToEditMgr(command);
}

void MkEddMgr::SetTopLevelOnly(std::int32_t) {
  SetTopLevel();
}

void MkEddMgr::ElementMatchChanged(std::int32_t command) {
  // The element match data is the definitions': the document must be saved again.
  if (!m_definitions) return;
  m_definitions->MarkChanged(command, m_definitions);
  ElementStyleChanged(m_definitions->CurrentElementId());
}

void MkEddMgr::FollowCurrent(std::int32_t) {
  if (m_context) m_current = m_context->GetDefinition();
  FollowInDiagram();
  // The pages and dialogs show the element the current node belongs to.
  MkEddData* named = m_current && !m_current->IsNamed() ? m_current->EnclosingNamedNode() : m_current;
  ShowNodeElsewhere(named, true);
}
