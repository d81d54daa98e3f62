/*
 * Exercises a user interaction that answers from a script. A test queues expectations with the
 * Expect calls, a Scope installs the script, and what is asked through vinteract() then takes the
 * answers in the order queued. A question that does not fit the next expectation throws
 * std::logic_error and also stays in a list of failures, since the code under test may swallow the
 * exception. Verify reports failures and unused expectations, and an empty report means that all
 * went as scripted. Beeps and progress need no expectation and are only recorded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"

namespace {

using Kind = vscriptedInteraction::Kind;
using ScriptedInteractionOp = vscriptedInteraction::ProgressCall::Op;

class VScriptedInteraction : public testing::Test {
 protected:
  vscriptedInteraction script;
  // Declared after the script because members are destroyed in reverse order: the scope ends while
  // the script still exists.
  vscriptedInteraction::Scope scope{script};
};

TEST_F(VScriptedInteraction, AnswersInTheOrderQueued) {
  // The text is a part to be found in the question: "overwrite" lies in "Do you want to overwrite
  // it?". An empty part, as in the next line, fits whatever is asked.
  script.ExpectYesNo("overwrite", true);
  script.ExpectYesNo("", false);
  script.ExpectOkCancel("Replace", true);
  script.ExpectChooser("/tmp/out.sgm");
  script.ExpectChooser(std::nullopt);
  script.ExpectMessage("saved");

  EXPECT_TRUE(vinteract().AskYesNo("VAREK", "Do you want to overwrite it?"));
  EXPECT_FALSE(vinteract().AskYesNo("VAREK", "Anything"));
  EXPECT_TRUE(vinteract().AskOkCancel("VAREK", "Replace the file?"));
  EXPECT_EQ(vinteract().ChooseFile({true, "Save As", "doc", "/tmp"}), "/tmp/out.sgm");
  EXPECT_EQ(vinteract().ChooseFile({false, "Open", "", ""}), std::nullopt);
  vinteract().Message("VAREK", "File saved.");

  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(script.Pending(), 0u);
  ASSERT_EQ(script.Log().size(), 6u);
  EXPECT_EQ(script.Log()[0].kind, Kind::YesNo);
  EXPECT_EQ(script.Log()[2].kind, Kind::OkCancel);
  EXPECT_EQ(script.Log()[3].kind, Kind::Chooser);
  // A chooser is logged with the proposed file name, not its title; the whole request is kept in
  // Choosers().
  EXPECT_EQ(script.Log()[3].text, "doc");
  EXPECT_EQ(script.Log()[5].title, "VAREK");
  EXPECT_EQ(script.Messages(), std::vector<std::string>{"File saved."});
  ASSERT_EQ(script.Choosers().size(), 2u);
  EXPECT_TRUE(script.Choosers()[0].save);
  EXPECT_EQ(script.Choosers()[0].title, "Save As");
  EXPECT_EQ(script.Choosers()[0].directory, "/tmp");
  EXPECT_FALSE(script.Choosers()[1].save);
}

// Each unexpected interaction throws and is listed, naming the title and text.
struct UnexpectedCase {
  const char* name;
  // Both are plain function pointers, so the lambdas in the table cannot capture anything. That is
  // why ask reaches the script through vinteract().
  void (*queue)(vscriptedInteraction&);
  void (*ask)();
  const char* title;  // the failure names the title
  const char* named;  // and this part of the question or expectation
};

// GoogleTest finds this by the argument's type and shows the case's name instead of the bytes of
// the struct.
void PrintTo(const UnexpectedCase& c, std::ostream* os) { *os << c.name; }

// What must be named depends on the mismatch. With the wrong kind it is the kind that was asked,
// here "OK/Cancel question"; when the text lacks the queued part it is that part, "overwrite".
// With nothing queued it is the question or message itself.
const UnexpectedCase kUnexpected[] = {
    {"NothingQueued", [](vscriptedInteraction&) {},
     [] { vinteract().AskYesNo("VAREK", "Delete the element?"); }, "VAREK", "Delete the element?"},
    {"WrongKind", [](vscriptedInteraction& s) { s.ExpectYesNo("", true); },
     [] { vinteract().AskOkCancel("VAREK", "Close without saving?"); }, "VAREK", "OK/Cancel question"},
    {"TextLacksPart", [](vscriptedInteraction& s) { s.ExpectYesNo("overwrite", true); },
     [] { vinteract().AskYesNo("VAREK", "Delete the element?"); }, "VAREK", "overwrite"},
    {"UnexpectedMessage", [](vscriptedInteraction&) {},
     [] { vinteract().Message("VAREK", "Cannot open File."); }, "VAREK", "Cannot open File."},
    {"ChooserInsteadOfMessage", [](vscriptedInteraction& s) { s.ExpectMessage(); },
     [] { vinteract().ChooseFile({true, "Generate SGML", "fileName", ""}); }, "Generate SGML", "fileName"},
};

class VScriptedUnexpected : public testing::TestWithParam<UnexpectedCase> {};

TEST_P(VScriptedUnexpected, ThrowsAndRecordsNamingTheQuestion) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  GetParam().queue(script);
  try {
    GetParam().ask();
    // Reached only when ask returns normally, which would mean the mismatch passed unnoticed.
    FAIL() << "no failure raised";
  } catch (const std::logic_error& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(GetParam().title), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().named), std::string::npos) << what;
  }
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_NE(script.Verify().find(GetParam().named), std::string::npos);
  EXPECT_EQ(script.Log().size(), 1u);  // the failed one is recorded too
  EXPECT_EQ(script.Pending(), 0u);     // a mismatched expectation is used up
}

// The case's name becomes part of the test's name, so names in the table must be unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, VScriptedUnexpected, testing::ValuesIn(kUnexpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VScriptedInteraction, FailureSwallowedByAFrameStaysListed) {
  // vframe catches the exception and reports it only as raised, so the list of failures is what
  // still tells the test about the question.
  vframeResult result = vframe([] { vinteract().AskYesNo("VAREK", "Save changes?"); });
  EXPECT_TRUE(result.raised);
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_NE(script.Failures()[0].find("Save changes?"), std::string::npos);
  EXPECT_NE(script.Verify(), "");
}

TEST_F(VScriptedInteraction, VerifyNamesUnusedExpectations) {
  script.ExpectYesNo("overwrite", true);
  script.ExpectChooser("/tmp/a");
  // Verify only looks: both expectations are still pending afterwards, and once they are used up a
  // second Verify is empty.
  std::string report = script.Verify();
  EXPECT_NE(report.find("Yes/No question containing \"overwrite\" never came"), std::string::npos)
      << report;
  EXPECT_NE(report.find("file chooser never came"), std::string::npos) << report;
  EXPECT_EQ(script.Pending(), 2u);
  // Used up here so the fixture's script ends clean.
  vinteract().AskYesNo("VAREK", "overwrite?");
  vinteract().ChooseFile({});
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(VScriptedInteraction, RecordsBeepsAndProgressWithoutExpectations) {
  vinteract().Beep();
  vinteract().ProgressBegin("Parsing Input Data", "%Complete ...", 100);
  vinteract().ProgressStep(7);
  vinteract().ProgressStep(13);
  vinteract().ProgressEnd();
  vinteract().Beep();
  EXPECT_EQ(script.Beeps(), 2);
  const auto& p = script.Progress();
  // One begin, two steps and one end, in order, so index 2 is the second step with 13. The two
  // beeps are counted apart.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].op, ScriptedInteractionOp::Begin);
  EXPECT_EQ(p[0].title, "Parsing Input Data");
  EXPECT_EQ(p[0].text, "%Complete ...");
  EXPECT_EQ(p[0].value, 100);
  EXPECT_EQ(p[2].op, ScriptedInteractionOp::Step);
  EXPECT_EQ(p[2].value, 13);
  EXPECT_EQ(p[3].op, ScriptedInteractionOp::End);
  EXPECT_EQ(script.Verify(), "");
}

TEST(VScriptedScope, RestoresThePreviousInteraction) {
  // Whatever was installed before the scopes, kept for comparison at the end.
  vinteraction& console = vinteract();
  vscriptedInteraction outer;
  vscriptedInteraction::Scope outerScope(outer);
  {
    vscriptedInteraction inner;
    vscriptedInteraction::Scope innerScope(inner);
    EXPECT_EQ(&vinteract(), &inner);
  }
  EXPECT_EQ(&vinteract(), &outer);
  {
    // Installed by hand and destroyed still installed: it must not dangle.
    vscriptedInteraction stray;
    // The previous interaction returned here is dropped, so nothing remembers that outer was
    // installed.
    vinteractInstall(&stray);
  }
  // When stray is destroyed, the interaction from the start comes back and not outer, which has to
  // be installed again by hand below.
  EXPECT_EQ(&vinteract(), &console);
  vinteractInstall(&outer);  // the scope puts the console back at its end
}

}  // namespace

namespace {

TEST_F(VScriptedInteraction, AnswersTheChoosersThePrintDialogsAndLayoutDialogs) {
  script.ExpectFontChooser("family:Arial-size:9");
  script.ExpectFontChooser(std::nullopt);
  script.ExpectPrintDialog(vpageRange{1, 2});
  script.ExpectPrintDialog(std::nullopt);
  script.ExpectPageSetup(vpageSetup{"Letter", true});
  // The first text is a part of the dialog's name, "GetEntNameDlog", then come the button and the
  // values to answer with. An empty button, as in the next line, stands for a cancelled dialog.
  script.ExpectDialog("GetEntName", "Ok", {{"GetEntName", "amp"}});
  script.ExpectDialog("GetEntName", "");

  bool ran = false;
  EXPECT_EQ(vinteract().ChooseFont({"Font", "family:helvetica-size:12"}), "family:Arial-size:9");
  EXPECT_EQ(vinteract().ChooseFont({"Font", ""}), std::nullopt);
  // The last member of the request would run the real dialog. It sets a flag, so the check below
  // can show that it was not called.
  EXPECT_EQ(vinteract().ChoosePrint({"Print", {}, [&] { ran = true; return std::optional<vpageRange>(); }}),
            (vpageRange{1, 2}));
  EXPECT_EQ(vinteract().ChoosePrint({"Print", {}, nullptr}), std::nullopt);
  EXPECT_EQ(vinteract().PageSetup({"Page Setup", {}, nullptr}), (vpageSetup{"Letter", true}));
  vdialogAnswer ok = vinteract().RunDialog({"GetEntNameDlog", "Entity", {{"GetEntName", ""}}, nullptr});
  EXPECT_EQ(ok.button, "Ok");
  EXPECT_EQ(ok.values.at("GetEntName"), "amp");
  EXPECT_EQ(vinteract().RunDialog({"GetEntNameDlog", "Entity", {}, nullptr}).button, "");

  EXPECT_FALSE(ran) << "the script answers without running the real dialog";
  EXPECT_EQ(script.Verify(), "");
  ASSERT_EQ(script.Dialogs().size(), 2u);
  // Dialogs() keeps the request as it came, so the value is still empty although the answer
  // carried "amp".
  EXPECT_EQ(script.Dialogs()[0].values.at("GetEntName"), "");
  EXPECT_EQ(script.Log()[0].text, "family:helvetica-size:12");
  EXPECT_EQ(script.Log()[5].kind, Kind::Dialog);
  EXPECT_EQ(script.Log()[5].text, "GetEntNameDlog");
}

TEST_F(VScriptedInteraction, RefusesADialogItDidNotExpect) {
  script.ExpectDialog("PageLayoutDlog", "plOK");
  // The mismatch uses up the only expectation, so the print dialog after it finds the queue empty.
  // Both are listed as failures.
  EXPECT_THROW(vinteract().RunDialog({"findReplace", "Find", {}, nullptr}), std::logic_error);
  EXPECT_THROW(vinteract().ChoosePrint({"Print", {}, nullptr}), std::logic_error);
  ASSERT_EQ(script.Failures().size(), 2u);
  EXPECT_NE(script.Failures()[0].find("findReplace"), std::string::npos) << script.Failures()[0];
  EXPECT_NE(script.Failures()[1].find("print dialog"), std::string::npos) << script.Failures()[1];
}

TEST(VInteractDefaults, AnInteractionWithoutTheNewDialogsCancelsThem) {
  // Overrides none of the four dialogs asked for below, so the calls reach the versions in
  // vinteraction, which answer as if the user had cancelled. That it compiles shows an interaction
  // need not provide them.
  struct OnlyNotices : vinteraction {
    void Message(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    bool AskOkCancel(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> ChooseFile(const vchooserRequest&) override { return std::nullopt; }
    void ProgressBegin(const std::string&, const std::string&, long) override {}
    void ProgressStep(long) override {}
    void ProgressEnd() override {}
    void Beep() override {}
  } notices;
  EXPECT_EQ(notices.ChooseFont({}), std::nullopt);
  EXPECT_EQ(notices.ChoosePrint({}), std::nullopt);
  EXPECT_EQ(notices.PageSetup({}), std::nullopt);
  EXPECT_EQ(notices.RunDialog({}).button, "");
}

}  // namespace
