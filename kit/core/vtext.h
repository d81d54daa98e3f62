// The kit's text store: the characters of a text as bytes, with its
// selections, named tags, character styles and the observers that keep every
// view of it up to date.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/vpool.h"
#include "kit/core/vtextObserver.h"
#include "kit/core/vtextSelection.h"
#include "kit/core/vtextStyle.h"
#include "kit/core/vtextTag.h"

class vtextRuler;

// A range of characters shown in a style other than the default. Runs are
// ordered, disjoint and never empty; characters outside every run show in
// the default style. An insert takes the style of the character before it (at
// position 0, of the one after it); a replace takes the style of the first
// replaced character.
struct vtextStyleRun {
  long start = 0;
  long end = 0;
  vtextStyle style;
  friend bool operator==(const vtextStyleRun&, const vtextStyleRun&) = default;
};

// Positions count bytes from 0. Every range handed in is ordered and clamped
// to the text, so no operation reaches outside it.
class vtext {
 public:
  // A document holds one for each of its texts: they come from the kit's pool.
  static void* operator new(std::size_t size) { return vpool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { vpool::Free(p, size); }

  vtext();
  // Tells the observers, then detaches every tag and selection still
  // pointing at it.
  ~vtext();
  vtext(const vtext&) = delete;
  vtext& operator=(const vtext&) = delete;

  // An independent copy: characters, tags (owned by the copy), styles, the
  // default style and ruler, and the shared selection's range. Observers and the
  // selections made by CreateSelection are not copied.
  std::unique_ptr<vtext> Copy() const;

  long GetLength() const { return static_cast<long>(m_chars.size()); }
  const std::string& GetString() const { return m_chars; }
  std::string GetTextRange(long start, long end) const;

  void Insert(long position, std::string_view chars);
  void Delete(long start, long end);
  void Replace(long start, long end, std::string_view chars);
  // As above, taking the characters instead of copying them.
  void ReplaceWith(long start, long end, std::string&& chars);

  // The selection that the views of this store share.
  vtextSelection& GetSelection() { return m_selection; }
  // A further selection of this store, owned by the caller.
  std::unique_ptr<vtextSelection> CreateSelection();

  // Tags stay owned by the caller; the store holds them in the order added.
  // A tag in another store leaves that one first. Its range is clamped.
  void AddTag(vtextTag* tag);
  // Takes the tag out. A tag the store owns (one made by Copy) is deleted,
  // once no notice that names it is still waiting.
  void RemoveTag(vtextTag* tag);
  const std::vector<vtextTag*>& GetTags() const;

  // The default style is the style of every character outside a run. Setting
  // it gives the whole text the default style again (every run is dropped).
  void SetDefaultStyle(const vtextStyle& style);
  const vtextStyle& GetDefaultStyle() const;
  void ApplyStyle(long start, long end, const vtextStyle& style);
  const vtextStyle& GetStyleAt(long position) const;
  const std::vector<vtextStyleRun>& GetStyleRuns() const;

  // Asks every view to lay out and show the whole text again.
  void Refresh();
  // The ruler the store's lines are laid out with (not owned; null for the
  // kit's default). Setting another one lays the text out again.
  void SetDefaultRuler(const vtextRuler* ruler);
  const vtextRuler* GetDefaultRuler() const;

  void AddObserver(vtextObserver* observer);
  void RemoveObserver(vtextObserver* observer);

 private:
  friend class vtextTag;
  friend class vtextSelection;

  // A notice waiting for delivery. Tags and selections are nulled when they
  // are destroyed before it is delivered.
  struct Event {
    enum class Kind { kEdit, kStyle, kTag, kSelection, kRefresh };
    Kind kind = Kind::kRefresh;
    long start = 0;
    long end = 0;
    long deleted = 0;
    long inserted = 0;
    std::string removed;
    const vtextTag* tag = nullptr;
    vtextTagChange change = vtextTagChange::kChanged;
    const vtextSelection* selection = nullptr;
  };

  // Everything a store needs only once it has tags, styles, a ruler or
  // observers. A loaded document holds very many stores that never do, so
  // they pay for one null pointer instead.
  struct Extra;

  void Edit(long start, long end, std::string chars, vtextSelection* acting);
  void MapInsert(long position, long count);
  void MapReplace(long start, long end, long count);
  void NormaliseRuns();
  void TagSet(vtextTag* tag);
  void TagDestroyed(vtextTag* tag);
  std::unique_ptr<vtextTag> Detach(vtextTag* tag);
  void SelectionSet(vtextSelection* selection);
  void LinkSelection(vtextSelection* selection);
  void ForgetSelection(vtextSelection* selection);
  void Forget(const void* object);
  void Post(Event event);
  void Dispatch(vtextObserver& observer, const Event& event);
  void CompactObservers();
  std::shared_ptr<bool> Alive();
  Extra& Extras();

  std::string m_chars;
  // Every selection of this store, the shared one first, linked through the selections
  // themselves: a store and its selections cost no list of their own.
  vtextSelection* m_selections = nullptr;
  vtextSelection m_selection{this};
  // Last, so it goes first: its tags are detached by then and touch nothing.
  std::unique_ptr<Extra> m_extra;
};
