// The posted-command event: delivery to the receiver's Machine inside a frame.
#include <gtest/gtest.h>

#include "foundation/base/MkUpdateCommand.h"
#include "tests/foundation/base/MkCommandTestSupport.h"

using Received = std::vector<std::pair<std::int32_t, bool>>;

TEST(MkUpdateCommand, DeliversWithOrWithoutData) {
  int deletions = 0;
  RecordingManager manager;
  MkUpdateCommand plain(3005, &manager);
  MkUpdateCommand carrying(3056, &manager, MkMake<CountedData>(&deletions));
  EXPECT_EQ(plain.GetCommand(), 3005);
  plain.Deliver();
  carrying.Deliver();
  // Each pair holds the command and whether data came with it, in order of delivery.
  EXPECT_EQ(manager.received, (Received{{3005, false}, {3056, true}}));
  EXPECT_EQ(deletions, 1) << "the receiver had the data and deleted it, once";
}

TEST(MkUpdateCommand, ARaiseInTheHandlerIsStoppedInsideDeliver) {
  RecordingManager manager;
  manager.raiseOn = 1509;
  MkUpdateCommand command(1509, &manager);
  EXPECT_NO_THROW(command.Deliver());
  // The command is recorded although the handler raised, so the exception came from inside the
  // handler and not from a delivery that never reached it.
  EXPECT_EQ(manager.received, (Received{{1509, false}}));
}

TEST(MkUpdateCommand, UndeliveredDataGoesWithTheEvent) {
  int deletions = 0;
  RecordingManager manager;
  { MkUpdateCommand never(1, &manager, MkMake<CountedData>(&deletions)); }
  // The inner scope has ended without a Deliver, so this one deletion comes from the event's own
  // destructor.
  EXPECT_EQ(deletions, 1);
}

TEST(MkUpdateCommand, IsDeadOnceItsReceiverIsGone) {
  // On the heap so that it can be deleted before the command, which must then report itself dead
  // without reaching the freed receiver.
  auto* manager = new RecordingManager();
  MkUpdateCommand command(1, manager);
  EXPECT_TRUE(command.IsLive());
  delete manager;
  EXPECT_FALSE(command.IsLive());
}
