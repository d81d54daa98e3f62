// The pane: items filed by bands of height, painted and hit through them,
// and the widget that scrolls, paints and hands events to the items.
#include "kit/gui/vpane.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "kit/core/vbuttonEvent.h"
#include "kit/core/vresource.h"
#include "kit/gui/qt/vkeyMap.h"
#include "kit/gui/qt/vpaneWidget.h"
#include "kit/gui/qt/vqtDrawContext.h"
#include "kit/gui/qt/vqtFocus.h"
#include "kit/gui/qt/vscreenBounds.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/qt/vwindowRoad.h"
#include "kit/gui/vcursor.h"
#include "kit/gui/vdialog.h"

VK_DEFINE_CLASS(vpane, vcontainer)

vpane::vpane() = default;

namespace {

constexpr vcolorSpec kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The bands a rectangle is filed under. An empty rectangle is filed nowhere,
// but a line item (one side 0) counts as one unit thick.
bool Span(const vrect& r, std::int64_t& first, std::int64_t& last, int band) {
  if (r.width < 0 || r.height < 0 || (r.width == 0 && r.height == 0)) return false;
  std::int64_t bottom = r.y;
  std::int64_t top = r.y + std::max(r.height, 1) - 1;
  // Rounds down for negative values too, where plain division would round towards 0. With a band
  // of 64, a rectangle at y -10 and height 20 reaches from -10 to 9 and so lies in bands -1 and 0.
  auto floorDiv = [band](std::int64_t v) { return v >= 0 ? v / band : -((-v + band - 1) / band); };
  first = floorDiv(bottom);
  last = floorDiv(top);
  return true;
}

// Gives a line the same thickness as Span does, so that a line filed in a band also passes the
// intersection test in ItemsIn.
vrect Thick(const vrect& r) { return {r.x, r.y, std::max(r.width, 1), std::max(r.height, 1)}; }

Qt::CursorShape QtShape(vcursor::Shape shape) {
  switch (shape) {
    case vcursor::Shape::kIBeam: return Qt::IBeamCursor;
    case vcursor::Shape::kCross: return Qt::CrossCursor;
    case vcursor::Shape::kPointingHand: return Qt::PointingHandCursor;
    case vcursor::Shape::kWait: return Qt::WaitCursor;
    case vcursor::Shape::kMove: return Qt::SizeAllCursor;
    case vcursor::Shape::kForbidden: return Qt::ForbiddenCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

void vpane::Init() {
  vcontainer::Init();
  SetCanFocus(true);
  m_peer = std::make_unique<vwidgetPeer>(*this, [this] { return new vpaneWidget(*this); });
  // vpaneWidget::event takes the keys itself, so the peer is told not to watch them as well.
  m_peer->SetWatchKeys(false);
}

void vpane::Destroy() {
  // The widgets of items inside stay their items'.
  for (vdialogItem* item : Items()) {
    vwidgetPeer* peer = vwidgetPeer::Of(item);
    QWidget* child = peer ? peer->ExistingWidget() : nullptr;
    if (!child) continue;
    // Taken out of the viewport, because Qt deletes child widgets together with their parent.
    child->hide();
    child->setParent(nullptr);
  }
  // Comes before the peer is released, since Widget() finds the widget through m_peer.
  if (auto* widget = Widget()) widget->Detach();
  m_peer.reset();
  m_bands.clear();
  m_order.clear();
  vcontainer::Destroy();
}

void vpane::Load(const vresource& node) {
  vcontainer::Load(node);
  if (!node.IsDictionary()) return;
  if (auto scroll = node.FlagField("scroll")) SetScrollBars(*scroll);
  if (auto width = node.IntegerField("width")) m_least.width = vscreenBounds::Width(*width);
  if (auto height = node.IntegerField("height")) m_least.height = vscreenBounds::Height(*height);
}

void vpane::InitCopy(const vdialogItem& source) {
  vcontainer::InitCopy(source);
  if (auto* pane = vcast<vpane>(&source)) {
    // Copies the settings but not m_bands and m_order, which point to the source's own items.
    m_scroll = pane->m_scroll;
    m_least = pane->m_least;
  }
}

vpaneWidget* vpane::Widget() const {
  return m_peer ? static_cast<vpaneWidget*>(m_peer->ExistingWidget()) : nullptr;
}

void vpane::AppendItem(vdialogItem* item) {
  if (!item || item == this || item->GetContainer() == this) return;
  vcontainer::AppendItem(item);
  // The base has the last word on whether the item came in; one that did not must not be filed.
  if (item->GetContainer() != this) return;
  // The growing number is the painting order: a later item lies above an earlier one, and an item
  // removed and added again comes out on top. ItemsIn looks each filed item up with at(), which
  // throws for a missing one, so this must come before File.
  m_order[item] = m_next++;
  File(item);
  if (vwidgetPeer::Of(item)) PlaceChildWidget(item);
  InvalidateItem(item);
}

void vpane::RemoveItem(vdialogItem* item) {
  if (!item || item->GetContainer() != this) return;
  // Done while the item still belongs to the pane, so that the place it leaves is painted again.
  InvalidateItem(item);
  // The bounds must be those the item was filed under, or entries would stay behind in other
  // bands.
  Unfile(item, item->GetBounds());
  m_order.erase(item);
  // The widget may hold the item as the one pressed, and would otherwise send it the next drag.
  if (auto* widget = Widget()) widget->Forget(item);
  bool current = GetCurrentItem() == item;
  if (current && item->IsFocused()) {
    vdialogItemAccess::SetFocused(*item, false);
    item->Unfocus();
  }
  if (vwidgetPeer* peer = vwidgetPeer::Of(item)) {
    if (QWidget* child = peer->ExistingWidget()) {
      child->hide();
      child->setParent(nullptr);
    }
  }
  vcontainer::RemoveItem(item);
}

// Enters the item in each band it touches. It must not be filed already, since nothing here looks
// for an earlier entry.
void vpane::File(vdialogItem* item) {
  std::int64_t first, last;
  if (!Span(item->GetBounds(), first, last, kBand)) return;
  for (std::int64_t b = first; b <= last; ++b) m_bands[b].push_back(item);
}

void vpane::Unfile(vdialogItem* item, const vrect& bounds) {
  std::int64_t first, last;
  if (!Span(bounds, first, last, kBand)) return;
  for (std::int64_t b = first; b <= last; ++b) {
    auto it = m_bands.find(b);
    if (it == m_bands.end()) continue;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    // Empty bands are erased, so the map grows with the bands in use and not with the height of
    // the content.
    if (list.empty()) m_bands.erase(it);
  }
}

void vpane::ItemMoved(vdialogItem* item, const vrect& old) {
  if (item->GetContainer() != this) return;
  // The item has its new bounds by now, so the place it left has to be repainted from old;
  // InvalidateItem below covers the new place.
  if (auto* widget = Widget()) widget->viewport()->update(vqtRect(ViewRectOf(Thick(old))));
  Unfile(item, old);
  File(item);
  if (vwidgetPeer::Of(item)) PlaceChildWidget(item);
  InvalidateItem(item);
}

std::vector<vdialogItem*> vpane::ItemsIn(const vrect& rect) const {
  std::vector<vdialogItem*> found;
  std::int64_t first, last;
  if (!Span(rect, first, last, kBand)) return found;
  for (std::int64_t b = first; b <= last; ++b) {
    auto it = m_bands.find(b);
    if (it == m_bands.end()) continue;
    for (vdialogItem* item : it->second) {
      if (item->IsShown() && Thick(item->GetBounds()).Intersects(Thick(rect))) found.push_back(item);
    }
  }
  // An item spanning several bands is found once in each. Order numbers are unique, so sorting by
  // them brings the repeats together for unique() and leaves the items in painting order, lowest
  // first.
  std::sort(found.begin(), found.end(),
            [this](vdialogItem* a, vdialogItem* b) { return m_order.at(a) < m_order.at(b); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

vdialogItem* vpane::ItemAt(vpoint point) const {
  // Asks for the one unit under the point, then goes backwards so that the topmost item wins. The
  // bands give just candidates, and Contains decides.
  std::vector<vdialogItem*> under = ItemsIn({point.x, point.y, 1, 1});
  for (auto it = under.rbegin(); it != under.rend(); ++it) {
    if ((*it)->GetBounds().Contains(point)) return *it;
  }
  return nullptr;
}

void vpane::SetBounds(const vrect& bounds) {
  vrect old = GetBounds();
  vcontainer::SetBounds(bounds);
  if (old == bounds) return;
  if (auto* widget = Widget()) {
    widget->UpdateScrollRange();
    // Every item's place on screen moves with the content's height.
    if (old.height != bounds.height) {
      PlaceChildWidgets();
      widget->viewport()->update();
    }
  }
}

vsize vpane::GetPreferredSize() const {
  vsize least = m_least;
  // A side not given, or not positive, falls back to a default of its own.
  if (least.width <= 0) least.width = 100;
  if (least.height <= 0) least.height = 60;
  return least;
}

void vpane::SetScrollBars(bool shown) {
  m_scroll = shown;
  if (auto* widget = Widget()) {
    Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    widget->setHorizontalScrollBarPolicy(policy);
    widget->setVerticalScrollBarPolicy(policy);
  }
}

// Turns content coordinates, where y grows upwards from the bottom, into the viewport's, where y
// grows downwards. With a content height of 500 and a scroll offset of 50, an item at y 100 and
// height 20 gets the view y 500 - 100 - 20 - 50 = 330.
vrect vpane::ViewRectOf(const vrect& content) const {
  int height = GetBounds().height;
  QPoint offset = Widget() ? Widget()->ScrollOffset() : QPoint();
  return {content.x - offset.x(), height - content.y - content.height - offset.y(), content.width, content.height};
}

vpoint vpane::FromView(vpoint view) const {
  QPoint offset = Widget() ? Widget()->ScrollOffset() : QPoint();
  // The 1 is there because a point names a whole unit and not an edge. With height 500 and offset
  // 50, view y 330 becomes 119, the top unit of an item covering 100 to 119. ToView turns 119 back
  // into 330.
  return {view.x + offset.x(), GetBounds().height - 1 - (view.y + offset.y())};
}

vpoint vpane::ToView(vpoint content) const {
  QPoint offset = Widget() ? Widget()->ScrollOffset() : QPoint();
  return {content.x - offset.x(), GetBounds().height - 1 - content.y - offset.y()};
}

vrect vpane::GetVisibleRect() const {
  auto* widget = Widget();
  if (!widget) return vcontainer::GetVisibleRect();
  QSize view = widget->viewport()->size();
  QPoint offset = widget->ScrollOffset();
  int height = GetBounds().height;
  // With height 500, offset 50 and a view 200 high, the visible part starts at y 250. Content
  // lower than the view gives a negative y.
  return {offset.x(), height - offset.y() - view.height(), view.width(), view.height()};
}

void vpane::ScrollTo(const vrect& rect) {
  auto* widget = Widget();
  if (!widget) return;
  QSize view = widget->viewport()->size();
  QPoint offset = widget->ScrollOffset();
  vrect shown = ViewRectOf(rect);
  int x = offset.x(), y = offset.y();
  // Moves no further than needed, and the near edge wins when the rectangle is larger than the
  // view. In a view 200 wide, one at 150 and 100 wide scrolls by min(150, 50) = 50; at 300 wide it
  // scrolls by min(150, 250) = 150, which puts its left edge at 0. The height works the same way
  // from the top.
  if (shown.x < 0) x += shown.x;
  else if (shown.x + shown.width > view.width()) x += std::min(shown.x, shown.x + shown.width - view.width());
  if (shown.y < 0) y += shown.y;
  else if (shown.y + shown.height > view.height()) y += std::min(shown.y, shown.y + shown.height - view.height());
  // Values beyond the range are held back by the scroll bars.
  widget->SetScrollOffset(QPoint(x, y));
}

void vpane::SetCurrentItem(vdialogItem* item) {
  vdialogItem* old = GetCurrentItem();
  if (item && item->GetContainer() != this) return;
  if (old == item) return;
  // Read before the change, because the handlers called below may move the focus.
  bool focused = Widget() && Widget()->hasFocus();
  // The item losing the focus sees who gained it: its container's current item is the new one.
  vcontainer::SetCurrentItem(item);
  if (old && old->IsFocused()) {
    vdialogItemAccess::SetFocused(*old, false);
    old->Unfocus();
  }
  // Unfocus may have chosen yet another current item, so the new one is told just if it still is
  // current and was not told already.
  if (item && focused && GetCurrentItem() == item && !item->IsFocused()) {
    vdialogItemAccess::SetFocused(*item, true);
    item->Focus();
  }
}

bool vpane::FocusItem(vdialogItem* item) {
  SetCurrentItem(item);
  auto* widget = Widget();
  if (!widget) return false;
  // An item with a widget of its own takes Qt's focus in that widget; the others share the pane's
  // and are told by hand.
  if (vwidgetPeer* peer = vwidgetPeer::Of(item)) {
    if (QWidget* child = peer->ExistingWidget()) child->setFocus(Qt::OtherFocusReason);
    return true;
  }
  widget->setFocus(Qt::OtherFocusReason);
  // Without an active window Qt sends no focus event: the item still hears it.
  if (item && !item->IsFocused() && widget->hasFocus()) {
    vdialogItemAccess::SetFocused(*item, true);
    item->Focus();
  }
  return true;
}

// The pane does not focus itself but asks the container around it, so that this one's current item
// changes too.
bool vpane::TakeFocus() {
  vcontainer* outer = GetContainer();
  if (!outer || !CanFocus() || !IsEnabled() || !IsShown()) return false;
  return outer->FocusItem(this);
}

void vpane::Invalidate() {
  vcontainer::Invalidate();
  if (auto* widget = Widget()) widget->viewport()->update();
}

void vpane::InvalidateItem(vdialogItem* item) {
  vcontainer::InvalidateItem(item);
  auto* widget = Widget();
  if (!widget || !item) return;
  vrect shown = ViewRectOf(Thick(item->GetBounds()));
  // One unit wider on each side, so that drawing right at the edge is covered.
  widget->viewport()->update(QRect(shown.x - 1, shown.y - 1, shown.width + 2, shown.height + 2));
}

bool vpane::IsInFocusWindow() const {
  vcontainer* outer = GetContainer();
  return outer && outer->IsInFocusWindow();
}

std::optional<int> vpane::IssueCommand(vname name, vdialogItem* origin) {
  vcontainer* outer = GetContainer();
  // Passed outwards from container to container; a pane outside any container answers with no
  // result.
  return outer ? outer->IssueCommand(name, origin) : std::nullopt;
}

void vpane::SetEnabled(bool enabled) {
  vcontainer::SetEnabled(enabled);
  if (auto* widget = Widget()) widget->setEnabled(enabled);
}

void vpane::SetShown(bool shown) {
  vcontainer::SetShown(shown);
  if (auto* widget = Widget()) widget->setVisible(shown);
}

void vpane::SetBackground(std::optional<vcolorSpec> color) {
  vcontainer::SetBackground(color);
  if (auto* widget = Widget()) widget->viewport()->update();
}

// Draws the part rect of the content with its top left corner at the context's origin, y growing
// downwards. paintEvent and SavePng both come through here, so the screen and the picture get the
// same drawing.
void vpane::PaintContent(vdrawContext& context, const vrect& rect) {
  context.Save();
  context.Clip({0, 0, rect.width, rect.height});
  context.SetColor(GetBackground().value_or(kWhite));
  context.FillRect({0, 0, rect.width, rect.height});
  int height = GetBounds().height;
  // The rectangle's top edge, in screen order from the content's top.
  int top = height - rect.y - rect.height;
  for (vdialogItem* item : ItemsIn(rect)) {
    // Items with widgets of their own are painted by Qt.
    if (vwidgetPeer::Of(item)) continue;
    const vrect& b = item->GetBounds();
    context.Save();
    // With height 500 and a rect at y 200 and height 100, top is 200. An item at y 250 and height
    // 20 is then drawn 500 - 250 - 20 - 200 = 30 below the origin.
    context.Translate(b.x - rect.x, height - b.y - b.height - top);
    // Lines are one unit thick whatever their rectangle says.
    context.Clip({0, 0, std::max(b.width, 1), std::max(b.height, 1)});
    item->Draw(context);
    context.Restore();
  }
  context.Restore();
}

// The answer decides what vpaneWidget::Press does next: true makes the item the target of the
// drags and the release, false lets it take the focus.
bool vpane::PressItem(vdialogItem& item, const vbuttonEvent& event) { return item.HandleButtonDown(event); }

void vpane::RedrawNow() {
  // Paints before returning, where update() would wait for the event loop.
  if (auto* widget = Widget()) widget->viewport()->repaint();
}

bool vpane::SavePng(const std::string& path, const vrect& rect) {
  // An empty rectangle stands for the visible part, and if that is empty too, for the whole
  // content. A pane without size saves nothing.
  vrect part = rect.IsEmpty() ? GetVisibleRect() : rect;
  if (part.IsEmpty()) part = {0, 0, GetBounds().width, GetBounds().height};
  if (part.IsEmpty()) return false;
  QImage image(part.width, part.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is saved.
    QPainter painter(&image);
    vqtDrawContext context(painter);
    PaintContent(context, part);
  }
  return image.save(QString::fromStdString(path), "PNG");
}

void vpane::PlaceChildWidget(vdialogItem* item) {
  auto* widget = Widget();
  vwidgetPeer* peer = vwidgetPeer::Of(item);
  if (!widget || !peer) return;
  QWidget* child = peer->Widget();
  if (!child) return;
  // Done just when the parent differs, because setParent hides a widget; setVisible below shows it
  // again.
  if (child->parentWidget() != widget->viewport()) child->setParent(widget->viewport());
  vrect shown = ViewRectOf(item->GetBounds());
  child->setGeometry(vqtRect(shown));
  child->setVisible(item->IsShown() && !item->GetBounds().IsEmpty());
}

void vpane::PlaceChildWidgets() {
  for (vdialogItem* item : Items()) {
    if (vwidgetPeer::Of(item)) PlaceChildWidget(item);
  }
}

// The widget.

vpaneWidget::vpaneWidget(vpane& pane) : m_pane(&pane) {
  setFocusPolicy(Qt::StrongFocus);
  // Without this attribute Qt would send no input method events, and composed text would not reach
  // inputMethodEvent.
  setAttribute(Qt::WA_InputMethodEnabled);
  // Moves are reported with no button down as well, which the cursor change in mouseMoveEvent
  // needs.
  viewport()->setMouseTracking(true);
  // paintEvent fills the background itself.
  viewport()->setAutoFillBackground(false);
  setFrameShape(pane.HasBorder() ? QFrame::StyledPanel : QFrame::NoFrame);
  Qt::ScrollBarPolicy policy = pane.m_scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(policy);
  setVerticalScrollBarPolicy(policy);
  UpdateScrollRange();
}

QPoint vpaneWidget::ScrollOffset() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void vpaneWidget::SetScrollOffset(QPoint offset) {
  horizontalScrollBar()->setValue(offset.x());
  verticalScrollBar()->setValue(offset.y());
}

// The range is what the view cannot show: content 500 high in a view of 200 gives 0 to 300, and
// content that fits gives 0. Qt pulls a value outside the new range back into it.
void vpaneWidget::UpdateScrollRange() {
  if (!m_pane) return;
  vrect content = m_pane->GetBounds();
  QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, content.width - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setRange(0, std::max(0, content.height - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

void vpaneWidget::Forget(const vdialogItem* item) {
  if (m_pressed == item) m_pressed = nullptr;
  if (m_fit == item) m_fit = nullptr;
}

// Makes the one fitted item as wide as the view and at least as high. If it asks for 500 in a view
// of 200, pane and item both get 500 and the rest is reached by scrolling.
void vpaneWidget::Fit() {
  if (!m_pane || !m_fit) return;
  QSize view = viewport()->size();
  vsize wanted = m_fit->GetPreferredSize();
  int height = std::max(view.height(), wanted.height);
  m_pane->SetBounds({0, 0, view.width(), height});
  m_fit->SetBounds({0, 0, view.width(), height});
}

QSize vpaneWidget::sizeHint() const {
  if (!m_pane) return QAbstractScrollArea::sizeHint();
  // What an item asks for (a long text, many columns) is held within the display.
  vsize size = vscreenBounds::Size(m_fit ? m_fit->GetPreferredSize() : m_pane->GetPreferredSize());
  int frame = 2 * frameWidth();
  return QSize(size.width + frame, size.height + frame);
}

QSize vpaneWidget::minimumSizeHint() const {
  // A fitted item is not squeezed below the size it asks for.
  if (m_fit) return sizeHint();
  return QSize(40, 20);
}

void vpaneWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Comes before the scroll range, which is worked out from the pane's bounds.
  Fit();
  UpdateScrollRange();
  if (m_pane) m_pane->PlaceChildWidgets();
}

void vpaneWidget::scrollContentsBy(int, int) {
  // Repaints the whole viewport instead of shifting its pixels, and the child widgets are placed
  // again from the new offset.
  viewport()->update();
  if (m_pane) m_pane->PlaceChildWidgets();
}

void vpaneWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  QRect exposed = event->rect();
  if (!m_pane) {
    painter.fillRect(exposed, Qt::white);
    return;
  }
  painter.fillRect(exposed, vqtColor(m_pane->GetBackground().value_or(kWhite)));
  QPoint offset = ScrollOffset();
  int height = m_pane->GetBounds().height;
  // The reverse of ViewRectOf. With height 500 and offset 50, an exposed strip at y 30 and height
  // 40 is the content from y 500 - 80 - 40 = 380.
  vrect part{exposed.x() + offset.x(), height - (exposed.y() + offset.y()) - exposed.height(), exposed.width(),
             exposed.height()};
  // PaintContent draws from its own origin, so that is moved to the corner of the exposed part.
  painter.translate(exposed.topLeft());
  vqtDrawContext context(painter);
  m_pane->PaintContent(context, part);
}

bool vpaneWidget::event(QEvent* event) {
  // Caught before the base class, which would use Tab to move the focus between widgets.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (Key(key)) {
      key->accept();
      return true;
    }
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // The focused item sees its keys before any shortcut of Qt's.
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

// Offers the key to the current item first, then treats Tab as a focus move, and passes the rest
// on to the window road. The result is false just when there is no pane to begin with.
bool vpaneWidget::Key(QKeyEvent* event) {
  if (!m_pane) return false;
  vkeystroke key = vkeyFromQt(*event);
  // Focus and key handlers may close the window, so widget and pane are checked again after each
  // of them. A key that ended them counts as handled.
  QPointer<vpaneWidget> alive(this);
  vdialogItem* item = m_pane->GetCurrentItem();
  // Keys reach only a focused pane, even where Qt told it nothing.
  if (item && !item->IsFocused()) {
    vdialogItemAccess::SetFocused(*item, true);
    item->Focus();
    if (!alive || !m_pane) return true;
  }
  bool handled = false;
  if (item && item->IsShown() && item->IsEnabled()) handled = item->HandleKey(key);
  if (!alive || !m_pane) return true;
  if (handled) return true;
  // Shift is not tested, so Shift+Tab moves the focus too; Tab with the command or alt modifier
  // goes on as an ordinary key.
  bool plain = (key.modifiers & (vkey::kCommand | vkey::kAlt)) == 0;
  if (key.code == vkey::kTab && plain) {
    vwindowRoad::FocusKey(item ? *item : static_cast<vdialogItem&>(*m_pane), key, this);
    return true;
  }
  vwindowRoad::KeyNotTaken(item ? *item : static_cast<vdialogItem&>(*m_pane), key);
  return true;
}

void vpaneWidget::Press(QMouseEvent* event, int clicks) {
  if (!m_pane) return;
  QPoint at = event->position().toPoint();
  vpoint point = m_pane->FromView({at.x(), at.y()});
  vdialogItem* item = m_pane->ItemAt(point);
  // A press on empty ground or on a disabled item gives the focus to the pane itself.
  if (!item || !item->IsEnabled()) {
    if (m_pane->CanFocus()) setFocus(Qt::MouseFocusReason);
    return;
  }
  vbuttonEvent press = vbuttonFromQt(*event, clicks);
  press.point = point;
  vrect shown = m_pane->ViewRectOf(item->GetBounds());
  // Measured from the item's top left corner with y downwards, unlike point. An item shown at 40,
  // 330 and pressed at 45, 335 gets 5, 5.
  press.local = {at.x() - shown.x, at.y() - shown.y};
  QPointer<vpaneWidget> alive(this);
  bool handled = m_pane->PressItem(*item, press);
  if (!alive || !m_pane) return;
  // The item may have left the pane while it handled the press.
  if (item->GetContainer() != m_pane) return;
  if (handled) {
    m_pressed = item;
    return;
  }
  if (item->CanFocus()) item->TakeFocus();
}

void vpaneWidget::mousePressEvent(QMouseEvent* event) { Press(event, 1); }
// Qt sends this in place of the second press, so the item sees one press with 1 click and then one
// with 2.
void vpaneWidget::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, 2); }

void vpaneWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pane) return;
  QPoint at = event->position().toPoint();
  vpoint point = m_pane->FromView({at.x(), at.y()});
  // With no item pressed, the move just picks the cursor of the item under the mouse, or the
  // arrow.
  if (!m_pressed) {
    vdialogItem* over = m_pane->ItemAt(point);
    const vcursor* cursor = over ? over->GetCursor() : nullptr;
    viewport()->setCursor(cursor ? QCursor(QtShape(cursor->GetShape())) : QCursor(Qt::ArrowCursor));
    return;
  }
  vbuttonEvent drag = vbuttonFromQt(*event, 1);
  drag.point = point;
  // The pressed item gets the drags even when the mouse has left it, so local may be negative or
  // larger than the item.
  vrect shown = m_pane->ViewRectOf(m_pressed->GetBounds());
  drag.local = {at.x() - shown.x, at.y() - shown.y};
  m_pressed->HandleDrag(drag);
}

void vpaneWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_pane || !m_pressed) return;
  vdialogItem* item = m_pressed;
  // Cleared before the item is called, so that a handler which removes it or starts another round
  // of events finds the press over.
  m_pressed = nullptr;
  QPoint at = event->position().toPoint();
  vbuttonEvent release = vbuttonFromQt(*event, 1);
  release.point = m_pane->FromView({at.x(), at.y()});
  vrect shown = m_pane->ViewRectOf(item->GetBounds());
  release.local = {at.x() - shown.x, at.y() - shown.y};
  item->HandleButtonUp(release);
}

void vpaneWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (!m_pane) return;
  vdialogItem* item = m_pane->GetCurrentItem();
  // FocusItem or Key may have told the item already; the test keeps it from hearing twice.
  if (item && !item->IsFocused()) {
    vdialogItemAccess::SetFocused(*item, true);
    item->Focus();
  }
}

void vpaneWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  if (!m_pane) return;
  vdialogItem* item = m_pane->GetCurrentItem();
  if (item && item->IsFocused()) {
    vdialogItemAccess::SetFocused(*item, false);
    item->Unfocus();
  }
}

void vpaneWidget::inputMethodEvent(QInputMethodEvent* event) {
  // Text still being composed is skipped; the item gets what the input method commits.
  if (!m_pane || event->commitString().isEmpty()) return;
  vdialogItem* item = m_pane->GetCurrentItem();
  if (!item) return;
  QString text = event->commitString();
  // Characters above U+FFFF take two units in a QString: D83D and DE00 together give 1F600. The
  // key is made from the first character, while its text carries the whole committed string, which
  // may be longer.
  char32_t first = text.at(0).isHighSurrogate() && text.size() > 1 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                                                   : text.at(0).unicode();
  vkeystroke key = vkeystroke::ForChar(first);
  QByteArray utf8 = text.toUtf8();
  key.text.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  item->HandleKey(key);
}
