// Character classes of both syntaxes as a table (the bytes above 0x7F included), the groups,
// delimiter marking, names, links and the significance test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerifySGML.h"
#include "syntax/MkCharVerifyXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/syntax/ProgramResources.h"

namespace {

namespace C = MkCharClass;
namespace G = MkCharGroup;

// The int code is narrowed into a local byte first, so codes above 127 stay positive and nothing
// the table does to its argument can reach the caller's loop counter. functionFirst 1 lets a
// function class such as delimiter win, and 0 asks for the class beneath it.
std::uint16_t ClassOf(MkCharVerify& table, int code, int functionFirst) {
  auto c = static_cast<std::uint8_t>(code);
  return table.ClassOf(c, functionFirst);
}

// Both tables after the default fill and the marking of the default delimiters.
class CharClasses : public ::testing::Test {
 protected:
  CharClasses() {
    sgml = std::make_unique<MkDocSyntaxSGML>(1);
    xml = std::make_unique<MkDocSyntaxXML>(1);
    // Marking is asked for on the XML table alone. The SGML rows below also expect kDelimChar for
    // codes such as '!', so they rely on the SGML syntax having marked its delimiters while it was
    // being built.
    xml->GetCharVerify()->MarkDelimiterChars();
  }
  MkCharVerify& SGML() { return *sgml->GetCharVerify(); }
  MkCharVerify& XML() { return *xml->GetCharVerify(); }

  // Declared ahead of both syntaxes, so the resources exist before the constructor body builds
  // them and are destroyed after them.
  syntaxtest::ProgramResources resources;
  std::unique_ptr<MkDocSyntaxSGML> sgml;
  std::unique_ptr<MkDocSyntaxXML> xml;
};

// One row holds for every code from first to last, both ends included. The two columns of a syntax
// differ where a function class covers another class: '-' is kDelimChar with functionFirst 1 but
// kLCNmChar with 0.
struct ClassCase {
  int first, last;  // a range of codes with the same classes
  std::uint16_t sgml1, sgml0, xml1, xml0;  // functionFirst 1 / 0
};

TEST_F(CharClasses, EveryCodeOfBothSyntaxes) {
  const ClassCase cases[] = {
      {0, 8, C::kShunned, C::kShunned, C::kShunned, C::kShunned},
      {9, 9, C::kSepChar, C::kSepChar, C::kSepChar, C::kSepChar},
      {10, 10, C::kRS, C::kRS, C::kRS, C::kRS},
      {11, 12, C::kShunned, C::kShunned, C::kShunned, C::kShunned},
      {13, 13, C::kRE, C::kRE, C::kRE, C::kRE},
      {14, 31, C::kShunned, C::kShunned, C::kShunned, C::kShunned},
      {32, 32, C::kSpace, C::kSpace, C::kSpace, C::kSpace},
      {'!', '!', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'"', '#', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'$', '$', C::kDataChar, C::kDataChar, C::kDataChar, C::kDataChar},
      {'%', '&', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'\'', ')', C::kDelimChar, C::kSpecial, C::kDelimChar, C::kSpecial},
      {'*', '*', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'+', ',', C::kDelimChar, C::kSpecial, C::kDelimChar, C::kSpecial},
      {'-', '-', C::kDelimChar, C::kLCNmChar, C::kDelimChar, C::kLCNmChar},
      {'.', '.', C::kLCNmChar, C::kLCNmChar, C::kLCNmChar, C::kLCNmChar},
      {'/', '/', C::kDelimChar, C::kSpecial, C::kDelimChar, C::kSpecial},
      {'0', '9', C::kDigit, C::kDigit, C::kDigit, C::kDigit},
      {':', ':', C::kDataChar, C::kSpecial, C::kLCNmStrt, C::kLCNmStrt},
      {';', '<', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'=', '=', C::kDelimChar, C::kSpecial, C::kDelimChar, C::kSpecial},
      {'>', '>', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'?', '?', C::kDelimChar, C::kSpecial, C::kDelimChar, C::kSpecial},
      {'@', '@', C::kDataChar, C::kDataChar, C::kDataChar, C::kDataChar},
      {'A', 'Z', C::kUCLetter, C::kUCLetter, C::kUCLetter, C::kUCLetter},
      {'[', '[', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'\\', '\\', C::kDataChar, C::kDataChar, C::kDataChar, C::kDataChar},
      {']', ']', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'^', '^', C::kDataChar, C::kDataChar, C::kDataChar, C::kDataChar},
      {'_', '_', C::kDataChar, C::kDataChar, C::kLCNmStrt, C::kLCNmStrt},
      {'`', '`', C::kDataChar, C::kDataChar, C::kDataChar, C::kDataChar},
      {'a', 'z', C::kLCLetter, C::kLCLetter, C::kLCLetter, C::kLCLetter},
      {'{', '{', C::kDataChar, C::kDataChar, C::kDataChar, C::kDataChar},
      {'|', '|', C::kDelimChar, C::kDelimChar, C::kDelimChar, C::kDelimChar},
      {'}', '~', C::kDataChar, C::kDataChar, C::kDataChar, C::kDataChar},
      {127, 127, C::kShunned, C::kShunned, C::kShunned, C::kShunned},
      // SGML keeps 128 non-SGML; in XML every byte above 0x7F is data first and a name start by
      // name, so UTF-8 passes through.
      {128, 128, C::kNonSGML, C::kNonSGML, C::kDataChar, C::kLCNmStrt},
      {129, 255, C::kDataChar, C::kDataChar, C::kDataChar, C::kLCNmStrt},
  };
  int expected = 0;
  for (const ClassCase& c : cases) {
    // Each row must start where the one before ended. After {0, 8} the next row has to begin at 9,
    // so a gap or an overlap stops the test at once instead of leaving codes unchecked.
    ASSERT_EQ(c.first, expected) << "the table covers every code once";
    // The counter is an int on purpose. The last row runs to 255, and a byte counter would wrap to
    // 0 there and keep the condition true for ever.
    for (int code = c.first; code <= c.last; ++code) {
      EXPECT_EQ(ClassOf(SGML(), code, 1), c.sgml1) << "SGML code " << code;
      EXPECT_EQ(ClassOf(SGML(), code, 0), c.sgml0) << "SGML code " << code;
      EXPECT_EQ(ClassOf(XML(), code, 1), c.xml1) << "XML code " << code;
      EXPECT_EQ(ClassOf(XML(), code, 0), c.xml0) << "XML code " << code;
    }
    expected = c.last + 1;
  }
  // The last row ends at 255, which leaves 256 here. A table cut short at its end would pass the
  // check inside the loop and be caught by this one.
  EXPECT_EQ(expected, 256);
}

TEST_F(CharClasses, GroupsOfBothSyntaxes) {
  const struct {
    std::int16_t group;
    int code;
    bool sgml, xml;
  } cases[] = {
      {G::kNameStart, 'a', true, true},    {G::kNameStart, 'Z', true, true},
      {G::kNameStart, ':', false, true},   {G::kNameStart, '_', false, true},
      {G::kNameStart, '7', false, false},  {G::kNameStart, '-', false, false},
      {G::kNameStart, 0x80, false, true},  {G::kNameStart, 0xC3, false, true},
      {G::kNameStart, 0xFF, false, true},  {G::kNameChar, '-', true, true},
      {G::kNameChar, '.', true, true},     {G::kNameChar, '7', true, true},
      {G::kNameChar, 0xA9, false, true},   {G::kNameChar, ' ', false, false},
      {G::kDigit, '7', true, true},        {G::kDigit, 'a', false, false},
      {G::kFunction, 9, true, true},       {G::kFunction, 1, false, false},
      {G::kSeparator, 9, true, true},      {G::kSeparator, 10, true, true},
      {G::kSeparator, 'a', false, false},  {G::kMinimumData, '(', true, true},
      {G::kMinimumData, '$', false, false}, {107, 'a', false, false},
      {100, 'a', false, false},
  };
  // Both tables answer each row, so the differences show side by side: ':' and '_' start a name in
  // XML but not in SGML, and so do the bytes 0x80, 0xC3 and 0xFF. Groups 107 and 100 hold 'a' in
  // neither syntax.
  for (const auto& c : cases) {
    EXPECT_EQ(SGML().IsInGroup(c.group, static_cast<std::uint8_t>(c.code)), c.sgml) << c.group << " " << c.code;
    EXPECT_EQ(XML().IsInGroup(c.group, static_cast<std::uint8_t>(c.code)), c.xml) << c.group << " " << c.code;
  }
  // GroupHasClass is asked with a class where IsInGroup takes a character code. The digit class is
  // missing from the name start group, which agrees with '7' being refused as a name start in the
  // rows above.
  EXPECT_TRUE(SGML().GroupHasClass(G::kNameChar, 276));
  EXPECT_FALSE(SGML().GroupHasClass(G::kNameStart, C::kDigit));
  EXPECT_FALSE(SGML().GroupHasClass(107, C::kDigit));
}

TEST_F(CharClasses, SignificantCharacters) {
  const struct {
    int code;
    bool sgml, xml;
  } cases[] = {{1, false, false},  {9, true, true},     {10, true, true},   {13, true, true},
               {'a', true, true},  {'<', true, true},   {127, false, false}, {128, false, true},
               {200, true, true},  {255, true, true}};
  for (const auto& c : cases) {
    auto code = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(SGML().IsSignificantChar(code), c.sgml) << c.code;
    // The code is set afresh before the second question, so that whatever the SGML call may do to
    // its argument cannot carry over into the XML answer.
    code = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(XML().IsSignificantChar(code), c.xml) << c.code;
  }
}

TEST_F(CharClasses, NamesAndFunctionCodes) {
  MkHandle tab{std::string_view("TAB")}, re{std::string_view("RE")}, none{std::string_view("LF")};
  EXPECT_EQ(XML().CodeOfName(&tab), 9);
  EXPECT_EQ(SGML().CodeOfName(&re), 13);
  // A name the table does not hold gives code 0. Code 10 carries the name "RS" in these tables, so
  // "LF" finds nothing.
  EXPECT_EQ(SGML().CodeOfName(&none), 0);
  EXPECT_EQ(*SGML().NameOf(13)->GetText(), "RE");
  EXPECT_EQ(SGML().NameOf('a'), nullptr);
  EXPECT_EQ(SGML().FirstCodeOfClass(C::kRE), 13);
  EXPECT_EQ(SGML().FirstCodeOfClass(C::kRS), 10);
  EXPECT_EQ(XML().FirstCodeOfClass(C::kSpace), 32);
  // 0 is the answer when there is no code to give. kLCNmChar gets it although '.' has that class,
  // because the search covers function classes and not name classes.
  EXPECT_EQ(SGML().FirstCodeOfClass(C::kLCNmChar), 0);
  EXPECT_EQ(SGML().FirstCodeOfClass(C::kMSIChar), 0);
  // The highest code is 128 although 129 to 255 have classes too, so the default fill above 128
  // does not count towards it. Changing a higher code does raise it, as the tests further down
  // show.
  EXPECT_EQ(SGML().HighestCode(), 128);
  EXPECT_EQ(XML().HighestCode(), 128);
  EXPECT_EQ(SGML().GetSetting(), 3);
}

// The defaults are worked out once and copied into each new table: what one table's document
// changes never reaches the next.
TEST(CharClassesTable, WhatATableChangesNeverReachesTheNextOne) {
  syntaxtest::ProgramResources resources;
  // Two rounds are needed to see a leak. The first changes its tables at the end of the loop body,
  // and the second builds new ones; if they shared storage with the old ones, code 13 would start
  // as kSepChar instead of kRE. The SGML table is also checked after the XML one has been changed.
  for (int round = 0; round < 2; ++round) {
    MkCharVerifyXML xml(nullptr);
    MkCharVerifySGML sgml(nullptr);
    for (MkCharVerify* table : {static_cast<MkCharVerify*>(&xml), static_cast<MkCharVerify*>(&sgml)}) {
      SCOPED_TRACE(round);
      EXPECT_EQ(ClassOf(*table, 13, 1), C::kRE);
      EXPECT_EQ(ClassOf(*table, 'a', 1), C::kLCLetter);
      EXPECT_EQ(ClassOf(*table, 0xC3, 1), C::kDataChar);
      // Only XML has a name class beneath the data class of 0xC3. In SGML that byte is kDataChar
      // whichever way it is asked.
      if (table == &xml) {
        EXPECT_EQ(ClassOf(*table, 0xC3, 0), C::kLCNmStrt);
      }
      ASSERT_TRUE(table->NameOf(9));
      EXPECT_EQ(*table->NameOf(9)->GetText(), "TAB");
      EXPECT_EQ(table->NameOf(10)->GetText() ? *table->NameOf(10)->GetText() : "", "RS");
      EXPECT_EQ(table->HighestCode(), 128);
      // Changed as a declaration would change it.
      MkHandle other{std::string_view("OTHER")};
      // The five changes touch a function class, the flags of a low and of a high code, a name and
      // a link, so each kind of stored data would give itself away in the next round if it were
      // shared.
      table->SetFunctionClass(13, C::kSepChar, &other);
      table->SetFlags('a', 0);
      table->SetFlags(0xC3, MkCharVerify::kDigitBit);
      table->SetName(9, nullptr);
      table->SetLink('b', 'c');
      EXPECT_EQ(ClassOf(*table, 13, 1), C::kSepChar);
      // 0xC3 is the largest code changed above, and it lifts the highest code from 128 to 195. The
      // next round expects 128 again.
      EXPECT_EQ(table->HighestCode(), 0xC3);
    }
  }
}

TEST(CharClassesMarking, DelimiterCharactersAreMarkedOnlyWhenAsked) {
  syntaxtest::ProgramResources resources;
  MkDocSyntaxXML xml(1);
  // An XML syntax is used here because its table comes unmarked, which makes the state before and
  // after MarkDelimiterChars visible in one test.
  MkCharVerify& table = *xml.GetCharVerify();
  EXPECT_EQ(ClassOf(table, '-', 1), C::kLCNmChar);  // no function class before the marking
  EXPECT_EQ(ClassOf(table, '(', 1), C::kDataChar);
  table.MarkDelimiterChars();
  EXPECT_EQ(ClassOf(table, '-', 1), C::kDelimChar);
  EXPECT_EQ(ClassOf(table, '(', 1), C::kDelimChar);
  EXPECT_EQ(ClassOf(table, '(', 0), C::kSpecial);
  auto paren = static_cast<std::uint8_t>('(');
  // Marking swaps bits and does not just add one. '(' was data before, and masking with both bits
  // shows that the data bit has gone while the delimiter bit is set.
  EXPECT_EQ(table.WordOf(paren) & (MkCharVerify::kDataCharBit | MkCharVerify::kDelimCharBit),
            MkCharVerify::kDelimCharBit);
}

TEST(CharClassesTable, LinksObjectsAndTheirStatuses) {
  MkCharVerifySGML table(nullptr);
  // Kept for the last check of this test, which proves that neither the refused link to itself nor
  // the work on codes 201 to 204 altered the word of 200.
  const std::uint32_t before = table.WordOf(200);
  table.SetLink(200, 200);  // no link to itself
  std::uint16_t status = 0;
  EXPECT_EQ(table.Resolve(200, status), 200);
  EXPECT_EQ(status, C::kOrdinary);

  // A link takes two steps here: the flags are replaced by the linked bit alone, and SetLink then
  // names the target. Code 201 has no class of its own after that and answers with the class of
  // 'a'.
  table.SetFlags(201, MkCharVerify::kLinkedBit);
  table.SetLink(201, 'a');
  auto code = static_cast<std::uint8_t>(201);
  EXPECT_EQ(table.Classify(code), C::kLCLetter);
  EXPECT_EQ(code, 'a');  // the resolved code is written back
  EXPECT_EQ(table.HighestCode(), 201);

  // A circle of links ends, as an undefined code.
  table.SetFlags(202, MkCharVerify::kLinkedBit);
  table.SetFlags(203, MkCharVerify::kLinkedBit);
  table.SetLink(202, 203);
  table.SetLink(203, 202);
  code = 202;
  EXPECT_EQ(table.Classify(code), C::kNonSGML);

  MkHandle object{std::string_view("x")};
  // An attached object decides the class whatever the code was before. It is taken off again with
  // null while the object still exists, since object is declared after table and is destroyed
  // first.
  table.AttachObject(204, &object);
  code = 204;
  EXPECT_EQ(table.Classify(code), C::kAttachedObject);
  table.AttachObject(204, nullptr);
  EXPECT_EQ(table.WordOf(200), before);
}

TEST(CharClassesTable, OneFunctionClassAtATime) {
  MkCharVerifySGML table(nullptr);
  // '$' is a data character by default. Giving it a function class must take the data bit away, or
  // the word would hold two function classes and the answer would depend on which is tested first.
  table.SetFunctionClass('$', C::kDelimChar, nullptr);
  EXPECT_EQ(table.WordOf('$') & (MkCharVerify::kDataCharBit | MkCharVerify::kDelimCharBit),
            MkCharVerify::kDelimCharBit);
  MkHandle name{std::string_view("DOLLAR")};
  table.SetFunctionClass('$', C::kFunChar, &name);
  // The mask covers all function bits, so equality with kFunCharBit shows that one bit is left of
  // them. The delimiter bit from the step before is then checked by itself.
  EXPECT_EQ(table.WordOf('$') & MkCharVerify::kFunctionBits, MkCharVerify::kFunCharBit);
  EXPECT_EQ(table.WordOf('$') & MkCharVerify::kDelimCharBit, 0u);
  EXPECT_EQ(table.CodeOfName(&name), '$');
  table.SetFunctionClass('$', C::kDataChar, nullptr);  // a null name deletes the name
  EXPECT_EQ(table.NameOf('$'), nullptr);
}

// The reader's answer for a code follows every kind of change of the table, asked before and
// after it.
TEST(CharClassesTable, TheReadersClassFollowsEachChangeOfTheTable) {
  // One way to change a table, as a plain function pointer, together with the class that Classify
  // must give for the code afterwards.
  struct Change {
    const char* what;
    int code;
    void (*apply)(MkCharVerify&);
    std::uint16_t after;
  };
  // Static because the lambdas below turn into plain function pointers. Such a lambda cannot
  // capture a local variable, but it may use a static one.
  static MkHandle object{std::string_view("x")};
  const Change changes[] = {
      {"function class", '$', [](MkCharVerify& t) { t.SetFunctionClass('$', C::kDelimChar, nullptr); }, C::kDelimChar},
      {"flags", '$', [](MkCharVerify& t) { t.SetFlags('$', 0); }, C::kNonSGML},
      {"basic class", 0xE0, [](MkCharVerify& t) { t.SetFlags(0xE0, 0); t.AddBasicClass(0xE0, C::kDigit); }, C::kDigit},
      {"name class", 0xE1, [](MkCharVerify& t) { t.SetFlags(0xE1, 0); t.AddNameClass(0xE1, C::kLCNmStrt); }, C::kLCNmStrt},
      {"non-SGML", 'q', [](MkCharVerify& t) { t.SetNonSGML('q'); }, C::kNonSGML},
      {"shunned", 0xE2, [](MkCharVerify& t) { t.SetFlags(0xE2, 0x1); t.SetShunned(0xE2, 1); }, C::kShunned},
      {"link", 0xE3, [](MkCharVerify& t) { t.SetFlags(0xE3, MkCharVerify::kLinkedBit); t.SetLink(0xE3, '7'); }, C::kDigit},
      {"object", 'r', [](MkCharVerify& t) { t.AttachObject('r', &object); }, C::kAttachedObject},
  };
  for (const Change& change : changes) {
    // Each change gets a new table, so that no row depends on what an earlier row did; '$', for
    // example, is used by two of them.
    MkCharVerifySGML table(nullptr);
    auto code = static_cast<std::uint8_t>(change.code);
    const std::uint16_t before = table.Classify(code);
    change.apply(table);
    // Classify writes the resolved code back into its argument, so the code must be set again
    // before each call. After the link row, for instance, it would hold '7' and no longer 0xE3.
    code = static_cast<std::uint8_t>(change.code);
    EXPECT_EQ(table.Classify(code), change.after) << change.what << " (before: " << before << ")";
    auto fresh = static_cast<std::uint8_t>(change.code);
    // Classify and ClassOf with functionFirst 1 must agree on the same code. They get separate
    // variables because the order in which the two arguments are evaluated is not fixed and
    // Classify may overwrite its own.
    EXPECT_EQ(table.Classify(code = static_cast<std::uint8_t>(change.code)), table.ClassOf(fresh, 1)) << change.what;
  }
}

TEST(CharClassesTable, TheFirstCodeOfAClassFollowsTheTable) {
  MkCharVerifySGML table(nullptr);
  EXPECT_EQ(table.FirstCodeOfClass(C::kSpace), ' ');
  // 5 lies below the blank at 32, so it becomes the first code of the class. Clearing its flags
  // must bring the answer back to 32, which fails if an earlier answer is kept after the table
  // changes.
  table.SetFunctionClass(5, C::kSpace, nullptr);
  EXPECT_EQ(table.FirstCodeOfClass(C::kSpace), 5);
  table.SetFlags(5, 0);
  EXPECT_EQ(table.FirstCodeOfClass(C::kSpace), ' ');
  EXPECT_EQ(table.FirstCodeOfClass(C::kDigit), 0) << "no function class";
}

TEST(CharClassesTable, TheBaseClassIsAnEmptyTable) {
  MkCharVerify table;
  // The plain base class is initialised by an explicit call and gets no default classes. Even 'a'
  // is kNonSGML, and the highest code is 0 where the SGML and XML tables start at 128.
  table.Init();
  auto code = static_cast<std::uint8_t>('a');
  EXPECT_EQ(table.Classify(code), C::kNonSGML);
  EXPECT_FALSE(table.IsInGroup(G::kNameStart, 'a'));
  EXPECT_EQ(table.HighestCode(), 0);
}

}  // namespace
