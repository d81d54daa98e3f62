/*
 * Carries a button press to the dialog's Notify or straight to the dialog's target. InstallOn
 * makes one command per name and gives them to the window as one dictionary, so the window must be
 * built first.
 */
#include "app/MkDialogCommand.h"

#include <memory>

#include "app/MkDialog.h"
#include "app/MkDialogML.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vcommandDictionary.h"
#include "kit/core/vcommandSpace.h"

VK_DEFINE_CLASS(MkDialogCommand, vcommand)

int MkDialogCommand::Issue(vcommandContext&) {
  if (m_throughDialog) {
    if (m_dialog) m_dialog->Notify(m_number);
    return 1;
  }
  // The target is read at each press, so a dialog that gets another target needs no new commands.
  MkManager* target = m_dialog ? m_dialog->GetTarget() : nullptr;
  if (target)
    target->Machine(m_number);
  else
    MkBeep();
  return 1;
}

void MkDialogCommand::InstallOn(MkDialogML* dialog, const Name* names, std::size_t count,
                                bool throughDialog) {
  MkDialog* window = dialog ? dialog->GetDialog() : nullptr;
  if (!window) return;
  auto dictionary = std::make_unique<vcommandDictionary>();
  dictionary->Init();
  for (std::size_t i = 0; i < count; ++i) {
    auto command = std::make_unique<MkDialogCommand>();
    command->Init();
    command->Set(dialog, names[i].number, throughDialog);
    dictionary->Add(vnameIntern(names[i].name), std::move(command));
  }
  window->GetCommandSpace().AdoptCommands(std::move(dictionary));
}
