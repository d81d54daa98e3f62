// The edit manager's position: which control takes the caret for a unit and an item, what a
// control that took the focus makes current, which file reference the position belongs to, and
// the element lists the menus get.
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/ports/MkDataView.h"
#include "tests/views/EditMgrTestSupport.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditControl.h"

namespace {

// A text control of an item: it answers its item and notes where the caret was put.
class TextControl : public MkVControl, public MkEditControl {
 public:
  explicit TextControl(MkDataDSU* item) : m_item(item) { Init(); }
  // The manager is not kept, since these tests only read what the control answers and what was put
  // into it.
  void SetEditManager(MkEditMgrVCtrl*) override {}
  MkDataDSU* OwnerModel() const override { return m_item; }
  std::int32_t TextLength() const override { return 3; }
  void SetCaret(std::int32_t offset) override { caret = offset; }
  // Starts at -1, so a caret placed at offset 0 can be told from one that was not placed.
  std::int32_t caret = -1;

 private:
  MkDataDSU* m_item;
};

// The view of an item that offers its text control for the caret.
class TextItemView : public MkDSUVCtrl {
 public:
  // The offset is ignored. A null control is the answer of an item whose view has nothing for the
  // caret.
  MkVControl* EditControlFor(std::int32_t) override { return control; }
  MkVControl* control = nullptr;
};

// The document is opened in the constructor, so each test starts with the position on the document
// element and the chooser in focus.
class PositionTest : public EditMgrTest {
 protected:
  PositionTest() { Opened(); }
  ~PositionTest() override {
    // This body runs before the base fixture's members are destroyed, so the views go while the
    // edit manager they were set up with still exists.
    for (MkVControl* view : views) view->DeleteSelf();
  }
  // A view of the unit for the edit manager, under the key, made before the manager makes its own.
  template <class View>
  View* ViewOf(MkDataDSU* unit, std::intptr_t key) {
    auto* view = new View();
    view->Init();
    // The key tells apart views of the same unit: the tests pass 0 for a plain view and a file
    // reference's address for a view inside an included file.
    view->SetUpView({0, key, unit, nullptr, nullptr, editor.get()});
    // The fixture deletes the view at the end; a test only borrows the returned pointer.
    views.push_back(view);
    return view;
  }
  // A para with a text, appended to the document, that no view of the manager shows yet.
  MkDataDSU* NewPara() {
    auto* unit = new MkDataDSU(MkUnitKind::kElement, m.Node({1}), nullptr);
    // Children are counted from 1, so ChildCount() + 1 is the place behind the last one.
    top->InsertChildAt(top->ChildCount() + 1, unit);
    return unit;
  }
  std::vector<MkVControl*> views;
};

TEST_F(PositionTest, TheOpenedDocumentStandsOnItsFirstElementWithTheChooser) {
  EXPECT_EQ(editor->GetCurrentUnit(), top);
  EXPECT_EQ(editor->GetCurrentItem(), nullptr) << "an element of a model group holds no caret";
  EXPECT_EQ(editor->GetFocusControl(), editor->GetChooser());
  EXPECT_EQ(editor->GetChooser()->GetView(), top->FindView(editor.get()));
  EXPECT_EQ(context->GetUnit(), top);
  // Only a lower bound is checked, because opening may refresh the menus more than once.
  EXPECT_GE(menus.calls, 1) << "the chooser took the focus";
  EXPECT_EQ(menus.Names(3), "none") << "the chooser's menus have no fourth list";
}

TEST_F(PositionTest, WithoutAnItemTheChooserTakesTheCaret) {
  // Compare SetCurrent(first), which looks for the unit's text item itself. Here the null item is
  // taken as given, so the caret has no text to go to.
  EXPECT_EQ(editor->SetCurrentAt(first, nullptr, -1, nullptr), 1);
  EXPECT_EQ(editor->GetCurrentUnit(), first);
  EXPECT_EQ(editor->GetCurrentItem(), nullptr) << "the unit stood where it was put: no item is looked for";
  EXPECT_EQ(editor->GetFocusControl(), editor->GetChooser());
}

TEST_F(PositionTest, AnItemWithoutATextControlLeavesTheCaretToTheChooser) {
  MkDataDSU* para = NewPara();
  MkDataDSU* item = AppendTextItem(para, "new");
  ViewOf<TextItemView>(item, 0);  // it offers no control
  EXPECT_EQ(editor->SetCurrentAt(para, item, -1, nullptr), 1);
  EXPECT_EQ(editor->GetCurrentUnit(), para);
  EXPECT_EQ(editor->GetCurrentItem(), item);
  EXPECT_EQ(editor->GetFocusControl(), editor->GetChooser());
  // The chooser sits on the element's view, not on the view of the item that is current.
  EXPECT_EQ(editor->GetChooser()->GetView(), para->FindView(editor.get()));
}

TEST_F(PositionTest, AnItemsTextViewTakesTheCaret) {
  EXPECT_EQ(editor->SetCurrent(first), 1);
  EXPECT_EQ(editor->GetCurrentUnit(), first);
  ASSERT_NE(editor->GetCurrentItem(), nullptr);
  EXPECT_EQ(editor->GetCurrentItem()->GetKind(), MkUnitKind::kTextItem);
  // The focus control is asked for its MkEditControl side; the cast gives null for a control that
  // lacks it.
  auto* text = dynamic_cast<MkEditControl*>(editor->GetFocusControl());
  ASSERT_NE(text, nullptr) << "the text's view";
  EXPECT_EQ(text->OwnerModel(), editor->GetCurrentItem());
  EXPECT_EQ(editor->FocusTextLength(), 3) << "one";
}

TEST_F(PositionTest, AnItemsTextControlTakesTheCaretAtTheOffset) {
  MkDataDSU* para = NewPara();
  MkDataDSU* item = AppendTextItem(para, "new");
  TextControl control(item);
  // The view only borrows the control, which goes at the end of the test body while the view lives
  // on until the fixture's destructor.
  ViewOf<TextItemView>(item, 0)->control = &control;
  // Offset 2 lies inside the control's length of 3 and differs from its initial -1, so the check
  // below proves that the offset was passed on.
  EXPECT_EQ(editor->SetCurrentAt(para, item, 2, nullptr), 1);
  EXPECT_EQ(editor->GetCurrentUnit(), para);
  EXPECT_EQ(editor->GetCurrentItem(), item);
  EXPECT_EQ(editor->GetFocusControl(), &control);
  EXPECT_EQ(control.caret, 2);
  EXPECT_EQ(editor->FocusTextLength(), 3);
  EXPECT_EQ(editor->GetChooser()->GetView(), nullptr) << "the chooser left";
}

TEST_F(PositionTest, AnItemGivenAloneMakesItsElementCurrent) {
  MkDataDSU* item = vcast<MkDataDSU>(second->ChildAt(1));
  ASSERT_NE(item, nullptr);
  // SetCurrent accepts an item as well as an element: the parent becomes the current unit and the
  // given item stays the current item.
  EXPECT_EQ(editor->SetCurrent(item), 1);
  EXPECT_EQ(editor->GetCurrentUnit(), second);
  EXPECT_EQ(editor->GetCurrentItem(), item);
}

TEST_F(PositionTest, ANullUnitChangesNothing) {
  EXPECT_EQ(editor->SetCurrent(nullptr), 0);
  EXPECT_EQ(editor->SetCurrentAt(nullptr, nullptr, -1, nullptr), 0);
  EXPECT_EQ(editor->GetCurrentUnit(), top);
}

TEST_F(PositionTest, AControlThatTookTheFocusMakesItsItemsElementCurrent) {
  MkDataDSU* item = vcast<MkDataDSU>(second->ChildAt(1));
  TextControl control(item);
  // The opposite direction to SetCurrentAt: the focus comes first and the position is derived from
  // the control's OwnerModel(). The result is 1 for a change and 0 for a repeat.
  EXPECT_EQ(editor->SetFocusControl(&control), 1);
  EXPECT_EQ(editor->GetCurrentUnit(), second);
  EXPECT_EQ(editor->GetCurrentItem(), item);
  EXPECT_EQ(editor->GetFocusControl(), &control);
  EXPECT_TRUE(editor->IsFocusControl(&control));
  EXPECT_EQ(editor->SetFocusControl(&control), 0) << "the control that has the focus: nothing";
}

TEST_F(PositionTest, AControlWithoutAnItemLeavesNoPosition) {
  TextControl control(nullptr);
  // The focus is accepted although OwnerModel() is null, and the earlier position on the document
  // element is cleared rather than kept.
  EXPECT_EQ(editor->SetFocusControl(&control), 1);
  EXPECT_EQ(editor->GetCurrentUnit(), nullptr);
  EXPECT_EQ(editor->GetCurrentItem(), nullptr);
  EXPECT_EQ(editor->GetFocusControl(), &control);
}

TEST_F(PositionTest, AFocusControlThatWentIsForgotten) {
  MkDataDSU* item = vcast<MkDataDSU>(second->ChildAt(1));
  {
    // The block ends the control's life while it has the focus, so the manager must drop its
    // pointer by then or the calls below would reach a dead object.
    TextControl control(item);
    editor->SetFocusControl(&control);
  }
  EXPECT_EQ(editor->GetFocusControl(), nullptr);
  EXPECT_EQ(editor->FocusTextLength(), 0) << "without a focus control the manager answers 0";
}

TEST_F(PositionTest, AUnitShownOnlyInAnIncludedFileBelongsToItsReference) {
  int includedFile = 0;  // stands for the included file's reference: only its address counts
  const auto key = reinterpret_cast<std::intptr_t>(&includedFile);
  MkDataDSU* para = NewPara();
  // This view's key is the para's only link to the included file, and the manager has to read the
  // reference back from it.
  ViewOf<MkDSUVCtrl>(para, key);
  EXPECT_EQ(editor->GetCurrentFileRef(), nullptr);
  EXPECT_EQ(editor->SetPositionFields(para, nullptr, -1, nullptr), 1);
  EXPECT_EQ(editor->GetCurrentFileRef(), reinterpret_cast<MkFileRef*>(key));
}

TEST_F(PositionTest, TheMenusGetTheFourListsOfTheCurrentUnit) {
  editor->SetCurrent(first);
  // Counted after SetCurrent, which may refresh the menus itself, so that exactly one further call
  // belongs to the command.
  const int calls = menus.calls;
  editor->Machine(MkEditCmd::kTextFocused);
  EXPECT_EQ(menus.calls, calls + 1);
  EXPECT_EQ(menus.Names(0), "para") << "before the para";
  EXPECT_EQ(menus.Names(1), "para") << "after it";
  EXPECT_EQ(menus.Names(2), "none") << "no inclusions";
  EXPECT_EQ(menus.Names(3), "none");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(PositionTest, TheActiveContextMovedElsewhereIsFollowed) {
  context->SetUnit(second, nullptr);
  // This check must come before the queue is drained, because the context's change is only posted
  // to the manager.
  EXPECT_EQ(editor->GetCurrentUnit(), top) << "followed from the queue";
  // Drained until nothing is left, since handling one event can queue another.
  while (veventQueue::Main().Drain() > 0) {
  }
  EXPECT_EQ(editor->GetCurrentUnit(), second);
}

TEST_F(PositionTest, ASuccessfulCommandHandsItsPositionToTheContext) {
  editor->SetCurrent(second);
  // The scripted answer makes the command succeed; a successful result is what hands the position
  // over.
  editor->answers["CreateChild"] = second;
  // Taken after SetCurrent, so only the command's own announcement is counted.
  const std::size_t before = Announcements();
  editor->Machine(MkEditCmd::kCreateChild);
  EXPECT_EQ(context->GetUnit(), second);
  EXPECT_EQ(Announcements(), before + 1);
}

TEST_F(PositionTest, ARefreshGivesTheViewAtLeastItsMargins) {
  editor->Refresh();
  EXPECT_EQ(editor->GetViewSize().width, MkEditMgrVCtrl::kMargin);
  EXPECT_EQ(editor->GetViewSize().height, MkEditMgrVCtrl::kMargin);
}

}  // namespace
