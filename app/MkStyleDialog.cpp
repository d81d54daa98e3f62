/*
 * Runs the matching of two lists through one command handler. Setup stores the lists, the match
 * data and the kind before the base's Setup, because Build and the titles read them. A row picked
 * in either view comes through a shared hook to ItemNotify, which turns it into a command.
 * HandleCommand then reads or changes the assignments in m_data and brings the right view's
 * selection into line. Lists and match data are borrowed, so Destroy detaches the views first.
 */
#include "app/MkStyleDialog.h"

#include <iterator>
#include <string>

#include "app/MkDialogCommand.h"
#include "app/MkStyleDialogFields.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkMmiData.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/gui/vdialogLabelItem.h"
#include "views/MkListView.h"
#include "views/MkMatchCommands.h"

VK_DEFINE_CLASS(MkStyleDialog, MkDialogML)

namespace {

namespace fields = MkStyleDialogFields;

const MkDialogCommand::Name kMatchButtons[] = {{"smLink", MkMatchCmd::kSmLink}, {"smDone", MkMatchCmd::kSmDone}};

struct MatchTexts {
  std::int32_t kind;
  std::int32_t titleEntry;  // of the dialog texts
  std::int32_t leftEntry;   // of the general texts
  std::int32_t rightEntry;
};

// Each row mixes entry numbers of two text lists: for kDefaultStyles the window title takes entry
// 5 of the dialog texts, while the list headings take entries 4 and 7 of the general texts.
constexpr MatchTexts kMatchTexts[] = {
    {MkMatchKind::kElements, 6, 3, 4},
    {MkMatchKind::kDefaultStyles, 5, 4, 7},
    {MkMatchKind::kLocalStyles, 7, 3, 7},
};

const MatchTexts* MatchTextsFor(std::int32_t kind) {
  for (const MatchTexts& texts : kMatchTexts)
    if (texts.kind == kind) return &texts;
  // Null for a kind outside the table; both title methods then leave the texts as they are.
  return nullptr;
}

}  // namespace

void MkStyleDialog::Init() {
  MkDialogML::Init();
  m_first = nullptr;
  m_second = nullptr;
  m_data = nullptr;
  m_kind = 0;
  m_left = nullptr;
  m_right = nullptr;
}

void MkStyleDialog::Destroy() {
  // The views go with the window; they must not show lists that may go first.
  if (m_left) m_left->SetEntries(nullptr);
  if (m_right) m_right->SetEntries(nullptr);
  m_left = nullptr;
  m_right = nullptr;
  // With the match data let go, HandleCommand returns at once, so a late command does nothing.
  m_data = nullptr;
  MkDialogML::Destroy();
}

void MkStyleDialog::Setup(MkVControl* owner, MkManager* target, MkIList* first, MkIList* second,
                          MkSharedData* matchData, std::int32_t kind) {
  m_first = first;
  m_second = second;
  m_data = vcast<MkMmiData>(matchData);
  m_kind = kind;
  if (m_data) {
    m_data->ResetAssignments();
    m_data->Rebuild();
  }
  MkDialogML::Setup(owner, target);
  MkDocumentServices* document = MkDocumentServices::Of(owner);
  // Has to follow the base's Setup, since SetTitle does nothing while there is no window.
  SetTitle(document ? document->GetTitle() : nullptr);
}

void MkStyleDialog::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  // The row is dropped here: ItemNotify tells the sides apart by the view pointer, and the handler
  // asks the views for their selected rows.
  auto hook = [this](std::int32_t, MkListView* view) { ItemNotify(view); };
  m_left = fields::Find<MkListView>(this, kLeftNames);
  m_right = fields::Find<MkListView>(this, kRightNames);
  for (auto [view, list] : {std::pair{m_left, m_first}, std::pair{m_right, m_second}}) {
    if (!view) continue;
    view->SetEntries(list);
    view->SetHook(hook);
  }
  MkDialogCommand::InstallOn(this, kMatchButtons, std::size(kMatchButtons));
  SetListTitles();
}

void MkStyleDialog::SetTitle(MkHandle* title) {
  MkDialog* window = GetDialog();
  const MatchTexts* texts = MatchTextsFor(m_kind);
  if (!window || !texts) return;
  std::string text = title && title->GetText() ? *title->GetText() : std::string();
  window->SetTitle(text + MkResourceLookup::String(MkResourceLists::kDialogTexts, texts->titleEntry));
}

void MkStyleDialog::SetListTitles() {
  const MatchTexts* texts = MatchTextsFor(m_kind);
  if (!texts) return;
  if (auto* left = fields::Find<vdialogLabelItem>(this, kLeftTitle))
    left->SetTitle(MkResourceLookup::String(MkResourceLists::kGeneral, texts->leftEntry));
  if (auto* right = fields::Find<vdialogLabelItem>(this, kRightTitle))
    right->SetTitle(MkResourceLookup::String(MkResourceLists::kGeneral, texts->rightEntry));
}

void MkStyleDialog::ItemNotify(MkListView* item) {
  // Without the null test, a null item would equal a view that was not found and pass for a pick.
  if (item && item == m_left) HandleCommand(MkMatchCmd::kSmLeftPicked);
  else if (item && item == m_right) HandleCommand(MkMatchCmd::kSmRightPicked);
}

std::int32_t MkStyleDialog::LeftMatch() const {
  return m_data && m_left ? m_data->AssignmentAt(m_left->SelectedEntry()) : 0;
}

void MkStyleDialog::ReloadLists() {
  if (m_left) m_left->Reload();
  if (m_right) m_right->Reload();
}

void MkStyleDialog::HandleCommand(std::int32_t command) {
  if (!m_data || !m_left || !m_right) return;
  switch (command) {
    case MkMatchCmd::kSmLink:
      m_data->AssignAndApply(m_left->SelectedEntry(), m_right->SelectedEntry());
      return;
    case MkMatchCmd::kSmRefresh: {
      ReloadLists();
      const std::int32_t match = LeftMatch();
      // A missing match leaves the right selection alone here, unlike a pick on the left, which
      // clears it.
      if (match != MkMmiData::kUnassigned && match != m_right->SelectedEntry()) m_right->SelectEntry(match);
      return;
    }
    case MkMatchCmd::kStSetStyle:
    case MkMatchCmd::kTtSetStyle:
      // A new style took a place in the right list: the matches' rows moved.
      m_data->ResetAssignments();
      m_data->Rebuild();
      [[fallthrough]];
    case MkMatchCmd::kStDelete:
    case MkMatchCmd::kTtDeleteStyle:
      // The lists are reloaded before the match is read, so the row selected below is one of the
      // current right list.
      ReloadLists();
      [[fallthrough]];
    case MkMatchCmd::kSmLeftPicked: {
      const std::int32_t match = LeftMatch();
      if (match == MkMmiData::kUnassigned) m_right->ClearSelection();
      else m_right->SelectEntry(match);
      return;
    }
    default:
      return;
  }
}
