// Generated HTML through the application: one small document byte for byte in each of the three
// modes, with the export manager's map where it applies, and the mapped document read back by
// xmllint as HTML with the document's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/MkExportMgr.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/app/AppTestSupport.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"
#include "tests/foundation/files/MkProgramRunSupport.h"

namespace {

class HTMLOutputTest : public ::testing::Test {
 protected:
  HTMLOutputTest() {
    doc.m.model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    auto* container = new MkDataDZU(MkUnitKind::kDocumentRoot, doc.Book());
    MkDataDSU* book = doc.Sample();
    AppendTextItem(vcast<MkDataDSU>(book->ChildAt(2)), " say \"yes\" & 'no'");
    container->AddTopUnit(book);
    root.root = container;
  }
  // The document as HTML in the mode the document type's name gives.
  std::string HTML(const char* doctype) {
    doc.m.model->SetDoctypeName(MkMake<MkHandle>(doctype));
    return Generated(root.root, MkOutputCode::kHTML);
  }
  void Map(std::int32_t code, const char* key, const char* value) {
    MkExportMgr::Instance()->AddMapEntry(code, code, key, 0, value, 0);
  }

  StartedApp app;
  BookDocument doc;
  UnitTree root;
};

TEST_F(HTMLOutputTest, TheApplicationAnswersFromTheExportManager) {
  ASSERT_NE(MkExportMgr::Instance(), nullptr);
  EXPECT_EQ(&MkShellQueries::Installed(), static_cast<MkShellQueries*>(app.app));
}

TEST_F(HTMLOutputTest, EachModeByteForByte) {
  // Mapped, without a map: paragraphs for the elements with text, no attributes at all; an
  // element with text but no tag begins its line, so its text runs on from no other.
  EXPECT_EQ(HTML("BOOK"),
            "<HTML><HEAD><TITLE>Tom &amp; Jerry &lt;1&gt;</TITLE></HEAD><BODY>"
            "\r\n<P>Tom &amp; Jerry &lt;1&gt;</P>"
            "\r\n<P>a &lt; b &amp; c &gt; d<P>x</P> tail &amp; say \"yes\" &amp; 'no'</P>"
            "\r\n<P><P>n</P>after</P>"
            "\r\nif a&lt;b &amp;&amp; c"
            "</BODY></HTML>");

  Map(601, "title", "H1");
  Map(611, "para>em", "EM");
  Map(601, "em", "I");
  Map(601, "note", "...");
  Map(610, "para", "<!-- p -->");
  Map(601, "fig", "IMG");
  Map(602, "fig=alt", "ALT");
  Map(604, "&amp;", "&#38;");
  EXPECT_EQ(HTML("BOOK"),
            "<HTML><HEAD><TITLE>Tom &amp; Jerry &lt;1&gt;</TITLE></HEAD><BODY>"
            "\r\n<H1>Tom &amp; Jerry &lt;1&gt;</H1>"
            "\r\n<P><!-- p -->a &lt; b &amp; c &gt; d<EM>x</EM> tail &amp; say \"yes\" &amp; 'no'</P>"
            "\r\n<P><!-- p -->nafter</P>"
            "\r\n<IMG ALT = \"say &quot;hi&quot; &amp; &lt;go>\">"
            "\r\nif a&lt;b &amp;&amp; c"
            "</BODY></HTML>");

  // Simple structured: the built-in table knows none of these names, and a mapped name drops
  // its tags; the frame and the texts after start tags stay.
  EXPECT_EQ(HTML("ZZTML"),
            "<HTML><HEAD><TITLE>Tom &amp; Jerry &lt;1&gt;</TITLE></HEAD><BODY>"
            "\r\nTom &amp; Jerry &lt;1&gt;"
            "\r\n<!-- p -->a &lt; b &amp; c &gt; dx tail &amp; say \"yes\" &amp; 'no'"
            "\r\n<!-- p -->nafter"
            "\r\nif a&lt;b &amp;&amp; c"
            "</BODY></HTML>");

  // HTML-like: the document's own names and attributes, no frame, no map.
  EXPECT_EQ(HTML("HTML"),
            "\r\n<book>"
            "\r\n<title>Tom &amp; Jerry &lt;1&gt;</title>"
            "\r\n<para>a &lt; b &amp; c &gt; d<em>x</em> tail &amp; say \"yes\" &amp; 'no'</para>"
            "\r\n<para><note>n</note>after</para>"
            "\r\n<fig alt = \"say &quot;hi&quot; &amp; &lt;go>\">"
            "\r\n<code>if a&lt;b &amp;&amp; c</code></book>");
}

TEST_F(HTMLOutputTest, XmllintReadsTheMappedDocumentBackAsHTML) {
  Map(601, "title", "H1");
  Map(601, "em", "EM");
  Map(601, "note", "SPAN");
  Map(601, "code", "PRE");
  std::unique_ptr<MkHandle> doctype(MkShellQueries::Installed().HTMLDoctypeLine());
  std::string html = *doctype->GetText() + "\r\n" + HTML("BOOK");
  std::string path =
      (std::filesystem::temp_directory_path() / ("varek-html-" + std::to_string(::getpid()) + ".htm"))
          .string();
  std::ofstream(path, std::ios::binary) << html;
  struct Case {
    const char* xpath;
    const char* text;
  };
  const Case cases[] = {
      {"string(/html/head/title)", "Tom & Jerry <1>"},
      {"string(//h1)", "Tom & Jerry <1>"},
      // Nothing is added to the text around an element.
      {"string(//p[1])", "a < b & c > dx tail & say \"yes\" & 'no'"},
      {"string(//pre)", "if a<b && c"},
  };
  ProgramRun check = Xmllint({"--html", "--noout", path});
  if (!check.started) {
    std::filesystem::remove(path);
    GTEST_SKIP() << "xmllint is not installed";
  }
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.err, "") << html;
  for (const Case& c : cases) {
    ProgramRun run = Xmllint({"--html", "--xpath", c.xpath, path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(c.text) + "\n") << c.xpath;
  }
  std::filesystem::remove(path);
}

}  // namespace
