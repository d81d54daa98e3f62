/*
 * Ties one dialog to the match data it works on. Setup attaches the control to the data, derives
 * the command base from the kind and opens the dialog through the installed MkMatchDialogs. From
 * then on Machine sorts each command: to the dialog, to the data's other clients, or on to the
 * document or application. The dialog is not owned here, so after opening it is reached through
 * GetDialog, which checks the life watch first.
 */
#include "views/MkDialVCtrl.h"

#include "foundation/base/MkSharedData.h"
#include "views/MkMatchCommands.h"
#include "views/base/MkApplicationPort.h"

VK_DEFINE_CLASS(MkDialVCtrl, MkVControl)

void MkDialVCtrl::Init() {
  MkVControl::Init();
  m_dialog = nullptr;
  m_dialogWatch = MkLifeWatch();
  m_base = MkMatchCmd::kBaseOther;
}

// The application and the dialogs are told while this control is still whole, before the base
// class takes it apart. The dialog is not deleted here; ControlGone leaves that side to its
// keeper.
void MkDialVCtrl::Destroy() {
  if (auto* application = MkApplicationPort::Installed()) application->ClearCommandTarget(this);
  MkMatchDialogs::Installed().ControlGone(this);
  m_dialog = nullptr;
  MkVControl::Destroy();
}

// The base is also a command: after a link it is sent to the data's other clients, and Machine has
// a case for each of the three named bases.
std::int32_t MkDialVCtrl::CommandBaseFor(std::int32_t kind) {
  switch (kind) {
    case MkMatchKind::kElements: return MkMatchCmd::kBaseElements;
    case MkMatchKind::kDefaultStyles: return MkMatchCmd::kBaseDefaultStyles;
    case MkMatchKind::kLocalStyles: return MkMatchCmd::kBaseLocalStyles;
    default: return MkMatchCmd::kBaseOther;
  }
}

void MkDialVCtrl::Setup(MkManager* document, MkSharedData* matchData, MkVControl* owner, MkIList* first,
                        MkIList* second, std::int32_t kind) {
  Attach(document, 0, matchData, nullptr, nullptr, owner, kind);
  m_dialog = nullptr;
  m_dialogWatch = MkLifeWatch();
  // Set before the dialog opens, so a command that arrives during opening is already judged by the
  // right base.
  m_base = CommandBaseFor(kind);
  OpenDialog(first, second, matchData, kind);
}

void MkDialVCtrl::OpenDialog(MkIList* first, MkIList* second, MkSharedData* matchData, std::int32_t kind) {
  m_dialog = MkMatchDialogs::Installed().NewMatchDialog(GetId(), this, first, second, matchData, kind);
  if (!m_dialog) return;
  // The watch is taken before Show, so GetDialog works for commands sent while the dialog appears.
  m_dialogWatch = m_dialog->Watch();
  m_dialog->Show();
}

MkMatchDialogs::Dialog* MkDialVCtrl::GetDialog() const {
  return m_dialog && !m_dialogWatch.IsGone() ? m_dialog : nullptr;
}

void MkDialVCtrl::SetTitle(MkHandle* title) {
  if (MkMatchDialogs::Dialog* dialog = GetDialog()) dialog->SetTitle(title);
}

bool MkDialVCtrl::IsOwnOpening(std::int32_t command) const {
  switch (command) {
    case MkMatchCmd::kFormatSet: return m_base == MkMatchCmd::kBaseElements;
    case MkMatchCmd::kDefaultStyles: return m_base == MkMatchCmd::kBaseDefaultStyles;
    case MkMatchCmd::kLocalStyle: return m_base == MkMatchCmd::kBaseLocalStyles;
    default: return false;
  }
}

// The application is asked only when there is no document; with neither, the command is dropped.
void MkDialVCtrl::PassOn(std::int32_t command) {
  if (MkManager* document = GetId()) {
    document->Machine(command);
  } else if (auto* application = MkApplicationPort::Installed()) {
    application->Machine(command);
  }
}

void MkDialVCtrl::ToDialog(std::int32_t command) {
  if (MkMatchDialogs::Dialog* dialog = GetDialog()) dialog->Machine(command);
}

void MkDialVCtrl::Machine(std::int32_t command) {
  switch (command) {
    case MkMatchCmd::kDataChanged:
      ToDialog(MkMatchCmd::kSmRefresh);
      return;
    case MkMatchCmd::kBaseElements:
      // A link made in another dialog of the same data: only an elements dialog follows it.
      if (m_base == MkMatchCmd::kBaseElements) ToDialog(MkMatchCmd::kSmRefresh);
      return;
    case MkMatchCmd::kDialogActivated:
      if (auto* application = MkApplicationPort::Installed()) application->SetCommandTarget(this);
      return;
    case MkMatchCmd::kFormatSet:
    case MkMatchCmd::kDefaultStyles:
    case MkMatchCmd::kLocalStyle:
      // The dialog already open comes forward; another base's dialog is opened by its opener.
      if (IsOwnOpening(command) && GetDialog()) {
        GetDialog()->Show();
      } else {
        PassOn(command);
      }
      return;
    // These bases reach the control as news of a link elsewhere. They end here, as the default
    // case would send them on to the document.
    case MkMatchCmd::kBaseDefaultStyles:
    case MkMatchCmd::kBaseLocalStyles:
      return;
    case MkMatchCmd::kSmLink:
      // The dialog handles the link before the others hear of it, so their refresh comes after the
      // change. From an elements dialog the others get kBaseElements and refresh; the two style
      // bases cause no refresh.
      ToDialog(command);
      // The other dialogs over the same match data follow the link.
      if (MkSharedData* data = GetModel()) data->MachineToClients(this, m_base);
      return;
    case MkMatchCmd::kSmDone:
      if (MkMatchDialogs::Dialog* dialog = GetDialog()) dialog->Close();
      if (auto* application = MkApplicationPort::Installed()) application->ClearCommandTarget(this);
      return;
    case MkMatchCmd::kStSetStyle:
    case MkMatchCmd::kTtSetStyle:
      ToDialog(command);
      return;
    case MkMatchCmd::kStDelete:
    case MkMatchCmd::kTtDeleteStyle:
      if (MkMatchDialogs::Dialog* dialog = GetDialog()) {
        // The matches are rebuilt first, so the delete command meets a current list.
        dialog->RebuildMatches();
        dialog->Machine(command);
      }
      return;
    default:
      PassOn(command);
  }
}
