// Elements an SGML document closes without their end tags: by a start tag, by the end tag of an
// element around them, or by the end of the document. Each must be complete, and its
// declaration must let its end tag be omitted.
#include <gtest/gtest.h>

#include <string>

#include "parser/MkContentErrors.h"
#include "parser/MkDeclErrors.h"
#include "tests/parser/SGMLParseSupport.h"

namespace {

struct ImpliedEndCase {
  const char* what;
  const char* dtd;   // the declarations of the internal subset of a document of element R
  const char* body;  // the document instance, at the end of the document
  const char* tree;  // the tree when the parse completes, else ""
  std::int32_t fatal;
  const char* message;  // of the fatal report
};

constexpr std::int32_t kImpliedEndCompletes = 0;
constexpr std::int32_t kImpliedEndIncomplete = MkContentError::kIncompleteContent;
constexpr std::int32_t kImpliedEndTagMissing = MkDeclError::kMissingPart;

// T needs a heading before one or more paragraphs; every end tag may be omitted.
constexpr const char* kImpliedEndOmissible =
    "<!ELEMENT r - O (s)><!ELEMENT s - O (t)><!ELEMENT t - O (h, p+)><!ELEMENT (h|p) - O (#PCDATA)>";

const ImpliedEndCase kImpliedEndCases[] = {
    // The end of the document closes what is open.
    {"complete content closes at the end", kImpliedEndOmissible, "<r><s><t><h>x<p>y",
     "R{S{T{H{'x'} P{'y'}}}}", kImpliedEndCompletes, ""},
    {"incomplete content at the end", kImpliedEndOmissible, "<r><s><t><h>x", "", kImpliedEndIncomplete,
     "The content of the element is not complete R>S>T H End of document"},
    {"an element that holds nothing at the end", kImpliedEndOmissible, "<r><s><t>", "", kImpliedEndIncomplete,
     "The content of the element is not complete R>S>T Start of element T End of document"},
    {"an incomplete outer element at the end", "<!ELEMENT r - O (a, b)><!ELEMENT (a|b) - O (#PCDATA)>",
     "<r><a>1", "", kImpliedEndIncomplete, "The content of the element is not complete R A End of document"},
    {"a required end tag at the end", "<!ELEMENT r - O (p+)><!ELEMENT p - - (#PCDATA)>", "<r><p>x", "",
     kImpliedEndTagMissing, "end tag of R>P is missing here"},
    {"the document element's required end tag at the end", "<!ELEMENT r - - (p+)><!ELEMENT p - O (#PCDATA)>",
     "<r><p>x", "", kImpliedEndTagMissing, "end tag of R is missing here"},
    {"required end tags written", "<!ELEMENT r - - (p+)><!ELEMENT p - - (#PCDATA)>", "<r><p>x</p></r>",
     "R{P{'x'}}", kImpliedEndCompletes, ""},
    // A start tag closes only elements whose end tags may be omitted.
    {"a start tag closes an element whose end tag may be omitted",
     "<!ELEMENT r - - (p+)><!ELEMENT p - O (#PCDATA)>", "<r><p>x<p>y</r>", "R{P{'x'} P{'y'}}",
     kImpliedEndCompletes, ""},
    {"a start tag leaves an element whose end tag is required",
     "<!ELEMENT r - - (p+)><!ELEMENT p - - (#PCDATA)>", "<r><p>x<p>y</p></r>", "", kImpliedEndTagMissing,
     "end tag of R>P is missing here"},
    {"a start tag leaves an element further out whose end tag is required",
     "<!ELEMENT r - - (s, z)><!ELEMENT s - - (t)><!ELEMENT (t|z) - O (#PCDATA)>", "<r><s><t>x<z>y</r>", "",
     kImpliedEndTagMissing, "end tag of R>S is missing here"},
    // A tag is text only in the content it was read in, never in the element it would open.
    {"a start tag of CDATA content leaves an element whose end tag is required",
     "<!ELEMENT r - - (p+, s?)><!ELEMENT p - - (#PCDATA)><!ELEMENT s - - CDATA>", "<r><p>x<s>y</s></r>", "",
     kImpliedEndTagMissing, "end tag of R>P is missing here"},
    {"a start tag closes two elements whose end tags may be omitted",
     "<!ELEMENT r - - (s, z)><!ELEMENT s - O (t)><!ELEMENT (t|z) - O (#PCDATA)>", "<r><s><t>x<z>y</r>",
     "R{S{T{'x'}} Z{'y'}}", kImpliedEndCompletes, ""},
    {"a start tag with no place anywhere is reported as such",
     "<!ELEMENT r - - (p+)><!ELEMENT p - - (#PCDATA)><!ELEMENT q - - (#PCDATA)>", "<r><p>x<q>y</q></p></r>",
     "", MkContentError::kNoDocumentElement, "Element Q cannot start here: R>P"},
    // An end tag closes the elements inside its own only where their end tags may be omitted.
    {"an end tag closes elements inside whose end tags may be omitted",
     "<!ELEMENT r - - (s)><!ELEMENT s - O (t)><!ELEMENT t - O (#PCDATA)>", "<r><s><t>x</r>", "R{S{T{'x'}}}",
     kImpliedEndCompletes, ""},
    {"an end tag closes an incomplete element inside",
     "<!ELEMENT r - - (s)><!ELEMENT s - O (t)><!ELEMENT t - O (p+)>"
     "<!ELEMENT p - O (#PCDATA)>",
     "<r><s><t></r>", "", kImpliedEndIncomplete,
     "The content of the element is not complete R>S>T Start of element T R"},
    {"an end tag leaves an element inside whose end tag is required",
     "<!ELEMENT r - - (s)><!ELEMENT s - - (t)><!ELEMENT t - O (#PCDATA)>", "<r><s><t>x</r>", "",
     kImpliedEndTagMissing, "end tag of R>S is missing here"},
    {"an end tag leaves the open element whose end tag is required",
     "<!ELEMENT r - - (s)><!ELEMENT s - O (t)><!ELEMENT t - - (#PCDATA)>", "<r><s><t>x</s></r>", "",
     kImpliedEndTagMissing, "end tag of R>S>T is missing here"},
    {"an end tag of an element that is not open matches none",
     "<!ELEMENT r - - (s)><!ELEMENT s - - (t)><!ELEMENT (t|q) - - (#PCDATA)>", "<r><s><t>x</q></t></s></r>",
     "", MkContentError::kEndTagUnmatched, "The end tag matches no open element Q"},
};

class SGMLImpliedEnds : public sgmltest::SGMLInstanceParse {};

TEST_F(SGMLImpliedEnds, ElementsClosedWithoutTheirEndTagsAreCompleteAndMayOmitThem) {
  for (const ImpliedEndCase& c : kImpliedEndCases) {
    const bool completed = Run(std::string("<!DOCTYPE r [") + c.dtd + "]>\n" + c.body);
    EXPECT_EQ(FatalNumber(), c.fatal) << c.what << "\n" << shell.Reports();
    EXPECT_EQ(completed, c.fatal == kImpliedEndCompletes) << c.what;
    if (completed) { EXPECT_EQ(Tree(), c.tree) << c.what; }
    if (!completed) { EXPECT_EQ(FatalMessage(), c.message) << c.what << "\n" << shell.Reports(); }
  }
}

TEST_F(SGMLImpliedEnds, TheEndOfTheDocumentIsReportedAtTheEnd) {
  EXPECT_FALSE(Run("<!DOCTYPE r [<!ELEMENT r - O (p+)><!ELEMENT p - - (#PCDATA)>]>\n<r><p>x\nmore"));
  EXPECT_EQ(FatalNumber(), kImpliedEndTagMissing) << shell.Reports();
  EXPECT_NE(shell.Reports().find("Line : 3 Character : 5"), std::string::npos) << shell.Reports();
}

}  // namespace
