// The GUI kit's test program: the application exists, offscreen, before
// any test runs, and what a test deleted later is deleted after it.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "kit/gui/vapplication.h"

namespace {
// The offscreen platform says what it cannot do (raise a window, pass size
// hints on) at every window; nothing a test needs to read.
void Messages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (type == QtDebugMsg) return;
  std::fprintf(stderr, "%s\n", qPrintable(text));
}

class Flush : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { vapplication::Current()->ProcessEvents(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qInstallMessageHandler(Messages);
  vapplication::StartHeadless(argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new Flush());
  return RUN_ALL_TESTS();
}
