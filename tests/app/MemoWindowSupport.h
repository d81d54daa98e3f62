// Window tests over a memo: the memo is written into a folder of the test's by the writer given,
// the application is started with its main window open, and every question is scripted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dtd/MkEddData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataItem.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

// memo (to, body, sig): to and body #PCDATA, sig EMPTY; each with its text or its mark.
inline bool WriteMemoWithTexts(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  auto* model = MakeMemoModel();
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

template <bool (*WriteTheMemo)(const std::string&)>
class MemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    ASSERT_TRUE(WriteTheMemo(memo));
    app->GetMainWindow()->Open();
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }
  static std::string Picture(const char* name) { return vfs::ProgramDirectory() + "/" + name; }

  TempFolder folder;
  std::string memo;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

// The memo whose units hold texts.
using MemoWithTextsWindow = MemoWindowTest<WriteMemoWithTexts>;
