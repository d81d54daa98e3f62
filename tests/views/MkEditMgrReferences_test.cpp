// The edit manager's references: where an inserted reference goes (into the text at the caret,
// or beside the current unit's branch), what its record keeps, the re-insert of an undo, the
// pasted reference's own item code, the two-key shortcut's states and the parse request.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkRef.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkPParseData.h"
#include "tests/views/EditMgrTestSupport.h"
#include "views/MkEditCommands.h"
#include "views/MkEditControl.h"

namespace {

// Children are counted from 1, so EditRefChild(unit, 1) is the first.
MkDataDSU* EditRefChild(MkDataDSU* unit, std::int32_t i) { return vcast<MkDataDSU>(unit->ChildAt(i)); }

// A text that holds the caret: it answers its text as its model and the caret it was given.
class RefCaretText : public MkVControl, public MkEditControl {
 public:
  // The caret is fixed at construction and does not follow later changes of the text; a test that
  // needs another caret makes a new control.
  RefCaretText(MkDataDSU* item, std::int32_t caret) : m_item(item), m_caret(caret) { Init(); }
  void SetEditManager(MkEditMgrVCtrl*) override {}
  MkDataDSU* OwnerModel() const override { return m_item; }
  MkSharedData* GetModel() const override { return m_item->FirstTextData(); }
  // Read from the item at each call, so it follows a split or a join. The item must have text
  // data, because the pointer is used unchecked.
  std::int32_t TextLength() const override { return m_item->FirstTextData()->GetLength(); }
  std::int32_t CaretPosition(std::int32_t) const override { return m_caret; }

 private:
  MkDataDSU* m_item;
  std::int32_t m_caret;
};

// A control that holds the caret and is no text (a picture, a reference box).
class NoText : public MkVControl, public MkEditControl {
 public:
  // It answers an owner, so its element still becomes current, but it overrides neither the model
  // nor the text length. With it in focus a reference has no text to go into and lands beside the
  // branch.
  explicit NoText(MkDataDSU* item) : m_item(item) { Init(); }
  void SetEditManager(MkEditMgrVCtrl*) override {}
  MkDataDSU* OwnerModel() const override { return m_item; }

 private:
  MkDataDSU* m_item;
};

// The edit manager with two stand-ins for what this branch does not build: a reference delete
// that keeps a copy and a sibling to put it back beside, and a clipboard store that holds one
// reference.
class UndoableRefs : public MkEditMgrVCtrl {
 public:
  using MkEditMgrVCtrl::MkEditMgrVCtrl;
  MkDataDSU* RemoveReference(std::int32_t) override {
    // The current item comes first; the unit is used only when no item is current.
    auto* item = vcast<MkDataItem>(GetCurrentItem() ? GetCurrentItem() : GetCurrentUnit());
    auto* ref = item ? vcast<MkRef>(item->GetData()) : nullptr;
    auto* parent = item ? vcast<MkDataDSU>(item->GetParent()) : nullptr;
    // Left before anything is changed, so a null answer means that the tree, the position and the
    // pending record are as they were.
    if (!ref || !parent) return nullptr;
    const std::int32_t code = item->GetItemCode();
    // Place and siblings are read before the removal, while the indexes still count the reference.
    // In text, reference, text it stands at 2, with 1 before it and 3 after it.
    const std::int32_t at = parent->IndexOfChild(item);
    // The first child has nothing before it, so index 0 is not asked for.
    auto* before = at > 1 ? vcast<MkDataDSU>(parent->ChildAt(at - 1)) : nullptr;
    auto* after = vcast<MkDataDSU>(parent->ChildAt(at + 1));
    MkEditCommand* record = GetPendingRecord();
    // The sibling before survives the join of the texts around the reference; recorded under
    // its own command, the copy goes back in front of it (1928).
    MkDataDSU* sibling = before ? before : after;
    // Without a record or a sibling no copy is kept, and the reference is still deleted.
    if (record && sibling) {
      // A copy is needed because DeleteTree below ends the item that holds the original.
      record->SetKeptRef(MkAdopt<MkSharedData>(ref->CopyRef()));
      record->SetItemCode(code);
      record->SetPosition(parent, sibling, -1, nullptr);
    }
    // The position moves to the sibling before the removal, so the manager does not stand on an
    // item about to be deleted.
    SetCurrentAt(parent, sibling, -1, nullptr);
    parent->ReturnAllTextPieces();
    parent->RemoveChild(item);
    // The item is unhooked on both sides, from the parent's children and from its own parent
    // pointer, before its tree is deleted.
    item->SetParent(nullptr);
    item->DeleteTree(0);
    // Joined last, when the reference no longer stands between the texts: "o" and "ne" become
    // "one" again.
    parent->JoinAdjacentText();
    return parent;
  }
  // Each paste gets a fresh copy, so the clipboard's reference stays outside the tree and can be
  // pasted again. With an empty clipboard null is passed on, and nothing is inserted.
  MkDataDSU* PasteReference() override { return PasteReferenceCopy(clip ? clip->CopyRef() : nullptr); }
  // Borrowed from the test that sets it, not owned.
  MkRef* clip = nullptr;
};

// The real operations over doc (para 'one', para 'two').
class ReferencesTest : public ::testing::Test {
 protected:
  ReferencesTest() {
    // Events left in the shared queue by an earlier test must not reach this one's manager.
    veventQueue::Main().Drain();
    para = m.Element("para");
    // The document element takes a repeated para, so a para can have others of its kind beside it.
    docElement = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(para)});
    m.Build(docElement);
    data.Init();
    data.SetDTDModel(m.model);
    auto root = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, m.model->GetTreeRoot());
    top = new MkDataDSU(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
    first = top->NewElementChild(m.Node({1}), 0);
    SetFirstText(first, "one");
    second = top->NewElementChild(m.Node({1}), 0);
    SetFirstText(second, "two");
    root->AddTopUnit(top);
    data.SetRootUnit(std::move(root));
    // The export manager and the menu server are global instances and are installed before the
    // edit manager is made and opens the document.
    MkExportMgr::SetInstance(exports.get());
    MkSSMenuServer::SetInstance(&menus);
    editor = MkMake<UndoableRefs>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    // The manager opens the document on this command; the drain below then finishes what the
    // command queued.
    editor->Machine(MkCmd::kParseComplete);
    while (veventQueue::Main().Drain() > 0) {
    }
  }
  ~ReferencesTest() override {
    // The manager goes first, while the document, the context and the menus it was working with
    // still exist. The queue is drained next, before the global instances are cleared.
    editor.reset();
    veventQueue::Main().Drain();
    MkSSMenuServer::SetInstance(nullptr);
    MkExportMgr::SetInstance(nullptr);
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    // Released after the units, which are built over nodes of this model.
    data.SetDTDModel(nullptr);
    EXPECT_EQ(script.Verify(), "");
  }

  // The caret in the first para's text at `caret`.
  void CaretInFirst(std::int32_t caret) {
    // The first child must be a text at this point. An earlier caret text is destroyed by the
    // assignment, and the new one then takes the focus.
    caretText = std::make_unique<RefCaretText>(EditRefChild(first, 1), caret);
    editor->SetFocusControl(caretText.get());
  }
  // A new reference of the class over the test's name.
  MkSharedData* NewRef(bool file) {
    // The caller gets a bare pointer and has to hand it on, either to an insert, which puts it
    // into the tree, or to MkAdopt.
    if (file) return new MkFileRef(&name, 101, nullptr, 0);
    return new MkSHRef(&name, 101, nullptr, 0);
  }
  // The kinds of a unit's children, as text: T text, F file reference, S shorthand, E element.
  static std::string Kinds(MkDataDSU* unit) {
    // One letter for each child in order, so "TFT" is a text split by a file reference. An
    // unexpected kind gives '?', which makes the comparison fail visibly.
    std::string kinds;
    for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) {
      switch (EditRefChild(unit, i)->GetKind()) {
        case MkUnitKind::kTextItem: kinds += 'T'; break;
        case MkUnitKind::kFileRefItem: kinds += 'F'; break;
        case MkUnitKind::kRefItem: kinds += 'S'; break;
        case MkUnitKind::kElement: kinds += 'E'; break;
        default: kinds += '?'; break;
      }
    }
    return kinds;
  }
  static std::string TextOf(MkDataDSU* item) {
    // A missing item or text yields an empty string, so a wrong tree fails the comparison and does
    // not crash the test.
    MkDataText* text = item ? item->FirstTextData() : nullptr;
    auto got = text ? text->GetString() : MkDataText::Text();
    return got ? std::string(*got) : std::string();
  }
  // Runs the command's bracket around the insert, as its table entry does.
  MkDataDSU* Bracketed(std::int32_t command, const std::function<MkDataDSU*()>& insert) {
    // BeginEdit opens a pending record for the insert to fill, and EndEdit turns it into the last
    // record, the one Undo uses.
    editor->BeginEdit(command);
    MkDataDSU* made = insert();
    // Discarded before EndEdit, so a failed insert leaves no record that Undo could act on.
    if (!made) editor->DiscardPendingRecord();
    editor->EndEdit(command);
    return made;
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  UnitModel m;
  MkElement* para = nullptr;
  MkElement* docElement = nullptr;
  MkDataDoc data;
  MkDataDSU* top = nullptr;
  MkDataDSU* first = nullptr;
  MkDataDSU* second = nullptr;
  // Its three letters count in the caret test: written out as "&amp;" the reference is five
  // characters long.
  MkHandle name{"amp"};
  MkOwner<MkExportMgr> exports = MkMake<MkExportMgr>();
  ListMenus menus;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  // Declared after the document and the context because it is made over both.
  MkOwner<UndoableRefs> editor;
  std::unique_ptr<RefCaretText> caretText;
};

TEST_F(ReferencesTest, AReferenceGoesIntoTheTextAtTheCaretOrBesideTheBranch) {
  struct Case {
    const char* what;
    std::int32_t command;
    bool file;
    bool textFocus;
    const char* firstKinds;  // the first para's children afterwards
    const char* topKinds;    // the document element's
    const char* before;      // the first para's first text
  };
  // With the caret at 1 in "one", an insert into the text leaves "o", the reference and "ne",
  // hence "TFT" or "TST". The before and after commands go beside the para even with a text in
  // focus, and then "one" stays whole.
  const Case cases[] = {
      {"file reference at the caret", MkEditCmd::kFrRefInsert, true, true, "TFT", "EE", "o"},
      {"shorthand at the caret", MkEditCmd::kShorthandInsert, false, true, "TST", "EE", "o"},
      {"1944 at the caret", MkEditCmd::kShorthandInsert1944, false, true, "TST", "EE", "o"},
      {"paste at the caret", 1972, true, true, "TFT", "EE", "o"},
      {"1970 never at the caret: before the branch", MkEditCmd::kFrRefInsertBefore, true, true, "T", "FEE", "one"},
      {"1971 after the branch", MkEditCmd::kFrRefInsertAfter, true, true, "T", "EFE", "one"},
      {"no text focus: before the branch", MkEditCmd::kFrRefInsert, true, false, "T", "FEE", "one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fetched again in each round, because the clean-up below joins texts and may leave a
    // different unit as the first child.
    MkDataDSU* firstText = EditRefChild(first, 1);
    // Made in every round, also for the caret cases, since the clean-up needs a control to move
    // the focus to.
    NoText picture(firstText);
    if (c.textFocus)
      CaretInFirst(1);
    else
      editor->SetFocusControl(&picture);
    ASSERT_EQ(editor->GetCurrentUnit(), first);
    // The bare pointer is kept for comparison: the record must name this very object, not a copy.
    MkSharedData* ref = NewRef(c.file);
    // The paste uses two numbers: the edit is bracketed as kPasteReference, while the insert
    // itself is told 1972.
    const std::int32_t bracket = c.command == 1972 ? MkEditCmd::kPasteReference : c.command;
    MkDataDSU* made = Bracketed(bracket, [&] { return editor->InsertReferenceItem(c.command, c.file ? 92 : 96, ref); });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Kinds(first), c.firstKinds);
    EXPECT_EQ(Kinds(top), c.topKinds);
    EXPECT_EQ(TextOf(EditRefChild(first, 1)), c.before);
    MkEditCommand* record = editor->GetLastRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetInsertedRef(), ref);
    EXPECT_EQ(record->GetItemCode(), c.file ? 92 : 96);
    // The reference's owner is the item made for it in the tree, which gives the test the item
    // wherever it was put.
    auto* item = vcast<MkDataDSU>(ref->GetOwner());
    ASSERT_NE(item, nullptr);
    // More than one letter means that the para's text was split, so the reference is a child of
    // the para; otherwise it is a child of the document element.
    if (std::string(c.firstKinds).size() > 1) {
      EXPECT_EQ(record->GetPosUnit(), first);
      EXPECT_EQ(record->GetPosItem(), item) << "Undo deletes the reference where it re-selects";
      EXPECT_EQ(record->GetPosOffset(), -1);
      EXPECT_EQ(TextOf(EditRefChild(first, 3)), "ne");
    } else {
      EXPECT_EQ(record->GetPosUnit(), top);
      EXPECT_EQ(record->GetPosItem(), item);
      EXPECT_EQ(editor->GetCurrentItem(), item);
    }
    // Back as it was for the next case.
    editor->DropLastRecord();
    editor->SetFocusControl(&picture);
    auto* parent = vcast<MkDataDSU>(item->GetParent());
    parent->RemoveChild(item);
    item->SetParent(nullptr);
    item->DeleteTree(0);
    parent->JoinAdjacentText();
    caretText.reset();
    // Puts the position back on the joined text, as the next case expects it.
    editor->SetCurrentAt(first, EditRefChild(first, 1), -1, nullptr);
    EXPECT_EQ(Kinds(first), "T");
    EXPECT_EQ(TextOf(EditRefChild(first, 1)), "one");
    EXPECT_EQ(Kinds(top), "EE");
  }
  // Inserts into text queue the placing of the caret, so that is run off here while the manager
  // still exists.
  while (veventQueue::Main().Drain() > 0) {
  }
}

TEST_F(ReferencesTest, TheCaretIsPlacedBehindTheReferenceItWentInto) {
  CaretInFirst(2);
  MkDataDSU* made = Bracketed(MkEditCmd::kFrRefInsert, [&] { return editor->InsertReferenceItem(MkEditCmd::kFrRefInsert, 92, NewRef(true)); });
  // An insert into text answers the para, not the item made for the reference.
  ASSERT_EQ(made, first);
  struct Placed : MkVControl, MkEditControl {
    Placed(MkDataDSU* item) : item(item) { Init(); }
    void SetEditManager(MkEditMgrVCtrl*) override {}
    MkDataDSU* OwnerModel() const override { return item; }
    // The real first text is only "on" after the split; a length of 40 keeps the expected position
    // 7 inside this control.
    std::int32_t TextLength() const override { return 40; }
    void SelectRange(std::int32_t from, std::int32_t) override { at = from; }
    MkDataDSU* item;
    std::int32_t at = -1;
  } placed(EditRefChild(first, 1));
  // Focused before the queue is drained, because the queued placing goes to the control that has
  // the focus by then.
  editor->SetFocusControl(&placed);
  while (veventQueue::Main().Drain() > 0) {
  }
  // The caret stood at 2, the name has three letters, and '&' and ';' add two, which makes 7.
  EXPECT_EQ(placed.at, 2 + 3 + 2) << "after \"&amp;\"";
  caretText.reset();
}

TEST_F(ReferencesTest, TheReinsertOfAnUndoPutsTheKeptReferenceBackAndAnEmptyRecordFails) {
  // An element given in the item's place becomes the current unit itself, as the first check in
  // the loop confirms.
  editor->SetCurrentAt(top, second, -1, nullptr);
  // A record as a reference delete leaves it: kept copy, item code, position, the inverse set.
  for (std::int32_t command : {MkEditCmd::kReinsertReference, MkEditCmd::kReinsertReferenceAfter}) {
    SCOPED_TRACE(command);
    ASSERT_EQ(editor->GetCurrentUnit(), second);
    // Filled by hand, so the re-insert is tested without running a delete first. It is separate
    // from the pending record that BeginEdit opens for the re-insert itself.
    MkEditCommand record(command, editor.get());
    record.SetKeptRef(MkAdopt(NewRef(false)));
    record.SetItemCode(96);
    editor->BeginEdit(command);
    MkDataDSU* made = editor->ReinsertReference(&record, command);
    editor->EndEdit(command);
    ASSERT_NE(made, nullptr);
    // The kept reference is moved out of the record, not copied, so one record can put it back
    // only once.
    EXPECT_EQ(record.GetKeptRef(), nullptr) << "the tree holds it now";
    // The current unit is the second para: one command puts the reference in front of it, "ESE",
    // the other behind it, "EES".
    EXPECT_EQ(Kinds(top), command == MkEditCmd::kReinsertReference ? "ESE" : "EES");
    EXPECT_EQ(made->GetKind(), MkUnitKind::kRefItem);
    // Dropped and the position moved away before the item goes, since both refer to it.
    editor->DropLastRecord();
    editor->SetCurrentAt(top, second, -1, nullptr);
    top->RemoveChild(made);
    made->SetParent(nullptr);
    made->DeleteTree(0);
  }
  MkEditCommand empty(MkEditCmd::kReinsertReference, editor.get());
  editor->BeginEdit(MkEditCmd::kReinsertReference);
  // Without a kept reference the call discards the pending record itself, so a caller need not do
  // it, and the EndEdit that follows runs with none pending.
  EXPECT_EQ(editor->ReinsertReference(&empty, MkEditCmd::kReinsertReference), nullptr);
  EXPECT_EQ(editor->GetPendingRecord(), nullptr) << "its pending record went";
  editor->EndEdit(MkEditCmd::kReinsertReference);
}

TEST_F(ReferencesTest, APastedReferenceKeepsItsOwnItemCode) {
  for (bool file : {true, false}) {
    SCOPED_TRACE(file ? "file" : "shorthand");
    CaretInFirst(0);
    MkSharedData* ref = NewRef(file);
    // No item code is passed: the paste takes it from the reference's class, 92 for a file
    // reference and 96 for a shorthand.
    MkDataDSU* made = Bracketed(MkEditCmd::kPasteReference, [&] { return editor->PasteReferenceCopy(ref); });
    ASSERT_EQ(made, first) << "in text, at the caret";
    auto* item = vcast<MkDataItem>(ref->GetOwner());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemCode(), file ? 92 : 96);
    EXPECT_EQ(item->GetKind(), file ? MkUnitKind::kFileRefItem : MkUnitKind::kRefItem);
    EXPECT_EQ(editor->GetLastRecord()->GetItemCode(), file ? 92 : 96);
    caretText.reset();
    editor->DropLastRecord();
    // Taken out of the para directly, not by Undo, so each round starts from an unsplit text.
    first->RemoveChild(item);
    item->SetParent(nullptr);
    item->DeleteTree(0);
    first->JoinAdjacentText();
    editor->SetCurrentAt(first, EditRefChild(first, 1), -1, nullptr);
  }
  editor->BeginEdit(MkEditCmd::kPasteReference);
  // A null reference is answered with null, and the pending record is gone before EndEdit.
  EXPECT_EQ(editor->PasteReferenceCopy(nullptr), nullptr);
  EXPECT_EQ(editor->GetPendingRecord(), nullptr);
  editor->EndEdit(MkEditCmd::kPasteReference);
  while (veventQueue::Main().Drain() > 0) {
  }
}

TEST_F(ReferencesTest, TheTwoKeyShortcutMovesThroughItsStates) {
  using E = MkEditMgrVCtrl;
  EXPECT_EQ(editor->GetEntityKeyState(), E::kEntityKeyIdle);
  EXPECT_EQ(editor->AdvanceEntityKey(), 0) << "no first key held";
  // A refused key answers 0 and leaves the state idle, so no second key is waited for.
  EXPECT_EQ(editor->StartEntityKey(0x01), 0) << "a key without a key code";
  EXPECT_EQ(editor->GetEntityKeyState(), E::kEntityKeyIdle);
  EXPECT_EQ(editor->StartEntityKey('e'), 1);
  EXPECT_EQ(editor->GetEntityKeyState(), E::kEntityKeyHeld);
  EXPECT_EQ(editor->GetEntityFirstKey(), 'e');
  EXPECT_EQ(editor->OfferKitCommand(MkEditCmd::kCompleteEntityKey), 1) << "held: the second key is the manager's";
  // Each advance goes one step, from held to done and from done to idle, and the last step also
  // clears the first key. From idle there is nothing to advance, as the 0 above shows.
  EXPECT_EQ(editor->AdvanceEntityKey(), 1);
  EXPECT_EQ(editor->GetEntityKeyState(), E::kEntityKeyDone);
  EXPECT_EQ(editor->AdvanceEntityKey(), 1);
  EXPECT_EQ(editor->GetEntityKeyState(), E::kEntityKeyIdle);
  EXPECT_EQ(editor->GetEntityFirstKey(), 0);
  // The manager claims the completing command only while a first key is held; back in idle it lets
  // the command pass.
  EXPECT_EQ(editor->OfferKitCommand(MkEditCmd::kCompleteEntityKey), 0);
  EXPECT_EQ(editor->StartEntityKey('e'), 1);
  // A failed lookup does not end the shortcut, so the first key stays held until it is advanced or
  // cleared.
  EXPECT_EQ(editor->CompleteEntityKey('\''), 0) << "no document, no entity: the state stays";
  EXPECT_EQ(editor->GetEntityKeyState(), E::kEntityKeyHeld);
  // Zero is not refused like 0x01: it counts as a request to clear and answers 1.
  EXPECT_EQ(editor->StartEntityKey(0), 1) << "a zero key clears the first key";
  EXPECT_EQ(editor->GetEntityFirstKey(), 0);
}

TEST_F(ReferencesTest, TheParseRequestFollowsTheParentsContent) {
  // In text: mode 800 and the parent's definition.
  MkOwner<MkPParseData> inText = editor->MakeParseRequest(EditRefChild(first, 1));
  ASSERT_NE(inText, nullptr);
  EXPECT_EQ(inText->GetSecondValue(), 800);
  EXPECT_EQ(inText->GetTarget(), first->GetDefinition());
  // Among elements: the definition after the unit, 802 while the parent has one of it.
  MkOwner<MkPParseData> among = editor->MakeParseRequest(first);
  ASSERT_NE(among, nullptr);
  // The expected definition is asked of the parent, so the test does not depend on how the content
  // model is laid out.
  EXPECT_EQ(among->GetTarget(), top->DefinitionAfter(first));
  EXPECT_EQ(among->GetSecondValue(), 802);
  EXPECT_EQ(editor->MakeParseRequest(nullptr), nullptr);
}

TEST_F(ReferencesTest, EveryRecordedReferenceCommandIsUndoneAndRedone) {
  // Lives for the whole test and serves both paste cases, because each paste inserts a copy.
  MkFileRef clipped(&name, 101, nullptr, 0);
  editor->clip = &clipped;
  struct Case {
    std::int32_t command;
    bool file;
    bool textFocus;
  };
  const Case cases[] = {
      {MkEditCmd::kFrRefInsert, true, true},        {MkEditCmd::kShorthandInsert, false, true},
      {MkEditCmd::kShorthandInsert1944, false, true}, {MkEditCmd::kFrRefInsertBefore, true, false},
      {MkEditCmd::kFrRefInsertAfter, true, false},  {MkEditCmd::kPasteReference, true, true},
      {MkEditCmd::kPasteReference, true, false},
  };
  auto refs = [this] {
    // Counts references in the document element and in the first para together, so the same check
    // serves inserts into text and beside it.
    std::string all = Kinds(top) + Kinds(first);
    return static_cast<int>(std::count(all.begin(), all.end(), 'F') + std::count(all.begin(), all.end(), 'S'));
  };
  auto words = [&] {
    std::string joined;
    // Joins the pieces of the para's text in order, so "o" and "ne" around a reference still read
    // "one".
    for (std::int32_t i = 1; i <= first->ChildCount(); ++i) joined += TextOf(EditRefChild(first, i));
    return joined;
  };
  auto settle = [] {
    while (veventQueue::Main().Drain() > 0) {
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << (c.textFocus ? " in text" : " beside"));
    NoText picture(EditRefChild(first, 1));
    if (c.textFocus)
      CaretInFirst(1);
    else
      editor->SetFocusControl(&picture);
    if (c.command == MkEditCmd::kPasteReference) {
      // Paste runs as a whole command, which brings its own bracket and reaches the PasteReference
      // override above; the other inserts are called directly and get their bracket here.
      editor->Machine(c.command);
    } else {
      Bracketed(c.command, [&] { return editor->InsertReferenceItem(c.command, c.file ? 92 : 96, NewRef(c.file)); });
    }
    settle();
    ASSERT_EQ(refs(), 1);
    MkEditCommand* record = editor->GetLastRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCommandId(), c.command);
    EXPECT_EQ(MkEditCommand::InverseOf(c.command), MkEditCmd::kDeleteReference);
    // The caret text goes before Undo, which then has to work from the recorded position and not
    // from the focus.
    caretText.reset();
    // Undo: the reference goes; its delete is recorded with the copy it keeps.
    editor->Machine(MkEditCmd::kUndo);
    settle();
    EXPECT_EQ(refs(), 0);
    EXPECT_EQ(words(), "one");
    ASSERT_NE(editor->GetLastRecord(), nullptr);
    // Undo leaves a record of its own, that of the delete, and this is what lets the next Undo
    // work as a redo.
    EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), MkEditCmd::kDeleteReference);
    // Undo again: the kept copy goes back before the sibling the delete named, as its own class.
    editor->Machine(MkEditCmd::kUndo);
    settle();
    EXPECT_EQ(refs(), 1);
    EXPECT_EQ(words(), "one");
    ASSERT_NE(editor->GetLastRecord(), nullptr);
    // The copy goes in front of the recorded sibling. After an insert at caret 1 that sibling is
    // the joined "one", so the para then reads reference, text; the checks above count references
    // and letters and do not fix this order.
    EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), MkEditCmd::kReinsertReference);
    auto* back = vcast<MkDataItem>(editor->GetLastRecord()->GetInsertedRef()->GetOwner());
    ASSERT_NE(back, nullptr);
    // The item code went from the deleted item through the delete's record to the new item, so a
    // file reference comes back as one.
    EXPECT_EQ(back->GetItemCode(), c.file ? 92 : 96);
    // Clear away for the next case.
    editor->Machine(MkEditCmd::kUndo);
    settle();
    // A third Undo removes the reference again, which shows that the re-insert is recorded and
    // undoable too.
    EXPECT_EQ(refs(), 0);
    editor->DropLastRecord();
    editor->SetCurrentAt(first, EditRefChild(first, 1), -1, nullptr);
    settle();
  }
  // After all the cases the tree has its first shape again, so no round left a reference or a
  // split text behind.
  EXPECT_EQ(Kinds(top), "EE");
  EXPECT_EQ(Kinds(first), "T");
  // A beep would mean that one of the commands was turned down on the way.
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(ReferencesTest, NoEntityOfTheNameInsertsNothing) {
  MkHandle unknown("nothing");
  // The name is looked up before anything is inserted. No edit is opened here, so the calls must
  // also manage without a pending record.
  EXPECT_EQ(editor->InsertFileReference(MkEditCmd::kFrRefInsert, &unknown), nullptr);
  EXPECT_EQ(editor->InsertShorthandReference(MkEditCmd::kShorthandInsert, &unknown), nullptr);
  EXPECT_EQ(Kinds(top), "EE");
}

}  // namespace
