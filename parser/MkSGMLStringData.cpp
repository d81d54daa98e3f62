/*
 * Matches one run of characters by having the reader count them, against the class set when there
 * is one and against the short class list otherwise, then makes a lazy token of that length.
 */
#include "parser/MkSGMLStringData.h"

#include "kit/core/vassert.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkSGMLStringData, MkSGMLData)

void MkSGMLStringData::Init() {
  MkSGMLData::Init();
  m_set = kNoSet;
  m_classes.fill(kNoSet);
  m_count = 0;
}

void MkSGMLStringData::SetClassList(std::initializer_list<std::uint16_t> classes) {
  VAREK_ASSERT(classes.size() <= kListSize);
  m_count = 0;
  // Entries past the count may be left from an earlier list; the count passed with the list keeps
  // them out of the match.
  for (std::uint16_t c : classes) m_classes[static_cast<std::size_t>(m_count++)] = c;
}

std::int16_t MkSGMLStringData::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::int32_t n = 0;
  const std::int16_t status =
      m_set == kNoSet ? reader->CountInClassList(n, m_classes.data(), m_count) : reader->CountInClassSet(n, m_set);
  // The reader's status is added to the result, so the caller gets both in one number.
  if (n <= 0) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseTokenLazy(n);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
