// XML links: an element with an XML-LINK attribute becomes the source of a link entity in the
// document's entities, also where another link has its title, and its XML-LINK definition
// becomes #FIXED with the first value given; an element whose tag leaves a declared XML-LINK out
// links nowhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dtd/MkAttList.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkLinkEntity.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

class XMLLinks : public xmltest::XMLParseTest {
 protected:
  // The link entities of the document's current set, each as "element:title>href".
  std::vector<std::string> Links() {
    std::vector<std::string> links;
    MkEddInfo* model = document->GetDTDModel();
    MkDocEntSet* sets = model ? model->GetDocEntSet() : nullptr;
    MkEntitySet* set = sets ? sets->SetAt(1) : nullptr;
    for (std::int32_t i = 1; set && set->EntityAt(MkEntity::kTypeLink, i); ++i) {
      auto* link = vcast<MkLinkEntity>(set->EntityAt(MkEntity::kTypeLink, i));
      if (!link) {
        links.push_back("?");
        continue;
      }
      MkDataDSU* unit = link->GetUnit();
      MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
      links.push_back((definition ? xmltest::TextOf(definition->GetName()) : std::string("-")) + ":" +
                      xmltest::TextOf(link->GetDeclName()) + ">" + xmltest::TextOf(link->GetText()));
    }
    return links;
  }
  MkAttDefinition* Definition(const char* element, const char* attribute) {
    MkHandle elementName{std::string_view(element)};
    MkHandle attributeName{std::string_view(attribute)};
    MkEddInfo* model = document->GetDTDModel();
    MkElement* found = model ? model->ElementByName(&elementName) : nullptr;
    MkAttListSet* set = model ? model->GetAttListSet() : nullptr;
    MkAttList* list = found && set ? set->ListForElement(found) : nullptr;
    return list ? list->AttributeByName(&attributeName) : nullptr;
  }
};

TEST_F(XMLLinks, EachElementWithAnXMLLinkAttributeAddsOneLinkEntity) {
  const struct {
    const char* text;
    std::vector<std::string> links;
  } cases[] = {
      {"<doc><a k='v'>x</a></doc>", {}},
      {"<doc><a XML-LINK='simple' HREF='t.xml' TITLE='Tee'>x</a></doc>", {"a:Tee>t.xml"}},
      // Without a title the link is named by its target.
      {"<doc><a XML-LINK='simple' HREF='t.xml'/><b XML-LINK='simple' HREF='u.xml' TITLE='U'/></doc>",
       {"a:t.xml>t.xml", "b:U>u.xml"}},
      // Links that share a title, or a target and no title, are each kept with their target.
      {"<doc><a XML-LINK='simple' HREF='t.xml' TITLE='See'/><b XML-LINK='simple' HREF='u.xml' TITLE='See'/>"
       "<a XML-LINK='simple' HREF='v.xml' TITLE='See'/></doc>",
       {"a:See>t.xml", "b:See>u.xml", "a:See>v.xml"}},
      {"<doc><a XML-LINK='simple' HREF='t.xml'/><a XML-LINK='simple' HREF='t.xml'/></doc>",
       {"a:t.xml>t.xml", "a:t.xml>t.xml"}},
      // The name is compared as written: another case is another attribute.
      {"<doc><a xml-link='simple' HREF='t.xml'/></doc>", {}},
      // A declared link attribute that a tag leaves out makes no link of that element.
      {"<!DOCTYPE doc [<!ELEMENT doc (a*)><!ELEMENT a EMPTY>"
       "<!ATTLIST a XML-LINK CDATA #IMPLIED HREF CDATA #IMPLIED>]>"
       "<doc><a/><a XML-LINK='simple' HREF='t.xml'/></doc>",
       {"a:t.xml>t.xml"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Run(c.text)) << c.text << " " << raised << " " << shell.Reports();
    EXPECT_EQ(Links(), c.links) << c.text;
  }
}

TEST_F(XMLLinks, TheLinkAttributeBecomesFixedWithTheFirstValueAsItsDefault) {
  ASSERT_TRUE(Run("<doc><a XML-LINK='simple' HREF='t.xml'/><a XML-LINK='extended' HREF='u.xml'/></doc>"))
      << shell.Reports();
  MkAttDefinition* link = Definition("a", "XML-LINK");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->GetDefaultKind(), MkDefaultKind::kFixed);
  EXPECT_EQ(xmltest::TextOf(link->GetDefaultValue()), "simple");
  MkAttDefinition* href = Definition("a", "HREF");
  ASSERT_TRUE(href);
  EXPECT_EQ(href->GetDefaultKind(), MkDefaultKind::kValue) << "only the link attribute is fixed";
  EXPECT_EQ(Tree(), "doc{'' (a[XML-LINK=simple HREF=t.xml]{#2013}) (a[XML-LINK=extended HREF=u.xml]{#2013})}");
}

}  // namespace
