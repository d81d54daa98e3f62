// The text engine of the kit's text items and text views: shows a text
// store (UTF-8 decoded, styles and ruler applied), keeps a caret and a
// selection of its own in byte positions, edits the store itself with an
// undo of its own, and lays the text out with Qt.
#pragma once

#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/vcolorSpec.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtextObserver.h"
#include "kit/core/vtextRuler.h"

class QPainter;
class vfont;
class vtext;
class vtextSelection;

// Positions handed in and out are byte positions of the store; the engine
// never places the caret or a selection end inside a multi-byte character.
class vtextEngine : public vtextObserver {
 public:
  vtextEngine();
  ~vtextEngine() override;
  vtextEngine(const vtextEngine&) = delete;
  vtextEngine& operator=(const vtextEngine&) = delete;

  // Shows the store (not owned; null shows nothing) through a new selection.
  void Attach(vtext* store);
  vtext* Store() const { return m_store; }
  vtextSelection* Selection() const { return m_selection.get(); }

  // Told after the store changed (by anyone) and after the user edited it
  // through this engine (typing, cut, paste, undo).
  std::function<void()> onChanged;
  std::function<void()> onUserEdit;
  // Told when the caret moved or the selection changed.
  std::function<void()> onCaret;
  // Told just before the user edits the store through this engine (typing, deleting, cut, paste,
  // clear, an insert), with whether a key made the edit; must not change the store.
  std::function<void(bool fromKey)> onBeforeUserEdit;

  void SetEditable(bool editable) { m_editable = editable; }
  bool IsEditable() const { return m_editable; }
  // A single-line engine types no line end and never wraps.
  void SetSingleLine(bool single);
  void SetWrap(bool wrap);
  void SetJustification(vtextRuler::Justification justification);
  void SetFont(const vfont* font);
  void SetColor(vcolorSpec color);
  // What Return types: "\r" unless set otherwise.
  void SetLineEnd(std::string text) { m_lineEnd = std::move(text); }

  // The width lines are laid out in.
  void SetWidth(int width);
  int GetWidth() const { return m_width; }
  int Height();
  int LineCount();
  int LineHeight(int line);
  int LineOfPosition(long position);
  long PositionAt(QPointF local);
  QRectF CaretRect(long position);

  // Paints the text with its origin at `origin`; the selection and, when
  // `focused`, the caret too.
  void Draw(QPainter& painter, QPointF origin, bool focused);

  long Caret() const;
  long Anchor() const;
  // Both snapped to character starts.
  void Select(long anchor, long caret);
  void SelectAll();

  // Movement, deletion and typing; false for keys it does not use.
  bool Key(const vkeystroke& key);
  // Replaces the selection by the UTF-8 text, as typing does.
  void Insert(std::string_view text);
  void Cut();
  void Copy() const;
  void Paste();
  void Clear();
  // Undoes the last edit made through this engine; false when there is none.
  bool Undo();
  bool CanUndo() const { return !m_undo.empty(); }
  // Whether the engine keeps its own undo of the edits made through it (the default); without,
  // Undo has nothing to undo, and whoever hears onBeforeUserEdit keeps the undo.
  void SetKeepsUndo(bool keeps);

  void Press(QPointF local, int clicks, bool extend);
  void DragTo(QPointF local);

  void TextEdited(vtext& text, const vtextEdit& edit) override;
  void StyleChanged(vtext& text, long start, long end) override;
  void TextRefreshed(vtext& text) override;
  void TextDestroyed(vtext& text) override;
  void SelectionChanged(vtext& text, const vtextSelection* selection) override;

 private:
  struct Change {
    long start;
    std::string removed;
    std::string inserted;
  };
  // One paragraph: the characters up to and including a line end (CR, or
  // LF not after CR), laid out on its own, so an edit lays out again only the
  // paragraphs it touched. The starts and tops are running sums over the
  // paragraphs before it, found by binary search.
  struct Block {
    long bytes = 0;  // its length in the store
    bool decoded = false;
    QString chars;
    std::vector<long> byteOf;  // from its own start, with its length last
    bool endsInBreak = false;
    std::unique_ptr<QTextLayout> layout;
    bool laidOut = false;  // its measures below hold
    bool shaped = false;   // and so does its layout, which the measures may have come without
    int laidLines = 0;
    qreal laidHeight = 0;
    qreal lastLineHeight = 0;
    long byteStart = 0;
    int charStart = 0;
    int lineStart = 0;
    int lines = 0;  // shown: a break's empty line belongs to the next paragraph
    qreal top = 0;
    qreal height = 0;
  };
  void Changed();
  void Relayout();
  void EnsureDecoded();
  void EnsureLayout();
  void DecodeBlocks();
  void IndexBytes();
  // Measures the paragraph: from the measures of an equal paragraph laid out before (same
  // characters, fonts and width), else by laying it out.
  void LayOut(Block& block);
  // The paragraph's layout, made now when its measures came without one.
  QTextLayout& Shaped(Block& block);
  struct Shaping;
  Shaping Prepare(const Block& block) const;
  void Shape(Block& block, const Shaping& shaping);
  std::size_t BlockOfByte(long position) const;
  std::size_t BlockOfIndex(int index) const;
  std::size_t BlockOfLine(int line) const;
  std::size_t BlockAtY(qreal y) const;
  int CharCount() const;
  QChar CharAt(int index) const;
  int IndexOf(long position);
  long PositionOf(int index);
  long SnapToCharacter(long position);
  int PreviousCursor(int index, QTextLayout::CursorMode mode);
  int NextCursor(int index, QTextLayout::CursorMode mode);
  // The shown line that holds the character, as its paragraph and its line there.
  QTextLine LineOfIndex(int index, std::size_t& block);
  void Replace(long start, long end, std::string_view text, bool typing);
  void MoveTo(int index, bool extend);
  bool WrapOn() const;
  int FixedLineCount(const Block& block, bool last, int width) const;

  vtext* m_store = nullptr;
  std::unique_ptr<vtextSelection> m_selection;
  bool m_caretAtStart = false;
  bool m_editable = true;
  bool m_single = false;
  bool m_wrap = true;
  vtextRuler::Justification m_justification = vtextRuler::Justification::kLeft;
  const vfont* m_font = nullptr;
  vcolorSpec m_color{0, 0, 0};
  std::string m_lineEnd = "\r";
  int m_width = 100;

  std::vector<Block> m_blocks;
  bool m_decoded = false;     // the paragraphs follow the store (some may wait for decoding)
  bool m_bytesIndexed = false;
  bool m_laidOut = false;     // every paragraph laid out and the running sums hold
  bool m_relayoutAll = false;
  bool m_waiting = false;     // a paragraph waits for decoding
  qreal m_height = 0;
  qreal m_preferredX = -1;  // kept while Up and Down move the caret

  std::vector<std::vector<Change>> m_undo;
  bool m_mine = false;       // the store is being edited by this engine
  bool m_typing = false;     // the last edit was typing (the next one joins it)
  bool m_keepsUndo = true;
  bool m_inKey = false;      // a key is being handled
};
