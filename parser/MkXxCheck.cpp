/*
 * Gives a check its working state and the services that concrete checks build on. Setup takes the
 * parse's controls from the clause, Run hands over to DoXCheck, and ReleaseTokens ends the hold on
 * the token tree. Controls looked up on demand come back null without a context, and the helpers
 * that use them then do nothing or fall back to a default. The walk helpers share one navigator
 * whose current token moves from step to step, so StartNavigator has to come before them.
 */
#include "parser/MkXxCheck.h"

#include <cstdio>
#include <string>
#include <utility>

#include "foundation/managers/MkAttributeMgr.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkNotationMgr.h"
#include "foundation/managers/MkShortRefMgr.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkMachineData.h"
#include "parser/MkCharReader.h"
#include "parser/MkClause.h"
#include "parser/MkErrorMgr.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkSGMLErr.h"
#include "parser/MkXNavigator.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDeclErrors.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkXMLChars.h"

VK_DEFINE_CLASS(MkXxCheck, MkSGMLAnalyser)

namespace {

// What every check's walk passes over: s, ps, ts and ds.
class SeparatorTokens : public MkXNavigator::Filter {
 public:
  std::int32_t IsSeparator(vinstance* node) override {
    return MkXxCheck::IsSeparatorCode(MkXNavigator::ClauseIdOf(node)) ? 1 : 0;
  }
};

// It holds no state, so one filter can serve the navigators of all checks.
SeparatorTokens g_separators;

}  // namespace

MkXxCheck::MkXxCheck() = default;

void MkXxCheck::Destroy() {
  m_navigator.reset();
  MkSGMLAnalyser::Destroy();
}

void MkXxCheck::Init() {
  MkSGMLAnalyser::Init();
  m_navigator.reset();
  m_groupCode = 0;
  m_token = nullptr;
  m_context = nullptr;
  m_classes = nullptr;
  m_coordinator = nullptr;
  m_definitions = nullptr;
  m_entities = nullptr;
  m_clause = nullptr;
}

void MkXxCheck::SetupCheck(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
  Setup(token, coordinator, clause);
}

// Everything is reached through the clause: without one the context is null, and so are the
// definitions, classes and entities. The navigator is dropped because it would still stand on the
// tree of an earlier token.
void MkXxCheck::Setup(MkSGMLDataToken* token, MkParseCoordinator* coordinator, MkClause* clause) {
  m_clause = clause;
  m_context = clause ? clause->GetContext() : nullptr;
  m_definitions = m_context ? m_context->GetDefinitions() : nullptr;
  m_classes = m_context ? vcast<MkParseClassMgr>(m_context->FindParseControl(MkParseControl::kParseClassMgr)) : nullptr;
  m_entities = m_context ? m_context->GetEntityMgr() : nullptr;
  m_token = token;
  m_coordinator = coordinator;
  m_navigator.reset();
}

// After ReleaseTokens the token is null, so another Run does nothing until a token is set again.
void MkXxCheck::Run() {
  if (m_token) DoXCheck();
}

// A repeated call returns at once, so the clause is not asked twice for the same tree. Token
// pointers and text handles got from the tree must not be used after this; copy what is needed
// first.
void MkXxCheck::ReleaseTokens() {
  if (!m_token) return;
  // Its walk stood on the tokens that go.
  m_navigator.reset();
  m_token = nullptr;
  if (m_clause) m_clause->ReleaseOwnToken();
}

bool MkXxCheck::IsSeparatorCode(std::int32_t code) { return code == kS || code == kPs || code == kTs || code == kDs; }

// A token is tested before its children, and one child's whole subtree before the next child: a
// match deep under child 1 wins over child 2 itself. Child numbers run from 1 to ChildCount, here
// and in the other loops.
MkSGMLDataToken* MkXxCheck::FindFirst(MkSGMLDataToken* from, std::int32_t code) {
  if (!from) return nullptr;
  if (from->GetCode() == code) return from;
  const std::int32_t count = from->ChildCount();
  for (std::int32_t i = 1; i <= count; ++i) {
    if (MkSGMLDataToken* found = FindFirst(from->ChildToken(i), code)) return found;
  }
  return nullptr;
}

std::vector<MkSGMLDataToken*> MkXxCheck::Children() const {
  std::vector<MkSGMLDataToken*> children;
  const std::int32_t count = m_token ? m_token->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = m_token->ChildToken(i);
    if (child && !IsSeparatorCode(child->GetCode())) children.push_back(child);
  }
  return children;
}

// Each round goes down to the first child that is no separator. A token whose children are all
// separators ends the descent, and its own text is the answer.
MkHandle* MkXxCheck::TextOf(MkSGMLDataToken* token) {
  while (token && token->ChildCount() > 0) {
    MkSGMLDataToken* first = nullptr;
    for (std::int32_t i = 1; i <= token->ChildCount(); ++i) {
      MkSGMLDataToken* child = token->ChildToken(i);
      if (child && !IsSeparatorCode(child->GetCode())) {
        first = child;
        break;
      }
    }
    if (!first) break;
    token = first;
  }
  return token ? token->Text() : nullptr;
}

// The result is a copy, so it stays valid when the token is folded or released later; a missing
// token or text gives an empty string.
std::string MkXxCheck::StringOf(MkSGMLDataToken* token) {
  MkHandle* text = TextOf(token);
  const std::string* chars = text ? text->GetText() : nullptr;
  return chars ? *chars : std::string();
}

void MkXxCheck::ReportError(std::int32_t number, std::int32_t position, std::int32_t severity,
                            std::vector<std::string> arguments) {
  MkErrorMgr* errors = GetErrorMgr();
  if (!errors) return;
  // The error leaves its owner with release and travels inside the machine data. Without an error
  // manager nothing is built and the report is dropped.
  auto error = MkMake<MkSGMLErr>(severity, MkReportType::kLocated, number, position, std::move(arguments), m_context);
  errors->Machine(MkParseCmd::kError, MkMake<MkMachineData>(error.release()));
}

void MkXxCheck::ReportErrorWithArgs(std::int32_t number, MkSGMLDataToken* token, std::int32_t severity,
                                    std::vector<std::string> arguments) {
  // A report without a token stands at position 1.
  ReportError(number, token ? token->GetStart() : 1, severity, std::move(arguments));
}

void MkXxCheck::ReportErrorAtToken(std::int32_t number, MkSGMLDataToken* token, std::int32_t severity) {
  ReportErrorWithArgs(number, token, severity, {});
}

void MkXxCheck::FoldCase(MkSGMLDataToken* token, std::int32_t feature) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  if (token && syntax && syntax->GetFeature(feature)) token->ToUpper();
}

std::int32_t MkXxCheck::GetQuantity(std::int32_t index) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  return syntax ? syntax->GetQuantity(index) : 0;
}

MkDocSyntaxMgr* MkXxCheck::GetDocSyntaxMgr() const {
  return m_context ? vcast<MkDocSyntaxMgr>(m_context->FindDocControl(MkParseControl::kDocSyntaxMgr)) : nullptr;
}

bool MkXxCheck::InXML() const {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  return syntax && syntax->IsXML();
}

std::int32_t MkXxCheck::WellFormednessSeverity() const { return InXML() ? MkSeverity::kFatal : MkSeverity::kError; }

std::int32_t MkXxCheck::UndefinedEntitySeverity() const {
  // In XML, external markup lowers the fault from fatal to error, since the declaration might
  // stand there.
  return InXML() && !(m_context && m_context->HasExternalMarkup()) ? MkSeverity::kFatal : MkSeverity::kError;
}

// Only the first forbidden character is reported. Its offset in the text is added to the token's
// start, so offset 3 in a token at 120 is reported at 123; that holds only while the text is the
// one read from the input.
bool MkXxCheck::ReportForbiddenChar(std::string_view text, MkSGMLDataToken* token) {
  const std::size_t at = MkXMLChars::FirstForbidden(text);
  if (at == MkXMLChars::kNone) return true;
  std::size_t length = 0;
  const std::uint32_t code = MkXMLChars::Decode(text, at, length);
  // The longest result is "U+" with eight hex digits and the terminator, 11 bytes, so 16 are
  // enough; a code of 1 is written U+0001.
  char written[16];
  std::snprintf(written, sizeof written, "U+%04X", static_cast<unsigned>(code));
  const std::int32_t start = token ? token->GetStart() : 1;
  ReportError(MkContentError::kForbiddenChar, start + static_cast<std::int32_t>(at), MkSeverity::kFatal, {written});
  return false;
}

void MkXxCheck::NormaliseValue(MkHandle* value, bool cdata) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  if (!value || !syntax) return;
  if (!syntax->IsXML()) {
    syntax->NormaliseSeparators(value, cdata ? 0 : 1, cdata ? 0 : 1);
    return;
  }
  // A CDATA value keeps its spaces in XML.
  if (cdata || !value->GetText()) return;
  const std::string& text = *value->GetText();
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A space is dropped at the start and after another space, so at most one is left at the end
    // for the pop below. With two spaces, "a", two spaces, "b" and a space, the loop leaves "a b "
    // and the pop makes it "a b".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  // Characters are only ever removed, so an equal length means an unchanged text and no assignment
  // is needed.
  if (out.size() != text.size()) value->AssignText(std::string_view(out));
}

MkErrorMgr* MkXxCheck::GetErrorMgr() const {
  return m_context ? vcast<MkErrorMgr>(m_context->FindParseControl(MkParseControl::kErrorMgr)) : nullptr;
}

MkAttributeMgr* MkXxCheck::GetAttributeMgr() const {
  return m_context ? vcast<MkAttributeMgr>(m_context->FindDocControl(MkParseControl::kAttributeMgr)) : nullptr;
}

MkNotationMgr* MkXxCheck::GetNotationMgr() const {
  return m_context ? vcast<MkNotationMgr>(m_context->FindDocControl(MkParseControl::kNotationMgr)) : nullptr;
}

MkEntityListMgr* MkXxCheck::GetEntityListMgr() const {
  return m_context ? vcast<MkEntityListMgr>(m_context->FindDocControl(MkParseControl::kEntityListMgr)) : nullptr;
}

MkCharReader* MkXxCheck::GetCharReader() const {
  return m_context ? vcast<MkCharReader>(m_context->FindParseControl(MkParseControl::kCharReader)) : nullptr;
}

MkRecogModes* MkXxCheck::GetRecogModes() const { return m_context ? m_context->GetRecogModes() : nullptr; }

// ---- the walk over the token tree ------------------------------------------------------------

MkSGMLDataToken* MkXxCheck::StartNavigator() {
  m_navigator.reset();
  if (!m_token) return nullptr;
  m_navigator = MkMake<MkXNavigator>(static_cast<vinstance*>(m_token), &g_separators);
  auto* first = vcast<MkSGMLDataToken>(m_navigator->FirstChildFiltered());
  // With no child to stand on, the walk stays at the root.
  if (!first) m_navigator->SetCurrent(m_token);
  return first;
}

MkSGMLDataToken* MkXxCheck::CurrentToken() const {
  return m_navigator ? vcast<MkSGMLDataToken>(m_navigator->GetCurrent()) : nullptr;
}

MkHandle* MkXxCheck::TextOfCurrent() { return TextOf(CurrentToken()); }

// The loop steps down from the navigator's position, not from the argument, so the navigator must
// already stand on the token. FindDescendant sets it there before it calls.
MkSGMLDataToken* MkXxCheck::Deepest(MkSGMLDataToken* token) {
  if (!token || !m_navigator) return token;
  MkSGMLDataToken* deepest = token;
  while (auto* below = vcast<MkSGMLDataToken>(m_navigator->FirstChildFiltered())) deepest = below;
  m_navigator->SetCurrent(token);
  return deepest;
}

MkSGMLDataToken* MkXxCheck::DeepestOfCurrent() { return Deepest(CurrentToken()); }

MkSGMLDataToken* MkXxCheck::FindDescendant(MkSGMLDataToken* token, std::int32_t code) {
  if (!token || !m_navigator) return nullptr;
  m_navigator->SetCurrent(token);
  MkSGMLDataToken* deepest = Deepest(token);
  MkSGMLDataToken* found = deepest;
  if (deepest->GetCode() != code) {
    // Deepest has put the navigator back on the token, so it is moved down again before the search
    // among what follows.
    m_navigator->SetCurrent(deepest);
    found = vcast<MkSGMLDataToken>(m_navigator->FindNextByClauseId(code, 0));
  }
  m_navigator->SetCurrent(token);
  return found;
}

// The place is the start plus the length of the current token: one at 40 with length 6 gives 46.
// With no current token it is the root's start, and 1 without a root. The answer repeats the
// argument, so a caller can stop on false.
bool MkXxCheck::Expect(bool found, std::int32_t code) {
  if (found) return true;
  MkSGMLDataToken* at = CurrentToken();
  const std::int32_t position = at ? at->GetStart() + at->GetLength() : (m_token ? m_token->GetStart() : 1);
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  MkHandle* name = syntax ? syntax->GetProductionName(static_cast<std::int16_t>(code)) : nullptr;
  const std::string* text = name ? name->GetText() : nullptr;
  ReportError(MkDeclError::kMissingPart, position, MkSeverity::kFatal, {text ? *text : std::string()});
  return false;
}

// A limit of 0, which GetQuantity gives without a syntax manager, turns the test off. With a limit
// of 8, a name of length 8 passes and one of 9 is reported.
void MkXxCheck::CheckNameLength(MkSGMLDataToken* token) {
  const std::int32_t limit = GetQuantity(MkQuantitySet::kNAMELEN);
  if (token && limit > 0 && token->GetLength() > limit)
    ReportErrorWithArgs(MkDeclError::kNameTooLong, token, MkSeverity::kError, {std::to_string(limit)});
}

void MkXxCheck::MoveChildrenTo(MkSGMLDataToken* token) {
  // The root is refused as its own target, as it would be emptied and filled at the same time.
  if (m_token && token && token != m_token) m_token->MoveChildrenTo(token);
}

void MkXxCheck::GroupChildren() {
  if (!m_token) return;
  auto group = MkMake<MkSGMLDataToken>(m_groupCode, m_token->GetStart(), 0, GetContext());
  // The children move before the group is appended; the other way round the group would be among
  // the children moved into itself.
  MoveChildrenTo(group.get());
  m_token->AppendChildToken(std::move(group));
}

void MkXxCheck::SetGroupCode(MkSGMLDataToken* token) {
  if (token) token->SetCode(m_groupCode);
}

MkOwner<MkList> MkXxCheck::NewListWith(vinstance* object) {
  auto list = MkMake<MkList>();
  list->Append(object);
  return list;
}

// The result is null without a context as well as without the control, so callers have to test it
// after their cast.
MkVControl* MkXxCheck::GetControl40() const {
  return m_context ? m_context->FindDocControl(MkShortRefMgr::kControlType) : nullptr;
}
