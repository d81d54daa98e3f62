// The interface through which every view of a text store follows its changes.
#pragma once

#include <string_view>
#include <vector>

class vtext;
class vtextTag;
class vtextSelection;

// One edit: the characters [start, start + deleted) were replaced by the
// characters now at [start, start + inserted). An insert has deleted 0, a
// delete has inserted 0. `removed` holds the deleted characters.
struct vtextEdit {
  long start = 0;
  long deleted = 0;
  long inserted = 0;
  std::string_view removed;
};

enum class vtextTagChange { kAdded, kRemoved, kChanged };

// Notices arrive in the order the changes were made, also when an observer
// changes the store from inside a notice: the nested change is told after the
// current notice has reached every observer. An observer may remove itself or
// others, or add observers, while it is being told; an observer added then
// hears the changes that follow. Ranges that moved with an edit (tags,
// selections, styles) are not told separately: the edit implies them.
class vtextObserver {
 public:
  vtextObserver() = default;
  // A copy observes nothing: registrations belong to the original.
  vtextObserver(const vtextObserver&) {}
  vtextObserver& operator=(const vtextObserver&) { return *this; }
  // Leaves every store it still observes, so a store never calls a
  // destroyed observer.
  virtual ~vtextObserver();

  virtual void TextEdited(vtext& text, const vtextEdit& edit);
  // The style of [start, end) changed (or the default style, for the whole text).
  virtual void StyleChanged(vtext& text, long start, long end);
  // A tag was added, removed, or its name, range or flags were set. The tag
  // is null when it was destroyed before this notice could be delivered.
  virtual void TagChanged(vtext& text, const vtextTag* tag, vtextTagChange change);
  // A selection was set; null when it was destroyed before the notice arrived.
  virtual void SelectionChanged(vtext& text, const vtextSelection* selection);
  // The store asks its views to lay out and show the whole text again.
  virtual void TextRefreshed(vtext& text);
  // The store is being destroyed; it must not be used after this returns.
  virtual void TextDestroyed(vtext& text);

 private:
  friend class vtext;
  std::vector<vtext*> m_observed;
};
