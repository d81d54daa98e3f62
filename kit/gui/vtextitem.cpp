/*
 * Shows a text and lets the user edit it in place. m_text holds the content at rest; StartEditing,
 * called on focus or a press, copies it into a vtext store with a vtextEngine on top, and
 * StopEditing drops both. While they exist the engine's callbacks copy changes back to m_text, so
 * readers such as GetNumber need not know whether an edit is open. Keys, drags and commands work
 * on the engine and are refused without one. Setters change the item's own field and, where there
 * is an engine, that too.
 */
#include "kit/gui/vtextitem.h"

#include <QPainter>
#include <cmath>

#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vnumber.h"
#include "kit/core/vresource.h"
#include "kit/core/vtext.h"
#include "kit/gui/qt/vqtDrawContext.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/qt/vscreenBounds.h"
#include "kit/gui/qt/vtextEngine.h"
#include "kit/gui/qt/vtextKeys.h"
#include "kit/gui/vcursor.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vtextview.h"

VK_DEFINE_CLASS(vtextitem, vdialogItem)

vtextitem::vtextitem() = default;

namespace {
constexpr vcolorSpec kBlack{0, 0, 0};
constexpr vcolorSpec kTextitemGrey{0x8080, 0x8080, 0x8080};
constexpr vcolorSpec kFrame{0x9999, 0x9999, 0x9999};

Qt::Alignment TextitemAlignment(vtextRuler::Justification j) {
  switch (j) {
    case vtextRuler::Justification::kRight: return Qt::AlignRight;
    case vtextRuler::Justification::kCenter: return Qt::AlignHCenter;
    case vtextRuler::Justification::kFull: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}
}  // namespace

void vtextitem::Init() {
  vdialogItem::Init();
  SetCanFocus(true);
  SetCursor(vcursor::Standard(vcursor::Shape::kIBeam));
}

void vtextitem::Destroy() {
  // Comes before the base class is torn down, since the engine's callbacks hold this item.
  StopEditing();
  vdialogItem::Destroy();
}

void vtextitem::Load(const vresource& node) {
  vdialogItem::Load(node);
  if (!node.IsDictionary()) return;
  if (auto text = node.TextField("text")) SetText(*text);
  if (auto editable = node.FlagField("editable")) SetAcceptsTyping(*editable);
  if (auto wrap = node.FlagField("wrap")) m_wrap = *wrap;
  // A column is a pixel wide at the least.
  if (auto columns = node.IntegerField("columns")) m_columns = vscreenBounds::Width(*columns);
  if (auto align = node.TextField("align")) {
    if (*align == "center") m_justification = vtextRuler::Justification::kCenter;
    if (*align == "right") m_justification = vtextRuler::Justification::kRight;
  }
  // A read-only text in a dialog shows no frame unless asked for one.
  if (!node.HasField("border")) SetBorder(m_typing);
}

void vtextitem::InitCopy(const vdialogItem& source) {
  vdialogItem::InitCopy(source);
  auto* item = vcast<vtextitem>(&source);
  // From an item of another class just the base part is copied. An edit open in the source is not
  // carried over, though its text so far is.
  if (!item) return;
  m_text = item->m_text;
  m_typing = item->m_typing;
  m_wrap = item->m_wrap;
  m_justification = item->m_justification;
  m_columns = item->m_columns;
}

void vtextitem::SetText(std::string text) {
  // The store has to take the text before it is moved into m_text below. The caret goes to the
  // end, since the old selection may lie outside the new text.
  if (m_store) {
    m_store->Replace(0, m_store->GetLength(), text);
    m_engine->Select(m_store->GetLength(), m_store->GetLength());
  }
  m_text = std::move(text);
  Invalidate();
}

long vtextitem::GetNumber() const {
  std::int32_t value = vnumberParseGuarded(m_text);
  // The parser's own mark for a bad number is exchanged for the one this class promises its
  // callers.
  return value == kMkBadNumber ? kNotANumber : value;
}

bool vtextitem::SetValue(const std::string& value) {
  SetText(value);
  return true;
}

void vtextitem::SetAcceptsTyping(bool typing) {
  m_typing = typing;
  // An open edit is not ended here: the engine stays and just changes its editable state. The
  // check of m_typing in StartEditing matters for the next one.
  if (m_engine) m_engine->SetEditable(typing);
  SetCursor(vcursor::Standard(typing ? vcursor::Shape::kIBeam : vcursor::Shape::kArrow));
  Invalidate();
}

void vtextitem::SetWrap(bool wrap) {
  m_wrap = wrap;
  if (m_engine) m_engine->SetWrap(wrap);
  Invalidate();
}

void vtextitem::SetJustification(vtextRuler::Justification justification) {
  m_justification = justification;
  if (m_engine) m_engine->SetJustification(justification);
  Invalidate();
}

void vtextitem::SetFont(const vfont* font) {
  vdialogItem::SetFont(font);
  if (m_engine) m_engine->SetFont(GetFont() ? GetFont() : GetClassFont());
}

int vtextitem::TextHeightAt(int width) const {
  const vfont* font = GetFont() ? GetFont() : GetClassFont();
  if (!font) font = vfont::Default();
  if (!m_wrap || vfont::IsFixedMetrics()) {
    int lines = 1;
    for (char c : m_text) lines += c == '\r' || c == '\n';
    if (m_wrap) {
      // With fixed metrics wrapping is estimated from the width of "m" and rounded up: 100 pixels
      // inside the insets and an "m" of 10 give 10 per line, so 25 characters need (25 + 9) / 10 =
      // 3 lines. The larger of this and the count by line breaks is used. Both max calls guard
      // against a zero divisor.
      int perLine = std::max(1, (width - 2 * kInset) / std::max(1, font->TextWidth("m")));
      lines = std::max(lines, static_cast<int>((vqtDecode(m_text).size() + perLine - 1) / perLine));
    }
    return lines * font->GetLineHeight();
  }
  QRectF box = vqtMetrics(font).boundingRect(QRectF(0, 0, std::max(1, width - 2 * kInset), 1e6),
                                              Qt::TextWordWrap, vqtDecode(m_text));
  // Rounded up so that the last line is not cut, and never below one line, which gives an empty
  // text its height.
  return std::max(font->GetLineHeight(), static_cast<int>(std::ceil(box.height())));
}

int vtextitem::TextWidth() const {
  const vfont* font = GetFont() ? GetFont() : GetClassFont();
  if (!font) font = vfont::Default();
  return font->TextWidth(m_text);
}

void vtextitem::StartEditing() {
  // A second call keeps the open edit with its selection and undo steps, so callers need not check
  // first.
  if (m_engine || !m_typing) return;
  m_store = std::make_unique<vtext>();
  m_store->Insert(0, m_text);
  m_engine = std::make_unique<vtextEngine>();
  m_engine->SetSingleLine(!m_wrap);
  m_engine->SetWrap(m_wrap);
  m_engine->SetJustification(m_justification);
  m_engine->SetFont(GetFont() ? GetFont() : GetClassFont());
  m_engine->SetColor(GetForeground().value_or(kBlack));
  m_engine->SetEditable(m_typing);
  m_engine->Attach(m_store.get());
  m_engine->SetWidth(GetBounds().width - 2 * kInset);
  // Everything starts selected, so typing replaces the old text. The callbacks are set after this,
  // which keeps the set-up itself from reaching them.
  m_engine->Select(0, m_store->GetLength());
  m_engine->onChanged = [this] {
    // Keeping m_text current here is what lets StopEditing discard the store without saving
    // anything.
    if (m_store) m_text = m_store->GetString();
    Invalidate();
  };
  m_engine->onCaret = [this] { Invalidate(); };
  m_engine->onUserEdit = [this] { TextChanged(); };
}

void vtextitem::StopEditing() {
  // The engine goes first because it was attached to the store by a plain pointer.
  m_engine.reset();
  m_store.reset();
}

void vtextitem::SelectRange(long start, long end) {
  if (m_engine) m_engine->Select(start, end);
}

void vtextitem::TextChanged() {}

bool vtextitem::HandleKey(const vkeystroke& key) {
  if (!m_engine) return false;
  if (int selector = vtextKeys::SelectorOf(key)) {
    vcommandContext context(nullptr, vcommandContext::Origin::kKey);
    context.SetKey(key);
    context.SetSource(this);
    // A command key never falls through to the engine as typing. An undo with nothing to undo
    // gives 0, so the key is reported as not handled.
    return IssueSelector(selector, context) != 0;
  }
  return m_engine->Key(key);
}

int vtextitem::IssueSelector(int selector, vcommandContext&) {
  if (!m_engine) return 0;
  switch (selector) {
    case vtextview::kUndo: return m_engine->Undo() ? 1 : 0;
    case vtextview::kCut: m_engine->Cut(); return 1;
    case vtextview::kCopy: m_engine->Copy(); return 1;
    case vtextview::kPaste: m_engine->Paste(); return 1;
    case vtextview::kClear: m_engine->Clear(); return 1;
    case vtextview::kSelectAll: m_engine->SelectAll(); return 1;
    default: return 0;
  }
}

bool vtextitem::HandleButtonDown(const vbuttonEvent& event) {
  if (!m_typing || !CanFocus()) return false;
  TakeFocus();
  // Needed when the item had the focus but no engine; if taking the focus already began the edit,
  // this does nothing.
  StartEditing();
  if (!m_engine) return false;
  // The engine counts from the text's corner, which Draw puts kInset in from the item's, so a
  // press at kInset, kInset is its 0, 0. Drags are shifted alike.
  m_engine->Press(QPointF(event.local.x - kInset, event.local.y - kInset), event.clicks,
                  (event.modifiers & vkey::kShift) != 0);
  return true;
}

bool vtextitem::HandleDrag(const vbuttonEvent& event) {
  if (!m_engine) return false;
  m_engine->DragTo(QPointF(event.local.x - kInset, event.local.y - kInset));
  return true;
}

bool vtextitem::HandleButtonUp(const vbuttonEvent&) { return m_engine != nullptr; }

void vtextitem::Focus() {
  StartEditing();
  Invalidate();
}

void vtextitem::Unfocus() {
  StopEditing();
  Invalidate();
}

void vtextitem::Draw(vdrawContext& context) {
  const vrect& b = GetBounds();
  vrect area{0, 0, b.width, b.height};
  // Without a background of its own a typing field is filled white, while a read-only text leaves
  // what is behind it showing.
  if (GetBackground()) {
    context.SetColor(*GetBackground());
    context.FillRect(area);
  } else if (m_typing) {
    context.SetColor({0xFFFF, 0xFFFF, 0xFFFF});
    context.FillRect(area);
  }
  auto* qt = dynamic_cast<vqtDrawContext*>(&context);
  const vfont* font = GetFont() ? GetFont() : GetClassFont();
  if (m_engine && qt) {
    // The bounds may have changed since the edit began, so the wrapping width is set again at each
    // drawing.
    m_engine->SetWidth(b.width - 2 * kInset);
    m_engine->Draw(qt->Painter(), QPointF(kInset, kInset), IsFocused());
  } else if (qt) {
    QPainter& painter = qt->Painter();
    painter.setFont(qt->PainterFont(font));
    painter.setPen(vqtColor(IsEnabled() ? GetForeground().value_or(kBlack) : kTextitemGrey));
    QRect inner(kInset, kInset, b.width - 2 * kInset, b.height - 2 * kInset);
    // A single line is centred in the height; wrapped text has no vertical flag and starts at the
    // top.
    int flags = TextitemAlignment(m_justification) | (m_wrap ? int(Qt::TextWordWrap) : int(Qt::AlignVCenter));
    painter.drawText(inner, flags, vqtDecode(m_text));
  } else {
    context.SetFont(font);
    context.SetColor(GetForeground().value_or(kBlack));
    // The position given is the baseline, so the ascent is added to bring the top of the letters
    // to the inset.
    context.DrawText({kInset, kInset + (font ? font : vfont::Default())->GetAscent()}, m_text);
  }
  if (HasBorder()) {
    context.SetColor(GetForeground().value_or(kFrame));
    context.FrameRect(area);
  }
}

vsize vtextitem::GetPreferredSize() const {
  const vfont* font = GetFont() ? GetFont() : GetClassFont();
  if (!font) font = vfont::Default();
  // With 10 columns and an "n" of 7 the text gets 70 pixels, plus the insets and 2 to spare.
  // Without columns the text's own width counts, at least 40. The height is measured at the final
  // width, as wrapping depends on it.
  int width = m_columns > 0 ? m_columns * font->TextWidth("n") : std::max(TextWidth(), 40);
  width += 2 * kInset + 2;
  return {width, TextHeightAt(width) + 2 * kInset};
}
