// The text engine lays a text out paragraph by paragraph and, after an edit, only the
// paragraphs the edit touched: what it shows must stay what one layout of the whole text
// shows, whatever the edit did to the line ends.
#include "kit/gui/qt/vtextEngine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLine>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextObserver.h"
#include "kit/core/vtextStyle.h"
#include "kit/gui/qt/vqtFont.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/vfont.h"

namespace {

constexpr int kEngineTestWidth = 90;

const vfont* EngineTestFont() { return vfont::FindFromSpec("family:helvetica-size:12"); }

// What the text shows when laid out as one.
struct WholeLayout {
  // The yardstick for the engine: the whole text goes into a single QTextLayout with the same
  // font, width and wrap mode, so line numbers, line tops and caret places can be compared one for
  // one. vqtDecode also fills byteOf, which leads from an index in the decoded string back to a
  // byte of the store.
  explicit WholeLayout(const std::string& bytes, int width = kEngineTestWidth, const vfont* font = EngineTestFont()) {
    chars = vqtDecode(bytes, &byteOf, true);
    layout.setText(chars);
    layout.setFont(vqtFont(font));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine gives an invalid line once the text is used up, which ends the loop. Each line
    // needs its width before its height is read, because the width decides how much text the line
    // takes.
    while (true) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width);
      line.setPosition(QPointF(0, height));
      // Summed unrounded, so the tops of later lines carry no rounding error. Rounding up happens
      // once, where the total is compared with the engine's height.
      height += line.height();
    }
    layout.endLayout();
  }
  QString chars;
  std::vector<long> byteOf;
  QTextLayout layout;
  qreal height = 0;
};

// Every line, every caret position and a press on every line as the whole layout has them.
void ExpectShownAsOneLayout(vtextEngine& engine, const std::string& bytes, const std::string& step,
                            int width = kEngineTestWidth, const vfont* font = EngineTestFont()) {
  // Built anew from the store's bytes at every step, so the expected side holds nothing left over
  // from earlier edits, while the engine has followed each of them.
  WholeLayout whole(bytes, width, font);
  // A different line count makes the line by line checks below meaningless. ASSERT leaves just
  // this function, so the caller goes on with its next case.
  ASSERT_EQ(engine.LineCount(), whole.layout.lineCount()) << step;
  EXPECT_EQ(engine.Height(), static_cast<int>(std::ceil(whole.height))) << step;
  // Runs up to and including the text's size, the caret place after the last byte. Positions count
  // bytes, so some fall inside a multi-byte character; for those the engine must settle on the
  // same place as vqtIndexOfByte.
  for (long position = 0; position <= static_cast<long>(bytes.size()); ++position) {
    int index = vqtIndexOfByte(whole.byteOf, position);
    QTextLine line = whole.layout.lineForTextPosition(index);
    ASSERT_TRUE(line.isValid()) << step;
    EXPECT_EQ(engine.LineOfPosition(position), line.lineNumber()) << step << ", byte " << position;
    QRectF caret = engine.CaretRect(position);
    // The caret's top and left are compared as unrounded coordinates. The top also catches a
    // paragraph that kept its own lines but was not moved when one above it grew or shrank.
    EXPECT_DOUBLE_EQ(caret.top(), line.y()) << step << ", byte " << position;
    EXPECT_DOUBLE_EQ(caret.left(), line.cursorToX(index)) << step << ", byte " << position;
  }
  for (int i = 0; i < whole.layout.lineCount(); ++i) {
    QTextLine line = whole.layout.lineAt(i);
    // The press lands 20 across and one below the line's top, which keeps it inside line i.
    // xToCursor answers with an index into the decoded string, so byteOf must turn it into the
    // byte position that PositionAt returns. An empty text still has one line, so byteOf needs an
    // entry for the text's end.
    long expected = whole.byteOf[static_cast<std::size_t>(line.xToCursor(20))];
    EXPECT_EQ(engine.PositionAt(QPointF(20, line.y() + 1)), expected) << step << ", line " << i;
  }
}

// Store bytes [start, end) replaced; a negative end counts from the text's end, -1 being it.
struct EngineEdit {
  const char* what;
  long start;
  long end;
  const char* text;
};

// Counting from the end lets an edit be written without knowing the length. With a length of 10,
// -1 gives 10, the end, and -2 gives 9, so the range -2 to -1 is the last byte. Other positions
// are capped at the length.
long EngineEditAt(long at, long length) { return at < 0 ? length + at + 1 : std::min(at, length); }

TEST(vtextEngine, AfterEachEditTheParagraphsShowWhatOneLayoutOfTheWholeTextShows) {
  vtext store;
  store.Insert(0, "one two three four\rfive six\r\rseven eight nine ten eleven\nLF\nend");
  vtextEngine engine;
  engine.SetFont(EngineTestFont());
  engine.SetWidth(kEngineTestWidth);
  // The engine is attached once and follows all the edits below. A paragraph it fails to update at
  // one step therefore also shows up in the comparisons of later steps.
  engine.Attach(&store);
  ExpectShownAsOneLayout(engine, store.GetString(), "opened");
  // The edits build on each other, so their order and offsets belong together. The first LF starts
  // at byte 56 and the x typed at 4 moves it to 57; the split and the join cancel out, so a CR put
  // in at 57 stands right before it. Inserting or removing an edit shifts the meaning of those
  // after it.
  const EngineEdit edits[] = {
      {"a character typed inside a paragraph", 4, 4, "x"},
      {"a paragraph split", 9, 9, "\r"},
      {"two paragraphs joined", 9, 10, ""},
      {"a CR before a lone LF makes a CR LF pair", 57, 57, "\r"},
      {"the CR of a CR LF pair deleted", 57, 58, ""},
      {"a CR LF pair typed", 28, 28, "\r\n"},
      {"its LF deleted", 29, 30, ""},
      {"multi-byte characters typed", 2, 2, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"a replace across paragraphs", 5, 40, "A\rB"},
      {"a line end typed at the end", -1, -1, "\r"},
      {"a character after it", -1, -1, "z"},
      {"the last paragraph deleted", -2, -1, ""},
      {"the text's last line end deleted", -2, -1, ""},
      {"everything deleted", 0, -1, ""},
      {"typed into nothing", 0, 0, "a"},
      {"a line end alone", 0, -1, "\r"},
  };
  for (const EngineEdit& edit : edits) {
    // Taken before the edit, because both ends of the range count in the text as it is now.
    long length = store.GetLength();
    store.Replace(EngineEditAt(edit.start, length), EngineEditAt(edit.end, length), edit.text);
    ExpectShownAsOneLayout(engine, store.GetString(), edit.what);
  }
}

// Hears an edit first and makes another from inside the notice, once.
class NestedEditor : public vtextObserver {
 public:
  NestedEditor(long start, long end, std::string text) : m_start(start), m_end(end), m_text(std::move(text)) {}
  void TextEdited(vtext& text, const vtextEdit&) override {
    if (m_done) return;
    // Set before the edit, since Replace notifies the observers again and this one would otherwise
    // go on editing from inside its own notice.
    m_done = true;
    text.Replace(m_start, m_end, m_text);
  }

 private:
  long m_start;
  long m_end;
  std::string m_text;
  bool m_done = false;
};

// Asks the engine for its height whenever the store changes, as a view control measuring does.
class EngineMeasurer : public vtextObserver {
 public:
  explicit EngineMeasurer(vtextEngine& engine) : m_engine(engine) {}
  // Height makes the engine bring its layout up to date in the middle of a notice, when it may
  // have heard of one of the two nested edits and not yet of the other.
  void TextEdited(vtext&, const vtextEdit&) override { m_engine.Height(); }

 private:
  vtextEngine& m_engine;
};

TEST(vtextEngine, AnEditMadeWhileTheEngineHearsOfAnotherIsFollowedToo) {
  struct NestedCase {
    const char* what;
    long start;
    long end;
    const char* text;
  };
  // The offsets are meant for the text with the outer insertion in place. There bytes 20 to 23
  // hold "iv" and a CR, so "x", CR, "y" keeps the length but moves the line end from byte 22 to
  // 21. Bytes 30 to 45 hold "ix", two CRs and "seven eight", so that edit also joins paragraphs.
  const NestedCase cases[] = {
      {"a line end inserted in a paragraph before", 0, 0, "\r"},
      {"characters replaced by as many", 20, 23, "x\ry"},
      {"a paragraph deleted after", 30, 45, ""},
  };
  for (const NestedCase& nested : cases) {
    vtext store;
    store.Insert(0, "one two three four\rfive six\r\rseven eight nine ten eleven\nend");
    NestedEditor editor(nested.start, nested.end, nested.text);
    // The order of registration matters: the editor goes in before the engine attaches, so that
    // its edit is made before the engine has heard of the outer one. The measurer goes in after
    // the engine.
    store.AddObserver(&editor);
    vtextEngine engine;
    engine.SetFont(EngineTestFont());
    engine.SetWidth(kEngineTestWidth);
    engine.Attach(&store);
    EngineMeasurer measurer(engine);
    store.AddObserver(&measurer);
    // Has the text laid out before the edit, so there is an earlier layout for the edit to change
    // instead of a first layout that would be right anyway.
    engine.Height();
    // Into the second paragraph, "five six".
    store.Insert(22, "\rnew\r");
    ExpectShownAsOneLayout(engine, store.GetString(), nested.what);
    // The store is declared first and so destroyed last. Both observers are taken off while they
    // still exist, leaving it no pointer to a dead one.
    store.RemoveObserver(&measurer);
    store.RemoveObserver(&editor);
  }
}

// A paragraph measured before, in another store and another engine, is measured from that
// measure: the text shows all the same as its own layout shows it, also once it is drawn or a
// caret is asked for, and a paragraph of another width or font is measured by itself.
TEST(vtextEngine, AParagraphLaidOutBeforeShowsAsItsOwnLayoutShowsIt) {
  const std::string text = "one two three four five six seven eight nine ten eleven twelve";
  const vfont* larger = vfont::FindFromSpec("family:helvetica-size:16");
  struct Shown {
    const char* what;
    int width;
    const vfont* font;
  };
  const Shown cases[] = {
      {"the width and font measured first", kEngineTestWidth, EngineTestFont()},
      {"the same again, in another store", kEngineTestWidth, EngineTestFont()},
      {"another width", 60, EngineTestFont()},
      {"another font", kEngineTestWidth, larger},
  };
  // Each case has its own store and engine, so a measure can pass from one case to the next just
  // through something the engines share. The second case repeats the first to meet such a measure;
  // the last two change the width and then the font.
  for (const Shown& shown : cases) {
    vtext store;
    store.Insert(0, text);
    vtextEngine engine;
    engine.SetFont(shown.font);
    engine.SetWidth(shown.width);
    engine.Attach(&store);
    WholeLayout whole(text, shown.width, shown.font);
    // The height is asked for first, before drawing or any caret, because that is the question a
    // remembered measure can answer alone. The drawing and the caret checks that follow need the
    // lines themselves.
    EXPECT_EQ(engine.Height(), static_cast<int>(std::ceil(whole.height))) << shown.what;
    QImage picture(shown.width + 10, engine.Height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      // The inner block ends the painter before the image is read.
      QPainter painter(&picture);
      engine.Draw(painter, QPointF(0, 0), false);
    }
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) inked += picture.pixelColor(x, y).lightness() < 128;
    // A right height with nothing drawn would pass the other checks, so some dark pixels are
    // required. The exact number depends on the font and is left open.
    EXPECT_GT(inked, 10) << shown.what << ": drawn";
    ExpectShownAsOneLayout(engine, text, shown.what, shown.width, shown.font);
  }
}

struct EngineMove {
  const char* key;
  long caret;  // after the key
};

TEST(vtextEngine, TheCaretKeysCrossParagraphs) {
  vtext store;
  // Paragraphs "ab", "cd", an empty one, "ef"; each CR ends its paragraph's only line.
  store.Insert(0, "ab\rcd\r\ref");
  vtextEngine engine;
  engine.SetFont(EngineTestFont());
  engine.SetWidth(400);
  engine.Attach(&store);
  engine.Select(0, 0);
  // Each key starts where the one before left the caret. Bytes 2, 5 and 6 are the CRs, so the
  // lines start at 0, 3, 6 and 7 and the text ends at 9. Down on the last line goes to the text's
  // end, which is why 7 is followed by 9, and End on "ab" stops at 2, before the CR.
  const EngineMove moves[] = {
      {"Down", 3}, {"Down", 6}, {"Down", 7}, {"Down", 9}, {"Up", 6}, {"Right", 7}, {"Left", 6},
      {"Left", 5}, {"Home", 3}, {"Left", 2}, {"End", 2}, {"Right", 3}, {"Ctrl+End", 9}, {"Home", 7},
      {"Ctrl+Home", 0},
  };
  for (const EngineMove& move : moves) {
    engine.Key(*vkeystroke::FromText(move.key));
    EXPECT_EQ(engine.Caret(), move.caret) << move.key;
  }
  // Byte 3 is the start of "cd"; Backspace removes the CR at byte 2 and joins it to "ab".
  engine.Select(3, 3);
  engine.Key(*vkeystroke::FromText("Backspace"));
  EXPECT_EQ(store.GetString(), "abcd\r\ref") << "Backspace at a paragraph's start takes the line end before it";
  EXPECT_EQ(engine.LineCount(), 3);
  // Byte 4 is now the end of "abcd", right before the first of the two CRs. Delete takes that one,
  // and with it the empty paragraph.
  engine.Select(4, 4);
  engine.Key(*vkeystroke::FromText("Delete"));
  EXPECT_EQ(store.GetString(), "abcd\ref");
  EXPECT_EQ(engine.LineCount(), 2);
}

TEST(vtextEngine, AStyleSetOnALaterParagraphShows) {
  vtext store;
  store.Insert(0, "plain\rplain\rRED");
  vtextEngine engine;
  engine.SetFont(EngineTestFont());
  engine.SetWidth(200);
  engine.Attach(&store);
  // Draws the text afresh on white at each call and counts the clearly red pixels, so the same
  // measure serves before and after the style is set.
  auto countRed = [&] {
    QImage picture(200, engine.Height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      engine.Draw(painter, QPointF(0, 0), false);
    }
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        QColor c = picture.pixelColor(x, y);
        // The limits leave out the pale pixels at the edges of the letters, where red is blended
        // with the white ground.
        count += c.red() > 180 && c.green() < 80 && c.blue() < 80;
      }
    return count;
  };
  EXPECT_EQ(countRed(), 0);
  vtextStyle red;
  // Four hex digits for each of red, green and blue: full red and none of the others.
  red.SetAttribute(vnameIntern("Color"), "#ffff00000000");
  // The two "plain" paragraphs take six bytes each with their CR, so "RED" is bytes 12 to 15. No
  // character changes here; the engine has to notice a change of style alone.
  store.ApplyStyle(12, 15, red);
  EXPECT_GT(countRed(), 10);
}

TEST(vtextEngine, APainterClippedToAStripGetsTheParagraphsShownThere) {
  vtext store;
  std::string text;
  // Five bytes a paragraph, so paragraph i, counted from 0, starts at byte 5 * i. The last CR
  // leaves an empty paragraph at the end.
  for (int i = 0; i < 40; ++i) text += "MMMM\r";
  store.Insert(0, text);
  vtextEngine engine;
  engine.SetFont(EngineTestFont());
  engine.SetWidth(200);
  engine.Attach(&store);
  // An origin away from zero tells the painter's coordinates from the text's: an engine that
  // compared the clip with its own tops, without adding the 37, could pick the wrong paragraphs.
  const QPointF origin(0, 37);
  QRectF thirtieth = engine.CaretRect(30 * 5);
  // The caret's rectangle is in the text's coordinates, so the origin is added to get the strip on
  // the picture.
  QRect strip(0, static_cast<int>(origin.y() + thirtieth.top()), 200, static_cast<int>(thirtieth.height()));
  // The extra 40 leave room for the text moved down by 37.
  QImage picture(200, engine.Height() + 40, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setClipRect(strip);
    engine.Draw(painter, origin, false);
  }
  // Counts dark pixels in the rows from top up to but not including bottom, with both held inside
  // the picture.
  auto inked = [&](int top, int bottom) {
    int count = 0;
    for (int y = std::max(0, top); y < std::min(bottom, picture.height()); ++y)
      for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y).lightness() < 128;
    return count;
  };
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. This is the check that a
  // paragraph was not skipped as out of sight; the clip itself already keeps ink out of the other
  // rows.
  EXPECT_GT(inked(strip.top(), strip.bottom() + 1), 10) << "the thirtieth paragraph";
  EXPECT_EQ(inked(0, strip.top()) + inked(strip.bottom() + 1, picture.height()), 0);
}

}  // namespace
