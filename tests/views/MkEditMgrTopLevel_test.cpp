// The edit manager's operations on the document as a whole: the top level set (asked first),
// refused, undone and reset; the root read again; the step out of a file; the checks of ID
// references and entity attributes.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/MkMachineData.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/ports/MkUnitKinds.h"
#include "tests/views/EditMgrDocumentTestSupport.h"
#include "views/MkEditCommands.h"

namespace {

// Drives the edit manager through its Machine commands over one small document, then compares the
// spelled tree, the root unit and its view, the caret, the last record and the number of beeps.
// The units and the editor come from the base fixture and are shared by the steps of a test, so a
// second command works on what the first one left. An answer or a message has to be scripted
// before the command that raises it. Where a command gets as far as changing the tree's top level,
// Drain comes before the results are read.
class TopLevelTest : public DocumentEditTest {
 protected:
  // Paths given to At count from 1 beneath the inner doc. At({1, 2}) is para('one two'), At({1, 4,
  // 2}) is the para inside the sub, and At({2, 2}) is beta's para.
  const std::string kWhole =
      "doc(doc(sec(title('Alpha') para('one two') para('two') sub(title('Inner') para('four two'))) "
      "sec(title('Beta') para('three two'))))";
  // The caret in alpha's first para; the top level set, both questions answered.
  void SetAtFirstPara(bool yes, bool join = false) {
    editor->SetCurrent(At({1, 2}));
    script.ExpectYesNo("", yes);
    // The second question comes only after a yes to the first, so scripting it after a no would
    // leave an answer that nothing asks for.
    if (yes) script.ExpectYesNo("", join);
    editor->Machine(MkEditCmd::kSetTopLevel);
    Drain();
  }
};

TEST_F(TopLevelTest, TheDocumentIsSpelledAsBuilt) {
  // The tree the other tests compare with.
  EXPECT_EQ(Tree(), kWhole);
  // The document's element is current at the start. It is also where the rebuild and reselect
  // commands bring the caret back to.
  EXPECT_EQ(editor->GetCurrentUnit(), top);
}

TEST_F(TopLevelTest, SetTopLevelAsksFirstThenMakesTheEnclosingElementTheRoot) {
  // The pointer is fetched before the command, because the path is counted in the whole document
  // and the root is about to change. Comparing it afterwards shows that the live para itself
  // stayed in the tree and was not replaced by a copy.
  MkDataDSU* firstPara = At({1, 2});
  SetAtFirstPara(true);
  MkDataDSU* root = editor->GetRootUnit();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), MkUnitKind::kPartialRoot);
  // The editor and the document data each hand out a root, and both must name the same unit after
  // the change.
  EXPECT_EQ(root, data.GetRootUnit());
  EXPECT_EQ(Tree(), "sec(title('Alpha') para('one two') para('two') sub(title('Inner') para('four two')))");
  EXPECT_EQ(editor->GetCurrentUnit(), firstPara) << "the position stays where it was";
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), MkEditCmd::kSetTopLevel);
  // The record points to the live para, not to its counterpart in the kept copy.
  EXPECT_EQ(editor->GetLastRecord()->GetPosUnit(), firstPara);
  ASSERT_NE(editor->GetLastRecord()->GetKeptUnit(), nullptr);
  EXPECT_EQ(Spell(editor->GetLastRecord()->GetKeptUnit()), kWhole) << "a copy of the whole document is kept";
  EXPECT_NE(editor->GetRootView(), nullptr);
  EXPECT_EQ(editor->GetRootView()->GetModel(), root);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TopLevelTest, TheSecondQuestionRemovesTheEmptyUnitsAroundThePosition) {
  SetAtFirstPara(true, true);
  // The second yes shows in the kind of the new root: kJoinedContainer here, where a no to the
  // same question gives kPartialRoot.
  EXPECT_EQ(editor->GetRootUnit()->GetKind(), MkUnitKind::kJoinedContainer);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TopLevelTest, NoChangesNothingAndTheRecordInForceStays) {
  // A first, accepted change gives the refused one something to disturb: a partial root, a record
  // and a view that must all survive it.
  SetAtFirstPara(true);
  const std::string before = Tree();
  // Root, record and view are compared as pointers, since a rebuilt tree could be spelled exactly
  // like the old one.
  MkDataDSU* root = editor->GetRootUnit();
  MkEditCommand* record = editor->GetLastRecord();
  MkVControl* view = editor->GetRootView();
  // The inner section's para: its section is not the root, so the question comes.
  MkDataDSU* innerPara = vcast<MkDataDSU>(inner->ChildAt(2));
  editor->SetCurrent(innerPara);
  script.ExpectYesNo("", false);
  editor->Machine(MkEditCmd::kSetTopLevel);
  Drain();
  EXPECT_EQ(Tree(), before);
  EXPECT_EQ(editor->GetRootUnit(), root) << "the same tree, not a copy";
  EXPECT_EQ(editor->GetRootView(), view) << "the views stay";
  EXPECT_EQ(editor->GetLastRecord(), record) << "the record in force stays";
  EXPECT_EQ(editor->GetCurrentUnit(), innerPara);
  // The one beep belongs to the refusal; the accepted change before it is silent.
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(TopLevelTest, TheDocumentsElementCannotBecomeTheTopLevelAndNothingIsSaid) {
  // No answer is scripted, because the command is turned down before it asks. One beep is the
  // whole reaction, and no record is made.
  editor->SetCurrent(top);
  editor->Machine(MkEditCmd::kSetTopLevel);
  EXPECT_EQ(Tree(), kWhole);
  EXPECT_EQ(editor->GetLastRecord(), nullptr);
  EXPECT_TRUE(script.Messages().empty());
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(TopLevelTest, UndoPutsTheWholeDocumentBackAndASecondUndoOnlyReselects) {
  SetAtFirstPara(true);
  editor->Machine(MkEditCmd::kUndo);
  Drain();
  MkDataDSU* root = editor->GetRootUnit();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), MkUnitKind::kDocumentRoot);
  EXPECT_EQ(root, data.GetRootUnit());
  EXPECT_EQ(Tree(), kWhole);
  EXPECT_EQ(editor->GetCurrentUnit(), editor->FirstElementOfRoot()) << "the caret on the first element";
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  // Undo leaves a record of its own kind in force. The second undo therefore meets
  // kRestoreTopLevel instead of kSetTopLevel and has no tree to bring back.
  EXPECT_EQ(editor->GetLastRecord()->GetCommandId(), MkEditCmd::kRestoreTopLevel);
  EXPECT_EQ(editor->GetRootView()->GetModel(), root);

  editor->Machine(MkEditCmd::kUndo);
  Drain();
  EXPECT_EQ(Tree(), kWhole);
  // The same pointer as before shows that the second undo did not exchange the root for another
  // equal tree.
  EXPECT_EQ(editor->GetRootUnit(), root);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TopLevelTest, ResetWrapsTheTopLevelBackIntoTheDocumentAndDropsTheRecord) {
  // With the whole document already on top, the reset answers with a message and leaves the tree
  // alone.
  script.ExpectMessage();
  editor->Machine(MkEditCmd::kResetTopLevel);
  ASSERT_EQ(script.Messages().size(), 1U) << "the document is the top level already";
  EXPECT_EQ(Tree(), kWhole);

  SetAtFirstPara(true);
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  editor->Machine(MkEditCmd::kResetTopLevel);
  Drain();
  MkDataDSU* root = editor->GetRootUnit();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), MkUnitKind::kDocumentRoot);
  EXPECT_EQ(root, data.GetRootUnit());
  // Beta's section is missing on purpose: the reset puts a new document around the partial root as
  // it stands, while undo brings back the whole kept copy.
  EXPECT_EQ(Tree(),
            "doc(doc(sec(title('Alpha') para('one two') para('two') sub(title('Inner') para('four two')))))");
  EXPECT_EQ(editor->GetLastRecord(), nullptr) << "it named the root that went";
  EXPECT_EQ(editor->GetCurrentUnit(), root->FindChildOfKind(MkUnitKind::kElement));
  EXPECT_EQ(editor->GetRootView()->GetModel(), root);
  // The count still stands at the one message of the first reset, so the one that did the work was
  // silent.
  EXPECT_EQ(script.Messages().size(), 1U);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TopLevelTest, RebuildingTheRootSelectsItsFirstElement) {
  for (std::int32_t command : {MkEditCmd::kRebuildRoot, MkEditCmd::kReselectRoot}) {
    // The caret starts in beta's para on each round, so a command that left it there would be
    // noticed.
    editor->SetCurrent(At({2, 2}));
    editor->Machine(command);
    EXPECT_EQ(editor->GetCurrentUnit(), top) << command;
    EXPECT_EQ(editor->GetRootView()->GetModel(), data.GetRootUnit()) << command;
  }
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TopLevelTest, SteppingOutOfTheDocumentsOwnFileFails) {
  // This para lies in the document's own file, so there is no outer file to step to. The caret
  // stays and the failure is one beep.
  editor->SetCurrent(At({1, 2}));
  editor->Machine(MkEditCmd::kStepOutOfFile);
  EXPECT_EQ(editor->GetCurrentUnit(), At({1, 2}));
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(TopLevelTest, TheChecksFindTheFirstBadIdReferenceThenTheFirstBadEntity) {
  struct Case {
    const char* name;
    const char* alphaRef;
    const char* paraEntity;
    // The unit made current: 0 none, 1 alpha, 2 beta's para.
    int expected;
    // The value the message must name, or null when the document passes and no message is due.
    const char* reported;
  };
  const Case cases[] = {
      {"clean", "b1", "logo", 0, nullptr},
      {"an ID reference to no ID", "nowhere", "logo", 1, "nowhere"},
      {"an entity that is none", "b1", "nope", 2, "nope"},
      {"the ID reference first", "nowhere", "nope", 1, "nowhere"},
  };
  // Everything outside the table is made valid first: b1 is beta's ID, and each para names logo. A
  // case can then fail only through alpha's reference or the entity of beta's para.
  Set(beta, kSecId, "b1");
  Set(beta, kSecRef, "b1");
  Set(At({1, 2}), kParaEnt, "logo");
  Set(At({1, 3}), kParaEnt, "logo");
  Set(At({1, 4, 2}), kParaEnt, "logo");
  for (const Case& c : cases) {
    Set(alpha, kSecRef, c.alphaRef);
    Set(At({2, 2}), kParaEnt, c.paraEntity);
    // The caret starts on a unit that no case reports, so a move to alpha or to beta's para is
    // visible.
    editor->SetCurrent(At({1, 3}));
    // Messages pile up over the cases, so the passing case compares with the count taken just
    // before its command instead of with zero.
    const std::size_t messages = script.Messages().size();
    if (c.expected) script.ExpectMessage(c.reported);
    editor->Machine(MkEditCmd::kValidateAttributes);
    if (!c.expected) {
      EXPECT_EQ(script.Messages().size(), messages) << c.name;
      EXPECT_EQ(editor->GetCurrentUnit(), At({1, 3})) << c.name << ": the position stays";
      continue;
    }
    // The check stops on the unit at fault and makes it current. With both values bad, as in the
    // last case, alpha is chosen and only "nowhere" is reported.
    EXPECT_EQ(editor->GetCurrentUnit(), c.expected == 1 ? alpha : At({2, 2})) << c.name;
  }
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TopLevelTest, TheGenerationOfEverySGMLKindChecksTheDocumentFirst) {
  auto files = MkMake<MkFileManager>();
  // The instance is set by hand and points into this test's own object, so it is set back to null
  // at the end, before files is freed.
  MkFileManager::SetInstance(files.get());
  struct Case {
    const char* name;
    std::int32_t command;
    const char* alphaRef;
    bool runs;
  };
  const Case cases[] = {
      {"every SGML kind, a bad ID reference", MkFileManager::kCmdGenerateSGMLAll, "nowhere", false},
      {"every SGML kind, a clean document", MkFileManager::kCmdGenerateSGMLAll, "b1", true},
      {"SGML alone is not checked", MkFileManager::kCmdRunGeneration, "nowhere", true},
  };
  Set(beta, kSecId, "b1");
  Set(beta, kSecRef, "b1");
  Set(At({1, 2}), kParaEnt, "logo");
  Set(At({1, 3}), kParaEnt, "logo");
  Set(At({1, 4, 2}), kParaEnt, "logo");
  Set(At({2, 2}), kParaEnt, "logo");
  for (const Case& c : cases) {
    Set(alpha, kSecRef, c.alphaRef);
    // The request only notes which generation is wanted and leaves it pending. The editor's
    // kCmdRunWhenReady below decides whether it goes ahead.
    files->Machine(MkFileManager::kCmdGenerationRequest, MkMake<MkMachineData>(c.command));
    ASSERT_TRUE(files->IsGenerationPending()) << c.name;
    editor->SetCurrent(At({2, 2}));
    if (!c.runs) script.ExpectMessage("nowhere");
    editor->Machine(MkFileManager::kCmdRunWhenReady);
    Drain();
    // A generation stopped by the check stays pending, and one that ran is no longer so. The first
    // case leaves its request standing, and the second case gives its own on top of it.
    EXPECT_EQ(files->IsGenerationPending(), !c.runs) << c.name;
    EXPECT_EQ(editor->GetCurrentUnit(), c.runs ? At({2, 2}) : alpha) << c.name;
  }
  MkFileManager::SetInstance(nullptr);
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
