// An XML text parsed from its first character to its last by the XML parse manager over the
// program's grammar: the set-up's controls and entities, documents read to their end, and
// malformed ones failing with the syntax fault where they stop being XML.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "dtd/MkAttListSet.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkNotationSet.h"
#include "foundation/document/MkRef.h"
#include "foundation/files/MkMemoryFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkNotationMgr.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseMgrXML.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkRecogModesXML.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/parser/LanguageParseSupport.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

// Takes the XML parse manager from set-up to the end of a text and judges it by the entity
// manager's final position, the fatal record and the shell's reports. Tests that look at set-up
// state, or leave a subset pending, use Make and call Start themselves if they need it. Whole
// texts go through Run, which sets up a parse for each. The stream test builds its own parse
// manager, because it has to supply the stream.
class XMLParse : public LanguageParse<MkParseMgrXML, MkParseMgr::kXML> {};

TEST_F(XMLParse, TheSetUpsControlsAreFoundUnderTheirTypes) {
  Make("<a/>");
  EXPECT_TRUE(vcast<MkDocSyntaxMgrXML>(parse->FindDocControl(MkParseControl::kDocSyntaxMgr)));
  EXPECT_TRUE(vcast<MkAttributeMgr>(parse->FindDocControl(MkParseControl::kAttributeMgr)));
  EXPECT_TRUE(vcast<MkNotationMgr>(parse->FindDocControl(MkParseControl::kNotationMgr)));
  EXPECT_EQ(parse->FindDocControl(MkParseControl::kEntityListMgr), parse->GetEntityListMgr());
  EXPECT_TRUE(vcast<MkCharReader>(parse->FindParseControl(MkParseControl::kCharReader)));
  EXPECT_TRUE(vcast<MkParseClassMgr>(parse->FindParseControl(MkParseControl::kParseClassMgr)));
  // Nothing has been read yet, so this is the mode in which the first character will be
  // recognised.
  EXPECT_EQ(parse->GetRecogModes()->CurrentMode(), MkRecogModesXML::kProlog);
  EXPECT_EQ(parse->GetStartProduction(), 1);
}

TEST_F(XMLParse, ThePredefinedEntitiesEnterTheFirstSetInTheirOrder) {
  Make("<a/>");
  MkEntityListMgr* entities = parse->GetEntityListMgr();
  ASSERT_TRUE(entities);
  // Make does not start the parse, so the five names must come from set-up and not from any
  // declaration in the text.
  for (const char* name : {"lt", "gt", "apos", "quot", "amp"}) {
    MkHandle handle{std::string_view(name)};
    EXPECT_TRUE(entities->FindEntity(&handle, MkEntity::kKindGeneral)) << name;
  }
}

TEST_F(XMLParse, WholeDocumentsAreReadToTheirEnd) {
  const std::string documents[] = {
      "<a>text</a>",
      "<?xml version=\"1.0\"?>\n<!-- note --><a x='1' y=\"2\">t<b/>&amp;<c>d</c></a>\n",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",  // read as a processing instruction
      "<?pi data?><a><![CDATA[<x>]]></a>  \r\n\t",
      "<r>\xc3\xa9t\xc3\xa9 <n-m.x>&#233;&#x41;</n-m.x></r>",
      // keyword sets: the standalone value, declared content and declared values
      "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!DOCTYPE a [\n<!ELEMENT a (b)*>\n<!ELEMENT b EMPTY>\n"
      "<!ATTLIST a id ID #IMPLIED refs IDREFS #IMPLIED n NMTOKENS #IMPLIED>\n]>\n<a id=\"i\" refs=\"i\"><b/></a>",
  };
  for (const std::string& text : documents) {
    EXPECT_TRUE(Run(text)) << text << " " << raised << " " << shell.Reports();
    // The position counts bytes, and the replacement text of references adds nothing to the final
    // value. The document with the accented letters has 40 bytes but 38 characters, and is
    // expected to end at 41.
    EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), static_cast<std::int32_t>(text.size()) + 1)
        << text << ": read to its end " << shell.Reports();
  }
}

TEST_F(XMLParse, TheInstanceBeginsWithItsContextAndTheDocumentTypeFlag) {
  Make("<a/>");
  // The context comes into being with the instance, so after set-up alone there is none. The
  // document type flag starts at 1 and is 0 once a document without a declaration has been read.
  EXPECT_EQ(parse->GetDocParseContext(), nullptr);
  EXPECT_EQ(parse->GetDocTypeFlag(), 1);
  Run("<a/>");
  ASSERT_TRUE(parse->GetDocParseContext());
  EXPECT_EQ(parse->GetDocParseContext()->GetParseMgr(), parse.get());
  EXPECT_EQ(parse->GetDocParseContext()->GetOpenElement(), nullptr) << "the document element was closed";
  EXPECT_EQ(parse->GetDocTypeFlag(), 0) << "no document type declaration";
}

TEST_F(XMLParse, AByteOrderMarkIsNoCharacterOfTheDocument) {
  const std::string text = "\xEF\xBB\xBF<a>t</a>";
  EXPECT_TRUE(Run(text)) << shell.Reports();
  // The mark's three bytes are taken off the count: 11 bytes in the string, 8 of them document, so
  // the position ends at 9.
  EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), static_cast<std::int32_t>(text.size()) - 3 + 1) << shell.Reports();
}

// A stream that tells a size of its own choosing and hands its bytes out in pieces.
class ToldSizeStream : public MemoryStream {
 public:
  // A piece of 0 sets no limit on a read; any positive value is the most bytes one call hands out.
  ToldSizeStream(std::string bytes, std::int64_t toldSize, std::int32_t piece)
      : MemoryStream(std::move(bytes)), m_toldSize(toldSize), m_piece(piece) {}
  std::int64_t GetSize() override { return m_toldSize; }
  // Follows the told size and not the real one, so it goes below zero once more has been read than
  // was told. With a told size of 0 it is -7 after 7 bytes, though more bytes may follow.
  std::int64_t BytesLeft() override { return m_toldSize - GetPosition(); }
  // A short read here does not mean the end: with pieces of 7, a request for 100 bytes brings at
  // most 7 while the rest still waits. A reader has to go on asking.
  std::int32_t ReadBytes(void* buffer, std::int32_t count) override {
    return MemoryStream::ReadBytes(buffer, m_piece > 0 ? std::min(count, m_piece) : count);
  }

 private:
  std::int64_t m_toldSize;
  std::int32_t m_piece;
};

TEST_F(XMLParse, TheMainEntityIsReadWholeWhateverSizeItsStreamTells) {
  // The body has 200007 bytes, so half its size is told as 100003 and twice its size as 400014.
  // The last case tells 2 to the power of 40, which the 32-bit count of ReadBytes cannot hold.
  const std::string body = "<a>" + std::string(200000, 't') + "</a>";
  const auto size = static_cast<std::int64_t>(body.size());
  const struct {
    const char* what;
    bool mark;
    // Where there is a mark, its 3 bytes are part of the told size, since the stream does hold
    // them.
    std::int64_t told;
    std::int32_t piece;
  } cases[] = {
      {"its size", false, size, 0},
      {"its size with a byte order mark", true, size + 3, 0},
      {"no size", false, 0, 0},
      {"half its size", false, size / 2, 0},
      {"twice its size", false, 2 * size, 0},
      {"its size, in pieces of 7 bytes", true, size + 3, 7},
      {"a size past what a read can ask", false, std::int64_t{1} << 40, 0},
  };
  for (const auto& c : cases) {
    auto file = MkMake<MkMultiFile, MkEnd::Delete>();
    file->SetFileSpec("main.xml");
    ToldSizeStream stream((c.mark ? "\xEF\xBB\xBF" : "") + body, c.told, c.piece);
    parse.reset();
    parse = MkMake<MkParseMgrXML>();
    // Set up by hand and not through Make, because the parse has to read from this stream with its
    // invented size.
    parse->SetUp(file.get(), &stream, MkParseMgr::kXML);
    bool complete = false;
    try {
      parse->Start();
      // Reached only if Start returns without throwing, so the flag tells a complete parse from a
      // failed one.
      complete = true;
    } catch (const vargumentError& e) {
      raised = e.Text();
    }
    EXPECT_TRUE(complete) << c.what << ": " << raised << shell.Reports();
    // The same position is expected in each case, 200008: neither the told size, nor the pieces,
    // nor the mark may show in it.
    EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), static_cast<std::int32_t>(size) + 1) << c.what;
    // The parse is a fixture member, while the file and the stream end with this pass of the loop.
    // Ending the parse here keeps it from outliving what it was set up with.
    parse.reset();
  }
}

TEST_F(XMLParse, MalformedDocumentsFailWithTheSyntaxFaultWhereTheyStop) {
  const struct {
    const char* text;
    const char* where;
    bool readToEnd;  // then the end is judged first: no document element yet
    std::int32_t number;
  } cases[] = {
      {"<a>t</a>\n<b", "Line : 2 Character : 2", false, 138},
      {"<!-- only a prolog -->\n", "Line : 1 Character : 23", true, MkParseError::kSyntaxFault},
      {"<a>\n  <b c></b></a>", "Line : 2 Character : 7", false, MkParseError::kSyntaxFault},
      {"<a>\n<!-- open", "Line : 2", false, MkParseError::kCommentUnterminated},
      // A declared document element is no element: a prolog alone, or one cut off in its
      // internal subset, must not open as an empty document.
      {"<!DOCTYPE a [<!ELEMENT a (#PCDATA)>]>", "Line : 1 Character : 38", true, MkParseError::kSyntaxFault},
      {"<!DOCTYPE a [<!ELEMENT a (#PCDATA)>\n<!ELEMENT b", "Line : 2 Character : 11", true, MkParseError::kSyntaxFault},
  };
  for (const auto& c : cases) {
    // The message must be announced before Run, since it is shown in the course of the parse. Only
    // the cases whose end is judged without a document element bring it up.
    if (c.readToEnd) script.ExpectMessage(MkParseMgrML::kNoContentText);
    EXPECT_FALSE(Run(c.text)) << c.text;
    MkSGMLErr* fatal = Fatal();
    ASSERT_TRUE(fatal) << c.text << " " << raised;
    EXPECT_EQ(fatal->GetNumber(), c.number) << c.text;
    const std::string report = shell.Reports();
    EXPECT_NE(report.find(c.where), std::string::npos) << c.text << "\n" << report;
  }
}

TEST_F(XMLParse, AReferenceResolvesThroughTheParsesEntityListMgr) {
  Make("<a/>");
  MkEntityMgr* stack = parse->GetEntityMgr();
  // The entity manager looks names up in the list manager it holds, so it must be the very one
  // that set-up filled with the predefined entities.
  ASSERT_EQ(stack->GetEntityListMgr(), parse->GetEntityListMgr());
  MkHandle name{std::string_view("quot")};
  ASSERT_EQ(stack->OpenReference(MkAdopt(new MkRef(&name, MkEntity::kKindGeneral, nullptr, 0)), 0, nullptr),
            MkEntityMgr::kOpened);
  // An opened reference becomes the source of the next character: the first one read is the
  // entity's replacement, the quotation mark, and not the start of the document.
  const MkEntityMgr::Read read = stack->ReadChar();
  EXPECT_EQ(read.status, MkEntityMgr::kChar);
  EXPECT_EQ(read.character, '"');
}

TEST_F(XMLParse, APendingExternalSubsetIsReadWhereItsProductionStands) {
  // No external identifier: the subset the test leaves pending is the one read.
  const std::string text = "<!DOCTYPE a>\n<a/>";
  const struct {
    const char* subset;
    bool readToEnd;
    const char* where;
  } cases[] = {
      {"<!ELEMENT a EMPTY>\n<!-- in the subset -->", true, nullptr},
      {"<!ELEMENT a EMPTY>\n<!ELEMENT", false, "Line : 2 Character : 10"},
  };
  for (const auto& c : cases) {
    Make(text);
    MkHandle subset{std::string_view(c.subset)};
    // Placed after Make, which creates the entity manager, and before Start, which reads the
    // subset where the declaration ends.
    parse->GetEntityMgr()->SetPendingSubset(MkAdopt(new MkMemoryFileRef(&subset, nullptr)), 9, 20, nullptr);
    if (c.readToEnd) script.ExpectMessage(MkParseMgrML::kNoContentText);
    try {
      parse->Start();
    } catch (const vargumentError& e) {
      raised = e.Text();
    }
    EXPECT_EQ(parse->GetEntityMgr()->GetPendingSubset().reference, nullptr) << c.subset;
    if (c.readToEnd) {
      // Both sources add to the position: 17 characters of text and 41 of subset give 59 at the
      // end.
      EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), static_cast<std::int32_t>(text.size() + std::string(c.subset).size()) + 1)
          << c.subset << " [" << raised << "] " << shell.Reports();
      continue;
    }
    ASSERT_TRUE(Fatal()) << c.subset;
    EXPECT_EQ(Fatal()->GetNumber(), MkParseError::kSyntaxFault);
    // The line and character are those within the subset. Its second line is cut off after 9
    // characters, so the fault stands at character 10; the second line of the main text has only
    // 4.
    EXPECT_NE(shell.Reports().find(c.where), std::string::npos) << shell.Reports();
  }
}

TEST_F(XMLParse, TheDefinitionsKeepTheSetsTheManagersFill) {
  Make("<a/>");
  auto* attributes = vcast<MkAttributeMgr>(parse->FindDocControl(MkParseControl::kAttributeMgr));
  auto* notations = vcast<MkNotationMgr>(parse->FindDocControl(MkParseControl::kNotationMgr));
  ASSERT_TRUE(attributes && notations && parse->GetDefinitions());
  // These asserts come before the comparison because two missing sets would compare as equal.
  ASSERT_TRUE(attributes->GetAttListSet());
  ASSERT_TRUE(notations->GetNotations());
  // The same object is required on both sides, not an equal one: what the managers enter during
  // the parse is then already in the definitions.
  EXPECT_EQ(parse->GetDefinitions()->GetAttListSet(), attributes->GetAttListSet());
  EXPECT_EQ(parse->GetDefinitions()->GetNotationSet(), notations->GetNotations());
}

}  // namespace
