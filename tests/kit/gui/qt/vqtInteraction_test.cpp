// The interaction service on screen: its progress window is led by the window that was active
// when it began, and that window may close first, taking the progress window with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "kit/gui/qt/vqtInteraction.h"

namespace {

TEST(vqtInteraction, AProgressWindowWhoseLeaderClosedFirstIsNeverReachedAgain) {
  vqtInteraction screen;
  auto* leader = new QWidget;
  leader->resize(200, 100);
  leader->show();
  leader->activateWindow();
  for (int i = 0; i < 20 && QApplication::activeWindow() != leader; ++i) QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), leader);
  screen.ProgressBegin("Reading", "doc.xml", 10);
  ASSERT_FALSE(leader->findChildren<QWidget*>().isEmpty()) << "the progress window is the leader's";

  delete leader;  // the progress window goes with it
  screen.ProgressStep(5);
  screen.ProgressEnd();
  // A new progress window begins as the first did, and the service still ends it.
  screen.ProgressBegin("Reading", "other.xml", 3);
  screen.ProgressStep(3);
  screen.ProgressEnd();
}

}  // namespace
