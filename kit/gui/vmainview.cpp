/*
 * Hosts dialog windows as sub-windows of a QMdiArea. AddChildWindow records a window, ShowChild
 * wraps its frame in a QMdiSubWindow the first time and shows it, HideChild hides that wrapper for
 * later use, and RemoveChildWindow takes the frame out again as a top-level window. m_children and
 * each dialog's m_mainview describe the same link from both ends and change together. The view
 * owns the wrappers but not the dialogs.
 */
#include "kit/gui/vmainview.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

#include "kit/core/vexception.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vdialog.h"

VK_DEFINE_CLASS(vmainview, vcontrol)

namespace {

// The close box of a sub-window is the document window's.
class vsubWindowFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Turns Qt's close into a call of the dialog's Close. The event is ignored and swallowed, so Qt
  // does not close the sub-window by itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    auto* sub = static_cast<QMdiSubWindow*>(watched);
    event->ignore();
    if (auto* window = dynamic_cast<vdialogWindow*>(sub->widget())) {
      if (vdialog* dialog = window->Dialog()) dialog->Close();
    }
    return true;
  }
};

// A new sub-window goes where the whole of it shows in the work area: no larger than the area,
// each a title bar's height down and right of the one before, back at the top left corner when
// the next step would leave the area.
void PlaceInside(QMdiArea& area, QMdiSubWindow& sub) {
  const QSize room = area.viewport()->size();
  if (room.width() <= 0 || room.height() <= 0) return;
  sub.resize(sub.size().boundedTo(room));
  int others = 0;
  for (QMdiSubWindow* other : area.subWindowList())
    if (other != &sub && other->isVisible()) ++others;
  // At least 1, since it divides below.
  const int step = std::max(1, sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub));
  // Counts the positions that fit, the corner included. An area of 800 by 600, a window of 500 by
  // 400 and a step of 30 give 1 + min(10, 6) = 7. With 3 others visible the window goes to 90, 90;
  // with 7 it is back at 0, 0.
  const int steps = 1 + std::min((room.width() - sub.width()) / step, (room.height() - sub.height()) / step);
  const int at = (others % std::max(1, steps)) * step;
  sub.move(at, at);
}

}  // namespace

void vmainview::Init() {
  vcontrol::Init();
  m_peer = std::make_unique<vwidgetPeer>(*this, [this] {
    auto* area = new QMdiArea();
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Activation by Qt, such as a click on a sub-window, is passed on to the dialog. A null sub
    // means that no sub-window is active.
    QObject::connect(area, &QMdiArea::subWindowActivated, m_peer.get(), [](QMdiSubWindow* sub) {
      auto* window = sub ? dynamic_cast<vdialogWindow*>(sub->widget()) : nullptr;
      if (window && window->Dialog()) window->Dialog()->Activate();
    });
    return area;
  });
}

void vmainview::Destroy() {
  // Works on a copy, because RemoveChildWindow erases from m_children.
  std::vector<vdialog*> children = m_children;
  for (vdialog* child : children) RemoveChildWindow(child);
  vcontrol::Destroy();
}

void vmainview::AddChildWindow(vdialog* window) {
  if (!window || std::find(m_children.begin(), m_children.end(), window) != m_children.end()) return;
  if (window->m_mainview) window->m_mainview->RemoveChildWindow(window);
  m_children.push_back(window);
  window->m_mainview = this;
  if (window->IsOpen()) ShowChild(window);
}

void vmainview::ShowChild(vdialog* window) {
  auto* area = static_cast<QMdiArea*>(m_peer->Widget());
  vdialogWindow& frame = window->EnsureWindow();
  QMdiSubWindow* sub = frame.SubWindow();
  if (!sub) {
    // Taken before addSubWindow, which puts the frame under the sub-window's layout.
    QSize size = frame.size();
    frame.hide();
    sub = area->addSubWindow(&frame);
    sub->setSystemMenu(nullptr);
    // Closing must not delete the sub-window: the frame keeps a pointer to it and ShowChild uses
    // it again.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(new vsubWindowFilter(sub));
    sub->setWindowTitle(frame.windowTitle());
    // Adds the border and title bar to the frame's own size, so that the content keeps the size it
    // had.
    if (size.isValid()) sub->resize(size + (sub->size() - sub->contentsRect().size()));
    frame.SetSubWindow(sub);
    PlaceInside(*area, *sub);
  }
  frame.show();
  sub->show();
  area->setActiveSubWindow(sub);
  sub->raise();
}

void vmainview::HideChild(vdialog* window) {
  vdialogWindow* frame = window->Window();
  QMdiSubWindow* sub = frame ? frame->SubWindow() : nullptr;
  if (!sub) return;
  // Read before hiding, because the state decides below whether another window has to be
  // maximized.
  const bool maximized = sub->isMaximized();
  sub->hide();
  if (!maximized) return;
  // The window left in front fills the work area as the closed one did: Qt shows it at its
  // normal size when the maximized one goes away.
  auto* area = static_cast<QMdiArea*>(m_peer->ExistingWidget());
  if (!area) return;
  // When the area names no visible active window, the topmost visible one in stacking order is
  // used instead.
  QMdiSubWindow* next = area->activeSubWindow();
  if (!next || !next->isVisible()) {
    next = nullptr;
    for (QMdiSubWindow* other : area->subWindowList(QMdiArea::StackingOrder))
      if (other != sub && other->isVisible()) next = other;  // the last is the topmost
  }
  if (!next) return;
  area->setActiveSubWindow(next);
  if (!next->isMaximized()) next->showMaximized();
}

void vmainview::RemoveChildWindow(vdialog* window) {
  auto it = std::find(m_children.begin(), m_children.end(), window);
  if (it == m_children.end()) vraise("vmainview::RemoveChildWindow - the window is not in this main view");
  m_children.erase(it);
  window->m_mainview = nullptr;
  vdialogWindow* frame = window->Window();
  if (!frame || !frame->SubWindow()) return;
  QMdiSubWindow* sub = frame->SubWindow();
  // Read first, since changing the parent and the window flags hides the frame; the last step
  // restores what was seen here.
  bool shown = sub->isVisible();
  frame->SetSubWindow(nullptr);
  // The frame leaves the sub-window before that is deleted, because a QObject deletes its children
  // with it.
  sub->setWidget(nullptr);
  frame->setParent(nullptr);
  frame->setWindowFlags(Qt::Window);
  if (auto* area = static_cast<QMdiArea*>(m_peer->ExistingWidget())) area->removeSubWindow(sub);
  // Deleted from the event loop, so that an event of the sub-window still being handled can
  // finish.
  sub->deleteLater();
  if (shown) frame->show();
  else frame->hide();
}

vdialog* vmainview::GetActiveChild() const {
  auto* area = m_peer ? static_cast<QMdiArea*>(m_peer->ExistingWidget()) : nullptr;
  QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
  auto* window = sub ? dynamic_cast<vdialogWindow*>(sub->widget()) : nullptr;
  return window ? window->Dialog() : nullptr;
}

vsize vmainview::GetPreferredSize() const { return {400, 300}; }
