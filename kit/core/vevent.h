// Posted events: one FIFO queue on the one thread, delivered later by a
// drain, each delivery in its own frame. An event aimed at a target that
// is gone by then is dropped, never delivered.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

// A receiver of posted events. Destroying it (or cancelling) drops every
// event still queued for it: events hold a weak handle, not the target.
class veventTarget {
 public:
  veventTarget() = default;
  // A copy is a new receiver: events for the original stay with the original.
  veventTarget(const veventTarget&) {}
  veventTarget& operator=(const veventTarget&) { return *this; }
  virtual ~veventTarget() = default;

  // Drops the events queued for this target so far; later posts are kept.
  void CancelPostedEvents() { m_alive.reset(); }

 private:
  friend class vevent;
  // Made when the first event is posted for the target: most targets never get one.
  const std::shared_ptr<char>& Alive() const {
    if (!m_alive) m_alive = std::make_shared<char>(0);
    return m_alive;
  }
  mutable std::shared_ptr<char> m_alive;
};

// A posted event. Deliver runs only while the target given at construction
// (if any) still exists; the queue deletes the event afterwards either way.
class vevent {
 public:
  explicit vevent(const veventTarget* target = nullptr);
  virtual ~vevent() = default;
  vevent(const vevent&) = delete;
  vevent& operator=(const vevent&) = delete;

  virtual void Deliver() = 0;
  // False once the target this event was posted for is gone.
  bool IsLive() const;

 private:
  bool m_targeted = false;
  std::weak_ptr<char> m_target;
};

class veventQueue {
 public:
  veventQueue() = default;
  veventQueue(const veventQueue&) = delete;
  veventQueue& operator=(const veventQueue&) = delete;

  // The application's queue.
  static veventQueue& Main();

  // Appends an event (the queue owns it from here) or a callable for `target`.
  void Post(std::unique_ptr<vevent> event);
  void Post(const veventTarget& target, std::function<void()> action);

  // Delivers the events queued when it began, in posting order, each in a
  // frame that stops whatever it raises. Events posted meanwhile wait for
  // the next drain, so a handler that posts again cannot keep a drain going
  // forever; a drain called from inside a delivery does nothing. Answers the
  // number of events taken from the queue (dropped ones included).
  std::size_t Drain();
  bool IsEmpty() const { return m_events.empty(); }

  // Called when a post finds no drain pending: the GUI schedules a drain
  // from its loop. Called again for posts after a drain has begun.
  void SetWakeHook(std::function<void()> hook) { m_wake = std::move(hook); }

 private:
  std::deque<std::unique_ptr<vevent>> m_events;
  std::function<void()> m_wake;
  bool m_woken = false;
  bool m_draining = false;
};
