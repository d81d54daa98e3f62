// The command protocol of managers: Machine with and without data, and
// commands posted for later.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/base/MkManager.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vevent.h"
#include "tests/foundation/base/MkCommandTestSupport.h"

namespace {

using Received = std::vector<std::pair<std::int32_t, bool>>;

// Starts and ends with an empty queue, whatever other tests left there.
class MkPostedCommandTest : public ::testing::Test {
 protected:
  MkPostedCommandTest() { veventQueue::Main().Drain(); }
  ~MkPostedCommandTest() override { veventQueue::Main().Drain(); }
  // Returns how many commands were taken from the queue, including those dropped because their
  // receiver is gone.
  static std::size_t Drain() { return veventQueue::Main().Drain(); }
};

}  // namespace

TEST(MkManagerMachine, TheBasesDeleteTheDataOfACommandTheyDoNotHandle) {
  int deletions = 0;
  MkManager manager(nullptr, nullptr, nullptr);
  manager.Machine(3005, MkMake<CountedData>(&deletions));
  EXPECT_EQ(deletions, 1);
  // A command may carry null data or leave the argument out, and the base must cope with both.
  manager.Machine(3005, nullptr);
  manager.Machine(3005);

  MkVControl control(nullptr, 1);
  control.Machine(1101, MkMake<CountedData>(&deletions));
  // Both calls share one counter, so 2 means one deletion by the manager and one by the control.
  EXPECT_EQ(deletions, 2);
}

TEST(MkManagerMachine, IdentityAndHasId) {
  MkManager document(nullptr, nullptr, nullptr);
  int context = 0;
  MkManager first(&document, &context, nullptr);
  MkVControl second(&document, 0, nullptr, nullptr, nullptr, nullptr, 3);
  MkManager global;
  global.Init();

  // The id is the address of the document given first to the constructor. The manager's own
  // address does not match it, and null matches only a manager without a document, such as
  // `global`.
  EXPECT_EQ(first.GetId(), &document);
  EXPECT_TRUE(first.HasId(&document));
  EXPECT_TRUE(second.HasId(&document));
  EXPECT_FALSE(first.HasId(&first));
  EXPECT_FALSE(first.HasId(nullptr));
  EXPECT_TRUE(global.HasId(nullptr));
  EXPECT_EQ(global.GetId(), nullptr);
}

TEST_F(MkPostedCommandTest, DeliveredLaterOnceEachInPostingOrder) {
  int deletions = 0;
  RecordingManager manager;
  manager.PostMachine(1810);
  manager.PostMachine(1904, nullptr);
  manager.PostMachine(1901, MkMake<CountedData>(&deletions));
  manager.PostMachine(1810);
  EXPECT_TRUE(manager.received.empty()) << "nothing runs inside the poster";

  EXPECT_EQ(Drain(), 4u);
  // The second value tells whether data arrived, and explicit null counts as none. 1810 was posted
  // twice and comes twice, so equal commands are not merged.
  EXPECT_EQ(manager.received, (Received{{1810, false}, {1904, false}, {1901, true}, {1810, false}}));
  EXPECT_EQ(deletions, 1) << "the data reached the receiver, which deleted it";
  EXPECT_EQ(Drain(), 0u);
  EXPECT_EQ(manager.received.size(), 4u);
}

TEST_F(MkPostedCommandTest, ACommandPostedByAHandlerRunsAfterItReturned) {
  RecordingManager manager;
  manager.repostOn = 500;
  manager.PostMachine(500);
  // The handler posts 501 while 500 is running, and this drain leaves it for the next one. A
  // handler that keeps posting therefore cannot keep a single drain from ending.
  Drain();
  EXPECT_EQ(manager.received, (Received{{500, false}}));
  Drain();
  EXPECT_EQ(manager.received, (Received{{500, false}, {501, false}}));
}

TEST_F(MkPostedCommandTest, DroppedWhenTheReceiverWasDeletedFirst) {
  int deletions = 0;
  auto* doomed = new RecordingManager();
  RecordingManager survivor;
  doomed->PostMachine(1);
  survivor.PostMachine(2);
  doomed->PostMachine(3, MkMake<CountedData>(&deletions));
  delete doomed;

  // All three commands leave the queue, but only the survivor's is delivered. The two for the
  // deleted manager are counted although nothing runs for them.
  EXPECT_EQ(Drain(), 3u);
  EXPECT_EQ(survivor.received, (Received{{2, false}}));
  EXPECT_EQ(deletions, 1) << "the dropped command's data goes with it";
}

TEST_F(MkPostedCommandTest, ADestroyedControlReceivesNothingEither) {
  auto* control = new MkVControl(nullptr, 1);
  int deletions = 0;
  control->PostMachine(7, MkMake<CountedData>(&deletions));
  // The command is still queued when its control goes, so the drain has to drop it and delete its
  // data.
  control->DeleteSelf();
  Drain();
  EXPECT_EQ(deletions, 1);
}

TEST_F(MkPostedCommandTest, ARaisingHandlerIsStoppedAndTheNextCommandStillRuns) {
  RecordingManager manager;
  manager.raiseOn = 2;
  manager.PostMachine(1);
  manager.PostMachine(2);
  manager.PostMachine(3);
  EXPECT_NO_THROW(Drain());
  // Command 2 is recorded before its handler raises. The exception stays inside the drain, so
  // command 3 still arrives.
  EXPECT_EQ(manager.received, (Received{{1, false}, {2, false}, {3, false}}));
}
