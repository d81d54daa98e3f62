/*
 * Sends each button's number to the dialog's Notify and never to a target directly. InstallOn does
 * nothing without a built window; otherwise the window's command space takes over the dictionary
 * and the commands in it.
 */
#include "app/MkDialogNotifyCommand.h"

#include <memory>

#include "app/MkDialog.h"
#include "app/MkDialogML.h"
#include "kit/core/vcommandDictionary.h"
#include "kit/core/vcommandSpace.h"

VK_DEFINE_CLASS(MkDialogNotifyCommand, vcommand)

int MkDialogNotifyCommand::Issue(vcommandContext&) {
  if (m_dialog) m_dialog->Notify(m_number);
  // Counts as handled even when no dialog is set.
  return 1;
}

void MkDialogNotifyCommand::InstallOn(MkDialogML* dialog, const Name* names, std::size_t count) {
  MkDialog* window = dialog ? dialog->GetDialog() : nullptr;
  if (!window) return;
  auto dictionary = std::make_unique<vcommandDictionary>();
  dictionary->Init();
  for (std::size_t i = 0; i < count; ++i) {
    auto command = std::make_unique<MkDialogNotifyCommand>();
    command->Init();
    command->Set(dialog, names[i].number);
    dictionary->Add(vnameIntern(names[i].name), std::move(command));
  }
  window->GetCommandSpace().AdoptCommands(std::move(dictionary));
}
