// The Qt widget of a pane: scrolls the content, paints it through the pane,
// and hands mouse presses, keys and the focus to the pane's items.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

class vdialogItem;
class vpane;

class vpaneWidget : public QAbstractScrollArea {
 public:
  explicit vpaneWidget(vpane& pane);
  // The pane is gone: the widget draws nothing and hands nothing on.
  void Detach() { m_pane = nullptr; }
  vpane* Pane() const { return m_pane; }

  // Scroll bars follow the pane's content size.
  void UpdateScrollRange();
  QPoint ScrollOffset() const;
  void SetScrollOffset(QPoint offset);
  // The item that took the last press, gone when it leaves the pane.
  void Forget(const vdialogItem* item);
  // Hosts of a single item: the item fills the shown part.
  void SetFitItem(vdialogItem* item) { m_fit = item; }
  void Fit();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void Press(QMouseEvent* event, int clicks);
  bool Key(QKeyEvent* event);
  vpane* m_pane;
  vdialogItem* m_pressed = nullptr;
  vdialogItem* m_fit = nullptr;
};
