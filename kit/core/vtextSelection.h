// A selection of a text store: a range that follows the store's edits and
// through which its characters are replaced or deleted.
#pragma once

#include <cstddef>
#include <string_view>

#include "kit/core/vpool.h"

class vtext;
class vtextStyle;

// Made by vtext::CreateSelection (owned by the caller) or the store's own
// shared selection (vtext::GetSelection). On edits made elsewhere a selection
// moves like a tag that takes no insert at its ends: an empty selection (a
// caret) at the insert point moves behind the new characters; a delete that
// covers it leaves a caret at the deletion point. A selection that outlives
// its store is inert: it keeps its last range and changes nothing.
class vtextSelection {
 public:
  // Every text has its working selection: they come from the kit's pool.
  static void* operator new(std::size_t size) { return vpool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { vpool::Free(p, size); }

  ~vtextSelection();
  vtextSelection(const vtextSelection&) = delete;
  vtextSelection& operator=(const vtextSelection&) = delete;

  vtext* GetText() const { return m_text; }
  long GetStart() const { return m_start; }
  long GetEnd() const { return m_end; }
  long GetLength() const { return m_end - m_start; }
  bool IsEmpty() const { return m_start == m_end; }

  // Ordered and clamped to the text; observers hear the change.
  void Set(long start, long end);
  void SelectAll();
  // The selected characters become `chars`; the selection becomes the caret
  // behind them.
  void Replace(std::string_view chars);
  void Delete();
  void ApplyStyle(const vtextStyle& style);

 private:
  friend class vtext;
  explicit vtextSelection(vtext* text);
  vtext* m_text;
  vtextSelection* m_previous = nullptr;  // in the store's list
  vtextSelection* m_next = nullptr;
  long m_start = 0;
  long m_end = 0;
};
