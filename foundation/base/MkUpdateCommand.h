// A posted command: a kit event that calls its receiver's Machine when the
// event loop delivers it. The queue drops it unread when the receiver is
// deleted first; the data then goes with the event.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "kit/core/vevent.h"

class MkManager;
class MkMachineData;

class MkUpdateCommand : public vevent {
 public:
  MkUpdateCommand(std::int32_t command, MkManager* receiver);
  // `data` passes to the event and, on delivery, to the receiver.
  MkUpdateCommand(std::int32_t command, MkManager* receiver, MkOwner<MkMachineData> data);
  // The data goes with the event when it was never delivered.
  ~MkUpdateCommand() override;

  // The receiver's Machine(command, data) when there is data, else
  // Machine(command), in a frame that stops whatever the handler raises.
  void Deliver() override;

  std::int32_t GetCommand() const { return m_command; }

 private:
  MkManager* m_receiver = nullptr;  // not owned; the event dies with it
  MkOwner<MkMachineData> m_data;  // until delivered
  std::int32_t m_command = 0;
};
