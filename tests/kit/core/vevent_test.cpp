// The posted-event queue: FIFO delivery, dropped events for gone targets,
// posts during a drain, and handlers that raise.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/core/vevent.h"
#include "kit/core/vexception.h"

namespace {

// An event target with a name to log under. The log may be null in tests that just count runs, as
// long as nothing is delivered that writes to it.
struct Receiver : veventTarget {
  std::vector<std::string>* log = nullptr;
  std::string name;
  Receiver(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
};

// An event object as the editor's posted commands are: it owns its data.
struct Command : vevent {
  // The target goes to the base so that the queue can tell when it is gone. The separate receiver
  // pointer is for Deliver, which uses it unchecked and so relies on the queue dropping events
  // whose target has died.
  Command(Receiver& r, int c, int* deleted) : vevent(&r), receiver(&r), command(c), deletedCount(deleted) {}
  // Counts deletions through a pointer, since the event itself is gone when the test looks.
  ~Command() override { ++*deletedCount; }
  void Deliver() override { receiver->log->push_back(receiver->name + std::to_string(command)); }
  Receiver* receiver;
  int command;
  int* deletedCount;
};

// Drains until the queue is empty, because one drain leaves behind what was posted during it. The
// limit of 100 rounds keeps a handler that posts itself again from hanging the test.
void DrainAll(veventQueue& queue) {
  for (int rounds = 0; !queue.IsEmpty() && rounds < 100; ++rounds) queue.Drain();
}

// Event objects and plain actions share one queue and one order. Drain answers the number
// delivered, here 5, while the deletion count is 4 because the action is no Command.
TEST(veventQueueTest, DeliversInPostingOrderOnlyWhenDrained) {
  veventQueue queue;
  std::vector<std::string> log;
  Receiver r(&log, "r");
  int deleted = 0;
  for (int i = 1; i <= 3; ++i) queue.Post(std::make_unique<Command>(r, i, &deleted));
  queue.Post(r, [&] { log.push_back("action"); });
  queue.Post(std::make_unique<Command>(r, 4, &deleted));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(queue.Drain(), 5u);
  EXPECT_EQ(log, (std::vector<std::string>{"r1", "r2", "r3", "action", "r4"}));
  EXPECT_EQ(deleted, 4);
  EXPECT_TRUE(queue.IsEmpty());
}

// The target dies between posting and draining. Its two commands and its action are dropped, the
// event of the living target between them still arrives, and all three command objects are
// deleted.
TEST(veventQueueTest, DestroyedTargetReceivesNothing) {
  veventQueue queue;
  std::vector<std::string> log;
  auto gone = std::make_unique<Receiver>(&log, "gone");
  Receiver kept(&log, "kept");
  int deleted = 0;
  queue.Post(std::make_unique<Command>(*gone, 1, &deleted));
  queue.Post(std::make_unique<Command>(kept, 2, &deleted));
  queue.Post(*gone, [&] { log.push_back("gone action"); });
  queue.Post(std::make_unique<Command>(*gone, 3, &deleted));
  gone.reset();
  queue.Drain();
  EXPECT_EQ(log, std::vector<std::string>{"kept2"});
  EXPECT_EQ(deleted, 3);  // dropped events are still deleted with their data
}

// Both targets are alive when the drain starts, and the first delivery destroys the second target.
// The queue must therefore check a target when its event's turn comes, not once at the start.
TEST(veventQueueTest, TargetDestroyedByAnEarlierDeliveryIsSkipped) {
  veventQueue queue;
  std::vector<std::string> log;
  auto victim = std::make_unique<Receiver>(&log, "victim");
  Receiver killer(&log, "killer");
  queue.Post(killer, [&] { victim.reset(); });
  queue.Post(*victim, [&] { log.push_back("victim ran"); });
  queue.Drain();
  EXPECT_TRUE(log.empty());
}

// Cancelling discards what is waiting but leaves the target able to receive later posts.
TEST(veventQueueTest, CancelDropsOnlyWhatIsAlreadyQueued) {
  veventQueue queue;
  std::vector<std::string> log;
  Receiver r(&log, "r");
  queue.Post(r, [&] { log.push_back("before"); });
  r.CancelPostedEvents();
  queue.Post(r, [&] { log.push_back("after"); });
  queue.Drain();
  EXPECT_EQ(log, std::vector<std::string>{"after"});
}

// A drain takes the events that were waiting when it began. The first handler posts c, yet b runs
// next and c waits for another drain. A Drain called from inside a handler answers 0 and delivers
// nothing, so "a end" still comes directly after "a".
TEST(veventQueueTest, EventPostedDuringDeliveryComesAfterTheQueuedOnes) {
  veventQueue queue;
  std::vector<std::string> log;
  Receiver r(&log, "r");
  int wakes = 0;
  queue.SetWakeHook([&] { ++wakes; });
  queue.Post(r, [&] {
    log.push_back("a");
    queue.Post(r, [&] { log.push_back("c"); });
    EXPECT_EQ(queue.Drain(), 0u);  // no nested drain
    log.push_back("a end");
  });
  queue.Post(r, [&] { log.push_back("b"); });
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a end", "b"}));
  EXPECT_EQ(wakes, 2);  // the post during the drain asked for another
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a end", "b", "c"}));
}

TEST(veventQueueTest, HandlerThatAlwaysRepostsDoesNotHoldTheDrain) {
  veventQueue queue;
  Receiver r(nullptr, "r");
  int runs = 0;
  // A named std::function is needed because the handler posts itself again and must be able to
  // refer to itself.
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(r, again);
  };
  queue.Post(r, again);
  for (int i = 1; i <= 3; ++i) {
    // The repost waits for the next drain, so one call gives one run; otherwise this call would
    // not return.
    queue.Drain();
    EXPECT_EQ(runs, i);
  }
}

// Whatever a handler throws stops inside the queue: kit errors, an abandon, standard exceptions
// and even a plain int. An ordinary event follows each raiser, and all five numbers in the log
// show that the drain went on.
TEST(veventQueueTest, RaisingHandlerDoesNotStopTheOthers) {
  veventQueue queue;
  std::vector<std::string> log;
  Receiver r(&log, "r");
  const std::vector<std::function<void()>> raisers = {
      [] { vraise("MkManager::Machine - failed"); },
      [] { vraiseAbandon(); },
      [] { throw vfileError("x", "gone"); },
      [] { throw std::runtime_error("standard"); },
      [] { throw 42; },
  };
  for (std::size_t i = 0; i < raisers.size(); ++i) {
    queue.Post(r, raisers[i]);
    // The index is captured by value because the handler runs after the loop variable is gone.
    queue.Post(r, [&log, i] { log.push_back(std::to_string(i)); });
  }
  EXPECT_NO_THROW(queue.Drain());
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

// The first post to an idle queue calls the hook, and a second one before the drain does not,
// since a wake is already pending. After a drain the next post calls it again.
TEST(veventQueueTest, WakeHookOncePerPendingDrain) {
  veventQueue queue;
  Receiver r(nullptr, "r");
  int wakes = 0;
  queue.SetWakeHook([&] { ++wakes; });
  queue.Post(r, [] {});
  queue.Post(r, [] {});
  EXPECT_EQ(wakes, 1);
  queue.Drain();
  queue.Post(r, [] {});
  EXPECT_EQ(wakes, 2);
  DrainAll(queue);
}

// Copying a target copies its log and name but not its place in the queue. Events posted to the
// original die with it, while the copy keeps receiving its own.
TEST(veventQueueTest, CopiedTargetIsANewReceiver) {
  veventQueue queue;
  std::vector<std::string> log;
  auto original = std::make_unique<Receiver>(&log, "o");
  Receiver copy = *original;
  queue.Post(*original, [&] { log.push_back("original"); });
  queue.Post(copy, [&] { log.push_back("copy"); });
  original.reset();
  queue.Drain();
  EXPECT_EQ(log, std::vector<std::string>{"copy"});
}
}  // namespace
