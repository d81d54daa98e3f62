// The application object, the loop and the drain of posted events.
#include "kit/gui/vapplication.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "kit/core/vcommandSpace.h"
#include "kit/core/vevent.h"
#include "kit/core/vinteraction.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vloopDriver.h"
#include "kit/gui/qt/vqtImage.h"
#include "kit/gui/qt/vqtInteraction.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vmainview.h"

VK_DEFINE_CLASS(vapplication, vinstance)

namespace {

// Made once and kept to the end of the process: widgets deleted later and
// Qt's own caches must never meet a destroyed application.
QApplication* g_qt = nullptr;
vapplication* g_application = nullptr;
vqtInteraction* g_interaction = nullptr;

// State shared by the drain and its callers. `scheduled` means a RunDrain is already queued in Qt,
// so many posts share one; `held` counts nested Hold calls; `missed` records a drain that was
// refused and is still owed.
struct Driver {
  bool scheduled = false;
  bool draining = false;
  bool missed = false;
  int held = 0;
};

Driver& TheDriver() {
  static Driver driver;
  return driver;
}

void RunDrain() {
  Driver& d = TheDriver();
  // Cleared before anything else, so that a post made during the drain can queue another.
  d.scheduled = false;
  // A delivery that runs a modal loop can bring a queued drain back here while the outer one is
  // still at work. It is refused, not nested.
  if (d.held > 0 || d.draining) {
    d.missed = true;
    return;
  }
  d.draining = true;
  veventQueue::Main().Drain();
  d.draining = false;
  d.missed = false;
  // Posts made during the drain wait for the next one; one refused inside
  // a modal loop of a delivery is made up for here.
  if (!veventQueue::Main().IsEmpty()) vloopDriver::Schedule();
}

}  // namespace

void vloopDriver::Schedule() {
  Driver& d = TheDriver();
  if (d.scheduled || !g_qt) return;
  d.scheduled = true;
  // Queued even on the same thread, so events are delivered from the loop and not inside the call
  // that posted them.
  QMetaObject::invokeMethod(g_qt, [] { RunDrain(); }, Qt::QueuedConnection);
}

void vloopDriver::Hold() { ++TheDriver().held; }

void vloopDriver::Release() {
  Driver& d = TheDriver();
  if (d.held > 0) --d.held;
  // Only the last Release makes up for a refused drain. After two Holds the first Release leaves
  // `held` at 1 and does nothing; the second brings it to 0 and schedules.
  if (d.held == 0 && d.missed) {
    d.missed = false;
    Schedule();
  }
}

struct vapplicationAccess {
  static vapplication* Make() { return new vapplication(); }
};

vapplication* vapplication::Start(int& argc, char** argv) {
  if (g_application) return g_application;
  g_qt = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  g_application = vapplicationAccess::Make();
  g_application->Init();
  // Installing answers the service that was there before, and a non-null one is put straight back.
  // ScreenInteraction still answers this object then.
  g_interaction = new vqtInteraction();
  // A script installed before the application keeps answering.
  if (vinteraction* before = vinteractInstall(g_interaction)) vinteractInstall(before);
  veventQueue::Main().SetWakeHook([] { vloopDriver::Schedule(); });
  // Events posted before the hook was set woke nothing, so a queue that already holds some needs
  // its first drain scheduled here.
  if (!veventQueue::Main().IsEmpty()) vloopDriver::Schedule();
  return g_application;
}

vapplication* vapplication::StartHeadless(int& argc, char** argv) {
  // The last argument replaces a platform the environment already names.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return Start(argc, argv);
}

vapplication* vapplication::Current() { return g_application; }

vinteraction* vapplication::ScreenInteraction() { return g_interaction; }

bool vapplication::CanOpenDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    if (value && *value) return true;
  }
  return false;
#else
  return true;
#endif
}

void vapplication::Destroy() {
  // The command space goes before the base is torn down.
  m_space.reset();
  vinstance::Destroy();
}

void vapplication::Run() {
  // A Stop made before Run is used up here, so the Run after this one enters the loop.
  if (m_stopRequested) {
    m_stopRequested = false;
    return;
  }
  m_running = true;
  QApplication::exec();
  m_running = false;
}

void vapplication::Stop() {
  if (m_running) {
    QCoreApplication::exit(0);
    return;
  }
  m_stopRequested = true;
}

void vapplication::ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Outside the loop (tests) nothing else deletes what was deleted later.
  if (!m_running) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void vapplication::WhenIdle(std::function<void()> action) {
  QTimer::singleShot(0, g_qt, std::move(action));
}

void vapplication::SetTitle(std::string title) { m_title = std::move(title); }

void vapplication::SetIcon(const vimage& icon) {
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(vqtImage(icon))));
}

vcommandSpace& vapplication::GetCommandSpace() {
  if (!m_space) {
    m_space = std::make_unique<vcommandSpace>();
    m_space->Init();
  }
  return *m_space;
}

void vapplication::SetCommandSpace(std::unique_ptr<vcommandSpace> space) {
  // The old space is destroyed before the new one takes its place, so the two are never both held
  // here.
  m_space.reset();
  m_space = std::move(space);
}

vdialog* vapplication::GetActiveWindow() const {
  // The active Qt window gives the outer dialog. If one of its items is a main view with an active
  // child, the first such child is the answer instead.
  vdialog* window = vdialogWindow::DialogOf(QApplication::activeWindow());
  if (!window) return nullptr;
  for (vdialogItem* item : window->GetItems()) {
    auto* view = vcast<vmainview>(item);
    if (vdialog* child = view ? view->GetActiveChild() : nullptr) return child;
  }
  return window;
}

vrect vapplication::GetDisplayRect() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect r = screen->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void vapplication::Beep() { QApplication::beep(); }
