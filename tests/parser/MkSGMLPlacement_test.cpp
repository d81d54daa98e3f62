// Where an SGML start tag places its element: content of character data only, or one choice of
// text or an element, takes no element once it holds text; what stands before the new element
// must be complete; a tag the open element's model does not take, or refuses, closes it and goes
// on outwards.
#include <gtest/gtest.h>

#include <string>

#include "parser/MkContentErrors.h"
#include "tests/parser/SGMLParseSupport.h"

namespace {

class SGMLPlacement : public sgmltest::SGMLInstanceParse {};

struct PlacementCase {
  const char* what;
  const char* dtd;   // the declarations of the internal subset of a document of element R
  const char* body;  // the document instance
  const char* tree;  // the tree when the parse completes, else ""
  std::int32_t fatal;
  const char* message;  // of the fatal report
};

constexpr std::int32_t kNone = 0;
constexpr const char* kChoice =
    "<!ELEMENT r - O (e, a?)><!ELEMENT e - O (#PCDATA|a)><!ELEMENT a - - (#PCDATA)>";
constexpr const char* kChoiceOnly = "<!ELEMENT r - - (e)><!ELEMENT e - O (#PCDATA|a)><!ELEMENT a - - (#PCDATA)>";

const PlacementCase kCases[] = {
    // Text fills the one place of content that is a choice of text or an element.
    {"a choice without text takes the element", kChoice, "<r><e><a>x</a></e></r>", "R{E{'' A{'x'}}}", kNone, ""},
    {"a line end is no text", kChoice, "<r><e>\n<a>x</a></e></r>", "R{E{'' A{'x'}}}", kNone, ""},
    {"after text the choice closes", kChoice, "<r><e>text<a>x</a></r>", "R{E{'text'} A{'x'}}", kNone, ""},
    {"after text, with no place outside", kChoiceOnly, "<r><e>text<a>x</a></e></r>", "",
     MkContentError::kNoDocumentElement, "Element A cannot start here: R>E"},
    {"character data only closes for an element", "<!ELEMENT r - - (t, a)><!ELEMENT (t|a) - O (#PCDATA)>",
     "<r><t><a>x</r>", "R{T{''} A{'x'}}", kNone, ""},
    {"character data only takes an inclusion", "<!ELEMENT r - - (t)><!ELEMENT t - O (#PCDATA) +(a)><!ELEMENT a - - (#PCDATA)>",
     "<r><t>x<a>y</a>z</r>", "R{T{'x' A{'y'} 'z'}}", kNone, ""},
    // A sequence that opens with text places its elements by its order, text or none.
    {"a sequence opening with text", "<!ELEMENT r - - (f)><!ELEMENT f - - (#PCDATA, l, a*)><!ELEMENT (l|a) - - (#PCDATA)>",
     "<r><f>  <l>x</l> more <a>y</a></f></r>", "R{F{'  ' L{'x'} ' more ' A{'y'}}}", kNone, ""},
    // What stands before the new element must be complete.
    {"a required member skipped", "<!ELEMENT r - O (a, b, c)><!ELEMENT (a|b|c) - - (#PCDATA)>",
     "<r><a>1</a><c>3</c>", "", MkContentError::kIncompleteContent, "The content of the element is not complete R A C"},
    {"a new round of a sequence before the last is complete", "<!ELEMENT r - - (a, b)+><!ELEMENT (a|b) - - (#PCDATA)>",
     "<r><a>1</a><a>2</a><b>3</b></r>", "", MkContentError::kIncompleteContent, "The content of the element is not complete R A A"},
    {"a required first member missing", "<!ELEMENT r - O (s)><!ELEMENT s - O (t, p+)><!ELEMENT (t|p) - O (#PCDATA)>",
     "<r><s><p>x", "", MkContentError::kIncompleteContent, "The content of the element is not complete R>S P P"},
    {"the members of an and-group in any order", "<!ELEMENT r - - (h)><!ELEMENT h - - (t & b?)><!ELEMENT (t|b) - O (#PCDATA)>",
     "<r><h><b>x<t>y</h></r>", "R{H{B{'x'} T{'y'}}}", kNone, ""},
    {"ANY takes a first element and more", "<!ELEMENT r - - ANY><!ELEMENT b - - (#PCDATA)>",
     "<r><b>x</b>y<b>z</b></r>", "R{'' (B{'x'}) 'y' (B{'z'})}", kNone, ""},
    // A tag the open element cannot take closes it, complete, and is placed further out.
    {"placed after closing open elements", "<!ELEMENT r - - (s+, z)><!ELEMENT s - O (t+)><!ELEMENT (t|z) - O (#PCDATA)>",
     "<r><s><t>a<t>b<s><t>c<z>d</r>", "R{S{T{'a'} T{'b'}} S{T{'c'}} Z{'d'}}", kNone, ""},
    {"an element closed by omission is incomplete", "<!ELEMENT r - - (s, z)><!ELEMENT s - O (t, u)><!ELEMENT (t|u|z) - - (#PCDATA)>",
     "<r><s><t>x</t><z>z</z></r>", "", MkContentError::kIncompleteContent, "The content of the element is not complete R>S T Z"},
    {"a tag the open element's model refuses closes it", "<!ELEMENT r - - (s, c)><!ELEMENT s - O ((a, b) | c)>"
     "<!ELEMENT (a|b|c) - - (#PCDATA)>", "<r><s><a>1</a><b>2</b><c>3</c></r>", "R{S{(A{'1'} B{'2'})} C{'3'}}", kNone, ""},
    // A member of a choice that does not repeat, where another member already stands: the
    // model's search finds no place for it, there or further out, and the report names where
    // the tag stood.
    {"a choice already made", "<!ELEMENT r - - ((a|b), c?)><!ELEMENT (a|b|c) - - (#PCDATA)>",
     "<r><a>1</a><b>2</b></r>", "", MkContentError::kNoDocumentElement, "Element B cannot start here: R"},
    {"a choice already made, inside an element closed by omission",
     "<!ELEMENT r - - (s, c?)><!ELEMENT s - O ((a|b), d?)><!ELEMENT (a|b|c|d) - - (#PCDATA)>",
     "<r><s><a>1</a><b>2</b></r>", "", MkContentError::kNoDocumentElement, "Element B cannot start here: R>S"},
    // Where what holds the choice is not complete, that is the report.
    {"refused, what holds it incomplete", "<!ELEMENT r - - ((a|b), c)><!ELEMENT (a|b|c) - - (#PCDATA)>",
     "<r><a>1</a><b>2</b><c>3</c></r>", "", MkContentError::kIncompleteContent,
     "The content of the element is not complete R A B"},
    {"refused, with no place outside", "<!ELEMENT r - - ((a, b) | c)><!ELEMENT (a|b|c) - - (#PCDATA)>",
     "<r><a>1</a><b>2</b><c>3</c></r>", "", MkContentError::kNoDocumentElement, "Element C cannot start here: R"},
    {"placed after closing, a member skipped", "<!ELEMENT r - O (s, y, z)><!ELEMENT s - O (t)><!ELEMENT (t|y|z) - - (#PCDATA)>",
     "<r><s><t>x</t><z>z</z>", "", MkContentError::kIncompleteContent, "The content of the element is not complete R S Z"},
};

TEST_F(SGMLPlacement, StartTagsGoWhereTheModelAndTheTextBeforeThemLetThem) {
  for (const PlacementCase& c : kCases) {
    const bool completed = Run(std::string("<!DOCTYPE r [") + c.dtd + "]>\n" + c.body + "\n");
    EXPECT_EQ(FatalNumber(), c.fatal) << c.what << "\n" << shell.Reports();
    EXPECT_EQ(completed, c.fatal == kNone) << c.what;
    if (completed) { EXPECT_EQ(Tree(), c.tree) << c.what; }
    if (!completed) { EXPECT_EQ(FatalMessage(), c.message) << c.what << "\n" << shell.Reports(); }
  }
}

}  // namespace
