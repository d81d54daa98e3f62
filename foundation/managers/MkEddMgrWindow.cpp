// The element-definition manager's definition window: the diagram of the content models, kept
// in step with the current definition node, and the two comment pages.
#include <string>

#include "dtd/MkDiagramCommands.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/managers/MkActiveContext.h"

namespace {

MkHandle* DocumentTitleOf(MkManager* documentId) {
  MkDocumentServices* document = MkDocumentServices::Of(documentId);
  return document ? document->GetTitle() : nullptr;
}

// A node inside an exclusion group is never current: the element may not occur there.
bool IsInExclusion(MkIList* path) {
  // Positions in the path count from 1. One step at or below kExclusionStep is enough, however
  // deep the node lies beneath it. A null path counts as empty, so it is not an exclusion.
  for (std::int32_t p = 1, n = path ? path->Count() : 0; p <= n; ++p)
    if (path->NumberAt(p) <= MkEddData::kExclusionStep) return true;
  return false;
}

// An anonymous group stands for the element that encloses it; null stays null.
MkEddData* NamedOf(MkEddData* node) {
  return node && !node->IsNamed() ? node->EnclosingNamedNode() : node;
}

}  // namespace

// ---- the window ---------------------------------------------------------------------------------

void MkEddMgr::OpenWindow() {
  if (m_window) return;
  m_window.reset(MkDefinitionDialogs::Installed().NewWindow(GetId(), this));
  if (!m_window) {
    TellWindowNotBuilt(MkEddCmd::kShowDTD);
    return;
  }
  m_window->SetTitle(DocumentTitleOf(GetId()));
  // Setting the flip to its own value looks idle, but it is what makes the new window show it.
  SetFlip(GetFlip());
  // In link mode 1 a node selected in the diagram also becomes the current definition; see
  // SelectNode.
  SetLinkMode(1);
  m_window->Show();
}

void MkEddMgr::ShowDefinitions(std::int32_t) {
  if (!m_window) {
    OpenWindow();
    // OpenWindow has already told the user when no window could be made.
    if (!m_window) return;
    // A DTD without a root shows an empty window; the first element's rebuild fills it.
    if (m_root) m_window->NewDiagram(m_root);
  } else {
    m_window->Show();
  }
  ShowCurrentInDiagram();
  RelayoutDiagram();
}

// Null without a window or while the window has no diagram. Callers use this as their test for
// whether there are views to update, and a non-null result means m_window is set too.
MkVControl* MkEddMgr::GetDiagramRoot() const {
  return m_window ? m_window->GetDiagram() : nullptr;
}

void MkEddMgr::RebuildDiagram() {
  if (!m_window) return;
  // The old views go first, so that no hidden one answers for its node.
  m_window->NewDiagram(nullptr);
  m_window->Redraw();
  // Without a root the window stays empty.
  if (!m_root) return;
  m_window->NewDiagram(m_root);
  ShowCurrentInDiagram();
  RelayoutDiagram();
}

void MkEddMgr::RebuildDiagramCommand(std::int32_t) {
  RebuildDiagram();
}

void MkEddMgr::RelayoutDiagram() {
  if (MkVControl* diagram = GetDiagramRoot()) diagram->Relayout();
}

// The existing views are kept and told to update, where RebuildDiagram replaces them. The path is
// shown even when there is no diagram.
void MkEddMgr::RefreshDiagram() {
  if (MkVControl* diagram = GetDiagramRoot()) {
    // The views take the change first and are laid out afterwards, since a changed label or style
    // can change their sizes.
    diagram->MachineToTree(MkEddCmd::kUaApply);
    RelayoutDiagram();
    m_window->Redraw();
  }
  if (m_window) m_window->ShowPath(m_current, true);
}

MkVControl* MkEddMgr::ViewOf(MkEddData* node) {
  // Null for a null node, without a diagram, or when the node has no view here, so callers test
  // only the result.
  return node && GetDiagramRoot() ? node->ClumpFor(this) : nullptr;
}

void MkEddMgr::ShowCurrentInDiagram() {
  MkVControl* diagram = GetDiagramRoot();
  if (!diagram) {
    if (m_window) m_window->ShowPath(m_current, true);
    return;
  }
  MkEddData* node = m_current;
  // With no current node the diagram's root view is selected instead.
  MkVControl* view = node ? ViewOf(node) : diagram;
  // A box under a closed one is kept but hidden: the boxes above it open.
  if (node && (!view || view->GetState() == kHiddenViewState)) {
    MkOwner<MkIList> path = MkAdopt(node->PathFromRoot());
    m_window->OpenAlong(path.get());
    // Opening the boxes can create the view, so it is looked up again. Falling back to the root
    // view keeps the pointer valid for the calls below.
    view = ViewOf(node);
    if (!view) view = diagram;
  }
  view->Machine(MkDiagramCmd::kSelectNode);
  m_window->ShowPath(node, true);
  // The focus moves only inside a window that already has it, so following the current node does
  // not take it from another window.
  if (m_window->HasFocus()) view->PostMachine(MkDiagramCmd::kFocusView);
}

// Unlike ShowCurrentInDiagram this opens nothing. If the current node lies in a closed box, the
// closed box itself is selected; if no ancestor has a visible view, nothing happens.
void MkEddMgr::FollowInDiagram() {
  MkVControl* view = nullptr;
  // The nearest box shown: one kept under a closed box does not count.
  for (MkEddData* node = m_current; node && !view; node = vcast<MkEddData>(node->GetParent())) {
    view = ViewOf(node);
    if (view && view->GetState() == kHiddenViewState) view = nullptr;
  }
  if (view) {
    view->Machine(MkDiagramCmd::kSelectNode);
    // Laid out before the reveal, so that the window scrolls to the view's final position.
    RelayoutDiagram();
    m_window->Reveal(view);
    if (m_window->HasFocus()) view->PostMachine(MkDiagramCmd::kFocusView);
  }
}

// With a null node the path is still updated, while the element page and the alias dialog keep the
// element they had. FollowCurrent asks for the path first, SelectNode for the path last.
void MkEddMgr::ShowNodeElsewhere(MkEddData* named, bool pathFirst) {
  if (pathFirst && m_window) m_window->ShowPath(named, false);
  if (m_elementPage && named) {
    m_elementPage->SetObject(named);
    m_elementPage->Redraw();
  }
  if (m_aliasDialog && named) m_aliasDialog->ShowElement(named);
  if (m_elementDialog) m_elementDialog->UpdateButtons();
  if (!pathFirst && m_window) m_window->ShowPath(named, false);
}

void MkEddMgr::SelectNode(MkEddData* node) {
  if (!node) return;
  {
    // The block frees the path before the context is told of the node.
    MkOwner<MkIList> path = MkAdopt(node->PathFromRoot());
    if (IsInExclusion(path.get())) return;
  }
  // In another link mode the current definition stays as it is and only the pages and dialogs turn
  // to the node.
  if (m_linkMode == 1 && m_context) m_context->SetDefinition(node, nullptr);
  ShowNodeElsewhere(node, false);
}

void MkEddMgr::Flip(std::int32_t) {
  // Any value other than 0 turns to 0, and 0 turns to 1.
  SetFlip(GetFlip() == 0 ? 1 : 0);
  if (MkVControl* diagram = GetDiagramRoot()) {
    diagram->MachineToTree(MkEddCmd::kDocument1298);
    RelayoutDiagram();
    // The new layout moves the boxes, so the selected one is brought back into sight.
    FollowInDiagram();
  }
}

// Keeps the manager, the style match table and the window in step. The table holds the value in
// one byte.
void MkEddMgr::SetFlip(std::int32_t value) {
  m_flip = value;
  if (GetStyleMatchTable()) GetStyleMatchTable()->SetOrientationFlag(static_cast<std::uint8_t>(value));
  if (m_window) m_window->ShowFlip(value);
}

void MkEddMgr::ToCurrentNodeView(std::int32_t command) {
  // A current node without a view drops the command; no ancestor's view takes it instead.
  if (MkVControl* view = ViewOf(m_current)) view->Machine(command);
}

void MkEddMgr::ToRootView(std::int32_t command) {
  MkVControl* diagram = GetDiagramRoot();
  if (!m_root || !diagram) return;
  diagram->Machine(command);
  // The command may have closed boxes over the current node, so the selection goes to the nearest
  // one still shown.
  FollowInDiagram();
}

void MkEddMgr::SetWindowTitle(MkHandle* title) {
  if (!m_window) return;
  m_window->SetTitle(title);
}

// ---- the comment pages --------------------------------------------------------------------------

void MkEddMgr::OpenElementComment(std::int32_t) {
  if (m_elementPage) {
    m_elementPage->Show();
    return;
  }
  // The page starts with the element around the current node. From then on ShowNodeElsewhere gives
  // it each newly shown element.
  m_elementPage.reset(
      MkDefinitionDialogs::Installed().NewCommentPage(GetId(), this, NamedOf(m_current), kElementCommentPage));
  if (!m_elementPage) {
    TellWindowNotBuilt(MkEddCmd::kElementComment);
    return;
  }
  m_elementPage->SetTitle(DocumentTitleOf(GetId()));
  m_elementPage->Show();
}

void MkEddMgr::OpenDoctypeComment(std::int32_t) {
  // An existing page is only shown again; its text is not reloaded.
  if (m_doctypePage) {
    m_doctypePage->Show();
    return;
  }
  m_doctypePage.reset(
      MkDefinitionDialogs::Installed().NewCommentPage(GetId(), this, nullptr, kDoctypeCommentPage));
  if (!m_doctypePage) {
    TellWindowNotBuilt(MkEddCmd::kDoctypeComment);
    return;
  }
  m_doctypePage->SetTitle(DocumentTitleOf(GetId()));
  MkHandle* comment = GetDoctypeComment();
  // A copy, so the conversion below leaves the stored comment as it was. A missing comment gives
  // an empty page.
  std::string text = comment && comment->GetText() ? *comment->GetText() : std::string();
  // Comments keep the carriage returns they were read with; the page breaks lines at line feeds.
  MkCRToLF(&text);
  m_doctypePage->SetText(&text);
  m_doctypePage->Redraw();
  m_doctypePage->Show();
}
