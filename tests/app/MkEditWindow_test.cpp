// Structure edits in the real main window: a pick from the Elements menu puts a new paragraph after
// the one clicked into, Ctrl+Z in the text takes it out and Ctrl+Z again puts it back; Ctrl+Up in
// a text steps out to the element around, and with nothing selected in a paragraph's text Ctrl+X
// cuts the paragraph and Ctrl+V at the end of another pastes it after that one, where only the
// text with the caret keeps its border. The pictures are left in the program's directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkSSMenu.h"
#include "app/MkSSMenuServer.h"
#include "app/MkVAREKApp.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataText.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

// memo (to, p+, sig): to and p #PCDATA, sig EMPTY; one paragraph of text.
bool WriteMemoWithParagraph(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  auto* model = MakeMemoModel({.middle = "p", .middleOccurs = MkOccurrence::kOneOrMore});
  file->SetDTDModel(model);
  MkEddData* top = model->GetTreeRoot();
  auto* root = new MkDataDSU(MkUnitKind::kElement, top, nullptr);
  root->DeleteChildren(0);
  auto child = [&](std::int32_t position, const char* text) {
    auto* unit = new MkDataDSU(MkUnitKind::kElement, vcast<MkEddData>(top->ChildAt(position)), root);
    unit->DeleteChildren(0);
    root->AppendUnit(unit);

    if (!text) {
      unit->AppendNewItem2013();
      return;
    }
    auto* words = new MkDataCompound(nullptr, nullptr, 0);
    words->SetText(std::make_unique<std::string>(text), nullptr, true, false);
    unit->AppendUnit(unit->NewTextItem(MkAdopt<MkDataText, MkEnd::DeleteSelf>(words)));
  };
  child(1, "Ada Lovelace");
  child(2, "The engine weaves algebraic patterns.");
  child(3, nullptr);
  file->SetRootUnit(root);
  const bool saved = file->Save(MkFileCmd::kSave, nullptr, nullptr) == MkSaveResult::Saved;
  file->DestroySelf();
  return saved;
}

class EditWindow : public MemoWindowTest<WriteMemoWithParagraph> {
 protected:
  static MkDataDSU* Root(MkEditMgrVCtrl* edit) {
    auto* top = vcast<MkDSUVCtrl>(edit->GetRootView());
    return top ? top->GetUnit() : nullptr;
  }
  static MkDataDSU* TextUnit(MkEditMgrVCtrl* edit, std::int32_t position) {
    MkDataDSU* root = Root(edit);
    return root ? vcast<MkDataDSU>(root->ChildAt(position)) : nullptr;
  }
  // The text view of the root's child at the position.
  static MkTextVCtrl* TextOf(MkEditMgrVCtrl* edit, std::int32_t position) {
    MkDataDSU* unit = TextUnit(edit, position);
    auto* view = vcast<MkDSUVCtrl>(unit ? unit->FindView(edit) : nullptr);
    auto* item = vcast<MkDataItemVC>(view ? view->SubControlAt(1) : nullptr);
    return vcast<MkTextVCtrl>(item ? item->GetContentView() : nullptr);
  }
  static std::string TextAt(MkEditMgrVCtrl* edit, std::int32_t position) {
    MkDataDSU* unit = TextUnit(edit, position);
    MkDataText* text = unit ? unit->FirstTextData() : nullptr;
    return text && text->GetKitText() ? text->GetKitText()->GetString() : std::string("-");
  }
  // The names of the root's children, in order; one without a view is marked.
  static std::string Tree(MkEditMgrVCtrl* edit) {
    std::string shown;
    MkDataDSU* root = Root(edit);
    for (std::int32_t p = 1; root && p <= root->ChildCount(); ++p) {
      auto* unit = vcast<MkDataDSU>(root->ChildAt(p));
      MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
      MkHandle* name = definition ? definition->GetName() : nullptr;
      shown += (p > 1 ? " " : "") + (name && name->GetText() ? *name->GetText() : std::string("?"));
      if (unit && unit->FindView(edit) == nullptr) shown += "(no view)";
    }
    return shown;
  }
  // A click into the text of the root's child at the position.
  static void FocusText(MkEditMgrVCtrl* edit, std::int32_t position, std::int32_t caret) {
    auto* pane = vcast<vpane>(edit->GetContainer());
    MkTextVCtrl* text = TextOf(edit, position);
    ASSERT_TRUE(pane && text && text->GetChunk()) << position;
    const vrect box = text->GetChunk()->GetBounds();
    vsimulate::Click(*pane, {box.x + 2, box.y + box.height / 2});
    DrainPosted();
    EXPECT_TRUE(text->GetChunk()->IsFocused());
    text->SetCaret(caret);
    DrainPosted();
  }
  void Key(std::uint32_t code) {
    vsimulate::Key(*app->GetMainWindow(), vkeystroke{code, vkey::kControl | vkey::kCommand, ""});
    DrainPosted();
  }
};

TEST_F(EditWindow, AnElementsPickInsertsAndCtrlZTakesItOutAndPutsItBack) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  ASSERT_EQ(Tree(edit), "to p sig");
  // The window system's activation of the main window arrives with its events.
  app->GetMainWindow()->RedrawNow();
  FocusText(edit, 2, 3);
  MkDataDSU* paragraph = TextUnit(edit, 2);
  EXPECT_EQ(edit->GetCurrentUnit(), paragraph) << "the position on the paragraph clicked";

  // The Elements menu offers p before and after the paragraph; the last item puts one after it.
  vmenu* elements = MkSSMenuServer::Instance()->GetElementsMenu()->GetMenu();
  std::string offered;
  for (int i = 0; i < elements->GetItemCount(); ++i) offered += elements->GetItemAt(i)->GetTitle() + ";";
  ASSERT_GE(elements->GetItemCount(), 2) << offered;
  vmenuItem* after = elements->GetItemAt(elements->GetItemCount() - 1);
  ASSERT_EQ(after->GetTitle(), "p") << offered;
  vsimulate::Pick(*after);
  DrainPosted();
  EXPECT_EQ(Tree(edit), "to p p sig");
  MkDataDSU* inserted = TextUnit(edit, 3);
  EXPECT_EQ(edit->GetCurrentUnit(), inserted) << "the position on the new paragraph";
  ASSERT_TRUE(TextOf(edit, 3) && TextOf(edit, 3)->GetChunk());
  EXPECT_GT(TextOf(edit, 3)->GetChunk()->GetBounds().height, 0) << "the new empty paragraph is drawn";
  EXPECT_EQ(TextAt(edit, 2), "The engine weaves algebraic patterns.");
  EXPECT_TRUE(document->HasChangedFiles());
  app->GetMainWindow()->RedrawNow();
  EXPECT_TRUE(app->GetMainWindow()->SavePng(Picture("varek_edit_inserted.png")));

  // Ctrl+Z takes the new paragraph out; Ctrl+Z again puts it back.
  Key('z');
  EXPECT_EQ(Tree(edit), "to p sig");
  EXPECT_EQ(edit->GetCurrentUnit(), paragraph) << "the position back where the insert started";
  EXPECT_TRUE(edit->GetLastRecord()) << "the undo is undone by the next";
  Key('z');
  EXPECT_EQ(Tree(edit), "to p p sig");
  EXPECT_EQ(TextAt(edit, 2), "The engine weaves algebraic patterns.");
  EXPECT_EQ(script.Beeps(), 0);

  // The keys go where the position is: into the paragraph put back.
  vsimulate::Type(*app->GetMainWindow(), "x");
  DrainPosted();
  EXPECT_EQ(TextAt(edit, 3), "x");
  EXPECT_EQ(TextAt(edit, 2), "The engine weaves algebraic patterns.");

  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
  EXPECT_TRUE(app->CloseAll());
}

TEST_F(EditWindow, AParagraphCutFromItsTextIsPastedAfterAnother) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  app->GetMainWindow()->RedrawNow();
  // A second paragraph, picked from the Elements menu after the first and typed into.
  FocusText(edit, 2, 3);
  vmenu* elements = MkSSMenuServer::Instance()->GetElementsMenu()->GetMenu();
  ASSERT_GE(elements->GetItemCount(), 2);
  vsimulate::Pick(*elements->GetItemAt(elements->GetItemCount() - 1));
  DrainPosted();
  vsimulate::Type(*app->GetMainWindow(), "Second.");
  DrainPosted();
  ASSERT_EQ(Tree(edit), "to p p sig");
  ASSERT_EQ(TextAt(edit, 3), "Second.");

  // Command+Up steps out of the text to the element around the paragraph.
  FocusText(edit, 2, 3);
  Key(vkey::kUp);
  EXPECT_EQ(edit->GetCurrentUnit(), Root(edit)) << "the walker stepped out to the memo";

  // With nothing selected in its text, Cut takes the paragraph itself.
  FocusText(edit, 2, 3);
  MkDataDSU* cut = TextUnit(edit, 2);
  Key('x');
  EXPECT_EQ(Tree(edit), "to p sig");
  EXPECT_EQ(TextAt(edit, 2), "Second.");
  EXPECT_NE(TextUnit(edit, 2), cut);

  // Paste at the end of the other paragraph's text puts the cut one after it.
  FocusText(edit, 2, 7);
  Key('v');
  EXPECT_EQ(Tree(edit), "to p p sig");
  EXPECT_EQ(TextAt(edit, 2), "Second.");
  EXPECT_EQ(TextAt(edit, 3), "The engine weaves algebraic patterns.");
  EXPECT_EQ(edit->GetCurrentUnit(), TextUnit(edit, 3)) << "the position on the pasted paragraph";
  EXPECT_EQ(script.Beeps(), 0);
  // Only the text with the caret has its border; the texts clicked before lost theirs.
  for (std::int32_t p = 1; p <= 3; ++p) {
    MkTextVCtrl* text = TextOf(edit, p);
    ASSERT_TRUE(text && text->GetChunk()) << p;
    EXPECT_EQ(text->GetChunk()->HasBorder(), p == 3) << "the text of child " << p;
  }
  app->GetMainWindow()->RedrawNow();
  EXPECT_TRUE(app->GetMainWindow()->SavePng(Picture("varek_edit_pasted.png")));

  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
  EXPECT_TRUE(app->CloseAll());
}

}  // namespace
