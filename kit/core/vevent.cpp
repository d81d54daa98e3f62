// The posted-event queue.
#include "kit/core/vevent.h"

#include "kit/core/vexception.h"

namespace {
// Queues posted work and delivers it in batches. Post calls the wake hook only for the first event
// since the last drain began; Drain takes events from the front, drops those whose target is gone
// and runs the others in frames. A posted callable is wrapped in an event bound to its target, so
// it follows the same path.
class vactionEvent : public vevent {
 public:
  vactionEvent(const veventTarget& target, std::function<void()> action)
      : vevent(&target), m_action(std::move(action)) {}
  void Deliver() override {
    if (m_action) m_action();
  }

 private:
  std::function<void()> m_action;
};
}  // namespace

vevent::vevent(const veventTarget* target) {
  if (!target) return;
  m_targeted = true;
  m_target = target->Alive();
}

bool vevent::IsLive() const { return !m_targeted || !m_target.expired(); }

veventQueue& veventQueue::Main() {
  static veventQueue queue;
  return queue;
}

void veventQueue::Post(std::unique_ptr<vevent> event) {
  if (!event) return;
  m_events.push_back(std::move(event));
  if (m_woken) return;
  m_woken = true;
  if (m_wake) m_wake();
}

void veventQueue::Post(const veventTarget& target, std::function<void()> action) {
  Post(std::make_unique<vactionEvent>(target, std::move(action)));
}

std::size_t veventQueue::Drain() {
  if (m_draining) return 0;
  m_draining = true;
  m_woken = false;
  // The count is fixed here: with 3 events queued and a handler posting a fourth, this drain takes
  // 3, answers 3 and leaves 1.
  std::size_t count = m_events.size();
  for (std::size_t i = 0; i < count && !m_events.empty(); ++i) {
    // The event leaves the queue before it runs, so posts made by its handler can't disturb it.
    std::unique_ptr<vevent> event = std::move(m_events.front());
    m_events.pop_front();
    if (!event->IsLive()) continue;
    try {
      vframe([&] { event->Deliver(); });
    } catch (...) {
      // Not a kit or standard exception: still only this event's end.
    }
  }
  m_draining = false;
  return count;
}
