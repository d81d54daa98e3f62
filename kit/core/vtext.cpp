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
}  // namespace

vtext::vtext() = default;

vtext::~vtext() {
  // Removals during these notices null their entries instead of erasing.
  m_delivering = true;
  std::vector<vtextObserver*> observers = m_observers;
  for (vtextObserver* observer : observers) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) continue;
    observer->TextDestroyed(*this);
  }
  if (m_alive) *m_alive = false;
  for (vtextObserver* observer : m_observers) {
    if (!observer) continue;
    auto& observed = observer->m_observed;
    observed.erase(std::remove(observed.begin(), observed.end(), this), observed.end());
  }
  for (vtextTag* tag : m_tags) tag->m_text = nullptr;
  for (vtextSelection* selection = m_selections; selection; selection = selection->m_next) selection->m_text = nullptr;
}

std::unique_ptr<vtext> vtext::Copy() const {
  auto copy = std::make_unique<vtext>();
  copy->m_chars = m_chars;
  copy->m_defaultStyle = m_defaultStyle;
  copy->m_runs = m_runs;
  copy->m_ruler = m_ruler;
  copy->m_selection.m_start = m_selection.m_start;
  copy->m_selection.m_end = m_selection.m_end;
  for (const vtextTag* tag : m_tags) {
    auto twin = std::make_unique<vtextTag>();
    twin->m_name = tag->m_name;
    twin->m_start = tag->m_start;
    twin->m_end = tag->m_end;
    twin->m_flags = tag->m_flags;
    twin->m_text = copy.get();
    copy->m_tags.push_back(twin.get());
    copy->m_ownedTags.push_back(std::move(twin));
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
  if (!m_observers.empty()) event.removed = m_chars.substr(start, deleted);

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
  // The one tag that takes characters inserted at its start or end.
  vtextTag* taker = nullptr;
  for (vtextTag* tag : m_tags) {
    if (tag->IsClosed()) continue;
    if (tag->m_start < position && position < tag->m_end) continue;
    if (tag->m_start <= position && position <= tag->m_end) {
      taker = tag;
      break;
    }
  }
  for (vtextTag* tag : m_tags) {
    if (tag == taker || (tag->m_start < position && position < tag->m_end)) {
      tag->m_end += count;
      continue;
    }
    if (tag->m_start >= position) tag->m_start += count;
    if (tag->m_end > position) tag->m_end += count;
    if (tag->m_end < tag->m_start) tag->m_end = tag->m_start;
  }

  for (vtextSelection* selection = m_selections; selection; selection = selection->m_next) {
    if (selection->IsEmpty()) {
      if (selection->m_start >= position) selection->m_start = selection->m_end = selection->m_start + count;
      continue;
    }
    if (selection->m_start >= position) selection->m_start += count;
    if (selection->m_end > position) selection->m_end += count;
  }

  // The run that ends at the position grows; at 0 the run that starts there.
  for (vtextStyleRun& run : m_runs) {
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
  for (vtextTag* tag : m_tags) {
    tag->m_start = map(tag->m_start);
    tag->m_end = map(tag->m_end);
  }
  for (vtextSelection* selection = m_selections; selection; selection = selection->m_next) {
    selection->m_start = map(selection->m_start);
    selection->m_end = map(selection->m_end);
  }
  for (vtextStyleRun& run : m_runs) {
    run.start = map(run.start);
    run.end = map(run.end);
  }
}

void vtext::NormaliseRuns() {
  std::vector<vtextStyleRun> runs;
  for (vtextStyleRun& run : m_runs) {
    if (run.start >= run.end || run.style == m_defaultStyle) continue;
    if (!runs.empty() && runs.back().end == run.start && runs.back().style == run.style) {
      runs.back().end = run.end;
      continue;
    }
    runs.push_back(std::move(run));
  }
  m_runs = std::move(runs);
}

void vtext::SetDefaultStyle(const vtextStyle& style) {
  if (style == m_defaultStyle && m_runs.empty()) return;
  m_defaultStyle = style;
  m_runs.clear();
  Event event;
  event.kind = Event::Kind::kStyle;
  event.end = GetLength();
  Post(std::move(event));
}

void vtext::ApplyStyle(long start, long end, const vtextStyle& style) {
  ClampRange(start, end, GetLength());
  if (start == end) return;
  std::vector<vtextStyleRun> runs;
  for (const vtextStyleRun& run : m_runs) {
    if (run.start < start) runs.push_back({run.start, std::min(run.end, start), run.style});
    if (run.end > end) runs.push_back({std::max(run.start, end), run.end, run.style});
  }
  runs.push_back({start, end, style});
  std::sort(runs.begin(), runs.end(),
            [](const vtextStyleRun& a, const vtextStyleRun& b) { return a.start < b.start; });
  std::swap(runs, m_runs);
  NormaliseRuns();
  if (runs == m_runs) return;
  Event event;
  event.kind = Event::Kind::kStyle;
  event.start = start;
  event.end = end;
  Post(std::move(event));
}

const vtextStyle& vtext::GetStyleAt(long position) const {
  auto it = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                             [](long p, const vtextStyleRun& run) { return p < run.start; });
  if (it == m_runs.begin()) return m_defaultStyle;
  --it;
  return position < it->end ? it->style : m_defaultStyle;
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
  m_tags.push_back(tag);
  // A tag the other store owned stays owned by a store: now this one.
  if (owned) m_ownedTags.push_back(std::move(owned));
  Event event;
  event.kind = Event::Kind::kTag;
  event.tag = tag;
  event.change = vtextTagChange::kAdded;
  Post(std::move(event));
}

std::unique_ptr<vtextTag> vtext::Detach(vtextTag* tag) {
  auto it = std::find(m_tags.begin(), m_tags.end(), tag);
  if (it == m_tags.end()) return nullptr;
  m_tags.erase(it);
  tag->m_text = nullptr;
  std::unique_ptr<vtextTag> owned;
  auto own = std::find_if(m_ownedTags.begin(), m_ownedTags.end(),
                          [tag](const std::unique_ptr<vtextTag>& t) { return t.get() == tag; });
  if (own != m_ownedTags.end()) {
    owned = std::move(*own);
    m_ownedTags.erase(own);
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
  std::shared_ptr<bool> alive = Alive();
  std::unique_ptr<vtextTag> owned = Detach(tag);
  if (owned && *alive && m_delivering) m_retired.push_back(std::move(owned));
}

void vtext::TagSet(vtextTag* tag) {
  Event event;
  event.kind = Event::Kind::kTag;
  event.tag = tag;
  event.change = vtextTagChange::kChanged;
  Post(std::move(event));
}

void vtext::TagDestroyed(vtextTag* tag) {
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
  auto scrub = [object](Event& event) {
    if (event.tag == object) event.tag = nullptr;
    if (event.selection == object) event.selection = nullptr;
  };
  for (std::size_t i = m_pendingHead; i < m_pending.size(); ++i) scrub(m_pending[i]);
  if (m_current) scrub(*m_current);
}

void vtext::Refresh() {
  Post(Event{});
}

void vtext::SetDefaultRuler(const vtextRuler* ruler) {
  if (ruler == m_ruler) return;
  m_ruler = ruler;
  Refresh();
}

void vtext::AddObserver(vtextObserver* observer) {
  if (!observer) return;
  if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) return;
  m_observers.push_back(observer);
  observer->m_observed.push_back(this);
}

void vtext::RemoveObserver(vtextObserver* observer) {
  auto it = std::find(m_observers.begin(), m_observers.end(), observer);
  if (!observer || it == m_observers.end()) return;
  if (m_delivering)
    *it = nullptr;
  else
    m_observers.erase(it);
  auto& observed = observer->m_observed;
  observed.erase(std::remove(observed.begin(), observed.end(), this), observed.end());
}

void vtext::CompactObservers() {
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), nullptr), m_observers.end());
}

void vtext::Post(Event event) {
  if (m_observers.empty()) return;
  m_pending.push_back(std::move(event));
  // A change made from inside a notice waits until the current notice has
  // reached every observer, so all of them hear the changes in order.
  if (m_delivering) return;
  std::shared_ptr<bool> alive = Alive();
  m_delivering = true;
  try {
    while (m_pendingHead < m_pending.size()) {
      Event current = std::move(m_pending[m_pendingHead++]);
      m_current = &current;
      // Observers added during this notice hear the next one.
      std::size_t count = m_observers.size();
      for (std::size_t i = 0; i < count; ++i) {
        vtextObserver* observer = m_observers[i];
        if (!observer) continue;
        Dispatch(*observer, current);
        if (!*alive) return;
      }
      m_current = nullptr;
    }
  } catch (...) {
    if (*alive) {
      m_current = nullptr;
      m_pending.clear();
      m_pendingHead = 0;
      m_delivering = false;
      CompactObservers();
      m_retired.clear();
    }
    throw;
  }
  m_pending.clear();
  m_pendingHead = 0;
  m_delivering = false;
  CompactObservers();
  m_retired.clear();
}

std::shared_ptr<bool> vtext::Alive() {
  if (!m_alive) m_alive = std::make_shared<bool>(true);
  return m_alive;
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
