/*
 * Checks how questions and messages reach the user through the one current vinteraction. With
 * nothing installed, vinteract() gives a console fallback that writes to std::cerr and refuses
 * whatever it is asked. Installing an object replaces it for all later calls, so tests that
 * install one must put null back before they end.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "kit/core/vinteraction.h"
#include "kit/core/vscriptedInteraction.h"

namespace {

// Captures what the console fallback writes to std::cerr.
class CerrCapture {
 public:
  // m_text must be declared before m_old, because its buffer is handed to std::cerr while m_old is
  // being initialised.
  CerrCapture() : m_old(std::cerr.rdbuf(m_text.rdbuf())) {}
  ~CerrCapture() { std::cerr.rdbuf(m_old); }
  std::string Text() const { return m_text.str(); }

 private:
  std::ostringstream m_text;
  std::streambuf* m_old;
};

TEST(VInteractFallback, RefusesEveryQuestionAndCancelsChoosers) {
  // A null answer shows that no earlier test left an object installed.
  ASSERT_EQ(vinteractInstall(nullptr), nullptr);
  CerrCapture capture;
  vinteraction& console = vinteract();
  EXPECT_FALSE(console.AskYesNo("VAREK", "Save changes?"));
  EXPECT_FALSE(console.AskOkCancel("VAREK", "Replace the file?"));
  EXPECT_EQ(console.ChooseFile({true, "Save As", "doc.sgm", ""}), std::nullopt);
  console.ProgressBegin("Parsing Input Data", "%Complete ...", 100);
  console.ProgressStep(50);
  console.ProgressEnd();
  console.Beep();
  std::string text = capture.Text();
  EXPECT_NE(text.find("Save changes?"), std::string::npos) << text;
  EXPECT_NE(text.find("-> No"), std::string::npos) << text;
  EXPECT_NE(text.find("-> Cancel"), std::string::npos) << text;
  EXPECT_NE(text.find("cancelled"), std::string::npos) << text;
}

TEST(VInteractFallback, MessageGoesToStderrWithoutControlBytes) {
  CerrCapture capture;
  vinteract().Message("VAREK", "bad \x1b[2Jname\r\nnext\x07");
  // Escape and bell each become a question mark, the CR LF pair becomes one newline, and a newline
  // ends the message.
  EXPECT_EQ(capture.Text(), "VAREK: bad ?[2Jname\nnext?\n");
}

TEST(VInteractInstall, AnswersThePreviousAndNullRestoresTheFallback) {
  vinteraction& console = vinteract();
  vscriptedInteraction a;
  vscriptedInteraction b;
  EXPECT_EQ(vinteractInstall(&a), nullptr);
  EXPECT_EQ(&vinteract(), &a);
  EXPECT_EQ(vinteractInstall(&b), &a);
  EXPECT_EQ(&vinteract(), &b);
  EXPECT_EQ(vinteractInstall(nullptr), &b);
  EXPECT_EQ(&vinteract(), &console);
}

}  // namespace
