// A named range of a text store that follows the store's edits, with a flags
// word for its owner.
#pragma once

#include <cstdint>

#include "kit/core/vname.h"

class vtext;

// How a tag follows an edit of its store:
// - an insert before the tag shifts it, strictly inside it grows it, after
//   it leaves it;
// - an insert exactly at a tag's start or end goes into one tag only: the
//   first tag (in the order they were added) that is not closed and whose
//   range, ends included, holds the position. Every other tag there keeps
//   its end and shifts its start, so tags that lie end to end stay end to end;
// - a delete before the tag shifts it, one that overlaps it trims it, one
//   that covers it collapses it to an empty range at the deletion point. The
//   tag stays in the store until its owner removes it, so an owner that keeps
//   the tag never holds a tag the store dropped;
// - a replace of a non-empty range [a, b) by m characters maps every position
//   inside the range to a + m: the new characters belong to the tag that
//   holds a, and a tag whose range was exactly [a, b) ends up as [a, a + m).
// The store reads only kFlagClosed; every other bit is the owner's.
class vtextTag {
 public:
  // Marks the kit's tags. The store keeps it for the owner and never reads it.
  static constexpr std::uint32_t kFlagTag = 0x80000000u;
  // A closed tag (an embedded unit) never takes characters inserted at its
  // start or end; only an insert strictly inside it grows it.
  static constexpr std::uint32_t kFlagClosed = 0x40000000u;

  vtextTag() = default;
  vtextTag(vname name, long start, long end, std::uint32_t flags = 0);
  // Leaves the store that holds it.
  ~vtextTag();
  vtextTag(const vtextTag&) = delete;
  vtextTag& operator=(const vtextTag&) = delete;

  vname GetName() const { return m_name; }
  void SetName(vname name);
  long GetStart() const { return m_start; }
  long GetEnd() const { return m_end; }
  long GetLength() const { return m_end - m_start; }
  bool IsEmpty() const { return m_start == m_end; }
  // Ordered and, in a store, clamped to the text.
  void SetRange(long start, long end);
  std::uint32_t GetFlags() const { return m_flags; }
  void SetFlags(std::uint32_t flags);
  bool IsClosed() const { return (m_flags & kFlagClosed) != 0; }
  // The store that holds the tag, or null.
  vtext* GetText() const { return m_text; }

 private:
  friend class vtext;
  vname m_name = nullptr;
  long m_start = 0;
  long m_end = 0;
  std::uint32_t m_flags = 0;
  vtext* m_text = nullptr;
};
