// The edit manager's questions about the caret: answered 0 by the manager itself without a focus
// control ((-1, -1) for the selection), as a control without text answers with the chooser, and
// by the text with a text control.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "tests/views/EditMgrTestSupport.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkEditControl.h"

namespace {

// A text control of three characters, the caret at 2 after a selection from 1.
class SelectedText : public MkVControl, public MkEditControl {
 public:
  explicit SelectedText(MkDataDSU* item) : m_item(item) { Init(); }
  void SetEditManager(MkEditMgrVCtrl*) override {}
  MkDataDSU* OwnerModel() const override { return m_item; }
  std::int32_t TextLength() const override { return 3; }
  // The argument is ignored: the caret is at 2 whatever is asked.
  std::int32_t CaretPosition(std::int32_t) const override { return 2; }
  std::pair<std::int32_t, std::int32_t> Selection() const override { return {1, 2}; }

 private:
  MkDataDSU* m_item;
};

// Unlike a fixture that opens the document at once, this one leaves Opened() to the tests, so they
// can first ask a manager that has no unit, no focus control and no root view.
class QueriesTest : public EditMgrTest {};

TEST_F(QueriesTest, TheCaretQuestionsWithoutAFocusControlWithTheChooserAndWithAText) {
  using Range = std::pair<std::int32_t, std::int32_t>;
  // One set of answers for each state of the focus, so that the three states are compared field by
  // field in the same way.
  struct Answers {
    std::int32_t length, caret, segment, content;
    Range selection;
  };
  // Captures by reference and asks anew at each call, so it reports the focus of that moment.
  auto ask = [&] {
    return Answers{editor->FocusTextLength(), editor->FocusCaret(1), editor->FocusSegment(), editor->FocusHasContent(),
                   editor->GetSelection()};
  };
  auto expect = [](const Answers& got, const Answers& want, const char* name) {
    EXPECT_EQ(got.length, want.length) << name;
    EXPECT_EQ(got.caret, want.caret) << name;
    EXPECT_EQ(got.segment, want.segment) << name;
    EXPECT_EQ(got.content, want.content) << name;
    EXPECT_EQ(got.selection, want.selection) << name;
  };

  // The precondition of the first round: before Opened() nothing has taken the focus.
  ASSERT_EQ(editor->GetFocusControl(), nullptr);
  expect(ask(), {0, 0, 0, 0, {-1, -1}}, "no focus control");
  EXPECT_EQ(editor->FocusModel(), nullptr);
  EXPECT_EQ(editor->CurrentHasContent(), 0) << "no current unit";

  Opened();
  ASSERT_EQ(editor->GetFocusControl(), editor->GetChooser());
  // Length and caret are -1 here but 0 without any focus control, which lets a caller tell a
  // control without text from no control. The segment also changes, from 0 to 1.
  expect(ask(), {-1, -1, 1, 0, {-1, -1}}, "the chooser");
  EXPECT_EQ(editor->CurrentHasContent(), 1) << "the document's element holds its paras' texts";

  SelectedText text(vcast<MkDataDSU>(second->ChildAt(1)));
  // The focus moves the position too: the text's owner is a child of the second para, so that para
  // becomes current. Length 3, caret 2 and selection (1, 2) come from the overrides above, while
  // SelectedText overrides nothing for the segment or the content.
  editor->SetFocusControl(&text);
  expect(ask(), {3, 2, 1, 1, {1, 2}}, "a text");
  EXPECT_EQ(editor->GetCurrentUnit(), second);
  EXPECT_EQ(editor->GetMargins(), 8);
}

TEST_F(QueriesTest, TheOneLineQueriesWithoutTheirManagersAndThePageBreakThroughTheRootView) {
  // No element-definition manager, style manager or document controller in this frame.
  EXPECT_EQ(editor->ZeroQuery(), 0);
  EXPECT_EQ(editor->StyleFor(m.Node({1})), nullptr);
  EXPECT_EQ(editor->GetPreferences(), 0);
  EXPECT_EQ(editor->GetSyntaxInfo(), nullptr);
  // Both page break calls depend on the root view, which exists only after Opened(), so they are
  // asked on either side of it.
  EXPECT_EQ(editor->FindPageBreak(1, 40, 0), 0) << "no root view yet";
  EXPECT_EQ(editor->ControlHookC(1, 40, 0), 0);

  Opened();
  MkVControl* root = editor->GetRootView();
  ASSERT_NE(root, nullptr);
  for (std::int32_t position : {0, 10, 400}) {
    // The first two calls each get a zeroed state of their own, so what one may write through the
    // pointer cannot change the other's answer.
    std::intptr_t state = 0;
    std::intptr_t again = 0;
    const std::int32_t asked = editor->FindPageBreak(1, position, reinterpret_cast<std::intptr_t>(&state));
    // The expected value is the root view's own answer, not a fixed number: the test holds the
    // manager to passing the question on, whatever the layout yields.
    EXPECT_EQ(asked, root->ControlHookC(1, position, reinterpret_cast<std::intptr_t>(&again))) << position;
    EXPECT_EQ(editor->ControlHookC(1, position, reinterpret_cast<std::intptr_t>(&state)), asked) << position;
  }
}

}  // namespace
