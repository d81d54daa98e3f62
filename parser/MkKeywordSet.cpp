/*
 * Reads one whole name and looks for it in a short list of reserved word numbers. The list is
 * filled through SetKeywords, and set-up takes the words and the folding rule from the document
 * syntax. Recognise answers with a token coded with the number found, while Match makes the same
 * comparison on a given text and leaves the reader alone.
 */
#include "parser/MkKeywordSet.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/base/MkHandle.h"
#include "kit/core/vsentinel.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkReservedWords.h"

VK_DEFINE_CLASS(MkKeywordSet, MkSGMLData)

namespace {
// Feature 10: names are folded to upper case.
constexpr std::int32_t kKeywordSetFoldsNames = 10;
}  // namespace

void MkKeywordSet::Init() {
  MkSGMLData::Init();
  m_keywords.fill(kMkUnset);
  m_count = 0;
  m_foldCase = false;
  m_words = nullptr;
}

void MkKeywordSet::DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) {
  MkSGMLData::DoSetupShort(parent, coordinator);
  // Words already given through SetWords stay, together with their folding flag.
  if (m_words) return;
  MkParseMgr* context = GetContext();
  auto* syntax = context ? vcast<MkDocSyntaxMgr>(context->FindDocControl(MkParseControl::kDocSyntaxMgr)) : nullptr;
  if (syntax) SetWords(syntax->GetReservedWords(), syntax->GetFeature(kKeywordSetFoldsNames) != 0);
}

std::int16_t MkKeywordSet::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::int32_t n = 0;
  const std::int16_t status = reader->CountInClassSet(n, MkCharGroup::kNameChar);
  if (n <= 0) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeToken(kMkUnset, n, 1);
  MkSGMLDataToken* token = GetToken();
  if (m_foldCase) token->ToUpper();
  // Without words the loop does not run and the name is refused.
  for (int i = 0; m_words && i < m_count; ++i) {
    if (!token->EqualsHandle(m_words->GetWord(m_keywords[i]))) continue;
    token->SetCode(m_keywords[i]);
    return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
  }
  // A refused name leaves no token behind.
  ReleaseOwnToken();
  return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
}

void MkKeywordSet::SetWords(MkReservedWords* words, bool foldCase) {
  m_words = words;
  m_foldCase = foldCase;
}

void MkKeywordSet::SetKeywords(std::initializer_list<std::int16_t> keywords) {
  m_keywords.fill(kMkUnset);
  m_count = 0;
  for (std::int16_t id : keywords) {
    // Numbers past the 25th are dropped.
    if (m_count == kCells) break;
    m_keywords[m_count++] = id;
  }
}

std::int16_t MkKeywordSet::GetKeyword(int cell) const {
  // Cells count from 1: cell 1 reads m_keywords[0], while 0 and 26 are out of range and give the
  // unset value.
  return cell >= 1 && cell <= kCells ? m_keywords[cell - 1] : kMkUnset;
}

std::int16_t MkKeywordSet::Match(std::string_view name) const {
  if (!m_words || name.empty()) return 0;
  std::string text(name);
  // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
  // which it does not accept.
  if (m_foldCase)
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (int i = 0; i < m_count; ++i) {
    const MkHandle* word = m_words->GetWord(m_keywords[i]);
    if (word && word->EqualsText(text)) return m_keywords[i];
  }
  return 0;
}
