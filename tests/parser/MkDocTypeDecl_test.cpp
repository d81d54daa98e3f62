// The document type declaration once its subsets are read: the document element checked, a DTD
// without element declarations taken as no DTD, the declaration's text and comment kept; and
// the rules of groups, names and literals that hold in every declaration.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dtd/MkDTDText.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEntity.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkExternalEntity.h"
#include "parser/MkParseMgrXML.h"
#include "tests/parser/DeclarationParseSupport.h"

namespace {

using namespace decltest;

class DocTypeXML : public XMLDeclParse {};

// A current directory of the test's own for the time of a test, holding the files it writes:
// a relative system identifier is looked for there.
class DocTypeCurrentDirectory {
 public:
  DocTypeCurrentDirectory()
      : m_before(std::filesystem::current_path()),
        m_folder(std::filesystem::temp_directory_path() / ("varek-doctype-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
  }
  ~DocTypeCurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(m_before, ignored);
    std::filesystem::remove_all(m_folder, ignored);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(m_folder / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path m_before;
  std::filesystem::path m_folder;
};
class DocTypeSGML : public SGMLDeclParse {};

TEST_F(DocTypeXML, TheDocumentElementMustBeDeclared) {
  EXPECT_FALSE(Run("<!DOCTYPE doc [<!ELEMENT other EMPTY>]><doc/>"));
  EXPECT_EQ(Errors(), "8@0\n") << shell.Reports();
  EXPECT_NE(shell.Reports().find("The document element doc is not declared"), std::string::npos)
      << shell.Reports();
}

TEST_F(DocTypeXML, ADTDWithoutElementDeclarationsLeavesADocumentWithoutDTDAndItsEntities) {
  ASSERT_TRUE(Run("<doc><p>t</p><p/></doc>")) << shell.Reports();
  const std::string withoutDTD = Tree();
  ASSERT_TRUE(
      Run("<!DOCTYPE doc [\n<!ENTITY me 'Mary'>\n<!NOTATION n SYSTEM 'v'>\n]>\n<doc><p>t</p><p/></doc>"))
      << shell.Reports();
  EXPECT_EQ(parse->GetDocTypeFlag(), 0);
  EXPECT_EQ(Tree(), withoutDTD);
  EXPECT_EQ(Errors(), "");
  // Its entities are referred to as declared.
  ASSERT_TRUE(Run("<!DOCTYPE doc [<!ENTITY me 'Mary'><!ATTLIST doc a CDATA 'x'>]><doc>&me;</doc>"))
      << shell.Reports();
  EXPECT_EQ(Errors(), "");
  EXPECT_NE(Tree().find("&me;"), std::string::npos) << Tree();
}

TEST_F(DocTypeXML, TheDeclarationsTextIsKeptInTwoParts) {
  DocTypeCurrentDirectory current;
  current.Write("d.dtd", "");
  const struct {
    const char* text;
    const char* head;
    const char* subset;
  } cases[] = {
      {"<!DOCTYPE d [<!ELEMENT d EMPTY>]><d/>", "DOCTYPE d ", "<!ELEMENT d EMPTY>]"},
      {"<!DOCTYPE d SYSTEM 'd.dtd' [\n<!ELEMENT d EMPTY>\n]>\n<d/>", "DOCTYPE d SYSTEM 'd.dtd' ",
       "\n<!ELEMENT d EMPTY>\n]"},
      // No internal subset, and an external one that declares nothing: no element is declared.
      // The subset's text is read in, never written into the declaration's.
      {"<!DOCTYPE d SYSTEM \"d.dtd\">\n<d/>", "DOCTYPE d SYSTEM \"d.dtd\">", ""},
      // An empty system identifier names no file to read.
      {"<!DOCTYPE d SYSTEM '' [<!ELEMENT d EMPTY>]><d/>", "DOCTYPE d SYSTEM '' ", "<!ELEMENT d EMPTY>]"},
      {"<!DOCTYPE d SYSTEM \"\"><d/>", "DOCTYPE d SYSTEM \"\">", ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Run(c.text)) << c.text << shell.Reports();
    MkDTDText* texts = Model()->GetDTDText();
    EXPECT_EQ(NameOf(texts->GetPart(1)), c.head) << c.text;
    EXPECT_EQ(NameOf(texts->GetPart(2)), c.subset) << c.text;
    EXPECT_EQ(parse->GetDocTypeFlag(), std::string(c.subset).empty() ? 0 : 1) << c.text;
  }
}

TEST_F(DocTypeSGML, TheNameIsFoldedAndTheCommentAfterTheIdentifierKept) {
  ASSERT_TRUE(Run("<!DOCTYPE doc SYSTEM -- before -- [<!ELEMENT doc - - EMPTY>]><doc>")) << shell.Reports();
  EXPECT_EQ(NameOf(Model()->GetDTDComment()), " before ");
  MkExceptionSet* elements = Model()->GetElementSet();
  EXPECT_EQ(elements->GetRootElementId(), ElementNamed(Model(), "DOC")->GetElementId());
  Run("<!DOCTYPE doc -- not here -- SYSTEM [<!ELEMENT doc - - EMPTY>]><doc>");
  EXPECT_EQ(Model()->GetDTDComment(), nullptr);
}

TEST_F(DocTypeSGML, GroupsHoldToTheRulesOfGroups) {
  std::string many;
  for (int i = 0; i < 33; ++i) many += (i ? "|n" : "n") + std::to_string(i);
  std::string thirtyTwo;
  for (int i = 0; i < 32; ++i) thirtyTwo += (i ? "|n" : "n") + std::to_string(i);
  const struct {
    std::string declarations;
    const char* errors;
  } cases[] = {
      {"<!ELEMENT d - - (a, b | c)>", "4@0\n"},
      {"<!ELEMENT (d|e|D) - O EMPTY>", "1@0\n"},
      {"<!ELEMENT d - O EMPTY><!ATTLIST d a (" + many + ") n0>", "5@1\n"},
      {"<!ELEMENT d - O EMPTY><!ATTLIST d a (" + thirtyTwo + ") n0>", ""},
      // The document ends with D open and empty.
      {"<!ELEMENT d - - (a & b & c)>", "117@1\n117@1\n117@1\n118@0\n"},
      // A name group or name token group closes in the entity it opened in, and no connector
      // stands at the edge of an entity's text inside it.
      {"<!ENTITY % open '(d|e'><!ELEMENT %open;) - O EMPTY>", "6@0\n"},
      {"<!ENTITY % close 'e)'><!ELEMENT (d|%close; - O EMPTY>", "6@0\n"},
      {"<!ENTITY % vals '(x|y'><!ELEMENT d - O EMPTY><!ATTLIST d k %vals;) x>", "6@0\n"},
      {"<!ENTITY % whole '(d|e)'><!ELEMENT %whole; - O EMPTY>", ""},
      {"<!ENTITY % de 'd|e'><!ELEMENT (%de;) - O EMPTY>", ""},
      {"<!ENTITY % ore '|e'><!ELEMENT (d %ore;) - O EMPTY>", "7@0\n"},
  };
  for (const auto& c : cases) {
    Run("<!DOCTYPE d [" + c.declarations + "]><d>");
    std::string errors = Errors();
    EXPECT_EQ(errors, c.errors) << c.declarations << "\n" << shell.Reports();
  }
}

TEST_F(DocTypeSGML, NamesAndLiteralsHoldToTheQuantities) {
  const std::string longId(241, 'x');
  const std::string longSystem(241, 's');
  const struct {
    std::string declarations;
    const char* errors;
  } cases[] = {
      {"<!ELEMENT abcdefgh - O EMPTY>", ""},
      {"<!ELEMENT abcdefghi - O EMPTY>", "2@1\n"},
      {"<!ENTITY e PUBLIC \"" + longId + "\">", "9@1\n"},
      {"<!ENTITY e PUBLIC \"" + std::string(240, 'x') + "\">", ""},
      {"<!ENTITY e SYSTEM \"" + longSystem + "\">", "10@1\n"},
      {"<!ENTITY e PUBLIC \"-//A\tB//EN\">", "103@0\n"},
  };
  for (const auto& c : cases) {
    Run("<!DOCTYPE d [<!ELEMENT d - O EMPTY>" + c.declarations + "]><d>");
    EXPECT_EQ(Errors(), c.errors) << c.declarations.substr(0, 40) << "\n" << shell.Reports();
  }
}

TEST_F(DocTypeXML, PublicIdentifiersAreNormalisedAndXMLNamesHaveNoLengthLimit) {
  Make("<!ENTITY e PUBLIC '  -//A\n  B//EN  ' 'e.xml'><!ELEMENT averyveryverylongname EMPTY>");
  auto* entity = vcast<MkExternalEntity>(Model()->GetDocEntSet()->FindEntity(
      std::make_unique<MkHandle>(std::string_view("e")).get(), MkEntity::kKindGeneral));
  ASSERT_TRUE(entity);
  EXPECT_EQ(NameOf(entity->MkEntity::GetText()), "-//A B//EN");
  EXPECT_EQ(Errors(), "4@0\n") << "only the closing declaration's\n" << shell.Reports();
}

}  // namespace
