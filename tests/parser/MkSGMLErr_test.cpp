// The parse log's report text, byte for byte: the prefix of each severity, the syntax fault's
// expected-clause text by connector and clause id, the place in the document or in an entity
// with where that entity was referenced, the excerpt, and the filling of the arguments.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkShorthand.h"
#include "foundation/tree/MkNode.h"
#include "syntax/MkSyntaxTree.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

// "line one" LF "ab cd" LF: the 'c' is at position 13, line 2, column 3.
const std::string kText = "line one\nab cd\n";
// Positions count from 1 over the whole text: "line one" fills 1 to 8, the LF is 9, and "ab " is
// 10 to 12.
constexpr std::int32_t kAtC = 13;
// The report counts characters from 1 and the absolute offset from 0, so position 13 gives
// Character 13 - 9 = 4 and Offset 13 - 1 = 12. The excerpt ends before the LF.
const std::string kPlace =
    "File : test.xml - Line : 2 Character : 4 Absolute Offset : 12  \n'cd' was found at this location\n";

// Rules 1 and 2 join the same kind of clauses by different connectors, a sequence and an or-group,
// so a test picks the connector by picking the rule.
class ErrorReport : public EngineTest {
 protected:
  ErrorReport()
      : grammar("1 = (20, 21, 22) ; 101 ; 300\n"
                "2 = (20 | 21) ; 101 ; 300\n"
                "20-22 = none ; 160 ; 300\n"),
        parse(grammar, kText) {
    ReadAll();
  }
  // The lines are counted as they are read.
  void ReadAll() {
    MkEntityMgr* entities = parse.GetEntityMgr();
    while (entities->ReadChar().status == MkEntityMgr::kChar) {
    }
  }
  // A missing report or text becomes an empty string, so a test fails on the comparison instead of
  // on a null pointer.
  std::string Report(MkSGMLErr& error) {
    MkHandle* report = error.GetReport();
    return report && report->GetText() ? *report->GetText() : std::string();
  }

  // Must stay declared before parse, which is constructed from it: members are initialised in the
  // order of declaration.
  RuleGrammar grammar;
  TestParse parse;
};

struct SeverityCase {
  std::int32_t severity;
  const char* prefix;
};

class ErrorSeverity : public ErrorReport, public ::testing::WithParamInterface<SeverityCase> {};

TEST_P(ErrorSeverity, ANumberedReportHasThePrefixTheMessageAndThePlace) {
  MkSGMLErr error(GetParam().severity, MkReportType::kLocated, 2, kAtC, {"8"}, &parse);
  EXPECT_EQ(Report(error), std::string(GetParam().prefix) +
                               "The name is longer than the name length limit of 8 characters\n" + kPlace +
                               "\n\n");
}

// The space after each \x escape also ends it. A hex escape takes in every hex digit that follows,
// so an F directly behind \x95 would become part of the number. Severity 4 has no prefix but still
// gets its place.
INSTANTIATE_TEST_SUITE_P(Table, ErrorSeverity,
                         ::testing::Values(SeverityCase{0, "\x95 Fatal Parse Error:\t"},
                                           SeverityCase{1, "\x87 SGML Error:\t\t"},
                                           SeverityCase{2, "! Warning:\t\t\t"}, SeverityCase{3, "- Info:\t\t\t"},
                                           SeverityCase{4, ""}));

TEST_F(ErrorReport, ASyntaxFaultInASequenceNamesWhatWasExpected) {
  auto* root = vcast<MkNode>(parse.GetSyntaxTree()->GetRoot());
  // ChildAt counts from 1, so this is clause 22, the last of the sequence.
  MkSGMLErr error(0, MkReportType::kSyntaxFault, 1000, root->ChildAt(3), kAtC, &parse);
  EXPECT_EQ(Report(error), "\x95 Fatal Parse Error:\tSyntax Fault : 'unclosed end-tag' expected \n" + kPlace + "\n\n");
}

TEST_F(ErrorReport, ASyntaxFaultInAnOrGroupSaysAnErrorWasDetected) {
  // Replaces the tree with that of rule 2. In an or-group no single clause is the expected one, so
  // the report names none, although child 1 is passed.
  parse.BuildSyntaxTree(2);
  auto* root = vcast<MkNode>(parse.GetSyntaxTree()->GetRoot());
  MkSGMLErr error(0, MkReportType::kSyntaxFault, 1000, root->ChildAt(1), kAtC, &parse);
  EXPECT_EQ(Report(error), "\x95 Fatal Parse Error:\tSyntax Fault : Error Detected \n" + kPlace + "\n\n");
}

struct ClauseCase {
  std::int32_t clause;
  const char* text;
};

// Not built on ErrorReport, because each case needs a grammar of its own around its clause id.
class ExpectedClause : public EngineTest, public ::testing::WithParamInterface<ClauseCase> {};

TEST_P(ExpectedClause, IsNamedFromTheListOfItsKind) {
  const std::int32_t id = GetParam().clause;
  RuleGrammar grammar("1 = (" + std::to_string(id) + ") ; 101 ; 300\n" + std::to_string(id) +
                      " = none ; 160 ; 300\n");
  TestParse parse(grammar, "z");
  auto* root = vcast<MkNode>(parse.GetSyntaxTree()->GetRoot());
  MkSGMLErr error(1, MkReportType::kSyntaxFault, 1000, root->ChildAt(1), 1, &parse);
  const std::string report = *error.GetReport()->GetText();
  // Only the first line is compared, which leaves the place and the excerpt out of these cases.
  EXPECT_EQ(report.substr(0, report.find('\n')),
            std::string("\x87 SGML Error:\t\tSyntax Fault : ") + GetParam().text + " expected ");
}

// Id 310 is in none of the lists. Its text ends in a space and " expected " starts with one, so
// two spaces in a row are right there.
INSTANTIATE_TEST_SUITE_P(Table, ExpectedClause,
                         ::testing::Values(ClauseCase{805, "Keyword : version"}, ClauseCase{701, "Keyword : APPINFO"},
                                           ClauseCase{601, "Keyword : ANY"}, ClauseCase{501, "Delimiter : &"},
                                           ClauseCase{20, "'minimized end-tag'"},
                                           ClauseCase{310, "Unknown ClauseType : Unknown Clause Name : "}));

TEST_F(ErrorReport, AMessageHasNoPrefixAndNoPlaceWhateverItsSeverity) {
  // Severity 0, a position and the parse are all passed, so only the report type can account for
  // the missing prefix and place.
  MkSGMLErr error(0, MkReportType::kMessage, 25, kAtC, {"id"}, &parse);
  EXPECT_EQ(Report(error), "The required attribute id is missing");
}

TEST_F(ErrorReport, AMarkerWithoutAnArgumentStays) {
  // Message 15 has two markers. The single argument fills the first, and the second is left as ^^.
  MkSGMLErr error(15, {"id"});
  EXPECT_EQ(Report(error), "Attribute id is not defined for element ^^");
}

TEST_F(ErrorReport, AnArgumentBeyondTheMarkersIsUsedUpUnseen) {
  MkSGMLErr error(25, {"id", "extra"});
  EXPECT_EQ(Report(error), "The required attribute id is missing");
}

TEST_F(ErrorReport, NumberZeroAndBelowNameTheNumber) {
  MkSGMLErr zero(0, {});
  EXPECT_EQ(Report(zero), "Error Number 0");
  MkSGMLErr negative(-3, {});
  EXPECT_EQ(Report(negative), "Error Number -3");
}

TEST_F(ErrorReport, ASecondRequestGivesTheStoredReport) {
  MkSGMLErr error(1, MkReportType::kLocated, 2, kAtC, {"8"}, &parse);
  const std::string first = Report(error);
  // The texts would differ if a second call appended to the report or filled the markers again.
  EXPECT_EQ(Report(error), first);
}

TEST_F(ErrorReport, TheExcerptStopsAfterTwentySixCharacters) {
  RuleGrammar letters("1 = (20) ; 101 ; 300\n20 = none ; 160 ; 300\n");
  TestParse longWord(letters, "  abcdefghijklmnopqrstuvwxyz0123");
  MkSGMLErr error(4, MkReportType::kLocated, 0, 1, &longWord);
  // The two leading blanks count: 2 blanks and the 24 letters a to x make 26.
  EXPECT_NE(Report(error).find("\n'  abcdefghijklmnopqrstuvwx' was found"), std::string::npos) << Report(error);
  EXPECT_EQ(longWord.GetEntityMgr()->GetPosition(), 1) << "the reading position is restored";
}

TEST_F(ErrorReport, AnErrorInAnInternalEntitySaysWhereItWasReferenced) {
  // Declared before the parse so that it is destroyed after it, since the list manager registered
  // there holds its address.
  MkDocEntSet sets;
  sets.Init();
  RuleGrammar letters("1 = (20) ; 101 ; 300\n20 = none ; 160 ; 300\n");
  TestParse inEntity(letters, "ab &ent; cd\n");
  auto* lists = inEntity.Register(MkMake<MkEntityListMgr>(nullptr, &sets));
  inEntity.GetAdministrator()->AddClient(MkParseControl::kEntityListMgr, lists);
  sets.AddEntityToSet(
      1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle("ent"), new MkHandle("xyz w"), 0)));
  MkEntityMgr* entities = inEntity.GetEntityMgr();
  entities->SetEntityListMgr(lists);
  // The & of the reference is the fourth character, which the report later gives as the place of
  // the reference.
  entities->SetPosition(4);
  MkHandle name("ent");
  MkHandle referenceText("&ent;");
  // The entity must really be open, or position 5 would fall in the document's own text.
  ASSERT_EQ(entities->OpenReference(MkAdopt(new MkRef(&name, MkEntity::kKindGeneral, nullptr, 0)), 0, &referenceText),
            MkEntityMgr::kOpened);
  // "ab xyz w cd": the 'y' of the entity is at position 5.
  MkSGMLErr error(1, MkReportType::kLocated, 2, 5, {"8"}, &inEntity);
  // The entity's text starts at position 4, so position 5 is its character 2 at offset 1. The
  // excerpt ends at the blank before w.
  EXPECT_EQ(Report(error),
            "\x87 SGML Error:\t\tThe name is longer than the name length limit of 8 characters\n"
            "  Internal Entity : ent - Line : 1 Character : 2 Absolute Offset : 1  \n"
            "'yz' was found at this location\n"
            " Entity is referenced at :  Line 1 Character 4 in test.xml\n\n");
}

}  // namespace
