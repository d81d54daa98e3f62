/*
 * Carries one command, with or without data, to its receiver's Machine when the event is
 * delivered. An event made with a null receiver has no target, and delivering it does nothing.
 */
#include "foundation/base/MkUpdateCommand.h"

#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vexception.h"

MkUpdateCommand::MkUpdateCommand(std::int32_t command, MkManager* receiver)
    : MkUpdateCommand(command, receiver, nullptr) {}

MkUpdateCommand::MkUpdateCommand(std::int32_t command, MkManager* receiver, MkOwner<MkMachineData> data)
    : vevent(receiver ? &receiver->EventTarget() : nullptr),
      m_receiver(receiver),
      m_data(std::move(data)),
      m_command(command) {}

MkUpdateCommand::~MkUpdateCommand() = default;

void MkUpdateCommand::Deliver() {
  // Returning here leaves the data in the event, which then ends it.
  if (!m_receiver) return;
  // Ownership of the data passes to the receiver before it runs.
  MkOwner<MkMachineData> data = std::move(m_data);
  vframe([&] {
    if (data)
      m_receiver->Machine(m_command, std::move(data));
    else
      m_receiver->Machine(m_command);
  });
}
