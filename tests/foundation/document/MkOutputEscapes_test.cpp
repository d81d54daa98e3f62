// The white space an XML reader would change: a carriage return in content reads as a line
// end, and a tab or line end in an attribute value as a space, so the XML output writes them
// as character references; HTML and SGML output keep them as they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/document/MkOutputCodes.h"
#include "foundation/document/MkOutputEscapes.h"

namespace {

TEST(OutputEscapes, XMLWritesTheWhiteSpaceItsReaderWouldChangeAsReferences) {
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
