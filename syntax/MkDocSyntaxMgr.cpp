/*
 * Answers questions about the syntax of a document and checks names, tokens, numbers, token lists
 * and content characters against it. The manager borrows the syntax and looks its parts up again
 * at each call, so a syntax taken over in OnParseComplete takes effect at once. The checks return
 * kValid or the code of the first failure found, and with `normalise` set they first rewrite the
 * caller's text in place through NormaliseSeparators. Text positions count from 1 throughout, and
 * a manager without a syntax answers with null, 0 or a failed character test.
 */
#include "syntax/MkDocSyntaxMgr.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkProductionNames.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWords.h"

VK_DEFINE_CLASS(MkDocSyntaxMgr, MkVControl)

namespace {
// One finder serves all managers. While it is null, OnParseComplete leaves the syntax as it is.
MkDocSyntaxMgr::ModelSyntaxFinder g_modelSyntax = nullptr;

// The cast keeps codes above 127 positive where char is signed; the class lookups take unsigned
// codes.
std::uint8_t ByteAt(const MkHandle* text, std::int32_t position) {
  return static_cast<std::uint8_t>(text->CharAt(position));
}
}  // namespace

void MkDocSyntaxMgr::SetModelSyntaxFinder(ModelSyntaxFinder finder) { g_modelSyntax = finder; }

MkDocSyntaxMgr::MkDocSyntaxMgr(MkManager* id, MkSharedData* model)
    : MkVControl(id, 0, model, nullptr, nullptr, nullptr, kKind) {}

MkDocSyntaxMgr::MkDocSyntaxMgr(const MkSyntaxInfo*, MkVControl* owner, const MkEddInfo*, MkSharedData* model)
    : MkVControl(nullptr, 0, model, nullptr, nullptr, owner, kKind) {}

MkDocSyntaxMgr::MkDocSyntaxMgr(MkVControl* owner, MkDocSyntax* syntax, MkSharedData* model)
    : MkVControl(nullptr, 0, model, nullptr, nullptr, owner, kKind), m_syntax(syntax) {}

void MkDocSyntaxMgr::Init() {
  MkVControl::Init();
  m_syntax = nullptr;
  m_modes = nullptr;
}

// The pointers are cleared, not deleted: the syntax belongs to the document's model.
void MkDocSyntaxMgr::Destroy() {
  m_syntax = nullptr;
  m_modes = nullptr;
  MkVControl::Destroy();  // takes the manager off its model's clients
}

void MkDocSyntaxMgr::Machine(std::int32_t command) {
  if (command == kCmdParseComplete)
    OnParseComplete();
  else if (command == kCmdSetUpDone)
    OnSetUpDone();
}

// Gives the position of the next space or tab at or after `from`, or length + 1 when there is
// none, so the result can always serve as the end of a token. In "ab cd" a search from 1 gives 3
// and one from 4 gives 6. Null text counts as empty and gives 1. Other separators are not seen
// here; NormaliseSeparators has to turn them into spaces first.
std::int32_t MkDocSyntaxMgr::FindSeparator(const MkHandle* text, std::int32_t from) {
  std::int32_t n = text ? text->Length() : 0;
  if (n < from) return n + 1;
  for (std::int32_t i = std::max(from, 1); i <= n; ++i) {
    char c = text->CharAt(i);
    if (c == ' ' || c == '\t') return i;
  }
  return n + 1;
}

MkCharVerify* MkDocSyntaxMgr::GetCharVerify() { return m_syntax ? m_syntax->GetCharVerify() : nullptr; }
MkDocSyntax* MkDocSyntaxMgr::GetDocSyntax() { return m_syntax; }
MkReservedWords* MkDocSyntaxMgr::GetReservedWords() { return m_syntax ? m_syntax->GetReservedWords() : nullptr; }
MkMLFeatures* MkDocSyntaxMgr::GetFeatures() { return m_syntax ? m_syntax->GetFeatures() : nullptr; }
MkQuantitySet* MkDocSyntaxMgr::GetQuantities() { return m_syntax ? m_syntax->GetQuantities() : nullptr; }
MkDelimiters* MkDocSyntaxMgr::GetDelimiters() { return m_syntax ? m_syntax->GetDelimiters() : nullptr; }
std::int32_t MkDocSyntaxMgr::GetExtra() { return m_syntax ? m_syntax->GetExtra() : 0; }

MkProductionNames* MkDocSyntaxMgr::GetProductionNames() {
  return m_syntax ? m_syntax->GetProductionNames() : nullptr;
}

std::int32_t MkDocSyntaxMgr::GetQuantity(std::int32_t index) { return m_syntax ? m_syntax->GetQuantity(index) : 0; }

const MkHandle* MkDocSyntaxMgr::GetReservedWord(std::int16_t number) {
  MkReservedWords* words = GetReservedWords();
  return words ? words->GetWord(number) : nullptr;
}

// The caller owns the copy, unlike the result of GetReservedWord, which stays with the reserved
// words.
MkHandle* MkDocSyntaxMgr::CopyReservedWord(std::int16_t number) {
  const MkHandle* word = GetReservedWord(number);
  return word ? new MkHandle(word->CopyText()) : nullptr;
}

MkSGMLDelimiter* MkDocSyntaxMgr::GetDelimiterEntry(std::int16_t role) {
  MkDelimiters* delimiters = GetDelimiters();
  return delimiters ? delimiters->FindByRole(role) : nullptr;
}

MkHandle* MkDocSyntaxMgr::GetDelimiterString(std::int16_t role) {
  MkDelimiters* delimiters = GetDelimiters();
  return delimiters ? delimiters->StringOf(role) : nullptr;
}

MkHandle* MkDocSyntaxMgr::CopyDelimiterString(std::int16_t role) {
  MkDelimiters* delimiters = GetDelimiters();
  return delimiters ? delimiters->CopyStringOf(role) : nullptr;
}

std::uint8_t MkDocSyntaxMgr::CodeOfName(const MkHandle* name) {
  MkCharVerify* classes = GetCharVerify();
  return classes ? classes->CodeOfName(name) : 0;
}

std::uint8_t MkDocSyntaxMgr::FirstCodeOfClass(std::int16_t functionClass) {
  MkCharVerify* classes = GetCharVerify();
  return classes ? classes->FirstCodeOfClass(static_cast<std::uint16_t>(functionClass)) : 0;
}

// The caller owns the list, which is empty rather than null when there are no character classes.
// Codes are visited in increasing order, and this is what gives a repeated name its lowest code.
MkIList* MkDocSyntaxMgr::CharacterNameList() {
  MkOwner<MkIList> list = MkMake<MkIList>();
  MkCharVerify* classes = GetCharVerify();
  if (!classes) return list.release();
  for (int c = 0; c < MkCharVerify::kCodes; ++c) {
    MkHandle* name = classes->NameOf(static_cast<std::uint8_t>(c));
    const std::string* text = name ? name->GetText() : nullptr;
    if (!text) continue;
    // A name listed already keeps its lower code.
    list->InsertSortedByName(std::make_unique<std::string>(*text), c, nullptr);
  }
  return list.release();
}

MkHandle* MkDocSyntaxMgr::GetProductionName(std::int16_t clauseId) {
  MkProductionNames* names = GetProductionNames();
  return names ? names->GetName(clauseId) : new MkHandle(std::string_view());
}

std::int32_t MkDocSyntaxMgr::GetFeature(std::int32_t index) { return m_syntax ? m_syntax->GetFeature(index) : 0; }

bool MkDocSyntaxMgr::IsSeparatorChar(std::uint8_t c) {
  MkCharVerify* classes = GetCharVerify();
  return classes && classes->IsSeparatorChar(c);
}

// Stops at the first byte that fails. An empty range, with `from` above `to`, is valid without any
// test, and callers rely on that. The range must lie within the text, for it is not checked here.
template <class Test>
std::int16_t MkDocSyntaxMgr::CheckEach(const MkHandle* text, std::int32_t from, std::int32_t to,
                                       std::int16_t failure, Test test) {
  for (std::int32_t i = from; i <= to; ++i)
    if (!test(ByteAt(text, i))) return failure;
  return kValid;
}

std::int16_t MkDocSyntaxMgr::CheckRangeInGroup(std::int16_t group, const MkHandle* text, std::int32_t from,
                                               std::int32_t to) {
  // Null text has no characters, so a range that asks for at least one fails and an empty range
  // passes.
  if (!text) return from <= to ? kBadChar : kValid;
  return CheckEach(text, from, to, kBadChar, [&](std::uint8_t c) { return IsInGroup(group, c) == 1; });
}

std::int16_t MkDocSyntaxMgr::CheckAllInGroup(std::int16_t group, const MkHandle* text) {
  return CheckRangeInGroup(group, text, 1, text ? text->Length() : 0);
}

// Without character classes no byte is in a group, so every check of a non-empty range then fails
// with kBadChar.
std::int32_t MkDocSyntaxMgr::IsInGroup(std::int16_t group, std::uint8_t c) {
  MkCharVerify* classes = GetCharVerify();
  return classes && classes->IsInGroup(group, c) ? 1 : 0;
}

// The tests run from empty through characters to length, so a name that is both too long and
// malformed reports kBadChar. The length is taken after normalising: a text of two spaces
// collapses to one, is trimmed to nothing and gives kEmpty.
std::int16_t MkDocSyntaxMgr::CheckName(MkHandle* text, std::int32_t normalise) {
  if (normalise && text) NormaliseSeparators(text, 1, 1);
  std::int32_t n = text ? text->Length() : 0;
  if (n == 0) return kEmpty;
  if (CheckRangeInGroup(MkCharGroup::kNameStart, text, 1, 1) != kValid) return kBadChar;
  if (n > 1 && CheckRangeInGroup(MkCharGroup::kNameChar, text, 2, n) != kValid) return kBadChar;
  if (n > GetQuantity(MkQuantitySet::kNAMELEN)) return kTooLong;
  return kValid;
}

// Any name character may come first, and unlike CheckName there is no NAMELEN limit.
std::int16_t MkDocSyntaxMgr::CheckNameToken(MkHandle* text, std::int32_t normalise) {
  if (normalise && text) NormaliseSeparators(text, 1, 1);
  if (!text || text->Length() == 0) return kEmpty;
  return CheckAllInGroup(MkCharGroup::kNameChar, text);
}

std::int16_t MkDocSyntaxMgr::CheckNumber(MkHandle* text, std::int32_t normalise) {
  if (normalise && text) NormaliseSeparators(text, 1, 1);
  if (!text || text->Length() == 0) return kEmpty;
  return CheckAllInGroup(MkCharGroup::kDigit, text);
}

std::int16_t MkDocSyntaxMgr::CheckNumberToken(MkHandle* text, std::int32_t normalise) {
  if (normalise && text) NormaliseSeparators(text, 1, 1);
  std::int32_t n = text ? text->Length() : 0;
  if (n == 0) return kEmpty;
  if (CheckRangeInGroup(MkCharGroup::kDigit, text, 1, 1) != kValid) return kBadChar;
  // For a single digit this is the range 2 to 1, which is empty and therefore valid.
  return CheckRangeInGroup(MkCharGroup::kNameChar, text, 2, n);
}

// Splits the text at spaces and tabs and checks each token by the declared value, stopping at the
// first failure. The two output arguments are written only on failure, and either may be null. The
// position refers to the text as it stands after normalising.
std::int16_t MkDocSyntaxMgr::CheckTokenList(MkHandle* text, std::int32_t declaredValue, MkHandle** failingToken,
                                            std::int32_t normalise, std::int32_t* failingPosition) {
  std::int16_t result = kValid;
  if (normalise && text) NormaliseSeparators(text, 1, 1);
  std::int32_t n = text ? text->Length() : 0;
  if (n == 0) result = kEmpty;  // the loop still looks at the one empty token
  const std::string* bytes = text ? text->GetText() : nullptr;
  MkOwner<MkHandle> token = MkMake<MkHandle>(std::string_view());
  std::int32_t start = 1;
  // For "ab cd" the first pass has start 1 and end 3 and takes "ab"; the second has start 4 and
  // end 6, takes "cd" and ends, as 6 is length + 1. Without normalising, a trailing or doubled
  // separator yields an empty token, which fails with kEmpty.
  for (;;) {
    std::int32_t end = FindSeparator(text, start);
    std::string_view all = bytes ? std::string_view(*bytes) : std::string_view();
    // substr throws when its start lies beyond the end, so the start is held to the size. The
    // token is a copy, and normalising it in a check leaves the list unchanged.
    token->AssignText(all.substr(std::min<std::size_t>(static_cast<std::size_t>(start - 1), all.size()),
                                 static_cast<std::size_t>(end - start)));
    switch (declaredValue) {
      case kNames: result = CheckName(token.get(), normalise); break;
      case kNameTokens: result = CheckNameToken(token.get(), normalise); break;
      case kNumbers: result = CheckNumber(token.get(), normalise); break;
      case kNumberTokens: result = CheckNumberToken(token.get(), normalise); break;
      // For any other declared value the tokens are not checked, and only an empty text fails, by
      // the kEmpty set before the loop.
      default: break;
    }
    if (result != kValid) {
      if (failingPosition) *failingPosition = start;
      if (failingToken) *failingToken = token.release();  // the caller's now
      break;
    }
    start = end + 1;
    if (end >= n + 1) break;
  }
  return result;
}

std::int16_t MkDocSyntaxMgr::CheckInsertedText(vinstance*, const MkHandle* text) { return CheckSignificantText(text); }

std::int16_t MkDocSyntaxMgr::CheckTypedChar(std::uint8_t c) { return CheckSignificantChar(c); }

// Null or empty text is valid, but without character classes any other text fails at its first
// byte.
std::int16_t MkDocSyntaxMgr::CheckSignificantText(const MkHandle* text) {
  if (!text) return kValid;
  return CheckEach(text, 1, text->Length(), kNotSignificant,
                   [&](std::uint8_t c) { return CheckSignificantChar(c) == kValid; });
}

std::int16_t MkDocSyntaxMgr::CheckSignificantChar(std::uint8_t c) {
  MkCharVerify* classes = GetCharVerify();
  return classes && classes->IsSignificantChar(c) ? kValid : kNotSignificant;
}

// Turns each separator into the space of the syntax, with `collapse` making one space of a run and
// `trim` removing one space at each end. The result is built aside and assigned at the end.
// Without character classes the text stays as it is.
void MkDocSyntaxMgr::NormaliseSeparators(MkHandle* text, std::int32_t trim, std::int32_t collapse) {
  MkCharVerify* classes = GetCharVerify();
  std::int32_t n = text ? text->Length() : 0;
  if (n == 0 || !classes) return;
  const bool xml = IsXML();
  const char space = static_cast<char>(classes->FirstCodeOfClass(MkCharClass::kSpace));
  std::string out;
  char last = 0;
  bool afterRecordEnd = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::uint8_t c = ByteAt(text, i);
    std::uint8_t probe = c;
    if (!classes->IsSeparatorChar(probe)) {
      out.push_back(static_cast<char>(c));
      last = static_cast<char>(c);
      afterRecordEnd = false;
      continue;
    }
    probe = c;
    std::uint16_t function = classes->FunctionClass(probe);
    // With CR as record end and LF as record start, "a CR LF b" gives "a b" in both kinds of
    // syntax. A lone LF between a and b becomes a space in XML but vanishes otherwise, giving
    // "ab".
    bool recordEnd = function == MkCharClass::kRE;
    // XML reads every line end as one line feed, which a value holds as a space; a record
    // start that completes a CR LF pair belongs to the CR's space.
    bool dropped = function == MkCharClass::kRS && (!xml || afterRecordEnd);
    // Must be updated even when the character is dropped, so that a CR covers one LF only: in XML,
    // CR LF LF gives two spaces without `collapse` and one with it.
    afterRecordEnd = recordEnd;
    if (dropped) continue;
    if (!collapse) {
      out.push_back(space);
    } else if (last != space) {
      out.push_back(space);
    }
    last = space;
  }
  // One space at each end is enough after collapsing. With `trim` alone, a text that begins with
  // two spaces keeps one of them.
  if (trim) {
    if (!out.empty() && out.front() == space) out.erase(0, 1);
    if (!out.empty() && out.back() == space) out.pop_back();
  }
  text->AssignText(std::string_view(out));
}

// Makes a single record start of every line end, whether it is a pair in either order or a lone
// record end. A text with record starts alone is already in that form and returns early.
void MkDocSyntaxMgr::NormaliseRecordEnds(MkHandle* text) {
  if (!text) return;
  auto rs = static_cast<char>(FirstCodeOfClass(static_cast<std::int16_t>(MkCharClass::kRS)));
  auto re = static_cast<char>(FirstCodeOfClass(static_cast<std::int16_t>(MkCharClass::kRE)));
  // Every form replaced holds a record end: most texts a parse reads hold none.
  const std::string* bytes = text->GetText();
  if (!bytes || bytes->find(re) == std::string::npos) return;
  // The pairs must go before the lone record ends. Were ReplaceChar first, CR LF would turn into
  // two record starts and so count as two lines.
  text->ReplacePair(rs, re, rs);
  text->ReplacePair(re, rs, rs);
  text->ReplaceChar(re, rs);
}

// The base manager has no syntax to create; null means none.
MkDocSyntax* MkDocSyntaxMgr::CreateDocSyntax() { return nullptr; }

void MkDocSyntaxMgr::OnParseComplete() {
  // A model without a DTD model to ask (the parse's administrator) keeps the syntax it has.
  if (!g_modelSyntax) return;
  // A null answer keeps the present syntax. A new one is borrowed just as the old one was, and the
  // old one is not deleted here.
  if (MkDocSyntax* syntax = g_modelSyntax(GetModel())) m_syntax = syntax;
}

void MkDocSyntaxMgr::OnSetUpDone() {
  if (MkCharVerify* classes = GetCharVerify()) classes->UpdateDelimiterChars();
}

// Decided by the class of the present syntax, not stored, so the answer follows when
// OnParseComplete takes another syntax. NormaliseSeparators depends on it for lone record starts.
bool MkDocSyntaxMgr::IsXML() { return vcast<MkDocSyntaxXML>(m_syntax) != nullptr; }
