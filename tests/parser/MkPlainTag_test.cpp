// Plain tags read in one pass give the parse exactly what their clauses give: each document is
// read both ways, and the trees, the errors and their places must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "parser/MkPlainTag.h"
#include "parser/MkSGMLErr.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

class PlainTagTest : public xmltest::XMLParseTest {
 protected:
  ~PlainTagTest() override { MkPlainTag::SetEnabled(true); }

  // The outcome of a parse as a text: completed or not, the tree, each error with its place.
  std::string Outcome(const std::string& text, bool plain) {
    MkPlainTag::SetEnabled(plain);
    const bool completed = Run(text);
    MkPlainTag::SetEnabled(true);
    std::string out = completed ? "complete " + Tree() : "failed";
    for (std::int32_t i = 1; shell.log && i <= shell.log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(shell.log->ObjectAt(i));
      if (!error) continue;
      const std::string* report = error->GetReport() ? error->GetReport()->GetText() : nullptr;
      out += "\n" + std::to_string(error->GetNumber()) + "/" + std::to_string(error->GetSeverity()) + " at " +
             std::to_string(error->GetPosition()) + " line " + std::to_string(error->GetLine()) + ": " +
             (report ? *report : std::string());
    }
    shell.log.reset();
    return out;
  }

  void ExpectSameBothWays(const std::string& text) {
    const std::string clauses = Outcome(text, false);
    const std::string plain = Outcome(text, true);
    EXPECT_EQ(plain, clauses) << "document: " << text;
  }
};

TEST_F(PlainTagTest, DocumentsReadTheSameWithAndWithoutPlainTags) {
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
      // Comments, processing instructions, CDATA sections and references between tags.
      "<a><!-- c --><b/><?pi x?><![CDATA[<c>]]>&amp;&#x41;<d e=\"f\"/></a>\n",
      // A tag cut off, and a broken tag at the end.
      "<a><b x=\"1\"",
      "<a><b x=\"1\" </a>",
      "<a><b x=\"1\" y></b></a>",
      "<a></a b=\"1\">",
  };
  for (const char* document : documents) ExpectSameBothWays(document);
}

TEST_F(PlainTagTest, GeneratedTagSoupsReadTheSameBothWays) {
  // Pieces of tags, text and markup put together at random: most documents are broken
  // somewhere, which moves the errors and the furthest point about.
  const char* pieces[] = {"<a>", "</a>", "<b x=\"1\">", "</b>", "<c/>", "<c y='v w' z=\"\"/>", "text", " ",
                          "\n", "\t", "\r\n", "&amp;", "&#65;", "<f\tg=\"h\"\n>", "</f\n>", "<!-- c -->", "<d  e = \"f\" >", "</d >", "<e\n/>", "<",
                          ">", "\"", "=", "/", "<a x=\"1\"", "</", "<![CDATA[x]]>", "<?p?>"};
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

}  // namespace
