// The escapes of text and values for each output code, and XML's names: what XML can hold is
// written so that it reads back as the same bytes (also the white space an XML reader would
// change: a carriage return in content, a tab or line end in an attribute value), and what it
// can not hold is refused.
#include "syntax/MkOutputEscapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/ports/MkOutputCodes.h"

namespace {

namespace Code = MkOutputCode;

TEST(MkOutputEscapes, EveryControlByteButTabAndLineEndsIsRefusedInXMLAndKeptElsewhere) {
  for (int byte = 0; byte < 0x20; ++byte) {
    const std::string text = std::string("a") + static_cast<char>(byte) + "b";
    const bool written = byte == '\t' || byte == '\n' || byte == '\r';
    for (std::int32_t code : {Code::kXML, Code::kXMLAlt}) {
      if (written) {
        EXPECT_EQ(MkOutputEscapes::ContentText(code, text), byte == '\r' ? "a&#13;b" : text) << byte;
        EXPECT_EQ(MkOutputEscapes::ValueText(code, text), "a&#" + std::to_string(byte) + ";b") << byte;
        EXPECT_EQ(MkOutputEscapes::UTF8Text(text), text) << byte;
        continue;
      }
      EXPECT_THROW(MkOutputEscapes::ContentText(code, text), MkOutputEscapes::Unwritable) << byte;
      EXPECT_THROW(MkOutputEscapes::ValueText(code, text), MkOutputEscapes::Unwritable) << byte;
      EXPECT_THROW(MkOutputEscapes::UTF8Text(text), MkOutputEscapes::Unwritable) << byte;
    }
    // SGML, HTML and the plain codes keep the byte.
    for (std::int32_t code : {Code::kSGML, Code::kSGMLAlt, Code::kHTML, Code::kText})
      EXPECT_EQ(MkOutputEscapes::ContentText(code, text), text) << code << " " << byte;
  }
}

TEST(MkOutputEscapes, ARefusalSaysWhatAndWhere) {
  try {
    MkOutputEscapes::ContentText(Code::kXML, "\x01");
    FAIL() << "written";
  } catch (const MkOutputEscapes::Unwritable& refused) {
    EXPECT_FALSE(refused.IsNamed());
    EXPECT_EQ(refused.Text(), "a control character (byte 1) that XML can not hold");
    const MkOutputEscapes::Unwritable named = refused.In("The element \"p\"");
    EXPECT_TRUE(named.IsNamed());
    EXPECT_EQ(named.Text(), "The element \"p\" holds a control character (byte 1) that XML can not hold: the XML is not written");
  }
  EXPECT_EQ(MkOutputEscapes::Unwritable::BadName("entity", "a b").Text(),
            "The entity name \"a b\" is no XML name: the XML is not written");
  EXPECT_EQ(MkOutputEscapes::Unwritable::BadName("value", "a b", true).Text(),
            "The value \"a b\" is no XML name token: the XML is not written");
}

TEST(MkOutputEscapes, XMLNamesAndNameTokens) {
  struct Case {
    const char* text;
    bool name;
    bool token;
  };
  const Case cases[] = {
      {"p", true, true},
      {"_a.b-c:d", true, true},
      {"caf\xC3\xA9", true, true},
      {"\xE4\xB8\xAD", true, true},  // a CJK ideograph
      {"1a", false, true},
      {"-a", false, true},
      {".", false, true},
      {"", false, false},
      {"a b", false, false},
      {"a=b", false, false},
      {"a&b", false, false},
      {"caf\xE9", false, false},    // no UTF-8
      {"a\xC2\xB7", true, true},    // middle dot, a name character
      {"\xC2\xB7", false, true},    // but not at the start
      {"a\xC3\x97", false, false},  // the multiplication sign is none
      {"a\x01", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MkOutputEscapes::IsXMLName(c.text), c.name) << c.text;
    EXPECT_EQ(MkOutputEscapes::IsXMLNameToken(c.text), c.token) << c.text;
  }
}

TEST(MkOutputEscapes, XMLCharactersAndPublicIdentifiers) {
  EXPECT_TRUE(MkOutputEscapes::IsXMLCharacters("file name.dtd\t\r\n\xC3\xA9"));
  EXPECT_TRUE(MkOutputEscapes::IsXMLCharacters(""));
  EXPECT_FALSE(MkOutputEscapes::IsXMLCharacters("a\x01"));
  EXPECT_FALSE(MkOutputEscapes::IsXMLCharacters("caf\xE9"));
  EXPECT_FALSE(MkOutputEscapes::IsXMLCharacters("\xEF\xBF\xBE"));
  EXPECT_TRUE(MkOutputEscapes::IsXMLPublicId("-//OASIS//DTD DocBook XML V4.5//EN"));
  EXPECT_TRUE(MkOutputEscapes::IsXMLPublicId("+//a'(b)+,./:=?;!*#@$_%\r\n"));
  EXPECT_FALSE(MkOutputEscapes::IsXMLPublicId("a\"b"));
  EXPECT_FALSE(MkOutputEscapes::IsXMLPublicId("a\tb"));
  EXPECT_FALSE(MkOutputEscapes::IsXMLPublicId("caf\xC3\xA9"));
}

TEST(MkOutputEscapes, XMLWritesTheWhiteSpaceItsReaderWouldChangeAsReferences) {
  const struct {
    bool value;
    std::int32_t code;
    const char* text;
    const char* written;
  } cases[] = {
      {false, MkOutputCode::kXML, "a\rb\tc\nd", "a&#13;b\tc\nd"},
      {true, MkOutputCode::kXML, "\tx\ny\rz ", "&#9;x&#10;y&#13;z "},
      {false, MkOutputCode::kHTML, "a\rb", "a\rb"},
      {false, MkOutputCode::kSGML, "a\rb", "a\rb"},
  };
  for (const auto& c : cases) {
    const std::string written =
        c.value ? MkOutputEscapes::ValueText(c.code, c.text) : MkOutputEscapes::ContentText(c.code, c.text);
    EXPECT_EQ(written, c.written) << c.code << " " << c.value;
  }
}

}  // namespace
