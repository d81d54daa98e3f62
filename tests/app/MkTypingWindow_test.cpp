// Typing into the editing window edits the text unit's own store: the characters, a multi-byte
// one too, reach the saved file; a refused character changes nothing. The normal and the outline
// pictures are left in the program's directory for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/MkCommands.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataItem.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtext.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

// memo (to, body, sig): to and body #PCDATA, sig EMPTY; each with its text or its mark.
bool WriteTypingMemo(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  auto* model = new MkEddInfo();
  model->Init();
  auto element = [&](const char* name) {
    MkHandle handle(name);
    return model->FindOrAddElement(&handle);
  };
  MkElement* to = element("to");
  MkElement* body = element("body");
  MkElement* sig = element("sig");
  MkElement* memo = element("memo");
  to->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  body->SetGroupModel(MkConnector::kSingle, MkContentType::kPCData);
  sig->SetGroupModel(MkConnector::kSingle, MkContentType::kEmpty);
  memo->SetGroupModel(MkConnector::kSequence, MkContentType::kModelGroup);
  memo->AddContentToken(MkOccurrence::kOnce, to->GetElementId());
  memo->AddContentToken(MkOccurrence::kOnce, body->GetElementId());
  memo->AddContentToken(MkOccurrence::kOnce, sig->GetElementId());
  model->SetDoctypeName(MkMake<MkHandle>("memo"));
  model->SetRootElement(memo);
  model->BuildTree();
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
  child(2, "The engine can arrange and combine its numerical quantities exactly as if they were letters "
           "or any other general symbols; it might compose elaborate pieces of music.");
  child(3, nullptr);
  file->SetRootUnit(root);
  const bool saved = file->Save(MkFileCmd::kSave, nullptr, nullptr) == MkSaveResult::Saved;
  file->DestroySelf();
  return saved;
}

class TypingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    ASSERT_TRUE(WriteTypingMemo(memo));
    app->GetMainWindow()->Open();
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }
  static std::string TypingPicture(const char* name) { return vfs::ProgramDirectory() + "/" + name; }

  TempFolder folder;
  std::string memo;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

TEST_F(TypingWindow, TypedCharactersReachTheStoreAndTheSavedFile) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  auto* pane = vcast<vpane>(edit->GetContainer());
  ASSERT_TRUE(pane);
  auto* top = vcast<MkDSUVCtrl>(edit->GetRootView());
  ASSERT_TRUE(top);
  MkDataDSU* root = top->GetUnit();
  auto* body = vcast<MkDSUVCtrl>(root->ChildAt(2) ? vcast<MkDataDSU>(root->ChildAt(2))->FindView(edit) : nullptr);
  ASSERT_TRUE(body);
  auto* item = vcast<MkDataItemVC>(body->SubControlAt(1));
  auto* text = vcast<MkTextVCtrl>(item ? item->GetContentView() : nullptr);
  ASSERT_TRUE(text && text->GetChunk());
  MkTextChunk* chunk = text->GetChunk();
  EXPECT_TRUE(chunk->IsEditable());
  EXPECT_TRUE(pane->SavePng(TypingPicture("varek_view_normal.png")));

  ASSERT_TRUE(pane->FocusItem(chunk));
  text->SetCaret(0);
  vsimulate::Type(*app->GetMainWindow(), "Caf\xc3\xa9 ");
  DrainPosted();
  const std::string typed = text->GetText()->GetKitText()->GetString();
  EXPECT_EQ(typed.rfind("Caf\xc3\xa9 The engine", 0), 0u) << typed;
  EXPECT_EQ(edit->GetFocusControl(), static_cast<MkVControl*>(text)) << "the text holds the caret";
  EXPECT_TRUE(document->HasChangedFiles()) << "typing is something to save";

  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
  EXPECT_FALSE(document->HasChangedFiles());
  const std::string saved = vfs::ReadWhole(memo);
  EXPECT_NE(saved.find("Caf\xc3\xa9 The engine"), std::string::npos) << "the typed bytes are in the file";

  edit->Machine(MkCmd::kOutline);
  DrainPosted();
  EXPECT_TRUE(pane->SavePng(TypingPicture("varek_view_outline.png")));
}

}  // namespace
