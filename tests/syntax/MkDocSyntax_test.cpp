// Document syntaxes of both kinds: their parts, the queries, and the stored form (read back equal,
// a missing or foreign part replaced by the defaults, the base id read as SGML).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vexception.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerifySGML.h"
#include "syntax/MkCharVerifyXML.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDelimitersSGML.h"
#include "syntax/MkDelimitersXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkProductionNames.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWordsXML.h"
#include "syntax/MkSGMLDelimiter.h"
#include "syntax/MkSGMLFeatures.h"
#include "syntax/MkSyntaxClassIds.h"
#include "syntax/MkXMLFeatures.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

namespace R = MkDelimRole;

// Builds the SGML and XML syntaxes, asks them for delimiters, characters, features and quantities,
// and sends them through in-memory streams. Written turns an object into bytes and ReadAs turns
// bytes back into a typed object owned by the test, so a test can compare the parts that came back
// or the bytes of a second write. The fixture keeps the program resources alive around each body
// that uses it. DocSyntaxText maps a null handle, or one without text, to a marker string, so a
// missing delimiter or word shows up as a string mismatch rather than a null dereference.
std::string DocSyntaxText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// The object stays with the caller, which is why the tests can pass the address of a syntax on the
// stack.
std::string Written(MkBasicData* object) {
  MemoryStream out;
  out.WriteObject(object);
  return out.Bytes();
}

// Hands over the object as a T, or an empty pointer if the stream held another class, so callers
// assert the result before using it. On a failed cast the object would have no owner left, so it
// is deleted here.
template <class T>
std::unique_ptr<T> ReadAs(const std::string& bytes) {
  MemoryStream in(bytes);
  MkBasicData* object = in.ReadObject();
  T* typed = vcast<T>(object);
  if (!typed) MkObject::Delete(object);
  return std::unique_ptr<T>(typed);
}

std::uint16_t DocSyntaxClassOf(MkDocSyntax& syntax, char c) {
  // Where char is signed, a byte above 127 would be negative and widen to a wrong code; going
  // through uint8_t keeps it in 0 to 255.
  auto code = static_cast<std::uint8_t>(c);
  return syntax.GetCharVerify()->Classify(code);
}

class DocSyntax : public ::testing::Test {
 protected:
  // A member of the fixture is built before the test body and destroyed after it, so the syntaxes
  // declared inside a body are gone before the resources are.
  syntaxtest::ProgramResources resources;
};

TEST_F(DocSyntax, EachKindBuildsItsOwnParts) {
  MkDocSyntaxSGML sgml(1);
  MkDocSyntaxXML xml(1);
  EXPECT_TRUE(vcast<MkCharVerifySGML>(sgml.GetCharVerify()));
  EXPECT_TRUE(vcast<MkDelimitersSGML>(sgml.GetDelimiters()));
  EXPECT_TRUE(vcast<MkSGMLFeatures>(sgml.GetFeatures()));
  // The SGML words are recognised by not being the XML class, while the other SGML parts are
  // checked for a class of their own.
  EXPECT_FALSE(vcast<MkReservedWordsXML>(sgml.GetReservedWords()));
  EXPECT_TRUE(vcast<MkCharVerifyXML>(xml.GetCharVerify()));
  EXPECT_TRUE(vcast<MkDelimitersXML>(xml.GetDelimiters()));
  EXPECT_TRUE(vcast<MkXMLFeatures>(xml.GetFeatures()));
  EXPECT_TRUE(vcast<MkReservedWordsXML>(xml.GetReservedWords()));
  // Both casts go to the base class because the braced list needs a single element type. The owner
  // checks then run through the same interface for both kinds.
  for (MkDocSyntax* syntax : {static_cast<MkDocSyntax*>(&sgml), static_cast<MkDocSyntax*>(&xml)}) {
    EXPECT_EQ(syntax->GetCharVerify()->GetOwner(), syntax);
    EXPECT_EQ(syntax->GetDelimiters()->GetOwner(), syntax);
    EXPECT_EQ(syntax->GetQuantities()->GetOwner(), syntax);
    EXPECT_EQ(syntax->GetFeatures()->GetOwner(), syntax);
    EXPECT_EQ(syntax->GetReservedWords()->GetOwner(), syntax);
    EXPECT_TRUE(syntax->GetProductionNames());
    EXPECT_EQ(syntax->GetExtra(), 0);
  }
  // The XML set takes the character classes only when it is attached to a parse or read.
  EXPECT_EQ(sgml.GetDelimiters()->GetCharClasses(), sgml.GetCharVerify());
  EXPECT_EQ(xml.GetDelimiters()->GetCharClasses(), nullptr);
  EXPECT_EQ(DocSyntaxText(xml.GetReservedWords()->GetWord(806)), "xml");
  EXPECT_EQ(DocSyntaxText(sgml.GetReservedWords()->GetWord(601)), "ANY");
}

TEST_F(DocSyntax, QueriesAnswerFromTheParts) {
  MkDocSyntaxSGML sgml(1);
  MkDocSyntaxXML xml(1);
  EXPECT_EQ(sgml.DelimiterQuery1(R::kTagc)->GetRole(), R::kTagc);
  EXPECT_EQ(DocSyntaxText(sgml.DelimiterQuery2(R::kCom)), "--");
  EXPECT_EQ(DocSyntaxText(xml.DelimiterQuery2(R::kCommentOpen)), "<!--");
  // A role that the XML set lacks gives null from both queries, the one returning the delimiter
  // and the one returning its text, so callers must test for null.
  EXPECT_EQ(xml.DelimiterQuery1(R::kMdc), nullptr);
  EXPECT_EQ(xml.DelimiterQuery2(R::kAnd), nullptr);
  EXPECT_EQ(sgml.CharClassQuery(MkCharClass::kRS), 10);
  EXPECT_EQ(sgml.CharClassQuery(MkCharClass::kRE), 13);
  EXPECT_EQ(xml.CharClassQuery(MkCharClass::kSpace), 32);
  // Zero means there is no character to give, both for a named class and for the number 300.
  EXPECT_EQ(xml.CharClassQuery(MkCharClass::kMSSChar), 0);
  EXPECT_EQ(xml.CharClassQuery(300), 0);
  EXPECT_EQ(sgml.GetFeature(10), 1);
  EXPECT_EQ(xml.GetFeature(10), 0);
  EXPECT_EQ(sgml.GetQuantity(MkQuantitySet::kNAMELEN), 8);
  // The same quantity that SGML caps at 8 is unlimited in XML, so code comparing lengths has to
  // know the kNoLimit value.
  EXPECT_EQ(xml.GetQuantity(MkQuantitySet::kNAMELEN), MkQuantitySet::kNoLimit);
  EXPECT_EQ(xml.GetQuantity(MkQuantitySet::kLITLEN), MkQuantitySet::kNoLimit);
}

TEST_F(DocSyntax, SGMLMarksItsDelimiterCharactersAtOnceXMLAtTheFirstParse) {
  MkDocSyntaxSGML sgml(1);
  MkDocSyntaxXML xml(1);
  for (char c : std::string("&-#][<>/()\"'!?|%+;*,="))
    EXPECT_EQ(DocSyntaxClassOf(sgml, c), MkCharClass::kDelimChar) << c;
  // Right after construction the XML table still sees these as data, because its delimiter set has
  // no character classes attached yet. A syntax read from a stream differs, as the XML read test
  // below shows.
  EXPECT_EQ(DocSyntaxClassOf(xml, '<'), MkCharClass::kDataChar);
  EXPECT_EQ(DocSyntaxClassOf(xml, '('), MkCharClass::kDataChar);
}

// Only differences from the defaults are stored, so both parts carry a zero count. The stream is 6
// bytes for the syntax and 10 for each part, 26 in all, with the delimiters before the quantities.
// Features, reserved words and the character table add nothing to it.
TEST_F(DocSyntax, AnUnchangedSyntaxStoresTwoEmptyParts) {
  MkDocSyntaxSGML sgml(1);
  EXPECT_EQ(Hex(Written(&sgml)),
            "21 00 00 00 9A 00 "             // MkDocSyntaxSGML 154
            "21 00 00 00 9C 00 00 00 00 00 "  // MkDelimitersSGML 156, no entry
            "21 00 00 00 CD 00 00 00 00 00");  // MkQuantitySet 205, no pair
  MkDocSyntaxXML xml(1);
  // The layout matches the SGML one; only the ids of the syntax (155) and its delimiter set (157)
  // differ, while the quantity set is the same class, 205.
  EXPECT_EQ(Hex(Written(&xml)),
            "21 00 00 00 9B 00 21 00 00 00 9D 00 00 00 00 00 21 00 00 00 CD 00 00 00 00 00");
}

TEST_F(DocSyntax, StoredDelimitersAndQuantitiesReadBackFeaturesComeBackAsDefaults) {
  MkDocSyntaxSGML sgml(1);
  MkHandle com{std::string_view("--")};
  // The delimiter is found by its current text, not by its role, yet the query by role must return
  // the new text after the read.
  ASSERT_TRUE(sgml.GetDelimiters()->ReplaceString(&com, MkMake<MkHandle>(std::string_view("##"))));
  sgml.GetQuantities()->SetQuantity(MkQuantitySet::kNAMELEN, 32, 1);
  // This change is meant to be lost: features are not part of the stored form, so the read syntax
  // answers 1 again.
  sgml.GetFeatures()->SetFeature(1, 0);
  const std::string bytes = Written(&sgml);

  std::unique_ptr<MkDocSyntaxSGML> read = ReadAs<MkDocSyntaxSGML>(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(DocSyntaxText(read->DelimiterQuery2(R::kCom)), "##");
  EXPECT_EQ(read->GetQuantity(MkQuantitySet::kNAMELEN), 32);
  // LITLEN was never changed and so is not in the stream; 240 comes from the defaults beneath the
  // one stored pair.
  EXPECT_EQ(read->GetQuantity(MkQuantitySet::kLITLEN), 240);
  EXPECT_EQ(read->GetFeature(1), 1);
  EXPECT_EQ(read->GetDelimiters()->GetOwner(), read.get());
  EXPECT_EQ(read->GetQuantities()->GetOwner(), read.get());
  EXPECT_EQ(read->GetDelimiters()->GetCharClasses(), read->GetCharVerify());
  EXPECT_EQ(DocSyntaxClassOf(*read, '#'), MkCharClass::kDelimChar);
  // A second write must give the same bytes, which fails if a default entry is written out or a
  // changed one is dropped.
  EXPECT_EQ(Written(read.get()), bytes);
}

TEST_F(DocSyntax, AReadXMLSyntaxHasNoLimitsAndItsDelimiterCharactersMarked) {
  MkDocSyntaxXML xml(1);
  std::unique_ptr<MkDocSyntaxXML> read = ReadAs<MkDocSyntaxXML>(Written(&xml));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetQuantity(MkQuantitySet::kNAMELEN), MkQuantitySet::kNoLimit);
  // Reading attaches the delimiters to the character table, so the character that is plain data in
  // a freshly built XML syntax is already a delimiter here.
  EXPECT_EQ(DocSyntaxClassOf(*read, '<'), MkCharClass::kDelimChar);
  EXPECT_TRUE(vcast<MkReservedWordsXML>(read->GetReservedWords()));
  EXPECT_EQ(Written(read.get()), Written(&xml));
}

// The stream starts with id 151 (97 hex) where an SGML syntax would have 154. ReadAs would return
// an empty pointer if the reader made anything but an SGML syntax.
TEST_F(DocSyntax, TheBaseIdReadsAsTheSGMLSyntax) {
  std::unique_ptr<MkDocSyntaxSGML> read = ReadAs<MkDocSyntaxSGML>(FromHex(
      "21 00 00 00 97 00 21 00 00 00 9C 00 00 00 00 00 21 00 00 00 CD 00 00 00 00 00"));
  ASSERT_TRUE(read);
  EXPECT_EQ(DocSyntaxText(read->DelimiterQuery2(R::kCom)), "--");
  EXPECT_EQ(read->GetClassId(), 154);  // written again under its own id
}

// Every case has to end in the same default state. In the third, the quantity set standing in the
// delimiters' place is not moved to its own place: both parts are made anew.
TEST_F(DocSyntax, AMissingOrForeignPartGetsTheDefaults) {
  const struct {
    const char* name;
    const char* hex;
  } cases[] = {
      {"null parts", "21 00 00 00 9A 00 16 00 00 00 16 00 00 00"},
      {"strings in their places",
       "21 00 00 00 9A 00 21 00 00 00 BA 00 01 00 00 00 78 21 00 00 00 BA 00 FF FF FF FF"},
      {"quantities where the delimiters belong and none after",
       "21 00 00 00 9A 00 21 00 00 00 CD 00 00 00 00 00 16 00 00 00"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<MkDocSyntaxSGML> read = ReadAs<MkDocSyntaxSGML>(FromHex(c.hex));
    ASSERT_TRUE(read) << c.name;
    ASSERT_TRUE(read->GetDelimiters()) << c.name;
    ASSERT_TRUE(read->GetQuantities()) << c.name;
    EXPECT_TRUE(vcast<MkDelimitersSGML>(read->GetDelimiters())) << c.name;
    EXPECT_EQ(DocSyntaxText(read->DelimiterQuery2(R::kStago)), "<") << c.name;
    EXPECT_EQ(read->GetQuantity(MkQuantitySet::kNAMELEN), 8) << c.name;
    // A replacement part needs the same wiring as a stored one: its owner set, and its characters
    // marked in the table, as the next check shows.
    EXPECT_EQ(read->GetDelimiters()->GetOwner(), read.get()) << c.name;
    EXPECT_EQ(DocSyntaxClassOf(*read, '<'), MkCharClass::kDelimChar) << c.name;
  }
  std::unique_ptr<MkDocSyntaxXML> xml = ReadAs<MkDocSyntaxXML>(FromHex("21 00 00 00 9B 00 16 00 00 00 16 00 00 00"));
  ASSERT_TRUE(xml);
  EXPECT_TRUE(vcast<MkDelimitersXML>(xml->GetDelimiters()));
  // The replacement follows the kind of syntax: XML gets no limit here, where the SGML cases above
  // get 8.
  EXPECT_EQ(xml->GetQuantity(MkQuantitySet::kNAMELEN), MkQuantitySet::kNoLimit);
}

TEST_F(DocSyntax, ADamagedStoredSyntaxRaisesWithoutLeaking) {
  MemoryStream in(FromHex("21 00 00 00 9A 00 21 00 00 00 9C 00 05 00 00 00"));  // five entries, none there
  // A count without its entries raises, unlike a null or foreign part, which is quietly replaced
  // by defaults.
  EXPECT_THROW(in.ReadObject(), vexception);
}

TEST(DocSyntaxIds, EveryIdTheSyntaxWritesReadsBack) {
  for (std::int16_t id : {MkSyntaxClassId::kCharVerify, MkSyntaxClassId::kDelimiters, MkSyntaxClassId::kDocSyntax,
                          MkSyntaxClassId::kDocSyntaxSGML, MkSyntaxClassId::kDocSyntaxXML,
                          MkSyntaxClassId::kDelimitersSGML, MkSyntaxClassId::kDelimitersXML,
                          MkSyntaxClassId::kQuantitySet, MkSyntaxClassId::kSGMLDelimiter}) {
    std::unique_ptr<MkBasicData> made(MkCreateObjectById(id));
    ASSERT_TRUE(made) << id;
    // kDocSyntax is excused from the match because the factory makes an SGML syntax for it, which
    // reports 154 as its own id.
    EXPECT_EQ(made->GetClassId() == id || id == MkSyntaxClassId::kDocSyntax, true) << id;
  }
  std::unique_ptr<MkBasicData> base(MkCreateObjectById(MkSyntaxClassId::kDocSyntax));
  EXPECT_TRUE(vcast<MkDocSyntaxSGML>(base.get()));
  std::unique_ptr<MkBasicData> table(MkCreateObjectById(MkSyntaxClassId::kCharVerify));
  // Comparing class records pins the exact class, so an SGML or XML table in its place would fail.
  EXPECT_EQ(table->GetClassInfo(), MkCharVerify::ClassRecord());
}

}  // namespace
