// The scripted interaction: a queue of expected interactions and a record.
#include "kit/core/vscriptedInteraction.h"

#include <stdexcept>
#include <utility>

namespace {

// There is no default label, so a compiler can warn when a new Kind lacks a name; the last return
// serves values outside the list.
const char* KindName(vscriptedInteraction::Kind kind) {
  switch (kind) {
    case vscriptedInteraction::Kind::Message: return "message";
    case vscriptedInteraction::Kind::YesNo: return "Yes/No question";
    case vscriptedInteraction::Kind::OkCancel: return "OK/Cancel question";
    case vscriptedInteraction::Kind::Chooser: return "file chooser";
    case vscriptedInteraction::Kind::FontChooser: return "font chooser";
    case vscriptedInteraction::Kind::PrintDialog: return "print dialog";
    case vscriptedInteraction::Kind::PageSetup: return "page set-up";
    case vscriptedInteraction::Kind::Dialog: return "dialog";
  }
  return "interaction";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Installing returns the interaction that was in place, which lets scopes nest. They must end in
// the reverse order of their making, and the script has to outlive its scope.
vscriptedInteraction::Scope::Scope(vscriptedInteraction& script)
    : m_previous(vinteractInstall(&script)) {}

vscriptedInteraction::Scope::~Scope() { vinteractInstall(m_previous); }

// The address is compared first, so a script that is not installed leaves the current interaction
// alone.
vscriptedInteraction::~vscriptedInteraction() {
  // A script that dies installed would leave vinteract() dangling.
  if (&vinteract() == this) vinteractInstall(nullptr);
}

// Expectations join the end of one queue shared by all kinds, so a test must add them in the order
// the interactions will come.
void vscriptedInteraction::ExpectMessage(std::string textContains) {
  m_expected.push_back({Kind::Message, std::move(textContains)});
}

void vscriptedInteraction::ExpectYesNo(std::string textContains, bool answer) {
  m_expected.push_back({Kind::YesNo, std::move(textContains), answer});
}

void vscriptedInteraction::ExpectOkCancel(std::string textContains, bool answer) {
  m_expected.push_back({Kind::OkCancel, std::move(textContains), answer});
}

// The text part stays empty, so a chooser is matched by kind alone, whatever title or file name it
// offers.
void vscriptedInteraction::ExpectChooser(std::optional<std::string> answer) {
  Expectation next{Kind::Chooser, {}};
  next.path = std::move(answer);
  m_expected.push_back(std::move(next));
}

// The font answer travels in path, the same member a file chooser uses; the kind keeps the two
// apart.
void vscriptedInteraction::ExpectFontChooser(std::optional<std::string> answer) {
  Expectation next{Kind::FontChooser, {}};
  next.path = std::move(answer);
  m_expected.push_back(std::move(next));
}

void vscriptedInteraction::ExpectPrintDialog(std::optional<vpageRange> answer) {
  Expectation next{Kind::PrintDialog, {}};
  next.range = answer;
  m_expected.push_back(std::move(next));
}

void vscriptedInteraction::ExpectPageSetup(std::optional<vpageSetup> answer) {
  Expectation next{Kind::PageSetup, {}};
  next.setup = std::move(answer);
  m_expected.push_back(std::move(next));
}

// The layout's name is matched as the text, because RunDialog passes request.layout to Take in
// that place.
void vscriptedInteraction::ExpectDialog(std::string layoutContains, std::string button,
                                        std::map<std::string, std::string> values) {
  Expectation next{Kind::Dialog, std::move(layoutContains)};
  next.dialog = {std::move(button), std::move(values)};
  m_expected.push_back(std::move(next));
}

// Every notice, question, chooser and dialog passes through here. The interaction is logged before
// any check, then compared with the front of the queue by kind and by text; a match returns the
// expectation, whose members hold the answer.
vscriptedInteraction::Expectation vscriptedInteraction::Take(Kind kind, const std::string& title,
                                                             const std::string& text) {
  m_log.push_back({kind, title, text});
  std::string asked =
      std::string(KindName(kind)) + " titled " + Quoted(title) + " with text " + Quoted(text);
  std::string failure;
  if (m_expected.empty()) {
    failure = "unexpected " + asked + " (nothing was expected)";
  } else {
    // The front is removed before it is compared. With a message "saved" and then a question
    // expected, a message "lost" fails and uses up the first, so the question that follows still
    // meets its own expectation.
    Expectation next = std::move(m_expected.front());
    m_expected.pop_front();
    if (next.kind != kind) {
      failure = "unexpected " + asked + " (expected: " + KindName(next.kind) + ")";
    } else if (text.find(next.textContains) == std::string::npos) {
      failure = "unexpected " + asked + " (expected: a text containing " + Quoted(next.textContains) + ")";
    } else {
      return next;
    }
  }
  // The failure is stored before the throw, so Verify() reports it even when the exception is
  // caught on the way.
  m_failures.push_back(failure);
  throw std::logic_error(failure);
}

void vscriptedInteraction::Message(const std::string& title, const std::string& text) {
  // A notice has no answer, so the returned expectation is dropped; the call is there for its log
  // entry and its check.
  Take(Kind::Message, title, text);
}

bool vscriptedInteraction::AskYesNo(const std::string& title, const std::string& text) {
  return Take(Kind::YesNo, title, text).answer;
}

bool vscriptedInteraction::AskOkCancel(const std::string& title, const std::string& text) {
  return Take(Kind::OkCancel, title, text).answer;
}

std::optional<std::string> vscriptedInteraction::ChooseFile(const vchooserRequest& request) {
  // The request is recorded before Take, which may throw, so a chooser nobody expected still
  // appears in Choosers().
  m_choosers.push_back(request);
  return Take(Kind::Chooser, request.title, request.defaultName).path;
}

std::optional<std::string> vscriptedInteraction::ChooseFont(const vfontRequest& request) {
  return Take(Kind::FontChooser, request.title, request.font).path;
}

std::optional<vpageRange> vscriptedInteraction::ChoosePrint(const vprintRequest& request) {
  // A print request is checked by kind alone and logged with an empty text.
  return Take(Kind::PrintDialog, request.title, {}).range;
}

std::optional<vpageSetup> vscriptedInteraction::PageSetup(const vpageSetupRequest& request) {
  m_pageSetups.push_back(request.setup);
  // The paper serves as the text for the log and for failure messages; the whole set-up offered is
  // kept in m_pageSetups.
  return Take(Kind::PageSetup, request.title, request.setup.paper).setup;
}

vdialogAnswer vscriptedInteraction::RunDialog(const vdialogRequest& request) {
  // The whole request is copied first, so a test can look at the values shown even when the dialog
  // was not expected.
  m_dialogs.push_back(request);
  return Take(Kind::Dialog, request.title, request.layout).dialog;
}

void vscriptedInteraction::ProgressBegin(const std::string& title, const std::string& text,
                                         long maximum) {
  // Progress calls bypass Take, so they cannot fail and use up no expectation. They have a list of
  // their own, which does not show how they fell between the logged interactions.
  m_progress.push_back({ProgressCall::Op::Begin, title, text, maximum});
}

void vscriptedInteraction::ProgressStep(long value) {
  m_progress.push_back({ProgressCall::Op::Step, {}, {}, value});
}

void vscriptedInteraction::ProgressEnd() { m_progress.push_back({ProgressCall::Op::End, {}, {}, 0}); }

void vscriptedInteraction::Beep() { ++m_beeps; }

std::vector<std::string> vscriptedInteraction::Messages() const {
  std::vector<std::string> texts;
  // Notices that failed their check are among these, as Take logs before it compares.
  for (const Entry& entry : m_log) {
    if (entry.kind == Kind::Message) texts.push_back(entry.text);
  }
  return texts;
}

// Failures come first, then what is left in the queue. An unused ExpectMessage("saved") gives the
// line: expected message containing "saved" never came. Calling this changes nothing, so it can be
// repeated.
std::string vscriptedInteraction::Verify() const {
  std::string report;
  for (const std::string& failure : m_failures) report += failure + "\n";
  for (const Expectation& left : m_expected) {
    report += std::string("expected ") + KindName(left.kind);
    // An empty text part accepts anything, so the line names just the kind.
    if (!left.textContains.empty()) report += " containing " + Quoted(left.textContains);
    report += " never came\n";
  }
  return report;
}
