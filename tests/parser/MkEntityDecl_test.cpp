// Entity and notation declarations read into the DTD model: entity kinds and types, their
// texts and identifiers, XML's NDATA notation, SGML's data and bracketed texts and the default
// entity, the sets that declarations of an external entity go to, and notations.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkBracketEnt.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkSHKeyword.h"
#include "dtd/MkShorthand.h"
#include "foundation/files/MkMemoryFileRef.h"
#include "parser/MkReservedNameCodes.h"
#include "tests/parser/DeclarationParseSupport.h"

namespace {

using namespace decltest;

// "kind type text" and the fields of its class: an external entity's identifier kind, system
// identifier, data kind and notation; a keyword entity's keyword; a data text's code.
std::string DescribeEntity(MkEntity* entity) {
  // A null entity gives "none", so a failed lookup shows as a mismatch in the table instead of a
  // crash.
  if (!entity) return "none";
  std::string out = std::to_string(entity->GetKind()) + " " + std::to_string(entity->GetEntityType());
  // The qualified call reads the base class's text, which holds the first identifier. With PUBLIC
  // '-//A//EN' "e.xml" that is the public identifier, and GetSystemId gives e.xml. With SYSTEM
  // 'e.xml' the file name itself is the text and GetSystemId is empty.
  if (auto* external = vcast<MkExternalEntity>(entity)) {
    out += " " + std::to_string(external->GetIdKind()) + " '" + NameOf(external->MkEntity::GetText()) +
           "' '" + NameOf(external->GetSystemId()) + "' " + std::to_string(external->GetDataKind()) + " '" +
           NameOf(external->GetNotationName()) + "'";
    return out;
  }
  out += " '" + NameOf(entity->GetText()) + "'";
  // These casts are tried one after another and not as alternatives, since an entity can answer to
  // more than one: a keyword entity also prints its data code, as in "keyword 2 data 777".
  if (auto* keyword = vcast<MkSHKeyword>(entity)) out += " keyword " + std::to_string(keyword->GetKeyword());
  if (auto* bracket = vcast<MkBracketEnt>(entity))
    out += " bracket " + std::to_string(bracket->GetBracketKeyword());
  if (auto* data = vcast<MkShorthand>(entity)) out += " data " + std::to_string(data->GetDataTextCode());
  return out;
}

// Looks in one set only, by position from 1, where set 1 holds the internal subset's entities. The
// kind is part of the search, so a general and a parameter entity of the same name are told apart.
// A missing model, set or entity gives null.
MkEntity* EntityIn(MkEddInfo* model, std::int32_t set, const std::string& name, std::int32_t kind) {
  MkDocEntSet* sets = model ? model->GetDocEntSet() : nullptr;
  MkEntitySet* found = sets ? sets->SetAt(set) : nullptr;
  MkHandle handle{std::string_view(name)};
  return found ? found->FindEntity(&handle, kind) : nullptr;
}

class EntityDeclXML : public XMLDeclParse {};
class EntityDeclSGML : public SGMLDeclParse {};

// A text becomes a keyword (type 5) only in a parameter entity and, in XML, only in upper case:
// 'include' and the general entity's 'INCLUDE' stay type 2. Character references are resolved
// while the value is read, so &#65; is stored as A. Of two declarations of e the first stays.
TEST_F(EntityDeclXML, EachKindOfDeclarationMakesItsEntity) {
  // In the rows with &#37; the reference to p comes into being in two steps: reading the value of
  // d turns a&#37;p;b into a%p;b, and only when %d; is expanded is e declared, with %p; replaced,
  // giving aPb.
  const struct {
    const char* declaration;
    const char* name;
    std::int32_t kind;
    const char* described;
  } cases[] = {
      {"<!ENTITY e 'x &#65; y'>", "e", MkEntity::kKindGeneral, "101 2 'x A y' data 777"},
      {"<!ENTITY e ''>", "e", MkEntity::kKindGeneral, "101 2 '' data 777"},
      {"<!ENTITY % p 'INCLUDE'>", "p", MkEntity::kKindProlog, "102 5 'INCLUDE' keyword 2 data 777"},
      {"<!ENTITY % p 'include'>", "p", MkEntity::kKindProlog, "102 2 'include' data 777"},
      {"<!ENTITY e 'INCLUDE'>", "e", MkEntity::kKindGeneral, "101 2 'INCLUDE' data 777"},
      {"<!ENTITY e SYSTEM 'e.xml'>", "e", MkEntity::kKindGeneral, "101 3 779 'e.xml' '' 0 ''"},
      {"<!ENTITY e PUBLIC '-//A//EN' \"e.xml\">", "e", MkEntity::kKindGeneral,
       "101 3 778 '-//A//EN' 'e.xml' 0 ''"},
      {"<!ENTITY i SYSTEM 'i.gif' NDATA gif>", "i", MkEntity::kKindGeneral, "101 3 779 'i.gif' '' 3 'gif'"},
      {"<!ENTITY e SYSTEM ''>", "e", MkEntity::kKindGeneral, "101 3 779 '' '' 0 ''"},
      {"<!ENTITY e PUBLIC '-//A//EN' \"\">", "e", MkEntity::kKindGeneral, "101 3 778 '-//A//EN' '' 0 ''"},
      {"<!ENTITY % x SYSTEM 'x.ent'>", "x", MkEntity::kKindProlog, "102 3 779 'x.ent' '' 0 ''"},
      {"<!ENTITY e 'one'><!ENTITY e 'two'>", "e", MkEntity::kKindGeneral, "101 2 'one' data 777"},
      // In an entity value "%" still opens a parameter entity reference, where XML allows one
      // inside a declaration: here in the text of a parameter entity.
      {"<!ENTITY % p 'P'><!ENTITY % d \"<!ENTITY e 'a&#37;p;b'>\">%d;", "e", MkEntity::kKindGeneral,
       "101 2 'aPb' data 777"},
      {"<!ENTITY % p 'P'><!ENTITY % d '<!ENTITY e \"&#37;p;&#37;p;\">'>%d;", "e", MkEntity::kKindGeneral,
       "101 2 'PP' data 777"},
  };
  for (const auto& c : cases) {
    // The parameter entities in the table must still be found after the parse. A document read to
    // its end drops them, as the next test shows.
    Make(c.declaration);
    EXPECT_EQ(DescribeEntity(EntityIn(Model(), 1, c.name, c.kind)), c.described)
        << c.declaration << shell.Reports();
  }
}

// The run goes through the whole document, past the end of the prolog, so it shows which entities
// outlive it: e is still needed for &e; in the content, p is not.
TEST_F(EntityDeclXML, GeneralEntitiesStayAndAreReferredTo) {
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d (#PCDATA)><!ENTITY e 'E'><!ENTITY % p 'P'>]><d>a&e;b</d>"))
      << shell.Reports();
  EXPECT_EQ(DescribeEntity(EntityIn(Model(), 1, "e", MkEntity::kKindGeneral)), "101 2 'E' data 777");
  EXPECT_EQ(EntityIn(Model(), 1, "p", MkEntity::kKindProlog), nullptr)
      << "parameter entities go after the prolog";
}

TEST_F(EntityDeclXML, DeclarationsOfTheExternalSubsetGoToItsOwnSet) {
  const std::string text = "<!DOCTYPE d [<!ENTITY a 'internal'>]><d/>";
  // The order matters: the parse is set up first, the subset is then handed to its entity manager,
  // and only after that does Start read the prolog. The document type declaration names no
  // external subset itself, so b and c can come only from this one.
  MakeOnly(text);
  MkHandle subset{
      std::string_view("<!ELEMENT d EMPTY><!ENTITY b 'external'><!ENTITY a 'second'><!ENTITY c 'last'>")};
  MkHandle title{std::string_view("d.dtd")};
  auto reference = MkAdopt<MkRef>(new MkMemoryFileRef(&subset, &title));
  // The name given here is also the key under which the subset's set is found afterwards, through
  // PositionOfSet.
  reference->SetEntityName(&title);
  parse->GetEntityMgr()->SetPendingSubset(std::move(reference), 26, 27, nullptr);
  ASSERT_TRUE(Start()) << shell.Reports();
  MkDocEntSet* sets = Model()->GetDocEntSet();
  ASSERT_GE(sets->SetCount(), 2) << shell.Reports();
  // The external subset declares a again as 'second', but it is read after the internal one, so
  // the earlier declaration holds.
  EXPECT_EQ(DescribeEntity(EntityIn(Model(), 1, "a", MkEntity::kKindGeneral)), "101 2 'internal' data 777");
  const std::int32_t own = sets->PositionOfSet(&title);
  // The set must lie beyond position 1; otherwise the lookups below would search the internal
  // subset's own set.
  ASSERT_GT(own, 1);
  EXPECT_EQ(DescribeEntity(EntityIn(Model(), own, "b", MkEntity::kKindGeneral)), "101 2 'external' data 777");
  EXPECT_EQ(EntityIn(Model(), 1, "b", MkEntity::kKindGeneral), nullptr);
  // The subset's last declaration too, read at its very end.
  EXPECT_EQ(DescribeEntity(EntityIn(Model(), own, "c", MkEntity::kKindGeneral)), "101 2 'last' data 777");
}

// Names keep their case, as Png shows, and SYSTEM without an identifier leaves both texts empty.
// As with external entities, a lone system identifier is kept as the text.
TEST_F(EntityDeclXML, NotationsKeepTheirNamesAndIdentifiersInOrder) {
  ASSERT_TRUE(
      Run("<!DOCTYPE d [<!ELEMENT d EMPTY>\n<!NOTATION gif PUBLIC '-//G//NOTATION GIF//EN' 'gif.exe'>\n"
          "<!NOTATION Png SYSTEM>\n<!NOTATION jpg SYSTEM 'view'>]><d/>"))
      << shell.Reports();
  MkNotationSet* notations = Model()->GetNotationSet();
  ASSERT_TRUE(notations);
  ASSERT_EQ(notations->Count(), 3);
  const char* expected[] = {"gif 778 '-//G//NOTATION GIF//EN' 'gif.exe'", "Png 779 '' ''",
                            "jpg 779 'view' ''"};
  for (std::int32_t i = 1; i <= 3; ++i) {
    MkNotation* notation = notations->GetAt(i);
    ASSERT_TRUE(notation);
    EXPECT_EQ(NameOf(notation->GetName()) + " " + std::to_string(notation->GetIdKind()) + " '" +
                  NameOf(notation->MkEntity::GetText()) + "' '" + NameOf(notation->GetSystemId()) + "'",
              expected[i - 1]);
    // Only the step between neighbours is checked, not the number the first notation gets.
    if (i > 1) { EXPECT_EQ(notation->GetNumber(), notations->GetAt(i - 1)->GetNumber() + 1); }
  }
}

// CDATA, SDATA and PI set the data code, where a plain text has 777, while STARTTAG and MD make a
// type 6 entity with a bracket code instead. Unlike in XML, 'ignore' is taken as a keyword and
// stored as IGNORE. The entity name Ent keeps its case, though element names are folded. The rows
// with comments must give the same entity as they would without them, wherever the comments stand.
TEST_F(EntityDeclSGML, DataTextsBracketedTextsAndTheDefaultEntity) {
  const struct {
    const char* declaration;
    const char* name;
    std::int32_t kind;
    const char* described;
  } cases[] = {
      {"<!ENTITY e CDATA 'c'>", "e", MkEntity::kKindGeneral, "101 2 'c' data 3"},
      {"<!ENTITY e SDATA '[sd]'>", "e", MkEntity::kKindGeneral, "101 4 '[sd]' data 9"},
      {"<!ENTITY e PI 'pi'>", "e", MkEntity::kKindGeneral, "101 2 'pi' data 11"},
      {"<!ENTITY e STARTTAG 'b'>", "e", MkEntity::kKindGeneral, "101 6 'b' bracket 650"},
      {"<!ENTITY e MD 'x'>", "e", MkEntity::kKindGeneral, "101 6 'x' bracket 624"},
      {"<!ENTITY #DEFAULT SYSTEM>", "#DEFAULT", MkEntity::kKindGeneral, "101 3 779 '' '' 0 ''"},
      {"<!ENTITY % p 'ignore'>", "p", MkEntity::kKindProlog, "102 5 'IGNORE' keyword 1 data 777"},
      {"<!ENTITY Ent SYSTEM 'f' NDATA gif>", "Ent", MkEntity::kKindGeneral, "101 3 779 'f' '' 3 'gif'"},
      {"<!ENTITY s SYSTEM 'f' SUBDOC>", "s", MkEntity::kKindGeneral, "101 3 779 'f' '' 1 ''"},
      // Comments stand between a declaration's parameters, as HTML 4.01's DTD writes them.
      {"<!ENTITY % p \"CDATA\"\n    -- media type, as per [RFC2045]\n    -->", "p", MkEntity::kKindProlog,
       "102 5 'CDATA' keyword 3 data 777"},
      {"<!ENTITY % p -- one -- \"CDATA\" -- two -- -- three -->", "p", MkEntity::kKindProlog,
       "102 5 'CDATA' keyword 3 data 777"},
      {"<!ENTITY e -- a -- CDATA -- b -- 'c'>", "e", MkEntity::kKindGeneral, "101 2 'c' data 3"},
      {"<!ENTITY e SYSTEM 'f' -- where -- >", "e", MkEntity::kKindGeneral, "101 3 779 'f' '' 0 ''"},
  };
  for (const auto& c : cases) {
    // A fatal declaration after it ends the parse before the prolog does.
    Run(std::string("<!DOCTYPE d [") + c.declaration + kFatalDeclaration + "]><d></d>");
    // The default entity is found like any other, under its full name with the number sign.
    EXPECT_EQ(DescribeEntity(EntityIn(Model(), 1, c.name, c.kind)), c.described)
        << c.declaration << shell.Reports();
  }
}

}  // namespace
