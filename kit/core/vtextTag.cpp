// Fields of a text tag; a change of one in a store is told to its observers.
#include "kit/core/vtextTag.h"

#include <algorithm>

#include "kit/core/vtext.h"

vtextTag::vtextTag(vname name, long start, long end, std::uint32_t flags)
    : m_name(name), m_flags(flags) {
  SetRange(start, end);
}

vtextTag::~vtextTag() {
  if (m_text) m_text->TagDestroyed(this);
}

void vtextTag::SetName(vname name) {
  if (m_name == name) return;
  m_name = name;
  if (m_text) m_text->TagSet(this);
}

// Works unattached too: then the limit is the given end, so just negative positions are cut, and
// (-3, 4) becomes (0, 4). In a store of length 10, (12, 5) is swapped to (5, 12) and cut to (5,
// 10).
void vtextTag::SetRange(long start, long end) {
  if (start > end) std::swap(start, end);
  long limit = m_text ? m_text->GetLength() : end;
  start = std::clamp(start, 0L, std::max(limit, 0L));
  end = std::clamp(end, start, std::max(limit, start));
  // An unchanged range returns before TagSet, so the store hears of real changes only.
  if (start == m_start && end == m_end) return;
  m_start = start;
  m_end = end;
  if (m_text) m_text->TagSet(this);
}

void vtextTag::SetFlags(std::uint32_t flags) {
  if (m_flags == flags) return;
  m_flags = flags;
  if (m_text) m_text->TagSet(this);
}
