#include "parser/MkKeywordSet.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/base/MkHandle.h"
#include "kit/core/vsentinel.h"
#include "syntax/MkReservedWords.h"

VK_DEFINE_CLASS(MkKeywordSet, MkVControl)

void MkKeywordSet::Init() {
  MkVControl::Init();
  m_keywords.fill(kMkUnset);
  m_count = 0;
  m_foldCase = false;
  m_words = nullptr;
}

void MkKeywordSet::SetWords(MkReservedWords* words, bool foldCase) {
  m_words = words;
  m_foldCase = foldCase;
}

void MkKeywordSet::SetKeywords(std::initializer_list<std::int16_t> keywords) {
  m_keywords.fill(kMkUnset);
  m_count = 0;
  for (std::int16_t id : keywords) {
    if (m_count == kCells) break;
    m_keywords[m_count++] = id;
  }
}

std::int16_t MkKeywordSet::GetKeyword(int cell) const {
  return cell >= 1 && cell <= kCells ? m_keywords[cell - 1] : kMkUnset;
}

std::int16_t MkKeywordSet::Match(std::string_view name) const {
  if (!m_words || name.empty()) return 0;
  std::string text(name);
  if (m_foldCase)
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (int i = 0; i < m_count; ++i) {
    const MkHandle* word = m_words->GetWord(m_keywords[i]);
    if (word && word->EqualsText(text)) return m_keywords[i];
  }
  return 0;
}
