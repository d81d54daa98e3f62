// The text store: edits, the way tags, selections and style runs follow
// them, and the ordered delivery of notices to observers.
#include "kit/core/vtext.h"

#include <algorithm>

namespace {
// Orders a range and clamps it to [0, length].
void ClampRange(long& start, long& end, long length) {
  if (start > end) std::swap(start, end);
  start = std::clamp(start, 0L, length);
  end = std::clamp(end, start, length);
}

const std::vector<vtextTag*>& NoTags() {
  static const std::vector<vtextTag*> none;
  return none;
}
const std::vector<vtextStyleRun>& NoRuns() {
  static const std::vector<vtextStyleRun> none;
  return none;
}
const vtextStyle& PlainStyle() {
  static const vtextStyle plain;
  return plain;
}
}  // namespace

struct vtext::Extra {
  std::vector<vtextTag*> m_tags;
  std::vector<std::unique_ptr<vtextTag>> m_ownedTags;
  // Owned tags removed while notices naming them wait; deleted after delivery.
  std::vector<std::unique_ptr<vtextTag>> m_retired;
  vtextStyle m_defaultStyle;
  std::vector<vtextStyleRun> m_runs;
  const vtextRuler* m_ruler = nullptr;

  // Observers removed while notices are delivered become null and are
  // compacted afterwards, so indexes of the delivery loop stay valid.
  std::vector<vtextObserver*> m_observers;
  // A queue: delivered from the head, cleared once delivery ends. A vector, unlike a deque,
  // takes no memory while empty.
  std::vector<Event> m_pending;
  std::size_t m_pendingHead = 0;
  Event* m_current = nullptr;
  bool m_delivering = false;
  // Cleared by the destructor, so a delivery loop whose observer destroyed
  // the store stops without touching it. Made on first need (Alive).
  std::shared_ptr<bool> m_alive;
};

vtext::vtext() = default;

// Never freed before the store: delivery loops hold references into it.
vtext::Extra& vtext::Extras() {
  if (!m_extra) m_extra = std::make_unique<Extra>();
  return *m_extra;
}

const std::vector<vtextTag*>& vtext::GetTags() const {
  return m_extra ? m_extra->m_tags : NoTags();
}
const vtextStyle& vtext::GetDefaultStyle() const {
  return m_extra ? m_extra->m_defaultStyle : PlainStyle();
}
const std::vector<vtextStyleRun>& vtext::GetStyleRuns() const {
  return m_extra ? m_extra->m_runs : NoRuns();
}
const vtextRuler* vtext::GetDefaultRuler() const {
  return m_extra ? m_extra->m_ruler : nullptr;
}

vtext::~vtext() {
  if (m_extra) {
    Extra& x = *m_extra;
    // Removals during these notices null their entries instead of erasing.
    x.m_delivering = true;
    std::vector<vtextObserver*> observers = x.m_observers;
    for (vtextObserver* observer : observers) {
      if (std::find(x.m_observers.begin(), x.m_observers.end(), observer) == x.m_observers.end()) continue;
      observer->TextDestroyed(*this);
    }
    if (x.m_alive) *x.m_alive = false;
    for (vtextObserver* observer : x.m_observers) {
      if (!observer) continue;
      auto& observed = observer->m_observed;
      observed.erase(std::remove(observed.begin(), observed.end(), this), observed.end());
    }
    for (vtextTag* tag : x.m_tags) tag->m_text = nullptr;
  }
  for (vtextSelection* selection = m_selections; selection; selection = selection->m_next) selection->m_text = nullptr;
}

std::unique_ptr<vtext> vtext::Copy() const {
  auto copy = std::make_unique<vtext>();
  copy->m_chars = m_chars;
  copy->m_selection.m_start = m_selection.m_start;
  copy->m_selection.m_end = m_selection.m_end;
  // Observers are not copied, so a store that has nothing else needs no extras.
  if (!m_extra) return copy;
  const Extra& x = *m_extra;
  if (x.m_tags.empty() && x.m_runs.empty() && !x.m_ruler && x.m_defaultStyle.IsEmpty()) return copy;
  Extra& y = copy->Extras();
  y.m_defaultStyle = x.m_defaultStyle;
  y.m_runs = x.m_runs;
  y.m_ruler = x.m_ruler;
  for (const vtextTag* tag : x.m_tags) {
    auto twin = std::make_unique<vtextTag>();
    twin->m_name = tag->m_name;
    twin->m_start = tag->m_start;
    twin->m_end = tag->m_end;
    twin->m_flags = tag->m_flags;
    twin->m_text = copy.get();
    y.m_tags.push_back(twin.get());
    y.m_ownedTags.push_back(std::move(twin));
  }
  return copy;
}

std::string vtext::GetTextRange(long start, long end) const {
  ClampRange(start, end, GetLength());
  return m_chars.substr(start, end - start);
}

// The characters are copied before the store changes: they may be a view of this very store.
void vtext::Insert(long position, std::string_view chars) {
  Edit(position, position, std::string(chars), nullptr);
}
void vtext::Delete(long start, long end) {
  Edit(start, end, {}, nullptr);
}
void vtext::Replace(long start, long end, std::string_view chars) {
  Edit(start, end, std::string(chars), nullptr);
}
void vtext::ReplaceWith(long start, long end, std::string&& chars) {
  Edit(start, end, std::move(chars), nullptr);
}

void vtext::Edit(long start, long end, std::string inserted, vtextSelection* acting) {
  ClampRange(start, end, GetLength());
  long deleted = end - start;
  long count = static_cast<long>(inserted.size());
  if (deleted == 0 && count == 0) return;

  Event event;
  event.kind = Event::Kind::kEdit;
  event.start = start;
  event.deleted = deleted;
  event.inserted = count;
  if (m_extra && !m_extra->m_observers.empty()) event.removed = m_chars.substr(start, deleted);

  if (m_chars.empty())
    m_chars = std::move(inserted);
  else
    m_chars.replace(start, deleted, inserted);
  if (deleted == 0)
    MapInsert(start, count);
  else
    MapReplace(start, end, count);
  NormaliseRuns();
  if (acting) acting->m_start = acting->m_end = start + count;
  Post(std::move(event));
}

void vtext::MapInsert(long position, long count) {
  for (vtextSelection* selection = m_selections; selection; selection = selection->m_next) {
    if (selection->IsEmpty()) {
      if (selection->m_start >= position) selection->m_start = selection->m_end = selection->m_start + count;
      continue;
    }
    if (selection->m_start >= position) selection->m_start += count;
    if (selection->m_end > position) selection->m_end += count;
  }
  if (!m_extra) return;

  // The one tag that takes characters inserted at its start or end.
  vtextTag* taker = nullptr;
  for (vtextTag* tag : m_extra->m_tags) {
    if (tag->IsClosed()) continue;
    if (tag->m_start < position && position < tag->m_end) continue;
    if (tag->m_start <= position && position <= tag->m_end) {
      taker = tag;
      break;
    }
  }
  for (vtextTag* tag : m_extra->m_tags) {
    if (tag == taker || (tag->m_start < position && position < tag->m_end)) {
      tag->m_end += count;
      continue;
    }
    if (tag->m_start >= position) tag->m_start += count;
    if (tag->m_end > position) tag->m_end += count;
    if (tag->m_end < tag->m_start) tag->m_end = tag->m_start;
  }

  // The run that ends at the position grows; at 0 the run that starts there.
  for (vtextStyleRun& run : m_extra->m_runs) {
    if (run.start > position || (run.start == position && position > 0)) run.start += count;
    if (run.end >= position) run.end += count;
  }
}

void vtext::MapReplace(long start, long end, long count) {
  // Monotone, and the same for start and end words, so ranges that lie end
  // to end stay end to end and none turns inside out.
  auto map = [=](long x) {
    if (x <= start) return x;
    if (x >= end) return x - (end - start) + count;
    return start + count;
  };
  for (vtextSelection* selection = m_selections; selection; selection = selection->m_next) {
    selection->m_start = map(selection->m_start);
    selection->m_end = map(selection->m_end);
  }
  if (!m_extra) return;
  for (vtextTag* tag : m_extra->m_tags) {
    tag->m_start = map(tag->m_start);
    tag->m_end = map(tag->m_end);
  }
  for (vtextStyleRun& run : m_extra->m_runs) {
    run.start = map(run.start);
    run.end = map(run.end);
  }
}

void vtext::NormaliseRuns() {
  if (!m_extra || m_extra->m_runs.empty()) return;
  std::vector<vtextStyleRun> runs;
  for (vtextStyleRun& run : m_extra->m_runs) {
    if (run.start >= run.end || run.style == m_extra->m_defaultStyle) continue;
    if (!runs.empty() && runs.back().end == run.start && runs.back().style == run.style) {
      runs.back().end = run.end;
      continue;
    }
    runs.push_back(std::move(run));
  }
  m_extra->m_runs = std::move(runs);
}

void vtext::SetDefaultStyle(const vtextStyle& style) {
  if (style == GetDefaultStyle() && GetStyleRuns().empty()) return;
  Extra& x = Extras();
  x.m_defaultStyle = style;
  x.m_runs.clear();
  Event event;
  event.kind = Event::Kind::kStyle;
  event.end = GetLength();
  Post(std::move(event));
}

void vtext::ApplyStyle(long start, long end, const vtextStyle& style) {
  ClampRange(start, end, GetLength());
  if (start == end) return;
  // A plain store given the default style keeps no runs and tells no one.
  if (!m_extra && style == PlainStyle()) return;
  std::vector<vtextStyleRun>& current = Extras().m_runs;
  std::vector<vtextStyleRun> runs;
  for (const vtextStyleRun& run : current) {
    if (run.start < start) runs.push_back({run.start, std::min(run.end, start), run.style});
    if (run.end > end) runs.push_back({std::max(run.start, end), run.end, run.style});
  }
  runs.push_back({start, end, style});
  std::sort(runs.begin(), runs.end(),
            [](const vtextStyleRun& a, const vtextStyleRun& b) { return a.start < b.start; });
  std::swap(runs, current);
  NormaliseRuns();
  if (runs == current) return;
  Event event;
  event.kind = Event::Kind::kStyle;
  event.start = start;
  event.end = end;
  Post(std::move(event));
}

const vtextStyle& vtext::GetStyleAt(long position) const {
  if (!m_extra) return PlainStyle();
  const std::vector<vtextStyleRun>& runs = m_extra->m_runs;
  const vtextStyle& plain = m_extra->m_defaultStyle;
  auto it = std::upper_bound(runs.begin(), runs.end(), position,
                             [](long p, const vtextStyleRun& run) { return p < run.start; });
  if (it == runs.begin()) return plain;
  --it;
  return position < it->end ? it->style : plain;
}

std::unique_ptr<vtextSelection> vtext::CreateSelection() {
  return std::unique_ptr<vtextSelection>(new vtextSelection(this));
}

void vtext::LinkSelection(vtextSelection* selection) {
  // At the end, so the selections keep the order they were made in.
  vtextSelection** end = &m_selections;
  vtextSelection* previous = nullptr;
  while (*end) {
    previous = *end;
    end = &(*end)->m_next;
  }
  selection->m_previous = previous;
  *end = selection;
}

void vtext::AddTag(vtextTag* tag) {
  if (!tag || tag->m_text == this) return;
  std::unique_ptr<vtextTag> owned;
  if (tag->m_text) owned = tag->m_text->Detach(tag);
  ClampRange(tag->m_start, tag->m_end, GetLength());
  tag->m_text = this;
  Extra& x = Extras();
  x.m_tags.push_back(tag);
  // A tag the other store owned stays owned by a store: now this one.
  if (owned) x.m_ownedTags.push_back(std::move(owned));
  Event event;
  event.kind = Event::Kind::kTag;
  event.tag = tag;
  event.change = vtextTagChange::kAdded;
  Post(std::move(event));
}

std::unique_ptr<vtextTag> vtext::Detach(vtextTag* tag) {
  if (!m_extra) return nullptr;
  std::vector<vtextTag*>& tags = m_extra->m_tags;
  std::vector<std::unique_ptr<vtextTag>>& ownedTags = m_extra->m_ownedTags;
  auto it = std::find(tags.begin(), tags.end(), tag);
  if (it == tags.end()) return nullptr;
  tags.erase(it);
  tag->m_text = nullptr;
  std::unique_ptr<vtextTag> owned;
  auto own = std::find_if(ownedTags.begin(), ownedTags.end(),
                          [tag](const std::unique_ptr<vtextTag>& t) { return t.get() == tag; });
  if (own != ownedTags.end()) {
    owned = std::move(*own);
    ownedTags.erase(own);
  }
  Event event;
  event.kind = Event::Kind::kTag;
  event.tag = tag;
  event.change = vtextTagChange::kRemoved;
  // The notice may end this store; the answer is a local, so that is safe.
  Post(std::move(event));
  return owned;
}

void vtext::RemoveTag(vtextTag* tag) {
  // No extras, no tags: nothing to take out.
  if (!m_extra) return;
  std::shared_ptr<bool> alive = Alive();
  std::unique_ptr<vtextTag> owned = Detach(tag);
  if (owned && *alive && m_extra->m_delivering) m_extra->m_retired.push_back(std::move(owned));
}

void vtext::TagSet(vtextTag* tag) {
  Event event;
  event.kind = Event::Kind::kTag;
  event.tag = tag;
  event.change = vtextTagChange::kChanged;
  Post(std::move(event));
}

void vtext::TagDestroyed(vtextTag* tag) {
  if (!m_extra) return;
  std::shared_ptr<bool> alive = Alive();
  // The tag is being destroyed by whoever owns it: never delete it again.
  Detach(tag).release();
  if (*alive) Forget(tag);
}

void vtext::SelectionSet(vtextSelection* selection) {
  Event event;
  event.kind = Event::Kind::kSelection;
  event.selection = selection;
  Post(std::move(event));
}

void vtext::ForgetSelection(vtextSelection* selection) {
  if (selection->m_previous)
    selection->m_previous->m_next = selection->m_next;
  else if (m_selections == selection)
    m_selections = selection->m_next;
  if (selection->m_next) selection->m_next->m_previous = selection->m_previous;
  selection->m_previous = selection->m_next = nullptr;
  Forget(selection);
}

void vtext::Forget(const void* object) {
  if (!m_extra) return;
  Extra& x = *m_extra;
  auto scrub = [object](Event& event) {
    if (event.tag == object) event.tag = nullptr;
    if (event.selection == object) event.selection = nullptr;
  };
  for (std::size_t i = x.m_pendingHead; i < x.m_pending.size(); ++i) scrub(x.m_pending[i]);
  if (x.m_current) scrub(*x.m_current);
}

void vtext::Refresh() {
  Post(Event{});
}

void vtext::SetDefaultRuler(const vtextRuler* ruler) {
  if (ruler == GetDefaultRuler()) return;
  Extras().m_ruler = ruler;
  Refresh();
}

void vtext::AddObserver(vtextObserver* observer) {
  if (!observer) return;
  std::vector<vtextObserver*>& observers = Extras().m_observers;
  if (std::find(observers.begin(), observers.end(), observer) != observers.end()) return;
  observers.push_back(observer);
  observer->m_observed.push_back(this);
}

void vtext::RemoveObserver(vtextObserver* observer) {
  if (!observer || !m_extra) return;
  std::vector<vtextObserver*>& observers = m_extra->m_observers;
  auto it = std::find(observers.begin(), observers.end(), observer);
  if (it == observers.end()) return;
  if (m_extra->m_delivering)
    *it = nullptr;
  else
    observers.erase(it);
  auto& observed = observer->m_observed;
  observed.erase(std::remove(observed.begin(), observed.end(), this), observed.end());
}

void vtext::CompactObservers() {
  std::vector<vtextObserver*>& observers = m_extra->m_observers;
  observers.erase(std::remove(observers.begin(), observers.end(), nullptr), observers.end());
}

void vtext::Post(Event event) {
  if (!m_extra || m_extra->m_observers.empty()) return;
  Extra& x = *m_extra;
  x.m_pending.push_back(std::move(event));
  // A change made from inside a notice waits until the current notice has
  // reached every observer, so all of them hear the changes in order.
  if (x.m_delivering) return;
  std::shared_ptr<bool> alive = Alive();
  x.m_delivering = true;
  try {
    while (x.m_pendingHead < x.m_pending.size()) {
      Event current = std::move(x.m_pending[x.m_pendingHead++]);
      x.m_current = &current;
      // Observers added during this notice hear the next one.
      std::size_t count = x.m_observers.size();
      for (std::size_t i = 0; i < count; ++i) {
        vtextObserver* observer = x.m_observers[i];
        if (!observer) continue;
        Dispatch(*observer, current);
        if (!*alive) return;
      }
      x.m_current = nullptr;
    }
  } catch (...) {
    if (*alive) {
      x.m_current = nullptr;
      x.m_pending.clear();
      x.m_pendingHead = 0;
      x.m_delivering = false;
      CompactObservers();
      x.m_retired.clear();
    }
    throw;
  }
  x.m_pending.clear();
  x.m_pendingHead = 0;
  x.m_delivering = false;
  CompactObservers();
  x.m_retired.clear();
}

std::shared_ptr<bool> vtext::Alive() {
  Extra& x = Extras();
  if (!x.m_alive) x.m_alive = std::make_shared<bool>(true);
  return x.m_alive;
}

void vtext::Dispatch(vtextObserver& observer, const Event& event) {
  switch (event.kind) {
    case Event::Kind::kEdit:
      observer.TextEdited(*this, vtextEdit{event.start, event.deleted, event.inserted, event.removed});
      break;
    case Event::Kind::kStyle:
      observer.StyleChanged(*this, event.start, event.end);
      break;
    case Event::Kind::kTag:
      observer.TagChanged(*this, event.tag, event.change);
      break;
    case Event::Kind::kSelection:
      observer.SelectionChanged(*this, event.selection);
      break;
    case Event::Kind::kRefresh:
      observer.TextRefreshed(*this);
      break;
  }
}
