// The Qt window of a kit dialog: its layout of item widgets, its menu bar,
// and the activation, close-box and key events it reports to the dialog.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <unordered_map>

class QEventLoop;
class QVBoxLayout;
class vdialog;
class vdialogItem;

class vdialogWindow : public QWidget {
 public:
  explicit vdialogWindow(vdialog& dialog);
  ~vdialogWindow() override;
  vdialog* Dialog() const { return m_dialog; }
  // The dialog is gone: no event reaches it any more.
  void Detach() { m_dialog = nullptr; }
  // The dialog of a window widget (or of a widget inside one), or null.
  static vdialog* DialogOf(const QWidget* widget);

  QVBoxLayout* Outer() const { return m_outer; }
  // The widget that stands for an item in the layout: its own, or its host's.
  void SetSlot(const vdialogItem* item, QWidget* widget) { m_slots[item] = widget; }
  QWidget* Slot(const vdialogItem* item) const;
  void ForgetSlot(const vdialogItem* item) { m_slots.erase(item); }

  // Inside a main view the window is shown by a sub-window.
  void SetSubWindow(QMdiSubWindow* sub) { m_sub = sub; }
  QMdiSubWindow* SubWindow() const { return m_sub; }
  // The widget that is the window on screen: the sub-window or this.
  QWidget* Frame() const;

  // A modal run: the loop and the answer that ends it.
  QEventLoop* m_modalLoop = nullptr;
  QString m_modalAnswer;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  vdialog* m_dialog;
  QVBoxLayout* m_outer;
  QPointer<QMdiSubWindow> m_sub;
  std::unordered_map<const vdialogItem*, QPointer<QWidget>> m_slots;
};
