// DataTextText data: setting and appending with their change reports (to the clients and up the owners),
// every byte kept, search and replace, the record-end rules, splitting, the stored form, and the
// views taken down with the text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkLeafDataTestSupport.h"

namespace {

using DataTextText = MkDataText::Text;

DataTextText T(std::string_view chars) {
  return std::make_unique<std::string>(chars);
}

// Asking for the kit text makes the store if there is none yet. Use GetString instead where a text
// must stay without a store.
std::string Chars(MkDataText& text) { return text.GetKitText()->GetString(); }

class MkDataTextTest : public ::testing::Test {
 protected:
  MkDataTextTest() : text(new MkDataText(nullptr, model.Key())) {}
  // The text deletes its text view; the compound view, only released, is the test's.
  ~MkDataTextTest() override {
    // Ending the text also ends a, so a must not be deleted here. A test that has already deleted
    // the text or b sets the pointer to null, and deleting null does nothing.
    delete text;
    delete b;
  }

  // Two views: kind 11 and kind 31.
  void AddViews() {
    a = new RecordingView(text, MkViewKind::kText, &deaths);
    b = new RecordingView(text, MkViewKind::kCompound, &deaths);
  }
  // Puts the text into a known state: replaces everything, tells no view, and sets the change
  // count back to 0, so that the counts a test checks come from its own calls.
  std::string With(std::string chars) {
    text->SetText(T(chars), nullptr, true, false);
    text->ClearChanged();
    return chars;
  }

  // Declared before text because members are initialised in this order and the text's constructor
  // call asks the model for its key.
  TestModel model;
  MkDataText* text;
  RecordingView* a = nullptr;
  RecordingView* b = nullptr;
  // The views get its address and count their own end in it, so it can be read after they are
  // gone.
  int deaths = 0;
};

TEST_F(MkDataTextTest, SetTextAppendsOrReplacesCountsOneChangeAndTellsEveryClient) {
  AddViews();
  // The arguments after the text are the client to leave out, whether to replace, and whether to
  // tell the clients. Changes are counted whatever the last one says, as the next call shows.
  text->SetText(T("abc"), nullptr, false, true);
  EXPECT_EQ(Chars(*text), "abc");
  EXPECT_EQ(text->GetChangeCount(), 1);
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 1);
  EXPECT_EQ(b->Count(MkSharedData::kCmdChanged), 1);
  EXPECT_EQ(a->aboutModel, 1);

  text->SetText(T("xyz"), nullptr, false, false);  // appended, nobody told
  EXPECT_EQ(Chars(*text), "abcxyz");
  EXPECT_EQ(text->GetChangeCount(), 2);
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 1);

  text->SetText(T("abc"), a, true, true);  // replaces all; the excepted client is not told
  EXPECT_EQ(Chars(*text), "abc");
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 1);
  // b heard the first and the third call. a stays at 1, because the third call named it as the
  // exception.
  EXPECT_EQ(b->Count(MkSharedData::kCmdChanged), 2);
}

TEST_F(MkDataTextTest, SettingNothingEmptiesATextAndReportsOnlyWhenThereWasText) {
  AddViews();
  text->SetText(nullptr, nullptr, true, true);
  // Emptying a text that is already empty is no change: nothing is counted and no view hears of
  // it.
  EXPECT_EQ(text->GetChangeCount(), 0);
  EXPECT_TRUE(a->received.empty());
  With("xyz");
  text->SetText(nullptr, nullptr, true, true);
  EXPECT_EQ(Chars(*text), "");
  EXPECT_FALSE(text->HasText());
  EXPECT_EQ(text->GetChangeCount(), 1);
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 1);
  // Appending nothing leaves the text, and counts a change all the same: the text was there.
  With("xyz");
  text->SetText(T(""), nullptr, false, false);
  EXPECT_EQ(Chars(*text), "xyz");
  EXPECT_EQ(text->GetChangeCount(), 1);
}

TEST_F(MkDataTextTest, TextsFromOutsideKeepEveryByte) {
  // Zero bytes, bytes above 0x7F, both line-end characters in every order: nothing is
  // normalised or trimmed on the way in, or through the stored form.
  const std::string bytes("a\0b\r\n\xFF\n\r\r\n\x80 \t", 14);
  // bytes is 14 long: the 13 characters written out plus the literal's closing zero byte. So a
  // zero at the very end has to survive as well.
  MkHandle handle(bytes);
  text->SetTextFromHandle(&handle);
  EXPECT_EQ(Chars(*text), bytes);
  EXPECT_EQ(handle.GetText(), nullptr);  // taken over
  text->AppendChar('\0');
  text->AppendString(T(std::string("\r", 1)));
  // The length is given because a plain literal would end at the zero byte and lose it.
  MkHandle more(std::string_view("\n\0", 2));
  text->AppendHandleText(&more);
  // The four added bytes are the zero from AppendChar, "\r" from AppendString, and "\n" and zero
  // from the handle. "\r" and "\n" arrive in separate calls and still must not be merged.
  const std::string all = bytes + std::string("\0\r\n\0", 4);
  EXPECT_EQ(Chars(*text), all);
  EXPECT_TRUE(more.EqualsText(std::string_view("\n\0", 2)));  // the handle keeps its text

  MemoryStream stream;
  stream.WriteObject(text);
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* read = vcast<MkDataText>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Chars(*read), all);
  MemoryStream generated;
  text->WriteText(generated);
  EXPECT_EQ(generated.Bytes(), all);
}

TEST_F(MkDataTextTest, StoredFormIsOneStringAndAnEmptyTextIsTheNullString) {
  MemoryStream empty;
  empty.WriteObject(text);
  // Object tag, class id 146, the null string.
  EXPECT_EQ(Hex(empty.Bytes()), "21 00 00 00 92 00 FF FF FF FF");
  std::unique_ptr<MkBasicData> back(empty.ReadObject());
  auto* read = vcast<MkDataText>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->HasText());
  // Reading the null string leaves the text untouched, so no change is counted, unlike the read of
  // "abc" below.
  EXPECT_EQ(read->GetChangeCount(), 0);

  With("abc");
  MemoryStream full;
  full.WriteObject(text);
  // 92 00 is the class id 146, then comes the length 3 in four bytes, low byte first, then the
  // characters. An empty text has FF in all four length bytes and nothing after them.
  EXPECT_EQ(Hex(full.Bytes()), "21 00 00 00 92 00 03 00 00 00 61 62 63");
  // Reading sets the text through the setting operation: a change is counted (the reading
  // item clears it), and no key comes back.
  std::unique_ptr<MkBasicData> again(full.ReadObject());
  auto* readFull = vcast<MkDataText>(again.get());
  ASSERT_NE(readFull, nullptr);
  EXPECT_EQ(Chars(*readFull), "abc");
  EXPECT_EQ(readFull->GetChangeCount(), 1);
  EXPECT_EQ(readFull->GetKey(), 0);
  MemoryStream none;
  MkDataText bare(nullptr, 0);
  bare.WriteText(none);
  EXPECT_EQ(none.Bytes(), "");
}

TEST_F(MkDataTextTest, ReplaceAllNeverSearchesAReplacementAgain) {
  struct Case {
    const char* before;
    const char* find;
    const char* replacement;
    const char* after;
    std::int32_t count;
  };
  // In "aaaa" the hits for "aa" are at 0 and 2, giving "aa" and a count of 2. If the result were
  // searched again it would shrink to "a", and replacing "a" by "aa" would never end.
  const Case cases[] = {
      {"aXa", "a", "aa", "aaXaa", 2},
      {"aaaa", "aa", "a", "aa", 2},
      {"abab", "ab", "", "", 2},
      {"abc", "x", "y", "abc", 0},
      {"abc", "", "y", "abc", 0},  // an empty search text finds nothing (and never loops)
      {"", "a", "b", "", 0},
  };
  AddViews();
  for (const Case& c : cases) {
    With(c.before);
    a->received.clear();
    EXPECT_EQ(text->ReplaceAll(c.find, c.replacement), c.count) << c.before << " / " << c.find;
    EXPECT_EQ(Chars(*text), c.after) << c.before << " / " << c.find;
    // One call counts one change and sends one report, however many hits it replaced. Without a
    // hit it does neither.
    EXPECT_EQ(text->GetChangeCount(), c.count > 0 ? 1 : 0) << c.before;
    EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), c.count > 0 ? 1 : 0) << c.before;
  }
  With("one two one");
  MkHandle find("one"), replacement("1");
  EXPECT_EQ(text->ReplaceAllHandles(&find, &replacement), 2);
  EXPECT_EQ(Chars(*text), "1 two 1");
}

TEST_F(MkDataTextTest, FindAndReplaceAtAHit) {
  With("abcabc");
  MkHandle bc("bc"), none("zz"), empty(""), longer("BCD");
  EXPECT_EQ(text->FindTextFromStart(&bc), 1);
  // "abcabc" has "bc" at 1 and 4. A start at 2 passes over the first hit, a start at 5 or beyond
  // the end finds none, and a negative start counts as 0.
  EXPECT_EQ(text->FindInText(&bc, 2), 4);
  EXPECT_EQ(text->FindInText(&bc, 5), -1);
  EXPECT_EQ(text->FindInText(&bc, 99), -1);
  EXPECT_EQ(text->FindInText(&bc, -3), 1);
  EXPECT_EQ(text->FindInText(&none, 0), -1);
  EXPECT_EQ(text->FindInText(&empty, 0), -1);
  EXPECT_EQ(text->FindInText(nullptr, 0), -1);

  EXPECT_EQ(text->ReplaceAt(4, &bc, &longer), 0);
  EXPECT_EQ(Chars(*text), "abcaBCD");
  EXPECT_EQ(text->GetChangeCount(), 1);
  // Position 4 now holds "BCD", and the comparison minds case, so "bc" is not found there. A
  // position that is no hit leaves the text and its change count alone.
  text->ReplaceAt(4, &bc, &longer);  // no occurrence there any more: nothing
  EXPECT_EQ(Chars(*text), "abcaBCD");
  EXPECT_EQ(text->GetChangeCount(), 1);
}

TEST_F(MkDataTextTest, NormalisingMakesEveryLineBreakOneRecordEnd) {
  struct Case {
    std::string before;
    std::string after;
  };
  const std::string RE(1, kRE), RS(1, kRS);
  // A pair in either order is one line break, and so is a single RS, while two REs stay two. RE RS
  // RE is read from the left: the first two make one break, the last RE another, hence two.
  const Case cases[] = {
      {RS + RE, RE},
      {RE + RS, RE},
      {RS, RE},
      {RE + RE, RE + RE},
      {"a" + RE + RS + "b" + RS + "c" + RS + RE + "d", "a" + RE + "b" + RE + "c" + RE + "d"},
      {RE + RS + RE, RE + RE},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    With(c.before);
    text->NormaliseRecordEnds();
    EXPECT_EQ(Chars(*text), c.after) << Hex(c.before);
  }
}

TEST_F(MkDataTextTest, TrimmingDropsOneRecordEndAtEachEndSilently) {
  struct Case {
    std::string before;
    bool atStart, atEnd;
    std::string after;
  };
  const std::string RE(1, kRE);
  // At most one RE goes at each end, and an RS is not touched. The first row matters because a
  // lone RE is first and last character at once and must not be taken off twice.
  const Case cases[] = {
      {RE, true, true, ""},
      {RE + "x" + RE, true, true, "x"},
      {RE + RE + "x" + RE + RE, true, true, RE + "x" + RE},
      {RE + "x" + RE, false, true, RE + "x"},
      {RE + "x" + RE, true, false, "x" + RE},
      {RE, false, true, ""},
      {"x", true, true, "x"},
      {"", true, true, ""},
      {std::string(1, kRS) + "x", true, true, std::string(1, kRS) + "x"},
  };
  AddViews();
  // A text read and never shown trims its characters; a shown one, its store.
  for (const bool shown : {false, true}) {
    for (const Case& c : cases) {
      With(c.before);
      // Asking for the selection makes the store, so the same rows run on both ways of holding the
      // characters and must end alike.
      if (shown) text->GetWorkingSelection();
      a->received.clear();
      text->TrimRecordEnds(c.atStart, c.atEnd);
      EXPECT_EQ(Chars(*text), c.after) << Hex(c.before) << " " << c.atStart << c.atEnd << " shown " << shown;
      EXPECT_EQ(text->GetLength(), static_cast<std::int32_t>(c.after.size()));
      // Trimming counts no change and tells no view, so tidying a document after loading does not
      // mark it as edited.
      EXPECT_EQ(text->GetChangeCount(), 0);
      EXPECT_TRUE(a->received.empty());
    }
  }
}

TEST_F(MkDataTextTest, BlankIsEmptyOrOneRecordEnd) {
  EXPECT_TRUE(text->IsBlank());
  With(std::string(1, kRE));
  EXPECT_TRUE(text->IsBlank());
  With(" ");
  EXPECT_FALSE(text->IsBlank());
  With(std::string(2, kRE));
  EXPECT_FALSE(text->IsBlank());
  With(std::string(1, kRS));
  EXPECT_FALSE(text->IsBlank());
}

TEST(MkDataTextWithoutKey, HasNoRecordEndAndKeepsItsLineEnds) {
  MkDataText text(nullptr, 0);
  const std::string lines("\r\n\n\r\r", 5);
  text.SetText(T(lines), nullptr, true, false);
  text.NormaliseRecordEnds();
  text.TrimRecordEnds(true, true);
  EXPECT_EQ(Chars(text), lines);
  // The same "\r" is blank for a text with a usable key. Without a key there is no record end to
  // compare it with, so it counts as content.
  text.SetText(T("\r"), nullptr, true, false);
  EXPECT_FALSE(text.IsBlank());
  // A model without a document syntax answers no function characters either.
  MkEddInfo model;
  model.Init();
  // The pointer is turned into a vinstance* before it becomes an integer, because a base part can
  // lie at another address than the whole object. The key must be the address under which it is
  // later read back.
  MkDataText keyed(nullptr, reinterpret_cast<std::intptr_t>(static_cast<vinstance*>(&model)));
  keyed.SetText(T("\r"), nullptr, true, false);
  keyed.TrimRecordEnds(true, true);
  EXPECT_EQ(Chars(keyed), "\r");
}

TEST_F(MkDataTextTest, RangesAndSplittingTheTail) {
  With("abcd");
  EXPECT_EQ(*text->GetRange(1, 2), "bc");
  // The arguments are start and count, and the count is cut at the end of the text. A start beyond
  // the end gives an empty string, not null, so the result can be dereferenced.
  EXPECT_EQ(*text->GetRange(3, 10), "d");
  EXPECT_EQ(*text->GetRange(9, 1), "");
  EXPECT_EQ(*text->GetString(), "abcd");
  EXPECT_EQ(text->GetLength(), 4);

  MkDataText other(nullptr, model.Key());
  other.SetText(T("old"), nullptr, true, false);
  other.ClearChanged();
  RecordingView otherView(&other, MkViewKind::kText);
  AddViews();
  text->MoveTailTo(&other, 2);
  EXPECT_EQ(Chars(*text), "ab");
  EXPECT_EQ(Chars(other), "cd");  // its whole text is the tail
  // The split edits both texts, so each counts one change and tells its own view.
  EXPECT_EQ(text->GetChangeCount(), 1);
  EXPECT_EQ(other.GetChangeCount(), 1);
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 1);
  EXPECT_EQ(otherView.Count(MkSharedData::kCmdChanged), 1);

  // At or beyond the end, and before the start, nothing moves.
  for (std::int32_t position : {2, 5, -1}) {
    // The text is "ab" by now, so position 2 is its end. An empty tail must not wipe out the "cd"
    // in the target.
    text->MoveTailTo(&other, position);
    EXPECT_EQ(Chars(*text), "ab") << position;
    EXPECT_EQ(Chars(other), "cd") << position;
  }
  text->MoveTailTo(&other, 0);
  EXPECT_EQ(Chars(*text), "");
  EXPECT_EQ(Chars(other), "ab");
  other.DeleteAllClients();
}

TEST_F(MkDataTextTest, CopyingRangesTellsAllButTheExceptedClient) {
  MkDataText source(nullptr, 0);
  source.SetText(T("0123456789"), nullptr, true, false);
  AddViews();
  text->CopyRangeFrom(&source, 2, 3, a);
  EXPECT_EQ(Chars(*text), "234");
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 0);
  EXPECT_EQ(b->Count(MkSharedData::kCmdChanged), 1);
  // Only two characters are left from position 8, so "89" is copied and not five. This call has no
  // excepted client, and a hears it.
  text->CopyRangeFromAll(&source, 8, 5);
  EXPECT_EQ(Chars(*text), "89");
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 1);
  text->CopyTextFrom(&source, false, false);
  EXPECT_EQ(Chars(*text), "890123456789");
  // Still 2: the last copy was made with telling off. Its other false makes it append, so "89"
  // stays in front.
  EXPECT_EQ(b->Count(MkSharedData::kCmdChanged), 2);
}

TEST(MkDataTextChanges, TheFirstChangeClimbsToTheFirstOwnerAlreadyChanged) {
  ReportingOwner unit;
  ReportingOwner item(&unit);
  MkDataText text(&item, 0);
  text.SetText(T("a"), nullptr, false, true);
  ASSERT_EQ(item.reports.size(), 1u);
  EXPECT_EQ(item.reports[0].first, MkSharedData::kCmdChanged);
  EXPECT_EQ(item.reports[0].second, &text);
  ASSERT_EQ(unit.reports.size(), 1u);
  // Each owner reports under its own name: the item hears of the text, the unit hears of the item
  // and not of the text.
  EXPECT_EQ(unit.reports[0].second, &item);

  // Later changes are counted on the text alone.
  text.AppendChar('b');
  text.ReplaceAll("a", "c");
  // The three are SetText, AppendChar and ReplaceAll. The owners heard only the first, since by
  // the second the text was already changed.
  EXPECT_EQ(text.GetChangeCount(), 3);
  EXPECT_EQ(item.reports.size(), 1u);
  EXPECT_EQ(unit.reports.size(), 1u);

  // After a save clears the text, its next change reports again, and stops at the item,
  // which was still changed.
  text.ClearChanged();
  text.AppendChar('d');
  EXPECT_EQ(item.reports.size(), 2u);
  EXPECT_EQ(unit.reports.size(), 1u);
}

TEST_F(MkDataTextTest, SettingTheStoreAndSelectingTheWholeText) {
  AddViews();
  text->SelectAllText();  // empty: nothing
  EXPECT_EQ(text->GetChangeCount(), 0);
  auto store = std::make_unique<vtext>();
  store->Insert(0, "new store");
  vtext* raw = store.get();
  text->SetKitText(std::move(store));
  // The store is taken over, not copied, so the address noted before the move is the one answered.
  // The working selection must follow to the new store, or it would point into the old one.
  EXPECT_EQ(text->GetKitText(), raw);
  EXPECT_EQ(text->GetWorkingSelection()->GetText(), raw);
  EXPECT_EQ(text->GetChangeCount(), 1);
  EXPECT_EQ(a->Count(MkSharedData::kCmdChanged), 1);
  text->SelectAllText();
  EXPECT_EQ(text->GetWorkingSelection()->GetStart(), 0);
  EXPECT_EQ(text->GetWorkingSelection()->GetEnd(), 9);
  // Selecting the whole text counts as a change and tells the views, though no character differs.
  // The end, 9, is the length of "new store".
  EXPECT_EQ(text->GetChangeCount(), 2);
  EXPECT_EQ(b->Count(MkSharedData::kCmdChanged), 2);
}

TEST_F(MkDataTextTest, CloneSharedCopiesTheStoreAndTheKeyOnly) {
  With("styled");
  vtextStyle bold;
  bold.SetAttribute(vnameIntern("Bold"), "On");
  text->GetKitText()->ApplyStyle(0, 3, bold);
  AddViews();
  ReportingOwner owner;
  text->SetOwnerOnly(&owner);
  std::unique_ptr<MkSharedData> copy(text->CloneShared());
  auto* clone = vcast<MkDataText>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->GetKitText(), text->GetKitText());
  EXPECT_EQ(Chars(*clone), "styled");
  // The style runs are compared too, since a copy made from the characters alone would lose the
  // bold stretch.
  EXPECT_EQ(clone->GetKitText()->GetStyleRuns(), text->GetKitText()->GetStyleRuns());
  EXPECT_EQ(clone->GetKey(), text->GetKey());
  EXPECT_EQ(clone->GetOwner(), nullptr);
  EXPECT_EQ(clone->GetClients(), nullptr);
  clone->AppendChar('!');
  EXPECT_EQ(Chars(*text), "styled");
  // owner is a local and ends with this function, while the fixture deletes the text later.
  // Without this line the text would keep a pointer to a dead owner.
  text->SetOwnerOnly(nullptr);
}

TEST_F(MkDataTextTest, DeletingTheTextDeletesItsTextViewsAndReleasesItsCompoundViews) {
  AddViews();
  RecordingView* other = new RecordingView(text, 5, &deaths);
  delete text;
  // Set to null so that the fixture's destructor does not delete the text a second time.
  text = nullptr;
  EXPECT_EQ(deaths, 1);  // the text view only
  // A view that outlives the text must have lost its pointer to it, or its own end below would
  // reach into freed memory.
  EXPECT_EQ(b->GetModel(), nullptr);
  EXPECT_EQ(other->GetModel(), nullptr);
  delete b;
  b = nullptr;
  delete other;
  EXPECT_EQ(deaths, 3);
}

TEST_F(MkDataTextTest, WithoutTheViewsLinkedNoViewIsMade) {
  EXPECT_EQ(text->CreateView(0, 0, nullptr, nullptr), nullptr);
  // A failed creation must not leave a half-made client on the text.
  EXPECT_EQ(text->GetClients(), nullptr);
}

TEST(MkDataTextFactory, AStoredTextIsBuiltEmptyWithoutKey) {
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(MkClassId::kDataText));
  auto* text = vcast<MkDataText>(made.get());
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->HasText());
  EXPECT_EQ(text->GetKey(), 0);
  EXPECT_EQ(text->GetClassId(), 146);
  // A text from the factory can be worked on at once: the selection exists and belongs to the
  // text's own store, though nothing was ever set.
  ASSERT_NE(text->GetWorkingSelection(), nullptr);
  EXPECT_EQ(text->GetWorkingSelection()->GetText(), text->GetKitText());
}

}  // namespace

// A text whose store is made only when something needs it must be the same text, carets
// included, as one whose store was there from the start.
TEST(MkDataTextStoreOnDemand, AnswersAndCaretsAreThoseOfAStoreMadeFirst) {
  using Step = void (*)(MkDataText&);
  // The steps are lambdas without captures, which turn into plain function pointers. Each can thus
  // run on two texts in the same way.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"one text set", {[](MkDataText& t) { t.SetText(std::make_unique<std::string>("abc"), nullptr, true, false); }}},
      {"appended to",
       {[](MkDataText& t) { t.SetText(std::make_unique<std::string>("abc"), nullptr, true, false); },
        [](MkDataText& t) { t.AppendString(std::make_unique<std::string>("defg")); }}},
      {"replaced whole",
       {[](MkDataText& t) { t.SetText(std::make_unique<std::string>("abcdef"), nullptr, true, false); },
        [](MkDataText& t) { t.SetText(std::make_unique<std::string>("xy"), nullptr, true, false); }}},
      {"emptied", {[](MkDataText& t) { t.SetText(std::make_unique<std::string>("abc"), nullptr, true, false); },
                   [](MkDataText& t) { t.SetText(nullptr, nullptr, true, false); }}},
      {"read from a stream",
       {[](MkDataText& t) {
         // The source is written with Write and not WriteObject, so the stream holds the contents
         // without tag and class id, which is what Read expects.
         MkDataText source(nullptr, 0);
         source.SetText(std::make_unique<std::string>("stored"), nullptr, true, false);
         MemoryStream stream;
         source.Write(stream);
         t.Read(stream);
       }}},
  };
  for (const Case& c : cases) {
    MkDataText eager(nullptr, 0);
    MkDataText lazy(nullptr, 0);
    // Asking for the store before any step is what makes this text the eager one. The lazy one is
    // not asked until the answers that need no store have been compared.
    vtext* made = eager.GetKitText();
    for (Step step : c.steps) {
      step(eager);
      step(lazy);
    }
    auto eagerText = eager.GetString();
    auto lazyText = lazy.GetString();
    // GetString may answer null, so both sides fall back to "" and an emptied text can be compared
    // as well.
    EXPECT_EQ(lazyText ? *lazyText : "", eagerText ? *eagerText : "") << c.name;
    EXPECT_EQ(lazy.GetLength(), eager.GetLength()) << c.name;
    EXPECT_EQ(lazy.GetChangeCount(), eager.GetChangeCount()) << c.name;
    vtext* store = lazy.GetKitText();
    ASSERT_NE(store, nullptr) << c.name;
    EXPECT_EQ(store->GetString(), made->GetString()) << c.name;
    // Characters alone would not show a store built late with its caret in another place than one
    // that was edited step by step, so start and end are compared too.
    EXPECT_EQ(store->GetSelection().GetStart(), made->GetSelection().GetStart()) << c.name;
    EXPECT_EQ(store->GetSelection().GetEnd(), made->GetSelection().GetEnd()) << c.name;
    EXPECT_EQ(lazy.GetWorkingSelection()->GetStart(), eager.GetWorkingSelection()->GetStart()) << c.name;
    EXPECT_EQ(lazy.GetWorkingSelection()->GetEnd(), eager.GetWorkingSelection()->GetEnd()) << c.name;
    EXPECT_EQ(lazy.GetKitText(), store) << c.name << ": the store, once made, stays";
  }
}
