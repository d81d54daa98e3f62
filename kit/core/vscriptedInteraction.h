// A headless interaction for tests: answers from a queue of expected
// interactions and records everything put to the user.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/vinteraction.h"

// Each notice, question or chooser takes the next expectation. One that finds
// none, or one of another kind, or one whose text lacks the expected part, is
// a failure: it is added to Failures() AND thrown as std::logic_error naming
// the title and the text. Both, because the model's own frames stop standard
// exceptions: the throw keeps the model from going on with an invented
// answer, the list lets the test see a failure a frame swallowed. A
// mismatched expectation is used up, so later ones stay in step.
// Beeps and progress calls are never expected, only recorded.
class vscriptedInteraction : public vinteraction {
 public:
  enum class Kind { Message, YesNo, OkCancel, Chooser, FontChooser, PrintDialog, PageSetup, Dialog };

  // One interaction as it was put to the user.
  struct Entry {
    Kind kind;
    std::string title;
    // For a chooser the file name it offered, for the font chooser the font
    // offered, for page set-up the paper, for a dialog its layout's name.
    std::string text;
  };

  struct ProgressCall {
    enum class Op { Begin, Step, End };
    Op op;
    std::string title;  // Begin only
    std::string text;   // Begin only
    long value = 0;     // the maximum for Begin, the value for Step
  };

  // Installs a scripted interaction for its lifetime and then puts back the
  // one installed before.
  class Scope {
   public:
    explicit Scope(vscriptedInteraction& script);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    vinteraction* m_previous;
  };

  vscriptedInteraction() = default;
  // Uninstalls itself when it is still the installed one.
  ~vscriptedInteraction() override;
  vscriptedInteraction(const vscriptedInteraction&) = delete;
  vscriptedInteraction& operator=(const vscriptedInteraction&) = delete;

  // An empty textContains accepts any text.
  void ExpectMessage(std::string textContains = {});
  void ExpectYesNo(std::string textContains, bool answer);
  void ExpectOkCancel(std::string textContains, bool answer);
  // A path chooses it; std::nullopt cancels the chooser.
  void ExpectChooser(std::optional<std::string> answer);
  // A font specification chooses it; std::nullopt cancels.
  void ExpectFontChooser(std::optional<std::string> answer);
  // A range prints it; std::nullopt cancels the print dialog.
  void ExpectPrintDialog(std::optional<vpageRange> answer);
  void ExpectPageSetup(std::optional<vpageSetup> answer);
  // The dialog of a layout whose name contains `layoutContains`, ended by
  // the button named (empty: closed), after the items got the values.
  void ExpectDialog(std::string layoutContains, std::string button,
                    std::map<std::string, std::string> values = {});

  void Message(const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  bool AskOkCancel(const std::string& title, const std::string& text) override;
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override;
  void ProgressBegin(const std::string& title, const std::string& text, long maximum) override;
  void ProgressStep(long value) override;
  void ProgressEnd() override;
  void Beep() override;
  std::optional<std::string> ChooseFont(const vfontRequest& request) override;
  std::optional<vpageRange> ChoosePrint(const vprintRequest& request) override;
  std::optional<vpageSetup> PageSetup(const vpageSetupRequest& request) override;
  vdialogAnswer RunDialog(const vdialogRequest& request) override;

  // Every notice, question and chooser, in order, the failed ones included.
  const std::vector<Entry>& Log() const { return m_log; }
  // The texts of the notices (Kind::Message) alone, in order.
  std::vector<std::string> Messages() const;
  const std::vector<vchooserRequest>& Choosers() const { return m_choosers; }
  // The dialogs run, with the values they showed.
  const std::vector<vdialogRequest>& Dialogs() const { return m_dialogs; }
  // What each page set-up offered.
  const std::vector<vpageSetup>& PageSetups() const { return m_pageSetups; }
  const std::vector<ProgressCall>& Progress() const { return m_progress; }
  int Beeps() const { return m_beeps; }
  const std::vector<std::string>& Failures() const { return m_failures; }
  std::size_t Pending() const { return m_expected.size(); }

  // Empty when nothing failed and every expectation was used; otherwise one
  // line per problem, for the test to print: EXPECT_EQ(script.Verify(), "").
  std::string Verify() const;

 private:
  struct Expectation {
    Expectation(Kind k, std::string text = {}, bool yes = false)
        : kind(k), textContains(std::move(text)), answer(yes) {}
    Kind kind;
    std::string textContains;
    bool answer = false;
    std::optional<std::string> path;  // a chooser's path or font
    std::optional<vpageRange> range;
    std::optional<vpageSetup> setup;
    vdialogAnswer dialog;
  };

  // Logs the interaction and takes the next expectation; throws on a mismatch.
  Expectation Take(Kind kind, const std::string& title, const std::string& text);

  std::deque<Expectation> m_expected;
  std::vector<Entry> m_log;
  std::vector<vchooserRequest> m_choosers;
  std::vector<vdialogRequest> m_dialogs;
  std::vector<vpageSetup> m_pageSetups;
  std::vector<ProgressCall> m_progress;
  std::vector<std::string> m_failures;
  int m_beeps = 0;
};
