// The match dialog's control: which commands reach its dialog, which pass on to the document or
// the application, and how a link in one dialog reaches the other dialogs of the same data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MkVAREKApp.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkSharedData.h"
#include "views/MkDialVCtrl.h"
#include "views/MkMatchCommands.h"
#include "views/MkMatchDialogs.h"

namespace {

using Log = std::vector<std::string>;

// Notes each call in the shared log as "name:what", so one comparison of the log shows which
// dialog was reached, by what, and in what order.
class LoggedMatchDialog : public MkMatchDialogs::Dialog {
 public:
  LoggedMatchDialog(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void Machine(std::int32_t command) override { Note(std::to_string(command)); }
  void Show() override { Note("show"); }
  void Close() override { Note("close"); }
  // Keeps the bare pointer, which lets a test check that the very handle of the caller arrived and
  // not a copy of it.
  void SetTitle(const MkHandle* title) override {
    title_ = title;
    Note("title");
  }
  void RebuildMatches() override { Note("rebuild"); }
  // The token behind the watch ends with the dialog. That is how a control can find out that its
  // dialog went, which the test that clears the dialog list relies on.
  MkLifeWatch Watch() const override { return m_life.Watch(); }
  const MkHandle* title_ = nullptr;

 private:
  void Note(const std::string& what) { m_log->push_back(m_name + ":" + what); }
  Log* m_log;
  std::string m_name;
  MkLifeToken m_life;
};

// Makes each dialog named by the order it was asked for ("d1", "d2", ...) and keeps it.
class LoggedMatchDialogs : public MkMatchDialogs {
 public:
  // The factory is installed for exactly the life of this object, so a control set up while the
  // fixture lives gets its dialog from here.
  explicit LoggedMatchDialogs(Log* log) : m_log(log) { MkMatchDialogs::Install(this); }
  ~LoggedMatchDialogs() override { MkMatchDialogs::Remove(this); }
  // The name comes from the number of dialogs now kept, so after dialogs.clear() the next one is
  // "d1" again. The caller gets a bare pointer and the list stays the owner.
  Dialog* NewMatchDialog(MkManager* document, MkDialVCtrl* control, MkIList*, MkIList*, MkSharedData* data,
                         std::int32_t kind) override {
    asked.push_back({document, control, data, kind});
    dialogs.push_back(std::make_unique<LoggedMatchDialog>(m_log, "d" + std::to_string(dialogs.size() + 1)));
    return dialogs.back().get();
  }
  struct Ask {
    MkManager* document;
    MkDialVCtrl* control;
    MkSharedData* data;
    std::int32_t kind;
  };
  std::vector<Ask> asked;
  std::vector<std::unique_ptr<LoggedMatchDialog>> dialogs;

 private:
  Log* m_log;
};

// Overrides the form of Machine without data and notes the command as "doc:N" instead of handling
// it. The using line keeps the other overloads visible, which the override would hide.
class LoggedDocument : public MkManager {
 public:
  explicit LoggedDocument(Log* log) : m_log(log) {}
  using MkManager::Machine;
  void Machine(std::int32_t command) override { m_log->push_back("doc:" + std::to_string(command)); }

 private:
  Log* m_log;
};

// Notes as "app:N" what a control without a document passes on.
class LoggedApplication : public MkVAREKApp {
 public:
  explicit LoggedApplication(Log* log) : m_log(log) {}
  using MkVAREKApp::Machine;
  void Machine(std::int32_t command) override { m_log->push_back("app:" + std::to_string(command)); }

 private:
  Log* m_log;
};

class DialVCtrlTest : public ::testing::Test {
 protected:
  DialVCtrlTest() : dialogs(&log), document(&log), application(new LoggedApplication(&log)) {
    document.Init();
    application->Init();
    MkVAREKApp::SetInstance(application);
    data = MkMake<MkSharedData>();
  }
  ~DialVCtrlTest() override {
    // The controls are clients of the data and may be the application's command target, so they go
    // while both still exist.
    controls.clear();
    data.reset();
    delete application;
    MkVAREKApp::SetInstance(nullptr);
  }
  // The new control belongs to the controls list, and the returned pointer holds until that list
  // is cleared. The document may be null, as the test without a document needs.
  MkDialVCtrl* Open(std::int32_t kind, MkManager* doc) {
    controls.push_back(MkMake<MkDialVCtrl>());
    controls.back()->Setup(doc, data.get(), nullptr, nullptr, nullptr, kind);
    return controls.back().get();
  }

  Log log;
  LoggedMatchDialogs dialogs;
  LoggedDocument document;
  LoggedApplication* application;
  MkOwner<MkSharedData> data;
  std::vector<MkOwner<MkDialVCtrl>> controls;
};

TEST_F(DialVCtrlTest, SetUpItJoinsTheMatchDataAndOpensItsDialog) {
  MkDialVCtrl* control = Open(MkMatchKind::kLocalStyles, &document);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].document, &document);
  EXPECT_EQ(dialogs.asked[0].control, control);
  EXPECT_EQ(dialogs.asked[0].data, data.get());
  EXPECT_EQ(dialogs.asked[0].kind, MkMatchKind::kLocalStyles);
  // The whole log is compared, so setting up must show the dialog once and send it nothing else.
  EXPECT_EQ(log, Log{"d1:show"});
  EXPECT_EQ(control->GetModel(), data.get());
  EXPECT_EQ(data->GetClients()->Count(), 1);
  EXPECT_EQ(control->GetDialog(), dialogs.dialogs[0].get());
}

TEST_F(DialVCtrlTest, TheBaseFollowsTheKind) {
  // The kinds 13, 22 and 27 have bases of their own. 0 and 12 get 1000, and 12 lies right beside
  // 13, so a range check in place of an exact one would fail here.
  const struct {
    std::int32_t kind;
    std::int32_t base;
  } cases[] = {{13, 1401}, {22, 1402}, {27, 1403}, {0, 1000}, {12, 1000}};
  for (const auto& c : cases) EXPECT_EQ(Open(c.kind, &document)->GetCommandBase(), c.base) << c.kind;
}

TEST_F(DialVCtrlTest, CommandsReachTheDialogOrPassOnToTheDocument) {
  // The kind decides how a command is read: 1369 shows the dialog of kind 27 but goes on to the
  // document for kind 13. An empty list means that neither dialog nor document hears of it.
  const struct {
    std::int32_t kind;
    std::int32_t command;
    Log expected;
  } cases[] = {
      // Its own opening command brings its dialog forward; another base's goes on.
      {27, 1369, {"d1:show"}},
      {27, 1362, {"doc:1362"}},
      {27, 1366, {"doc:1366"}},
      {13, 1362, {"d1:show"}},
      {13, 1369, {"doc:1369"}},
      {22, 1366, {"d1:show"}},
      {22, 1362, {"doc:1362"}},
      {0, 1362, {"doc:1362"}},
      // The match data changed, or a link in another dialog of base 1401.
      {27, 1101, {"d1:1415"}},
      {27, 1401, {}},
      {22, 1401, {}},
      {13, 1401, {"d1:1415"}},
      {13, 1402, {}},
      {13, 1403, {}},
      {27, 1421, {"d1:1421"}},
      {27, 1432, {"d1:1432"}},
      {27, 1425, {"d1:rebuild", "d1:1425"}},
      {22, 1433, {"d1:rebuild", "d1:1433"}},
      {27, 1412, {"d1:close"}},
      {27, 1224, {"doc:1224"}},
      {27, 1301, {"doc:1301"}},
  };
  for (const auto& c : cases) {
    // The controls go before the dialogs they point to. With the dialog list empty, the new dialog
    // is called "d1" again, as the expected entries say.
    controls.clear();
    dialogs.dialogs.clear();
    MkDialVCtrl* control = Open(c.kind, &document);
    // Opening has just logged "d1:show", which would otherwise stand before the expected entries.
    log.clear();
    control->Machine(c.command);
    EXPECT_EQ(log, c.expected) << c.kind << " " << c.command;
  }
}

TEST_F(DialVCtrlTest, ALinkRefreshesOnlyTheOtherDialogsOfBase1401) {
  MkDialVCtrl* linking = Open(MkMatchKind::kElements, &document);
  Open(MkMatchKind::kElements, &document);
  Open(MkMatchKind::kDefaultStyles, &document);
  Open(MkMatchKind::kLocalStyles, &document);
  log.clear();
  // The linking dialog gets the command itself as 1411. The other clients of the data hear 1401,
  // which d2 turns into 1415 and which d3 and d4, having other bases, ignore. The sender gets no
  // 1415, though its base is 1401 too.
  linking->Machine(MkMatchCmd::kSmLink);
  EXPECT_EQ(log, (Log{"d1:1411", "d2:1415"}));

  // A link from a local-styles dialog sends 1403, which the others ignore.
  log.clear();
  // Index 3 is the fourth control opened, the one with local styles, whose dialog is "d4".
  controls[3]->Machine(MkMatchCmd::kSmLink);
  EXPECT_EQ(log, Log{"d4:1411"});
}

TEST_F(DialVCtrlTest, WithoutADocumentCommandsGoToTheApplication) {
  MkDialVCtrl* control = Open(MkMatchKind::kDefaultStyles, nullptr);
  EXPECT_EQ(dialogs.asked[0].document, nullptr);
  log.clear();
  // For this kind 1362 is not the opening command, so it is passed on like the unknown 5000. With
  // no document both end at the application instance.
  control->Machine(MkMatchCmd::kFormatSet);
  control->Machine(5000);
  EXPECT_EQ(log, (Log{"app:1362", "app:5000"}));
}

TEST_F(DialVCtrlTest, ActivationMakesItTheTargetAndDoneWithdrawsIt) {
  MkDialVCtrl* control = Open(MkMatchKind::kLocalStyles, &document);
  control->Machine(MkMatchCmd::kDialogActivated);
  EXPECT_EQ(application->GetCommandTarget(), control);
  control->Machine(MkMatchCmd::kSmDone);
  EXPECT_EQ(application->GetCommandTarget(), nullptr) << "menu commands no longer reach it";
  EXPECT_EQ(data->GetClients()->Count(), 1) << "it stays a client of the match data";

  // Done has already withdrawn the target, so the control is activated again. Without this the
  // check after the deletion would hold for the wrong reason.
  control->Machine(MkMatchCmd::kDialogActivated);
  controls.clear();
  EXPECT_EQ(application->GetCommandTarget(), nullptr) << "a deleted control is no target";
  // Either result will do once the last client has left: no client list, or an empty one.
  EXPECT_TRUE(data->GetClients() == nullptr || data->GetClients()->Count() == 0);
}

TEST_F(DialVCtrlTest, TheTitleGoesToTheDialogAndStaysWithTheCaller) {
  MkDialVCtrl* control = Open(MkMatchKind::kLocalStyles, &document);
  auto title = MkMake<MkHandle>("memo.vko");
  control->SetTitle(title.get());
  // The dialog sees the caller's own handle, and the text read afterwards shows that the call did
  // not take it over.
  EXPECT_EQ(dialogs.dialogs[0]->title_, title.get());
  EXPECT_EQ(*title->GetText(), "memo.vko");
}

TEST_F(DialVCtrlTest, ADialogThatWentIsNoLongerReached) {
  MkDialVCtrl* control = Open(MkMatchKind::kElements, &document);
  // Destroys the dialog while its control lives on, as when the user closes the window first.
  dialogs.dialogs.clear();
  log.clear();
  EXPECT_EQ(control->GetDialog(), nullptr);
  // Commands meant for the dialog are dropped, not passed on to the document. The opening command
  // below differs: with no dialog to bring forward, it goes on to the document.
  control->Machine(MkMatchCmd::kBaseElements);
  control->Machine(MkMatchCmd::kStDelete);
  control->SetTitle(nullptr);
  EXPECT_TRUE(log.empty());
  control->Machine(MkMatchCmd::kFormatSet);
  EXPECT_EQ(log, Log{"doc:1362"}) << "the opener makes a new one";
}

TEST_F(DialVCtrlTest, WithoutDialogsInstalledNothingOpens) {
  // The destructor of the fixture's factory removes the same object a second time, so Remove has
  // to accept one that is no longer installed.
  MkMatchDialogs::Remove(&dialogs);
  MkDialVCtrl* control = Open(MkMatchKind::kLocalStyles, &document);
  EXPECT_EQ(control->GetDialog(), nullptr);
  control->Machine(MkMatchCmd::kSmLink);
  control->Machine(MkMatchCmd::kSmDone);
  // The control works without a dialog and does not send the dialog's commands to the document or
  // application instead.
  EXPECT_TRUE(log.empty());
}

}  // namespace
