// The kinds of entity: what each constructor and the factory make, the stored form of each
// class (the entity's fields first), copies that keep the class and every stored field, the
// identifiers of external entities and the catalog they ask, the declaration text each writes
// in the SGML and the XML syntax, and the link entity that answers from its unit's attributes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "dtd/MkBracketEnt.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkLinkEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkSHKeyword.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkDocumentServices.h"
#include "syntax/MkDocSyntaxMgrSGML.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkUTF8OutputCases.h"
#include "tests/syntax/ProgramResources.h"

namespace {

std::string EntityKindsText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

template <class T>
std::unique_ptr<T> ReadBack(const std::string& bytes) {
  MemoryStream stream(bytes);
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_NE(vcast<T>(object.get()), nullptr);
  return std::unique_ptr<T>(vcast<T>(object.release()));
}

// The declaration part of a stored entity "e" with no attachment and the values 777, then its
// text "t", kind 101 and entity type `type` (a hex pair).
std::string EntityPart(const char* classId, const char* type) {
  return std::string("21 00 00 00 ") + classId +
         " 00 09 03 00 00 01 00 00 00 65 FF FF FF FF 09 03 00 00 09 03 00 00 09 03 00 00 "
         "01 00 00 00 74 65 00 00 00 " +
         type + " 00 00 00";
}

// A catalog that knows one identifier.
class OneEntryCatalog : public MkPubCatMgr {
 public:
  OneEntryCatalog() {
    Init();
    SetGlobal(this);
  }
  ~OneEntryCatalog() override { SetGlobal(nullptr); }
  // The file it lists; the user, who is asked for any other, chooses none.
  MkHandle* FindPublicId(const MkHandle* publicId) const override {
    return publicId && publicId->EqualsText("-//P//EN") ? const_cast<MkHandle*>(&file) : nullptr;
  }
  MkHandle* ResolvePublicId(const MkHandle* publicId) override {
    ++asked;
    return FindPublicId(publicId);
  }
  MkHandle file{"/dtds/p.dtd"};
  int asked = 0;
};

TEST(MkEntityKinds, ConstructorsGiveTheirEntityTypes) {
  MkExternalEntity external(101, new MkHandle("ch"), new MkHandle("ch.sgm"), 5);
  EXPECT_EQ(external.GetEntityType(), 3);
  EXPECT_EQ(external.GetIdKind(), 777);
  EXPECT_EQ(external.GetDataKind(), 777);
  EXPECT_EQ(external.GetSystemId(), nullptr);
  EXPECT_EQ(external.GetNotationName(), nullptr);
  EXPECT_EQ(external.GetUserValue(), 0);
  EXPECT_EQ(external.GetKey(), 5);
  EXPECT_EQ(external.GetOwner(), nullptr);

  MkNotation notation(1000);
  EXPECT_EQ(notation.GetNumber(), 1000);
  EXPECT_EQ(notation.GetKind(), 777);
  EXPECT_EQ(notation.GetEntityType(), 777);
  EXPECT_EQ(notation.GetIdKind(), 777);
  EXPECT_EQ(notation.GetName(), nullptr);

  MkShorthand placeholder(new MkHandle("undefined entity"), 0);
  EXPECT_EQ(placeholder.GetKind(), 777);
  EXPECT_EQ(placeholder.GetName(), nullptr);
  EXPECT_EQ(placeholder.GetEntityType(), 2);
  MkShorthand general(101, new MkHandle("co"), new MkHandle("Company"), 0);
  EXPECT_EQ(general.GetEntityType(), 2);
  EXPECT_EQ(general.GetDataTextCode(), 777);
  MkShorthand sdata(101, new MkHandle("eacute"), new MkHandle("[eacute]"), MkEntity::kTypeSData, 0);
  EXPECT_EQ(sdata.GetEntityType(), 4);

  MkSHKeyword keyword(new MkHandle("INCLUDE"), 619, 0);
  EXPECT_EQ(keyword.GetEntityType(), 5);
  EXPECT_EQ(keyword.GetKind(), 777);
  EXPECT_EQ(keyword.GetKeyword(), 619);

  MkBracketEnt bracketed(new MkHandle("x"), 0);
  EXPECT_EQ(bracketed.GetEntityType(), 6);
  EXPECT_EQ(bracketed.GetKind(), 777);
  EXPECT_EQ(bracketed.GetBracketKeyword(), 777);

  MkLinkEntity link(nullptr, 0);
  EXPECT_EQ(link.GetEntityType(), 7);
  EXPECT_EQ(link.GetKind(), 101);
  EXPECT_EQ(link.GetName(), nullptr);
  EXPECT_EQ(link.GetClassId(), 165);
  EXPECT_EQ(link.NameAt(0), "XML-LINK");
  EXPECT_EQ(link.NameAt(6), "BEHAVIOUR");
  EXPECT_EQ(link.NameAt(11), "DOCUMENT");
  EXPECT_EQ(link.NameAt(12), "");
}

TEST(MkEntityKinds, TheFactoryBuildsEachClassForItsId) {
  struct Case {
    std::int16_t id;
    const vclass* record;
  };
  const Case cases[] = {{121, MkBracketEnt::ClassRecord()},
                        {167, MkExternalEntity::ClassRecord()},
                        {195, MkNotation::ClassRecord()},
                        {219, MkSHKeyword::ClassRecord()},
                        {220, MkShorthand::ClassRecord()}};
  for (const Case& c : cases) {
    std::unique_ptr<MkBasicData> object(MkCreateObjectById(c.id));
    ASSERT_NE(object, nullptr) << c.id;
    EXPECT_EQ(object->GetClassInfo(), c.record) << c.id;
    EXPECT_EQ(object->GetClassId(), c.id);
    auto* entity = vcast<MkEntity>(object.get());
    ASSERT_NE(entity, nullptr) << c.id;
    EXPECT_EQ(entity->GetKind(), 777) << c.id;
    EXPECT_EQ(entity->GetText(), nullptr) << c.id;
  }
  std::unique_ptr<MkBasicData> bracketed(MkCreateObjectById(121));
  EXPECT_EQ(vcast<MkBracketEnt>(bracketed.get())->GetBracketKeyword(), 777);
  std::unique_ptr<MkBasicData> shorthand(MkCreateObjectById(220));
  EXPECT_EQ(vcast<MkShorthand>(shorthand.get())->GetDataTextCode(), 777);
}

// Each class, stored: the entity's fields, then its own; read back into the same class.
TEST(MkEntityKinds, EachClassStoresItsOwnFieldsAfterTheEntitys) {
  MkExternalEntity external(101, new MkHandle("e"), new MkHandle("t"), 0);
  external.SetIdKind(778);
  external.SetDataKind(3);
  external.SetNotationName(MkMake<MkHandle>("gif"));
  external.SetSystemId(MkMake<MkHandle>("s"));
  external.SetUserValue(44);  // not stored
  // 778, 3, "gif" as a handle object, "s" as a handle object.
  const std::string externalOwn =
      " 0A 03 00 00 03 00 00 00 21 00 00 00 BA 00 03 00 00 00 67 69 66 21 00 00 00 BA 00 01 00 00 00 73";
  EXPECT_EQ(Hex(Stored(&external)), EntityPart("A7", "03") + externalOwn);
  auto readExternal = ReadBack<MkExternalEntity>(Stored(&external));
  EXPECT_EQ(readExternal->GetIdKind(), 778);
  EXPECT_EQ(readExternal->GetDataKind(), 3);
  EXPECT_EQ(EntityKindsText(readExternal->GetNotationName()), "gif");
  EXPECT_EQ(EntityKindsText(readExternal->GetSystemId()), "s");
  EXPECT_EQ(readExternal->GetUserValue(), 0);

  MkExternalEntity bare(101, new MkHandle("e"), new MkHandle("t"), 0);
  // No notation and no system identifier: two null objects.
  EXPECT_EQ(Hex(Stored(&bare)), EntityPart("A7", "03") + " 09 03 00 00 09 03 00 00 16 00 00 00 16 00 00 00");

  MkNotation notation(1001);
  notation.SetName(MkMake<MkHandle>("e"));
  notation.SetText(MkMake<MkHandle>("t"));
  notation.SetKind(101);
  notation.SetEntityType(3);
  notation.SetIdKind(779);
  EXPECT_EQ(Hex(Stored(&notation)),
            EntityPart("C3", "03") + " 0B 03 00 00 09 03 00 00 16 00 00 00 16 00 00 00 E9 03");
  auto readNotation = ReadBack<MkNotation>(Stored(&notation));
  EXPECT_EQ(readNotation->GetNumber(), 1001);
  EXPECT_EQ(readNotation->GetIdKind(), 779);

  MkShorthand shorthand(101, new MkHandle("e"), new MkHandle("t"), 0);
  EXPECT_EQ(Hex(Stored(&shorthand)), EntityPart("DC", "02") + " 09 03");  // code 777 as int16
  shorthand.SetDataTextCode(MkShorthand::kDataPI);
  EXPECT_EQ(ReadBack<MkShorthand>(Stored(&shorthand))->GetDataTextCode(), 11);

  MkSHKeyword keyword(new MkHandle("t"), 619, 0);
  keyword.SetName(MkMake<MkHandle>("e"));
  keyword.SetKind(101);
  keyword.SetEntityType(2);
  EXPECT_EQ(Hex(Stored(&keyword)), EntityPart("DB", "02") + " 09 03 6B 02 00 00");
  EXPECT_EQ(ReadBack<MkSHKeyword>(Stored(&keyword))->GetKeyword(), 619);

  MkBracketEnt bracketed(new MkHandle("t"), 0);
  bracketed.SetName(MkMake<MkHandle>("e"));
  bracketed.SetKind(101);
  bracketed.SetEntityType(2);
  EXPECT_EQ(Hex(Stored(&bracketed)), EntityPart("79", "02") + " 09 03 00 00");  // 777 as int32
  bracketed.SetBracketKeyword(-2);  // sign-extended, and read back into 16 bits
  EXPECT_EQ(Hex(Stored(&bracketed)), EntityPart("79", "02") + " FE FF FF FF");
  EXPECT_EQ(ReadBack<MkBracketEnt>(Stored(&bracketed))->GetBracketKeyword(), -2);
}

TEST(MkEntityKinds, ALinkEntityIsStoredAndReadBackAsAPlainEntity) {
  MkLinkEntity link(nullptr, 0);
  std::string bytes = Stored(&link);
  EXPECT_EQ(Hex(bytes.substr(0, 6)), "21 00 00 00 A5 00");
  auto read = ReadBack<MkEntity>(bytes);
  EXPECT_EQ(read->GetClassInfo(), MkEntity::ClassRecord());
  EXPECT_EQ(read->GetKind(), 101);
  EXPECT_EQ(read->GetEntityType(), 7);
}

// A copy keeps the class and every stored field: it is stored as the original is.
TEST(MkEntityKinds, ACopyKeepsTheClassAndEveryStoredField) {
  auto* external = new MkExternalEntity(102, new MkHandle("logo"), new MkHandle("-//L//EN"), 9);
  external->SetIdKind(778);
  external->SetDataKind(3);
  external->SetNotationName(MkMake<MkHandle>("gif"));
  external->SetSystemId(MkMake<MkHandle>("logo.gif"));
  external->SetUserValue(5);
  external->SetValue(12);
  external->SetAttachment(MkMake<MkHandle>("note"));
  auto* notation = new MkNotation(1003);
  notation->SetName(MkMake<MkHandle>("gif"));
  notation->ReplaceText(MkMake<MkHandle>("viewer"), 779);
  auto* shorthand =
      new MkShorthand(101, new MkHandle("co"), new MkHandle("Company"), MkEntity::kTypeSData, 3);
  shorthand->SetDataTextCode(MkShorthand::kDataSData);
  auto* keyword = new MkSHKeyword(new MkHandle("IGNORE"), 620, 0);
  auto* bracketed = new MkBracketEnt(new MkHandle("b"), 0);
  bracketed->SetBracketKeyword(630);
  std::unique_ptr<MkEntity> originals[] = {
      std::unique_ptr<MkEntity>(external), std::unique_ptr<MkEntity>(notation),
      std::unique_ptr<MkEntity>(shorthand), std::unique_ptr<MkEntity>(keyword),
      std::unique_ptr<MkEntity>(bracketed)};
  for (auto& original : originals) {
    std::unique_ptr<MkEntity> copy(original->Clone());
    EXPECT_EQ(copy->GetClassInfo(), original->GetClassInfo()) << original->GetClassInfo()->name;
    EXPECT_EQ(Hex(Stored(copy.get())), Hex(Stored(original.get()))) << original->GetClassInfo()->name;
    EXPECT_EQ(copy->GetKey(), original->GetKey());
    EXPECT_EQ(copy->GetChangeCount(), 0);
    if (original->GetName()) {
      EXPECT_NE(copy->GetName(), original->GetName());
    }
  }
  std::unique_ptr<MkExternalEntity> externalCopy(external->Clone());
  EXPECT_EQ(externalCopy->GetUserValue(), 5);
  EXPECT_NE(externalCopy->GetSystemId(), external->GetSystemId());
  EXPECT_NE(externalCopy->GetNotationName(), external->GetNotationName());

  MkLinkEntity link(nullptr, 4);
  std::unique_ptr<MkEntity> linkCopy(link.Clone());
  EXPECT_EQ(linkCopy->GetClassInfo(), MkLinkEntity::ClassRecord());
  EXPECT_EQ(linkCopy->GetEntityType(), 7);
}

TEST(MkEntityKinds, TheFileAnExternalEntityNamesByItsIdentifierKind) {
  struct Case {
    std::int32_t idKind;
    const char* text;
    const char* systemId;
    const char* file;
  };
  const Case cases[] = {
      {779, "a.gif", nullptr, "a.gif"},     {779, "a.gif", "", "a.gif"},
      {779, "a.gif", "b.gif", "b.gif"},     {779, "", nullptr, "<none>"},
      {779, nullptr, nullptr, "<none>"},    {778, "-//P//EN", "b.dtd", "b.dtd"},
      {778, "-//P//EN", nullptr, "<none>"}, {778, "-//P//EN", "", "<none>"},
      {777, "a.gif", "b.gif", "<none>"},
  };
  for (const Case& c : cases) {
    MkExternalEntity entity(101, new MkHandle("e"), c.text ? new MkHandle(c.text) : nullptr, 0);
    entity.SetIdKind(c.idKind);
    if (c.systemId) entity.SetSystemId(MkMake<MkHandle>(c.systemId));
    EXPECT_EQ(EntityKindsText(entity.GetFileIdentifier()), c.file)
        << c.idKind << " " << (c.text ? c.text : "-");
  }
}

TEST(MkEntityKinds, APublicIdentifierIsResolvedThroughTheCatalog) {
  MkExternalEntity system(101, new MkHandle("a"), new MkHandle("a.gif"), 0);
  system.SetIdKind(779);
  MkExternalEntity publicOne(101, new MkHandle("p"), new MkHandle("-//P//EN"), 0);
  publicOne.SetIdKind(778);
  publicOne.SetSystemId(MkMake<MkHandle>("b.dtd"));
  MkNotation notation(1000);
  notation.ReplaceText(MkMake<MkHandle>("-//P//EN"), 778);

  MkExternalEntity unknown(101, new MkHandle("q"), new MkHandle("-//Q//EN"), 0);
  unknown.SetIdKind(778);
  MkExternalEntity unknownWithFile(101, new MkHandle("r"), new MkHandle("-//Q//EN"), 0);
  unknownWithFile.SetIdKind(778);
  unknownWithFile.SetSystemId(MkMake<MkHandle>("r.dtd"));
  // Without a catalog manager only the system identifier names a file.
  EXPECT_EQ(EntityKindsText(publicOne.GetText()), "b.dtd");
  EXPECT_EQ(unknown.GetText(), nullptr);
  {
    OneEntryCatalog catalog;
    EXPECT_EQ(EntityKindsText(system.GetText()), "a.gif");
    // The catalog's file comes before the system identifier.
    EXPECT_EQ(EntityKindsText(publicOne.GetText()), "/dtds/p.dtd");
    // What the catalog does not list is the system identifier's, without asking.
    EXPECT_EQ(EntityKindsText(unknownWithFile.GetText()), "r.dtd");
    EXPECT_EQ(catalog.asked, 0);
    // A notation's public identifier is not resolved.
    EXPECT_EQ(EntityKindsText(notation.GetText()), "-//P//EN");
    // The user is asked only when the entity names no file at all.
    EXPECT_EQ(unknown.GetText(), nullptr);
    EXPECT_EQ(catalog.asked, 1);
  }
  EXPECT_EQ(MkPubCatMgr::Global(), nullptr);
}

TEST(MkEntityKinds, ReplacingTheTextSetsTheIdentifierKindAndCountsAChange) {
  MkExternalEntity entity(101, new MkHandle("e"), new MkHandle("old.sgm"), 0);
  entity.ReplaceText(MkMake<MkHandle>("new.sgm"), 779);
  EXPECT_EQ(EntityKindsText(entity.MkEntity::GetText()), "new.sgm");
  EXPECT_EQ(entity.GetIdKind(), 779);
  EXPECT_EQ(entity.GetChangeCount(), 1);
  entity.ClearIdentifiers();
  EXPECT_EQ(entity.GetIdKind(), 777);
  EXPECT_EQ(EntityKindsText(entity.MkEntity::GetText()), "new.sgm");
}

class MkEntityKindDeclarations : public ::testing::Test {
 protected:
  MkEntityKindDeclarations()
      : sgml(1), xml(1), sgmlMgr(nullptr, &sgml, nullptr), xmlMgr(nullptr, &xml, nullptr) {}
  std::string Tail(MkEntity& entity, MkDocSyntaxMgr& syntax) {
    std::unique_ptr<MkHandle> text(entity.GetDeclarationText(&syntax));
    return EntityKindsText(text.get());
  }
  std::string Declaration(MkEntity& entity, MkDocSyntaxMgr& syntax) {
    std::unique_ptr<MkHandle> text(entity.MakeDeclaration(&syntax));
    return EntityKindsText(text.get());
  }

  syntaxtest::ProgramResources resources;
  MkDocSyntaxSGML sgml;
  MkDocSyntaxXML xml;
  MkDocSyntaxMgrSGML sgmlMgr;
  MkDocSyntaxMgrXML xmlMgr;
};

TEST_F(MkEntityKindDeclarations, ASystemEntityIsDeclaredWithItsLiteral) {
  MkExternalEntity entity(101, new MkHandle("pic"), new MkHandle("a.gif"), 0);
  entity.SetIdKind(779);
  EXPECT_EQ(Tail(entity, sgmlMgr), "SYSTEM \"a.gif\"");
  EXPECT_EQ(Tail(entity, xmlMgr), "SYSTEM \"a.gif\"");
  entity.SetDataKind(3);
  entity.SetNotationName(MkMake<MkHandle>("gif"));
  EXPECT_EQ(Declaration(entity, sgmlMgr), "\n<!ENTITY pic SYSTEM \"a.gif\" NDATA gif >\r");
  EXPECT_EQ(Declaration(entity, xmlMgr), "\n<!ENTITY pic SYSTEM \"a.gif\" NDATA gif >\r");
  // The file a generate run wrote for the entity comes first.
  entity.SetValue1(MkMake<MkHandle>("/out/pic.gif"));
  EXPECT_EQ(Tail(entity, sgmlMgr), "SYSTEM \"/out/pic.gif\"");
  // No text: a separator between the literal delimiters.
  MkExternalEntity empty(101, new MkHandle("x"), nullptr, 0);
  EXPECT_EQ(Tail(empty, sgmlMgr), "SYSTEM \" \"");
}

TEST_F(MkEntityKindDeclarations, APublicEntityIsDeclaredPublicWithItsSystemLiteral) {
  MkExternalEntity entity(101, new MkHandle("d"), new MkHandle("-//P//EN"), 0);
  entity.SetIdKind(778);
  EXPECT_EQ(Tail(entity, sgmlMgr), "PUBLIC \"-//P//EN\"");
  entity.SetSystemId(MkMake<MkHandle>("b.dtd"));
  EXPECT_EQ(Tail(entity, sgmlMgr), "PUBLIC \"-//P//EN\" \"b.dtd\"");
  EXPECT_EQ(Declaration(entity, xmlMgr), "\n<!ENTITY d PUBLIC \"-//P//EN\" \"b.dtd\" >\r");
  // A file written for it in a generate run is named by SYSTEM.
  entity.SetValue1(MkMake<MkHandle>("/out/d.dtd"));
  EXPECT_EQ(Tail(entity, xmlMgr), "SYSTEM \"/out/d.dtd\"");
  // A notation declared PUBLIC as well.
  MkNotation notation(1000);
  notation.ReplaceText(MkMake<MkHandle>("-//N//EN"), 778);
  EXPECT_EQ(Tail(notation, xmlMgr), "PUBLIC \"-//N//EN\"");
}

TEST_F(MkEntityKindDeclarations, InternalTextsAreLiteralsThatReadBackAsTheText) {
  struct Case {
    const char* text;
    const char* tail;
  };
  const Case cases[] = {
      {"Company", "\"Company\""},
      {"", "\"\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"it's", "\"it's\""},
      {"it's \"so\"", "\"it's &#34;so&#34;\""},
      // What a literal's references gave is written as a reference again; a reference to
      // another entity stays one.
      {"a & b", "\"a &#38; b\""},
      {"&#38;", "\"&#38;#38;\""},
      {"&e; x &f", "\"&e; x &#38;f\""},
      {"%pe;", "\"&#37;pe;\""},
  };
  for (const Case& c : cases) {
    MkShorthand shorthand(101, new MkHandle("s"), new MkHandle(c.text), 0);
    EXPECT_EQ(Tail(shorthand, sgmlMgr), c.tail) << c.text;
    EXPECT_EQ(Tail(shorthand, xmlMgr), c.tail) << c.text;
    MkBracketEnt bracketed(new MkHandle(c.text), 0);
    EXPECT_EQ(Tail(bracketed, xmlMgr), c.tail) << c.text;
  }
  // XML reads every '%' of a literal as a reference; SGML only one before a name.
  MkShorthand percent(101, new MkHandle("s"), new MkHandle("100% (x)"), 0);
  EXPECT_EQ(Tail(percent, xmlMgr), "\"100&#37; (x)\"");
  EXPECT_EQ(Tail(percent, sgmlMgr), "\"100% (x)\"");
  MkShorthand textless(101, new MkHandle("s"), nullptr, 0);
  EXPECT_EQ(Tail(textless, sgmlMgr), "\"\"");
  // A system literal holding the literal delimiter goes between the other one.
  MkExternalEntity quoted(101, new MkHandle("q"), new MkHandle("a\"b.gif"), 0);
  quoted.SetIdKind(779);
  EXPECT_EQ(Tail(quoted, xmlMgr), "SYSTEM 'a\"b.gif'");
  // The keyword of a keyword entity is no part of its declaration.
  MkSHKeyword keyword(new MkHandle("INCLUDE"), 619, 0);
  EXPECT_EQ(Tail(keyword, sgmlMgr), "\"INCLUDE\"");
  // A link entity has no declaration text.
  MkLinkEntity link(nullptr, 0);
  EXPECT_EQ(link.GetDeclarationText(&sgmlMgr), nullptr);
}

// An XML file is UTF-8: an entity value in the XML syntax writes a byte that is no UTF-8 as a
// reference; the SGML syntax keeps the bytes.
TEST_F(MkEntityKindDeclarations, XMLEntityValuesWriteBytesThatAreNoUTF8AsReferences) {
  for (const utf8cases::Case& c : utf8cases::kCases) {
    MkShorthand shorthand(101, new MkHandle("s"), new MkHandle(c.bytes), 0);
    EXPECT_EQ(Tail(shorthand, xmlMgr), std::string("\"") + c.written + "\"") << c.what;
    EXPECT_EQ(Tail(shorthand, sgmlMgr), std::string("\"") + c.bytes + "\"") << c.what;
    MkBracketEnt bracketed(new MkHandle(c.bytes), 0);
    EXPECT_EQ(Tail(bracketed, xmlMgr), std::string("\"") + c.written + "\"") << c.what;
  }
}

// A link whose unit has the attributes of a table.
using Attributes = std::map<std::string, std::string>;
class TableLink : public MkLinkEntity {
 public:
  explicit TableLink(Attributes attributes) : MkLinkEntity(nullptr, 0), m_attributes(std::move(attributes)) {}

 protected:
  const std::string* UnitAttributeValue(std::string_view name) const override {
    auto found = m_attributes.find(std::string(name));
    return found == m_attributes.end() ? nullptr : &found->second;
  }

 private:
  Attributes m_attributes;
};

TEST(MkLinkEntityTest, TheTitleIsTheTitleElseTheTarget) {
  TableLink titled(Attributes{{"TITLE", "Chapter one"}, {"HREF", "ch1.xml"}});
  EXPECT_EQ(EntityKindsText(titled.GetDeclName()), "Chapter one");
  EXPECT_EQ(EntityKindsText(titled.GetText()), "ch1.xml");
  EXPECT_EQ(EntityKindsText(titled.GetHref()), "ch1.xml");
  TableLink emptyTitle(Attributes{{"TITLE", ""}, {"HREF", "ch2.xml"}});
  EXPECT_EQ(EntityKindsText(emptyTitle.GetDeclName()), "ch2.xml");
  TableLink untitled(Attributes{{"HREF", "ch3.xml"}});
  EXPECT_EQ(EntityKindsText(untitled.GetDeclName()), "ch3.xml");
  TableLink nothing(Attributes{});
  EXPECT_EQ(EntityKindsText(nothing.GetDeclName()), "");
  std::unique_ptr<MkHandle> role(titled.AttributeValue(MkLinkEntity::kRole));
  EXPECT_EQ(EntityKindsText(role.get()), "");
  // The least link entity has no unit to ask: every value is empty.
  MkLinkEntity plain(nullptr, 0);
  EXPECT_EQ(EntityKindsText(plain.GetDeclName()), "");
  EXPECT_EQ(EntityKindsText(plain.GetText()), "");
}

TEST(MkLinkEntityTest, TheLinkKindIsComparedCaseSensitively) {
  struct Case {
    const char* value;
    std::int32_t kind;
  };
  const Case cases[] = {{"SIMPLE", 0},   {"EXTENDED", 1},  {"LOCATOR", 2}, {"GROUP", 3},
                        {"DOCUMENT", 4}, {"locator", 777}, {"", 777},      {"XML-LINK", 777}};
  for (const Case& c : cases) {
    TableLink link(Attributes{{"XML-LINK", c.value}});
    EXPECT_EQ(link.GetLinkKind(), c.kind) << c.value;
  }
  TableLink none(Attributes{});
  EXPECT_EQ(none.GetLinkKind(), 777);
}

}  // namespace
