// Operations through a text selection; the store does the work.
#include "kit/core/vtextSelection.h"

#include <algorithm>
#include <string>

#include "kit/core/vtext.h"

vtextSelection::vtextSelection(vtext* text) : m_text(text) {
  if (text) text->LinkSelection(this);
}

vtextSelection::~vtextSelection() {
  // Unlinks it and nulls it in notices still waiting; m_text is already null if the store went
  // first.
  if (m_text) m_text->ForgetSelection(this);
}

void vtextSelection::Set(long start, long end) {
  if (!m_text) return;
  long length = m_text->GetLength();
  // With length 10, Set(15, 3) becomes 3 to 10.
  start = std::clamp(start, 0L, length);
  end = std::clamp(end, 0L, length);
  if (start > end) std::swap(start, end);
  // An unchanged range sends no notice.
  if (start == m_start && end == m_end) return;
  m_start = start;
  m_end = end;
  m_text->SelectionSet(this);
}

void vtextSelection::SelectAll() {
  if (m_text) Set(0, m_text->GetLength());
}

void vtextSelection::Replace(std::string_view chars) {
  // Passing this selection makes Edit collapse it behind the new characters: replacing 2 to 5 with
  // "ab" leaves the caret at 4.
  if (m_text) m_text->Edit(m_start, m_end, std::string(chars), this);
}

void vtextSelection::Delete() { Replace({}); }

void vtextSelection::ApplyStyle(const vtextStyle& style) {
  if (m_text) m_text->ApplyStyle(m_start, m_end, style);
}
