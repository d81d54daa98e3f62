// The picture mode: the first message box drawn over the window and
// answered with its default button, everything after it answered without
// a picture, nothing waiting for a user, and the interaction put back.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdlib>
#include <filesystem>

#include "GuiTestSupport.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vscreenshot.h"
#include "kit/gui/vsimulate.h"

namespace {

// The stretch below the label takes up the remaining height.
constexpr const char* kScreenshotWindow = R"({"Dialogs": {"main": {"title": "Main", "size": [480, 320],
    "layout": {"column": [{"kind": "label", "title": "The main window"}, {"stretch": 1}]}}}})";

// A file that is missing or unreadable gives a null image and no error, so callers check isNull or
// the size.
QImage Read(const TempPath& path) { return QImage(QString::fromStdString(path.String())); }

// The smallest rectangle that holds every pixel in which the pictures differ.
QRect Difference(const QImage& a, const QImage& b) {
  // With both in one format, pixel() values can be compared directly. The loops run over a's size,
  // so b must be at least as large.
  QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  // Uniting a null rectangle with another gives the other, so the first differing pixel starts the
  // box. Pixels (10, 5) and (12, 8) give left 10, top 5, width 3, height 4. Equal pictures leave
  // it empty.
  QRect differing;
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column)
      if (x.pixel(column, row) != y.pixel(column, row)) differing |= QRect(column, row, 1, 1);
  return differing;
}

class Picture : public ::testing::Test {
 protected:
  void SetUp() override {
    window.Init();
    ASSERT_TRUE(window.LoadNamed("main"));
    window.Open();
    vsimulate::Idle();
  }
  GuiResources resources{kScreenshotWindow};
  vdialog window;
  vscriptedInteraction script;
  // Declared after the script it refers to, so it is destroyed first. A vscreenshot made in a test
  // goes on top of this script.
  vscriptedInteraction::Scope scope{script};
  TempPath png{".png"};
};

TEST_F(Picture, TheFirstMessageBoxIsDrawnOverTheWindowAndAnsweredWithItsDefault) {
  TempPath plain(".png");
  // Taken before any box exists, as the picture to compare with.
  ASSERT_TRUE(window.SavePng(plain.String()));
  {
    // The inner block ends this object's life, which is what puts the script back as the current
    // interaction.
    vscreenshot picture(png.String());
    picture.SetWindow([this] { return &window; });
    ASSERT_EQ(&vinteract(), &picture);
    EXPECT_FALSE(vinteract().AskYesNo("VAREK", "Save the changes?")) << "No is the default";
    EXPECT_TRUE(picture.IsTaken());
    EXPECT_FALSE(picture.HasFailed());
    // A second write would change this time, so it is compared again after the later calls and
    // after Take.
    const auto written = std::filesystem::last_write_time(png.String());
    vinteract().Message("VAREK", "a later notice");
    EXPECT_FALSE(vinteract().AskOkCancel("VAREK", "Go on?")) << "Cancel is the default";
    EXPECT_EQ(vinteract().ChooseFile({}), std::nullopt);
    // The function would answer "Ok" if it were run, so an empty button shows that it was not.
    EXPECT_EQ(vinteract().RunDialog({"someDlog", "Some", {}, [] { return vdialogAnswer{"Ok", {}}; }}).button, "")
        << "a dialog is closed, never run";
    picture.Take();
    EXPECT_EQ(std::filesystem::last_write_time(png.String()), written) << "one picture, the first";
  }
  EXPECT_EQ(&vinteract(), &script) << "put back";
  EXPECT_EQ(script.Verify(), "") << "nothing reached the interaction below";
  QImage shot = Read(png), alone = Read(plain);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), alone.size()) << "the window's picture, the box inside it";
  const QRect box = Difference(shot, alone);
  ASSERT_FALSE(box.isEmpty()) << "a box was drawn";
  // QRect::center rounds down, hence the tolerance of 2. A box 300 wide in a picture 480 wide runs
  // from 90 to 389 and has its centre at 239, not 240.
  EXPECT_LE(std::abs(box.center().x() - shot.width() / 2), 2) << "centred over the window";
  EXPECT_LE(std::abs(box.center().y() - shot.height() / 2), 2) << "centred over the window";
  EXPECT_GT(box.left(), 0) << "the window shows round it";
  EXPECT_GT(box.top(), 0) << "the window shows round it";
}

TEST_F(Picture, WithoutAMessageTakeSavesTheWindow) {
  vscreenshot picture(png.String());
  picture.SetWindow([this] { return &window; });
  // Neither the constructor nor SetWindow takes a picture; that waits for a message or for Take.
  EXPECT_FALSE(picture.IsTaken());
  picture.Take();
  EXPECT_TRUE(picture.IsTaken());
  EXPECT_FALSE(picture.HasFailed());
  EXPECT_EQ(Read(png).size(), QSize(window.GetSize().width, window.GetSize().height));
}

TEST_F(Picture, WithoutAnOpenWindowTheBoxIsThePicture) {
  window.Close();
  vscreenshot picture(png.String());
  picture.SetWindow([this] { return &window; });
  vinteract().Message("VAREK", "The editor stopped.");
  QImage shot = Read(png);
  ASSERT_FALSE(shot.isNull());
  // The box may be as wide as the window but no wider. The height tells them apart, as the window
  // is 320 high.
  EXPECT_LT(shot.width(), window.GetSize().width + 1);
  EXPECT_LT(shot.height(), 200) << "a message box, not the window";
}

TEST_F(Picture, APictureThatCannotBeWrittenIsAFailure) {
  vscreenshot picture("/no/such/folder/picture.png");
  picture.SetWindow([this] { return &window; });
  vinteract().Message("VAREK", "a notice");
  // IsTaken is true even when the write fails, so success needs HasFailed to be checked as well.
  EXPECT_TRUE(picture.IsTaken());
  EXPECT_TRUE(picture.HasFailed());
  // This path can be written, so the failure comes from having no window set.
  vscreenshot none(png.String());
  none.Take();
  EXPECT_TRUE(none.HasFailed()) << "no window to take";
}

}  // namespace
