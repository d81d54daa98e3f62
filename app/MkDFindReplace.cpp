/*
 * Turns button presses into numbered search commands for the current target. Open builds the
 * window through Setup and Build, which keeps the two text fields and routes the buttons to
 * Notify. Notify reads the radio groups at the moment of the press, lets CommandOf pick the number
 * and posts it, so the choices live only in the window. The target is a plain pointer with a life
 * watch beside it, and SetTarget changes both together.
 */
#include "app/MkDFindReplace.h"

#include <iterator>
#include <utility>

#include "app/MkDialog.h"
#include "app/MkDialogCommand.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkManager.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"
#include "views/MkEditCommands.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkDFindReplace, MkDialogML)

namespace {

const MkDialogCommand::Name kFindReplaceButtons[] = {
    {"frFind", MkCmd::kFrFind},
    {"frReplace", MkCmd::kFrReplace},
    {"frReplaceFind", MkCmd::kFrReplaceFind},
    {"frReplaceAll", MkCmd::kFrReplaceAll},
    {"frFindByID", MkCmd::kFrFindByID},
    {"frCancel", MkCmd::kFrCancel},
};

// A new text the caller owns.
MkHandle* FindReplaceFieldText(const vtextitem* field) {
  // A missing field gives a handle with empty text, so the caller has one to release in either
  // case.
  return MkMake<MkHandle>(field ? field->GetText().c_str() : "").release();
}

}  // namespace

void MkDFindReplace::Init() {
  MkDialogML::Init();
  m_find = nullptr;
  m_replace = nullptr;
  m_mode = 0;
  m_targetLife = MkLifeWatch();
}

void MkDFindReplace::Open(MkManager* target, std::uint16_t mode) {
  m_mode = mode;
  Setup(nullptr, target);
  // Setup writes the base's target pointer without calling SetTarget, so this call is what starts
  // the watch on the new target.
  SetTarget(target);
  MkDialogML::Open();
}

void MkDFindReplace::Build(MkVControl*) {
  if (!BuildFromLayout(vnameIntern(kLayout))) return;
  MkDialog* window = GetDialog();
  m_find = vcast<vtextitem>(window->FindItem(vnameIntern(kFindItem)));
  m_replace = vcast<vtextitem>(window->FindItem(vnameIntern(kReplaceItem)));
  // Setup makes a new window each time, so every Open starts again from these two choices. A group
  // the layout lacks is skipped.
  for (auto [group, entry] : {std::pair{kScopeGroup, kWholeDocument}, std::pair{kFilesGroup, kOwnFileOnly}})
    if (auto* radios = vcast<vradioGroup>(window->FindItem(vnameIntern(group))))
      radios->Select(radios->FindEntry(vnameIntern(entry)));
  // The commands go through the dialog because the number to post depends on the radio choices,
  // which only Notify looks up.
  MkDialogCommand::InstallOn(this, kFindReplaceButtons, std::size(kFindReplaceButtons), true);
}

void MkDFindReplace::SetTarget(MkManager* target) {
  MkDialogML::SetTarget(target);
  m_targetLife = target ? target->LifeToken().Watch() : MkLifeWatch();
}

void MkDFindReplace::Notify(std::int32_t command) {
  std::int32_t search = 0;
  switch (command) {
    case MkCmd::kFrFind:
      search = FindCommand();
      break;
    case MkCmd::kFrReplaceAll:
      search = ReplaceAllCommand();
      break;
    case MkCmd::kFrReplaceFind:
      search = ReplaceFindCommand();
      break;
    case MkCmd::kFrReplace:
    case MkCmd::kFrFindByID:
      // These two do not depend on scope or files, so the button's own number is posted.
      search = command;
      break;
    case MkCmd::kFrCancel:
      return Close();
    default:
      return;
  }
  // Cancel and unknown numbers have already returned, so only a search without a live target
  // beeps.
  MkManager* target = GetLiveTarget();
  if (!target) return MkBeep();
  target->PostMachine(search);
}

// False also when the window, the group or a selection is missing, so CommandOf then falls back to
// the current element and the document's own file.
bool MkDFindReplace::Chosen(const char* group, const char* entry) const {
  MkDialog* window = GetDialog();
  auto* radios = window ? vcast<vradioGroup>(window->FindItem(vnameIntern(group))) : nullptr;
  vtoggle* selected = radios ? radios->GetSelected() : nullptr;
  return selected && selected->GetTag() == vnameIntern(entry);
}

std::int32_t MkDFindReplace::CommandOf(std::int32_t documentIncluded, std::int32_t document,
                                       std::int32_t elementIncluded, std::int32_t element) const {
  // With the choices Build makes, whole is true and included is false, so Find yields
  // kFindDocument; choosing all files turns that into kFindDocumentIncluded.
  const bool whole = Chosen(kScopeGroup, kWholeDocument);
  const bool included = Chosen(kFilesGroup, kAllFiles);
  if (whole) return included ? documentIncluded : document;
  return included ? elementIncluded : element;
}

std::int32_t MkDFindReplace::FindCommand() {
  using namespace MkEditCmd;
  return CommandOf(kFindDocumentIncluded, kFindDocument, kFindElementIncluded, kFindElement);
}

std::int32_t MkDFindReplace::ReplaceAllCommand() {
  using namespace MkEditCmd;
  return CommandOf(kReplaceAllDocumentIncluded, kReplaceAllDocument, kReplaceAllElementIncluded,
                   kReplaceAllElement);
}

std::int32_t MkDFindReplace::ReplaceFindCommand() {
  using namespace MkEditCmd;
  return CommandOf(kReplaceFindDocumentIncluded, kReplaceFindDocument, kReplaceFindElementIncluded,
                   kReplaceFindElement);
}

MkHandle* MkDFindReplace::GetFindText() {
  return FindReplaceFieldText(m_find);
}

MkHandle* MkDFindReplace::GetReplaceText() {
  return FindReplaceFieldText(m_replace);
}

// Unlike Open this keeps the window, so the typed texts and the radio choices stay.
void MkDFindReplace::Retarget(MkManager* target, std::uint16_t mode) {
  SetTarget(target);
  m_mode = mode;
}

void MkDFindReplace::ForgetTarget(MkManager* target) {
  // The pointers are only compared, never followed, so this also works for a target that is
  // already gone.
  if (target && GetTarget() == target) SetTarget(nullptr);
}
