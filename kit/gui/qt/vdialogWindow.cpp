/*
 * Turns Qt's close, activation and key events into calls on the dialog, and finds the dialog from
 * any widget inside its window. Once Detach has cleared the dialog pointer, the handlers pass
 * nothing on.
 */
#include "kit/gui/qt/vdialogWindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "kit/gui/qt/vkeyMap.h"
#include "kit/gui/vdialog.h"

namespace {
constexpr const char* kDialogProperty = "vdialog";
}

vdialogWindow::vdialogWindow(vdialog& dialog) : m_dialog(&dialog), m_outer(new QVBoxLayout(this)) {
  // Stored as a vdialogWindow pointer because DialogOf casts the void pointer straight back to
  // that type.
  setProperty(kDialogProperty, QVariant::fromValue(static_cast<void*>(this)));
  m_outer->setContentsMargins(8, 8, 8, 8);
  m_outer->setSpacing(6);
}

vdialogWindow::~vdialogWindow() {
  if (m_modalLoop) m_modalLoop->exit(0);
}

vdialog* vdialogWindow::DialogOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant value = w->property(kDialogProperty);
    // The nearest marked window ends the walk, even if it is detached and the answer is null.
    if (value.isValid()) return static_cast<vdialogWindow*>(value.value<void*>())->Dialog();
  }
  return nullptr;
}

QWidget* vdialogWindow::Slot(const vdialogItem* item) const {
  auto it = m_slots.find(item);
  return it == m_slots.end() ? nullptr : it->second.data();
}

QWidget* vdialogWindow::Frame() const {
  if (m_sub) return m_sub.data();
  return const_cast<vdialogWindow*>(this);
}

void vdialogWindow::closeEvent(QCloseEvent* event) {
  // The program decides what the close box does.
  event->ignore();
  if (m_modalLoop) {
    // Cleared before the loop exits, so a run ended by the close box leaves an empty answer.
    m_modalAnswer.clear();
    m_modalLoop->exit(0);
    return;
  }
  if (m_dialog) m_dialog->Close();
}

void vdialogWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A window shown in a sub-window does not report activation from here.
  if (event->type() != QEvent::ActivationChange || m_sub || !m_dialog) return;
  if (isActiveWindow()) m_dialog->Activate();
}

void vdialogWindow::keyPressEvent(QKeyEvent* event) {
  if (!m_dialog) {
    event->ignore();
    return;
  }
  if (!m_dialog->DispatchKey(vkeyFromQt(*event), nullptr)) event->ignore();
}
