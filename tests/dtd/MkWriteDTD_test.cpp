// The DTD writer: every piece of the declaration text byte for byte, the prolog and trailer of
// each generation command, and a generated XML prolog with an instance that xmllint validates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkDTDText.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkShorthand.h"
#include "dtd/MkWriteDTD.h"
#include "foundation/base/MkIList.h"
#include "foundation/ports/MkOutputCodes.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkOutputEscapes.h"
#include "tests/dtd/MkDtdModelSupport.h"
#include "tests/foundation/document/MkUTF8OutputCases.h"
#include "tests/foundation/files/MkProgramRunSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

using namespace MkContentType;
using namespace MkConnector;
using namespace MkOccurrence;
namespace Code = MkOutputCode;

// Each test fills one model with elements, attribute lists, entities and notations, then asks a
// writer for one piece of the declaration text, or the model for a whole prolog, and compares it
// exactly. Content models are put together from Named or Group elements joined by Token. The
// command handed to the writer picks the SGML or the XML spelling, so one model can be written
// both ways.
class WriterTest : public ::testing::Test {
 protected:
  WriterTest() {
    model.Init();
    // XML is the starting syntax. Tests of the SGML prolog replace it, because WriteDTD and
    // WriteDoctypeAsRead depend on the model's syntax as well as on the command; the single pieces
    // are written as SGML without changing it.
    model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  }

  MkElement* Named(const char* name, std::int32_t type, std::int32_t connector = kSingle) {
    return Declare(model, name, type, connector);
  }
  // Makes an element that stands for a parenthesised part of a content model. It gets its name
  // from the model, and ElementDecl gives an empty text for it; it shows up inside the models of
  // the elements that hold it.
  MkElement* Group(std::int32_t connector, std::int32_t type = kModelGroup) {
    MkElement* group = model.NewGroupElement();
    group->SetGroupModel(connector, type);
    return group;
  }
  // The token keeps the member's id together with the occurrence. So the same element can be once
  // in one model and repeated in another, and a token can name an id that no element has or the
  // group it sits in.
  static void Token(MkElement* holder, MkElement* member, std::int32_t occurrence = kOnce) {
    holder->AddContentToken(occurrence, member->GetElementId());
  }
  // The model starts without an attribute list set. It is made on first use, and initialised
  // before the model takes it over.
  MkAttListSet* Set() {
    if (!model.GetAttListSet()) {
      auto* set = new MkAttListSet;
      set->Init();
      model.SetAttListSet(MkAdopt(set));
    }
    return model.GetAttListSet();
  }
  // A list of the definitions for the element, which gets its has-attributes flag.
  void Attributes(MkElement* element, std::initializer_list<MkAttDefinition*> definitions) {
    // Each call makes a list of its own, so calling this twice for one element gives that element
    // two lists, which the test of repeated names relies on.
    auto* list = new MkAttList;
    list->Init();
    for (MkAttDefinition* definition : definitions) list->AddAttribute(definition);
    list->AddElement(element);
    element->SetHasAttributes(1);
    Set()->AddList(MkAdopt(list));
  }
  static MkAttDefinition* Definition(const char* name, std::int16_t declared, std::int16_t kind,
                                     const char* value = nullptr) {
    // The counter is shared by the whole test program and goes on from test to test, so a
    // definition's index depends on what ran before. No expected text may contain it.
    static std::uint16_t index = 2000;
    return new MkAttDefinition(index++, new MkHandle(name), declared, kind,
                               value ? new MkHandle(value) : nullptr);
  }
  static MkAttDefinition* WithGroup(MkAttDefinition* definition, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      MkHandle handle(name);
      definition->AddGroupName(&handle);
    }
    return definition;
  }
  // The idKind says whether the text is a system or a public identifier; the optional last
  // argument adds a system identifier beside it. The notation set is made on first use, so a test
  // that never calls this has none.
  MkNotation* Notation(const char* name, std::int32_t idKind, const char* text,
                       const char* system = nullptr) {
    if (!model.GetNotationSet()) {
      auto* set = new MkNotationSet;
      set->Init();
      model.SetNotationSet(MkAdopt(set));
    }
    // The notations share the number 1000; they are told apart by name, and the number does not
    // appear in the written text.
    auto* notation = new MkNotation(1000);
    notation->SetName(MkMake<MkHandle>(name));
    notation->ReplaceText(MkMake<MkHandle>(text), idKind);
    if (system) notation->SetSystemId(MkMake<MkHandle>(system));
    model.GetNotationSet()->Add(notation);
    return notation;
  }

  // The writer's piece for the command, as text.
  template <class Piece>
  std::string Write(std::int32_t command, Piece piece) {
    // Each piece gets a new writer, so nothing a writer remembers from one piece can reach the
    // next.
    MkWriteDTD writer(&model, command);
    return Taken(piece(writer));
  }
  std::string Xml(MkElement* element) {
    return Write(Code::kXML, [&](MkWriteDTD& w) { return w.ElementDecl(element); });
  }
  std::string Sgml(MkElement* element) {
    return Write(Code::kSGML, [&](MkWriteDTD& w) { return w.ElementDecl(element); });
  }
  std::string AttList(MkElement* element) {
    return Write(Code::kXML, [&](MkWriteDTD& w) { return w.AttListDecl(element); });
  }

  // Declared before the model, so it is constructed first and destroyed last: the resources are
  // there for the model's whole life. Swapping the two members would break that.
  syntaxtest::ProgramResources resources;
  MkEddInfo model;
};

TEST_F(WriterTest, TheXMLHeaderIsTheLowerCaseDeclaration) {
  EXPECT_EQ(Write(Code::kXML, [](MkWriteDTD& w) { return w.XMLHeader(); }), "<?xml version = \"1.0\" ?>\n");
}

TEST_F(WriterTest, TheDoctypeOpensTheInternalSubsetUnderTheRootName) {
  // The document type name is taken from the root element, so the root has to be set before the
  // piece is written.
  model.SetRootElement(Named("book", kPCData));
  EXPECT_EQ(Write(Code::kXML, [](MkWriteDTD& w) { return w.DoctypeOpen(); }), "<!DOCTYPE book\n[\n");
  // This piece starts and ends with a plain line feed. The trailer that WriteDTDTrailer gives for
  // the same prolog is different text: the closing delimiters and a carriage return with line
  // feed.
  EXPECT_EQ(Write(Code::kXML, [](MkWriteDTD& w) { return w.DoctypeClose(); }), "\n]>\n");
}

TEST_F(WriterTest, ElementDeclarationsByContentType) {
  MkElement* title = Named("title", kPCData);
  MkElement* chapter = Named("chapter", kPCData);
  MkElement* book = Named("book", kModelGroup, kSequence);
  Token(book, title);
  // The plus sign comes from the token's occurrence, not from the chapter element, whose own
  // declaration would not show it.
  Token(book, chapter, kOneOrMore);
  MkElement* br = Named("br", kEmpty);
  MkElement* rc = Named("rc", kRCData);
  MkElement* cd = Named("cd", kCData);
  MkElement* any = Named("any", kUndeclared);
  // Mixed content without tokens is plain character data, written without the star that a choice
  // with members gets.
  MkElement* bare = Named("bare", kMixed, kChoice);
  MkElement* unset = Named("unset", kMkUnset);
  struct Case {
    MkElement* element;
    const char* sgml;
    const char* xml;
  };
  // SGML adds the two tag omission marks, and EMPTY is the one type here whose end tag may be left
  // out. XML has no such marks and no RCDATA or CDATA content, so both become (#PCDATA). An
  // element whose type was never set is written as ANY in either form.
  const Case cases[] = {
      {book, "<!ELEMENT book\t - - (title,chapter+)\t>\n", "<!ELEMENT book\t(title,chapter+)\t>\n"},
      {title, "<!ELEMENT title\t - - (#PCDATA)\t>\n", "<!ELEMENT title\t(#PCDATA)\t>\n"},
      {br, "<!ELEMENT br\t - O EMPTY\t>\n", "<!ELEMENT br\tEMPTY\t>\n"},
      {rc, "<!ELEMENT rc\t - - RCDATA\t>\n", "<!ELEMENT rc\t(#PCDATA)\t>\n"},
      {cd, "<!ELEMENT cd\t - - CDATA\t>\n", "<!ELEMENT cd\t(#PCDATA)\t>\n"},
      {any, "<!ELEMENT any\t - - ANY\t>\n", "<!ELEMENT any\tANY\t>\n"},
      {bare, "<!ELEMENT bare\t - - (#PCDATA)\t>\n", "<!ELEMENT bare\t(#PCDATA)\t>\n"},
      {unset, "<!ELEMENT unset\t - - ANY\t>\n", "<!ELEMENT unset\tANY\t>\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sgml(c.element), c.sgml);
    EXPECT_EQ(Xml(c.element), c.xml);
  }
  // A group has no declaration of its own, and the result is an empty text rather than no text.
  EXPECT_EQ(Xml(Group(kChoice)), "");
}

TEST_F(WriterTest, ContentModelsWithNestedGroups) {
  MkElement* title = Named("title", kPCData);
  MkElement* a = Named("a", kPCData);
  MkElement* b = Named("b", kPCData);
  // title followed by an optional sequence of a and b.
  MkElement* section = Named("section", kModelGroup, kSequence);
  // The group is written where its token stands, with the token's occurrence behind its closing
  // parenthesis: the optional token for this pair gives (a,b)?.
  MkElement* pair = Group(kSequence);
  Token(pair, a);
  Token(pair, b);
  Token(section, title);
  Token(section, pair, kOptional);
  // A zero-or-more choice as the whole model: one token naming the group.
  MkElement* list = Named("list", kModelGroup);
  // The outer parentheses belong to the element and the inner ones to the group, so a model of one
  // repeated choice comes out as ((a|b)*), with the star inside the outer pair.
  MkElement* choice = Group(kChoice);
  Token(choice, a);
  Token(choice, b);
  Token(list, choice, kZeroOrMore);
  // A model without tokens can not be written as empty parentheses, which neither SGML nor XML
  // allows, so it falls back to character data.
  MkElement* empty = Named("empty", kModelGroup);
  EXPECT_EQ(Xml(section), "<!ELEMENT section\t(title,(a,b)?)\t>\n");
  EXPECT_EQ(Xml(list), "<!ELEMENT list\t((a|b)*)\t>\n");
  EXPECT_EQ(Xml(empty), "<!ELEMENT empty\t(#PCDATA)\t>\n");
}

TEST_F(WriterTest, MixedContentIsOneFlatStarredChoice) {
  MkElement* item = Named("item", kEmpty);
  MkElement* note = Named("note", kMixed);
  MkElement* em = Named("em", kPCData);
  // Inferred: mixed, one token (zero or more) naming a choice group of type 10.
  MkElement* inferred = Named("inferred", kMixed, kChoice);
  // Here the element is kMixed and its group kMixedGroup; the declared form further down has the
  // two types the other way round. Both have to come out as the same flat choice.
  MkElement* children = Group(kChoice, kMixedGroup);
  Token(children, item);
  Token(children, note);
  // The item is named a second time on purpose. XML allows a name once in mixed content, so the
  // expected text has it once, at its first place.
  Token(children, item);
  Token(inferred, children, kZeroOrMore);
  // Declared (#PCDATA|em)*: type 10, one token naming a mixed group.
  MkElement* declared = Named("declared", kMixedGroup);
  MkElement* mixed = Group(kChoice, kMixed);
  Token(mixed, em);
  Token(declared, mixed, kZeroOrMore);
  // SGML keeps a model whose character data sits deeper: (item,(#PCDATA|em)*).
  MkElement* deep = Named("deep", kMixedGroup, kSequence);
  Token(deep, item);
  Token(deep, mixed, kZeroOrMore);
  EXPECT_EQ(Xml(inferred), "<!ELEMENT inferred\t(#PCDATA|item|note)*\t>\n");
  EXPECT_EQ(Sgml(inferred), "<!ELEMENT inferred\t - - (#PCDATA|item|note)*\t>\n");
  EXPECT_EQ(Xml(declared), "<!ELEMENT declared\t(#PCDATA|em)*\t>\n");
  EXPECT_EQ(Sgml(declared), "<!ELEMENT declared\t - - (#PCDATA|em)*\t>\n");
  // XML wants character data first in one flat starred choice. The sequence (item,(#PCDATA|em)*)
  // is therefore flattened to (#PCDATA|item|em)*, which no longer asks for the item or fixes its
  // place: the XML form admits more than the SGML form.
  EXPECT_EQ(Xml(deep), "<!ELEMENT deep\t(#PCDATA|item|em)*\t>\n");
  EXPECT_EQ(Sgml(deep), "<!ELEMENT deep\t - - (item,(#PCDATA|em)*)\t>\n");
}

TEST_F(WriterTest, AnAllOfGroupIsARepeatedChoiceInXML) {
  MkElement* a = Named("a", kPCData);
  MkElement* b = Named("b", kPCData);
  MkElement* both = Named("both", kModelGroup, kAllOf);
  Token(both, a);
  Token(both, b, kOptional);
  EXPECT_EQ(Sgml(both), "<!ELEMENT both\t - - (a&b?)\t>\n");
  // XML has no connector for members in any order. The choice with a star takes a and b in either
  // order, but it also admits repeats and an empty element. The question mark on b is kept from
  // its token.
  EXPECT_EQ(Xml(both), "<!ELEMENT both\t(a|b?)*\t>\n");
}

TEST_F(WriterTest, ATokenWithoutElementAndAGroupThatHoldsItselfAreLeftOut) {
  MkElement* a = Named("a", kPCData);
  MkElement* odd = Named("odd", kModelGroup, kSequence);
  MkElement* loop = Group(kChoice);
  Token(loop, a);
  // The group names itself. Following this token would never end, so the writer has to notice a
  // group it is already inside.
  Token(loop, loop);
  Token(odd, a);
  // No element has the id 4000. The token must vanish together with its separator: from a, 4000
  // and the loop group, whose token for itself also goes, the text is (a,(a)).
  odd->AddContentToken(kOnce, 4000);
  Token(odd, loop);
  EXPECT_EQ(Xml(odd), "<!ELEMENT odd\t(a,(a))\t>\n");
}

TEST_F(WriterTest, AttributeListDeclarations) {
  MkElement* book = Named("book", kPCData);
  Attributes(book, {Definition("id", MkDeclaredValue::kId, MkDefaultKind::kRequired),
                    Definition("version", MkDeclaredValue::kCData, MkDefaultKind::kFixed, "1")});
  // The parts of a definition are separated by four blanks, and each further definition starts a
  // new line. A default keyword without a value carries one blank behind it, so #REQUIRED ends its
  // line with a blank.
  EXPECT_EQ(AttList(book),
            "<!ATTLIST book    id    ID    #REQUIRED \n"
            "version    CDATA    #FIXED    \"1\"    >\n"
            "\n");
  MkElement* img = Named("img", kEmpty);
  Attributes(img, {Definition("alt", MkDeclaredValue::kCData, MkDefaultKind::kImplied)});
  // Five blanks stand before the closing delimiter: the one that belongs to #IMPLIED and the four
  // that precede the delimiter itself.
  EXPECT_EQ(AttList(img), "<!ATTLIST img    alt    CDATA    #IMPLIED     >\n\n");
  // An element without attributes gets an empty text, not an empty declaration.
  EXPECT_EQ(AttList(Named("plain", kPCData)), "");
}

// XML knows fewer declared values and defaults than SGML: SGML's names, numbers and number
// tokens are name tokens there, and a current or content reference attribute, or one of no
// known default, is implied; a declared value of no known code is character data.
TEST_F(WriterTest, DeclaredValuesAndDefaults) {
  struct Case {
    MkAttDefinition* definition;
    const char* xml;
    const char* sgml;  // null: as in XML
  };
  // A plain default value has no keyword, so the separators before and after it meet as eight
  // blanks. A value with double quotes is put in single quotes; when it holds both kinds, it stays
  // in double quotes and the inner ones become &#34;. A group without names can not be written as
  // empty parentheses and becomes CDATA. In the last row neither code is known: SGML leaves both
  // places empty.
  const Case cases[] = {
      {Definition("a", MkDeclaredValue::kIdRefs, MkDefaultKind::kImplied), "a    IDREFS    #IMPLIED ", nullptr},
      {Definition("a", MkDeclaredValue::kNmTokens, MkDefaultKind::kCurrent), "a    NMTOKENS    #IMPLIED ",
       "a    NMTOKENS    #CURRENT "},
      {Definition("a", MkDeclaredValue::kNuToken, MkDefaultKind::kConref), "a    NMTOKEN    #IMPLIED ",
       "a    NUTOKEN    #CONREF "},
      {Definition("a", MkDeclaredValue::kName, MkDefaultKind::kRequired), "a    NMTOKEN    #REQUIRED ",
       "a    NAME    #REQUIRED "},
      {Definition("a", MkDeclaredValue::kNames, MkDefaultKind::kImplied), "a    NMTOKENS    #IMPLIED ",
       "a    NAMES    #IMPLIED "},
      {Definition("a", MkDeclaredValue::kNumber, MkDefaultKind::kValue, "12"), "a    NMTOKEN        \"12\"",
       "a    NUMBER        \"12\""},
      {Definition("a", MkDeclaredValue::kNumbers, MkDefaultKind::kImplied), "a    NMTOKENS    #IMPLIED ",
       "a    NUMBERS    #IMPLIED "},
      {Definition("a", MkDeclaredValue::kNuTokens, MkDefaultKind::kImplied), "a    NMTOKENS    #IMPLIED ",
       "a    NUTOKENS    #IMPLIED "},
      {WithGroup(Definition("a", MkDeclaredValue::kNameGroup, MkDefaultKind::kValue, "yes"), {"yes", "no"}),
       "a    (yes|no)        \"yes\"", nullptr},
      {WithGroup(Definition("a", MkDeclaredValue::kNotation, MkDefaultKind::kImplied), {"gif", "png"}),
       "a    NOTATION (gif|png)    #IMPLIED ", nullptr},
      {Definition("a", MkDeclaredValue::kCData, MkDefaultKind::kValue, "say \"hi\""),
       "a    CDATA        'say \"hi\"'", nullptr},
      {Definition("a", MkDeclaredValue::kCData, MkDefaultKind::kValue, "it's \"x\""),
       "a    CDATA        \"it's &#34;x&#34;\"", nullptr},
      {Definition("a", MkDeclaredValue::kCData, MkDefaultKind::kFixed, "a<b&c"),
       "a    CDATA    #FIXED    \"a&#60;b&#38;c\"", "a    CDATA    #FIXED    \"a<b&#38;c\""},
      {Definition("a", MkDeclaredValue::kNameGroup, MkDefaultKind::kImplied), "a    CDATA    #IMPLIED ", nullptr},
      {Definition("a", MkDeclaredValue::kNotation, MkDefaultKind::kImplied), "a    CDATA    #IMPLIED ", nullptr},
      {Definition("a", 999, 777), "a    CDATA    #IMPLIED ", "a         "},
  };
  for (const Case& c : cases) {
    // Each row needs an element of its own, named e0, e1 and so on after its place in the table.
    // The rows all declare an attribute "a", and on a shared element every one after the first
    // would be left out as a repeat.
    MkElement* element = Named(("e" + std::to_string(&c - cases)).c_str(), kPCData);
    Attributes(element, {c.definition});
    const std::string head = "<!ATTLIST " + Text(element->GetName()) + "    ";
    EXPECT_EQ(AttList(element), head + c.xml + "    >\n\n");
    // The same definition is written a second time with the other command, which also shows that
    // writing it as XML left the model unchanged.
    EXPECT_EQ(Write(Code::kSGML, [&](MkWriteDTD& w) { return w.AttListDecl(element); }),
              head + (c.sgml ? c.sgml : c.xml) + "    >\n\n");
  }
}

TEST_F(WriterTest, SGMLAttributeValuesKeepTheirLessThanSign) {
  MkElement* e = Named("e", kPCData);
  // The ampersand would open a reference inside an SGML literal too, so it is written as one in
  // both forms; the less-than sign is replaced in XML only.
  Attributes(e, {Definition("a", MkDeclaredValue::kCData, MkDefaultKind::kValue, "a<b&c")});
  EXPECT_EQ(Write(Code::kSGML, [&](MkWriteDTD& w) { return w.AttListDecl(e); }),
            "<!ATTLIST e    a    CDATA        \"a<b&#38;c\"    >\n\n");
}

// An XML file is UTF-8: the literals that take references, a declared default and an entity
// value, write a byte that is no UTF-8 as one; SGML keeps the bytes.
TEST_F(WriterTest, XMLLiteralsWriteBytesThatAreNoUTF8AsReferences) {
  for (const utf8cases::Case& c : utf8cases::kCases) {
    // The rows share the model and the attribute name, so each gets its own element, as a repeated
    // definition would not be written.
    MkElement* element = Named(("u" + std::to_string(&c - utf8cases::kCases)).c_str(), kPCData);
    Attributes(element, {Definition("a", MkDeclaredValue::kCData, MkDefaultKind::kValue, c.bytes)});
    const std::string head = "<!ATTLIST " + Text(element->GetName()) + "    a    CDATA        \"";
    EXPECT_EQ(AttList(element), head + c.written + "\"    >\n\n") << c.what;
    EXPECT_EQ(Write(Code::kSGML, [&](MkWriteDTD& w) { return w.AttListDecl(element); }),
              head + c.bytes + "\"    >\n\n")
        << c.what;
    // The entity never enters the model: EntityDecl writes whatever entity it is given, so a local
    // one is enough. Its value has to follow the same byte rule as the attribute default above.
    MkShorthand entity(MkEntity::kKindGeneral, new MkHandle("q"), new MkHandle(c.bytes), 0);
    EXPECT_EQ(Write(Code::kXML, [&](MkWriteDTD& w) { return w.EntityDecl(&entity, MkEntity::kTypeShorthand); }),
              std::string("<!ENTITY q \"") + c.written + "\">")
        << c.what;
  }
}

TEST_F(WriterTest, ASecondDefinitionOfANameIsNotDeclaredAgain) {
  MkElement* e = Named("e", kPCData);
  Attributes(e, {Definition("a", MkDeclaredValue::kCData, MkDefaultKind::kImplied)});
  // Both lists end in one declaration, in the order they were added. The name "a" keeps CDATA and
  // #IMPLIED from the first list, the ID and #REQUIRED given here are ignored, and only "b" is
  // added.
  Attributes(e, {Definition("a", MkDeclaredValue::kId, MkDefaultKind::kRequired),
                 Definition("b", MkDeclaredValue::kName, MkDefaultKind::kImplied)});
  EXPECT_EQ(AttList(e), "<!ATTLIST e    a    CDATA    #IMPLIED \nb    NMTOKEN    #IMPLIED     >\n\n");
}

TEST_F(WriterTest, ElementDeclarationsFollowTheSetWithTheirAttributeLists) {
  MkElement* book = Named("book", kPCData);
  MkElement* group = Group(kChoice);
  Attributes(book, {Definition("id", MkDeclaredValue::kId, MkDefaultKind::kImplied)});
  // A group can have attributes although it has no element declaration. Its list is written under
  // the name the model gave it, which is why the expected text asks the group for its name.
  Attributes(group, {Definition("g", MkDeclaredValue::kCData, MkDefaultKind::kImplied)});
  // Each attribute list ends with an empty line, and the whole block adds one more line feed,
  // hence the three at the end.
  EXPECT_EQ(Write(Code::kXML, [](MkWriteDTD& w) { return w.ElementDecls(); }),
            "<!ELEMENT book\t(#PCDATA)\t>\n"
            "<!ATTLIST book    id    ID    #IMPLIED     >\n\n"
            "<!ATTLIST " +
                Text(group->GetName()) + "    g    CDATA    #IMPLIED     >\n\n\n");
}

TEST_F(WriterTest, EntityDeclarations) {
  auto* chap1 =
      new MkExternalEntity(MkEntity::kKindGeneral, new MkHandle("chap1"), new MkHandle("chap1.xml"), 0);
  // The kind decides how the third constructor argument is read: here chap1.xml is the system
  // identifier, while for the public entity below the same argument is the public identifier and
  // the system one is set separately.
  chap1->SetIdKind(MkExternalEntity::kIdSystem);
  auto* pic = new MkExternalEntity(MkEntity::kKindGeneral, new MkHandle("pic"), new MkHandle("a.gif"), 0);
  pic->SetIdKind(MkExternalEntity::kIdSystem);
  // A notation name turns the declaration into one of an unparsed entity, written with NDATA.
  pic->SetNotationName(MkMake<MkHandle>("gif"));
  auto* pub =
      new MkExternalEntity(MkEntity::kKindGeneral, new MkHandle("pub"), new MkHandle("-//A//B//EN"), 0);
  pub->SetIdKind(MkExternalEntity::kIdPublic);
  pub->SetSystemId(MkMake<MkHandle>("b.xml"));
  // A percent sign would start a parameter entity reference inside an entity value, so it becomes
  // &#37;. The double quotes stay as they are because the literal is put in single quotes.
  auto* quote = new MkShorthand(MkEntity::kKindGeneral, new MkHandle("q"), new MkHandle("say \"%\""), 0);
  struct Case {
    MkEntity* entity;
    std::int32_t type;
    const char* xml;
  };
  const Case cases[] = {
      {chap1, MkEntity::kTypeExternal, "<!ENTITY chap1 SYSTEM  \"chap1.xml\">"},
      {pic, MkEntity::kTypeExternal, "<!ENTITY pic SYSTEM  \"a.gif\" NDATA gif >"},
      {pub, MkEntity::kTypeExternal, "<!ENTITY pub PUBLIC  \"-//A//B//EN\" \"b.xml\">"},
      {quote, MkEntity::kTypeShorthand, "<!ENTITY q 'say \"&#37;\"'>"},
  };
  for (const Case& c : cases) {
    // The type is passed beside the entity and has to match its class: external for
    // MkExternalEntity, shorthand for MkShorthand.
    EXPECT_EQ(Write(Code::kXML, [&](MkWriteDTD& w) { return w.EntityDecl(c.entity, c.type); }), c.xml);
    // These entities were not handed to the model, so the test deletes them itself.
    delete c.entity;
  }
}

// What XML can not hold in a declaration is refused, naming the declaration; SGML writes it.
TEST_F(WriterTest, XMLRefusesNamesAndLiteralsItCanNotHold) {
  struct Case {
    const char* what;
    // Kept as functions because each case writes a different piece, and each is run twice: once
    // with an XML writer and once with an SGML writer.
    std::function<std::string(MkWriteDTD&)> piece;
    const char* refused;
  };
  // An XML name can not begin with a digit.
  MkElement* bad = Named("1st", kPCData);
  MkElement* holder = Named("holder", kModelGroup, kSequence);
  // The holder's own name is good; the refusal must come from the member's name when the model is
  // written.
  Token(holder, bad);
  MkElement* good = Named("good", kPCData);
  Attributes(good, {Definition("a b", MkDeclaredValue::kCData, MkDefaultKind::kImplied)});
  MkElement* grouped = Named("grouped", kPCData);
  // Values of a group are name tokens, a looser rule than names: a token may begin with a digit,
  // but it can not hold a blank, so "n o" is refused while "ok" passes.
  Attributes(grouped, {WithGroup(Definition("g", MkDeclaredValue::kNameGroup, MkDefaultKind::kImplied), {"ok", "n o"})});
  MkElement* valued = Named("valued", kPCData);
  // A control character can not be saved by writing it as a reference: XML 1.0 forbids the
  // character in that form as well.
  Attributes(valued, {Definition("v", MkDeclaredValue::kCData, MkDefaultKind::kValue, "a\x02")});
  MkShorthand badName(MkEntity::kKindGeneral, new MkHandle("e&"), new MkHandle("x"), 0);
  MkShorthand control(MkEntity::kKindGeneral, new MkHandle("c"), new MkHandle("x\x03y"), 0);
  // The lone byte E9 is no UTF-8. A default value or an entity's text would get a reference for
  // it, but a system identifier takes no references, so it has to be refused.
  MkExternalEntity latin(MkEntity::kKindGeneral, new MkHandle("l"), new MkHandle("caf\xE9.xml"), 0);
  latin.SetIdKind(MkExternalEntity::kIdSystem);
  // A tab is not among the characters XML allows in a public identifier, though it is allowed in
  // ordinary text.
  MkExternalEntity publicId(MkEntity::kKindGeneral, new MkHandle("p"), new MkHandle("-//A\tB//EN"), 0);
  publicId.SetIdKind(MkExternalEntity::kIdPublic);
  publicId.SetSystemId(MkMake<MkHandle>("p.xml"));
  MkExternalEntity badNotation(MkEntity::kKindGeneral, new MkHandle("pic"), new MkHandle("a.gif"), 0);
  badNotation.SetIdKind(MkExternalEntity::kIdSystem);
  badNotation.SetNotationName(MkMake<MkHandle>("g f"));
  MkNotation* notation = Notation("n\x01", MkExternalEntity::kIdSystem, "viewer");
  const Case cases[] = {
      {"an element name", [&](MkWriteDTD& w) { return Taken(w.ElementDecl(bad)); },
       "The element name \"1st\" is no XML name: the XML is not written"},
      {"an element name in a model", [&](MkWriteDTD& w) { return Taken(w.ElementDecl(holder)); },
       "The element name \"1st\" is no XML name: the XML is not written"},
      {"an attribute name", [&](MkWriteDTD& w) { return Taken(w.AttListDecl(good)); },
       "The attribute name \"a b\" is no XML name: the XML is not written"},
      {"a group's value", [&](MkWriteDTD& w) { return Taken(w.AttListDecl(grouped)); },
       "The value of an attribute's group \"n o\" is no XML name token: the XML is not written"},
      {"a default value", [&](MkWriteDTD& w) { return Taken(w.AttListDecl(valued)); },
       "The default value of the attribute \"v\" holds a control character (byte 2) that XML can not hold: the "
       "XML is not written"},
      {"an entity name", [&](MkWriteDTD& w) { return Taken(w.EntityDecl(&badName, MkEntity::kTypeShorthand)); },
       "The entity name \"e&\" is no XML name: the XML is not written"},
      {"an entity's text", [&](MkWriteDTD& w) { return Taken(w.EntityDecl(&control, MkEntity::kTypeShorthand)); },
       "The text of the entity \"c\" holds a control character (byte 3) that XML can not hold: the XML is not "
       "written"},
      {"a system identifier", [&](MkWriteDTD& w) { return Taken(w.EntityDecl(&latin, MkEntity::kTypeExternal)); },
       "The system identifier of the entity \"l\" holds characters XML can not hold there: the XML is not "
       "written"},
      {"a public identifier", [&](MkWriteDTD& w) { return Taken(w.EntityDecl(&publicId, MkEntity::kTypeExternal)); },
       "The public identifier of the entity \"p\" holds characters XML can not hold there: the XML is not "
       "written"},
      {"a notation named by an entity",
       [&](MkWriteDTD& w) { return Taken(w.EntityDecl(&badNotation, MkEntity::kTypeExternal)); },
       "The notation name \"g f\" is no XML name: the XML is not written"},
      {"a notation name", [&](MkWriteDTD& w) { return Taken(w.NotationDecl(notation)); },
       "The notation name \"n\x01\" is no XML name: the XML is not written"},
  };
  for (const Case& c : cases) {
    MkWriteDTD xml(&model, Code::kXML);
    try {
      const std::string written = c.piece(xml);
      // Reached when nothing was thrown; the text written by mistake is shown in the failure.
      ADD_FAILURE() << c.what << ": written " << written;
    } catch (const MkOutputEscapes::Unwritable& refused) {
      // The message has to name the declaration at fault, so that an author can find it in the
      // model.
      EXPECT_TRUE(refused.IsNamed()) << c.what;
      EXPECT_EQ(refused.Text(), c.refused) << c.what;
    }
    MkWriteDTD sgml(&model, Code::kSGML);
    // The same pieces must pass as SGML: the refusal belongs to the XML command, not to the
    // model's content.
    EXPECT_NO_THROW(c.piece(sgml)) << c.what;
  }
}

TEST_F(WriterTest, TheFirstSetIsWrittenWithoutThePredefinedEntities) {
  // Set 1 is the one EntityDecls writes here. Of the four entities added to it, lt and amp are
  // left out, since XML knows them without a declaration, and the other two follow in the order
  // they were added.
  MkDocEntSet* sets = model.GetDocEntSet();
  for (const char* name : {"lt", "amp"})
    sets->AddEntityToSet(
        1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle(name), new MkHandle("&"), 0)));
  sets->AddEntityToSet(
      1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle("co"), new MkHandle("ACME"), 0)));
  auto* file = new MkExternalEntity(MkEntity::kKindGeneral, new MkHandle("f"), new MkHandle("f.xml"), 0);
  file->SetIdKind(MkExternalEntity::kIdSystem);
  sets->AddEntityToSet(1, MkAdopt(file));
  EXPECT_EQ(Write(Code::kXML, [](MkWriteDTD& w) { return w.EntityDecls(); }),
            "<!ENTITY co \"ACME\">\n<!ENTITY f SYSTEM  \"f.xml\">\n");
}

TEST_F(WriterTest, NotationDeclarations) {
  // Without any notation the block is still one line feed, the same one that ends the filled block
  // below.
  EXPECT_EQ(Write(Code::kXML, [](MkWriteDTD& w) { return w.NotationDecls(); }), "\n");
  Notation("gif", MkExternalEntity::kIdSystem, "viewer");
  Notation("png", MkExternalEntity::kIdPublic, "-//P//NOTATION PNG//EN", "png.exe");
  // With an unset kind the text is treated as a public identifier. A notation may have one without
  // a system identifier, so nothing has to follow it.
  Notation("raw", kMkUnset, "-//R//EN");
  EXPECT_EQ(Write(Code::kXML, [](MkWriteDTD& w) { return w.NotationDecls(); }),
            "<!NOTATION gif SYSTEM  \"viewer\">\n"
            "<!NOTATION png PUBLIC  \"-//P//NOTATION PNG//EN\" \"png.exe\">\n"
            "<!NOTATION raw PUBLIC  \"-//R//EN\">\n"
            "\n");
}

TEST_F(WriterTest, TheXMLPrologAndItsTrailer) {
  MkElement* book = Named("book", kPCData);
  model.SetRootElement(book);
  Notation("gif", MkExternalEntity::kIdSystem, "viewer");
  model.GetDocEntSet()->AddEntityToSet(
      1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle("co"), new MkHandle("ACME"), 0)));
  // The order is fixed: header, document type, notations, elements with their attribute lists,
  // then entities. The internal subset is left open at the end, and closing it is the trailer's
  // work.
  EXPECT_EQ(Taken(model.WriteDTD(0, Code::kXML)),
            "<?xml version = \"1.0\" ?>\n"
            "<!DOCTYPE book\n[\n"
            "<!NOTATION gif SYSTEM  \"viewer\">\n\n"
            "<!ELEMENT book\t(#PCDATA)\t>\n\n"
            "<!ENTITY co \"ACME\">\n");
  EXPECT_EQ(Taken(model.WriteDTDTrailer(0, Code::kXML)), "]>\r\n");
  EXPECT_EQ(Taken(model.WriteDTD(0, Code::kXMLAlt)), "<?xml version = \"1.0\" ?>\n");
  // The alternative XML command wrote just the header, so there is no subset to close and no
  // trailer text.
  EXPECT_EQ(Taken(model.WriteDTDTrailer(0, Code::kXMLAlt)), "(none)");
  for (std::int32_t other : {0, 3010, Code::kText, Code::kTeX})
    EXPECT_EQ(Taken(model.WriteDTD(0, other)), "(none)") << other;
  // The HTML prolog is one complete declaration without a subset, so it needs no trailer either.
  EXPECT_EQ(Taken(model.WriteDTDTrailer(0, Code::kHTML)), "(none)");
  EXPECT_EQ(Taken(model.WriteDTD(0, Code::kHTML)), "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\" >\r\n");
}

TEST_F(WriterTest, TheSGMLPrologFromTheWriterOrFromTheStoredTexts) {
  model.SetDocSyntax(MkMake<MkDocSyntaxSGML>(0));
  MkElement* book = Named("book", kPCData);
  model.SetRootElement(book);
  // No declaration texts are stored yet, so the prolog is generated from the model's elements.
  EXPECT_EQ(Taken(model.WriteDTD(0, Code::kSGML)),
            "<!DOCTYPE book\n[\n<!ELEMENT book\t - - (#PCDATA)\t>\n\n");
  EXPECT_EQ(Taken(model.WriteDTDTrailer(0, Code::kSGMLAlt)), "]>\r\n");

  // The stored texts lack their opening delimiter, which the prolog adds. Part 0 is the SGML
  // declaration and is closed at once; part 1 is the document type, whose closing delimiter is
  // left to the trailer.
  MkDTDText* texts = model.GetDTDText();
  texts->SetPart(new MkHandle("SGML \"ISO 8879:1986\""), 0);
  texts->SetPart(new MkHandle("DOCTYPE book SYSTEM \"book.dtd\""), 1);
  EXPECT_EQ(Taken(model.WriteDTD(0, Code::kSGML)),
            "<!SGML \"ISO 8879:1986\"><!DOCTYPE book SYSTEM \"book.dtd\"\r\n");
  // Prolog and trailer have to agree on whether a subset was opened. Both work it out from the
  // first argument and the stored texts, so they must be called with the same argument and with
  // the texts unchanged in between.
  EXPECT_EQ(Taken(model.WriteDTDTrailer(0, Code::kSGML)), ">\r\n");
  // Declarations of the document's own entity set keep the subset open.
  EXPECT_EQ(Taken(model.WriteDTD(1, Code::kSGML)),
            "<!SGML \"ISO 8879:1986\"><!DOCTYPE book SYSTEM \"book.dtd\"\r\n[\r\n");
  EXPECT_EQ(Taken(model.WriteDTDTrailer(1, Code::kSGML)), "]>\r\n");
  // Part 2 is the text of the internal subset. Having one opens the bracket even when the first
  // argument is 0.
  texts->SetPart(new MkHandle("<!ENTITY x \"y\">"), 2);
  EXPECT_EQ(Taken(model.WriteDTD(0, Code::kSGML)),
            "<!SGML \"ISO 8879:1986\"><!DOCTYPE book SYSTEM \"book.dtd\"\r\n[<!ENTITY x \"y\">\r\n");
  EXPECT_EQ(Taken(model.WriteDTDTrailer(0, Code::kSGML)), "]>\r\n");
}

// The parser keeps a declaration without internal subset through its closing delimiter, and the
// subset through its DSC: the prolog closes each once.
TEST_F(WriterTest, StoredTextsAsTheParserKeepsThemAreClosedOnce) {
  // In the first row the stored closing delimiter is cut from the prolog and comes back in the
  // trailer. Where a subset is stored, its last bracket is cut in the same way and the trailer
  // writes both. The SGML rows add a line end where the text has none; the XML rows add none.
  const struct {
    bool xml;
    const char* declaration;  // stored text 1
    const char* subset;       // stored text 2, or null
    std::int32_t flag;
    const char* prolog;
    const char* trailer;
  } cases[] = {
      {false, "DOCTYPE book SYSTEM \"book.dtd\">", nullptr, 0, "<!DOCTYPE book SYSTEM \"book.dtd\"\r\n", ">\r\n"},
      {false, "DOCTYPE book SYSTEM \"book.dtd\">", nullptr, 1, "<!DOCTYPE book SYSTEM \"book.dtd\"\r\n[\r\n",
       "]>\r\n"},
      // A text that ends with a line end, as one this writer saved does, gets no second one.
      {false, "DOCTYPE book ", "<!ENTITY x \"y\">\n]", 0, "<!DOCTYPE book \r\n[<!ENTITY x \"y\">\n", "]>\r\n"},
      {false, "DOCTYPE book \r\n", "<!ENTITY x \"y\">\r\n]", 1, "<!DOCTYPE book \r\n[<!ENTITY x \"y\">\r\n",
       "]>\r\n"},
      {false, "DOCTYPE book\r", "]", 0, "<!DOCTYPE book\r[\r\n", "]>\r\n"},
      // XML written without a DTD of its own: the declaration as it was read.
      {true, "DOCTYPE book PUBLIC \"-//A//DTD B//EN\" \"b.dtd\">", nullptr, 0,
       "<?xml version = \"1.0\" ?>\n<!DOCTYPE book PUBLIC \"-//A//DTD B//EN\" \"b.dtd\"", ">"},
      {true, "DOCTYPE book SYSTEM 'b.dtd'>", nullptr, 1, "<?xml version = \"1.0\" ?>\n<!DOCTYPE book SYSTEM 'b.dtd'[",
       "]>"},
      {true, "DOCTYPE book SYSTEM \"b.dtd\" ", "<!ENTITY x \"y\">\n]", 0,
       "<?xml version = \"1.0\" ?>\n<!DOCTYPE book SYSTEM \"b.dtd\" [<!ENTITY x \"y\">\n", "]>"},
      {true, "DOCTYPE book ", "<!ENTITY x \"y\">]", 1, "<?xml version = \"1.0\" ?>\n<!DOCTYPE book [<!ENTITY x \"y\">",
       "]>"},
  };
  MkElement* book = Named("book", kPCData);
  model.SetRootElement(book);
  for (const auto& c : cases) {
    if (c.xml)
      model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    else
      model.SetDocSyntax(MkMake<MkDocSyntaxSGML>(0));
    MkDTDText* texts = model.GetDTDText();
    texts->SetPart(new MkHandle(c.declaration), 1);
    // The model is shared by the rows, so a row without a subset has to clear the text of the row
    // before, or the bracket would be opened again.
    texts->SetPart(c.subset ? new MkHandle(c.subset) : nullptr, 2);
    // For XML the kept declaration has its own pair of calls, because WriteDTD would generate the
    // declarations from the model instead.
    if (c.xml) {
      EXPECT_EQ(Taken(model.WriteDoctypeAsRead(c.flag, Code::kXML)), c.prolog) << c.declaration;
      EXPECT_EQ(Taken(model.WriteDoctypeAsReadTrailer(c.flag, Code::kXML)), c.trailer) << c.declaration;
    } else {
      EXPECT_EQ(Taken(model.WriteDTD(c.flag, Code::kSGML)), c.prolog) << c.declaration;
      EXPECT_EQ(Taken(model.WriteDTDTrailer(c.flag, Code::kSGML)), c.trailer) << c.declaration;
    }
  }
  // Only XML read with a document type declaration has one to keep, and only for 3126.
  EXPECT_EQ(Taken(model.WriteDoctypeAsRead(0, Code::kXMLAlt)), "(none)");
  // With the command right and the syntax still XML, clearing the declaration text alone is enough
  // to get nothing.
  model.GetDTDText()->SetPart(nullptr, 1);
  EXPECT_EQ(Taken(model.WriteDoctypeAsRead(0, Code::kXML)), "(none)");
  // The declaration is put back first, so that the next empty result can come from the SGML syntax
  // alone.
  model.GetDTDText()->SetPart(new MkHandle("DOCTYPE book SYSTEM \"b.dtd\">"), 1);
  model.SetDocSyntax(MkMake<MkDocSyntaxSGML>(0));
  EXPECT_EQ(Taken(model.WriteDoctypeAsRead(0, Code::kXML)), "(none)");
}

// A generated prolog with notations, every kind of content, attributes of several declared
// values and entities, followed by an instance that uses them: another tool validates it.
TEST_F(WriterTest, AGeneratedDTDValidatesItsInstanceInXmllint) {
  MkElement* title = Named("title", kPCData);
  MkElement* em = Named("em", kPCData);
  MkElement* fig = Named("fig", kEmpty);
  MkElement* code = Named("code", kCData);
  // The paragraph has the inferred form of mixed content and the note below the declared one, so
  // both ways of building it are put before the validator.
  MkElement* para = Named("para", kMixed, kChoice);
  MkElement* inline_ = Group(kChoice, kMixedGroup);
  Token(inline_, em);
  Token(inline_, fig);
  Token(para, inline_, kZeroOrMore);
  MkElement* note = Named("note", kMixedGroup);
  MkElement* mixed = Group(kChoice, kMixed);
  Token(mixed, em);
  Token(note, mixed, kZeroOrMore);
  MkElement* any = Named("any", kUndeclared);
  // The model comes out as (title,(para|note|code|any)+): a book needs its title first and then at
  // least one of the four.
  MkElement* book = Named("book", kModelGroup, kSequence);
  MkElement* body = Group(kChoice);
  Token(body, para);
  Token(body, note);
  Token(body, code);
  Token(body, any);
  Token(book, title);
  Token(book, body, kOneOrMore);
  model.SetRootElement(book);
  Notation("gif", MkExternalEntity::kIdSystem, "viewer");
  Notation("png", MkExternalEntity::kIdPublic, "-//P//NOTATION PNG//EN");
  Attributes(book, {Definition("id", MkDeclaredValue::kId, MkDefaultKind::kRequired),
                    Definition("version", MkDeclaredValue::kCData, MkDefaultKind::kFixed, "1")});
  // XML admits no notation attribute on an EMPTY element.
  Attributes(code, {WithGroup(Definition("type", MkDeclaredValue::kNotation, MkDefaultKind::kImplied),
                              {"gif", "png"})});
  // This default holds both kinds of quotes, an ampersand and a less-than sign, so the validator
  // has to accept each replacement in one literal.
  Attributes(fig, {Definition("alt", MkDeclaredValue::kCData, MkDefaultKind::kValue, "it's \"x\" & <y>"),
                   WithGroup(Definition("size", MkDeclaredValue::kNameGroup, MkDefaultKind::kValue, "big"),
                             {"big", "small"}),
                   Definition("src", MkDeclaredValue::kEntity, MkDefaultKind::kImplied),
                   Definition("ref", MkDeclaredValue::kIdRef, MkDefaultKind::kImplied)});
  MkDocEntSet* sets = model.GetDocEntSet();
  // These five must be left out of the prolog, as the instance uses amp and lt with their built-in
  // meaning.
  for (const char* name : {"lt", "gt", "apos", "quot", "amp"})
    sets->AddEntityToSet(
        1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle(name), new MkHandle("&"), 0)));
  // The text has an apostrophe, double quotes and a percent sign; the instance refers to it as
  // &co;, so its literal has to be read back correctly.
  sets->AddEntityToSet(1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle("co"),
                                                  new MkHandle("ACME's \"best\" 100%"), 0)));
  // The src attribute is of type ENTITY, whose value must name an unparsed entity. That takes this
  // declaration with its notation, and the gif notation declared above.
  auto* picture = new MkExternalEntity(MkEntity::kKindGeneral, new MkHandle("pic"), new MkHandle("a.gif"), 0);
  picture->SetIdKind(MkExternalEntity::kIdSystem);
  picture->SetNotationName(MkMake<MkHandle>("gif"));
  sets->AddEntityToSet(1, MkAdopt(picture));

  // The instance leans on the declarations: ref points to the book's id, src names the picture,
  // type picks one of the notations, and version is left to its fixed default.
  std::string text =
      Taken(model.WriteDTD(0, Code::kXML)) + Taken(model.WriteDTDTrailer(0, Code::kXML)) +
      "<book id=\"b1\"><title>T &co; &amp;</title>"
      "<para>x <em>e</em><fig src=\"pic\" ref=\"b1\"/> y</para>"
      "<note>n<em>m</em></note><code type=\"png\">a &lt; b</code><any><title>t</title></any></book>\n";
  ProgramRunTempFile file(text);
  ProgramRun run = Xmllint({"--noout", "--valid", file.path.string()});
  // A machine without the tool skips the test rather than failing it. The skip also ends the test
  // here, so the check of the wrong instance is not reached.
  if (!run.started) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(run.status, 0) << run.err << "\n" << text;
  // The status alone would let a warning through, so the error output has to be empty as well.
  EXPECT_EQ(run.err, "") << text;

  // The check itself refuses an instance the DTD does not admit.
  ProgramRunTempFile wrong(Taken(model.WriteDTD(0, Code::kXML)) +
                           Taken(model.WriteDTDTrailer(0, Code::kXML)) + "<book id=\"b1\"><para/></book>\n");
  // The book here starts with a para and has no title, which the model demands. Without this
  // check, a run that ignored the DTD would look like a success.
  EXPECT_NE(Xmllint({"--noout", "--valid", wrong.path.string()}).status, 0);
}

}  // namespace
