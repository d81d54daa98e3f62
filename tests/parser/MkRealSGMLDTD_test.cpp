// HTML 4.01 documents against the installed HTML 4.01 Strict DTD, the HTML SGML declaration in
// front: the tree the DTD implies for omitted P and LI end tags, names folded, SCRIPT and STYLE
// content as text and inclusions as included units. Skipped without the test material.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dtd/MkEddData.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkUnitKinds.h"
#include "tests/parser/SGMLParseSupport.h"
#include "tests/parser/TestMaterialSupport.h"

namespace {

namespace fs = std::filesystem;

// Element names with their children, texts quoted, included units marked "+"; no attributes
// (HTML gives every element a dozen).
std::string NamesOf(MkDataDSU* unit) {
  // A missing unit shows as "-", so a parse that built no tree cannot match an expected one.
  if (!unit) return "-";
  if (auto* item = vcast<MkDataItem>(unit)) {
    // Items are leaves. One that is not text shows as "#", as the expected trees have it inside
    // BASE, INPUT and TOC.
    if (unit->GetKind() != MkUnitKind::kTextItem) return "#";
    auto* data = vcast<MkDataText>(item->GetData());
    auto text = data ? data->GetString() : nullptr;
    return "'" + (text ? *text : std::string()) + "'";
  }
  MkEddData* definition = unit->GetDefinition();
  // A unit without a named definition gets no name or braces of its own: its children's text is
  // handed up as if they stood directly in the parent.
  const bool named = definition && definition->IsNamed();
  std::string out = unit->GetKind() == MkUnitKind::kIncludedElement ? "+" : "";
  out += named ? xmltest::TextOf(definition->GetName()) : std::string();
  std::string inside;
  for (std::int32_t i = 1; i <= unit->ChildCount(); ++i) {
    const std::string child = NamesOf(vcast<MkDataDSU>(unit->ChildAt(i)));
    // Empty texts are dropped, so an element that holds nothing else prints as its bare name and
    // no stray space is left in the list.
    if (child == "''") continue;
    inside += (inside.empty() ? "" : " ") + child;
  }
  if (!named) return inside;
  return inside.empty() ? out : out + "{" + inside + "}";
}

class RealSGMLDTD : public sgmltest::SGMLInstanceParse {
 protected:
  RealSGMLDTD() {
    folder = (fs::temp_directory_path() / ("varek-realsgml-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
  }
  ~RealSGMLDTD() override {
    // The parse ends before the catalog it was run with, and the global pointer is cleared before
    // the catalog is destroyed.
    parse.reset();
    MkPubCatMgr::SetGlobal(nullptr);
    catalog.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // The default suits the HTML test: the Strict DTD with its three entity sets. Another DTD needs
  // its own full list, since the file is written from these entries.
  void UseCatalog(const std::vector<testmaterial::PublicFile>& entries = {
                      testmaterial::kHTML401Strict, testmaterial::kHTMLLatin1, testmaterial::kHTMLSymbols,
                      testmaterial::kHTMLSpecial}) {
    const std::string path = folder + "/catalog";
    testmaterial::WriteCatalog(path, entries);
    catalog = std::make_unique<MkPubCatMgr>();
    catalog->Init();
    catalog->OpenCatalogAt(path);
    MkPubCatMgr::SetGlobal(catalog.get());
  }
  std::string Names() {
    MkDataDSU* root = document ? document->GetRootUnit() : nullptr;
    // The text starts at the root unit's first child, so the root unit itself does not appear.
    // Without a document or a root the result is "-".
    return NamesOf(root ? vcast<MkDataDSU>(root->FirstChild()) : nullptr);
  }
  std::string folder;
  std::unique_ptr<MkPubCatMgr> catalog;
};

TEST_F(RealSGMLDTD, HTMLDocumentsGetTheTreeTheDTDImplies) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  UseCatalog();
  std::ifstream in(testmaterial::PathOf(testmaterial::kHTML401Declaration), std::ios::binary);
  const std::string declaration{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Without this stop an unreadable declaration would go unnoticed, and the documents would be
  // parsed with none in front.
  ASSERT_FALSE(declaration.empty());
  // An SGML declaration has to come before the document type declaration. The DOCTYPE gives no
  // system identifier, so the DTD can be found only by its public one.
  const std::string head =
      declaration + "<!DOCTYPE HTML PUBLIC \"" + testmaterial::kHTML401Strict.publicId + "\">\n";
  // Instances mix the case of their tags, while the expected names are all upper case. In the
  // first, P cannot hold P, so the second "<p>" ends the first paragraph: "<p>one<p>two" gives
  // P{'one'} P{'two'}. In the third, STYLE and INS carry "+" because the DTD admits them by
  // inclusion on HEAD and BODY, while SCRIPT is in BODY's own model and has none.
  const struct {
    const char* instance;
    const char* names;
  } cases[] = {
      {"<html><head><title>T</title></head><body><p>one<p>two</body></html>",
       "HTML{HEAD{TITLE{'T'}} BODY{P{'one'} P{'two'}}}"},
      {"<HTML><Head><TITLE>T</title></HEAD><Body><ul><li>a<li>b</ul></BODY></html>",
       "HTML{HEAD{TITLE{'T'}} BODY{UL{LI{'a'} LI{'b'}}}}"},
      {"<html><head><title>T</title><style type=\"text/css\">p > b {}</style></head>"
       "<body><script type=\"text/javascript\">if (a < b) w(\"<p>x</p>\");</script><p>a<ins>b</ins></body></html>",
       "HTML{HEAD{TITLE{'T'} +STYLE{'p > b {}'}} BODY{SCRIPT{'if (a < b) w(\"<p>x</p>\");'} P{'a' +INS{'b'}}}}"},
      // The members of HEAD's and-group in either order; FIELDSET's text comes first by its model.
      {"<html><head><base href=\"x\"><title>T</title></head><body><form action=\"x\"><fieldset>\n"
       "  <legend>Who</legend>\n  <p>Name <input name=a>\n</fieldset></form></body></html>",
       "HTML{HEAD{BASE{#} TITLE{'T'}} BODY{FORM{FIELDSET{'\n  ' LEGEND{'Who'} '\n  ' P{'Name ' INPUT{#}}}}}}"},
      {"<html><head><title>T</title></head><body><table><tbody><tr><td>a<td>b<tr><td>c</tbody></table>"
       "<dl><dt>t<dd>d <b>x</b> y<dt>u</dl><form action=\"x\"><p><select name=s><option>a<option>b</select></form>"
       "</body></html>",
       "HTML{HEAD{TITLE{'T'}} BODY{TABLE{TBODY{TR{TD{'a'} TD{'b'}} TR{TD{'c'}}}} DL{DT{'t'} DD{'d ' B{'x'} ' y'} DT{'u'}} "
       "FORM{P{SELECT{OPTION{'a'} OPTION{'b'}}}}}}"},
  };
  for (const auto& c : cases) {
    // A failed expectation does not stop the loop, so each instance is still tried and is named in
    // its message.
    EXPECT_TRUE(RunFile(folder + "/page.sgml", head + c.instance + "\n"))
        << c.instance << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Names(), c.names) << c.instance;
    // With the HTML declaration in front the names of the DTD are within the name length.
    EXPECT_EQ(Errors(), "") << c.instance << "\n" << shell.Reports();
  }
}

TEST_F(RealSGMLDTD, ALinuxDocArticleGetsTheTreeTheDTDImplies) {
  VAREK_SKIP_WITHOUT_TEST_MATERIAL();
  // LinuxDoc has a skip of its own, apart from the one for the test material as a whole.
  VAREK_SKIP_WITHOUT_LINUXDOC();
  using namespace testmaterial;
  // This replaces the default list: the article needs the LinuxDoc DTD and the ISO entity sets,
  // not the HTML files.
  UseCatalog({kLinuxDoc96, kISODiacriticalSGML, kISOGreek3SGML, kISOLatin1SGML, kISONumericSGML, kISOPublishingSGML});
  // Start tags written, end tags left out where the DTD lets them be.
  const std::string text = std::string("<!DOCTYPE LINUXDOC PUBLIC \"") + kLinuxDoc96.publicId + "\">\n" +
                           "<linuxdoc><article><titlepag><title>Q<author><name>Me<date>v1<abstract>A.</abstract>"
                           "</titlepag><toc><sect><heading>S<p>a <em>b</em><itemize><item>i<p>j<item>k</itemize>"
                           "<descrip><tag>t</tag><p>d</descrip><sect1><heading>T<p>e</article></linuxdoc>\n";
  // The check stops the test here, since comparing the tree of a failed parse would only add
  // noise.
  ASSERT_TRUE(RunFile(folder + "/doc.sgml", text)) << shell.Reports() << raised;
  // The tree shows where omitted end tags are supplied. In "<item>i<p>j<item>k" the second ITEM
  // ends both the open P and the first ITEM, giving ITEM{'i' P{'j'}} ITEM{'k'}. "<sect1>" ends the
  // paragraph that holds the lists and becomes its sibling within SECT, and "</article>" closes P,
  // SECT1 and SECT together.
  EXPECT_EQ(Names(),
            "LINUXDOC{ARTICLE{TITLEPAG{TITLE{'Q'} AUTHOR{NAME{'Me'}} DATE{'v1'} ABSTRACT{'A.'}} TOC{#} SECT{HEADING{'S'} "
            "P{'a ' EM{'b'} ITEMIZE{ITEM{'i' P{'j'}} ITEM{'k'}} DESCRIP{TAG{'t'} P{'d'}}} SECT1{HEADING{'T'} P{'e'}}}}}");
  // Only a fatal error fails this test. No SGML declaration stands in front of this document, and
  // lesser errors are not compared as they are for HTML.
  EXPECT_EQ(FatalNumber(), 0) << shell.Reports();
}

}  // namespace
