// The numbers a parse is run by: its commands, the type codes under which its controls register,
// the result words of the clauses, the severities of its problems and the error numbers that the
// engine itself reports.
#pragma once

#include <cstdint>

namespace MkParseCmd {
// Record a line start at the read position.
inline constexpr std::int32_t kLineStart = 1503;
// A problem for the error manager (data: the MkSGMLErr).
inline constexpr std::int32_t kError = 1504;
inline constexpr std::int32_t kFailure = 1505;
inline constexpr std::int32_t kComplete = 1506;
inline constexpr std::int32_t kAnalyse = 1507;
inline constexpr std::int32_t kStep = 1508;
// The root clause's result word (data); to the file and catalog managers, the parse succeeded.
inline constexpr std::int32_t kResult = 1509;
inline constexpr std::int32_t kInstanceBegins = 1510;
inline constexpr std::int32_t kWalkerMoved = 1511;
inline constexpr std::int32_t kWalkerStayed = 1512;
inline constexpr std::int32_t kStart = 1513;
inline constexpr std::int32_t kSetUpDone = 1514;
inline constexpr std::int32_t kProgressTick = 6789;
inline constexpr std::int32_t kTotalKnown = 6790;
}  // namespace MkParseCmd

// The coordinator's registry (the parse's own controls) and the administrator's (the document's).
namespace MkParseControl {
inline constexpr std::int32_t kParseMgr = 51;
inline constexpr std::int32_t kErrorMgr = 52;
inline constexpr std::int32_t kEntityMgr = 53;
inline constexpr std::int32_t kCharReader = 55;
inline constexpr std::int32_t kClauseFinder = 57;
inline constexpr std::int32_t kParseClassMgr = 58;
inline constexpr std::int32_t kEntityListMgr = 29;
inline constexpr std::int32_t kAttributeMgr = 34;
inline constexpr std::int32_t kNotationMgr = 37;
inline constexpr std::int32_t kDocSyntaxMgr = 59;
}  // namespace MkParseControl

// A clause's result word: one code, at most one flag added.
// Parse-class codes of the clause classes the engine tells apart by code.
namespace MkParseClass {
inline constexpr std::int32_t kClause = 101;
inline constexpr std::int32_t kDelimiterXML = 116;
inline constexpr std::int32_t kDelimiter = 120;
inline constexpr std::int32_t kEntityEnd = 122;
inline constexpr std::int32_t kSeparator = 134;
inline constexpr std::int32_t kDataContent = 138;
inline constexpr std::int32_t kName = 139;
inline constexpr std::int32_t kGroup = 200;
}  // namespace MkParseClass

namespace MkClauseResult {
inline constexpr std::int16_t kRunning = 0;
inline constexpr std::int16_t kFailed = 1;
inline constexpr std::int16_t kMatched = 2;
inline constexpr std::int16_t kComplete = 4;
inline constexpr std::int16_t kMatchedOnce = 8;
inline constexpr std::int16_t kError = 16;
inline constexpr std::int16_t kEntityEnd = 32;
inline constexpr std::int16_t kInputEnd = 64;
}  // namespace MkClauseResult

namespace MkSeverity {
inline constexpr std::int32_t kFatal = 0;
inline constexpr std::int32_t kError = 1;
inline constexpr std::int32_t kWarning = 2;
inline constexpr std::int32_t kInfo = 3;
inline constexpr std::int32_t kNone = 4;
}  // namespace MkSeverity

// Report types of an error record.
namespace MkReportType {
inline constexpr std::int32_t kSyntaxFault = 0;
inline constexpr std::int32_t kLocated = 1;
inline constexpr std::int32_t kMessage = 2;
}  // namespace MkReportType

// The error numbers of the engine. Their texts are entry (n - 100) of string list 1206; 1000 is
// the syntax fault, whose report names what was expected instead.
namespace MkParseError {
inline constexpr std::int32_t kSyntaxFault = 1000;
// A character the syntax gives no usable class, read inside a separator.
inline constexpr std::int32_t kUnassignedChar = 125;
// The grammar nests deeper than the descent allows.
inline constexpr std::int32_t kTooDeep = 134;
// The decision tables name a move that the grammars never need: the grammar is not one the
// engine can run.
inline constexpr std::int32_t kNoDecision = 135;
// The root clause ended in a way that is neither a complete document nor a syntax fault.
inline constexpr std::int32_t kNotComplete = 136;
// A tag close where the recognition modes say no tag is open.
inline constexpr std::int32_t kTagCloseOutsideTag = 137;
// Unterminated comment and processing instruction.
inline constexpr std::int32_t kCommentUnterminated = 27;
inline constexpr std::int32_t kPIUnterminated = 28;
// A character the syntax does not allow as data: in a comment or PI, and in content.
inline constexpr std::int32_t kBadCommentChar = 102;
inline constexpr std::int32_t kBadDataChar = 104;
}  // namespace MkParseError

// The grammar's codes the engine reads.
namespace MkGrammarCode {
inline constexpr std::int32_t kOptional = 1001;
inline constexpr std::int32_t kZeroOrMore = 1002;
inline constexpr std::int32_t kOnce = 1003;
inline constexpr std::int32_t kOneOrMore = 1004;
inline constexpr std::int32_t kSequence = 2100;
inline constexpr std::int32_t kAnd = 2200;
inline constexpr std::int32_t kOr = 2300;
inline constexpr std::int32_t kElement = 2000;
// The clause id of a nested group.
inline constexpr std::int32_t kGroupClause = 1001;
// Clause ids of the items that are never repeated in place.
inline constexpr std::int32_t kSeparator = 5;
inline constexpr std::int32_t kNameChar = 52;
inline constexpr std::int32_t kNumber = 56;
inline constexpr std::int32_t kNameToken = 57;
}  // namespace MkGrammarCode
