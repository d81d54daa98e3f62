/*
 * Turns one recognition step into a clause result. Analyse passes what Recognise returns to
 * Evaluate, which hands the token up on a match or rewinds on a failure, and then reports to the
 * parent. Setup must come first, because it finds the character reader and tables that recognition
 * uses. The error methods all end in ReportErrorAt, which sends an error object to the parse's
 * error manager.
 */
#include "parser/MkSGMLData.h"

#include <utility>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkMachineData.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerifyXML.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkSGMLData, MkClause)

void MkSGMLData::Init() {
  MkClause::Init();
  m_reader = nullptr;
  m_tables = nullptr;
  m_bound = false;
}

void MkSGMLData::DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) {
  MkClause::DoSetupShort(parent, coordinator);
  // The lookups run once until the next Init. Without a context the flag stays false, so a later
  // setup tries again.
  if (m_bound) return;
  MkParseMgr* context = GetContext();
  if (!context) return;
  m_reader = vcast<MkCharReader>(context->FindParseControl(MkParseControl::kCharReader));
  auto* syntax = vcast<MkDocSyntaxMgr>(context->FindDocControl(MkParseControl::kDocSyntaxMgr));
  m_tables = syntax ? syntax->GetCharVerify() : nullptr;
  m_bound = true;
}

void MkSGMLData::Analyse() {
  SetDone(Evaluate(Recognise()));
  ReportResult();
}

void MkSGMLData::Reset() {
  ReleaseOwnToken();
  if (MkParseMgr* context = GetContext()) context->ProgressTick();
  MkClause::Reset();
}

void MkSGMLData::EnsureToken() {
  if (GetToken()) return;
  // The pool supplies the token when there is one; otherwise a new one is made for this parse.
  SetOwnToken(GetParseClassMgr() ? GetParseClassMgr()->NewToken() : MkMake<MkSGMLDataToken>(GetContext()));
}

void MkSGMLData::MakeToken(std::int32_t code, std::int32_t length, std::int32_t load) {
  EnsureToken();
  // The reading position lies just behind the matched text, so the start is counted back from it:
  // position 15 and length 4 give start 11.
  const std::int32_t end = GetEntityMgr() ? GetEntityMgr()->GetPosition() : 0;
  GetToken()->Set(code, end - length, length, load);
}

void MkSGMLData::ReportError(std::int32_t number, std::int32_t severity, std::int32_t type,
                             std::vector<std::string> arguments) {
  ReportErrorAt(number, severity, type, GetEntityMgr() ? GetEntityMgr()->GetPosition() : 0, std::move(arguments));
}

void MkSGMLData::ReportErrorAtLastChar(std::int32_t number, std::int32_t severity,
                                       std::vector<std::string> arguments) {
  // Position 8 is reported as 7, while position 1 stays 1 because nothing lies before it.
  const std::int32_t behind = GetEntityMgr() ? GetEntityMgr()->GetPosition() : 1;
  ReportErrorAt(number, severity, MkReportType::kLocated, behind > 1 ? behind - 1 : behind, std::move(arguments));
}

void MkSGMLData::ReportErrorAt(std::int32_t number, std::int32_t severity, std::int32_t type, std::int32_t position,
                               std::vector<std::string> arguments) {
  MkParseMgr* context = GetContext();
  auto* errors = context ? context->FindParseControl(MkParseControl::kErrorMgr) : nullptr;
  // Without an error manager the report is dropped before an error object is made.
  if (!errors) return;
  auto error = MkMake<MkSGMLErr>(severity, type, number, position, std::move(arguments), context);
  errors->Machine(MkParseCmd::kError, MkMake<MkMachineData>(error.release()));
}

void MkSGMLData::ReportSyntaxError(std::int32_t number, std::int32_t severity) {
  ReportError(number, severity, MkReportType::kSyntaxFault, {});
}

std::int16_t MkSGMLData::Recognise() { return MkClauseResult::kComplete; }

void MkSGMLData::NoteFailure(std::int32_t code) {
  // The failure is noted at the clause's start, not at the place where reading stopped.
  if (MkParseMgr* context = GetContext()) context->NoteFurthest(GetNode(), code, GetStartPosition());
}

std::int16_t MkSGMLData::Evaluate(std::int16_t result) {
  std::int32_t flag = 0;
  const std::int32_t base = SplitResultFlags(result, flag);
  if (base == MkClauseResult::kFailed) {
    NoteTokenFailure(MkClauseResult::kFailed);
    // At the end of its entity the clause keeps its place: the entity end is the parent's to
    // handle, and the flag tells it so.
    if (!NotAtEntityEnd()) return result;
    // Back at its start, the clause drops the read status, which belonged to the place it has just
    // left, and returns a plain failure.
    Rewind();
    return MkClauseResult::kFailed;
  }
  if (base == MkClauseResult::kComplete || base == MkClauseResult::kMatchedOnce) {
    // The token goes up before the entity is closed. Closing uses up the entity-end flag, so the
    // parent sees a plain match.
    PassTokenUp();
    // The end of all input has no entity to leave.
    if (flag == MkClauseResult::kEntityEnd) CloseEntity();
    return static_cast<std::int16_t>(flag == MkClauseResult::kInputEnd ? base + flag : base);
  }
  return result;
}

bool MkSGMLData::ReadDelimiter(std::int16_t& status, std::int16_t& role, std::int32_t& length) {
  MkCharReader* reader = GetReader();
  if (reader) return reader->ReadDelimiter(status, role, length);
  // The outputs are set even without a reader, so the caller can use them after a false return.
  status = 0;
  role = MkCharReader::kNoDelimiter;
  length = 0;
  return false;
}

// The type of the bound character table decides, so this answers for the document only after setup
// has bound it.
bool MkSGMLData::InXML() const { return vcast<MkCharVerifyXML>(m_tables) != nullptr; }

std::int32_t MkSGMLData::CharFaultSeverity() const { return InXML() ? MkSeverity::kFatal : MkSeverity::kError; }
