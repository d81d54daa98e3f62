/*
 * Shows a text store and lets the user edit it, with one engine doing the layout, selection,
 * editing and painting. Clicks are turned into the engine's text coordinates, and keys into
 * selectors or engine edits; the engine's callbacks then repaint, scroll the caret into sight and
 * tell subclasses. Font, colour and width reach the engine through Configure. The height of the
 * lines above the first shown one is taken off in drawing, clicks and points alike, so the three
 * must keep the same sums. Init has to run first, since many methods use the engine unchecked.
 */
#include "kit/gui/vtextview.h"

#include <QPainter>
#include <algorithm>

#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vresource.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "kit/gui/qt/vqtDrawContext.h"
#include "kit/gui/qt/vscreenBounds.h"
#include "kit/gui/qt/vtextEngine.h"
#include "kit/gui/qt/vtextKeys.h"
#include "kit/gui/vcursor.h"
#include "kit/gui/vfont.h"

VK_DEFINE_CLASS(vtextview, vdialogItem)

vtextview::vtextview() = default;

namespace {
constexpr int kTextviewInset = 3;
constexpr vcolorSpec kTextviewWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr vcolorSpec kTextviewBlack{0, 0, 0};
constexpr vcolorSpec kTextviewFrame{0x9999, 0x9999, 0x9999};
constexpr vcolorSpec kFocusFrame{0x3030, 0x6060, 0xC0C0};
}  // namespace

void vtextview::Init() {
  vdialogItem::Init();
  SetCanFocus(true);
  SetBorder(true);
  SetCursor(vcursor::Standard(vcursor::Shape::kIBeam));
  m_engine = std::make_unique<vtextEngine>();
  m_engine->onChanged = [this] { Invalidate(); };
  m_engine->onCaret = [this] { Invalidate(); };
  // The caret is scrolled into sight before a subclass hears of the edit, so TextChanged runs with
  // the view already following the caret.
  m_engine->onUserEdit = [this] {
    ShowCaret();
    TextChanged();
  };
  m_engine->onBeforeUserEdit = [this](bool fromKey) { TextWillChange(fromKey); };
  // Attaches the view's own empty store, so GetText answers a store from here until Destroy.
  SetText(nullptr);
}

void vtextview::Destroy() {
  // The engine goes before the store it may still be attached to. From here GetText and
  // GetSelection answer null.
  m_engine.reset();
  m_own.reset();
  vdialogItem::Destroy();
}

void vtextview::Load(const vresource& node) {
  vdialogItem::Load(node);
  if (!node.IsDictionary()) return;
  // The text goes straight to the store, so a view that is loaded as not editable still gets it.
  if (auto text = node.TextField("text")) SetValue(*text);
  if (auto editable = node.FlagField("editable")) SetEditable(*editable);
  // A line is a pixel high at the least.
  if (auto lines = node.IntegerField("lines")) m_lines = std::max(1, vscreenBounds::Height(*lines));
}

void vtextview::InitCopy(const vdialogItem& source) {
  vdialogItem::InitCopy(source);
  auto* view = vcast<vtextview>(&source);
  if (!view) return;
  // The first shown line is not among the settings taken over.
  m_layoutWidth = view->m_layoutWidth;
  m_lines = view->m_lines;
  m_wrap = view->m_wrap;
  SetEditable(view->IsEditable());
  m_engine->SetWrap(m_wrap);
  Configure();
}

void vtextview::SetText(vtext* store) {
  if (!store) {
    // The own store is made once and kept: showing null again brings back the same store with the
    // text it had, unless ReleaseOwnText dropped it meanwhile.
    if (!m_own) m_own = std::make_unique<vtext>();
    store = m_own.get();
  }
  m_engine->Attach(store);
  Configure();
  Invalidate();
}

void vtextview::ReleaseOwnText() {
  // While the engine still shows the own store it must stay, or the engine would be left with a
  // deleted one.
  if (m_own && GetText() != m_own.get()) m_own.reset();
}

vtext* vtextview::GetText() const { return m_engine ? m_engine->Store() : nullptr; }
vtextSelection* vtextview::GetSelection() const { return m_engine ? m_engine->Selection() : nullptr; }

void vtextview::SelectRange(long start, long end) { m_engine->Select(start, end); }
long vtextview::GetCaret() const { return m_engine->Caret(); }

bool vtextview::IsEditable() const { return m_engine->IsEditable(); }

void vtextview::SetEditable(bool editable) {
  m_engine->SetEditable(editable);
  Invalidate();
}

void vtextview::SetWrap(bool wrap) {
  m_wrap = wrap;
  m_engine->SetWrap(wrap);
  Invalidate();
}

void vtextview::SetLayoutWidth(int width) {
  m_layoutWidth = width;
  Configure();
}

void vtextview::SetLineEnd(std::string lineEnd) { m_engine->SetLineEnd(std::move(lineEnd)); }

void vtextview::Configure() {
  // The setters that end here may be called while there is no engine, before Init or after
  // Destroy.
  if (!m_engine) return;
  m_engine->SetFont(GetFont() ? GetFont() : GetClassFont());
  m_engine->SetColor(GetForeground().value_or(kTextviewBlack));
  // A set layout width wins over the bounds. Without one, bounds 206 wide leave 200 for the lines,
  // 3 pixels going to the inset on either side.
  int width = m_layoutWidth > 0 ? m_layoutWidth : GetBounds().width - 2 * kTextviewInset;
  m_engine->SetWidth(width);
}

int vtextview::GetLineCount() const { return m_engine->LineCount(); }
int vtextview::GetLineHeight(int line) const { return m_engine->LineHeight(line); }
int vtextview::GetLineOf(long position) const { return m_engine->LineOfPosition(position); }
int vtextview::GetTextHeight() const { return m_engine->Height(); }

int vtextview::GetTextHeightAt(int width) const {
  // The engine has one layout, so it is laid out at the asked width, measured and put back. The
  // old width must be restored on every way out, or the view would go on showing lines broken for
  // the other width.
  int old = m_engine->GetWidth();
  m_engine->SetWidth(width);
  int height = m_engine->Height();
  m_engine->SetWidth(old);
  return height;
}

vpoint vtextview::PointOf(long position) const {
  const QRectF caret = m_engine->CaretRect(position);
  const vrect& b = GetBounds();
  const int x = b.x + kTextviewInset + static_cast<int>(caret.left()) + 1;
  // The distance counts down from the view's top, while the container counts y up, hence the
  // subtraction below. With b.y 100, height 50 and a caret 16 high at the top of the text, down is
  // 3 + 8 = 11 and y is 139.
  const int down = kTextviewInset + static_cast<int>(caret.top() + caret.height() / 2) - HiddenHeight();
  return {x, b.y + b.height - down};
}

void vtextview::Reformat() {
  if (vtext* store = GetText()) store->Refresh();
}

void vtextview::SetFirstShownLine(int line) {
  // Only negative lines are corrected. A line past the end is kept as given, and HiddenHeight
  // limits it to the lines there are.
  line = std::max(line, 0);
  if (line == m_firstShownLine) return;
  m_firstShownLine = line;
  Invalidate();
}

int vtextview::HiddenHeight() const {
  int height = 0;
  const int lines = std::min(m_firstShownLine, m_engine->LineCount());
  // Line heights can differ, so they are added up one by one. A first shown line of 10 in a text
  // of 4 lines gives the height of all 4.
  for (int line = 0; line < lines; ++line) height += m_engine->LineHeight(line);
  return height;
}

int vtextview::IssueSelector(int selector, vcommandContext&) {
  switch (selector) {
    // Undo alone tells whether it did anything; the other commands count as done whatever the
    // selection or clipboard holds.
    case kUndo: return m_engine->Undo() ? 1 : 0;
    case kCut: m_engine->Cut(); return 1;
    case kCopy: m_engine->Copy(); return 1;
    case kPaste: m_engine->Paste(); return 1;
    case kClear: m_engine->Clear(); return 1;
    case kSelectAll: m_engine->SelectAll(); return 1;
    default: return 0;
  }
}

bool vtextview::HandleKey(const vkeystroke& key) {
  // Shortcuts take the same road as commands from elsewhere, so an override of IssueSelector sees
  // them too. One that it answers with 0, such as an Undo with nothing to undo, leaves the key
  // unhandled.
  if (int selector = vtextKeys::SelectorOf(key)) {
    vcommandContext context(nullptr, vcommandContext::Origin::kKey);
    context.SetKey(key);
    context.SetSource(this);
    return IssueSelector(selector, context) != 0;
  }
  bool handled = m_engine->Key(key);
  if (handled) ShowCaret();
  return handled;
}

bool vtextview::HandleButtonDown(const vbuttonEvent& event) {
  TakeFocus();
  // The inset is taken off and the hidden height added to get from the view to the text: with 32
  // pixels hidden, a click at y 10 is at 10 - 3 + 32 = 39 in the text.
  m_engine->Press(QPointF(event.local.x - kTextviewInset, event.local.y - kTextviewInset + HiddenHeight()), event.clicks,
                  (event.modifiers & vkey::kShift) != 0);
  return true;
}

bool vtextview::HandleDrag(const vbuttonEvent& event) {
  m_engine->DragTo(QPointF(event.local.x - kTextviewInset, event.local.y - kTextviewInset + HiddenHeight()));
  ShowCaret();
  return true;
}

bool vtextview::HandleButtonUp(const vbuttonEvent&) { return true; }

void vtextview::Focus() { Invalidate(); }
void vtextview::Unfocus() { Invalidate(); }

void vtextview::SetBounds(const vrect& bounds) {
  vdialogItem::SetBounds(bounds);
  Configure();
}

void vtextview::SetFont(const vfont* font) {
  vdialogItem::SetFont(font);
  Configure();
}

void vtextview::SetForeground(std::optional<vcolorSpec> color) {
  vdialogItem::SetForeground(color);
  Configure();
}

void vtextview::TextChanged() {}

void vtextview::TextWillChange(bool) {}

void vtextview::SetOwnUndo(bool own) { m_engine->SetKeepsUndo(own); }

void vtextview::ShowCaret() {
  vcontainer* container = GetContainer();
  if (!container) return;
  QRectF caret = m_engine->CaretRect(m_engine->Caret());
  const vrect& b = GetBounds();
  // Top counts down from the view's top edge. For b.y 100, height 50 and a caret 16 high at the
  // start of the text, top is 3 and height 17, so the rectangle starts at y 130 and ends at 147.
  int top = static_cast<int>(caret.top()) + kTextviewInset - HiddenHeight();
  int height = static_cast<int>(caret.height()) + 1;
  // The caret's rectangle in the container's coordinates, y counted up.
  container->ScrollTo(
      {b.x + static_cast<int>(caret.left()) + kTextviewInset, b.y + b.height - top - height, 2, height});
}

void vtextview::Draw(vdrawContext& context) {
  // The engine is brought up to date before painting, so a change that reached the item without a
  // setter here still shows.
  Configure();
  const vrect& b = GetBounds();
  vrect area{0, 0, b.width, b.height};
  context.SetColor(GetBackground().value_or(kTextviewWhite));
  context.FillRect(area);
  // The engine paints with Qt's painter; another kind of context gets the background and the frame
  // alone.
  auto* qt = dynamic_cast<vqtDrawContext*>(&context);
  if (qt) {
    const int hidden = HiddenHeight();
    QPainter& painter = qt->Painter();
    painter.save();
    // The lines above the first shown one stay out of sight, inside the view's edges.
    if (hidden > 0) painter.setClipRect(QRect(0, kTextviewInset, b.width, b.height - 2 * kTextviewInset), Qt::IntersectClip);
    m_engine->Draw(painter, QPointF(kTextviewInset, kTextviewInset - hidden), IsFocused());
    painter.restore();
  }
  if (HasBorder()) {
    context.SetColor(IsFocused() && IsEditable() ? kFocusFrame : kTextviewFrame);
    context.FrameRect(area);
  }
}

vsize vtextview::GetPreferredSize() const {
  const vfont* font = GetFont() ? GetFont() : vfont::Default();
  int width = std::max(GetBounds().width, 200);
  // The larger of the asked lines and the text's real height wins. With 5 lines of 16 pixels and a
  // text 48 high, the height is 80, and 86 with the insets.
  int height = std::max(m_lines * font->GetLineHeight(), GetTextHeightAt(width - 2 * kTextviewInset));
  return {width, height + 2 * kTextviewInset};
}

std::optional<std::string> vtextview::GetValue() const {
  vtext* store = GetText();
  return store ? store->GetString() : std::string();
}

bool vtextview::SetValue(const std::string& value) {
  vtext* store = GetText();
  if (!store) return false;
  store->Replace(0, store->GetLength(), value);
  // The caret goes back to the start, as the old selection may lie beyond the new text.
  SelectRange(0, 0);
  return true;
}
