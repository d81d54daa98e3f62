// What one parse leaves behind for the next: nothing that changes its result. The grammar cache
// lends every parse of a grammar the same syntax tree, which keeps what earlier parses unfolded;
// each input here must give the same outcome, stored document and error records, byte for byte,
// whatever was parsed before it in the same cache, as it gives in a cache of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDoc.h"
#include "kit/core/vexception.h"
#include "parser/MkClause.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkParseMgrXML.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "syntax/MkSyntaxTree.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

struct Input {
  const char* name;
  std::string text;
  bool sgml = false;
};

std::string Nested(const std::string& tag, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<" + tag + ">";
  text += "x";
  for (int i = 0; i < depth; ++i) text += "</" + tag + ">";
  return text;
}

std::vector<Input> Inputs() {
  return {
      {"element", "<a>text</a>"},
      {"attributes and references",
       "<?xml version=\"1.0\"?>\n<doc id=\"d1\" lang='en'><p class=\"x\">one &amp; two &#65;</p><p/></doc>\n"},
      {"internal subset",
       "<!DOCTYPE doc [\n<!ELEMENT doc (p+)>\n<!ELEMENT p (#PCDATA|b)*>\n<!ELEMENT b (#PCDATA)>\n"
       "<!ATTLIST p n CDATA #IMPLIED>\n<!ENTITY who \"me\">\n]>\n<doc><p n=\"1\">by &who;</p><p><b>b</b></p></doc>\n"},
      {"undeclared element", "<!DOCTYPE doc [<!ELEMENT doc (p)>]><doc><q/></doc>"},
      {"mismatched end tag", "<a><b>text</a></b>"},
      {"cut short in the prolog", "<!DOCTYPE doc [<!ELEMENT doc ANY>"},
      {"comments, instructions and a section", "<!-- c --><?pi data?><r><![CDATA[<x>]]><!--d--></r>"},
      {"undefined entity", "<r>&nowhere;</r>"},
      {"nested 60 deep", Nested("e", 60)},
      {"nested 400 deep", Nested("e", 400)},
      {"SGML omitted tags",
       "<!DOCTYPE doc [\n<!ELEMENT doc - - (p+)>\n<!ELEMENT p - O (#PCDATA)>\n]>\n<doc><p>one<p>two</doc>\n", true},
      {"SGML failed", "<!DOCTYPE doc [\n<!ELEMENT doc - - (p)>\n]>\n<doc><q>x</q></doc>\n", true},
  };
}

// Keeps what is written.
class BufferStream : public MkStream {
 public:
  BufferStream() { Init(); }
  ~BufferStream() override { DestroyIfInitialised(); }
  void WriteBytes(const void* buffer, std::int32_t count) override {
    if (count > 0) bytes.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
  }
  std::string bytes;
};

std::string RecordLine(MkSGMLErr* error) {
  if (!error) return "(not a record)\n";
  MkHandle* report = error->GetReport();
  const std::string* text = report ? report->GetText() : nullptr;
  return std::to_string(error->GetNumber()) + " " + std::to_string(error->GetSeverity()) + " " +
         std::to_string(error->GetReportType()) + " " + std::to_string(error->GetPosition()) + " " +
         std::to_string(error->GetLine()) + ":" + std::to_string(error->GetCharacter()) + " " +
         std::to_string(error->GetOffset()) + " " + std::to_string(error->GetExpectedClause()) + " " +
         std::to_string(error->GetConnector()) + " " + (text ? *text : std::string()) + "\n";
}

class ParseOrder : public parsetest::EngineTest {
 protected:
  // Everything a parse of the input gives: whether it completed, what it raised, the stored
  // document and every error record.
  std::string Outcome(const Input& input) {
    shell.log.reset();
    MkOwner<MkDataDoc> document = MkMake<MkDataDoc>();
    std::string outcome;
    {
      MkOwner<MkParseMgrML> parse = input.sgml ? MkOwner<MkParseMgrML>(MkMake<MkParseMgrSGML>().release())
                                               : MkOwner<MkParseMgrML>(MkMake<MkParseMgrXML>().release());
      parse->SetTargetDocument(document.get());
      parse->SetUpFromText(input.text, input.sgml ? MkParseMgr::kSGML : MkParseMgr::kXML);
      try {
        parse->Start();
        outcome = "complete\n";
      } catch (const vargumentError& e) {
        outcome = "failed: " + e.Text() + "\n";
      }
    }
    BufferStream stored;
    stored.WriteObject(document.get());
    outcome += "stored " + std::to_string(stored.bytes.size()) + ": " + stored.bytes + "\n";
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i)
      outcome += RecordLine(vcast<MkSGMLErr>(shell.log->ObjectAt(i)));
    return outcome;
  }

  // The input parsed in a cache of its own: what a program that parses only it gives.
  std::string Alone(const Input& input) {
    MkOwner<MkSyntaxInfoMgr> cache = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(cache.get());
    std::string outcome = Outcome(input);
    MkSyntaxInfoMgr::SetInstance(nullptr);
    return outcome;
  }

  // The inputs at the places of `order`, all in one cache, each outcome against its own alone.
  void ExpectSameInOrder(const std::vector<Input>& inputs, const std::vector<std::size_t>& order,
                         const std::vector<std::string>& alone, const char* how) {
    MkOwner<MkSyntaxInfoMgr> cache = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(cache.get());
    for (std::size_t at : order)
      EXPECT_EQ(Outcome(inputs[at]), alone[at]) << inputs[at].name << ", " << how;
    MkSyntaxInfoMgr::SetInstance(nullptr);
  }
};

TEST_F(ParseOrder, EveryInputGivesWhatItGivesAloneWhateverWasParsedBefore) {
  const std::vector<Input> inputs = Inputs();
  std::vector<std::string> alone;
  for (const Input& input : inputs) alone.push_back(Alone(input));
  // The table's inputs do not all give the same, and a complete parse stores its document: a
  // comparison of empty or equal outcomes would prove nothing.
  EXPECT_NE(alone[0], alone[4]);
  EXPECT_EQ(alone[0].find("stored 0:"), std::string::npos) << alone[0];
  EXPECT_NE(alone[4].find("failed"), std::string::npos) << alone[4];

  std::vector<std::size_t> forward(inputs.size());
  for (std::size_t i = 0; i < forward.size(); ++i) forward[i] = i;
  ExpectSameInOrder(inputs, forward, alone, "in the table's order");

  std::vector<std::size_t> backward(forward.rbegin(), forward.rend());
  ExpectSameInOrder(inputs, backward, alone, "backwards");

  // Each one right after a failed parse and an SGML parse, and then again after itself.
  const std::size_t failed = 4, sgml = 10;
  std::vector<std::size_t> between;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    between.insert(between.end(), {failed, sgml, i, i});
  }
  ExpectSameInOrder(inputs, between, alone, "after a failed and an SGML parse");
}

TEST_F(ParseOrder, WithoutTheClausesShortcutsTheOutcomesAgreeAsWell) {
  // The fuzz target parses each input both ways over one cache: the second parse finds the tree
  // the first unfolded.
  const std::vector<Input> inputs = Inputs();
  MkClause::SetShortcuts(false);
  std::vector<std::string> alone;
  for (const Input& input : inputs) alone.push_back(Alone(input));
  MkClause::SetShortcuts(true);
  MkOwner<MkSyntaxInfoMgr> cache = MkMake<MkSyntaxInfoMgr>();
  MkSyntaxInfoMgr::SetInstance(cache.get());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    Outcome(inputs[i]);
    MkClause::SetShortcuts(false);
    EXPECT_EQ(Outcome(inputs[i]), alone[i]) << inputs[i].name;
    MkClause::SetShortcuts(true);
  }
  MkSyntaxInfoMgr::SetInstance(nullptr);
}

TEST_F(ParseOrder, TheCacheLendsItsTreeToOneParseAtATime) {
  MkOwner<MkSyntaxInfoMgr> cache = MkMake<MkSyntaxInfoMgr>();
  MkOwner<MkSyntaxTree> first = cache->LendSyntaxTree(MkSyntaxInfoMgr::kXML, 1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsShared());
  EXPECT_FALSE(cache->LendSyntaxTree(MkSyntaxInfoMgr::kXML, 1)) << "lent already";
  MkOwner<MkSyntaxTree> other = cache->LendSyntaxTree(MkSyntaxInfoMgr::kXML, 24);
  EXPECT_TRUE(other) << "another start production has a tree of its own";
  MkSyntaxTree* kept = first.get();
  cache->ReturnSyntaxTree(std::move(first));
  MkOwner<MkSyntaxTree> again = cache->LendSyntaxTree(MkSyntaxInfoMgr::kXML, 1);
  EXPECT_EQ(again.get(), kept);
  cache->ReturnSyntaxTree(std::move(again));
  cache->ReturnSyntaxTree(std::move(other));

}

TEST_F(ParseOrder, ATreeStillLentWhenTheCacheEndsIsEndedByItsParse) {
  MkOwner<MkSyntaxInfoMgr> cache = MkMake<MkSyntaxInfoMgr>();
  MkSyntaxInfoMgr::SetInstance(cache.get());
  MkOwner<MkDataDoc> document = MkMake<MkDataDoc>();
  MkOwner<MkParseMgrXML> parse = MkMake<MkParseMgrXML>();
  parse->SetTargetDocument(document.get());
  parse->SetUpFromText("<a>text</a>", MkParseMgr::kXML);
  ASSERT_TRUE(parse->GetSyntaxTree() && parse->GetSyntaxTree()->IsShared());
  MkSyntaxInfoMgr::SetInstance(nullptr);
  cache.reset();
  parse.reset();  // under the sanitizers: no use of the ended cache, and no leak
}

}  // namespace
