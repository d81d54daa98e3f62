// The clauses of the terminal productions, each run as the one item of a root production over
// an XML document syntax: what each accepts, the token it hands up, where it leaves the input,
// and the entity ends it meets.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/MkSGMLData.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgrSGML.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesXML.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;
namespace R = MkDelimRole;
using M = MkRecogModesXML;

// The root production runs the item once and hands its token to the recording check.
std::string DataClausesRules(std::int32_t clauseId, std::int32_t code) {
  // For clause 5 with code 134 the text becomes "1 = (5) ; 101 ; 341" and "5 = none ; 134 ; 300".
  // The item is a required part of the group, so when it is refused the root fails too and Run
  // returns false.
  const std::string id = std::to_string(clauseId);
  return "1 = (" + id + ") ; 101 ; 341\n" + id + " = none ; " + std::to_string(code) + " ; 300\n";
}

// Each call of Run builds a fresh grammar, parse, mode stack and syntax manager, so one test can
// loop over a table of cases. What the last run left stays in the members, where the test reads
// the reader's position, the modes and the root result.
class DataClause : public EngineTest {
 protected:
  DataClause() : xml(1), sgml(1) {}
  ~DataClause() override {
    // The parse goes first because it was built on the grammar by reference and holds a raw
    // pointer to the modes. Both have to outlive it.
    parse.reset();
    modes.reset();
    grammar.reset();
  }

  // The parse of the text by the item; true when the root matched.
  bool Run(std::int32_t clauseId, std::int32_t code, const std::string& text,
           std::vector<std::int32_t> startModes = {}, const char* included = nullptr) {
    // The old parse must be gone before the next lines replace the grammar and the modes it still
    // points to. Moving this reset down would leave it with dangling pointers while it is being
    // destroyed.
    parse.reset();
    // The tokens are cleared here so that a count of one, or an empty list, speaks of this run and
    // not of an earlier case.
    journal.tokens.clear();
    grammar = std::make_unique<RuleGrammar>(DataClausesRules(clauseId, code));
    parse = std::make_unique<TestParse>(*grammar, text);
    // This stack takes the place of the parse's own modes. The tests compare the whole stack with
    // the modes they pushed, so they rely on it starting empty.
    modes = std::make_unique<MkRecogModesXML>(nullptr);
    parse->SetRecogModes(modes.get());
    // The two managers are different classes, and the cast to the common base gives both branches
    // of the conditional one type. The parse is handed the manager through Register, and the local
    // pointer only serves the set-up below.
    MkDocSyntaxMgr* syntax =
        useSGML ? static_cast<MkDocSyntaxMgr*>(
                      parse->Register(MkMake<MkDocSyntaxMgrSGML>(parse.get(), &sgml, parse->GetAdministrator())))
                : parse->Register(MkMake<MkDocSyntaxMgrXML>(parse.get(), &xml, parse->GetAdministrator()));
    // The syntax manager gets the same stack as the parse. With two separate stacks, a mode pushed
    // by one side would not be seen by the other.
    syntax->SetRecogModes(modes.get());
    syntax->Machine(MkDocSyntaxMgr::kCmdSetUpDone, MkMake<MkMachineData>(std::int32_t{1}));
    // The reader takes its character checks from the syntax manager, so this has to follow the
    // choice between XML and SGML above.
    parse->reader->Bind(parse->GetEntityMgr(), syntax->GetCharVerify());
    // The modes are pushed in list order, so the last one is the current mode: {kContent, kTag}
    // starts inside a tag with content beneath it.
    for (std::int32_t mode : startModes) this->modes->PushMode(mode, MkDelimRole::kStago, 0);
    // The document's own text is already in place, so the entry pushed now lies above it and is
    // read first. With "x" as the text and two spaces included, the clause meets the spaces and
    // then the end of the entity before it gets to the "x".
    if (included) {
      // An entity referenced at the start, its text spliced in front of the document's.
      MkHandle handle{std::string_view(included)};
      parse->GetEntityMgr()->PushEntry(&handle, MkAdopt(new MkRef(parse->name.get(), MkEntity::kKindGeneral, nullptr, 0)),
                                       nullptr, 0);
    }
    return parse->Run();
  }

  // Number and severity must both match in the same record, so an error logged with a milder
  // severity does not count. The log counts from 1, and a null log simply gives false.
  bool Logged(std::int32_t number, std::int32_t severity) {
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (error && error->GetNumber() == number && error->GetSeverity() == severity) return true;
    }
    return false;
  }

  // The syntax managers are given the addresses of these two objects. They stand before the parse
  // in the class, so they are destroyed after it.
  MkDocSyntaxXML xml;
  MkDocSyntaxSGML sgml;
  // Run reads this on each call and does not reset it, so a table that mixes both syntaxes sets it
  // for each row. Each test starts with XML again, because gtest makes a new fixture object per
  // test.
  bool useSGML = false;
  std::unique_ptr<RuleGrammar> grammar;
  std::unique_ptr<MkRecogModesXML> modes;
  std::unique_ptr<TestParse> parse;
};

struct Case {
  std::int32_t clauseId;
  std::int32_t code;
  const char* text;
  const char* token;  // null: refused
};

// In a row such as "para-1.x y" the clause takes the eight characters up to the space and the
// reader then stands at 9. The text after the expected token is there to show where the run stops.
TEST_F(DataClause, EachClauseAcceptsItsRunAndRefusesTheRest) {
  const Case cases[] = {
      // separators
      {5, 134, " \t\r\n x", " \t\r\n "},
      {5, 134, "x ", nullptr},
      // names: a name-start character, then name characters ('-' and '.' included)
      {55, 139, "para-1.x y", "para-1.x"},
      {55, 139, "a>", "a"},
      {55, 139, "1abc", nullptr},
      {55, 139, "\xc3\xa9t\xc3\xa9 ", "\xc3\xa9t\xc3\xa9"},
      // name tokens may start with a digit
      {57, 141, "1abc ", "1abc"},
      {57, 141, "=x", nullptr},
      // numbers and number tokens
      {56, 140, "123a", "123"},
      {56, 140, "a123", nullptr},
      {58, 142, "1st ", "1st"},
      {58, 142, "st", nullptr},
      // minimum data holds spaces and line ends, and in XML ";!*#@$_%" too
      {77, 125, "Public Id\n(1);!*#@$_%<", "Public Id\n(1);!*#@$_%"},
      {77, 125, "<x", nullptr},
      // single characters
      {53, 127, "ab", "a"},
      {53, 127, "-b", nullptr},
      {52, 126, "ab-1 ", "ab-1"},
      {54, 123, "\nx", "\n"},
      {54, 123, "x\n", nullptr},
      {261, 128, "\xe9y", "\xe9"},
      {261, 128, "<y", nullptr},
  };
  for (const Case& c : cases) {
    const bool matched = Run(c.clauseId, c.code, c.text);
    // The recording check belongs to the root and does not run when the root fails, so a refusal
    // must leave no token behind.
    if (!c.token) {
      EXPECT_FALSE(matched) << c.text;
      EXPECT_TRUE(journal.tokens.empty()) << c.text;
      continue;
    }
    // These are assertions and not expectations because the lines below index the first token,
    // which would be out of bounds if nothing had been recorded.
    ASSERT_TRUE(matched) << c.text << " " << parse->raised << shell.Reports();
    ASSERT_EQ(journal.tokens.size(), 1u) << c.text;
    EXPECT_EQ(journal.tokens[0].first, c.clauseId) << c.text;
    EXPECT_EQ(journal.tokens[0].second, c.token) << c.text;
    // Positions count from 1 and in bytes: the accented name in the table has three letters but
    // five bytes, so the reader ends at 6.
    EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), 1 + static_cast<std::int32_t>(std::string(c.token).size()))
        << c.text << ": the character after the run is left unread";
  }
}

TEST_F(DataClause, AtTheEndOfAllInputTheFlagStaysInTheResult) {
  ASSERT_TRUE(Run(55, 139, "name"));
  EXPECT_EQ(journal.tokens.size(), 1u);
  EXPECT_EQ(journal.tokens[0].second, "name");
  // The result also carries the outcome of the match, so the flag is masked out before it is
  // compared.
  EXPECT_EQ(parse->rootResult & MkClauseResult::kInputEnd, MkClauseResult::kInputEnd);
}

// The tokens are built by hand with no parse manager, so this test needs no run.
TEST_F(DataClause, TokensGatherTheirChildrensTextAndFoldOnlyLetters) {
  MkSGMLDataToken parent(nullptr);
  auto first = MkMake<MkSGMLDataToken>(static_cast<MkParseMgr*>(nullptr));
  first->SetText("ab");
  auto second = MkMake<MkSGMLDataToken>(static_cast<MkParseMgr*>(nullptr));
  second->SetText("-c\xe9");
  parent.AppendChildToken(std::move(first));
  parent.AppendChildToken(std::move(second));
  // The parent has no text of its own yet, and its length is already the sum over its children, 2
  // + 3. CollectText then joins their text in the order they were appended.
  EXPECT_EQ(parent.GetLength(), 5);
  parent.CollectText();
  EXPECT_TRUE(parent.EqualsString("ab-c\xe9"));
  MkSGMLDataToken leaf(nullptr);
  leaf.SetText("ab-c\xe9z");
  // The hyphen and the byte 0xE9 must come through unchanged: only the letters a to z are folded.
  leaf.ToUpper();
  EXPECT_TRUE(leaf.EqualsString("AB-C\xe9Z"));
  leaf.AppendChar('!');
  EXPECT_EQ(leaf.GetLength(), 7);
  // Characters count from 1, so the seventh is the one just appended. Asking for the one past the
  // end gives a null character.
  EXPECT_EQ(leaf.CharAt(7), '!');
  EXPECT_EQ(leaf.CharAt(8), '\0');
  MkOwner<MkHandle> taken = leaf.TakeText();
  EXPECT_EQ(*taken->GetText(), "AB-C\xe9Z!");
  parent.Destroy();
  leaf.Destroy();
}

// The modes from the bottom of the stack up.
std::vector<std::int32_t> Stack(MkRecogModes& modes) {
  // The stack can only be read from its top, so it is emptied and then rebuilt. The entries
  // themselves are kept and put back, not made anew from the mode numbers, so whatever else they
  // hold survives the look.
  std::vector<std::int32_t> stack;
  std::vector<MkOwner<MkRecogModeEntry>> taken;
  while (modes.Depth() > 0) {
    // The current mode has to be read before the pop. Inserting at the front turns the top-down
    // order round: kTag and then kContent come out as {kContent, kTag}.
    stack.insert(stack.begin(), modes.CurrentMode());
    taken.push_back(modes.PopMode());
  }
  while (!taken.empty()) {
    // The entry taken last was the bottom one, so it goes back first and the old order returns.
    modes.PushEntry(std::move(taken.back()));
    taken.pop_back();
  }
  return stack;
}

TEST_F(DataClause, XMLDelimitersMoveTheModesWithTheMarkup) {
  using V = std::vector<std::int32_t>;
  // The role doubles as the clause id of the item, and "before" and "after" are whole stacks from
  // the bottom up. Most rows push or pop one mode, but the section close "]]>" drops two at once,
  // and a start tag in the prolog replaces the prolog with content and adds the tag.
  const struct {
    std::int16_t role;
    const char* text;
    V before;
    V after;
  } cases[] = {
      {R::kStago, "<a", {M::kProlog}, {M::kContent, M::kTag}},  // the first start tag ends the prolog
      {R::kStago, "<a", {M::kContent}, {M::kContent, M::kTag}},
      {R::kEtago, "</a", {M::kContent}, {M::kContent, M::kTag}},
      {R::kTagc, ">", {M::kContent, M::kTag}, {M::kContent}},
      {R::kTagc, ">", {M::kProlog}, {M::kProlog}},
      {R::kNet, "/>", {M::kContent, M::kTag}, {M::kContent}},
      // In a tag a quotation mark opens an attribute value, where "%" is data.
      {R::kLit, "\"", {M::kTag}, {M::kTag, M::kLitValue}},
      {R::kLit, "\"", {M::kTag, M::kLitValue}, {M::kTag}},
      {R::kLita, "'", {M::kTag}, {M::kTag, M::kLitaValue}},
      {R::kLita, "'", {M::kTag, M::kLitaValue}, {M::kTag}},
      {R::kEro, "&a", {M::kTag, M::kLitValue}, {M::kTag, M::kLitValue, M::kReference}},
      {R::kCro, "&#3", {M::kTag, M::kLitaValue}, {M::kTag, M::kLitaValue, M::kReference}},
      // Among declarations it opens an entity value or an identifier.
      {R::kLit, "\"", {M::kProlog}, {M::kProlog, M::kLitLiteral}},
      {R::kLit, "\"", {M::kProlog, M::kLitLiteral}, {M::kProlog}},
      {R::kLita, "'", {M::kProlog}, {M::kProlog, M::kLitaLiteral}},
      {R::kLita, "'", {M::kProlog, M::kLitaLiteral}, {M::kProlog}},
      {R::kPero, "%a", {M::kProlog, M::kLitLiteral}, {M::kProlog, M::kLitLiteral, M::kReference}},
      {R::kEro, "&a", {M::kContent}, {M::kContent, M::kReference}},
      {R::kCro, "&#3", {M::kContent}, {M::kContent, M::kReference}},
      {R::kPio, "<?x", {M::kContent}, {M::kContent, M::kProcessingInstruction}},
      {R::kPic, "?>", {M::kContent, M::kProcessingInstruction}, {M::kContent}},
      {R::kCommentOpen, "<!--", {M::kProlog}, {M::kProlog, M::kComment}},
      {R::kCommentClose, "-->", {M::kProlog, M::kComment}, {M::kProlog}},
      {R::kMarkedSectionStart, "<![", {M::kContent}, {M::kContent, M::kMarkedSectionStart}},
      {R::kDso, "[", {M::kContent, M::kMarkedSectionStart}, {M::kContent, M::kMarkedSectionStart, M::kMarkedSection}},
      {R::kMsc, "]]>", {M::kContent, M::kMarkedSectionStart, M::kMarkedSection}, {M::kContent}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Run(c.role, 116, c.text, c.before)) << c.text << " " << shell.Reports();
    EXPECT_EQ(Stack(*modes), c.after) << c.text;
    ASSERT_EQ(journal.tokens.size(), 1u) << c.text;
    // The letters or digits after a delimiter only give it something to stand before and are not
    // part of the token: "&#3" is cut to "&#". This works because no delimiter in the table ends
    // in a letter or digit.
    std::string delimiter = c.text;
    while (!delimiter.empty() && std::isalnum(static_cast<unsigned char>(delimiter.back()))) delimiter.pop_back();
    EXPECT_EQ(journal.tokens[0].second, delimiter) << c.text;
  }
}

TEST_F(DataClause, ADelimiterOfAnotherRoleOrModeFailsTheClauseAndLeavesTheModes) {
  EXPECT_FALSE(Run(R::kMdo, 116, "<!--", {M::kProlog})) << "the comment open is the longer match";
  // A refused clause must leave the stack as it was, or the next alternative would read the same
  // text in the wrong mode.
  EXPECT_EQ(Stack(*modes), std::vector<std::int32_t>{M::kProlog});
  EXPECT_FALSE(Run(R::kStago, 116, "<a", {M::kComment}));
  EXPECT_FALSE(Run(R::kLita, 116, "'", {M::kLitLiteral})) << "the other quotation mark is data";
}

TEST_F(DataClause, ATagCloseOutsideATagIsAnErrorRecordNotAMessage) {
  // No start modes are given, so the close has no tag mode to pop. The clause still matches, the
  // depth stays at zero, and the problem shows up in the reports alone.
  ASSERT_TRUE(Run(R::kTagc, 116, ">"));
  EXPECT_EQ(modes->Depth(), 0);
  EXPECT_NE(shell.Reports().find("tag close"), std::string::npos) << shell.Reports();
}

TEST_F(DataClause, ConnectorsOccurrencesAndReferenceEnds) {
  // Connectors and occurrence marks hand up the role of the delimiter they read in place of their
  // clause id. Clause 61 keeps its own number, even where it matches without consuming anything
  // and the position stays at 1.
  const struct {
    std::int32_t clauseId, code;
    const char* text;
    std::int32_t tokenCode;  // 0: refused
    std::int32_t position;   // where the reader stands after
  } cases[] = {
      {131, 121, "|b", R::kOr, 2},          {131, 121, ",b", R::kSeq, 2},
      {131, 121, "?b", 0, 1},               {132, 132, "*)", R::kRep, 2},
      {132, 132, "+)", R::kPlus, 2},        {132, 132, "|)", 0, 1},
      {61, 135, "; x", 61, 2},              {61, 135, " x", 61, 1},   // the space is not consumed
      {61, 135, "\rx", 61, 2},              {61, 135, "a", 0, 1},
      {61, 135, "", 61, 1},                 {61, 135, "<b>", 61, 1},   // another delimiter ends it
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> start;
    // Clause 61 ends a reference, so it needs one open on the stack. The other clauses run with no
    // modes.
    if (c.clauseId == 61) start = {M::kContent, M::kReference};
    const bool matched = Run(c.clauseId, c.code, c.text, start);
    EXPECT_EQ(matched, c.tokenCode != 0) << c.text;
    if (matched) {
      ASSERT_EQ(journal.tokens.size(), 1u) << c.text;
      EXPECT_EQ(journal.tokens[0].first, c.tokenCode) << c.text;
    }
    // The position is compared for accepted rows only.
    if (c.tokenCode) {
      EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), c.position) << c.text;
    }
  }
}

TEST_F(DataClause, CommentAndPITextStopBeforeTheirCloseAndFailFatallyAtTheEnd) {
  ASSERT_TRUE(Run(215, 152, " a <b> -- & c -->x", {M::kProlog, M::kComment}));
  EXPECT_EQ(journal.tokens[0].second, " a <b> -- & c ");
  // The comment text is 14 characters long, so the reader stands at 15, on the first hyphen of the
  // close. The "--" in the middle is data because no ">" follows it.
  EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), 15);
  ASSERT_TRUE(Run(11, 154, "target data <x>?>", {M::kContent, M::kProcessingInstruction}));
  // The ">" of "<x>" does not end the text: the close takes "?>" together.
  EXPECT_EQ(journal.tokens[0].second, "target data <x>");
  EXPECT_FALSE(Run(215, 152, " never closed", {M::kProlog, M::kComment}));
  EXPECT_TRUE(Logged(MkParseError::kCommentUnterminated, MkSeverity::kFatal)) << shell.Reports();
  EXPECT_FALSE(Run(11, 154, "never closed", {M::kContent, M::kProcessingInstruction}));
  EXPECT_TRUE(Logged(MkParseError::kPIUnterminated, MkSeverity::kFatal)) << shell.Reports();
}

// A lone "]" is data, since it takes "]]>" to close a section, so "a]b" comes up as one run. The
// literal with the byte 0x01 is written in two pieces because "b" is a hex digit and would
// otherwise be read as part of the escape.
TEST_F(DataClause, DataContentStopsBeforeMarkupAndFailsAtForbiddenCharacters) {
  const struct {
    const char* text;
    const char* token;  // null: refused
  } cases[] = {
      {"text <b>", "text "}, {"a]b</x>", "a]b"},  {"x &amp; y", "x "},
      {"x &#38;", "x "},     {"<b>", nullptr},    {"\xc3\xa9t\xc3\xa9<", "\xc3\xa9t\xc3\xa9"},
  };
  for (const auto& c : cases) {
    const bool matched = Run(216, 138, c.text, {M::kContent});
    EXPECT_EQ(matched, c.token != nullptr) << c.text;
    if (!c.token) continue;
    ASSERT_EQ(journal.tokens.size(), 1u) << c.text;
    EXPECT_EQ(journal.tokens[0].second, c.token) << c.text;
    EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), 1 + static_cast<std::int32_t>(std::string(c.token).size()));
  }
  // XML makes a character it forbids a fatal error, within a run or on its own.
  EXPECT_FALSE(Run(216, 138, std::string("a\x01" "b<"), {M::kContent}));
  EXPECT_TRUE(Logged(MkParseError::kBadDataChar, MkSeverity::kFatal));
  EXPECT_FALSE(Run(216, 138, std::string("\x05\x7f<"), {M::kContent}));
  EXPECT_TRUE(Logged(MkParseError::kBadDataChar, MkSeverity::kFatal));
}

// The character after the word decides as well: "CDATAX" is refused in both syntaxes although it
// begins with the keyword, as a name character may not follow.
TEST_F(DataClause, KeywordsFoldWhereTheSyntaxFoldsNames) {
  const struct {
    bool sgml;
    const char* text;
    bool matched;
  } cases[] = {
      {false, "CDATA[", true}, {false, "cdata[", false}, {false, "CDATAX", false}, {false, "CDAT ", false},
      {true, "CDATA ", true},  {true, "cdata ", true},   {true, "cdatax", false},
  };
  const std::int32_t kCData = 603;
  for (const auto& c : cases) {
    useSGML = c.sgml;
    EXPECT_EQ(Run(kCData, 124, c.text), c.matched) << c.text << (c.sgml ? " (SGML)" : " (XML)");
    if (c.matched) {
      // The five letters are consumed and the bracket or space after them is left for the next
      // clause.
      EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), 6) << c.text;
    }
  }
}

TEST_F(DataClause, TheReservedTargetIsComparedWithoutFoldingAndLeavesThePIMode) {
  const std::int32_t kXmlTarget = 806;
  ASSERT_TRUE(Run(kXmlTarget, 151, "xml ", {M::kProlog, M::kProcessingInstruction}));
  // The match takes the processing instruction mode off the stack, so what follows is read in the
  // prolog.
  EXPECT_EQ(Stack(*modes), std::vector<std::int32_t>{M::kProlog});
  EXPECT_FALSE(Run(kXmlTarget, 151, "XML ", {M::kProlog, M::kProcessingInstruction}));
}

TEST_F(DataClause, AnIncludedEntityIsLeftWhereARunEndsAtItsEnd) {
  // The separator run ends at the included entity's end: the entity is left and the end flag
  // does not reach the parent.
  ASSERT_TRUE(Run(5, 134, "x", {}, "  "));
  EXPECT_EQ(parse->rootResult & (MkClauseResult::kEntityEnd | MkClauseResult::kInputEnd), 0);
  // The root entry is current again, so the included one was popped by the time the parse ended.
  EXPECT_TRUE(parse->GetEntityMgr()->IsAtRoot());
  ASSERT_EQ(journal.tokens.size(), 1u);
  EXPECT_EQ(journal.tokens[0].second, "  ");
  // At the end of all input the flag stays.
  ASSERT_TRUE(Run(5, 134, "  "));
  EXPECT_EQ(parse->rootResult & MkClauseResult::kInputEnd, MkClauseResult::kInputEnd);
}

TEST_F(DataClause, KeywordSetsHandUpTheKeywordsNumberAndRefuseTheRest) {
  const std::int32_t kDeclaredContent = 125, kDeclaredValue = 221;
  // The clause code changes with the syntax, 150 and 153 for XML against 137 and 144 for SGML, so
  // a row has to set the flag and the code to match.
  const struct {
    bool sgml;  // folds names (feature 10 on)
    std::int32_t clauseId;
    std::int32_t code;
    const char* text;
    std::int32_t keyword;  // 0: refused
  } cases[] = {
      // declared content: XML knows only EMPTY
      {false, kDeclaredContent, 150, "EMPTY>", 609},
      {false, kDeclaredContent, 150, "CDATA>", 0},
      {false, kDeclaredContent, 150, "RCDATA>", 0},
      {false, kDeclaredContent, 150, "empty>", 0},
      {false, kDeclaredContent, 150, "EMPTYX>", 0},
      {true, kDeclaredContent, 137, "CDATA>", 603},
      {true, kDeclaredContent, 137, "rcdata>", 641},
      {true, kDeclaredContent, 137, "Empty ", 609},
      {true, kDeclaredContent, 137, "ANY ", 0},
      // declared values: NAME, NUMBER and NUTOKEN are SGML's only
      {false, kDeclaredValue, 153, "CDATA ", 603},
      {false, kDeclaredValue, 153, "IDREFS ", 617},
      {false, kDeclaredValue, 153, "IDREF)", 616},
      {false, kDeclaredValue, 153, "NMTOKEN ", 629},
      {false, kDeclaredValue, 153, "ENTITIES ", 611},
      {false, kDeclaredValue, 153, "NAME ", 0},
      {false, kDeclaredValue, 153, "NUMBER ", 0},
      {false, kDeclaredValue, 153, "nmtoken ", 0},
      {true, kDeclaredValue, 144, "name ", 626},
      {true, kDeclaredValue, 144, "NUTOKENS ", 635},
      {true, kDeclaredValue, 144, "number)", 632},
      {true, kDeclaredValue, 144, "NAMESX ", 0},
      {true, kDeclaredValue, 144, "(a|b)", 0},
  };
  for (const auto& c : cases) {
    useSGML = c.sgml;
    const bool matched = Run(c.clauseId, c.code, c.text);
    EXPECT_EQ(matched, c.keyword != 0) << c.text << " " << shell.Reports();
    if (!c.keyword) {
      EXPECT_TRUE(journal.tokens.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(journal.tokens.size(), 1u) << c.text;
    // "Empty " in SGML gives 609, the same number as "EMPTY>" in XML, so a caller can tell
    // keywords apart without looking at their spelling.
    EXPECT_EQ(journal.tokens[0].first, c.keyword) << c.text << ": the keyword's number, not the clause id";
    std::string word = c.text;
    // The word is cut at the character that ended it: "IDREF)" leaves five letters, so the reader
    // must stand at 6. An accepted row therefore needs a space, ">" or ")" after its keyword, or
    // resize would throw.
    word.resize(word.find_first_of(" >)"));
    EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), 1 + static_cast<std::int32_t>(word.size())) << c.text;
  }
}

}  // namespace
