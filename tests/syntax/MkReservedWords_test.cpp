// Reserved names, keywords and clause names by number, for both languages, from their resource
// lists; the persistent keyword pair.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkStream.h"
#include "syntax/MkProductionNames.h"
#include "syntax/MkReservedWords.h"
#include "syntax/MkReservedWordsXML.h"
#include "syntax/MkSGMLKeyword.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/syntax/SyntaxResourceTree.h"

namespace {

using syntaxtest::MarkedWordTree;

// Checks how words and clause names are found by number, and who owns the texts handed out. The
// fixture's tree gives each entry the text "list:entry", so a result such as "1200:12" shows where
// it was read. A set takes its words from the tree that is current when it is made, so the tree
// must be in place first. GetWord lends a text that the set keeps, while MakeWord and GetName give
// the caller a new one. The keyword tests need no tree: they check the stored form and the
// ownership of a single word.
std::string Text(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// Frees the handle once its text is copied. Meant for results of MakeWord and GetName; a handle
// from GetWord still belongs to the sets and must not be passed here.
std::string Taken(MkHandle* handle) {
  std::unique_ptr<MkHandle> owned(handle);
  return Text(handle);
}

class ReservedWords : public ::testing::Test {
 protected:
  MarkedWordTree tree;
};

// The entry is the number less its hundred: 655 is entry 55 of list 1200, and 745 is entry 45 of
// list 1201.
struct ReservedWordsWordCase {
  std::int16_t number;
  long list;  // 0: no word
  long entry;
};

class ReservedWordByNumber : public ReservedWords,
                             public ::testing::WithParamInterface<ReservedWordsWordCase> {};

TEST_P(ReservedWordByNumber, ComesFromItsListAndEntry) {
  const ReservedWordsWordCase& c = GetParam();
  MkReservedWords sgml(nullptr);
  MkReservedWordsXML xml(nullptr);
  const std::string expected = c.list ? MarkedWordTree::Mark(c.list, c.entry) : "<none>";
  // List 1212 holds the words of XML alone, so the base set answers null for 801 to 808 where the
  // XML set finds them.
  if (c.list != 1212)
    EXPECT_EQ(Text(sgml.GetWord(c.number)), expected);
  else
    EXPECT_EQ(sgml.GetWord(c.number), nullptr);
  EXPECT_EQ(Text(xml.GetWord(c.number)), expected);
}

// The cases stand at both edges of each range and just outside: 601 to 671, 701 to 769 and 801 to
// 808 have words, while 600, 672, 700, 770, 800 and 809 have none. Zero, a negative number and the
// largest 16-bit number must give null too.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReservedWordByNumber,
    ::testing::Values(ReservedWordsWordCase{601, 1200, 1}, ReservedWordsWordCase{603, 1200, 3},
                      ReservedWordsWordCase{655, 1200, 55}, ReservedWordsWordCase{671, 1200, 71},
                      ReservedWordsWordCase{701, 1201, 1}, ReservedWordsWordCase{769, 1201, 69},
                      ReservedWordsWordCase{801, 1212, 1}, ReservedWordsWordCase{808, 1212, 8},
                      ReservedWordsWordCase{600, 0, 0}, ReservedWordsWordCase{672, 0, 0},
                      ReservedWordsWordCase{700, 0, 0}, ReservedWordsWordCase{770, 0, 0},
                      ReservedWordsWordCase{800, 0, 0}, ReservedWordsWordCase{809, 0, 0},
                      ReservedWordsWordCase{0, 0, 0}, ReservedWordsWordCase{-601, 0, 0},
                      ReservedWordsWordCase{32767, 0, 0}),
    [](const ::testing::TestParamInfo<ReservedWordsWordCase>& info) {
      // A test name can not hold a minus sign, so -601 becomes "Minus601".
      const int n = info.param.number;
      return (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n));
    });

TEST_F(ReservedWords, MakeWordMakesANewTextEachTime) {
  MkReservedWordsXML words(nullptr);
  std::unique_ptr<MkHandle> first(words.MakeWord(612));
  std::unique_ptr<MkHandle> second(words.MakeWord(612));
  // Two calls give two handles, and neither is the one the set keeps, so the caller may free both.
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(first.get(), words.GetWord(612));
  EXPECT_EQ(Text(first.get()), "1200:12");
  EXPECT_EQ(Taken(words.MakeWord(745)), "1201:45");
  EXPECT_EQ(Taken(words.MakeWord(803)), "1212:3");
  // GetWord hands out the kept text, never a new one.
  EXPECT_EQ(words.GetWord(612), words.GetWord(612));
}

TEST_F(ReservedWords, SetsReadFromOneTreeShareItsTexts) {
  MkReservedWordsXML first(nullptr);
  MkReservedWords second(nullptr);
  // Made once per tree: a second set takes the same texts, made anew by nobody.
  EXPECT_EQ(first.GetWord(612), second.GetWord(612));
  EXPECT_EQ(first.GetWord(745), second.GetWord(745));
  // The words of list 1212 are shared in the same way, but between XML sets, as the base set has
  // none.
  MkReservedWordsXML third(nullptr);
  EXPECT_EQ(first.GetWord(803), third.GetWord(803));
}

TEST_F(ReservedWords, ASetReadFromAnotherTreeTakesThatTreesTextsAndTheFirstKeepsItsOwn) {
  // Made on the heap so that it can be destroyed before the end of the test, while another set
  // still uses the same tree.
  auto before = std::make_unique<MkReservedWordsXML>(nullptr);
  const MkHandle* word = before->GetWord(612);
  {
    // Kept so that the marked tree can be made current again; the set made after this block must
    // read from it.
    const vresource marked = vresource::Current();
    vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
    MkReservedWordsXML other(nullptr);
    // The same number gives "ENTITY" here and "1200:12" in the first set: each set stays with the
    // tree it was made from.
    EXPECT_EQ(Text(other.GetWord(612)), "ENTITY");
    EXPECT_EQ(Text(other.GetWord(806)), "xml");
    vresource::SetCurrent(marked);
  }
  // The texts of the first tree live as long as a set holds them.
  EXPECT_EQ(before->GetWord(612), word);
  EXPECT_EQ(Text(word), "1200:12");
  MkReservedWordsXML again(nullptr);
  EXPECT_EQ(Text(again.GetWord(612)), "1200:12");
  // From here on the later set alone holds the texts, and it must still answer. The pointer taken
  // from the first set is not used again.
  before.reset();
  EXPECT_EQ(Text(again.GetWord(612)), "1200:12");
}

TEST_F(ReservedWords, AcceptsEveryWord) {
  MkReservedWords words(nullptr);
  // The answer is 1 for whatever is passed, even numbers that have no word.
  EXPECT_EQ(words.AcceptsWord(0, 0), 1);
  EXPECT_EQ(words.AcceptsWord(-1, 12345), 1);
}

TEST_F(ReservedWords, TheFactoryMakesFilledBaseWordsForClassId211) {
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(211));
  auto* words = vcast<MkReservedWords>(made.get());
  ASSERT_TRUE(words);
  // The id 211 builds the base class, although an XML set answers the same id below. What the
  // factory makes for it therefore has no words for 801 to 808.
  EXPECT_FALSE(vcast<MkReservedWordsXML>(made.get()));
  EXPECT_EQ(words->GetClassId(), 211);
  EXPECT_EQ(Text(words->GetWord(637)), "1200:37");
  EXPECT_EQ(Text(words->GetWord(754)), "1201:54");
  MkReservedWordsXML xml(nullptr);
  EXPECT_EQ(xml.GetClassId(), 211);
}

TEST_F(ReservedWords, AnXMLSetMadeByInitHoldsEveryWordToo) {
  MkReservedWordsXML words;
  // The default constructor leaves the filling to Init, which must run before a word is asked for.
  words.Init();
  EXPECT_EQ(Text(words.GetWord(601)), "1200:1");
  EXPECT_EQ(Text(words.GetWord(769)), "1201:69");
  EXPECT_EQ(Text(words.GetWord(806)), "1212:6");
}

TEST_F(ReservedWords, StoreNothingOfTheirOwnAndReadBackFilled) {
  MkReservedWordsXML words(nullptr);
  MemoryStream out;
  out.WriteObject(&words);
  // The tag, the class id and the empty shared-data part.
  EXPECT_EQ(Hex(out.Bytes()), "21 00 00 00 D3 00");
  MemoryStream in(out.Bytes());
  std::unique_ptr<MkBasicData> read(in.ReadObject());
  auto* back = vcast<MkReservedWords>(read.get());
  ASSERT_TRUE(back);
  // The stream held no words, so this one was taken from the current tree while the object was
  // read.
  EXPECT_EQ(Text(back->GetWord(620)), "1200:20");
}

TEST_F(ReservedWords, ComeFromTheCurrentResourceTree) {
  MkReservedWordsXML words(nullptr);
  EXPECT_EQ(Text(words.GetWord(805)), "1212:5");
}

// The clause ranges and their lists are 1 to 499 in 1203, 501 to 599 in 1202, then 1200, 1201 and
// 1212 for the 600s, 700s and 800s. They reach further than those of GetWord: 809 gives "1212:9"
// here but no word there.
struct NameCase {
  std::int16_t clause;
  std::string text;
};

class ProductionName : public ReservedWords, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProductionName, ComesFromTheListOfItsRange) {
  MkProductionNames names(nullptr);
  EXPECT_EQ(Taken(names.GetName(GetParam().clause)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Clauses, ProductionName,
    ::testing::Values(NameCase{1, "1203:1"}, NameCase{309, "1203:309"}, NameCase{311, "1203:311"},
                      NameCase{499, "1203:499"}, NameCase{501, "1202:1"}, NameCase{599, "1202:99"},
                      NameCase{601, "1200:1"}, NameCase{671, "1200:71"}, NameCase{699, ""},
                      NameCase{701, "1201:1"}, NameCase{799, "1201:99"}, NameCase{801, "1212:1"},
                      NameCase{809, "1212:9"}, NameCase{0, ""}, NameCase{-5, ""}, NameCase{310, ""},
                      NameCase{500, ""}, NameCase{600, ""}, NameCase{700, ""}, NameCase{800, ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
      // Negative numbers are spelled out, as test names take no minus sign: -5 becomes "Minus5".
      const int n = info.param.clause;
      return (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n));
    });

TEST_F(ReservedWords, ProductionNamesAreNotPersistent) {
  MkProductionNames names(nullptr);
  EXPECT_EQ(names.GetClassId(), 218);
  std::unique_ptr<MkHandle> first(names.GetName(1));
  std::unique_ptr<MkHandle> second(names.GetName(1));
  // Each call makes a new text, so both results are owned and freed by the caller.
  EXPECT_NE(first.get(), second.get());
}

// The words of the program's own resource file.
TEST(ReservedWordsOfTheResourceFile, AreTheWordsOfBothLanguages) {
  const vresource previous = vresource::Current();
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  MkReservedWordsXML words(nullptr);
  MkProductionNames names(nullptr);
  // Taken while the program's tree is still current, unlike the words, which are asked for after
  // the switch back.
  const std::string clause = Taken(names.GetName(339));
  // The earlier tree is put back before the checks. The word set is not affected, since it holds
  // its texts from the time it was made.
  vresource::SetCurrent(previous);

  EXPECT_EQ(Text(words.GetWord(601)), "ANY");
  EXPECT_EQ(Text(words.GetWord(637)), "PCDATA");
  EXPECT_EQ(Text(words.GetWord(701)), "APPINFO");
  EXPECT_EQ(Text(words.GetWord(769)), "YES");
  EXPECT_EQ(Text(words.GetWord(802)), "standalone");
  EXPECT_EQ(Text(words.GetWord(806)), "xml");
  EXPECT_EQ(clause, "XMLDecl");
}

TEST(SGMLKeyword, WrittenAndReadBackKeepsItsNumberAndWord) {
  MkSGMLKeyword keyword(MkMake<MkHandle>("TEMP"), 653);
  MemoryStream out;
  out.WriteObject(&keyword);
  // Tag 33, class id 217, int32 653, then the word as a string object (186).
  EXPECT_EQ(Hex(out.Bytes()), "21 00 00 00 D9 00 8D 02 00 00 21 00 00 00 BA 00 04 00 00 00 54 45 4D 50");

  MemoryStream in(out.Bytes());
  std::unique_ptr<MkBasicData> read(in.ReadObject());
  auto* back = vcast<MkSGMLKeyword>(read.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetNumber(), 653);
  EXPECT_EQ(Text(back->GetWord()), "TEMP");
}

TEST(SGMLKeyword, ACloneOutlivesTheKeywordItWasMadeFrom) {
  // Created with new so that it can be deleted before the copy is checked.
  auto* keyword = new MkSGMLKeyword(MkMake<MkHandle>("RCDATA"), 641);
  std::unique_ptr<MkSGMLKeyword> copy(keyword->Clone());
  // The clone has a handle of its own; a shared one would be lost with the original.
  EXPECT_NE(copy->GetWord(), keyword->GetWord());
  delete keyword;
  EXPECT_EQ(copy->GetNumber(), 641);
  EXPECT_EQ(Text(copy->GetWord()), "RCDATA");
}

TEST(SGMLKeyword, HandedTheWordItHoldsKeepsIt) {
  MkSGMLKeyword keyword(MkMake<MkHandle>("A"), 1);
  // The new owner points to the very handle the keyword already holds. SetWord has to notice this:
  // if it freed the old word first, it would keep a pointer to freed memory.
  keyword.SetWord(MkAdopt(keyword.GetWord()));
  EXPECT_EQ(Text(keyword.GetWord()), "A");
}

TEST(SGMLKeyword, SetWordReplacesTheWordAndAStoredNonStringIsNoWord) {
  MkSGMLKeyword keyword(MkMake<MkHandle>("A"), 1);
  keyword.SetWord(MkMake<MkHandle>("B"));
  EXPECT_EQ(Text(keyword.GetWord()), "B");

  MemoryStream out;
  // The stored form is put together by hand, tag, class id and number, because a keyword with a
  // wrong object as its word can not be made through SetWord.
  out.WriteInt32(33);
  out.WriteInt16(217);
  out.WriteInt32(7);
  MkSGMLKeyword inner(MkMake<MkHandle>("X"), 2);
  out.WriteObject(&inner);  // a keyword where the word should be
  MemoryStream in(out.Bytes());
  std::unique_ptr<MkBasicData> read(in.ReadObject());
  auto* back = vcast<MkSGMLKeyword>(read.get());
  ASSERT_TRUE(back);
  // The number is kept although the word is refused: one wrong part does not make the whole object
  // unreadable.
  EXPECT_EQ(back->GetNumber(), 7);
  EXPECT_EQ(back->GetWord(), nullptr);

  std::unique_ptr<MkBasicData> made(MkCreateObjectById(217));
  ASSERT_TRUE(vcast<MkSGMLKeyword>(made.get()));
  // A keyword straight from the factory has no word yet, so its users must expect null.
  EXPECT_EQ(static_cast<MkSGMLKeyword*>(made.get())->GetWord(), nullptr);
}

}  // namespace
