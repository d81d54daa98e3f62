// The rule notation against hand-written integer codes, and the errors of malformed notation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "syntax/MkRuleListCompiler.h"

namespace {

using Codes = std::vector<std::uint32_t>;

// Compares the compiler's whole output with code lists written by hand, then checks where and why
// malformed text is refused. A rule becomes 20001, its id, the right-hand side, 20002, the parse
// class, the check code and 20003; one 40000 ends the list after the last rule. A group stands
// between 10001 and 10002, followed by 2100 for a sequence or 2300 for alternatives and then by
// its occurrence code. Two case tables feed the parameterised tests, and the name in each case
// becomes the test's name, so it must be unique and made of letters and digits.
struct CompileCase {
  const char* name;
  const char* text;
  Codes codes;
};

class RuleListCompiles : public ::testing::TestWithParam<CompileCase> {};

TEST_P(RuleListCompiles, GivesTheCodes) {
  // The full vector is compared, so a missing end code or one code too many fails as well as a
  // wrong one.
  EXPECT_EQ(MkRuleListCompiler::Compile(GetParam().text), GetParam().codes);
}

// Each item is followed by its occurrence: 1001 for '?', 1002 for '*', 1003 for no mark and 1004
// for '+'. So (7?, 10, 341*) gives 10001, 7 1001, 10 1003, 341 1002, 10002 2100 1003. A group of
// one item counts as a sequence unless a leading '|' makes it 2300. An empty group keeps its
// brackets, while none puts nothing before 20002. The range 253-255 is written out as three full
// rules with the same codes.
INSTANTIATE_TEST_SUITE_P(
    Notation, RuleListCompiles,
    ::testing::Values(
        CompileCase{"Empty", "", {40000}},
        CompileCase{"BlankLinesOnly", "\n  \n\t\n", {40000}},
        CompileCase{"Sequence",
                    "1 = (7?, 10, 341*) ; 101 ; 300",
                    {20001, 1, 10001, 7, 1001, 10, 1003, 341, 1002, 10002, 2100, 1003, 20002, 101, 300, 20003,
                     40000}},
        CompileCase{"NoRightHandSide", "5 = none ; 134 ; 300", {20001, 5, 20002, 134, 300, 20003, 40000}},
        CompileCase{"NestedOneItemOrGroup",
                    "19 = (509, (| 220)) ; 101 ; 363",
                    {20001, 19, 10001, 509, 1003, 10001, 220, 1003, 10002, 2300, 1003, 10002, 2100, 1003, 20002,
                     101, 363, 20003, 40000}},
        CompileCase{"EmptyGroup",
                    "55 = () ; 139 ; 301",
                    {20001, 55, 10001, 10002, 2100, 1003, 20002, 139, 301, 20003, 40000}},
        CompileCase{"OrGroupWithOwnOccurrence",
                    "24 = (216 | 59 | 252)* ; 101 ; 344",
                    {20001, 24, 10001, 216, 1003, 59, 1003, 252, 1003, 10002, 2300, 1002, 20002, 101, 344, 20003,
                     40000}},
        CompileCase{"NestedGroupOccurrencesAndPlus",
                    "39 = (55, (265, 55)*, 52+)+ ; 101 ; 300",
                    {20001, 39, 10001, 55, 1003, 10001, 265, 1003, 55, 1003, 10002, 2100, 1002, 52, 1004, 10002,
                     2100, 1004, 20002, 101, 300, 20003, 40000}},
        CompileCase{"OneItemSequenceAndDeepNesting",
                    "147 = (((527, 613)?, 33)) ; 101 ; 300",
                    {20001, 147, 10001, 10001, 10001, 527, 1003, 613, 1003, 10002, 2100, 1001, 33, 1003, 10002,
                     2100, 1003, 10002, 2100, 1003, 20002, 101, 300, 20003, 40000}},
        CompileCase{"Range",
                    "253-255 = none ; 128 ; 300",
                    {20001, 253, 20002, 128, 300, 20003, 20001, 254, 20002, 128, 300, 20003, 20001, 255, 20002, 128,
                     300, 20003, 40000}},
        CompileCase{"RangeOfOne", "7-7 = none ; 1 ; 2", {20001, 7, 20002, 1, 2, 20003, 40000}},
        CompileCase{"RulesInOrderAcrossBlankAndCrLfLines",
                    "5 = none ; 134 ; 300\r\n\r\n  30 = (55) ; 101 ; 300  \n",
                    {20001, 5, 20002, 134, 300, 20003, 20001, 30, 10001, 55, 1003, 10002, 2100, 1003, 20002, 101,
                     300, 20003, 40000}},
        CompileCase{"TightSpacing",
                    "30=(55|56);0;2147483647",
                    {20001, 30, 10001, 55, 1003, 56, 1003, 10002, 2300, 1003, 20002, 0, 2147483647, 20003, 40000}}),
    [](const ::testing::TestParamInfo<CompileCase>& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  const char* text;
  // Line and column count from 1, and the column is that of the first character that does not fit:
  // in "1 (7) ; 101 ; 300" the bracket at column 3 stands where '=' should be.
  int line;
  int column;
  const char* reason;
};

class RuleListRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RuleListRefuses, SaysWhereAndWhy) {
  const ErrorCase& c = GetParam();
  try {
    // The result is not needed; a call that returns at all leads to the failure below.
    MkRuleListCompiler::Compile(c.text);
    FAIL() << "accepted: " << c.text;
  } catch (const MkRuleListCompiler::Error& error) {
    EXPECT_EQ(error.Line(), c.line);
    EXPECT_EQ(error.Column(), c.column);
    // The wording is compared in full, so a reason changed in the compiler must be changed in the
    // table too.
    EXPECT_EQ(error.Reason(), c.reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, RuleListRefuses,
    ::testing::Values(
        ErrorCase{"MissingEquals", "1 (7) ; 101 ; 300", 1, 3, "expected '='"},
        ErrorCase{"MissingId", " = (7) ; 101 ; 300", 1, 2, "expected a clause id"},
        ErrorCase{"NeitherGroupNorNone", "1 = 7 ; 101 ; 300", 1, 5, "expected '(' or none"},
        ErrorCase{"LongerWordThanNone", "1 = nonesuch ; 101 ; 300", 1, 5, "expected '(' or none"},
        ErrorCase{"UnclosedGroup", "1 = (7, 10 ; 101 ; 300", 1, 12, "expected ',', '|' or ')'"},
        ErrorCase{"UnclosedAtEndOfLine", "1 = (7, (10)", 1, 13, "expected ',', '|' or ')'"},
        ErrorCase{"MixedSeparators", "1 = (7, 10 | 11) ; 101 ; 300", 1, 12, "',' and '|' mixed in one group"},
        ErrorCase{"MixedInNestedGroup", "1 = (7, (8 | 9, 10)) ; 1 ; 2", 1, 15, "',' and '|' mixed in one group"},
        ErrorCase{"LeadingBarBeforeTwoItems", "1 = (| 7 | 8) ; 1 ; 2", 1, 10,
                  "a group with a leading '|' holds a single item"},
        ErrorCase{"LeadingBarWithoutItem", "1 = (|) ; 1 ; 2", 1, 7, "expected an item after the leading '|'"},
        ErrorCase{"TrailingSeparator", "1 = (7, ) ; 1 ; 2", 1, 9, "expected a clause id"},
        ErrorCase{"SpaceBeforeMark", "1 = (7 ?) ; 1 ; 2", 1, 8, "expected ',', '|' or ')'"},
        ErrorCase{"UnknownMark", "1 = (7!) ; 1 ; 2", 1, 7, "expected ',', '|' or ')'"},
        ErrorCase{"MissingParseClass", "1 = none ; ; 300", 1, 12, "expected a code"},
        ErrorCase{"MissingCheckCode", "1 = none ; 101", 1, 15, "expected ';'"},
        ErrorCase{"TextAfterCheckCode", "1 = none ; 101 ; 300 ; 4", 1, 22, "unexpected text after the check code"},
        ErrorCase{"GroupClauseIdAsItem", "1 = (1001) ; 1 ; 2", 1, 6, "clause id 1001 is reserved"},
        ErrorCase{"ZeroAsProduction", "0 = none ; 1 ; 2", 1, 1, "clause id 0 is reserved"},
        // 10001 would read back as a group opening.
        ErrorCase{"StructuralCodeAsItem", "1 = (10001) ; 1 ; 2", 1, 6, "number larger than 9999"},
        ErrorCase{"CodeBeyondSigned32", "1 = none ; 2147483648 ; 2", 1, 12, "number larger than 2147483647"},
        ErrorCase{"RangeBackwards", "255-253 = none ; 1 ; 2", 1, 5, "a range must not run backwards"},
        ErrorCase{"RangeWithRightHandSide", "253-255 = (7) ; 1 ; 2", 1, 1, "a range of ids takes only none"},
        ErrorCase{"FaultOnALaterLine", "5 = none ; 134 ; 300\n\n30 = (55,) ; 101 ; 300", 3, 10,
                  "expected a clause id"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Caught by its general type, so a caller can report the error without knowing the compiler's own
// class.
TEST(RuleListCompilerError, IsAnArgumentErrorNamingLineAndColumn) {
  try {
    MkRuleListCompiler::Compile("5 = none ; 134 ; 300\n30 = (55 ; 101 ; 300");
    FAIL() << "accepted";
  } catch (const vargumentError& error) {
    EXPECT_EQ(error.Code(), 777);
    // The text joins the place and the reason. The second line is at fault: its ';' at column 10
    // comes before the group is closed.
    EXPECT_EQ(error.Text(), "line 2, column 10: expected ',', '|' or ')'");
  }
}

}  // namespace
