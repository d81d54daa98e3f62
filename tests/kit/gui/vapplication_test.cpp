// The loop: posted events drained from it without anyone asking, a drain
// refused inside a modal loop made up for afterwards, windows reporting
// their close box and activation to the program, and a loop that only the
// program stops.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "GuiTestSupport.h"
#include "kit/core/vevent.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vsimulate.h"

namespace {

struct Target : veventTarget {};

// Runs the loop until the condition holds or a second has gone by.
template <class Condition>
bool RunUntil(Condition done) {
  // The condition is polled from a timer, so it is checked between the loop's other work and not
  // from inside a delivery. Run blocks until one of the two timers calls Stop.
  vapplication* application = vapplication::Current();
  bool met = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) {
      met = true;
      application->Stop();
    }
  });
  poll.start(5);
  // A timer of this frame's own: a single shot would outlive the frame and
  // stop a later test's loop through a dangling capture.
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] { application->Stop(); });
  limit.start(1000);
  application->Run();
  // The condition is asked once more, since it may have come true between the last poll and the
  // time limit.
  return met || done();
}

TEST(vapplication, ThePostedEventQueueIsDrainedFromTheLoop) {
  Target target;
  std::vector<int> delivered;
  veventQueue::Main().Post(target, [&] { delivered.push_back(1); });
  // The second event posts a third while it is being delivered. That one has to wait its turn
  // after the others and still arrive without a further push from outside.
  veventQueue::Main().Post(target, [&] {
    delivered.push_back(2);
    veventQueue::Main().Post(target, [&] { delivered.push_back(3); });
  });
  // Waiting for the count ends the run as soon as the third event arrives; the order is checked
  // separately afterwards.
  EXPECT_TRUE(RunUntil([&] { return delivered.size() == 3; }));
  EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
}

TEST(vapplication, AnEventPostedDuringAModalLoopInADeliveryIsNotStranded) {
  Target target;
  bool late = false;
  veventQueue::Main().Post(target, [&] {
    // Posted from inside a delivery and before the modal loop starts, so the modal loop is the
    // first to come across it.
    veventQueue::Main().Post(target, [&] { late = true; });
    // A modal loop inside the delivery: its drain of the new event is refused.
    QEventLoop modal;
    // Ends the modal loop after 30 milliseconds, long enough for it to try a drain. With the modal
    // loop as the timer's context, the call is dropped if that loop is gone.
    QTimer::singleShot(30, &modal, &QEventLoop::quit);
    modal.exec();
    EXPECT_FALSE(late) << "no delivery inside a delivery";
  });
  // The attempt made in the modal loop is spent, so the event arrives only if the application sees
  // to another drain once the outer delivery is over.
  EXPECT_TRUE(RunUntil([&] { return late; }));
}

TEST(vapplication, ASplashRepaintedDuringALongOperationRunsNoPostedEvent) {
  GuiResources resources(R"({"AboutDialogXML": {"title": "About", "layout": {"kind": "label", "title": "VAREK"}}})");
  vdialog splash;
  splash.Init();
  ASSERT_TRUE(splash.LoadNamed("AboutDialogXML"));
  splash.Open();
  Target target;
  bool delivered = false;
  // Posted before the repaint, so it is already waiting when RedrawNow runs. A repaint that turned
  // the event loop to get its painting done could deliver it.
  veventQueue::Main().Post(target, [&] { delivered = true; });
  splash.RedrawNow();
  EXPECT_FALSE(delivered) << "the operation that holds the thread is not re-entered";
  EXPECT_TRUE(RunUntil([&] { return delivered; }));
}

TEST(vapplication, StopBeforeRunEndsTheNextRunAtOnce) {
  vapplication::Current()->Stop();
  // No timer is set here: if the earlier Stop were forgotten, this Run would have nothing to end
  // it and the test would hang.
  vapplication::Current()->Run();
  EXPECT_FALSE(vapplication::Current()->IsRunning());
}

// Both overrides count and do not call the base class, so a press on the close box leaves the
// window open unless the program closes it.
class Reporting : public vdialog {
 public:
  void Close() override { ++closes; }
  void Activate() override { ++activations; }
  int closes = 0;
  int activations = 0;
};

TEST(vapplication, TheCloseBoxAsksTheProgramAndClosingWindowsNeverStopsTheLoop) {
  GuiResources resources(R"({"w": {"title": "W", "layout": {"kind": "label", "title": "x"}}})");
  Reporting window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("w"));
  window.Open();
  vsimulate::Idle();
  // At least one, because how often a window is activated while opening is up to the platform.
  EXPECT_GE(window.activations, 1);
  vsimulate::CloseBox(window);
  EXPECT_EQ(window.closes, 1);
  EXPECT_TRUE(window.IsOpen()) << "the program decides what the close box does";
  // The qualified call goes past the counting override to the real closing.
  window.vdialog::Close();
  EXPECT_FALSE(window.IsOpen());
  bool ran = false;
  // With the window closed, this work can run only if the loop is still turning; Qt applications
  // by default quit when their last window closes.
  vapplication::Current()->WhenIdle([&] { ran = true; });
  EXPECT_TRUE(RunUntil([&] { return ran; })) << "the loop ran on with no window open";
}

TEST(vapplication, AWindowSavesItsPicture) {
  GuiResources resources(R"({"w": {"title": "W", "size": [300, 200], "layout": {"kind": "label", "title": "x"}}})");
  vdialog window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("w"));
  window.Open();
  TempPath png(".png");
  ASSERT_TRUE(window.SavePng(png.String()));
  QImage picture(QString::fromStdString(png.String()));
  // The picture has the size the layout names, one pixel for each unit.
  EXPECT_EQ(picture.width(), 300);
  EXPECT_EQ(picture.height(), 200);
}

TEST(vapplication, ADisplayIsThereWhenAPlatformOrADesktopDisplayIsNamed) {
  const char* names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one are kept apart, so that each can be put back as it was.
    saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  const struct {
    const char* platform;
    const char* display;
    const char* wayland;
    bool can;
  } cases[] = {
      {nullptr, nullptr, nullptr, false}, {"", "", "", false},          {"offscreen", nullptr, nullptr, true},
      {nullptr, ":0", nullptr, true},     {nullptr, nullptr, "wayland-0", true},
  };
  for (const auto& c : cases) {
    const char* values[] = {c.platform, c.display, c.wayland};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    EXPECT_EQ(vapplication::CanOpenDisplay(), c.can)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-") << " "
        << (c.wayland ? c.wayland : "-");
  }
  // The environment belongs to the whole process, so later tests would see what is left here. The
  // checks above are EXPECT and not ASSERT, so a failing case still gets this far.
  for (const auto& [name, value] : saved) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
}

}  // namespace
