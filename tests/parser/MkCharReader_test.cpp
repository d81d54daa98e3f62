// The character reader over an XML document syntax: longest-match delimiters under the
// recognition modes, the counting scans and where each leaves the reading position, and the
// end statuses of entities and of the input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkIList.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkRecogModesXML.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;
namespace R = MkDelimRole;

const std::string kRules =
    "1 = (20) ; 101 ; 300\n"
    "20-47 = none ; 160 ; 300\n";

// The syntax, its manager and the modes belong to the fixture, while each text gets its own
// TestParse. A mode pushed in a test therefore stays in force when Over() is called again.
class CharReader : public EngineTest {
 protected:
  CharReader() : grammar(kRules), xml(1), syntaxMgr(nullptr, &xml, nullptr), modes(nullptr) {
    // The modes are declared after the manager and so are constructed after it; they can only be
    // handed over here, in the body.
    syntaxMgr.SetRecogModes(&modes);
    syntaxMgr.Machine(MkDocSyntaxMgr::kCmdSetUpDone, MkMake<MkMachineData>(std::int32_t{1}));
  }
  ~CharReader() override { parse.reset(); }

  // Replaces the parse of the previous text, so a test must go on with the reader returned here
  // and not with an earlier one.
  MkCharReader* Over(const std::string& text) {
    parse = std::make_unique<TestParse>(grammar, text);
    parse->reader->Bind(parse->GetEntityMgr(), xml.GetCharVerify());
    return parse->reader;
  }
  // Positions count from 1 and name the next character to be read: 1 before any reading, 2 after
  // one character.
  std::int32_t Position() { return parse->GetEntityMgr()->GetPosition(); }
  // The first character read, then its delimiter.
  std::int16_t RoleAtStart(MkCharReader* reader, std::int32_t& length) {
    std::uint8_t ch = 0;
    std::uint16_t charClass = 0;
    reader->ReadChar(ch, charClass);
    // Role and length are preset, so a recognition that finds nothing and leaves them alone still
    // reads as no delimiter of length 0.
    std::int16_t role = MkCharReader::kNoDelimiter;
    length = 0;
    // Recognition starts from a character already read, and the length includes it: for "</a" the
    // reader stands at 2 before this call and at 3 after it, with length 2.
    reader->RecogniseDelimiter(ch, role, length);
    return role;
  }

  RuleGrammar grammar;
  MkDocSyntaxXML xml;
  MkDocSyntaxMgrXML syntaxMgr;
  MkRecogModesXML modes;
  std::unique_ptr<TestParse> parse;
};

TEST_F(CharReader, TheLongestDelimiterOfTheRunWinsAndTheReaderStandsBehindIt) {
  const struct {
    const char* text;
    std::int16_t role;
    std::int32_t length;
  } cases[] = {
      {"<a", R::kStago, 1},          {"</a", R::kEtago, 2},      {"<!--x", R::kCommentOpen, 4},
      {"<?x", R::kPio, 2},           {"<!DOCTYPE", R::kMdo, 2},  {"]]>x", R::kMsc, 3},
      {"<<<<<<<<<<<<<<<a", R::kStago, 1}, {"<", R::kStago, 1},   {"a<", MkCharReader::kNoDelimiter, 0},
  };
  // In "<!--x" both "<" and "<!" match on the way, but the four characters of "<!--" win and the
  // position becomes 5. A run of fifteen "<" still gives one delimiter of length 1, leaving the
  // position at 2.
  for (const auto& c : cases) {
    MkCharReader* reader = Over(c.text);
    std::int32_t length = 0;
    EXPECT_EQ(RoleAtStart(reader, length), c.role) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
    // Behind the delimiter, or behind the one character read when there is none.
    EXPECT_EQ(Position(), 1 + (c.length ? c.length : 1)) << c.text;
  }
}

TEST_F(CharReader, ADelimiterTheCurrentModeDoesNotRecogniseIsNotFound) {
  MkCharReader* reader = Over("</a>");
  // The text is the same kind that gives an end-tag opening in the test above; only the mode
  // differs. The reader then keeps just the one character it read.
  modes.PushMode(MkRecogModesXML::kComment, MkCharReader::kNoDelimiter, 1);
  std::int32_t length = 0;
  const std::int16_t role = RoleAtStart(reader, length);
  EXPECT_NE(role, R::kEtago);
  EXPECT_NE(role, R::kStago);
  EXPECT_EQ(Position(), 2);
}

TEST_F(CharReader, DelimiterCharactersThatFormNoDelimiterLeaveThePositionAndCountOneEach) {
  MkCharReader* reader = Over("-x]]>");
  modes.PushMode(MkRecogModesXML::kMarkedSection, MkCharReader::kNoDelimiter, 1);
  std::int32_t length = 0;
  EXPECT_EQ(RoleAtStart(reader, length), MkCharReader::kNoDelimiter);
  EXPECT_EQ(Position(), 2);
  // Back to the start, because the recognition above has already consumed the "-".
  parse->GetEntityMgr()->SetPosition(1);
  // A count of -1 cannot come from a scan, so one that was never set would show.
  std::int32_t n = -1;
  EXPECT_EQ(reader->CountUntilDelimiter(R::kMsc, 0, n), MkCharReader::kChar);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Position(), 3) << "in front of the wanted delimiter";
  parse->GetEntityMgr()->SetPosition(1);
  // With 1 the wanted delimiter is consumed and counted too: "-", "x" and the three characters of
  // "]]>" make 5. The status is still kChar although the text ends there, since the delimiter was
  // found.
  EXPECT_EQ(reader->CountUntilDelimiter(R::kMsc, 1, n), MkCharReader::kChar);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(Position(), 6);
}

TEST_F(CharReader, AnyDelimiterOfTheListEndsTheScanOthersCountTheirLength) {
  MkCharReader* reader = Over("ab<!--c]]>d");
  MkIList roles;
  roles.Init();
  roles.AppendNumber(R::kMsc);
  std::int32_t n = 0;
  std::int16_t found = 0;
  EXPECT_EQ(reader->CountUntilAnyDelimiter(&roles, 0, n, found), MkCharReader::kChar);
  EXPECT_EQ(found, R::kMsc);
  // Two letters, the four characters of "<!--" and the "c" make 7. The "]]>" that ends the scan is
  // neither counted nor consumed, so the position is 8.
  EXPECT_EQ(n, 7);
  EXPECT_EQ(Position(), 8);
  roles.Destroy();
}

// A refused first character gives a count of 0 with kChar, and running out of text gives kInputEnd
// with what was counted until then. In "a-b<" the "-" could begin a delimiter but forms none, so
// it counts as text.
TEST_F(CharReader, ScansStopInFrontOfTheFirstCharacterTheyRefuse) {
  const std::uint16_t separators[] = {MkCharClass::kSpace, MkCharClass::kSepChar, MkCharClass::kRS,
                                      MkCharClass::kRE};
  struct Case {
    const char* text;
    int scan;  // 0 class list, 1 class set (name characters), 2 minimum data, 3 to delimiter, 4 the same, no separators
    std::int32_t n;
    std::int16_t status;
  } cases[] = {
      {" \t\n x", 0, 4, MkCharReader::kChar},   {"x ", 0, 0, MkCharReader::kChar},
      {"  ", 0, 2, MkCharReader::kInputEnd},    {"name1.x y", 1, 7, MkCharReader::kChar},
      {"-a", 1, 2, MkCharReader::kInputEnd},    {"=a", 1, 0, MkCharReader::kChar},        {"abc def-(x;!*#@$_%<y", 2, 18, MkCharReader::kChar},
      {"text here<b", 3, 9, MkCharReader::kChar}, {"text here<b", 4, 4, MkCharReader::kChar},
      {"a-b<", 3, 3, MkCharReader::kChar},       {"", 3, 0, MkCharReader::kInputEnd},
  };
  // Pushed once for all cases, as the modes outlive the reader made for each text.
  modes.PushMode(MkRecogModesXML::kContent, MkCharReader::kNoDelimiter, 1);
  for (const Case& c : cases) {
    MkCharReader* reader = Over(c.text);
    std::int32_t n = -1;
    std::int16_t status = -1;
    switch (c.scan) {
      case 0: status = reader->CountInClassList(n, separators, 4); break;
      case 1: status = reader->CountInClassSet(n, MkCharGroup::kNameChar); break;
      case 2: status = reader->CountMinimumData(n); break;
      // The last argument lets the scan pass separators: "text here<b" gives 9 with 1, up to the
      // "<", but 4 with 0, up to the space.
      case 3: status = reader->CountUntilDelimiterOrSeparator(n, 1); break;
      default: status = reader->CountUntilDelimiterOrSeparator(n, 0); break;
    }
    EXPECT_EQ(n, c.n) << c.text;
    EXPECT_EQ(status, c.status) << c.text;
    // A scan consumes exactly what it counted, so the refused character is the next one read.
    EXPECT_EQ(Position(), 1 + c.n) << c.text;
  }
}

TEST_F(CharReader, PeekDelimiterLooksPastSeparatorsAndLeavesThePosition) {
  MkCharReader* reader = Over(" \n\t</x>");
  EXPECT_EQ(reader->PeekDelimiter(), R::kEtago);
  EXPECT_EQ(Position(), 1);
  reader = Over("  x<");
  // Only the first character behind the separators is tried. Here that is "x", so the "<" after it
  // is not reported.
  EXPECT_EQ(reader->PeekDelimiter(), MkCharReader::kNoDelimiter);
  EXPECT_EQ(Position(), 1);
  reader = Over("<a");
  std::uint8_t ch = 0;
  std::uint16_t charClass = 0;
  reader->ReadChar(ch, charClass);
  // The question is about a character already read; answering it moves nothing, and the position
  // stays 2.
  EXPECT_EQ(reader->IsDelimiterStart(ch), 1);
  EXPECT_EQ(Position(), 2);
}

TEST_F(CharReader, SkipToDelimiterPassesOtherDelimitersAndStopsAtTheEnd) {
  MkCharReader* reader = Over("a<b>c-->d");
  EXPECT_EQ(reader->SkipToDelimiter(R::kCommentClose, 1), MkCharReader::kChar);
  // The "-->" begins at 6. With 1 the skip ends behind it at 9, with 0 it ends in front of it at
  // 6.
  EXPECT_EQ(Position(), 9);
  reader = Over("a<b>c-->d");
  EXPECT_EQ(reader->SkipToDelimiter(R::kCommentClose, 0), MkCharReader::kChar);
  EXPECT_EQ(Position(), 6);
  reader = Over("a<b>c");
  EXPECT_EQ(reader->SkipToDelimiter(R::kCommentClose, 1), MkCharReader::kInputEnd);
}

// The end is told by the returned status and not by a special character value, so a byte of 255
// can be passed on as data.
TEST_F(CharReader, Byte255IsACharacterAndEndsComeAsStatus) {
  MkCharReader* reader = Over(std::string("\xff", 1));
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  EXPECT_EQ(reader->ReadChar(ch, charClass), MkCharReader::kChar);
  EXPECT_EQ(ch, 255);
  EXPECT_EQ(charClass, MkCharClass::kDataChar);
  // A marker value, so that a class written at the end of the input would be noticed.
  charClass = 4711;
  EXPECT_EQ(reader->ReadChar(ch, charClass), MkCharReader::kInputEnd);
  EXPECT_EQ(charClass, 4711) << "the class is left as the caller set it";
  EXPECT_EQ(reader->PeekStatus(), MkCharReader::kInputEnd);
}

TEST_F(CharReader, ClassCodesAreLookedUpInTheFirstCountEntries) {
  const std::uint16_t list[] = {263, 264, 265};
  EXPECT_EQ(MkCharReader::IsCodeInList(264, list, 3), 1);
  // 265 is in the list, but as its third entry, beyond the count of 2.
  EXPECT_EQ(MkCharReader::IsCodeInList(265, list, 2), 0);
  EXPECT_EQ(MkCharReader::IsCodeInList(263, list, 0), 0);
  // A null list contains nothing, even with a count above 0.
  EXPECT_EQ(MkCharReader::IsCodeInList(263, nullptr, 3), 0);
}

}  // namespace
