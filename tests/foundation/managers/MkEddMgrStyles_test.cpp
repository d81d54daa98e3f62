// The element-definition manager's style side: the document's style match table found or made
// at connecting, the pairs of deleted styles dropped with the message, the elements' own
// styles, the orientation kept in the table, and the style commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkEddCommands.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {

using MkContentType::kModelGroup;

class EddStylesController : public MkManager, public MkDocumentServices {
 public:
  EddStylesController() : syntaxMgr(nullptr, &syntax, nullptr) { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  MkEntityListMgr* GetEntityListMgr() override { return nullptr; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return &syntaxMgr; }
  std::vector<std::int32_t> commands;
  MkDocSyntaxXML syntax{0};
  MkDocSyntaxMgrXML syntaxMgr;
};

// The output manager a style manager would make: it notes its commands.
class EddStylesOutput : public MkManager {
 public:
  EddStylesOutput() { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override { commands->push_back(command); }
  std::vector<std::int32_t>* commands = nullptr;
};

// A style dialog's control as a style manager would make it: a client of its match data under
// its kind, noting what reaches it.
class EddStylesDialogControl : public MkVControl {
 public:
  EddStylesDialogControl(std::vector<std::string>* log, MkSharedData* data, MkVControl* parent, std::int32_t kind)
      : m_log(log), m_kind(kind) {
    Init();
    Attach(parent ? parent->GetId() : nullptr, 0, data, nullptr, nullptr, nullptr, kind);
    ++live;
  }
  ~EddStylesDialogControl() override { --live; }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { Note(std::to_string(command)); }
  void SetTitle(MkHandle* title) override { Note(title && title->GetText() ? *title->GetText() : "no title"); }
  void ModelDeleted(MkSharedData* model) override {
    Note("model gone");
    MkVControl::ModelDeleted(model);
  }
  static inline int live = 0;

 private:
  void Note(const std::string& what) { m_log->push_back(std::to_string(m_kind) + ":" + what); }
  std::vector<std::string>* m_log;
  std::int32_t m_kind;
};

// Two styles, 30 and 31; the styles are stand-ins the manager only hands on.
class EddStylesQueries : public MkStyleQueries {
 public:
  EddStylesQueries() {
    index = MkMake<MkIList>();
    index->AddNameNumberObject(std::make_unique<std::string>("Body"), 30, nullptr);
    index->AddNameNumberObject(std::make_unique<std::string>("Head"), 31, nullptr);
    Install(this);
  }
  ~EddStylesQueries() override { Remove(this); }
  MkIList* StyleIndex() override { return index.get(); }
  MkStyle* StyleWithId(std::int32_t id) override {
    return index->HasNumber(id) ? reinterpret_cast<MkStyle*>(&stand_ins[id - 30]) : nullptr;
  }
  std::int32_t CurrentKindId() override { return 102; }
  MkSharedData* NewElementMatchData(MkIList*) override { return MkMake<MkSharedData>().release(); }
  MkVControl* NewElementMatchControl(MkSharedData* data, MkVControl* parent) override {
    return MkMake<EddStylesDialogControl>(&controls, data, parent, 13).release();  // the caller owns it
  }
  MkVControl* NewLocalStyleControl(MkSharedData* table, MkVControl* parent) override {
    return MkMake<EddStylesDialogControl>(&controls, table, parent, 27).release();  // the caller owns it
  }
  MkManager* NewDocumentStyleMgr(MkSharedData* table, MkManager*, MkEddInfo*) override {
    made = vcast<MkStyleMatchTable>(table);
    auto* output = new EddStylesOutput;
    output->commands = &outputs;
    return output;
  }
  MkOwner<MkIList> index;
  char stand_ins[2] = {};
  MkStyleMatchTable* made = nullptr;
  std::vector<std::int32_t> outputs;
  std::vector<std::string> controls;
};

struct EddStylesDoc : MkDataDoc {
  EddStylesDoc() { Init(); }
};

class EddMgrStylesTest : public ::testing::Test {
 protected:
  EddMgrStylesTest() {
    veventQueue::Main().Drain();
    title = m.Element("title");
    doc = m.Element("doc", kModelGroup, MkConnector::kSequence, {{title}});
    data.SetDTDModel(m.model);
    m.Build(doc);
  }
  ~EddMgrStylesTest() override {
    if (manager) manager->Dispose(0);
    veventQueue::Main().Drain();
  }
  MkEddMgr* Connect() {
    manager = new MkEddMgr(&controller, 0x5eed, &data);
    manager->Machine(MkEddCmd::kParseComplete);
    return manager;
  }
  MkStyle* Style(std::int32_t id) { return styles.StyleWithId(id); }

  EddStylesQueries styles;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  EddStylesController controller;
  UnitModel m;
  MkElement* title;
  MkElement* doc;
  EddStylesDoc data;
  MkEddMgr* manager = nullptr;
};

TEST_F(EddMgrStylesTest, ADocumentWithoutATableGetsANewOneAndTheOutput) {
  Connect();
  auto* table = vcast<MkStyleMatchTable>(data.GetStyleMatchTable());
  ASSERT_TRUE(table);
  EXPECT_EQ(manager->GetStyleMatchTable(), table);
  EXPECT_EQ(styles.made, table);
  EXPECT_EQ(table->GetOrientationFlag(), 1);
  EXPECT_FALSE(data.IsChanged()) << "a new table is nothing to save";
  EXPECT_EQ(table->ClientForKind(MkEddMgr::kControlKind), manager);
  EXPECT_EQ(table->SecondList(), styles.index.get());
  EXPECT_EQ(manager->GetFlip(), 1);
  EXPECT_EQ(manager->StyleForElement(doc->GetElementId()), nullptr);
  EXPECT_EQ(manager->CurrentMatchElementId(), MkEddMgr::kNoElement);
  // The flip is the table's and is saved with it.
  manager->Machine(MkEddCmd::kFlip);
  EXPECT_EQ(table->GetOrientationFlag(), 0);
  EXPECT_EQ(manager->GetFlip(), 0);
  EXPECT_TRUE(data.IsChanged());
  // The output commands reach the document style manager, nothing else.
  manager->Machine(MkEddCmd::kOutputCSS);
  manager->Machine(MkEddCmd::kOutputVarek);
  EXPECT_EQ(styles.outputs, (std::vector<std::int32_t>{MkEddCmd::kOutputCSS, MkEddCmd::kOutputVarek}));
  EXPECT_TRUE(controller.commands.empty());
  EXPECT_EQ(script.Verify(), "");
  manager->Dispose(0);
  manager = nullptr;
  EXPECT_EQ(table->ClientForKind(MkEddMgr::kControlKind), nullptr) << "it leaves the table";
}

TEST_F(EddMgrStylesTest, TheDocumentsPairsGiveStylesAndThoseOfDeletedStylesGo) {
  auto stored = MkMake<MkStyleMatchTable, MkEnd::DeleteTree>();
  stored->SetPair(doc->GetElementId(), 30);
  stored->SetPair(title->GetElementId(), 55);  // a style deleted since
  MkStyleMatchTable* table = stored.get();
  data.SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree>(stored.release()));
  script.ExpectMessage("");
  Connect();
  EXPECT_EQ(script.Verify(), "") << "told once of the dropped pair";
  EXPECT_EQ(manager->GetStyleMatchTable(), table);
  EXPECT_EQ(manager->StyleForElement(doc->GetElementId()), Style(30));
  EXPECT_EQ(manager->StyleForElement(title->GetElementId()), nullptr);
  EXPECT_EQ(manager->CurrentMatchElementId(), title->GetElementId()) << "the element of the pair dropped";
  MkEddData* titleNode = m.Node({1});
  EXPECT_EQ(manager->InheritedStyle(titleNode), Style(30)) << "from doc";
  // A pair changed through the dialog: the table is marked changed for saving.
  table->ClearChanged();
  manager->Machine(MkEddCmd::kStyleMatchChanged);
  EXPECT_TRUE(table->IsChanged());
  // A style deleted: its pairs go with the message; none left, no message.
  table->SetPair(title->GetElementId(), 31);
  styles.index->RemoveByNumber(31);
  script.ExpectMessage("");
  manager->Machine(MkEddCmd::kStDelete);
  manager->Machine(MkEddCmd::kTtDeleteStyle);
  EXPECT_EQ(table->StyleFor(title->GetElementId()), MkStyleMatchTable::kNoStyle);
  EXPECT_EQ(script.Verify(), "");
  manager->Machine(MkEddCmd::kStyleChanged);
  EXPECT_TRUE(controller.commands.empty());
}

TEST_F(EddMgrStylesTest, ATableTheDocumentDeletesFirstIsLeftAlone) {
  Connect();
  MkBasicData* table = data.GetStyleMatchTable();
  ASSERT_TRUE(table);
  // As the document's own deletion does: the table goes before the document's clients.
  data.SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree>());
  EXPECT_EQ(manager->GetStyleMatchTable(), nullptr);
  EXPECT_EQ(manager->GetFlip(), MkEddMgr::kFlipWithoutTable);
  EXPECT_EQ(manager->StyleForElement(doc->GetElementId()), nullptr);
  manager->Machine(MkEddCmd::kOutputCSS);
  manager->Machine(MkEddCmd::kStyleMatchChanged);
  EXPECT_TRUE(styles.outputs.empty());
  manager->Dispose(0);  // leaves no freed table
  manager = nullptr;
}

TEST_F(EddMgrStylesTest, TheStyleDialogsOfElementsOpenOnceAndComeForwardWithTheirOwnCommand) {
  Connect();
  MkStyleMatchTable* table = manager->GetStyleMatchTable();
  ASSERT_TRUE(table);
  manager->Machine(MkEddCmd::kFormatSet);
  manager->Machine(MkEddCmd::kLocalStyle);
  MkVControl* formatSet = manager->GetFormatSetControl();
  MkVControl* local = manager->GetLocalStyleControl();
  ASSERT_TRUE(formatSet && local);
  EXPECT_EQ(EddStylesDialogControl::live, 2);
  EXPECT_EQ(formatSet->GetId(), &controller);
  EXPECT_EQ(local->GetId(), &controller);
  EXPECT_EQ(local->GetModel(), table);
  EXPECT_EQ(formatSet->GetModel()->ClientForKind(13), formatSet) << "over the definitions' element match data";
  // Again: each dialog comes forward through its own opening command. The format set given the
  // local styles' command would pass it on and open the other dialog instead.
  manager->Machine(MkEddCmd::kFormatSet);
  manager->Machine(MkEddCmd::kLocalStyle);
  EXPECT_EQ(EddStylesDialogControl::live, 2);
  // Styles set or deleted reach the local styles, after the pairs of deleted styles went.
  table->SetPair(title->GetElementId(), 31);
  styles.index->RemoveByNumber(31);
  script.ExpectMessage("");
  for (std::int32_t command :
       {MkEddCmd::kStSetStyle, MkEddCmd::kTtSetStyle, MkEddCmd::kStDelete, MkEddCmd::kTtDeleteStyle})
    manager->Machine(command);
  EXPECT_EQ(table->StyleFor(title->GetElementId()), MkStyleMatchTable::kNoStyle);
  MkHandle documentTitle("memo.vko");
  manager->SetTitle(&documentTitle);
  // The pair dropped tells every client of the table once (1403), the control among them.
  EXPECT_EQ(styles.controls, (std::vector<std::string>{"13:1362", "27:1369", "27:1421", "27:1432", "27:1403",
                                                       "27:1425", "27:1433", "13:memo.vko", "27:memo.vko"}));
  EXPECT_TRUE(controller.commands.empty());
  EXPECT_EQ(script.Verify(), "");
  manager->Dispose(0);
  manager = nullptr;
  EXPECT_EQ(EddStylesDialogControl::live, 0);
  EXPECT_EQ(table->GetClients() ? table->GetClients()->Count() : 0, 0) << "every client left the table";
}

TEST_F(EddMgrStylesTest, ALocalStylesControlWhoseTableWentFirstNeverReachesIt) {
  Connect();
  manager->Machine(MkEddCmd::kLocalStyle);
  ASSERT_TRUE(manager->GetLocalStyleControl());
  ASSERT_TRUE(data.GetStyleMatchTable());
  data.SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree>());  // the document ends it
  styles.controls.clear();
  manager->Machine(MkEddCmd::kStSetStyle);
  EXPECT_EQ(styles.controls, std::vector<std::string>{"27:model gone"}) << "ended, not told";
  EXPECT_EQ(manager->GetLocalStyleControl(), nullptr);
  EXPECT_EQ(EddStylesDialogControl::live, 0);
  manager->Machine(MkEddCmd::kLocalStyle);
  EXPECT_EQ(manager->GetLocalStyleControl(), nullptr) << "no table, no dialog";

  // Ended the same way when the manager goes.
  auto kept = MkMake<MkStyleMatchTable, MkEnd::DeleteTree>();
  MkStyleMatchTable* second = kept.get();
  data.SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree>(kept.release()));
  manager->Dispose(0);
  manager = nullptr;
  Connect();
  EXPECT_EQ(manager->GetStyleMatchTable(), second);
  manager->Machine(MkEddCmd::kLocalStyle);
  ASSERT_TRUE(manager->GetLocalStyleControl());
  data.SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree>());
  styles.controls.clear();
  manager->Dispose(0);
  manager = nullptr;
  EXPECT_EQ(styles.controls, std::vector<std::string>{"27:model gone"});
  EXPECT_EQ(EddStylesDialogControl::live, 0);
}

}  // namespace
