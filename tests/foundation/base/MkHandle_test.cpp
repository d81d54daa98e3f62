// The persistent string: its operations as tables of text before, operation, text after.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vexception.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

using HandleText = std::optional<std::string>;  // nullopt: the handle has no text

// Keeps a handle with empty text apart from one with no text at all, a difference that many cases
// below depend on.
std::unique_ptr<MkHandle> HandleMake(const HandleText& text) {
  return text ? std::make_unique<MkHandle>(*text) : std::make_unique<MkHandle>(nullptr);
}

HandleText TextOf(const MkHandle& h) {
  return h.GetText() ? HandleText(*h.GetText()) : std::nullopt;
}

// The quotes keep an empty text distinct from a missing one in the comparison as well as in the
// failure output, and a text that happens to read (no text) would still show quoted.
std::string Show(const HandleText& text) {
  return text ? "\"" + *text + "\"" : "(no text)";
}

// The defaults also check something: a case that leaves out the last two fields demands an answer
// of 0 and a change count that has not moved. Operations with nothing to report return 0 for that
// reason.
struct OpCase {
  const char* what;
  HandleText before;
  std::function<int(MkHandle&)> op;
  HandleText after;
  int answer = 0;
  int changes = 0;  // how far the change count rose
};

void RunCases(const std::vector<OpCase>& cases) {
  for (const OpCase& c : cases) {
    // Each case gets a fresh handle, so the absolute change count equals the rise caused by its
    // one operation, and no case depends on another.
    auto h = HandleMake(c.before);
    int answer = c.op(*h);
    EXPECT_EQ(Show(TextOf(*h)), Show(c.after)) << c.what;
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(h->GetChangeCount(), c.changes) << c.what;
  }
}

// At namespace scope, so that lambdas without a capture can use them. Cases share both handles and
// may only read from them; an operation that altered one would upset later cases.
MkHandle kX("x");
MkHandle kNone(nullptr);

}  // namespace

TEST(MkHandleLife, ANullStringGivesNoTextWhichReadsBackEmpty) {
  MkHandle none(nullptr);
  EXPECT_EQ(none.GetText(), nullptr);
  EXPECT_EQ(none.Length(), 0);
  EXPECT_FALSE(none.IsNotEmpty());
  MemoryStream stream;
  none.Write(stream);
  // The missing text is written as a 32-bit -1 in place of a length. Reading that gives an empty
  // text, which is then written as length 0, so the difference between none and empty does not
  // survive a round trip.
  EXPECT_EQ(Hex(stream.Bytes()), "FF FF FF FF");

  auto back = std::unique_ptr<MkBasicData>(MkCreateObjectById(186));
  auto* read = vcast<MkHandle>(back.get());
  ASSERT_NE(read, nullptr);
  read->Read(stream);
  ASSERT_NE(read->GetText(), nullptr);
  EXPECT_EQ(read->Length(), 0);
  MemoryStream again;
  read->Write(again);
  EXPECT_EQ(Hex(again.Bytes()), "00 00 00 00");

  // The typed null pointer selects the constructor that takes ownership, which must end in the
  // same state as the plain nullptr above.
  MkHandle fromNullPointer(std::unique_ptr<std::string>{});
  EXPECT_EQ(fromNullPointer.GetText(), nullptr);
}

TEST(MkHandleLife, ConstructionAndOwnership) {
  MkHandle empty;
  empty.Init();
  ASSERT_NE(empty.GetText(), nullptr);
  EXPECT_EQ(empty.Length(), 0);

  // A number given to the constructor is a length, not a text.
  MkHandle sized(3);
  EXPECT_EQ(sized.Length(), 3);

  auto text = std::make_unique<std::string>("owned");
  std::string* raw = text.get();
  MkHandle taker(std::move(text));
  EXPECT_EQ(taker.GetText(), raw);  // taken over, not copied

  auto copy = taker.CopyText();
  EXPECT_EQ(*copy, "owned");
  EXPECT_NE(copy.get(), raw);
  // Hands out the very string the handle held and leaves the handle without text, which is why
  // CopyText() then answers null.
  auto taken = taker.TakeText();
  EXPECT_EQ(taken.get(), raw);
  EXPECT_EQ(taker.GetText(), nullptr);
  EXPECT_EQ(taker.CopyText(), nullptr);
}

TEST(MkHandleLife, CloneCopiesTheTextAndStartsClean) {
  MkHandle h("banana");
  h.ReplaceAll("a", "o");
  // One call counts as one change although it replaced three letters. The clone gets a string of
  // its own and starts again at 0.
  ASSERT_EQ(h.GetChangeCount(), 1);
  std::unique_ptr<MkHandle> clone(h.Clone());
  EXPECT_EQ(*clone->GetText(), "bonono");
  EXPECT_NE(clone->GetText(), h.GetText());
  EXPECT_EQ(clone->GetChangeCount(), 0);
  // The source is a temporary that is gone after this statement, so the clone must not lean on it.
  std::unique_ptr<MkHandle> noneClone(MkHandle(nullptr).Clone());
  EXPECT_EQ(noneClone->GetText(), nullptr);
}

// Unlike Write, this puts no length in front, so an empty text and a missing one both add nothing
// and cannot be told apart in the stream.
TEST(MkHandleLife, WriteTextWritesTheBytesAlone) {
  MemoryStream stream;
  MkHandle("ab").WriteText(stream);
  MkHandle("").WriteText(stream);
  MkHandle(nullptr).WriteText(stream);
  EXPECT_EQ(stream.Bytes(), "ab");
}

// A text of 2 GiB or more does not fit the stream's 32-bit counts: writing it raises and writes
// nothing, where a narrowed length would have cut it or dropped it unnoticed.
TEST(MkHandleLife, ATextOf2GiBIsRefusedWhenWritten) {
  std::unique_ptr<std::string> text;
  try {
    // 1 << 31 is 2147483648, one more than a signed 32-bit count can hold. The cast comes before
    // the shift, so that it is done in std::size_t rather than in int.
    text = std::make_unique<std::string>(std::size_t(1) << 31, 'x');
  } catch (const std::bad_alloc&) {
    // Too little memory says nothing about the handle, so the test is skipped instead of failing.
    GTEST_SKIP() << "2 GiB could not be had";
  }
  // Moved in, so that the 2 GiB exist only once.
  MkHandle handle(std::move(text));
  const struct {
    const char* name;
    std::function<void(MkStream&)> write;
  } cases[] = {
      {"as an object", [&](MkStream& s) { s.WriteObject(&handle); }},
      {"as bytes alone", [&](MkStream& s) { handle.WriteText(s); }},
  };
  for (const auto& c : cases) {
    MemoryStream out;
    EXPECT_THROW(c.write(out), vargumentError) << c.name;
    // The object's tag and class id may go first; not one byte of the text.
    EXPECT_LE(out.Bytes().size(), 6u) << c.name;
  }
}

TEST(MkHandleOps, AppendingAndPrepending) {
  std::string empty;
  // On a handle without text, a null text or a source handle with no text leaves it that way, but
  // an empty text, or zero bytes, turns it into an empty one. The casts on nullptr pick the
  // overload that takes a string pointer. The case that appends its own text has source and target
  // in the same string, so the source must not be lost while the target grows: "ab" becomes
  // "abab".
  RunCases({
      {"char", "ab", [](MkHandle& h) { h.AppendChar('c'); return 0; }, "abc"},
      {"char on none", std::nullopt, [](MkHandle& h) { h.AppendChar('c'); return 0; }, "c"},
      {"no bytes on none", std::nullopt, [](MkHandle& h) { h.AppendBytes(nullptr, 0); return 0; }, ""},
      {"bytes", "a", [](MkHandle& h) { h.AppendBytes("bcd", 2); return 0; }, "abc"},
      {"null text on none", std::nullopt, [](MkHandle& h) { h.AppendText(static_cast<const std::string*>(nullptr)); return 0; }, std::nullopt},
      {"empty text on none", std::nullopt, [&](MkHandle& h) { h.AppendText(&empty); return 0; }, ""},
      {"text", "ab", [](MkHandle& h) { h.AppendText(std::string_view("x")); return 0; }, "abx"},
      {"its own text", "ab", [](MkHandle& h) { h.AppendText(h.GetText()); return 0; }, "abab"},
      {"handle", "ab", [](MkHandle& h) { h.AppendHandle(&kX); return 0; }, "abx"},
      {"null handle", "ab", [](MkHandle& h) { h.AppendHandle(nullptr); return 0; }, "ab"},
      {"handle with no text", std::nullopt, [](MkHandle& h) { h.AppendHandle(&kNone); return 0; }, std::nullopt},
      {"taken", "x", [](MkHandle& h) { h.AppendTextTaken(std::make_unique<std::string>("yz")); return 0; }, "xyz"},
      {"taken null", "x", [](MkHandle& h) { h.AppendTextTaken(nullptr); return 0; }, "x"},
      {"int", "n", [](MkHandle& h) { h.AppendInt(-12); return 0; }, "n-12"},
      {"int on none", std::nullopt, [](MkHandle& h) { h.AppendInt(120); return 0; }, "120"},
      {"prepend", "ab", [](MkHandle& h) { h.PrependText(std::string_view("x")); return 0; }, "xab"},
      {"prepend on none", std::nullopt, [](MkHandle& h) { h.PrependText(std::string_view("x")); return 0; }, "x"},
      {"prepend null", "ab", [](MkHandle& h) { h.PrependText(static_cast<const std::string*>(nullptr)); return 0; }, "ab"},
  });
}

TEST(MkHandleOps, Assigning) {
  MkHandle abc("abc");
  // AssignN and SetLength set the length exactly: "abc" assigned with count 4 gains a zero byte,
  // and those cases return Length() to show it. AssignSubstring counts its start from 0, so
  // "hello" from 1 for 3 is "ell"; a count that runs over is clipped, and a start beyond the end
  // gives an empty text. A null source, by contrast, removes the text altogether. Assigning the
  // handle to itself, or a part of its own text, must work as well.
  RunCases({
      {"char", "ab", [](MkHandle& h) { h.AssignChar('q'); return 0; }, "q"},
      {"cut to count", std::nullopt, [&](MkHandle& h) { h.AssignN(&abc, 2); return 0; }, "ab"},
      {"grown to count", "z", [&](MkHandle& h) { h.AssignN(&abc, 4); return h.Length(); }, std::string("abc\0", 4), 4},
      {"handle", "z", [&](MkHandle& h) { h.Assign(&abc); return 0; }, "abc"},
      {"itself", "z", [](MkHandle& h) { h.Assign(&h); return 0; }, "z"},
      {"handle with no text", "z", [](MkHandle& h) { h.Assign(&kNone); return 0; }, std::nullopt},
      {"null text", "z", [](MkHandle& h) { h.AssignText(static_cast<const std::string*>(nullptr)); return 0; }, std::nullopt},
      {"text", std::nullopt, [](MkHandle& h) { h.AssignText(std::string_view("k")); return 0; }, "k"},
      {"substring", "z", [](MkHandle& h) { h.AssignSubstring("hello", 1, 3); return 0; }, "ell"},
      {"substring past the end", "z", [](MkHandle& h) { h.AssignSubstring("hi", 1, 10); return 0; }, "i"},
      {"substring beyond", "z", [](MkHandle& h) { h.AssignSubstring("hi", 5, 1); return 0; }, ""},
      {"substring of itself", "hello", [](MkHandle& h) { h.AssignSubstring(*h.GetText(), 3, 2); return 0; }, "lo"},
      {"take over", "z", [](MkHandle& h) { h.TakeOver(std::make_unique<std::string>("new")); return 0; }, "new"},
      {"take over null", "z", [](MkHandle& h) { h.TakeOver(nullptr); return 0; }, std::nullopt},
      {"length 0", "abc", [](MkHandle& h) { h.SetLength(0); return 0; }, ""},
      {"length cut", "abc", [](MkHandle& h) { h.SetLength(2); return 0; }, "ab"},
      {"length on none", std::nullopt, [](MkHandle& h) { h.SetLength(2); return h.Length(); }, std::string(2, '\0'), 2},
  });
}

TEST(MkHandleOps, CuttingAndInserting) {
  MkHandle xy("XY");
  MkHandle empty("");
  // ReplaceRange counts its start from 1, and one past the end is still valid: on "abc", start 4
  // appends, while 5 and 0 change nothing. InsertAfter takes the number of characters to leave in
  // front, so 0 is the front and 2 the end of "ab". Inserting the handle into itself has to use
  // the text as it was before the change: "a" + "ab" + "b" is "aabb".
  RunCases({
      {"replace range", "abc", [&](MkHandle& h) { h.ReplaceRange(&xy, 2, 1); return 0; }, "aXYc"},
      {"replace all with nothing", "abc", [&](MkHandle& h) { h.ReplaceRange(&empty, 1, 3); return 0; }, ""},
      {"replace at the end", "abc", [&](MkHandle& h) { h.ReplaceRange(&kX, 4, 0); return 0; }, "abcx"},
      {"replace count clipped", "abc", [&](MkHandle& h) { h.ReplaceRange(&kX, 2, 99); return 0; }, "ax"},
      {"replace beyond", "abc", [&](MkHandle& h) { h.ReplaceRange(&kX, 5, 0); return 0; }, "abc"},
      {"replace at 0", "abc", [&](MkHandle& h) { h.ReplaceRange(&kX, 0, 1); return 0; }, "abc"},
      {"replace null", "abc", [](MkHandle& h) { h.ReplaceRange(nullptr, 1, 1); return 0; }, "abc"},
      {"insert at front", "ab", [](MkHandle& h) { h.InsertAfter(&kX, 0); return 0; }, "xab"},
      {"insert at end", "ab", [](MkHandle& h) { h.InsertAfter(&kX, 2); return 0; }, "abx"},
      {"insert beyond", "ab", [](MkHandle& h) { h.InsertAfter(&kX, 3); return 0; }, "ab"},
      {"insert no text", "ab", [](MkHandle& h) { h.InsertAfter(&kNone, 1); return 0; }, "ab"},
      {"insert into none", std::nullopt, [](MkHandle& h) { h.InsertAfter(&kX, 0); return 0; }, "x"},
      {"insert itself", "ab", [](MkHandle& h) { h.InsertAfter(&h, 1); return 0; }, "aabb"},
  });
}

TEST(MkHandleOps, SplitAtHandsOverTheTail) {
  MkHandle h("abcde");
  MkHandle other("old");
  // The first two characters stay, and the tail replaces whatever the other handle held; "old" is
  // gone.
  h.SplitAt(&other, 2);
  EXPECT_EQ(*h.GetText(), "ab");
  EXPECT_EQ(*other.GetText(), "cde");
  h.SplitAt(&other, 2);  // not longer than 2: nothing changes
  EXPECT_EQ(*h.GetText(), "ab");
  EXPECT_EQ(*other.GetText(), "cde");
  MkHandle five("abcde");
  five.SplitAt(&other, 5);
  EXPECT_EQ(*five.GetText(), "abcde");
  EXPECT_EQ(*other.GetText(), "cde");
  // Splitting at 0 moves everything across and leaves an empty text, not a missing one. Splitting
  // at the full length, as above, does nothing, so the other handle keeps its earlier text.
  five.SplitAt(&other, 0);
  EXPECT_EQ(*five.GetText(), "");
  EXPECT_EQ(*other.GetText(), "abcde");
}

TEST(MkHandleOps, CaseAndLineEnds) {
  // Positions count from 0, but the second argument differs between the two calls. ToUpper(1, 2)
  // and ToLower(1, 1) both change the characters at 1 and 2, because ToLower takes how many more
  // follow the first. Changing one call into the other therefore means adapting that argument.
  // Only ASCII letters change, so the byte E4 stays, and a range outside the text is clipped.
  RunCases({
      {"upper 1..2", "abcd", [](MkHandle& h) { h.ToUpper(1, 2); return 0; }, "aBCd"},
      {"lower 1 and 1 more", "ABCD", [](MkHandle& h) { h.ToLower(1, 1); return 0; }, "AbcD"},
      {"upper all", "a-z9\xE4", [](MkHandle& h) { h.ToUpperAll(); return 0; }, "A-Z9\xE4"},
      {"lower all", "HeLLo", [](MkHandle& h) { h.ToLowerAll(); return 0; }, "hello"},
      {"upper clipped", "ab", [](MkHandle& h) { h.ToUpper(-5, 50); return 0; }, "AB"},
      {"upper on none", std::nullopt, [](MkHandle& h) { h.ToUpperAll(); return 0; }, std::nullopt},
      {"CR to LF", "a\r\nb\r", [](MkHandle& h) { h.CRToLF(); return 0; }, "a\n\nb\n"},
  });
}

TEST(MkHandleOps, SearchingAndReplacing) {
  MkHandle an("an");
  // The answer is the number of replacements, while the change count rises by one per call, and
  // only if something was replaced. Matches are taken from left to right without overlap, and
  // inserted text is not searched again: in "aaaaa" the pairs at 0 and 2 each become "a" and the
  // last letter remains, giving "aaa" and 2. An empty or null search text matches nothing, whereas
  // an empty or null replacement removes the match.
  RunCases({
      {"replace all", "banana", [](MkHandle& h) { return h.ReplaceAll("a", "xy"); }, "bxynxynxy", 3, 1},
      {"replace all absent", "bcd", [](MkHandle& h) { return h.ReplaceAll("a", "xy"); }, "bcd", 0, 0},
      {"replace all empty from", "bcd", [](MkHandle& h) { return h.ReplaceAll("", "xy"); }, "bcd", 0, 0},
      {"replace all non-overlapping", "aaaaa", [](MkHandle& h) { return h.ReplaceAll("aa", "a"); }, "aaa", 2, 1},
      {"replace all on none", std::nullopt, [](MkHandle& h) { return h.ReplaceAll("a", "b"); }, std::nullopt, 0, 0},
      {"replace char", "banana", [](MkHandle& h) { return h.ReplaceChar('a', 'o'); }, "bonono", 3, 1},
      {"replace pair", "a\r\nb\r\n", [](MkHandle& h) { return h.ReplacePair('\r', '\n', '\n'); }, "a\nb\n", 2, 1},
      {"replace first from 3", "banana", [](MkHandle& h) { return h.ReplaceFirst(3, "a", "o"); }, "banona", 1, 1},
      {"replace first removes", "banana", [](MkHandle& h) { return h.ReplaceFirst(0, "a", ""); }, "bnana", 1, 1},
      {"replace first absent", "banana", [](MkHandle& h) { return h.ReplaceFirst(1, "z", "o"); }, "banana", 0, 0},
      {"replace first past it", "banana", [](MkHandle& h) { return h.ReplaceFirst(7, "a", "o"); }, "banana", 0, 0},
      {"replace first beyond", "banana", [](MkHandle& h) { return h.ReplaceFirst(99, "a", "o"); }, "banana", 0, 0},
      {"replace first empty from", "banana", [](MkHandle& h) { return h.ReplaceFirst(1, "", "o"); }, "banana", 0, 0},
      {"replace first by handles", "banana", [&](MkHandle& h) { return h.ReplaceFirstHandle(1, &an, nullptr); }, "bana", 1, 1},
      {"replace first null from", "banana", [](MkHandle& h) { return h.ReplaceFirstHandle(1, nullptr, &kX); }, "banana", 0, 0},
      {"replace first own text", "ab", [](MkHandle& h) { return h.ReplaceFirst(1, "b", *h.GetText()); }, "aab", 1, 1},
  });
}

TEST(MkHandleQueries, CharAtAndFind) {
  MkHandle abc("abc");
  // CharAt counts from 1 and answers 0 outside the text, but Find and FindFrom count from 0 and
  // answer -1 when nothing is found. The "c" found at 2 is therefore CharAt(3).
  EXPECT_EQ(abc.CharAt(1), 'a');
  EXPECT_EQ(abc.CharAt(3), 'c');
  EXPECT_EQ(abc.CharAt(0), 0);
  EXPECT_EQ(abc.CharAt(4), 0);
  EXPECT_EQ(MkHandle(nullptr).CharAt(1), 0);

  struct Case {
    const char* text;
    std::int32_t start;
    std::int32_t at;
  };
  // A negative start searches from the beginning, and a start beyond the end finds nothing. An
  // empty search text is not found either, unlike with std::string::find, which would answer 0.
  const Case cases[] = {{"c", 0, 2}, {"a", 1, -1}, {"bc", 0, 1}, {"", 0, -1},
                        {"b", -3, 1}, {"c", 10, -1}, {"abcd", 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(abc.FindFrom(c.text, c.start), c.at) << c.text << " from " << c.start;
  EXPECT_EQ(abc.Find("c"), 2);
  EXPECT_EQ(MkHandle(nullptr).Find("a"), -1);
}

TEST(MkHandleQueries, Comparing) {
  struct Case {
    HandleText a;
    HandleText b;
    int compare;
  };
  // The result is exactly -1, 0 or 1. A missing text ranks as an empty one, a text sorts before
  // any longer text it begins, and bytes compare as unsigned, so FF comes after "a".
  const Case cases[] = {
      {"abc", "abd", -1}, {"b", "a", 1}, {"", "", 0}, {std::nullopt, "", 0},
      {"ab", "abc", -1}, {"abc", "ab", 1}, {"\xFF", "a", 1}, {std::nullopt, "a", -1},
  };
  for (const Case& c : cases) {
    auto a = HandleMake(c.a);
    auto b = HandleMake(c.b);
    EXPECT_EQ(a->Compare(b.get()), c.compare) << Show(c.a) << " " << Show(c.b);
    // A plain text has no missing form, so nullopt is passed as empty; the expected result stays
    // the same because the two rank equal.
    EXPECT_EQ(a->CompareText(c.b.value_or("")), c.compare) << Show(c.a) << " " << Show(c.b);
    EXPECT_EQ(a->Equals(b.get()), c.compare == 0);
    EXPECT_EQ(a->EqualsText(c.b.value_or("")), c.compare == 0);
  }
  MkHandle abc("abc");
  MkHandle abd("abd");
  // Only the first n characters count: "abc" and "abd" agree for 2 and differ at the third. A
  // count longer than both texts is allowed, and with 0 everything is equal.
  EXPECT_EQ(abc.CompareN(&abd, 2), 0);
  EXPECT_LT(abc.CompareN(&abd, 3), 0);
  EXPECT_GT(abd.CompareTextN("abc", 5), 0);
  EXPECT_TRUE(abc.EqualsN(&abd, 2));
  EXPECT_FALSE(abc.EqualsTextN("abx", 3));
  EXPECT_TRUE(abc.EqualsTextN("abx", 2));
  EXPECT_TRUE(abc.EqualsTextN("zzz", 0));
  EXPECT_EQ(abc.Compare(nullptr), 1);
}

// Raises where MkStringToInt would answer -7777, so a caller cannot mistake a refusal for a
// number. A handle without text raises as well.
TEST(MkHandleQueries, ToIntIsTheStrictParse) {
  EXPECT_EQ(MkHandle("42").ToInt(), 42);
  EXPECT_EQ(MkHandle("-7").ToInt(), -7);
  for (const char* bad : {"x", "", " 1", "1.5", "99999999999"})
    EXPECT_THROW(MkHandle(bad).ToInt(), vargumentError) << bad;
  EXPECT_THROW(MkHandle(nullptr).ToInt(), vargumentError);
}
