// How a parse ends: a complete parse, a fatal problem, a result judged as failure and a foreign
// exception each reach every listener exactly once, hand the error list over as the parse log,
// close the progress, and leave the parse manager to the one who made it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dtd/MkEddInfo.h"
#include "dtd/MkNotationMgr.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/tree/MkGibbon.h"
#include "foundation/tree/MkTree.h"
#include "kit/core/vevent.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

using Heard = std::map<std::int32_t, int>;

// Each way of ending has a start production and a text. Production 1 completes on "abc" and fails
// on "abx" at its third part. Production 3 may match nothing, so "b" raises no syntax fault but
// leaves a result to be judged. Production 4 reaches 48, where "ab" runs into the foreign
// exception.
const std::string kParseMgrRules =
    "1 = (20, 21, 22) ; 101 ; 300\n"
    "3 = (20)? ; 101 ; 300\n"
    "4 = (20, 48) ; 101 ; 300\n"
    "20-47 = none ; 160 ; 300\n"
    "48 = none ; 161 ; 300\n";

// Puts a recording catalogue and a recording file manager in the global places, so that a test can
// compare what each of them heard with what the two listeners heard.
class ParseOutcome : public EngineTest {
 protected:
  // The main queue is emptied first, so that an event posted by an earlier test cannot reach the
  // recorders and be counted here. Both recorders are initialised before they are made global.
  ParseOutcome() : grammar(kParseMgrRules) {
    veventQueue::Main().Drain();
    catalog.Init();
    MkPubCatMgr::SetGlobal(&catalog);
    files.Init();
    MkFileManager::SetInstance(&files);
  }
  // The parse ends while the global managers are still in place. They are then taken out before
  // the members go, so no global pointer is left to an ended object.
  ~ParseOutcome() override {
    parse.reset();
    MkFileManager::SetInstance(nullptr);
    MkPubCatMgr::SetGlobal(nullptr);
  }

  // A parse from production `start` of the text, with a listener in each registry.
  void Make(std::int32_t start, const std::string& text, MkDataDoc* target = nullptr) {
    parse = std::make_unique<TestParse>(grammar, text, target, start);
    // One listener goes to the coordinator and one to the administrator, each counting into its
    // own map, so a command that reaches only one of the two shows up.
    parse->Register(MkMake<Listener>(parse->GetCoordinator(), 90, &parseSide));
    parse->Register(MkMake<Listener>(parse->GetAdministrator(), 91, &docSide));
  }

  // Declared before the parse, and so ended after it: the parse is built over this grammar.
  RuleGrammar grammar;
  RecordingCatalog catalog;
  RecordingFiles files;
  Heard parseSide;
  Heard docSide;
  std::unique_ptr<TestParse> parse;
};

TEST_F(ParseOutcome, ACompleteParseTellsEachListenerOnce) {
  Make(1, "abc");
  EXPECT_TRUE(parse->Run()) << parse->raised << shell.Reports();
  EXPECT_EQ(parse->GetStatus(), 4);
  // The whole map is compared, so a second delivery or any other command fails the test just as a
  // missing one does.
  EXPECT_EQ(parseSide, (Heard{{MkParseCmd::kComplete, 1}}));
  EXPECT_EQ(docSide, (Heard{{MkParseCmd::kComplete, 1}}));
  // The global managers are told of the same end by a different command than the listeners:
  // kResult, where the listeners hear kComplete.
  EXPECT_EQ(catalog.heard, (Heard{{MkParseCmd::kResult, 1}}));
  EXPECT_EQ(files.heard, (Heard{{MkParseCmd::kResult, 1}}));
  EXPECT_EQ(shell.logs, 0) << "nothing was reported";
  EXPECT_EQ(shell.drops, 1) << "the previous log was dropped at set-up";
}

TEST_F(ParseOutcome, AFatalProblemFailsTheParseOnceAndHandsTheLogOver) {
  Make(1, "abx");
  EXPECT_FALSE(parse->Run());
  EXPECT_EQ(parse->raised, MkParseMgr::kMachineRaise);
  EXPECT_EQ(parse->GetStatus(), MkParseMgr::kStatusFailed);
  EXPECT_EQ(parseSide, (Heard{{MkParseCmd::kFailure, 1}}));
  EXPECT_EQ(docSide, (Heard{{MkParseCmd::kFailure, 1}}));
  EXPECT_EQ(catalog.heard, (Heard{{MkParseCmd::kFailure, 1}}));
  // The file reference's read frame tells the file manager when the raise reaches it.
  EXPECT_TRUE(files.heard.empty());
  EXPECT_EQ(shell.logs, 1);
  // Once the list has been handed over as the log, the error manager can no longer be found among
  // the parse's controls.
  EXPECT_EQ(parse->FindParseControl(MkParseControl::kErrorMgr), nullptr) << "the error manager went";
}

// Stands in for the public notation manager and counts each command by its number. It does not
// pass the command to the base class, so counting is all that happens. The using declaration keeps
// the other overloads of Machine visible, which the override would otherwise hide.
class RecordingNotations : public MkPubNotationMgr {
 public:
  using MkManager::Machine;
  void Machine(std::int32_t command) override { ++heard[command]; }
  Heard heard;
};

TEST_F(ParseOutcome, TheParsesNotationManagerPassesAFailureOnToThePublicOne) {
  RecordingNotations notations;
  notations.Init();
  MkPubNotationMgr::SetGlobal(&notations);
  Make(1, "abx");
  auto* manager = parse->Register(MkMake<MkNotationMgr>());
  // The parse owns the manager through Register; entering it with the administrator under its type
  // is what puts it in the way of the failure command.
  parse->GetAdministrator()->AddClient(MkParseControl::kNotationMgr, manager);
  EXPECT_FALSE(parse->Run());
  // Taken out before the check and before the local recorder ends, since the fixture ends the
  // parse only later.
  MkPubNotationMgr::SetGlobal(nullptr);
  EXPECT_EQ(notations.heard, (Heard{{MkParseCmd::kFailure, 1}}));
}

TEST_F(ParseOutcome, AResultJudgedAsFailureEndsLikeAFatalErrorWithARecord) {
  Make(3, "b");
  EXPECT_FALSE(parse->Run());
  // The start production itself gave a result, unlike in the case of a fatal problem; the failure
  // is decided afterwards from that result.
  EXPECT_EQ(parse->rootResult, 1);
  EXPECT_EQ(parseSide, (Heard{{MkParseCmd::kFailure, 1}}));
  EXPECT_EQ(catalog.heard, (Heard{{MkParseCmd::kFailure, 1}}));
  ASSERT_EQ(shell.logs, 1);
  ASSERT_EQ(shell.log->Count(), 1);
  // The list counts from 1, so with a count of 1 this is its only record.
  auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(1));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetNumber(), MkParseError::kNotComplete);
  EXPECT_EQ(error->GetSeverity(), 0);
}

TEST_F(ParseOutcome, AForeignExceptionIsShownAndEndsAsAFailure) {
  script.ExpectMessage("Parser has failed because of System Error ");
  Make(4, "ab");
  EXPECT_FALSE(parse->Run());
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(parse->raised, MkParseMgr::kMachineRaise);
  EXPECT_EQ(parse->GetStatus(), MkParseMgr::kStatusFailed);
  EXPECT_EQ(parseSide, (Heard{{MkParseCmd::kFailure, 1}}));
  EXPECT_EQ(docSide, (Heard{{MkParseCmd::kFailure, 1}}));
  EXPECT_EQ(catalog.heard, (Heard{{MkParseCmd::kFailure, 1}}));
  // Delivers whatever is still waiting in the queue. Without this, a failure posted to the file
  // manager would go unnoticed by the next check.
  veventQueue::Main().Drain();
  EXPECT_TRUE(files.heard.empty()) << "no second, posted failure";
}

TEST_F(ParseOutcome, ProgressOpensOnceAndClosesOnEveryEnd) {
  for (const char* text : {"abc", "abx"}) {
    script.Verify();
    Make(1, text);
    // The script keeps the calls of both passes, so the checks start at the count reached before
    // this Run.
    const std::size_t before = script.Progress().size();
    parse->Run();
    const auto& calls = script.Progress();
    ASSERT_GT(calls.size(), before);
    EXPECT_EQ(calls[before].op, vscriptedInteraction::ProgressCall::Op::Begin);
    EXPECT_EQ(calls[before].title, "Parsing Input Data");
    EXPECT_EQ(calls[before].text, "Reading the document") << "a text in memory has no file to name";
    EXPECT_EQ(calls.back().op, vscriptedInteraction::ProgressCall::Op::End) << text;
    int ends = 0;
    for (std::size_t i = before; i < calls.size(); ++i)
      ends += calls[i].op == vscriptedInteraction::ProgressCall::Op::End ? 1 : 0;
    EXPECT_EQ(ends, 1) << text;
  }
}

TEST_F(ParseOutcome, AParseOfTextInMemoryTellsTheFileManagerNothing) {
  // Ended as a tree, which ends the DTD model it took.
  MkOwner<MkDataDoc> owner = MkMake<MkDataDoc>();
  MkDataDoc& document = *owner;
  Make(1, "abc", &document);
  parse->CreateDefinitions();
  // Kept before Run, because a complete parse hands the definitions to the document and afterwards
  // returns null for them.
  MkEddInfo* definitions = parse->GetDefinitions();
  ASSERT_TRUE(parse->Run()) << parse->raised;
  EXPECT_TRUE(files.heard.empty());
  EXPECT_EQ(catalog.heard, (Heard{{MkParseCmd::kResult, 1}}));
  // Without top units the document keeps its root and gets the DTD model only.
  EXPECT_EQ(document.GetDTDModel(), definitions);
  EXPECT_EQ(document.GetRootUnit(), nullptr);
  EXPECT_EQ(parse->GetDefinitions(), nullptr);
  // The document is a local and the parse a fixture member, so the parse is ended here while its
  // target still exists.
  parse.reset();
}

TEST_F(ParseOutcome, AFailedParseLeavesTheDocumentNothingOfIt) {
  MkDataDoc document;
  document.Init();
  Make(1, "abx", &document);
  parse->CreateDefinitions();
  EXPECT_FALSE(parse->Run());
  // The definitions were created before Run, but only a complete parse hands them over; after a
  // failure the document has neither model nor root.
  EXPECT_EQ(document.GetDTDModel(), nullptr);
  EXPECT_EQ(document.GetRootUnit(), nullptr);
  EXPECT_EQ(shell.logs, 1);
  EXPECT_TRUE(files.heard.empty());
}

// An entity manager far into a large file.
class FarAlong : public MkEntityMgr {
 public:
  // Reports the same position however much is read, so a large file can be imitated without one.
  explicit FarAlong(std::int32_t position) : m_position(position) { Init(); }
  std::int32_t GetPosition() override { return m_position; }

 private:
  std::int32_t m_position;
};

class LargeFileParse : public TestParse {
 public:
  using TestParse::TestParse;
  // Makes the setters reachable for the test, which has to change the entity manager and the total
  // together.
  void MoveTo(MkEntityMgr* entities, std::int32_t total) {
    SetEntityMgr(entities);
    SetTotal(total);
  }
};

TEST_F(ParseOutcome, ProgressIsRightPastTwentyOneMegabytes) {
  // The position times 100 no longer fits 32 bits there.
  LargeFileParse large(grammar, "abc");
  MkEntityMgr* own = large.GetEntityMgr();
  // 30000000 times 100 is 3000000000, above the 32-bit limit of 2147483647; against a total of
  // 40000000 the right value is 75.
  FarAlong far(30000000);
  large.MoveTo(&far, 40000000);
  large.ShowProgress();
  large.ProgressTick();
  EXPECT_EQ(large.GetProgressValue(), 75);
  ASSERT_FALSE(script.Progress().empty());
  EXPECT_EQ(script.Progress().back().value, 75);
  // The parse gets its own entity manager back, because the local one is declared later and
  // therefore ends before the parse does.
  large.MoveTo(own, 1);
}

}  // namespace
