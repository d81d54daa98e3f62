// The text engine: decoding and layout, caret and selection, editing with
// an undo of its own, and the clipboard.
#include "kit/gui/qt/vtextEngine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTextLine>
#include <algorithm>
#include <climits>
#include <cmath>

#include "kit/core/vname.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "kit/core/vtextStyle.h"
#include "kit/gui/qt/vqtDrawContext.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vfont.h"

namespace {

constexpr QChar kZeroWidth(0xFEFF);

bool IsModifierCode(std::uint32_t code) { return code >= vkey::kShiftL && code <= vkey::kSuperR; }

bool On(const std::string* value) { return value && *value == "On"; }

QTextCharFormat Format(const vtextStyle& style, QTextCharFormat format) {
  static const vname kFont = vnameIntern("Font");
  static const vname kBold = vnameIntern("Bold");
  static const vname kItalic = vnameIntern("Italic");
  static const vname kUnderline = vnameIntern("Underline");
  static const vname kColor = vnameIntern("Color");
  if (const std::string* font = style.FindAttribute(kFont))
    format.setFont(vqtFont(vfont::FindFromSpec(*font)), QTextCharFormat::FontPropertiesAll);
  if (const std::string* bold = style.FindAttribute(kBold)) format.setFontWeight(On(bold) ? QFont::Bold : QFont::Normal);
  if (const std::string* italic = style.FindAttribute(kItalic)) format.setFontItalic(On(italic));
  if (const std::string* underline = style.FindAttribute(kUnderline)) format.setFontUnderline(On(underline));
  if (const std::string* color = style.FindAttribute(kColor)) {
    if (auto spec = vcolor::FromText(*color)) format.setForeground(vqtColor(*spec));
  }
  return format;
}

Qt::Alignment Alignment(vtextRuler::Justification justification) {
  switch (justification) {
    case vtextRuler::Justification::kRight: return Qt::AlignRight;
    case vtextRuler::Justification::kCenter: return Qt::AlignHCenter;
    case vtextRuler::Justification::kFull: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

vtextEngine::vtextEngine() = default;

vtextEngine::~vtextEngine() {
  if (m_store) m_store->RemoveObserver(this);
}

void vtextEngine::Attach(vtext* store) {
  if (store == m_store) return;
  if (m_store) m_store->RemoveObserver(this);
  m_selection.reset();
  m_store = store;
  m_undo.clear();
  m_typing = false;
  m_caretAtStart = false;
  if (m_store) {
    m_store->AddObserver(this);
    m_selection = m_store->CreateSelection();
  }
  Changed();
}

void vtextEngine::Changed() {
  m_decoded = false;
  m_laidOut = false;
}

void vtextEngine::SetSingleLine(bool single) {
  m_single = single;
  m_laidOut = false;
}

void vtextEngine::SetWrap(bool wrap) {
  m_wrap = wrap;
  m_laidOut = false;
}

void vtextEngine::SetJustification(vtextRuler::Justification justification) {
  m_justification = justification;
  m_laidOut = false;
}

void vtextEngine::SetFont(const vfont* font) {
  m_font = font;
  m_laidOut = false;
}

void vtextEngine::SetColor(vcolorSpec color) {
  m_color = color;
  m_laidOut = false;
}

void vtextEngine::SetWidth(int width) {
  width = std::max(1, width);
  if (width == m_width) return;
  m_width = width;
  m_laidOut = false;
}

void vtextEngine::EnsureDecoded() {
  if (m_decoded) return;
  m_chars = vqtDecode(m_store ? std::string_view(m_store->GetString()) : std::string_view(), &m_byteOf, true);
  m_decoded = true;
  m_laidOut = false;
}

void vtextEngine::EnsureLayout() {
  EnsureDecoded();
  if (m_laidOut) return;
  const vtextRuler* ruler = m_store ? m_store->GetDefaultRuler() : nullptr;
  bool wrap = !m_single && (ruler ? ruler->IsWrap() : m_wrap);
  vtextRuler::Justification justification = ruler ? ruler->GetJustificationValue() : m_justification;
  qreal left = ruler ? ruler->GetLeftIndent() : 0;
  qreal right = ruler ? ruler->GetRightIndent() : 0;

  QFont font = vqtFont(m_font);
  QTextCharFormat base;
  base.setFont(font);
  base.setForeground(vqtColor(m_color));
  if (m_store) base = Format(m_store->GetDefaultStyle(), base);
  QList<QTextLayout::FormatRange> formats;
  formats.append({0, static_cast<int>(m_chars.size()), base});
  if (m_store) {
    for (const vtextStyleRun& run : m_store->GetStyleRuns()) {
      int start = IndexOf(run.start);
      int end = IndexOf(run.end);
      if (end > start) formats.append({start, end - start, Format(run.style, base)});
    }
  }
  m_layout.clearLayout();
  m_layout.setText(m_chars);
  m_layout.setFont(font);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  option.setAlignment(Alignment(justification));
  option.setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
  m_layout.setTextOption(option);
  m_layout.setFormats(formats);
  qreal width = std::max<qreal>(1, m_width - left - right);
  qreal y = 0;
  m_layout.beginLayout();
  while (true) {
    QTextLine line = m_layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(left, y));
    y += line.height();
  }
  m_layout.endLayout();
  m_height = y;
  m_laidOut = true;
}

int vtextEngine::IndexOf(long position) {
  EnsureDecoded();
  return vqtIndexOfByte(m_byteOf, position);
}

long vtextEngine::PositionOf(int index) {
  EnsureDecoded();
  index = std::clamp(index, 0, static_cast<int>(m_byteOf.size()) - 1);
  return m_byteOf[static_cast<std::size_t>(index)];
}

long vtextEngine::SnapToCharacter(long position) { return PositionOf(IndexOf(position)); }

namespace {

// Line breaks as fixed metrics give them: every character as wide as the
// font's fixed width, lines broken at the last blank that fits.
std::vector<int> FixedLineStarts(const QString& chars, int width, bool wrap, const vfont* font) {
  if (!font) font = vfont::Default();
  int charWidth = std::max(1L, std::lround(font->GetSize() * 0.6));
  int capacity = wrap ? std::max(1, width / charWidth) : INT_MAX;
  std::vector<int> starts{0};
  int lineStart = 0;
  int count = 0;
  int lastBlank = -1;
  for (int i = 0; i < chars.size(); ++i) {
    QChar c = chars.at(i);
    if (c == QChar::LineSeparator) {
      starts.push_back(i + 1);
      lineStart = i + 1;
      count = 0;
      lastBlank = -1;
      continue;
    }
    if (c == kZeroWidth || c.isLowSurrogate()) continue;
    if (count == capacity) {
      int breakAt = lastBlank >= lineStart ? lastBlank + 1 : i;
      starts.push_back(breakAt);
      lineStart = breakAt;
      count = 0;
      for (int j = breakAt; j < i; ++j) count += !chars.at(j).isLowSurrogate();
      lastBlank = -1;
    }
    if (c == QLatin1Char(' ')) lastBlank = i;
    ++count;
  }
  return starts;
}

}  // namespace

int vtextEngine::Height() {
  if (vfont::IsFixedMetrics()) {
    EnsureDecoded();
    const vfont* font = m_font ? m_font : vfont::Default();
    return LineCount() * font->GetLineHeight();
  }
  EnsureLayout();
  return static_cast<int>(std::ceil(m_height));
}

int vtextEngine::LineCount() {
  if (vfont::IsFixedMetrics()) {
    EnsureDecoded();
    const vtextRuler* ruler = m_store ? m_store->GetDefaultRuler() : nullptr;
    bool wrap = !m_single && (ruler ? ruler->IsWrap() : m_wrap);
    int width = m_width - static_cast<int>((ruler ? ruler->GetLeftIndent() + ruler->GetRightIndent() : 0));
    return static_cast<int>(FixedLineStarts(m_chars, width, wrap, m_font).size());
  }
  EnsureLayout();
  return m_layout.lineCount();
}

int vtextEngine::LineHeight(int line) {
  if (vfont::IsFixedMetrics()) return (m_font ? m_font : vfont::Default())->GetLineHeight();
  EnsureLayout();
  if (line < 0 || line >= m_layout.lineCount()) return 0;
  return static_cast<int>(std::ceil(m_layout.lineAt(line).height()));
}

int vtextEngine::LineOfPosition(long position) {
  int index = IndexOf(position);
  if (vfont::IsFixedMetrics()) {
    const vtextRuler* ruler = m_store ? m_store->GetDefaultRuler() : nullptr;
    bool wrap = !m_single && (ruler ? ruler->IsWrap() : m_wrap);
    std::vector<int> starts = FixedLineStarts(m_chars, m_width, wrap, m_font);
    auto it = std::upper_bound(starts.begin(), starts.end(), index);
    return static_cast<int>(it - starts.begin()) - 1;
  }
  EnsureLayout();
  QTextLine line = m_layout.lineForTextPosition(index);
  return line.isValid() ? line.lineNumber() : std::max(0, m_layout.lineCount() - 1);
}

int vtextEngine::LineIndexAt(qreal y) {
  EnsureLayout();
  int count = m_layout.lineCount();
  for (int i = 0; i < count; ++i) {
    QTextLine line = m_layout.lineAt(i);
    if (y < line.y() + line.height()) return i;
  }
  return count - 1;
}

long vtextEngine::PositionAt(QPointF local) {
  EnsureLayout();
  int lineIndex = LineIndexAt(local.y());
  if (lineIndex < 0) return 0;
  QTextLine line = m_layout.lineAt(lineIndex);
  int index = line.xToCursor(local.x());
  return PositionOf(index);
}

QRectF vtextEngine::CaretRect(long position) {
  EnsureLayout();
  int index = IndexOf(position);
  QTextLine line = m_layout.lineForTextPosition(index);
  if (!line.isValid()) line = m_layout.lineAt(std::max(0, m_layout.lineCount() - 1));
  if (!line.isValid()) return QRectF(0, 0, 1, 16);
  qreal x = line.cursorToX(index);
  return QRectF(x, line.y(), 1, line.height());
}

void vtextEngine::Draw(QPainter& painter, QPointF origin, bool focused) {
  if (!m_store) return;
  EnsureLayout();
  QList<QTextLayout::FormatRange> selections;
  if (m_selection && !m_selection->IsEmpty()) {
    QPalette palette = QGuiApplication::palette();
    QTextLayout::FormatRange range;
    range.start = IndexOf(m_selection->GetStart());
    range.length = IndexOf(m_selection->GetEnd()) - range.start;
    range.format.setBackground(palette.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    range.format.setForeground(palette.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText));
    selections.append(range);
  }
  painter.save();
  m_layout.draw(&painter, origin, selections);
  if (focused && m_editable) {
    painter.setPen(vqtColor(m_color));
    m_layout.drawCursor(&painter, origin, IndexOf(Caret()), 1);
  }
  painter.restore();
}

long vtextEngine::Caret() const {
  if (!m_selection) return 0;
  return m_caretAtStart ? m_selection->GetStart() : m_selection->GetEnd();
}

long vtextEngine::Anchor() const {
  if (!m_selection) return 0;
  return m_caretAtStart ? m_selection->GetEnd() : m_selection->GetStart();
}

void vtextEngine::Select(long anchor, long caret) {
  if (!m_selection) return;
  long a = SnapToCharacter(anchor);
  long c = SnapToCharacter(caret);
  m_caretAtStart = c < a;
  m_selection->Set(std::min(a, c), std::max(a, c));
  m_typing = false;
  if (onCaret) onCaret();
}

void vtextEngine::SelectAll() {
  if (!m_store) return;
  Select(0, m_store->GetLength());
}

void vtextEngine::MoveTo(int index, bool extend) {
  long position = PositionOf(index);
  Select(extend ? Anchor() : position, position);
}

bool vtextEngine::Key(const vkeystroke& key) {
  if (!m_store || IsModifierCode(key.code)) return false;
  EnsureLayout();
  bool shift = key.Has(vkey::kShift);
  bool word = key.Has(vkey::kCommand);
  int index = IndexOf(Caret());
  QTextLayout::CursorMode mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
  bool vertical = key.code == vkey::kUp || key.code == vkey::kDown;
  if (!vertical) m_preferredX = -1;
  switch (key.code) {
    case vkey::kLeft:
      if (!shift && m_selection->GetLength() > 0 && !word) MoveTo(IndexOf(m_selection->GetStart()), false);
      else MoveTo(m_layout.previousCursorPosition(index, mode), shift);
      return true;
    case vkey::kRight:
      if (!shift && m_selection->GetLength() > 0 && !word) MoveTo(IndexOf(m_selection->GetEnd()), false);
      else MoveTo(m_layout.nextCursorPosition(index, mode), shift);
      return true;
    case vkey::kUp:
    case vkey::kDown: {
      if (m_single) return false;
      QTextLine line = m_layout.lineForTextPosition(index);
      if (!line.isValid()) return false;
      int target = line.lineNumber() + (key.code == vkey::kUp ? -1 : 1);
      if (m_preferredX < 0) m_preferredX = line.cursorToX(index);
      qreal keep = m_preferredX;
      if (target < 0) MoveTo(0, shift);
      else if (target >= m_layout.lineCount()) MoveTo(static_cast<int>(m_chars.size()), shift);
      else MoveTo(m_layout.lineAt(target).xToCursor(keep), shift);
      m_preferredX = keep;
      return true;
    }
    case vkey::kHome: {
      QTextLine line = m_layout.lineForTextPosition(index);
      MoveTo(word || !line.isValid() ? 0 : line.textStart(), shift);
      return true;
    }
    case vkey::kEnd: {
      QTextLine line = m_layout.lineForTextPosition(index);
      if (word || !line.isValid()) {
        MoveTo(static_cast<int>(m_chars.size()), shift);
      } else {
        int end = line.textStart() + line.textLength();
        // A line that ends in a break keeps the caret before the break.
        while (end > line.textStart() && (m_chars.at(end - 1) == QChar::LineSeparator ||
                                          m_chars.at(end - 1) == kZeroWidth))
          --end;
        MoveTo(end, shift);
      }
      return true;
    }
    case vkey::kBackspace:
    case vkey::kDelete: {
      if (!m_editable) return false;
      long start = m_selection->GetStart();
      long end = m_selection->GetEnd();
      if (start == end) {
        int from = key.code == vkey::kBackspace ? m_layout.previousCursorPosition(index, mode)
                                                : m_layout.nextCursorPosition(index, mode);
        long other = PositionOf(from);
        start = std::min(other, Caret());
        end = std::max(other, Caret());
      }
      if (start != end) Replace(start, end, {}, false);
      return true;
    }
    case vkey::kReturn:
    case vkey::kEnter:
      if (!m_editable || m_single || key.Has(vkey::kCommand)) return false;
      Insert(m_lineEnd);
      return true;
    default:
      break;
  }
  if (key.text.empty() || (key.modifiers & (vkey::kCommand | vkey::kAlt))) return false;
  if (!m_editable) return false;
  Replace(m_selection->GetStart(), m_selection->GetEnd(), key.text, true);
  return true;
}

void vtextEngine::Insert(std::string_view text) {
  if (!m_store || !m_selection) return;
  Replace(m_selection->GetStart(), m_selection->GetEnd(), text, false);
}

void vtextEngine::Replace(long start, long end, std::string_view text, bool typing) {
  std::string removed = m_store->GetTextRange(start, end);
  if (removed.empty() && text.empty()) return;
  Change change{start, removed, std::string(text)};
  bool joins = typing && m_typing && !m_undo.empty() && removed.empty() && !m_undo.back().empty() &&
               m_undo.back().back().removed.empty() &&
               m_undo.back().back().start + static_cast<long>(m_undo.back().back().inserted.size()) == start;
  if (joins) {
    m_undo.back().back().inserted += change.inserted;
  } else {
    m_undo.push_back({change});
  }
  m_mine = true;
  m_selection->Set(start, end);
  m_selection->Replace(text);
  m_mine = false;
  m_caretAtStart = false;
  m_typing = typing;
  if (onUserEdit) onUserEdit();
  if (onCaret) onCaret();
}

void vtextEngine::Cut() {
  if (!m_editable) return;
  Copy();
  Clear();
}

void vtextEngine::Copy() const {
  if (!m_store || !m_selection || m_selection->IsEmpty()) return;
  std::string bytes = m_store->GetTextRange(m_selection->GetStart(), m_selection->GetEnd());
  QGuiApplication::clipboard()->setText(vqtDecode(bytes));
}

void vtextEngine::Paste() {
  if (!m_editable || !m_store) return;
  QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  if (m_single) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  Replace(m_selection->GetStart(), m_selection->GetEnd(), vqtEncode(text), false);
}

void vtextEngine::Clear() {
  if (!m_editable || !m_selection || m_selection->IsEmpty()) return;
  Replace(m_selection->GetStart(), m_selection->GetEnd(), {}, false);
}

bool vtextEngine::Undo() {
  if (m_undo.empty() || !m_store) return false;
  std::vector<Change> changes = std::move(m_undo.back());
  m_undo.pop_back();
  m_mine = true;
  for (auto it = changes.rbegin(); it != changes.rend(); ++it)
    m_store->Replace(it->start, it->start + static_cast<long>(it->inserted.size()), it->removed);
  m_mine = false;
  m_typing = false;
  const Change& first = changes.front();
  Select(first.start, first.start + static_cast<long>(first.removed.size()));
  if (onUserEdit) onUserEdit();
  return true;
}

void vtextEngine::Press(QPointF local, int clicks, bool extend) {
  if (!m_store) return;
  m_preferredX = -1;
  long position = PositionAt(local);
  if (clicks < 2) {
    Select(extend ? Anchor() : position, position);
    return;
  }
  EnsureLayout();
  int index = IndexOf(position);
  int start = index, end = index;
  while (start > 0 && m_chars.at(start - 1).isLetterOrNumber()) --start;
  while (end < m_chars.size() && m_chars.at(end).isLetterOrNumber()) ++end;
  Select(PositionOf(start), PositionOf(end));
}

void vtextEngine::DragTo(QPointF local) {
  if (!m_store) return;
  Select(Anchor(), PositionAt(local));
}

void vtextEngine::TextEdited(vtext&, const vtextEdit&) {
  Changed();
  // Someone else changed the store: the positions of the undo records no
  // longer hold.
  if (!m_mine) {
    m_undo.clear();
    m_typing = false;
  }
  if (onChanged) onChanged();
}

void vtextEngine::StyleChanged(vtext&, long, long) {
  m_laidOut = false;
  if (onChanged) onChanged();
}

void vtextEngine::TextRefreshed(vtext&) {
  Changed();
  if (onChanged) onChanged();
}

void vtextEngine::TextDestroyed(vtext&) {
  m_selection.reset();
  m_store = nullptr;
  m_undo.clear();
  Changed();
  if (onChanged) onChanged();
}

void vtextEngine::SelectionChanged(vtext&, const vtextSelection* selection) {
  if (selection == m_selection.get() && onCaret && !m_mine) onCaret();
}
