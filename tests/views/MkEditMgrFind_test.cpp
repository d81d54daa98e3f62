// The edit manager's find and replace: finds from the caret outwards that wrap once, in the
// current element only, replace at the caret, replace all, replace then find, find by ID; the
// dialog's texts come through the export manager.
#include <gtest/gtest.h>

#include <string>

#include "tests/views/EditMgrDocumentTestSupport.h"
#include "views/MkEditCommands.h"

namespace {

using namespace MkEditCmd;

// Drives text search and replace through the editor's command entry point and reads the outcome
// from the current unit, the caret, the beep count and the scripted messages. A typical test loads
// the dialog's strings with Texts, places the caret with CaretIn, sends a command to Machine and
// then checks where the position went. That order matters, because a command works from the
// strings and the position in force when it arrives. Paths such as {1, 2} count children from one,
// starting below the document's element, and TextAt reads only the first text data of the unit it
// reaches.
class FindTest : public DocumentEditTest {
 protected:
  std::string TextAt(std::initializer_list<std::int32_t> path) { return TextOf(At(path)->FirstTextData()); }
};

// The rows follow "two" through the document: in "one two" from caret 0 it is hit at 4, and from
// caret 7, behind that hit, the search goes on to the next unit. Each row sets its own caret, so
// none depends on where the row before it ended.
TEST_F(FindTest, FindsGoOnFromTheCaretAndWrapOnceOrStayInTheElement) {
  struct Case {
    const char* name;
    std::initializer_list<std::int32_t> caretUnit;
    std::int32_t caret;
    const char* find;
    std::int32_t command;
    // The hit's unit from the document's element, and its offset; an empty path for none.
    std::initializer_list<std::int32_t> hitUnit;
    std::int32_t offset;
  };
  const Case cases[] = {
      {"in the text at the caret", {1, 2}, 0, "two", kFindDocument, {1, 2}, 4},
      {"on in the next text", {1, 2}, 7, "two", kFindDocument, {1, 3}, 0},
      {"into a nested element", {1, 3}, 3, "two", kFindDocument, {1, 4, 2}, 5},
      {"on in the next section", {1, 4, 2}, 8, "two", kFindDocument, {2, 2}, 6},
      {"wrapped to the start", {2, 2}, 9, "two", kFindDocument, {1, 2}, 4},
      {"before the caret only by the wrap", {2, 2}, 9, "three", kFindDocument, {2, 2}, 0},
      {"the element only", {1, 2}, 7, "three", kFindElement, {}, 0},
      {"the element's next text", {1, 2}, 0, "two", kFindElement, {1, 2}, 4},
      {"the element, files included", {1, 2}, 0, "two", kFindElementIncluded, {1, 2}, 4},
      {"the document, files included", {2, 2}, 9, "Inner", kFindDocumentIncluded, {1, 4, 1}, 0},
      {"nowhere", {1, 2}, 0, "seven", kFindDocument, {}, 0},
      {"an empty find text finds nothing", {1, 2}, 0, "", kFindDocument, {}, 0},
  };
  for (const Case& c : cases) {
    Texts(c.find);
    MkDataDSU* start = At(c.caretUnit);
    CaretIn(start, c.caret);
    ASSERT_EQ(editor->GetCurrentUnit(), start) << c.name;
    editor->Machine(c.command);
    // An empty path marks a row without a hit; the position must then still be the starting unit,
    // and At is not asked for a hit.
    if (c.hitUnit.size() == 0) {
      EXPECT_EQ(editor->GetCurrentUnit(), start) << c.name << ": nothing moves";
      continue;
    }
    MkDataDSU* hit = At(c.hitUnit);
    EXPECT_EQ(editor->GetCurrentUnit(), hit) << c.name;
    EXPECT_EQ(editor->GetCurrentItem(), TextItemOf(hit)) << c.name;
  }
  EXPECT_EQ(Beeps(), 0) << "a find without a hit does not beep";
  EXPECT_TRUE(script.Messages().empty());
}

// Texts is deliberately not called here, so the command runs with no find text set; it must leave
// the position alone and stay silent.
TEST_F(FindTest, WithoutTheDialogsTextNothingIsFound) {
  CaretIn(At({1, 2}), 0);
  editor->Machine(kFindDocument);
  EXPECT_EQ(editor->GetCurrentUnit(), At({1, 2}));
  EXPECT_EQ(Beeps(), 0);
}

// The match is judged backwards from the caret. With caret 7 and "two", characters 4 to 7 of "one
// two" are replaced by "2", which leaves "one 2" and the caret at 4 + 1 = 5. With caret 2 there is
// no room for three characters before it, so nothing changes.
TEST_F(FindTest, ReplaceAtTheCaretReplacesOnlyTheFindTextThatEndsThere) {
  struct Case {
    const char* name;
    std::int32_t caret;
    const char* find;
    const char* replacement;
    const char* text;
    std::int32_t caretAfter;
  };
  const Case cases[] = {
      {"the hit that ends at the caret", 7, "two", "2", "one 2", 5},
      {"a replacement longer than the hit", 3, "one", "eleven", "eleven two", 6},
      {"no hit ending at the caret", 6, "two", "2", "one two", 6},
      {"a caret before the find text's length", 2, "two", "2", "one two", 2},
      {"an empty find text", 7, "", "x", "one two", 7},
      {"no replace text replaces by nothing", 7, " two", nullptr, "one", 3},
  };
  for (const Case& c : cases) {
    // The row before may have changed this text, so it is put back before the caret offset is
    // applied to it.
    SetFirstText(At({1, 2}), "one two");
    Texts(c.find, c.replacement);
    CaretText& caret = CaretIn(At({1, 2}), c.caret);
    editor->Machine(kFrReplace);
    EXPECT_EQ(TextAt({1, 2}), c.text) << c.name;
    EXPECT_EQ(caret.caret, c.caretAfter) << c.name;
  }
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(FindTest, AReplacementDropsTheRecordInForce) {
  MkDataDSU* firstPara = At({1, 2});
  editor->SetCurrent(firstPara);
  script.ExpectYesNo("", true);
  script.ExpectYesNo("", false);
  editor->Machine(kSetTopLevel);
  // Makes sure there is a record to lose; without it the null check after the replacement would
  // prove nothing.
  ASSERT_NE(editor->GetLastRecord(), nullptr);
  Texts("two", "2");
  CaretIn(firstPara, 7);
  editor->Machine(kFrReplace);
  EXPECT_EQ(TextOf(firstPara->FirstTextData()), "one 2");
  EXPECT_EQ(editor->GetLastRecord(), nullptr);
  EXPECT_EQ(Beeps(), 0);
}

// "two" stands once in each of four texts: three in the first section, one of them nested, and one
// in the second. Hence 4 for the document, 3 for the section with its nested one and 1 for the
// paragraph alone. Replacing "o" by "oo" must count 2 and give "oone twoo"; searching the inserted
// text again would keep finding an "o".
TEST_F(FindTest, ReplaceAllCountsItsScopesReplacementsAndNeverSearchesAReplacement) {
  struct Case {
    const char* name;
    std::initializer_list<std::int32_t> current;
    const char* find;
    const char* replacement;
    std::int32_t command;
    const char* count;
    const char* firstPara;
  };
  const Case cases[] = {
      {"the whole document", {1, 2}, "two", "2", kReplaceAllDocument, "4", "one 2"},
      {"the current element", {1, 2}, "two", "2", kReplaceAllElement, "1", "one 2"},
      {"the section and its nested one", {1}, "two", "2", kReplaceAllElementIncluded, "3", "one 2"},
      {"none is reported too", {1, 2}, "seven", "7", kReplaceAllDocumentIncluded, "0", "one two"},
      {"a replacement holding the find text", {1, 2}, "o", "oo", kReplaceAllElement, "2", "oone twoo"},
      {"an empty find text", {1, 2}, "", "x", kReplaceAllDocument, "0", "one two"},
  };
  for (const Case& c : cases) {
    // All four texts are restored for each row, since the counts rely on every "two" being there
    // again.
    SetFirstText(At({1, 2}), "one two");
    SetFirstText(At({1, 3}), "two");
    SetFirstText(At({1, 4, 2}), "four two");
    SetFirstText(At({2, 2}), "three two");
    Texts(c.find, c.replacement);
    editor->SetCurrent(At(c.current));
    // Messages pile up over the rows, so each row checks that exactly one was added, even when the
    // count is 0.
    const std::size_t before = script.Messages().size();
    script.ExpectMessage(c.count);
    editor->Machine(c.command);
    ASSERT_EQ(script.Messages().size(), before + 1) << c.name;
    const std::string said = script.Messages().back();
    // Only the end of the message is compared, which leaves its wording free.
    EXPECT_EQ(said.substr(said.size() - std::string(c.count).size()), c.count) << c.name << ": " << said;
    EXPECT_EQ(TextAt({1, 2}), c.firstPara) << c.name;
  }
  EXPECT_EQ(Beeps(), 0);
}

// Caret 7 is the end of the first "two", so the replacement applies there and the search then
// moves on to {1, 3}, whose text must stay as it was.
TEST_F(FindTest, ReplaceThenFindReplacesTheHitAtTheCaretThenFindsTheNext) {
  Texts("two", "2");
  CaretIn(At({1, 2}), 7);
  editor->Machine(kReplaceFindDocument);
  EXPECT_EQ(TextAt({1, 2}), "one 2");
  EXPECT_EQ(editor->GetCurrentUnit(), At({1, 3})) << "the next hit";
  EXPECT_EQ(TextAt({1, 3}), "two") << "found, not replaced";
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(FindTest, FindByIdMovesToTheUnitWithThatIdOrBeeps) {
  Set(beta, kSecId, "b1");
  Texts("b1");
  editor->SetCurrent(At({1, 2}));
  editor->Machine(kFrFindByID);
  EXPECT_EQ(editor->GetCurrentUnit(), beta);
  EXPECT_EQ(Beeps(), 0);
  MkHandle id("b1");
  EXPECT_TRUE(editor->HasUnitWithId(&id));

  // Unlike a text search without a hit, an unknown ID beeps, and the position stays on the unit
  // found before.
  Texts("b2");
  editor->Machine(kFrFindByID);
  EXPECT_EQ(editor->GetCurrentUnit(), beta);
  EXPECT_EQ(Beeps(), 1);
  MkHandle none("b2");
  EXPECT_FALSE(editor->HasUnitWithId(&none));
}

}  // namespace
