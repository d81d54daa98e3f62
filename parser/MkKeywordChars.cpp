/*
 * Recognises the one reserved word whose number is the clause id. Set-up binds the words and the
 * folding rule of the document syntax; Recognise then measures a run, makes a token of it, folds
 * that if asked and compares it with the word. A subclass can change the measure or the folding
 * through the virtual methods.
 */
#include "parser/MkKeywordChars.h"

#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkReservedWords.h"

VK_DEFINE_CLASS(MkKeywordChars, MkSGMLStringData)

namespace {
// Feature 10: names are folded to upper case.
constexpr std::int32_t kFoldsNames = 10;
}  // namespace

void MkKeywordChars::Init() {
  MkSGMLStringData::Init();
  SetClassList({MkCharClass::kLCLetter, MkCharClass::kUCLetter, MkCharClass::kLCNmStrt, MkCharClass::kUCNmStrt,
                MkCharClass::kDigit, MkCharClass::kLCNmChar, MkCharClass::kUCNmChar});
  m_words = nullptr;
  m_fold = false;
  m_wordsBound = false;
}

void MkKeywordChars::DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) {
  MkSGMLStringData::DoSetupShort(parent, coordinator);
  BindReservedWords();
}

void MkKeywordChars::BindReservedWords() {
  if (m_wordsBound) return;
  MkParseMgr* context = GetContext();
  auto* syntax = context ? vcast<MkDocSyntaxMgr>(context->FindDocControl(MkParseControl::kDocSyntaxMgr)) : nullptr;
  // Nothing is marked as bound without a syntax, so a later set-up tries again.
  if (!syntax) return;
  m_words = syntax->GetReservedWords();
  m_fold = syntax->GetFeature(kFoldsNames) != 0;
  m_wordsBound = true;
}

std::int16_t MkKeywordChars::MeasureRun(std::int32_t& n) {
  return GetReader()->CountInClassList(n, GetClassList(), GetClassCount());
}

std::int16_t MkKeywordChars::Recognise() {
  // Without bound words the clause fails before any character is read.
  if (!GetReader() || !m_words) return MkClauseResult::kFailed;
  const MkHandle* word = m_words->GetWord(static_cast<std::int16_t>(GetClauseId()));
  std::int32_t n = 0;
  const std::int16_t status = MeasureRun(n);
  if (n <= 0 || !word) return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  // The token covers the whole run, so a longer name that merely begins with the word does not
  // match.
  MakeClauseToken(n, 1);
  if (FoldsCase()) GetToken()->ToUpper();
  const bool same = GetToken()->EqualsHandle(word);
  return static_cast<std::int16_t>((same ? MkClauseResult::kComplete : MkClauseResult::kFailed) + status);
}
