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
#include <list>
#include <unordered_map>
#include <utility>

#include "kit/core/vassert.h"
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

// The unit vqtDecode gives, for layout, to the LF of a CR LF pair. The two must stay the same,
// since the End key and the fixed-metrics line breaks look for it.
constexpr QChar kZeroWidth(0xFEFF);

// Rests on the modifier codes standing in one unbroken range from kShiftL to kSuperR.
bool IsModifierCode(std::uint32_t code) { return code >= vkey::kShiftL && code <= vkey::kSuperR; }

bool On(const std::string* value) { return value && *value == "On"; }

// Lays the style's attributes over the given format; what the style does not name stays. Font must
// come first, because it sets all font properties and would wipe out the weight, slant and
// underline set after it. For those three, any value but "On" switches them off, and a colour that
// cannot be read leaves the old one.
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
  // The store must not go on telling an engine that is gone.
  if (m_store) m_store->RemoveObserver(this);
}

// Moves the engine to another store, or to none for null. The old store's selection is dropped
// before m_store changes, and the undo records go too, since their byte positions mean nothing in
// another text.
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

// Marks the text to be decoded from scratch. Nothing is computed until a question or a drawing
// needs it, so several changes in a row cost one pass.
void vtextEngine::Changed() {
  m_decoded = false;
  m_laidOut = false;
}

// Keeps the decoded paragraphs and drops their layouts, for changes of font, colour, width or
// options that leave the characters alone.
void vtextEngine::Relayout() {
  m_relayoutAll = true;
  m_laidOut = false;
}

void vtextEngine::SetSingleLine(bool single) {
  if (single == m_single) return;
  m_single = single;
  Relayout();
}

void vtextEngine::SetWrap(bool wrap) {
  if (wrap == m_wrap) return;
  m_wrap = wrap;
  Relayout();
}

void vtextEngine::SetJustification(vtextRuler::Justification justification) {
  if (justification == m_justification) return;
  m_justification = justification;
  Relayout();
}

void vtextEngine::SetFont(const vfont* font) {
  if (font == m_font) return;
  m_font = font;
  Relayout();
}

void vtextEngine::SetColor(vcolorSpec color) {
  if (color == m_color) return;
  m_color = color;
  Relayout();
}

void vtextEngine::SetWidth(int width) {
  width = std::max(1, width);
  if (width == m_width) return;
  m_width = width;
  Relayout();
}

// The store's ruler, where there is one, overrules the engine's own wrap setting; a single-line
// text does not wrap under either.
bool vtextEngine::WrapOn() const {
  const vtextRuler* ruler = m_store ? m_store->GetDefaultRuler() : nullptr;
  return !m_single && (ruler ? ruler->IsWrap() : m_wrap);
}

// Byte starts are a running sum of the paragraph sizes: sizes 6 and 4 give starts 0 and 6. Edits
// change the sizes and clear m_bytesIndexed, so this must run before a search by byte.
void vtextEngine::IndexBytes() {
  if (m_bytesIndexed) return;
  long at = 0;
  for (Block& block : m_blocks) {
    block.byteStart = at;
    at += block.bytes;
  }
  m_bytesIndexed = true;
}

namespace {

// A CR breaks, and so does an LF that does not follow a CR. "a\r\nb" is therefore cut into "a\r"
// and "\nb", the LF opening the second paragraph with no width.
bool IsBreakByte(const std::string& bytes, long at) {
  char c = bytes[static_cast<std::size_t>(at)];
  return c == '\r' || (c == '\n' && !(at > 0 && bytes[static_cast<std::size_t>(at) - 1] == '\r'));
}

}  // namespace

// Brings the paragraphs in line with the store. Decoded ones are stepped over; each undecoded one
// is joined with what follows until it ends in a line end, cut at its breaks and decoded piece by
// piece. Byte and character starts are then numbered anew. Afterwards the paragraphs cover the
// whole text without gaps, and there is at least one.
void vtextEngine::DecodeBlocks() {
  const std::string empty;
  const std::string& bytes = m_store ? m_store->GetString() : empty;
  const long length = static_cast<long>(bytes.size());
  long total = 0;
  for (const Block& block : m_blocks) total += block.bytes;
  if (!m_decoded || total != length) {
    // Edits the paragraphs have not followed: all of it again.
    m_blocks.clear();
    // One undecoded paragraph over all the bytes; the loop below cuts it up.
    m_blocks.emplace_back();
    m_blocks.back().bytes = length;
    m_decoded = true;
  }
  long at = 0;
  for (std::size_t k = 0; k < m_blocks.size();) {
    if (m_blocks[k].decoded) {
      at += m_blocks[k].bytes;
      ++k;
      continue;
    }
    // A paragraph ends in a line end: one that lost it takes in the next.
    long end = at + m_blocks[k].bytes;
    // When the "\n" between "ab" and "cd" is deleted, "ab" no longer ends in a break and takes in
    // "cd". An emptied paragraph takes in its successor likewise.
    while (k + 1 < m_blocks.size() && (end == at || !IsBreakByte(bytes, end - 1))) {
      m_blocks[k].bytes += m_blocks[k + 1].bytes;
      end += m_blocks[k + 1].bytes;
      m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    }
    std::vector<Block> pieces;
    long pieceStart = at;
    for (long i = at; i < end; ++i) {
      // A piece closes at a break or at the end of the range, so the last one may have no break.
      if (i + 1 < end && !IsBreakByte(bytes, i)) continue;
      Block piece;
      piece.bytes = i + 1 - pieceStart;
      piece.decoded = true;
      piece.chars = vqtDecode(std::string_view(bytes).substr(static_cast<std::size_t>(pieceStart),
                                                            static_cast<std::size_t>(piece.bytes)),
                              &piece.byteOf, true);
      // The LF of a CR LF pair shows as nothing, also at a paragraph's start.
      if (bytes[static_cast<std::size_t>(pieceStart)] == '\n' && pieceStart > 0 &&
          bytes[static_cast<std::size_t>(pieceStart) - 1] == '\r')
        piece.chars[0] = kZeroWidth;
      // Must follow the replacement above: a piece that is just the LF of a CR LF pair would
      // otherwise count as ending in a break.
      piece.endsInBreak = !piece.chars.isEmpty() && piece.chars.back() == QChar::LineSeparator;
      pieces.push_back(std::move(piece));
      pieceStart = i + 1;
    }
    std::size_t count = pieces.size();
    // Most edits leave one paragraph: the others stay where they are.
    if (count == 0) {
      // Reached for an empty range with nothing after it to take in, such as the end of a text
      // that was deleted.
      m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      m_blocks[k] = std::move(pieces.front());
      m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::make_move_iterator(pieces.begin() + 1),
                      std::make_move_iterator(pieces.end()));
    }
    k += count;
    at = end;
  }
  // An empty text still has one paragraph with one map entry, because the rest of the engine reads
  // m_blocks.back() and byteOf without asking.
  if (m_blocks.empty()) {
    m_blocks.emplace_back();
    m_blocks.back().decoded = true;
    m_blocks.back().byteOf = {0};
  }
  m_bytesIndexed = false;
  IndexBytes();
  VAREK_ASSERT(m_blocks.back().byteStart + m_blocks.back().bytes == length);
  int chars = 0;
  for (Block& block : m_blocks) {
    block.charStart = chars;
    chars += static_cast<int>(block.chars.size());
  }
}

// The quick way out needs decoded paragraphs, no edit waiting and sizes that add up to the store's
// length. Otherwise the paragraphs are decoded again and the layout is marked stale, since
// character starts and paragraph tops may have moved.
void vtextEngine::EnsureDecoded() {
  if (m_decoded && !m_waiting) {
    IndexBytes();
    const Block& last = m_blocks.back();
    if (last.byteStart + last.bytes == (m_store ? m_store->GetLength() : 0)) return;
  }
  DecodeBlocks();
  m_waiting = false;
  m_laidOut = false;
}

namespace {

// The measures of the paragraphs laid out before, by everything a layout follows: the
// characters, the fonts of the layout and of its one format, the width and the options. A
// paragraph laid out again unchanged (a pasted copy of a text, a text put back, the same words
// in another text) takes them without shaping its characters again; its layout is made only
// when it is drawn or a position in it is asked for. The least recently used go first.
struct TextMeasureKey {
  QString chars;
  QFont font;
  QFont format;
  qreal width = 0;
  // Wrap mode in the low eight bits, alignment above them. The tab distance has no field because
  // it follows from the font, and the left indent none because it shifts the lines without
  // changing their number or height. Whatever else comes to affect line breaks must be added here.
  int options = 0;
  friend bool operator==(const TextMeasureKey&, const TextMeasureKey&) = default;
};

struct TextMeasureHash {
  std::size_t operator()(const TextMeasureKey& key) const {
    std::size_t seed = qHash(key.chars);
    seed = qHash(key.font, seed);
    seed = qHash(key.format, seed);
    seed = qHash(key.width, seed);
    return qHash(key.options, seed);
  }
};

// The format of a text's default style over a font and colour, as the last text asked for it:
// the texts of a view share one style, and making the format sets a score of properties.
const QTextCharFormat& TextBaseFormat(const vfont* font, vcolorSpec color, const vtextStyle* style) {
  // A memory of one entry. The returned reference is overwritten by a call with another font,
  // colour or style, so a caller copies what it wants to keep.
  static const vfont* lastFont = nullptr;
  static vcolorSpec lastColor{0, 0, 0};
  static vtextStyle lastStyle;
  static bool made = false;
  static QTextCharFormat* last = new QTextCharFormat();  // Qt's, kept past the application
  const vtextStyle none;
  const vtextStyle& wanted = style ? *style : none;
  if (made && font == lastFont && color == lastColor && wanted == lastStyle) return *last;
  QTextCharFormat base;
  base.setFont(vqtFont(font));
  base.setForeground(vqtColor(color));
  *last = Format(wanted, base);
  lastFont = font;
  lastColor = color;
  lastStyle = wanted;
  made = true;
  return *last;
}

struct TextMeasure {
  int lines = 0;
  qreal height = 0;
  // Lets EnsureLayout take off the empty line that Qt lays after a closing break.
  qreal lastLineHeight = 0;
};

// The list holds the measures with the latest used in front, and the map finds a list node by its
// key. Splicing a node to the front leaves its iterator valid, so a hit does not touch the map.
class TextMeasureCache {
 public:
  // The pointer holds until Keep drops the entry, so the caller copies the numbers out at once.
  const TextMeasure* Find(const TextMeasureKey& key) {
    auto it = m_index.find(key);
    if (it == m_index.end()) return nullptr;
    m_used.splice(m_used.begin(), m_used, it->second);
    return &it->second->second;
  }
  void Keep(TextMeasureKey key, TextMeasure measure) {
    if (m_index.count(key)) return;
    // Counted before the key is moved from on the next line.
    m_chars += static_cast<std::size_t>(key.chars.size());
    m_used.emplace_front(std::move(key), measure);
    m_index.emplace(m_used.front().first, m_used.begin());
    // Drops from the back until both bounds hold. A paragraph longer than kChars on its own pushes
    // out everything, itself included, and so is not remembered.
    while (m_used.size() > kEntries || m_chars > kChars) {
      m_chars -= static_cast<std::size_t>(m_used.back().first.chars.size());
      // The map entry goes first, because the key used to find it lives in the list node that is
      // popped next.
      m_index.erase(m_used.back().first);
      m_used.pop_back();
    }
  }

 private:
  // The characters are shared with the paragraphs while they live; these bound what the
  // measures keep of the texts that went.
  static constexpr std::size_t kEntries = 1u << 17;
  static constexpr std::size_t kChars = 1u << 23;
  std::list<std::pair<TextMeasureKey, TextMeasure>> m_used;
  std::unordered_map<TextMeasureKey, std::list<std::pair<TextMeasureKey, TextMeasure>>::iterator, TextMeasureHash>
      m_index;
  std::size_t m_chars = 0;
};

TextMeasureCache& TextMeasures() {
  static TextMeasureCache cache;
  return cache;
}

}  // namespace

// What a layout of a paragraph follows.
struct vtextEngine::Shaping {
  QFont font;
  QList<QTextLayout::FormatRange> formats;
  QTextOption option;
  qreal width = 0;
  qreal left = 0;
};

// Collects all that a layout of the paragraph depends on. The ruler's justification and indents
// take precedence over the engine's own. The paragraph's byteStart must be current, since the
// style runs are found by their byte positions in the whole text.
vtextEngine::Shaping vtextEngine::Prepare(const Block& block) const {
  Shaping shaping;
  const vtextRuler* ruler = m_store ? m_store->GetDefaultRuler() : nullptr;
  bool wrap = WrapOn();
  vtextRuler::Justification justification = ruler ? ruler->GetJustificationValue() : m_justification;
  shaping.left = ruler ? ruler->GetLeftIndent() : 0;
  qreal right = ruler ? ruler->GetRightIndent() : 0;

  shaping.font = vqtFont(m_font);
  const QTextCharFormat& base = TextBaseFormat(m_font, m_color, m_store ? &m_store->GetDefaultStyle() : nullptr);
  shaping.formats.append({0, static_cast<int>(block.chars.size()), base});
  if (m_store) {
    const std::vector<vtextStyleRun>& runs = m_store->GetStyleRuns();
    const long first = block.byteStart;
    const long last = block.byteStart + block.bytes;
    // The binary search relies on the runs being in order of their ends, and skips those that end
    // at or before the paragraph's first byte.
    auto run = std::partition_point(runs.begin(), runs.end(), [&](const vtextStyleRun& r) { return r.end <= first; });
    for (; run != runs.end() && run->start < last; ++run) {
      // The run is cut to the paragraph, then turned from bytes into character units. For a
      // paragraph of bytes 10 to 20, a run from 5 to 13 covers offsets 0 to 3.
      int from = vqtIndexOfByte(block.byteOf, std::max(run->start, first) - first);
      int to = vqtIndexOfByte(block.byteOf, std::min(run->end, last) - first);
      if (to > from) shaping.formats.append({from, to - from, Format(run->style, base)});
    }
  }
  shaping.option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  shaping.option.setAlignment(Alignment(justification));
  // Tab stops stand eight spaces apart, measured in the engine's font.
  shaping.option.setTabStopDistance(vqtMetrics(m_font).horizontalAdvance(QLatin1Char(' ')) * 8);
  // Indents wider than the text leave a width of 1 rather than zero or less.
  shaping.width = std::max<qreal>(1, m_width - shaping.left - right);
  return shaping;
}

// Has Qt break the paragraph into lines and records their number and heights. Lines are placed
// from y = 0 within the paragraph, and block.top is added when drawing or measuring, so a
// paragraph that moves because of an edit above it needs no new shaping.
void vtextEngine::Shape(Block& block, const Shaping& shaping) {
  if (!block.layout) block.layout = std::make_unique<QTextLayout>();
  QTextLayout& layout = *block.layout;
  layout.clearLayout();
  layout.setText(block.chars);
  layout.setFont(shaping.font);
  layout.setTextOption(shaping.option);
  layout.setFormats(shaping.formats);
  qreal y = 0;
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(shaping.width);
    line.setPosition(QPointF(shaping.left, y));
    y += line.height();
  }
  layout.endLayout();
  block.laidLines = layout.lineCount();
  block.laidHeight = y;
  block.lastLineHeight = block.laidLines > 0 ? layout.lineAt(block.laidLines - 1).height() : 0;
  block.laidOut = true;
  block.shaped = true;
}

// Finds the paragraph's measures, from the cache if it can. On a hit the measures are filled in
// but shaped is false, and any old layout no longer counts; Shaped makes the real one when it is
// wanted. A paragraph with style runs of its own goes straight to Shape.
void vtextEngine::LayOut(Block& block) {
  const Shaping shaping = Prepare(block);
  // Only a paragraph of one format is looked up: the format's font says all it changes.
  const bool plain = shaping.formats.size() == 1;
  TextMeasureKey key;
  if (plain) {
    key = {block.chars, shaping.font, shaping.formats.front().format.font(), shaping.width,
           static_cast<int>(shaping.option.wrapMode()) | (static_cast<int>(shaping.option.alignment()) << 8)};
    if (const TextMeasure* known = TextMeasures().Find(key)) {
      block.laidLines = known->lines;
      block.laidHeight = known->height;
      block.lastLineHeight = known->lastLineHeight;
      block.laidOut = true;
      block.shaped = false;
      return;
    }
  }
  Shape(block, shaping);
  if (plain) TextMeasures().Keep(std::move(key), {block.laidLines, block.laidHeight, block.lastLineHeight});
}

// The way to a paragraph's QTextLayout: block.layout may be null or out of date after a cache hit,
// so it should not be read directly.
QTextLayout& vtextEngine::Shaped(Block& block) {
  // The caller has laid the text out: the paragraphs stand where they are.
  if (!block.shaped) Shape(block, Prepare(block));
  return *block.layout;
}

// Lays out the paragraphs that need it, then stacks all of them, giving each its first line number
// and its top. An edit thus costs one new layout and a cheap pass over the rest.
void vtextEngine::EnsureLayout() {
  EnsureDecoded();
  if (m_laidOut) return;
  int line = 0;
  qreal top = 0;
  for (std::size_t k = 0; k < m_blocks.size(); ++k) {
    Block& block = m_blocks[k];
    if (m_relayoutAll || !block.laidOut) LayOut(block);
    // Qt adds an empty line after a closing break, but that line is where the next paragraph
    // begins. "ab\n" and "cd" are laid in 2 and 1 lines and counted as 1 and 1. The last paragraph
    // keeps its empty line, as the caret can stand there.
    const bool dropLast = block.endsInBreak && k + 1 < m_blocks.size() && block.laidLines > 1;
    block.lines = std::max(1, block.laidLines - (dropLast ? 1 : 0));
    block.height = dropLast ? block.laidHeight - block.lastLineHeight : block.laidHeight;
    block.lineStart = line;
    block.top = top;
    line += block.lines;
    top += block.height;
  }
  m_height = top;
  m_relayoutAll = false;
  m_laidOut = true;
}

// Picks the last paragraph that starts at or before the position: with starts 0 and 6, byte 5 is
// in the first and byte 6 in the second. Positions outside the text give the first or the last
// paragraph. The starts must have been indexed; the searches by index and by line work the same
// way.
std::size_t vtextEngine::BlockOfByte(long position) const {
  auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), position,
                             [](long p, const Block& b) { return p < b.byteStart; });
  return it == m_blocks.begin() ? 0 : static_cast<std::size_t>(it - m_blocks.begin()) - 1;
}

std::size_t vtextEngine::BlockOfIndex(int index) const {
  auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), index,
                             [](int i, const Block& b) { return i < b.charStart; });
  return it == m_blocks.begin() ? 0 : static_cast<std::size_t>(it - m_blocks.begin()) - 1;
}

std::size_t vtextEngine::BlockOfLine(int line) const {
  auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), line,
                             [](int l, const Block& b) { return l < b.lineStart; });
  return it == m_blocks.begin() ? 0 : static_cast<std::size_t>(it - m_blocks.begin()) - 1;
}

// Compares with the paragraphs' lower edges, so a y above the text gives the first paragraph and
// one below it the last.
std::size_t vtextEngine::BlockAtY(qreal y) const {
  auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), y,
                             [](qreal v, const Block& b) { return v < b.top + b.height; });
  return it == m_blocks.end() ? m_blocks.size() - 1 : static_cast<std::size_t>(it - m_blocks.begin());
}

int vtextEngine::CharCount() const {
  return m_blocks.empty() ? 0 : m_blocks.back().charStart + static_cast<int>(m_blocks.back().chars.size());
}

// The index must be below CharCount; the one at the text's end has no character.
QChar vtextEngine::CharAt(int index) const {
  const Block& block = m_blocks[BlockOfIndex(index)];
  return block.chars.at(index - block.charStart);
}

int vtextEngine::IndexOf(long position) {
  EnsureDecoded();
  const Block& block = m_blocks[BlockOfByte(position)];
  return block.charStart + vqtIndexOfByte(block.byteOf, position - block.byteStart);
}

// The inverse of IndexOf. byteOf has one entry more than there are characters, so the index at the
// very end gives the text's length.
long vtextEngine::PositionOf(int index) {
  EnsureDecoded();
  index = std::clamp(index, 0, CharCount());
  const Block& block = m_blocks[BlockOfIndex(index)];
  return block.byteStart + block.byteOf[static_cast<std::size_t>(index - block.charStart)];
}

// A byte inside a character goes back to the character's first: with a two-byte character at 0,
// position 1 becomes 0.
long vtextEngine::SnapToCharacter(long position) { return PositionOf(IndexOf(position)); }

// At a paragraph's start the search goes on from the end of the one before. With "ab\n" and "cd",
// index 3 steps to 2, in front of the break.
int vtextEngine::PreviousCursor(int index, QTextLayout::CursorMode mode) {
  EnsureLayout();
  std::size_t k = BlockOfIndex(index);
  int local = index - m_blocks[k].charStart;
  if (local == 0) {
    if (k == 0) return 0;
    --k;
    local = static_cast<int>(m_blocks[k].chars.size());
  }
  return m_blocks[k].charStart + Shaped(m_blocks[k]).previousCursorPosition(local, mode);
}

int vtextEngine::NextCursor(int index, QTextLayout::CursorMode mode) {
  EnsureLayout();
  Block& block = m_blocks[BlockOfIndex(index)];
  return block.charStart + Shaped(block).nextCursorPosition(index - block.charStart, mode);
}

// Gives the line that holds the index and sets k to its paragraph. The line's number and y count
// from that paragraph, so callers add lineStart or top.
QTextLine vtextEngine::LineOfIndex(int index, std::size_t& k) {
  EnsureLayout();
  k = BlockOfIndex(index);
  Block& block = m_blocks[k];
  QTextLayout& layout = Shaped(block);
  QTextLine line = layout.lineForTextPosition(index - block.charStart);
  // The empty line after a break is not counted in block.lines; the last counted line takes its
  // place.
  if (!line.isValid() || line.lineNumber() >= block.lines) line = layout.lineAt(block.lines - 1);
  return line;
}

namespace {

// Line breaks as fixed metrics give them: every character as wide as the
// font's fixed width, lines broken at the last blank that fits.
std::vector<int> FixedLineStarts(const QString& chars, int width, bool wrap, const vfont* font) {
  if (!font) font = vfont::Default();
  // A size of 12 gives 7.2, rounded to 7, so a width of 100 holds 14 characters. Both values stay
  // at 1 or more, which avoids a division by zero and lines that take nothing.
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
    // A surrogate pair is counted once, by its high half, and the hidden LF takes no room.
    if (c == kZeroWidth || c.isLowSurrogate()) continue;
    if (count == capacity) {
      // With room for 5, "ab cdef" overflows at "e": the last blank is at 2, so the new line
      // starts at 3. A word without a blank in its line is cut where it overflows.
      int breakAt = lastBlank >= lineStart ? lastBlank + 1 : i;
      starts.push_back(breakAt);
      lineStart = breakAt;
      count = 0;
      // The characters after the blank move to the new line and must count there: "cd" in the
      // example, so "e" is its third.
      for (int j = breakAt; j < i; ++j) count += !chars.at(j).isLowSurrogate();
      lastBlank = -1;
    }
    if (c == QLatin1Char(' ')) lastBlank = i;
    ++count;
  }
  return starts;
}

}  // namespace

// The start recorded after a closing break belongs to the next paragraph, as in EnsureLayout:
// "ab\n" has starts 0 and 3 but counts one line unless it is the last paragraph.
int vtextEngine::FixedLineCount(const Block& block, bool last, int width) const {
  int count = static_cast<int>(FixedLineStarts(block.chars, width, WrapOn(), m_font).size());
  return block.endsInBreak && !last ? count - 1 : count;
}

// With fixed metrics the height is lines times line height and no Qt layout is made, so it does
// not depend on the fonts installed. Otherwise it is rounded up, so the last line is not cut off.
int vtextEngine::Height() {
  if (vfont::IsFixedMetrics()) {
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
    int width = m_width - static_cast<int>((ruler ? ruler->GetLeftIndent() + ruler->GetRightIndent() : 0));
    int count = 0;
    for (std::size_t k = 0; k < m_blocks.size(); ++k)
      count += FixedLineCount(m_blocks[k], k + 1 == m_blocks.size(), width);
    return count;
  }
  EnsureLayout();
  return m_blocks.back().lineStart + m_blocks.back().lines;
}

int vtextEngine::LineHeight(int line) {
  if (vfont::IsFixedMetrics()) return (m_font ? m_font : vfont::Default())->GetLineHeight();
  EnsureLayout();
  // A line number outside the text has height 0; with fixed metrics the number is not looked at.
  if (line < 0 || line >= LineCount()) return 0;
  Block& block = m_blocks[BlockOfLine(line)];
  return static_cast<int>(std::ceil(Shaped(block).lineAt(line - block.lineStart).height()));
}

int vtextEngine::LineOfPosition(long position) {
  int index = IndexOf(position);
  if (vfont::IsFixedMetrics()) {
    std::size_t k = BlockOfIndex(index);
    int before = 0;
    for (std::size_t i = 0; i < k; ++i) before += FixedLineCount(m_blocks[i], false, m_width);
    std::vector<int> starts = FixedLineStarts(m_blocks[k].chars, m_width, WrapOn(), m_font);
    auto it = std::upper_bound(starts.begin(), starts.end(), index - m_blocks[k].charStart);
    return before + static_cast<int>(it - starts.begin()) - 1;
  }
  std::size_t k = 0;
  QTextLine line = LineOfIndex(index, k);
  return m_blocks[k].lineStart + line.lineNumber();
}

// Takes a point relative to the text's top left corner. A point below the last line falls on that
// line, as lineIndex starts there, and one above the text falls on the first.
long vtextEngine::PositionAt(QPointF local) {
  EnsureLayout();
  Block& block = m_blocks[BlockAtY(local.y())];
  QTextLayout& layout = Shaped(block);
  qreal y = local.y() - block.top;
  int lineIndex = block.lines - 1;
  for (int i = 0; i < block.lines; ++i) {
    QTextLine line = layout.lineAt(i);
    if (y < line.y() + line.height()) {
      lineIndex = i;
      break;
    }
  }
  QTextLine line = layout.lineAt(lineIndex);
  if (!line.isValid()) return block.byteStart;
  return PositionOf(block.charStart + line.xToCursor(local.x()));
}

// In the same coordinates as PositionAt, one unit wide. The fixed rectangle covers a paragraph
// that has no line.
QRectF vtextEngine::CaretRect(long position) {
  int index = IndexOf(position);
  std::size_t k = 0;
  QTextLine line = LineOfIndex(index, k);
  if (!line.isValid()) return QRectF(0, 0, 1, 16);
  const Block& block = m_blocks[k];
  qreal x = line.cursorToX(index - block.charStart);
  return QRectF(x, block.top + line.y(), 1, line.height());
}

void vtextEngine::Draw(QPainter& painter, QPointF origin, bool focused) {
  if (!m_store) return;
  EnsureLayout();
  // A printed page shows the text, not where the user is in it.
  const bool printing = painter.device() && painter.device()->devType() == QInternal::Printer;
  if (printing) focused = false;
  // Two zeros stand for no selection: no paragraph then gets a range longer than nothing.
  int selectionStart = 0;
  int selectionEnd = 0;
  if (m_selection && !m_selection->IsEmpty() && !printing) {
    selectionStart = IndexOf(m_selection->GetStart());
    selectionEnd = IndexOf(m_selection->GetEnd());
  }
  QPalette palette = QGuiApplication::palette();
  QPalette::ColorGroup group = focused ? QPalette::Active : QPalette::Inactive;
  // Only the paragraphs the painter shows.
  std::size_t first = 0;
  std::size_t last = m_blocks.size();
  if (painter.hasClipping()) {
    QRectF clip = painter.clipBoundingRect();
    // The clip is in the painter's coordinates and the paragraphs' tops count from the text, hence
    // the origin taken off. Paragraphs outside the clip are not even shaped, which keeps a long
    // text quick to show.
    first = BlockAtY(clip.top() - origin.y());
    last = BlockAtY(clip.bottom() - origin.y()) + 1;
  }
  // -1 lies before every paragraph, so no caret is drawn.
  int caret = focused && m_editable ? IndexOf(Caret()) : -1;
  painter.save();
  for (std::size_t k = first; k < last; ++k) {
    Block& block = m_blocks[k];
    QTextLayout& layout = Shaped(block);
    QPointF at(origin.x(), origin.y() + block.top);
    QList<QTextLayout::FormatRange> selections;
    const int blockEnd = block.charStart + static_cast<int>(block.chars.size());
    // The part of the selection in this paragraph: for a selection from 2 to 8 and a paragraph
    // from 5 to 10 it is 5 to 8, passed on as start 0, length 3.
    const int from = std::max(selectionStart, block.charStart);
    const int to = std::min(selectionEnd, blockEnd);
    if (to > from) {
      QTextLayout::FormatRange range;
      range.start = from - block.charStart;
      range.length = to - from;
      range.format.setBackground(palette.color(group, QPalette::Highlight));
      range.format.setForeground(palette.color(group, QPalette::HighlightedText));
      selections.append(range);
    }
    layout.draw(&painter, at, selections);
    // An index where two paragraphs meet belongs to the later one, so the caret is drawn once. The
    // last paragraph also takes the index at the text's end.
    if (caret >= block.charStart && (caret < blockEnd || k + 1 == m_blocks.size())) {
      painter.setPen(vqtColor(m_color));
      layout.drawCursor(&painter, at, caret - block.charStart, 1);
    }
  }
  painter.restore();
}

// The selection holds an ordered start and end, so m_caretAtStart remembers which of them moves.
// Anchor gives the other.
long vtextEngine::Caret() const {
  if (!m_selection) return 0;
  return m_caretAtStart ? m_selection->GetStart() : m_selection->GetEnd();
}

long vtextEngine::Anchor() const {
  if (!m_selection) return 0;
  return m_caretAtStart ? m_selection->GetEnd() : m_selection->GetStart();
}

// Sets the selection from its fixed end to its moving end, in either order: anchor 8 and caret 3
// select 3 to 8 with the caret at the start. Both are moved to character starts first, so no
// character is split. Ending the typing run makes what is typed next an undo step of its own.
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

// True means the key was used. False leaves it to the caller, as with Return in a single-line text
// or an edit key in a read-only one.
bool vtextEngine::Key(const vkeystroke& key) {
  if (!m_store || IsModifierCode(key.code)) return false;
  // What the key edits is told as made by a key, however the key ends.
  struct KeyScope {
    bool& flag;
    bool was;
    ~KeyScope() { flag = was; }
  } scope{m_inKey, m_inKey};
  m_inKey = true;
  EnsureLayout();
  bool shift = key.Has(vkey::kShift);
  bool word = key.Has(vkey::kCommand);
  int index = IndexOf(Caret());
  std::size_t block = 0;
  QTextLayout::CursorMode mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
  bool vertical = key.code == vkey::kUp || key.code == vkey::kDown;
  // Any key but Up and Down forgets the column that vertical moves aim for.
  if (!vertical) m_preferredX = -1;
  switch (key.code) {
    case vkey::kLeft:
      // Without Shift, an arrow key first closes the selection at the side it points to instead of
      // stepping from the caret.
      if (!shift && m_selection->GetLength() > 0 && !word) MoveTo(IndexOf(m_selection->GetStart()), false);
      else MoveTo(PreviousCursor(index, mode), shift);
      return true;
    case vkey::kRight:
      if (!shift && m_selection->GetLength() > 0 && !word) MoveTo(IndexOf(m_selection->GetEnd()), false);
      else MoveTo(NextCursor(index, mode), shift);
      return true;
    case vkey::kUp:
    case vkey::kDown: {
      if (m_single) return false;
      QTextLine line = LineOfIndex(index, block);
      if (!line.isValid()) return false;
      int target = m_blocks[block].lineStart + line.lineNumber() + (key.code == vkey::kUp ? -1 : 1);
      // Taken at the first vertical step and kept for the following ones, so that passing over a
      // short line does not pull the caret to the left for good.
      if (m_preferredX < 0) m_preferredX = line.cursorToX(index - m_blocks[block].charStart);
      qreal keep = m_preferredX;
      // Up from the first line goes to the text's start, Down from the last to its end.
      if (target < 0) {
        MoveTo(0, shift);
      } else if (target >= LineCount()) {
        MoveTo(CharCount(), shift);
      } else {
        Block& to = m_blocks[BlockOfLine(target)];
        MoveTo(to.charStart + Shaped(to).lineAt(target - to.lineStart).xToCursor(keep), shift);
      }
      m_preferredX = keep;
      return true;
    }
    case vkey::kHome: {
      QTextLine line = LineOfIndex(index, block);
      MoveTo(word || !line.isValid() ? 0 : m_blocks[block].charStart + line.textStart(), shift);
      return true;
    }
    case vkey::kEnd: {
      QTextLine line = LineOfIndex(index, block);
      if (word || !line.isValid()) {
        MoveTo(CharCount(), shift);
      } else {
        const QString& chars = m_blocks[block].chars;
        int end = line.textStart() + line.textLength();
        // A line that ends in a break keeps the caret before the break.
        while (end > line.textStart() && (chars.at(end - 1) == QChar::LineSeparator || chars.at(end - 1) == kZeroWidth))
          --end;
        MoveTo(m_blocks[block].charStart + end, shift);
      }
      return true;
    }
    case vkey::kBackspace:
    case vkey::kDelete: {
      if (!m_editable) return false;
      long start = m_selection->GetStart();
      long end = m_selection->GetEnd();
      // Without a selection the key removes what lies between the caret and the next cursor stop,
      // a whole word with kCommand. Backspace finds that stop before the caret and Delete after
      // it, hence the min and max.
      if (start == end) {
        int from = key.code == vkey::kBackspace ? PreviousCursor(index, mode) : NextCursor(index, mode);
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
  // Keys without text, and those held with Command or Alt, are commands rather than typing.
  if (key.text.empty() || (key.modifiers & (vkey::kCommand | vkey::kAlt))) return false;
  if (!m_editable) return false;
  Replace(m_selection->GetStart(), m_selection->GetEnd(), key.text, true);
  return true;
}

void vtextEngine::Insert(std::string_view text) {
  if (!m_store || !m_selection) return;
  Replace(m_selection->GetStart(), m_selection->GetEnd(), text, false);
}

// Key, Insert, Paste and Clear all change the text through here. It tells the listener, records
// the undo step, edits the store through the selection and reports the edit and the caret. The
// positions are bytes, and start must not be after end.
void vtextEngine::Replace(long start, long end, std::string_view text, bool typing) {
  if (start == end && text.empty()) return;
  if (onBeforeUserEdit) onBeforeUserEdit(m_inKey);
  std::string removed = m_store->GetTextRange(start, end);
  if (removed.empty() && text.empty()) return;
  if (m_keepsUndo) {
    Change change{start, removed, std::string(text)};
    // Typing "a" at 5 and then "b" at 6 makes one record, since 5 + 1 is 6, and one Undo takes
    // both away. Text typed over a selection starts a record of its own, and later typing does not
    // join it, because that record has removed text.
    bool joins = typing && m_typing && !m_undo.empty() && removed.empty() && !m_undo.back().empty() &&
                 m_undo.back().back().removed.empty() &&
                 m_undo.back().back().start + static_cast<long>(m_undo.back().back().inserted.size()) == start;
    if (joins) {
      m_undo.back().back().inserted += change.inserted;
    } else {
      m_undo.push_back({change});
    }
  }
  // While this is set, TextEdited keeps the undo records and SelectionChanged stays quiet, so
  // onCaret is called once, at the end.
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
  // Decoded without the layout option, so the line ends reach the clipboard as they are in the
  // store.
  QGuiApplication::clipboard()->setText(vqtDecode(bytes));
}

void vtextEngine::Paste() {
  if (!m_editable || !m_store) return;
  QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  if (m_single) {
    // The pair goes first; replacing CR and LF singly would make two spaces of one line end.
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

void vtextEngine::SetKeepsUndo(bool keeps) {
  m_keepsUndo = keeps;
  if (!keeps) m_undo.clear();
}

// Takes back the latest step and selects the text it brought back. The undoing is not recorded
// itself.
bool vtextEngine::Undo() {
  if (m_undo.empty() || !m_store) return false;
  std::vector<Change> changes = std::move(m_undo.back());
  m_undo.pop_back();
  m_mine = true;
  // Backwards, because each change's position holds for the text as the changes before it left it.
  // An insertion of "ab" at 5 is undone by replacing 5 to 7 with the removed text.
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
  // Grows both ways over letters and digits: in "ab cd", index 1 selects 0 to 2. Between two other
  // characters nothing is selected and the caret is just placed.
  int start = index, end = index;
  while (start > 0 && CharAt(start - 1).isLetterOrNumber()) --start;
  while (end < CharCount() && CharAt(end).isLetterOrNumber()) ++end;
  Select(PositionOf(start), PositionOf(end));
}

void vtextEngine::DragTo(QPointF local) {
  if (!m_store) return;
  // The anchor is the one Press left, so dragging back across it turns the selection round.
  Select(Anchor(), PositionAt(local));
}

void vtextEngine::TextEdited(vtext&, const vtextEdit& edit) {
  if (m_decoded) {
    // The paragraphs from the one the edit starts in to the one its end
    // reaches become one, decoded again when next needed.
    IndexBytes();
    // The starts must be those from before this edit, since edit.start and edit.deleted speak of
    // the old text. With paragraphs of 6 and 4 bytes, deleting 3 at 4 and inserting 1 touches both
    // and leaves one of 10 + 1 - 3 = 8 bytes.
    std::size_t first = BlockOfByte(edit.start);
    std::size_t last = BlockOfByte(edit.start + edit.deleted);
    long bytes = 0;
    for (std::size_t k = first; k <= last; ++k) bytes += m_blocks[k].bytes;
    Block& merged = m_blocks[first];
    merged.bytes = bytes + edit.inserted - edit.deleted;
    merged.decoded = false;
    merged.laidOut = false;
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                   m_blocks.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    m_bytesIndexed = false;
    m_waiting = true;
    // A size below zero shows that the paragraphs did not match the text; all of it is decoded
    // again.
    if (merged.bytes < 0) m_decoded = false;
  }
  m_laidOut = false;
  // Someone else changed the store: the positions of the undo records no
  // longer hold.
  if (!m_mine) {
    m_undo.clear();
    m_typing = false;
  }
  if (onChanged) onChanged();
}

void vtextEngine::StyleChanged(vtext&, long start, long end) {
  // Positions can be matched to paragraphs when no edit waits to be decoded; then just those the
  // range touches lose their layout. Otherwise all are laid out again. The characters stay decoded
  // in either case.
  if (m_decoded && !m_waiting) {
    IndexBytes();
    std::size_t last = BlockOfByte(end);
    for (std::size_t k = BlockOfByte(start); k <= last; ++k) m_blocks[k].laidOut = false;
  } else {
    m_relayoutAll = true;
  }
  m_laidOut = false;
  if (onChanged) onChanged();
}

void vtextEngine::TextRefreshed(vtext&) {
  Changed();
  if (onChanged) onChanged();
}

void vtextEngine::TextDestroyed(vtext&) {
  m_selection.reset();
  // Cleared so that the destructor and Attach do not call a store that no longer exists.
  m_store = nullptr;
  m_undo.clear();
  Changed();
  if (onChanged) onChanged();
}

void vtextEngine::SelectionChanged(vtext&, const vtextSelection* selection) {
  // Other selections on the same store are ignored, and the engine's own edits report the caret
  // from Replace or Select.
  if (selection == m_selection.get() && onCaret && !m_mine) onCaret();
}
