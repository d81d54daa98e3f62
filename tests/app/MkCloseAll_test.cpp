// Closing every document and quitting: each document settles its saves
// before any is deleted, and a cancel stops the quit with all intact.
#include <gtest/gtest.h>

#include "app/MkApplWindow.h"
#include "app/MkVAREKApp.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "views/base/MkCommands.h"

namespace {

enum class Road { kQuit, kCloseBox, kQuitMenuCommand };

// Each test body runs once per Road, so all three ways of asking for a quit are held to the same
// outcome.
class QuitRoad : public ::testing::TestWithParam<Road> {
 protected:
  void Take() {
    switch (GetParam()) {
      // This road hands the number straight to Machine, while kQuitMenuCommand passes through
      // DoCommand first, here with no context.
      case Road::kQuit: app->Machine(MkCmd::kQuit); break;
      case Road::kCloseBox: vsimulate::CloseBox(*app->GetMainWindow()); break;
      case Road::kQuitMenuCommand: app->DoCommand(MkCmd::kQuit, nullptr); break;
    }
    // The final close is posted, not run on the spot, so stops and IsOpen tell the outcome only
    // once the queue is drained.
    DrainPosted();
  }
  StartedApp app;
};

TEST_P(QuitRoad, ADocumentThatRefusesToSettleStopsTheQuitWithEveryDocumentIntact) {
  int deletions = 0;
  // The application deletes these documents, so the test keeps bare pointers and counts the ends
  // in deletions. They settle in the order they were made, so the refusing one in the middle shows
  // both a document asked before it and one never reached.
  auto* first = new StandInDocument(app.app, true, &deletions);
  auto* refusing = new StandInDocument(app.app, false, &deletions);
  auto* last = new StandInDocument(app.app, true, &deletions);
  Take();
  EXPECT_EQ(deletions, 0) << "nothing is torn down before every save is settled";
  EXPECT_EQ(app->SubControlCount(), 3);
  EXPECT_EQ(app->stops, 0) << "no final close";
  EXPECT_TRUE(app->GetMainWindow()->IsOpen());
  EXPECT_EQ(first->settleCalls, 1);
  EXPECT_EQ(refusing->settleCalls, 1);
  EXPECT_EQ(last->settleCalls, 0) << "the cancel ends the round";

  // The user lets it save the next time: everything closes, then the loop stops.
  refusing->SetSettles(true);
  // A stopped quit leaves nothing half done, so the same road can be taken again and now ends all
  // three documents.
  Take();
  EXPECT_EQ(deletions, 3);
  EXPECT_EQ(app->SubControlCount(), 0);
  EXPECT_EQ(app->stops, 1);
  EXPECT_FALSE(app->GetMainWindow()->IsOpen());
}

TEST_P(QuitRoad, WithoutDocumentsItEndsAtOnce) {
  Take();
  EXPECT_EQ(app->stops, 1);
  EXPECT_FALSE(app->GetMainWindow()->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Roads, QuitRoad, ::testing::Values(Road::kQuit, Road::kCloseBox, Road::kQuitMenuCommand));

TEST(MkCloseAll, CloseAllAloneAsksNoQuestionAndClearsTheTarget) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  StartedApp app;
  int deletions = 0;
  new StandInDocument(app.app, true, &deletions);
  new StandInDocument(app.app, true, &deletions);
  MkVControl view;
  view.Init();
  app->SetCommandTarget(&view);
  app->Machine(MkCmd::kCloseAll);
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(app->GetCommandTarget(), nullptr);
  EXPECT_TRUE(script.Log().empty());
  EXPECT_TRUE(veventQueue::Main().IsEmpty()) << "1800 alone posts no final close";
}

TEST(MkCloseAll, ASettleThatRaisesCountsAsACancel) {
  struct Raising : StandInDocument {
    using StandInDocument::StandInDocument;
    // No value is returned because the raise leaves the function. CloseAll has to catch it and
    // answer false, just as for a plain refusal.
    bool SettleSaves() override { vraiseAbandon(); }
  };
  StartedApp app;
  int deletions = 0;
  new Raising(app.app, true, &deletions);
  EXPECT_FALSE(app->CloseAll());
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(app->SubControlCount(), 1);
}

TEST(MkCloseAll, ADocumentThatWentWithoutLeavingTheListIsNeverReachedAgain) {
  StartedApp app;
  int deletions = 0;
  new StandInDocument(app.app, true, &deletions);
  // Listed without being told its parent: its end does not take it off the list.
  auto* stray = new StandInDocument(app.app, true, &deletions);
  // With its parent gone, the stray's end leaves its entry in the list. CloseAll must drop that
  // entry itself: otherwise the count would stay at 1 and the next round would reach a deleted
  // document.
  stray->SetParentControl(nullptr);
  EXPECT_TRUE(app->CloseAll());
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(app->SubControlCount(), 0);
}

}  // namespace
