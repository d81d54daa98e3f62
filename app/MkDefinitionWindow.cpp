/*
 * Holds the views of the definition window and carries out what the manager asks of them. The
 * constructor opens the window, looks up its named items, sets up the context bar and installs the
 * two toggle commands. If opening fails it stops early and the item pointers stay null, which is
 * why the later methods test them. There is one diagram at a time, replaced by NewDiagram; as
 * something else may delete it, every use goes through Diagram(), which checks the life watch
 * first.
 */
#include "app/MkDefinitionWindow.h"

#include <memory>
#include <string>

#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkDiagramCommands.h"
#include "dtd/MkEddCommands.h"
#include "foundation/base/MkHandle.h"
#include "foundation/managers/MkEddMgr.h"
#include "kit/core/vcommand.h"
#include "kit/core/vcommandDictionary.h"
#include "kit/core/vcommandSpace.h"
#include "kit/core/vcontainer.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vdialogBoxItem.h"
#include "kit/gui/vtextitem.h"
#include "views/MkAdornClumpName.h"
#include "views/MkClump.h"
#include "views/MkContextVC.h"
#include "views/base/MkImage.h"
#include "views/base/MkResourceMgr.h"

namespace {

// A toggle of the window: it reaches the window's own manager, whichever controller holds the
// focus.
class DefinitionToggle : public vcommand {
 public:
  DefinitionToggle(MkEddMgr* manager, std::int32_t number) : m_manager(manager), m_number(number) {}
  // Answers 1, handled, even when there is no manager to reach.
  int Issue(vcommandContext&) override {
    if (m_manager) m_manager->Machine(m_number);
    return 1;
  }

 private:
  MkEddMgr* m_manager;  // it owns the window, which owns this command
  std::int32_t m_number;
};

}  // namespace

MkDefinitionWindow::MkDefinitionWindow(MkManager* document, MkEddMgr* manager)
    : m_document(document), m_manager(manager) {
  m_window = MkMake<MkDocWindow>();
  if (!m_window->Open(MkDocWindow::kDefinitions, document)) return;
  m_scroll = vcast<vcontainer>(m_window->FindItem(vnameIntern(kScrollItem)));
  if (MkResourceMgr* resources = MkResourceMgr::Instance()) {
    if (const vcolor* colour = resources->GetColour(kBackgroundColour); colour && m_scroll)
      m_scroll->SetBackground(colour->GetSpec());
  }
  m_context = MkMake<MkContextVC>();
  // The scroll area must be looked up before this, since the context bar is given it here.
  m_context->Setup(document, 0, m_scroll, manager, vcast<vtextitem>(m_window->FindItem(vnameIntern(kPathItem))));
  m_flip = vcast<vbutton>(m_window->FindItem(vnameIntern(kFlipItem)));
  m_link = vcast<vbutton>(m_window->FindItem(vnameIntern(kLinkItem)));
  auto dictionary = std::make_unique<vcommandDictionary>();
  dictionary->Init();
  for (auto [name, number] : {std::pair{kFlipItem, MkEddCmd::kFlip}, std::pair{kLinkItem, MkEddCmd::kToggleLink}}) {
    auto command = std::make_unique<DefinitionToggle>(manager, number);
    command->Init();
    // The same name finds the button in the window and names its command.
    dictionary->Add(vnameIntern(name), std::move(command));
  }
  m_window->GetCommandSpace().AdoptCommands(std::move(dictionary));
  if (auto* owner = vcast<MkMultiFileDoc>(document)) owner->AttachWindow(m_window.get());
}

MkDefinitionWindow::~MkDefinitionWindow() {
  // The diagram ends by DeleteSelf and not by its owner pointer, so it is ended here, while the
  // window and its scroll area still exist.
  NewDiagram(nullptr);
  m_context.reset();
}

MkClump* MkDefinitionWindow::Diagram() {
  // The view no longer exists, so the pointer is let go without deleting; a reset would delete it
  // a second time.
  if (m_diagram && m_diagramWatch.IsGone()) static_cast<void>(m_diagram.release());
  return m_diagram.get();
}

MkVControl* MkDefinitionWindow::NewDiagram(MkEddData* root) {
  // Diagram() has dropped a pointer to a vanished view by now, so DeleteSelf runs only on a living
  // one. With a null root the method just removes the old diagram.
  if (Diagram()) m_diagram.release()->DeleteSelf();
  if (!root || !m_scroll) return nullptr;
  m_diagram = MkMake<MkClump>();
  m_diagramWatch = m_diagram->Watch();
  m_diagram->Setup(m_document, 0, root, m_scroll, nullptr, m_manager);
  m_diagram->Machine(MkDiagramCmd::kBuildViews);
  return m_diagram.get();
}

MkVControl* MkDefinitionWindow::GetDiagram() {
  return Diagram();
}

void MkDefinitionWindow::OpenAlong(MkIList* path) {
  if (MkClump* diagram = Diagram()) diagram->OpenAlong(path);
}

void MkDefinitionWindow::Reveal(MkVControl* view) {
  auto* clump = dynamic_cast<MkClump*>(view);
  // Scrolls to the name tag and not to the whole clump; a view of another kind, or one without a
  // tag, is ignored.
  if (!clump || !clump->GetNameTag() || !m_scroll) return;
  m_scroll->ScrollTo(clump->GetNameTag()->GetBounds());
}

void MkDefinitionWindow::ShowPath(MkEddData* node, bool force) {
  if (m_context) m_context->SetDefinition(node, force);
}

void MkDefinitionWindow::ShowIcon(vbutton* button, std::int32_t id) {
  MkResourceMgr* resources = MkResourceMgr::Instance();
  if (!button || !resources) return;
  MkOwner<MkImage> image = resources->GetIcon(id);
  // When no icon is found the button keeps the image it had.
  if (image) button->SetImage(image.get());
}

void MkDefinitionWindow::ShowFlip(std::int32_t value) {
  // The value 1 gives 1047 and every other value 1048. The number is stored before the button is
  // touched, so GetFlipIcon reports it even when there is no button.
  m_flipIcon = value == 1 ? kIconFlipNormal : kIconFlipOther;
  ShowIcon(m_flip, m_flipIcon);
}

void MkDefinitionWindow::ShowLink(std::int32_t value) {
  m_linkIcon = value == 1 ? kIconLinked : kIconUnlinked;
  ShowIcon(m_link, m_linkIcon);
}

bool MkDefinitionWindow::HasFocus() {
  return m_scroll && m_scroll->IsInFocusWindow();
}

void MkDefinitionWindow::Redraw() {
  if (m_scroll) m_scroll->Invalidate();
}

void MkDefinitionWindow::SetTitle(const MkHandle* title) {
  if (!m_window) return;
  // A title "Report" becomes "Report: Definitions". Without a title the + 2 skips the colon and
  // the space, leaving "Definitions".
  const std::string text = title && title->GetText() ? *title->GetText() + kTitleSuffix : std::string(kTitleSuffix + 2);
  m_window->SetTitle(text);
  if (MkVAREKApp* application = MkVAREKApp::Instance()) application->RenameWindow(m_window.get());
}

void MkDefinitionWindow::Show() {
  if (!m_window) return;
  m_window->Open();
  m_window->Raise();
}
