// The document syntax manager: name, name-token, number and token-list checks of both syntaxes,
// the normalisation of attribute values and line ends, the significance checks, the character
// name list, and the set-up and parse-complete commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDelimitersXML.h"
#include "syntax/MkDocSyntaxMgrSGML.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkRecogModesXML.h"
#include "tests/syntax/ProgramResources.h"

namespace {

using Mgr = MkDocSyntaxMgr;

std::string DocSyntaxMgrText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

class SyntaxMgr : public ::testing::Test {
 protected:
  // The managers are handed pointers to the two syntax members, which are declared before them.
  // They therefore exist when the managers are built and outlive them.
  SyntaxMgr() : sgml(1), xml(1), sgmlMgr(nullptr, &sgml, nullptr), xmlMgr(nullptr, &xml, nullptr) {}
  // The casts give both branches one type, since the two manager classes do not convert to each
  // other.
  Mgr& For(bool isXML) { return isXML ? static_cast<Mgr&>(xmlMgr) : static_cast<Mgr&>(sgmlMgr); }

  syntaxtest::ProgramResources resources;
  MkDocSyntaxSGML sgml;
  MkDocSyntaxXML xml;
  MkDocSyntaxMgrSGML sgmlMgr;
  MkDocSyntaxMgrXML xmlMgr;
};

// Picks the manager's method in the switch of the test below.
enum Check { kName, kNameToken, kNumber, kNumberToken };

struct CheckCase {
  Check check;
  const char* text;
  std::int16_t sgml, xml;
};

TEST_F(SyntaxMgr, SingleTokenChecksOfBothSyntaxes) {
  // Kept in a variable because the table stores the pointer from c_str(), which has to stay valid
  // until the loop is done.
  const std::string longName(100, 'n');
  const CheckCase cases[] = {
      {kName, "", Mgr::kEmpty, Mgr::kEmpty},
      {kName, "abc", Mgr::kValid, Mgr::kValid},
      {kName, "abcdefgh", Mgr::kValid, Mgr::kValid},  // NAMELEN 8 in SGML
      {kName, "abcdefghi", Mgr::kTooLong, Mgr::kValid},  // XML has no length limit
      {kName, longName.c_str(), Mgr::kTooLong, Mgr::kValid},
      {kName, "1abcdefghij", Mgr::kBadChar, Mgr::kBadChar},  // the character is tested first
      {kName, "1abc", Mgr::kBadChar, Mgr::kBadChar},
      {kName, "-ab", Mgr::kBadChar, Mgr::kBadChar},
      {kName, "a-b.c9", Mgr::kValid, Mgr::kValid},
      {kName, "a b", Mgr::kBadChar, Mgr::kBadChar},
      {kName, " abc", Mgr::kBadChar, Mgr::kBadChar},
      {kName, ":a_b", Mgr::kBadChar, Mgr::kValid},
      {kName, "_x", Mgr::kBadChar, Mgr::kValid},
      {kName, "\xC3\xA9t\xC3\xA9", Mgr::kBadChar, Mgr::kValid},  // UTF-8 "été"
      {kName, "a\xFF", Mgr::kBadChar, Mgr::kValid},
      {kNameToken, "", Mgr::kEmpty, Mgr::kEmpty},
      {kNameToken, "-abc", Mgr::kValid, Mgr::kValid},
      {kNameToken, "12", Mgr::kValid, Mgr::kValid},
      {kNameToken, "a b", Mgr::kBadChar, Mgr::kBadChar},
      {kNameToken, "abcdefghijkl", Mgr::kValid, Mgr::kValid},  // no length test
      {kNumber, "", Mgr::kEmpty, Mgr::kEmpty},
      {kNumber, "123", Mgr::kValid, Mgr::kValid},
      {kNumber, "12a", Mgr::kBadChar, Mgr::kBadChar},
      {kNumber, "-1", Mgr::kBadChar, Mgr::kBadChar},
      {kNumberToken, "", Mgr::kEmpty, Mgr::kEmpty},
      {kNumberToken, "1abc", Mgr::kValid, Mgr::kValid},
      {kNumberToken, "1-.", Mgr::kValid, Mgr::kValid},
      {kNumberToken, "a1", Mgr::kBadChar, Mgr::kBadChar},
      {kNumberToken, "1 2", Mgr::kBadChar, Mgr::kBadChar},
  };
  for (const CheckCase& c : cases) {
    for (bool isXML : {false, true}) {
      // A new handle for each manager keeps the runs apart. The second argument 0 switches
      // normalisation off, so a leading blank is a bad character here and the text must come back
      // unchanged.
      MkHandle text{std::string_view(c.text)};
      Mgr& mgr = For(isXML);
      std::int16_t result = 0;
      switch (c.check) {
        case kName: result = mgr.CheckName(&text, 0); break;
        case kNameToken: result = mgr.CheckNameToken(&text, 0); break;
        case kNumber: result = mgr.CheckNumber(&text, 0); break;
        case kNumberToken: result = mgr.CheckNumberToken(&text, 0); break;
      }
      EXPECT_EQ(result, isXML ? c.xml : c.sgml) << (isXML ? "XML " : "SGML ") << c.check << " '" << c.text << "'";
      EXPECT_EQ(DocSyntaxMgrText(&text), c.text) << "without normalisation the text stays";
    }
  }
}

TEST_F(SyntaxMgr, NormalisationFirstChangesTheCallersText) {
  MkHandle name{std::string_view(" abc ")};
  EXPECT_EQ(sgmlMgr.CheckName(&name, 1), Mgr::kValid);
  EXPECT_EQ(DocSyntaxMgrText(&name), "abc");
  // The tab and the carriage return become spaces, the line feed of the pair is dropped, and
  // trimming then takes one space from each end: "\t42\r\n" turns into "42". The caller's handle
  // holds the new text afterwards.
  MkHandle number{std::string_view("\t42\r\n")};
  EXPECT_EQ(xmlMgr.CheckNumber(&number, 1), Mgr::kValid);
  EXPECT_EQ(DocSyntaxMgrText(&number), "42");
  // The blank is trimmed away before the test, so the result is kEmpty. Without normalisation a
  // blank would count as a bad character.
  MkHandle blank{std::string_view(" ")};
  EXPECT_EQ(sgmlMgr.CheckNameToken(&blank, 1), Mgr::kEmpty);
}

TEST_F(SyntaxMgr, TokenListsAnswerTheFirstFailingTokenAndWhereItStarts) {
  const struct {
    const char* text;
    std::int32_t declared;
    std::int32_t normalise;
    std::int16_t result;
    std::int32_t position;  // 0: none reported
    const char* token;
    const char* after;      // the caller's text afterwards
  } cases[] = {
      {"a  b", Mgr::kNames, 1, Mgr::kValid, 0, nullptr, "a b"},
      {"a  b", Mgr::kNames, 0, Mgr::kEmpty, 3, "", "a  b"},
      {"abc 1x", Mgr::kNames, 0, Mgr::kBadChar, 5, "1x", "abc 1x"},
      {"abc\tdef", Mgr::kNames, 0, Mgr::kValid, 0, nullptr, "abc\tdef"},
      {"a ", Mgr::kNames, 0, Mgr::kEmpty, 3, "", "a "},
      {"abcdefghij x", Mgr::kNames, 0, Mgr::kTooLong, 1, "abcdefghij", "abcdefghij x"},
      {"1 2 3", 509, 0, Mgr::kValid, 0, nullptr, "1 2 3"},  // a singular value is not tested per token
      {"a -b", Mgr::kNameTokens, 0, Mgr::kValid, 0, nullptr, "a -b"},
      {"1 2 x", Mgr::kNumbers, 0, Mgr::kBadChar, 5, "x", "1 2 x"},
      {"1a 2b", Mgr::kNumberTokens, 0, Mgr::kValid, 0, nullptr, "1a 2b"},
      {"1a b2", Mgr::kNumberTokens, 0, Mgr::kBadChar, 4, "b2", "1a b2"},
      {"", Mgr::kNames, 0, Mgr::kEmpty, 1, "", ""},
      {"", 509, 0, Mgr::kEmpty, 1, "", ""},
      {" \n ", Mgr::kNames, 1, Mgr::kEmpty, 1, "", ""},
  };
  // Positions count from 1. In "a  b" the second blank stands at 3, and the empty token between
  // the two blanks starts there. "a " also reports 3, just past its end, because a separator is
  // always followed by another token, even an empty one.
  for (const auto& c : cases) {
    MkHandle text{std::string_view(c.text)};
    MkHandle* token = nullptr;
    // Zero is no valid position, so it stays in place as the sign that the list passed and nothing
    // was reported.
    std::int32_t position = 0;
    EXPECT_EQ(sgmlMgr.CheckTokenList(&text, c.declared, &token, c.normalise, &position), c.result)
        << "'" << c.text << "' " << c.declared;
    // The failing token is a new handle that the caller has to free. It is taken over at once,
    // before any further check; for a valid list it is null.
    std::unique_ptr<MkHandle> owned(token);
    EXPECT_EQ(position, c.position) << "'" << c.text << "'";
    if (c.token)
      EXPECT_EQ(DocSyntaxMgrText(token), c.token) << "'" << c.text << "'";
    else
      EXPECT_EQ(token, nullptr) << "'" << c.text << "'";
    EXPECT_EQ(DocSyntaxMgrText(&text), c.after);
  }
}

TEST_F(SyntaxMgr, AttributeValueNormalisation) {
  const struct {
    const char* text;
    std::int32_t trim, collapse;
    const char* sgml;
    const char* xml;
  } cases[] = {
      {"a\r\nb", 1, 1, "a b", "a b"},
      {"a\r\nb", 0, 0, "a b", "a b"},  // the line feed of CR LF goes
      {"a\nb", 0, 0, "ab", "a b"},     // XML: a line feed is a space
      {"a\n\rb", 0, 0, "a b", "a  b"},
      {"a\rb", 0, 0, "a b", "a b"},
      {"  a   b  ", 1, 1, "a b", "a b"},
      {"  a   b  ", 0, 1, " a b ", " a b "},
      {"  a   b  ", 1, 0, " a   b ", " a   b "},  // trim takes one space from each end
      {"a\tb", 0, 0, "a b", "a b"},
      {" ", 1, 1, "", ""},
      {"\r\na", 1, 1, "a", "a"},
      {"", 1, 1, "", ""},
      {"\xC3\xA9", 1, 1, "\xC3\xA9", "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    for (bool isXML : {false, true}) {
      MkHandle text{std::string_view(c.text)};
      // In SGML a line feed vanishes and a carriage return becomes a space, so "a\n\rb" gives "a
      // b". In XML each of them becomes a space, giving "a  b", except that a line feed right
      // after a carriage return is dropped, so "a\r\nb" has one space in both.
      For(isXML).NormaliseSeparators(&text, c.trim, c.collapse);
      EXPECT_EQ(DocSyntaxMgrText(&text), isXML ? c.xml : c.sgml)
          << (isXML ? "XML '" : "SGML '") << c.text << "'";
    }
  }
}

TEST_F(SyntaxMgr, EveryLineEndBecomesOneRecordStart) {
  // The text holds four line ends between five letters: CR LF, LF CR, a lone CR and a lone LF. A
  // pair counts as one in either order, so four line feeds come out and no empty line appears.
  MkHandle text{std::string_view("a\r\nb\n\rc\rd\ne")};
  sgmlMgr.NormaliseRecordEnds(&text);
  EXPECT_EQ(DocSyntaxMgrText(&text), "a\nb\nc\nd\ne");
}

TEST_F(SyntaxMgr, FindSeparatorLooksForBlankOrTab) {
  const struct {
    const char* text;
    std::int32_t from, answer;
  } cases[] = {{"abc", 5, 4}, {"abc", 1, 4}, {"a b", 1, 2}, {"a\tb c", 3, 4}, {"a b", 2, 2}, {"", 1, 1}};
  for (const auto& c : cases) {
    MkHandle text{std::string_view(c.text)};
    // The answer counts from 1 and is the first blank or tab at or after the start. When there is
    // none it is the length plus one: 4 for "abc", even if the search starts beyond the end at 5,
    // and 1 for an empty text.
    EXPECT_EQ(sgmlMgr.FindSeparator(&text, c.from), c.answer) << c.text << " " << c.from;
  }
}

TEST_F(SyntaxMgr, SignificantCharacters) {
  // Tab, carriage return and line feed count as significant, so the first text passes. In the
  // second a single control character at the end is enough to refuse the whole text.
  MkHandle good{std::string_view("a\tb\r\n")}, control{std::string_view("ab\x01")};
  EXPECT_EQ(sgmlMgr.CheckInsertedText(nullptr, &good), Mgr::kValid);
  EXPECT_EQ(sgmlMgr.CheckSignificantText(&control), Mgr::kNotSignificant);
  // Byte 0x80 is where the syntaxes part: SGML treats it as a non-SGML character, while XML must
  // let it through as part of UTF-8 text.
  EXPECT_EQ(sgmlMgr.CheckTypedChar(0x80), Mgr::kNotSignificant);
  EXPECT_EQ(xmlMgr.CheckTypedChar(0x80), Mgr::kValid);
  EXPECT_EQ(xmlMgr.CheckSignificantChar(0xFF), Mgr::kValid);
  EXPECT_EQ(xmlMgr.CheckSignificantChar(0x7F), Mgr::kNotSignificant);
}

TEST_F(SyntaxMgr, TheCharacterNameListIsSortedAndKeepsTheLowerCode) {
  MkHandle re{std::string_view("RE")};
  // This gives the name "RE" a second code, 200, beside 13. The list must still have four entries,
  // with "RE" standing for 13.
  sgml.GetCharVerify()->SetName(200, &re);
  std::unique_ptr<MkIList> names(sgmlMgr.CharacterNameList());
  // Asserted, not just expected, because the loop below follows the pointers of four entries. The
  // order is by name and not by code: RE 13, RS 10, SPACE 32, TAB 9.
  ASSERT_EQ(names->Count(), 4);
  const char* expected[] = {"RE", "RS", "SPACE", "TAB"};
  const std::int32_t codes[] = {13, 10, 32, 9};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(*names->NameAt(i + 1), expected[i]);
    EXPECT_EQ(names->NumberAt(i + 1), codes[i]);
  }
}

TEST_F(SyntaxMgr, LookupsForwardToTheDocumentSyntax) {
  EXPECT_EQ(sgmlMgr.GetQuantity(10), 8);
  EXPECT_EQ(sgmlMgr.GetFeature(10), 1);
  EXPECT_EQ(xmlMgr.GetFeature(10), 0);
  EXPECT_EQ(DocSyntaxMgrText(xmlMgr.GetDelimiterString(MkDelimRole::kNet)), "/>");
  // The Copy methods, CharacterNameList and GetProductionName return objects that the caller must
  // free, hence the unique_ptr around them. The plain getters lend what the syntax keeps, and
  // those results must not be freed.
  std::unique_ptr<MkHandle> copy(sgmlMgr.CopyDelimiterString(MkDelimRole::kCom));
  EXPECT_EQ(DocSyntaxMgrText(copy.get()), "--");
  EXPECT_EQ(sgmlMgr.GetDelimiterEntry(MkDelimRole::kCommentOpen), nullptr);
  EXPECT_EQ(DocSyntaxMgrText(sgmlMgr.GetReservedWord(607)), "DOCTYPE");
  std::unique_ptr<MkHandle> word(xmlMgr.CopyReservedWord(806));
  EXPECT_EQ(DocSyntaxMgrText(word.get()), "xml");
  // An unknown word number gives null and not an empty handle, so there is nothing to free.
  EXPECT_EQ(sgmlMgr.CopyReservedWord(900), nullptr);
  EXPECT_EQ(sgmlMgr.FirstCodeOfClass(MkCharClass::kRE), 13);
  MkHandle tab{std::string_view("TAB")};
  EXPECT_EQ(sgmlMgr.CodeOfName(&tab), 9);
  std::unique_ptr<MkHandle> production(sgmlMgr.GetProductionName(MkDelimRole::kStago));
  EXPECT_EQ(DocSyntaxMgrText(production.get()), "<");
  EXPECT_TRUE(sgmlMgr.IsSeparatorChar('\t'));
  EXPECT_FALSE(sgmlMgr.IsSeparatorChar('a'));
  EXPECT_EQ(sgmlMgr.IsInGroup(MkCharGroup::kDigit, '4'), 1);
}

TEST_F(SyntaxMgr, SetUpMarksTheDelimitersAndAttachesTheModesParseCompleteDetachesThem) {
  MkRecogModesXML modes(nullptr);
  // This hands the modes to the manager alone. The delimiter set receives them when the set-up
  // command arrives, so the modes have to be given first.
  xmlMgr.SetRecogModes(&modes);
  auto lessThan = static_cast<std::uint8_t>('<');
  EXPECT_EQ(xml.GetCharVerify()->Classify(lessThan), MkCharClass::kDataChar);
  // One command does three things: it marks the delimiter characters, attaches the modes to the
  // delimiter set and gives that set the character classes. '<' therefore changes from data to
  // delimiter.
  xmlMgr.Machine(Mgr::kCmdSetUpDone, MkMake<MkMachineData>(std::int32_t{1}));
  // Set again because Classify takes its argument by reference and may write a resolved code into
  // it.
  lessThan = '<';
  EXPECT_EQ(xml.GetCharVerify()->Classify(lessThan), MkCharClass::kDelimChar);
  EXPECT_EQ(xml.GetDelimiters()->GetModes(), &modes);
  EXPECT_EQ(xml.GetDelimiters()->GetCharClasses(), xml.GetCharVerify());
  xmlMgr.Machine(4711);  // ignored
  EXPECT_EQ(xml.GetDelimiters()->GetModes(), &modes);
  // Detaching matters here since modes is a local and ends before the syntax, which belongs to the
  // fixture.
  xmlMgr.Machine(Mgr::kCmdParseComplete);
  EXPECT_EQ(xml.GetDelimiters()->GetModes(), nullptr);
  EXPECT_EQ(xmlMgr.GetDocSyntax(), &xml);  // the parse's manager keeps its syntax
}

// The document's manager: nothing to answer from before the file is read, then its model's.
MkDocSyntax* g_modelSyntax = nullptr;
// The manager takes its finder as a plain function pointer, which cannot carry data along. The
// syntax to return therefore passes through the global above.
MkDocSyntax* ModelSyntax(MkSharedData*) { return g_modelSyntax; }

TEST_F(SyntaxMgr, TheDocumentsManagerTakesItsModelsSyntaxWhenTheFileIsRead) {
  MkSharedData document(nullptr);
  // Building the manager enters it in the shared data under its kind. It is made with new so that
  // the test can destroy it while the document still exists.
  auto* mgr = new MkDocSyntaxMgr(nullptr, &document);
  EXPECT_EQ(document.ClientForKind(Mgr::kKind), mgr);
  MkHandle name{std::string_view("abc")};
  EXPECT_EQ(mgr->GetDocSyntax(), nullptr);
  // With no syntax every question still gets an answer: names are bad, quantities are 0 and
  // strings are null. The same name passes once the syntax is there.
  EXPECT_EQ(mgr->CheckName(&name, 1), Mgr::kBadChar);
  EXPECT_EQ(mgr->GetQuantity(10), 0);
  EXPECT_EQ(mgr->GetDelimiterString(MkDelimRole::kTagc), nullptr);

  g_modelSyntax = &sgml;
  Mgr::SetModelSyntaxFinder(&ModelSyntax);
  // Parse complete makes this manager fetch its syntax through the finder. It keeps the result, so
  // the finder and the global can be reset straight away, before a later test could meet them.
  mgr->Machine(Mgr::kCmdParseComplete);
  Mgr::SetModelSyntaxFinder(nullptr);
  g_modelSyntax = nullptr;
  EXPECT_EQ(mgr->GetDocSyntax(), &sgml);
  EXPECT_EQ(mgr->CheckName(&name, 1), Mgr::kValid);

  // Destroying the manager must remove it from the document, or a lookup by kind would return a
  // dead pointer.
  delete mgr;
  EXPECT_EQ(document.ClientForKind(Mgr::kKind), nullptr);
  EXPECT_TRUE(sgml.GetCharVerify());  // the syntax is not the manager's
}

TEST_F(SyntaxMgr, TheParseManagersMakeADocumentSyntaxOfTheirKind) {
  MkSharedData administrator(nullptr);
  // With a null syntax argument the manager builds one that fits its own class. It does not own
  // the result, so the test takes both over below.
  MkDocSyntaxMgrXML xmlParse(nullptr, nullptr, nullptr, &administrator);
  MkDocSyntaxMgrSGML sgmlParse(nullptr, nullptr, nullptr, &administrator);
  std::unique_ptr<MkDocSyntax> made(xmlParse.GetDocSyntax());  // the DTD model's to own
  std::unique_ptr<MkDocSyntax> madeSGML(sgmlParse.GetDocSyntax());
  EXPECT_TRUE(vcast<MkDocSyntaxXML>(made.get()));
  EXPECT_TRUE(vcast<MkDocSyntaxSGML>(madeSGML.get()));
  // Both managers share this administrator and the same kind. The lookup finds the one that was
  // entered first, although the SGML manager came later.
  EXPECT_EQ(administrator.ClientForKind(Mgr::kKind), &xmlParse);
  Mgr plain;
  plain.Init();
  // The base class has no language of its own, so it makes no syntax and returns null.
  EXPECT_EQ(plain.CreateDocSyntax(), nullptr);
}

}  // namespace
