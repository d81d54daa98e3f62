// The clauses' shortcuts (plain tags read in one pass, groups that surely fail passed whole) give
// the parse exactly what the clauses give: each document is read both ways, and the trees, the
// errors and their places must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "parser/MkClause.h"
#include "foundation/base/MkIList.h"
#include "parser/MkSGMLErr.h"
#include "tests/parser/SGMLParseSupport.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

// A parse's outcome as a text: completed or not, the tree, each error with its place.
std::string OutcomeText(bool completed, const std::string& tree, MkIList* log) {
  std::string out = completed ? "complete " + tree : "failed";
  for (std::int32_t i = 1; log && i <= log->Count(); ++i) {
    auto* error = vcast<MkSGMLErr>(log->ObjectAt(i));
    if (!error) continue;
    const std::string* report = error->GetReport() ? error->GetReport()->GetText() : nullptr;
    out += "\n" + std::to_string(error->GetNumber()) + "/" + std::to_string(error->GetSeverity()) + " at " +
           std::to_string(error->GetPosition()) + " line " + std::to_string(error->GetLine()) + ": " +
           (report ? *report : std::string());
  }
  return out;
}

// Reads the text both ways: `run` parses it, `tree` dumps what a complete parse built, `log` is
// where the parse leaves its errors.
template <class Run, class Tree>
void ExpectSameBothWays(const std::string& text, Run run, Tree tree, MkOwner<MkIList, MkEnd::WithObjects>& log) {
  std::string outcomes[2];
  for (const bool shortcuts : {false, true}) {
    MkClause::SetShortcuts(shortcuts);
    const bool completed = run(text);
    MkClause::SetShortcuts(true);
    outcomes[shortcuts ? 1 : 0] = OutcomeText(completed, completed ? tree() : std::string(), log.get());
    log.reset();
  }
  EXPECT_EQ(outcomes[1], outcomes[0]) << "document: " << text;
}

// A parse fixture whose documents are read both ways.
template <class Parse>
class BothWays : public Parse {
 protected:
  ~BothWays() override { MkClause::SetShortcuts(true); }
  void ExpectSameBothWays(const std::string& text) {
    ::ExpectSameBothWays(
        text, [this](const std::string& t) { return this->Run(t); }, [this] { return this->Tree(); },
        this->shell.log);
  }
};

using ShortcutsTest = BothWays<xmltest::XMLParseTest>;
using SGMLShortcutsTest = BothWays<sgmltest::SGMLInstanceParse>;

TEST_F(ShortcutsTest, DocumentsReadTheSameWithAndWithoutShortcuts) {
  const char* documents[] = {
      "<a>text</a>\n",
      "<?xml version=\"1.0\"?>\n<book title=\"T\">\n<p n=\"1\" class='x y'>one <em>two</em> three<br/></p>\n</book>\n",
      // Separators around "=", before the close, several in a row, and none before "/>".
      "<a x = \"1\"  y='2' ><b z=\"\"/><c  /><d w=''\t/></a>\n",
      "<a x=\"1\"\n y=\"2\"\n>t</a >\n</a>",
      "<r><x>a</x ><x/></r>",
      // Tags over several lines, with tabs and with carriage returns; the errors' lines follow.
      "<a\n x=\"1\"\n\ty=\"2\"\n>\n<b\t/>\n<c></a>\n",
      "<a\r\n x=\"1\"\r\n>\r\n<b\r/>\r\n<c></a>\r\n",
      // Values with characters a plain tag leaves to the clauses: references, markup, quotes.
      "<r a=\"x &amp; y\" b=\"&#65;\" c=\"it's\" d='say \"hi\"' e=\"1>0\" f=\"50%\"/>",
      "<r a=\"x<y\"/>",
      "<r a=\"line\nnext\" b=\"tab\tin\"/>",
      // Attributes without a separator between them, a name twice, a value without quotes.
      "<r a=\"1\"b=\"2\"/>",
      "<r a=\"1\" a=\"2\"/>",
      "<r a=1/>",
      "<r a/>",
      // Tags that do not nest, a second document element, text outside.
      "<a><b></a></b>",
      "<a></b>",
      "<a/><b/>",
      "x<a/>y",
      "<a>",
      "<a x=\"1\">",
      "<a x=\"1\"/>",
      "<a></a>",
      "<a/>",
      // Names of other characters than ASCII letters, and names with every ASCII name character.
      "<r><\xC3\xA9l \xC3\xA0=\"1\"/><x.y-z_1:w q:r=\"v\"/></r>",
      "<r><1a/></r>",
      "<r><-a/></r>",
      // Tags that come from an entity, and an entity that ends inside a tag.
      "<!DOCTYPE d [<!ENTITY e \"<b x='1'>t</b><c/>\">]><d>&e;</d>\n",
      "<!DOCTYPE d [<!ENTITY e \"<b x='1'\">]><d>&e;></d>\n",
      // A document type: declared defaults, an undeclared attribute and element, content errors.
      "<!DOCTYPE d [<!ELEMENT d (p*)><!ELEMENT p (#PCDATA)><!ATTLIST p n CDATA #IMPLIED k (a|b) \"a\">]>"
      "<d><p n=\"1\">x</p><p k=\"b\"/><p k=\"c\"/></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (p)><!ELEMENT p EMPTY><!ATTLIST p id ID #REQUIRED>]><d><p/></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (p)><!ELEMENT p EMPTY>]><d><q/></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (p)><!ELEMENT p EMPTY>]><d><p>x</p></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (p,p)><!ELEMENT p EMPTY>]><d><p/></d>\n",
      // Declarations among comments, processing instructions, parameter entities and marked
      // sections, some of them broken.
      "<!DOCTYPE d [<!ENTITY % p \"<!ELEMENT d (#PCDATA|e)*>\"> %p; <![INCLUDE[<!ATTLIST d a CDATA #IMPLIED>]]>"
      "<![IGNORE[<!ELEMENT x ANY>]]><!-- c --><?pi x?><!ELEMENT e EMPTY>]><d a=\"1\">t<e/></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (#PCDATA)><!ATTLIST d a (x|y) #IMPLIED><!ENTITY e SYSTEM>]><d/>\n",
      "<!DOCTYPE d [<!ELEMENT d (a|b)+><!ELEMENT a EMPTY><!ELEMENT b EMPTY><!NOTATION n SYSTEM \"n\">]>"
      "<d><a/><b/><a/></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (a|b)+><!ELEMENT a EMPTY><!ELEMENT b EMPTY>]><d></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (#PCDATA)> <!-- unclosed ]><d/>\n",
      // References of every kind in content, good and broken, and declared entities.
      "<a>&amp;&lt;&gt;&quot;&apos; &#65;&#x41;&#X41;&#x4a;&#0;</a>\n",
      "<a>&#1114112;</a>\n",
      "<a>&#xD800;</a>\n",
      "<a>&#12a;&#;&#x;&;& amp;&a b;</a>\n",
      "<a>&undefined; &averyveryverylongentityname;</a>\n",
      "<!DOCTYPE a [<!ENTITY e \"<b>t</b>&#65;\"><!ENTITY f \"&e;&e;\"><!ENTITY g SYSTEM \"missing.xml\">]>"
      "<a>&e;&f; &g;</a>\n",
      "<!DOCTYPE a [<!ENTITY r \"&r;\">]><a>&r;</a>\n",
      // Comments, processing instructions, CDATA sections and references between tags.
      "<a><!-- c --><b/><?pi x?><![CDATA[<c>]]>&amp;&#x41;<d e=\"f\"/></a>\n",
      // Text: outside the document element, where the content takes none, with "]]>", a lone "]",
      // a character the syntax refuses, a carriage return, UTF-8, at the end of an entity.
      "stray<a>x</a>tail<b/>",
      " \n<a/>\n ",
      "<!DOCTYPE d [<!ELEMENT d (p)><!ELEMENT p EMPTY>]><d> \n<p/>\n</d>\n",
      "<!DOCTYPE d [<!ELEMENT d (p)><!ELEMENT p EMPTY>]><d>stray<p/></d>\n",
      "<!DOCTYPE d [<!ELEMENT d (p)><!ELEMENT p EMPTY>]><d><p>in empty</p></d>\n",
      "<a>x]]>y<b/>z]</a>",
      "<a>a]b<c/>]]<d/></a>",
      "<a>x\x01y<b/>\x02</a>",
      "<a>x\ry<b/>\r</a>",
      "<a>caf\xC3\xA9<b/>\xE2\x80\x94 ok</a>",
      "<!DOCTYPE a [<!ENTITY e \"ab\"><!ENTITY f \"c<b/>d\">]><a>&e;<b/>cd&e;&f;x&f;</a>",
      // A tag cut off, and a broken tag at the end.
      "<a><b x=\"1\"",
      "<a><b x=\"1\" </a>",
      "<a><b x=\"1\" y></b></a>",
      "<a></a b=\"1\">",
  };
  for (const char* document : documents) ExpectSameBothWays(document);
  // Text longer than the runs the entity's text is read in.
  ExpectSameBothWays("<a>" + std::string(70000, 'x') + "<b/>" + std::string(70000, 'y') + "&amp;</a>");
}

TEST_F(ShortcutsTest, GeneratedTagSoupsReadTheSameBothWays) {
  // Pieces of tags, text and markup put together at random: most documents are broken
  // somewhere, which moves the errors and the furthest point about.
  const char* pieces[] = {"<a>", "</a>", "<b x=\"1\">", "</b>", "<c/>", "<c y='v w' z=\"\"/>", "text", " ",
                          "\n", "\t", "\r\n", "&amp;", "&#65;", "&#x41;", "&lt;", "&e;", "&#0;", "&#12a;", "&", "<f\tg=\"h\"\n>", "</f\n>", "<!-- c -->", "<d  e = \"f\" >", "</d >", "<e\n/>", "<",
                          ">", "\"", "=", "/", "<a x=\"1\"", "</", "<![CDATA[x]]>", "<?p?>", "]]>", "]", "x\xC3\xA9"};
  std::mt19937 random(20261217);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(1, 24);
  for (int round = 0; round < 400; ++round) {
    std::string text = "<r>";
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    if (round % 2 == 0) text += "</r>\n";
    ExpectSameBothWays(text);
  }
}

TEST_F(SGMLShortcutsTest, SGMLDocumentsReadTheSameWithAndWithoutShortcuts) {
  const char* documents[] = {
      // Omitted tags, exceptions, declared content, marked sections, short references.
      "<!DOCTYPE d [<!ELEMENT d - - (p+)><!ELEMENT p - O (#PCDATA|em)*><!ELEMENT em - - (#PCDATA)>]>"
      "<d><p>one<p>two <em>x</em></d>",
      "<!DOCTYPE d [<!ELEMENT d - - (a|b)* +(c)><!ELEMENT (a|b|c) - O EMPTY><!ATTLIST a n NUMBER #IMPLIED>]>"
      "<d><a n=1><c><b></d>",
      "<!DOCTYPE d [<!ELEMENT d - - (x) -(y)><!ELEMENT x - - (y?)><!ELEMENT y - O EMPTY>]><d><x><y></x></d>",
      "<!DOCTYPE d [<!ENTITY % s \"INCLUDE\"><![%s;[<!ELEMENT d - - CDATA>]]>]><d>a <b> c</d>",
      "<!DOCTYPE d [<!ELEMENT d - - (#PCDATA)><!SHORTREF m \"&#TAB;\" t><!ENTITY t \"T\"><!USEMAP m d>]>"
      "<d>a\tb</d>",
      "<!DOCTYPE d [<!ELEMENT d - - (#PCDATA)>]><d>a</e>",
      "<!DOCTYPE d [<!ELEMENT d - - (p)><!ELEMENT p - - EMPTY>]><d><p></p><p></p></d>",
  };
  for (const char* document : documents) ExpectSameBothWays(document);
}

}  // namespace
