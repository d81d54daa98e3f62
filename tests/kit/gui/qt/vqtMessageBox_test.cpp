// The message boxes of the interaction service: each kind with its buttons and safe default,
// and every box centred on the display, not on the window that leads it.
#include "kit/gui/qt/vqtMessageBox.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

namespace {

TEST(vqtMessageBox, EveryKindStandsCentredOnTheDisplayWhateverWindowLeadsIt) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const QRect display = screen->availableGeometry();
  // A leading window far off the display's centre.
  QWidget leader;
  leader.setGeometry(display.x(), display.y(), 160, 90);
  leader.show();
  const struct {
    vqtBoxKind kind;
    QMessageBox::StandardButton safe;
  } cases[] = {{vqtBoxKind::kNotice, QMessageBox::Ok},
               {vqtBoxKind::kYesNo, QMessageBox::No},
               {vqtBoxKind::kOkCancel, QMessageBox::Cancel}};
  for (const auto& c : cases) {
    std::unique_ptr<QMessageBox> box = vqtMakeMessageBox(c.kind, "VAREK", "A text to show.", &leader);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), "VAREK");
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.safe);
    const QPoint centre = box->geometry().center();
    EXPECT_LE(std::abs(centre.x() - display.center().x()), 1) << static_cast<int>(c.kind);
    EXPECT_LE(std::abs(centre.y() - display.center().y()), 1) << static_cast<int>(c.kind);
    EXPECT_TRUE(display.contains(box->geometry())) << static_cast<int>(c.kind);
  }
}

}  // namespace
