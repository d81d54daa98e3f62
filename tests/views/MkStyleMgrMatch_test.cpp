// The style manager's match of element kinds to styles: Default Styles opens its dialog once and
// makes its control the command target, a link there reaches the managers registered with the
// match as 1402 and makes the kind current, kinds falling back tell every client, and the
// format set and local styles controls are made over the right lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MkVAREKApp.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "kit/core/vscriptedInteraction.h"
#include "views/MkDialVCtrl.h"
#include "views/MkElementMmiData.h"
#include "views/MkMatchCommands.h"
#include "views/MkMatchDialogs.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleMmiData.h"
#include "views/MkStyleText.h"
#include "views/MkVarekEl.h"
#include "views/base/MkCommands.h"

namespace {

using Log = std::vector<std::string>;

// Lets the style manager run without real windows: the dialogs are replaced by this one, which
// notes each call in a log shared with the registered clients. A command goes from the manager or
// its control to the dialog and on to the clients, so the order of the log entries shows the order
// of delivery. The dialog factory also keeps the arguments of each request, which the tests
// compare with the manager's own lists and data. Application and manager are process-wide
// instances, so the application is set up before the manager and taken down after it.
class MatchNoteDialog : public MkMatchDialogs::Dialog {
 public:
  explicit MatchNoteDialog(Log* log) : m_log(log) {}
  void Machine(std::int32_t command) override { m_log->push_back(std::to_string(command)); }
  void Show() override { m_log->push_back("show"); }
  void Close() override { m_log->push_back("close"); }
  void SetTitle(const MkHandle*) override {}
  void RebuildMatches() override { m_log->push_back("rebuild"); }
  MkLifeWatch Watch() const override { return m_life.Watch(); }

 private:
  Log* m_log;
  MkLifeToken m_life;
};

// The arguments of one dialog request, as passed. The pointers are borrowed and only compared.
struct MatchAsk {
  MkManager* document;
  MkDialVCtrl* control;
  MkIList* first;
  MkIList* second;
  MkSharedData* data;
  std::int32_t kind;
};

class MatchNoteDialogs : public MkMatchDialogs {
 public:
  // Requests for match dialogs come here from construction until the destructor removes this
  // object again.
  explicit MatchNoteDialogs(Log* log) : m_log(log) { Install(this); }
  ~MatchNoteDialogs() override { Remove(this); }
  Dialog* NewMatchDialog(MkManager* document, MkDialVCtrl* control, MkIList* first, MkIList* second,
                         MkSharedData* data, std::int32_t kind) override {
    asked.push_back({document, control, first, second, data, kind});
    dialogs.push_back(std::make_unique<MatchNoteDialog>(m_log));
    // The caller gets a borrowed pointer. The dialogs are held through unique_ptr, so growth of
    // the vector moves the owners and leaves earlier dialogs where they are.
    return dialogs.back().get();
  }
  // Only the address is kept, to be compared after the control has gone; it must not be followed.
  void ControlGone(MkDialVCtrl* control) override { gone.push_back(control); }
  std::vector<MatchAsk> asked;
  std::vector<MkDialVCtrl*> gone;
  std::vector<std::unique_ptr<MatchNoteDialog>> dialogs;

 private:
  Log* m_log;
};

// A manager registered with the style manager: it notes what it is told.
class MatchNoteClient : public MkVControl {
 public:
  MatchNoteClient(Log* log, std::string name) : m_log(log), m_name(std::move(name)) { Init(); }
  using MkVControl::Machine;
  // The name prefix tells the clients apart in the shared log, as in "edd:1402"; a dialog's entry
  // has no prefix.
  void Machine(std::int32_t command) override { m_log->push_back(m_name + ":" + std::to_string(command)); }

 private:
  Log* m_log;
  std::string m_name;
};

class MatchNoteDocument : public MkVControl {
 public:
  MatchNoteDocument() { Init(); }
};

class StyleMgrMatchTest : public ::testing::Test {
 protected:
  // The log is declared before the dialogs and clients that write to it, so it is destroyed after
  // them.
  StyleMgrMatchTest() : dialogs(&log), definitions(&log, "edd"), editor(&log, "edit") {
    application = new MkVAREKApp();
    application->Init();
    MkVAREKApp::SetInstance(application);
    styles = MkMake<MkStyleMgr>(std::int16_t{23});
    styles->SetStyleListPath("/nonexistent/VkStyles.txt");
    MkStyleMgr::SetInstance(styles.get());
    styles->StartUp();
    // The role given here decides who is told: both clients get a 1402, but NotifyEditManagers
    // reaches only the edit client.
    styles->AddClient(MkStyleMgr::kDefinitionClient, &definitions);
    styles->AddClient(MkStyleMgr::kEditClient, &editor);
  }
  ~StyleMgrMatchTest() override {
    // Tests that end the manager themselves have already removed the clients and left this empty.
    if (styles) {
      styles->RemoveClient(&definitions);
      styles->RemoveClient(&editor);
    }
    // Ends before the application, because a manager that is the command target is cleared from
    // the application as it goes.
    styles.reset();
    delete application;
    MkVAREKApp::SetInstance(nullptr);
  }
  // Match data works in rows, counted from 1, and not in ids, so tests turn an id into its row
  // first.
  std::int32_t KindRow(std::int32_t id) { return styles->ElementKinds()->PositionOfNumber(id); }
  std::int32_t StyleRow(std::int32_t id) { return styles->NameIndex()->PositionOfNumber(id); }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  Log log;
  MatchNoteDialogs dialogs;
  MatchNoteClient definitions;
  MatchNoteClient editor;
  MkVAREKApp* application = nullptr;
  MkOwner<MkStyleMgr> styles;
};

// A style dialog coming to the front tells its manager 1102: the manager then takes the menus,
// until it goes.
TEST_F(StyleMgrMatchTest, AStyleDialogInFrontMakesTheManagerTheCommandTarget) {
  MatchNoteDocument other;
  application->SetCommandTarget(&other);
  styles->Machine(MkCmd::kDialogActivated);
  EXPECT_EQ(application->GetCommandTarget(), styles.get());
  EXPECT_EQ(log, Log{}) << "no client is told";
  styles->RemoveClient(&definitions);
  styles->RemoveClient(&editor);
  styles.reset();
  // The target is left empty; it does not fall back to the document that held it before.
  EXPECT_EQ(application->GetCommandTarget(), nullptr);
}

TEST_F(StyleMgrMatchTest, DefaultStylesOpensItsDialogOnceAndItsControlTakesTheCommands) {
  styles->Machine(MkMatchCmd::kDefaultStyles);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  const MatchAsk& ask = dialogs.asked[0];
  // The default styles belong to no single document.
  EXPECT_EQ(ask.document, nullptr);
  EXPECT_EQ(ask.first, styles->ElementKinds());
  EXPECT_EQ(ask.second, styles->NameIndex());
  EXPECT_EQ(ask.data, styles->GetStyleMatchData());
  EXPECT_EQ(ask.kind, MkMatchKind::kDefaultStyles);
  MkDialVCtrl* control = styles->GetStyleMatchControl();
  ASSERT_EQ(ask.control, control);
  EXPECT_EQ(control->GetCommandBase(), MkMatchCmd::kBaseDefaultStyles);
  EXPECT_EQ(application->GetCommandTarget(), control);
  EXPECT_EQ(log, Log{"show"});

  // Shown again, not made again.
  log.clear();
  // With the target cleared, the second opening has to set it again; otherwise the check below
  // would pass on the old value.
  application->ClearCommandTarget(control);
  styles->Machine(MkMatchCmd::kDefaultStyles);
  EXPECT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(log, Log{"show"});
  EXPECT_EQ(application->GetCommandTarget(), control);

  // The style manager goes: its control with it, the managers registered stay.
  styles->RemoveClient(&definitions);
  styles->RemoveClient(&editor);
  styles.reset();
  EXPECT_EQ(dialogs.gone, std::vector<MkDialVCtrl*>{control});
  EXPECT_EQ(application->GetCommandTarget(), nullptr);
}

TEST_F(StyleMgrMatchTest, ALinkInTheDefaultStylesDialogReachesTheManagersAs1402) {
  MkStyleText* quote = styles->AddTextStyle(MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("quote"))));
  ASSERT_TRUE(quote);
  styles->Machine(MkMatchCmd::kDefaultStyles);
  MkDialVCtrl* control = styles->GetStyleMatchControl();
  ASSERT_TRUE(control);
  MkStyleMmiData* data = styles->GetStyleMatchData();
  // Adding a style shifts the rows of the names after it, so the expected row is looked up after
  // the addition.
  EXPECT_EQ(data->AssignmentAt(KindRow(MkStyleCode::kText1)), StyleRow(MkStyleCode::kHighlights))
      << "the rows follow the name index, the new style included";
  // What the dialog does on Link: the selected kind takes the selected style.
  log.clear();
  // Both arguments are rows. This records the choice in the data; the control is then told, as the
  // clients hear of it through the control.
  data->AssignAndApply(KindRow(MkStyleCode::kText1), StyleRow(quote->GetId()));
  control->Machine(MkMatchCmd::kSmLink);
  // The dialog hears first with 1411, then each client gets 1402 in the order of registration.
  EXPECT_EQ(log, (Log{"1411", "edd:1402", "edit:1402"}));
  EXPECT_EQ(styles->ElementKindById(MkStyleCode::kText1)->GetValue(), quote->GetId());
  EXPECT_EQ(styles->CurrentElementKindId(), MkStyleCode::kText1) << "the views compare their kind with it";
  EXPECT_EQ(styles->StyleOfElementKind(MkStyleCode::kText1), quote);
}

TEST_F(StyleMgrMatchTest, KindsFallingBackTellEveryClientOncePerKind) {
  MkStyleText* quote = styles->AddTextStyle(MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("quote"))));
  ASSERT_TRUE(quote);
  EXPECT_EQ(styles->CurrentElementKindId(), MkStyleCode::kNoId);
  // Set directly on the kinds, so no client is told at this point.
  for (std::int32_t kind : {MkStyleCode::kText2, MkStyleCode::kText3})
    styles->ElementKindById(kind)->SetValue(quote->GetId());
  // The kinds still carry the id of the deleted style, which is what the check below finds and
  // sets back to the highlights style.
  ASSERT_EQ(styles->DeleteTextStyle(quote), 1);
  log.clear();
  EXPECT_EQ(styles->CheckElementKindStyles(), 0);
  // Two kinds times two clients make four entries, grouped by kind.
  EXPECT_EQ(log, (Log{"edd:1402", "edit:1402", "edd:1402", "edit:1402"}));
  EXPECT_EQ(styles->CurrentElementKindId(), MkStyleCode::kText3) << "the last kind that fell back";
  MkStyleMmiData* data = styles->GetStyleMatchData();
  EXPECT_EQ(data->AssignmentAt(KindRow(MkStyleCode::kText2)), StyleRow(MkStyleCode::kHighlights));
  // Told to one kind of client only.
  log.clear();
  styles->NotifyEditManagers(MkMatchCmd::kStSetStyle);
  EXPECT_EQ(log, Log{"edit:1421"});
}

std::vector<std::pair<std::string, std::int32_t>> RowsOf(MkIList* list) {
  std::vector<std::pair<std::string, std::int32_t>> rows;
  // A null list gives no rows instead of failing.
  for (std::int32_t p = 1; list && p <= list->Count(); ++p) rows.emplace_back(*list->NameAt(p), list->NumberAt(p));
  return rows;
}

// A document's elements are matched to a row of the style index: "(no style)" first, then the
// styles by name, row for row with the name index as styles come and go; linking an element to
// the first row takes its match away.
TEST_F(StyleMgrMatchTest, TheStyleIndexOffersNoStyleFirstAndLinkingToItRemovesAMatch) {
  MkIList* index = styles->StyleIndex();
  ASSERT_TRUE(index);
  // Built anew from the name index at each call, so the same comparison serves before the
  // addition, after it and after the deletion.
  auto expected = [&] {
    std::vector<std::pair<std::string, std::int32_t>> rows{{MkStyleCode::kNoStyleName, MkStyleMatchTable::kNoStyle}};
    for (const auto& row : RowsOf(styles->NameIndex())) rows.push_back(row);
    return rows;
  };
  EXPECT_EQ(RowsOf(index), expected());
  // The extra first row puts each style one row lower here than in the name index.
  EXPECT_EQ(index->ObjectAt(2), styles->NameIndex()->ObjectAt(1)) << "the styles themselves";

  auto elements = MkMake<MkIList>();
  elements->AddNameNumberObject(std::make_unique<std::string>("para"), 4, nullptr);
  MkStyleMatchTable table;
  table.Init();
  table.Attach(elements.get(), index);
  MkStyleText* added = styles->AddTextStyle(MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("memo-body"))));
  ASSERT_TRUE(added);
  // The match table was attached to this list, so changes in the styles must update it in place
  // rather than replace it.
  EXPECT_EQ(styles->StyleIndex(), index) << "the list the tables hold";
  EXPECT_EQ(RowsOf(index), expected());
  // Assignments are rows, and the new style may have moved them, so they are cleared and worked
  // out again.
  table.ResetAssignments();
  table.Rebuild();

  // Row 1 is "para", whose number is 4, hence the lookup by 4 below.
  table.AssignAndApply(1, index->PositionOfNumber(added->GetId()));
  EXPECT_EQ(table.StyleFor(4), added->GetId());
  // Row 1 of the index is "(no style)", so the stored pair is removed and the count goes back to
  // 0.
  table.AssignAndApply(1, 1);
  EXPECT_EQ(table.StyleFor(4), MkStyleMatchTable::kNoStyle) << "the match is gone";
  EXPECT_EQ(table.GetPairs()->Count(), 0);
  EXPECT_EQ(script.Beeps(), 0);

  styles->DeleteTextStyle(added);
  EXPECT_EQ(RowsOf(index), expected());
}

TEST_F(StyleMgrMatchTest, TheFormatSetAndLocalStyleControlsAreMadeOverTheirLists) {
  auto elements = MkMake<MkIList>();
  elements->AddNameNumberObject(std::make_unique<std::string>("para"), 4, nullptr);
  MatchNoteDocument document;
  MatchNoteClient parent(&log, "parent");
  // The controls made below take their document from this parent.
  parent.Attach(&document, 0, nullptr, nullptr, nullptr, nullptr, 15);

  MkOwner<MkSharedData> elementMatch = MkAdopt(styles->NewElementMatchData(elements.get()));
  MkOwner<MkVControl> formatSet = MkAdopt(styles->NewElementMatchControl(elementMatch.get(), &parent));
  MkStyleMatchTable table;
  table.Init();
  table.Attach(elements.get(), styles->NameIndex());
  MkOwner<MkVControl> local = MkAdopt(styles->NewLocalStyleControl(&table, &parent));
  ASSERT_TRUE(formatSet && local);
  // Both entries are referred to by position below, so the test stops here if one is missing. The
  // references point into the vector and hold only while no further dialog is requested.
  ASSERT_EQ(dialogs.asked.size(), 2u);
  const struct {
    const MatchAsk& ask;
    MkSharedData* data;
    MkIList* second;
    std::int32_t kind;
  } cases[] = {{dialogs.asked[0], elementMatch.get(), styles->ElementKinds(), MkMatchKind::kElements},
               {dialogs.asked[1], &table, styles->NameIndex(), MkMatchKind::kLocalStyles}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.ask.document, &document) << c.kind << ": the parent's document";
    EXPECT_EQ(c.ask.data, c.data) << c.kind;
    EXPECT_EQ(c.ask.first, elements.get()) << c.kind;
    EXPECT_EQ(c.ask.second, c.second) << c.kind;
    EXPECT_EQ(c.ask.kind, c.kind);
  }
  // Each control registers with its match data under its kind, which is how the data finds it.
  EXPECT_EQ(elementMatch->ClientForKind(MkMatchKind::kElements), formatSet.get());
  EXPECT_EQ(table.ClientForKind(MkMatchKind::kLocalStyles), local.get());
  // Each only over its own kind of match data.
  EXPECT_EQ(styles->NewElementMatchControl(&table, &parent), nullptr);
  // With the two kinds of data swapped, no control is made and null comes back.
  EXPECT_EQ(styles->NewLocalStyleControl(elementMatch.get(), &parent), nullptr);
  // The controls go before the data they are registered with, and must leave its client list as
  // they do. That list may be null, which counts as empty.
  local.reset();
  formatSet.reset();
  EXPECT_EQ(table.GetClients() ? table.GetClients()->Count() : 0, 0);
}

}  // namespace
