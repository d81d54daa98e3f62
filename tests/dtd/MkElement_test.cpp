// Declarations and elements: content models, colour codes, definition copies, stored form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkDecl.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vexception.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {
using Tokens = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Lists count from 1. A null token list has count 0, so the loop never touches it.
Tokens TokensOf(const MkElement& element) {
  Tokens out;
  for (std::int32_t i = 1; i <= element.CountContentTokens(); ++i) {
    auto* token = static_cast<MkPairInt*>(element.GetContentTokens()->GetAt(i));
    out.emplace_back(token->GetFirst(), token->GetSecond());
  }
  return out;
}

// A null list reads as an empty vector, so tests that care about the difference compare the
// pointer itself with nullptr.
std::vector<std::int32_t> NumbersOf(MkIList* list) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; list && i <= list->Count(); ++i) out.push_back(list->NumberAt(i));
  return out;
}

std::string ElementText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// Reads one object and hands it over if it is an element. Anything else is freed and gives null.
// Exceptions from the stream pass through, which DamagedCountsAreRefused relies on.
std::unique_ptr<MkElement> ReadElement(const std::string& bytes) {
  MemoryStream stream(bytes);
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  auto* element = vcast<MkElement>(object.get());
  // The first owner must let go before the second takes the same pointer, or the element would be
  // deleted twice.
  if (element) object.release();
  return std::unique_ptr<MkElement>(element);
}

}  // namespace

TEST(MkDeclTest, InitAndStoredForm) {
  // Made through the factory by class id, the way a stream makes its objects. Id 148 is 0x94,
  // which appears behind the tag in the stored bytes below.
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(148));
  auto* decl = vcast<MkDecl>(made.get());
  ASSERT_NE(decl, nullptr);
  EXPECT_EQ(decl->GetName(), nullptr);
  EXPECT_EQ(decl->GetAttachment(), nullptr);
  EXPECT_EQ(decl->GetValue(), 777);

  decl->SetName(MkMake<MkHandle>("ab"));
  // SetValue changes the first of four values: 05 stands right behind the empty attachment, and
  // the other three keep the unset value 777, 0x309, stored as 09 03 00 00. The null attachment is
  // written as length FF FF FF FF, while the name has length 2 and then its two bytes.
  decl->SetValue(5);
  // Fourth value, name, attachment (none), first, second, third value.
  EXPECT_EQ(Hex(Stored(decl)),
            "21 00 00 00 94 00 09 03 00 00 02 00 00 00 61 62 FF FF FF FF 05 00 00 00 09 03 00 00 "
            "09 03 00 00");

  decl->SetAttachment(MkMake<MkHandle>("note"));
  MemoryStream stream(Stored(decl));
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* read = vcast<MkDecl>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ElementText(read->GetName()), "ab");
  EXPECT_EQ(ElementText(read->GetAttachment()), "note");
  EXPECT_EQ(read->GetValue(), 5);
}

TEST(MkDeclTest, NamesAndAttachments) {
  // The second argument becomes the key, and the declaration keeps the name handle passed to it.
  MkDecl decl(new MkHandle("Para"), 42);
  EXPECT_EQ(decl.GetKey(), 42);
  // Names compare by text and case: another handle with "Para" matches, "para" doesn't, and null
  // matches nothing.
  MkHandle same("Para"), lower("para");
  EXPECT_EQ(decl.NameEquals(&same), 1);
  EXPECT_EQ(decl.NameEquals(&lower), 0);
  EXPECT_EQ(decl.NameEquals(nullptr), 0);

  // The caller owns the clone, hence the unique_ptr and the check that it isn't the declaration's
  // own handle.
  std::unique_ptr<MkHandle> copy(decl.CloneName());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), decl.GetName());
  EXPECT_EQ(ElementText(copy.get()), "Para");

  MkDecl other(new MkHandle("x"));
  decl.CopyAttachment(&other);  // the other has none: nothing changes
  EXPECT_EQ(decl.GetAttachment(), nullptr);
  other.SetAttachment(MkMake<MkHandle>("t"));
  decl.CopyAttachment(&other);
  ASSERT_NE(decl.GetAttachment(), nullptr);
  // The attachment is duplicated, not shared; two declarations holding one handle would both free
  // it.
  EXPECT_NE(decl.GetAttachment(), other.GetAttachment());
  EXPECT_EQ(ElementText(decl.GetAttachment()), "t");
}

TEST(MkElementTest, FreshElement) {
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(163));
  auto* bare = vcast<MkElement>(made.get());
  ASSERT_NE(bare, nullptr);
  // 777 is the unset value for id, connector, content type and occurrence alike, while an unset
  // colour is 9999.
  EXPECT_EQ(bare->GetElementId(), 777);
  EXPECT_TRUE(bare->IsKindOf(MkDecl::ClassRecord()));

  MkElement element(1005, new MkHandle("p"));
  EXPECT_EQ(element.GetElementId(), 1005);
  EXPECT_EQ(element.GetConnector(), 777);
  EXPECT_EQ(element.GetContentType(), 777);
  EXPECT_EQ(element.GetOccurrence(), 777);
  EXPECT_EQ(element.IsNamed(), 1);
  EXPECT_EQ(element.IsTransient(), 0);
  EXPECT_EQ(element.HasAttributes(), 0);
  EXPECT_EQ(element.GetContentColour(), 9999);
  EXPECT_EQ(element.GetContentTokens(), nullptr);
  EXPECT_EQ(element.CountContentTokens(), 0);
  EXPECT_EQ(element.GetInclusions(), nullptr);
  EXPECT_EQ(element.GetExclusions(), nullptr);
  // Without an alias the display name is the very handle of the name, not a copy, so callers must
  // not free it.
  EXPECT_EQ(element.GetDisplayName(), element.GetName());

  // The id is a 16-bit value, sign-extended.
  EXPECT_EQ(MkElement(40000, nullptr).GetElementId(), -25536);
}

TEST(MkElementTest, ColourFollowsTheContentType) {
  struct Case {
    std::int32_t type;
    std::int32_t colour;
  };
  // Several types share a colour: 1 and 8 give 102, 4 and 10 give 100. Types without a colour,
  // such as 777 and 0, give 9999.
  const Case cases[] = {{1, 102}, {2, 103}, {3, 104}, {4, 100}, {5, 101}, {7, 105},
                        {8, 102}, {10, 100}, {777, 9999}, {0, 9999}};
  for (const Case& c : cases) {
    MkElement model(1000, nullptr);
    // A fresh element already has colour 9999, so without this odd start value the rows expecting
    // 9999 would pass even if the setter left the colour alone.
    model.SetContentColour(1);
    model.SetModel(MkConnector::kChoice, c.type, MkOccurrence::kZeroOrMore);
    EXPECT_EQ(model.GetContentColour(), c.colour) << "SetModel " << c.type;
    EXPECT_EQ(model.GetOccurrence(), MkOccurrence::kZeroOrMore);

    MkElement group(1000, nullptr);
    group.SetContentColour(1);
    // SetGroupModel takes no occurrence and sets it to once, whereas SetModel stores the one it is
    // given.
    group.SetGroupModel(MkConnector::kSequence, c.type);
    EXPECT_EQ(group.GetContentColour(), c.colour) << "SetGroupModel " << c.type;
    EXPECT_EQ(group.GetOccurrence(), MkOccurrence::kOnce);
    EXPECT_EQ(group.GetConnector(), MkConnector::kSequence);
  }
}

// A colour set by hand survives setting the same type again: 42 stays while the type is still
// EMPTY. Only the change to mixed content recomputes it, to 101. Refreshing on each call would
// lose such colours.
TEST(MkElementTest, SetContentTypeRefreshesOnlyOnAChange) {
  MkElement element(1000, nullptr);
  element.SetContentType(MkContentType::kEmpty);
  EXPECT_EQ(element.GetContentColour(), 105);
  element.SetContentColour(42);
  element.SetContentType(MkContentType::kEmpty);
  EXPECT_EQ(element.GetContentColour(), 42);
  element.SetContentType(MkContentType::kMixed);
  EXPECT_EQ(element.GetContentColour(), 101);
}

TEST(MkElementTest, ContentTokens) {
  MkElement element(1000, nullptr);
  // Adding by id alone leaves the first number of the pair at the unset 777; the id goes into the
  // second.
  element.AddContentTokenId(1005);
  EXPECT_EQ(TokensOf(element), (Tokens{{777, 1005}}));
  element.AddContentToken(1004, 1001);
  element.AddContentToken(1004, 1001);  // tokens may repeat
  EXPECT_EQ(TokensOf(element), (Tokens{{777, 1005}, {1004, 1001}, {1004, 1001}}));

  auto replacement = MkMake<MkList, MkEnd::WithObjects>();
  // The pointer is noted before the move so that the test can check that the element adopts this
  // very list and drops its former tokens.
  MkList* tokens = replacement.get();
  tokens->Append(new MkPairInt(1002, 1009));
  element.SetContentTokens(std::move(replacement));
  EXPECT_EQ(element.GetContentTokens(), tokens);
  EXPECT_EQ(TokensOf(element), (Tokens{{1002, 1009}}));
  element.SetContentTokens(nullptr);
  EXPECT_EQ(element.CountContentTokens(), 0);

  // Inclusions, like tokens, aren't checked for duplicates: 1003 added twice is listed twice.
  element.AddInclusion(1003);
  element.AddInclusion(1003);
  element.AddExclusion(1004);
  EXPECT_EQ(NumbersOf(element.GetInclusions()), (std::vector<std::int32_t>{1003, 1003}));
  EXPECT_EQ(NumbersOf(element.GetExclusions()), (std::vector<std::int32_t>{1004}));
}

TEST(MkElementTest, Alias) {
  MkElement element(1000, new MkHandle("para"));
  element.SetAlias(MkMake<MkHandle>("Paragraph"));
  EXPECT_EQ(ElementText(element.GetDisplayName()), "Paragraph");
  // An alias with empty text, or with no text at all, is stored as no alias, so the display name
  // falls back to the declared name and is never blank.
  element.SetAlias(MkMake<MkHandle>(""));
  EXPECT_EQ(element.GetAlias(), nullptr);
  EXPECT_EQ(ElementText(element.GetDisplayName()), "para");
  element.SetAlias(MkMake<MkHandle>(nullptr));
  EXPECT_EQ(element.GetAlias(), nullptr);
  element.SetAlias(MkMake<MkHandle>("P"));
  // The element already owns this handle. The setter has to notice that it is the same one,
  // because freeing the old alias first would leave it holding a dead pointer.
  element.SetAlias(MkAdopt(element.GetAlias()));  // the same handle stays
  EXPECT_EQ(ElementText(element.GetAlias()), "P");
  element.SetAlias(nullptr);
  EXPECT_EQ(element.GetAlias(), nullptr);
}

// The copy overwrites the single values, such as connector, type, occurrence and colour, but
// appends to the lists. Calling it on an element that already has content therefore extends that
// content.
TEST(MkElementTest, CopyDefinitionExtendsTheModel) {
  MkElement source(1001, new MkHandle("src"));
  source.SetModel(MkConnector::kChoice, MkContentType::kMixed, MkOccurrence::kZeroOrMore);
  source.AddContentToken(1003, 1005);
  source.AddContentToken(1001, 1006);
  source.AddInclusion(1007);
  source.AddExclusion(1008);
  source.SetHasAttributes(1);
  // Set on the source only, so that the checks at the end can tell that omission flags and alias
  // don't travel with the definition.
  source.SetTagOmission(1, 1);
  source.SetAlias(MkMake<MkHandle>("Source"));
  source.SetAttachment(MkMake<MkHandle>("att"));

  MkElement target(1002, new MkHandle("dst"));
  // Turned off so that the 1 found afterwards can only come from the source.
  target.SetNamed(0);
  target.AddContentToken(1004, 1009);
  target.CopyDefinition(&source);
  // The second call shows that nothing is merged or skipped: one own token plus two copies of two
  // gives five, and the single inclusion and exclusion appear twice each.
  target.CopyDefinition(&source);

  EXPECT_EQ(target.GetConnector(), MkConnector::kChoice);
  EXPECT_EQ(target.GetContentType(), MkContentType::kMixed);
  EXPECT_EQ(target.GetOccurrence(), MkOccurrence::kZeroOrMore);
  EXPECT_EQ(target.GetContentColour(), 101);
  EXPECT_EQ(target.IsNamed(), 1);
  EXPECT_EQ(target.HasAttributes(), 1);
  EXPECT_EQ(TokensOf(target), (Tokens{{1004, 1009}, {1003, 1005}, {1001, 1006}, {1003, 1005}, {1001, 1006}}));
  EXPECT_EQ(NumbersOf(target.GetInclusions()), (std::vector<std::int32_t>{1007, 1007}));
  EXPECT_EQ(NumbersOf(target.GetExclusions()), (std::vector<std::int32_t>{1008, 1008}));
  EXPECT_EQ(ElementText(target.GetAttachment()), "att");
  EXPECT_NE(target.GetAttachment(), source.GetAttachment());
  // Name, id, omission flags and alias are the target's own.
  EXPECT_EQ(ElementText(target.GetName()), "dst");
  EXPECT_EQ(target.GetElementId(), 1002);
  EXPECT_EQ(target.IsStartTagOmissible(), 0);
  EXPECT_EQ(target.GetAlias(), nullptr);

  // Into itself: the tokens double once.
  source.CopyDefinition(&source);
  // Two tokens become four. The copying has to stop at the count the list had at the start, since
  // the list grows while it is being read.
  EXPECT_EQ(TokensOf(source), (Tokens{{1003, 1005}, {1001, 1006}, {1003, 1005}, {1001, 1006}}));
}

// Pins the byte layout, so any change to the order or width of a field fails here. Numbers are
// little-endian: id 1000 is 0x3E8, stored as E8 03 00 00. Of the five flags only the first is 1,
// as a new element is named and has the other four unset.
TEST(MkElementTest, ExactStoredForm) {
  MkElement element(1000, new MkHandle("a"));
  element.SetGroupModel(MkConnector::kChoice, MkContentType::kModelGroup);
  element.AddContentToken(1004, 1001);
  element.AddExclusion(1002);
  EXPECT_EQ(Hex(Stored(&element)),
            "21 00 00 00 A3 00 "                                   // tag, class id 163
            "09 03 00 00 01 00 00 00 61 FF FF FF FF "              // fourth value, name, attachment
            "09 03 00 00 09 03 00 00 09 03 00 00 "                 // first to third value
            "E8 03 00 00 FC 08 00 00 04 00 00 00 EB 03 00 00 "     // id, connector, type, occurrence
            "64 00 00 00 01 00 00 00 00 "                          // colour, five flags
            "01 00 00 00 EC 03 00 00 E9 03 00 00 "                 // one token
            "00 00 00 00 01 00 00 00 EA 03 00 00 "                 // no inclusion, one exclusion
            "16 00 00 00");                                        // no alias
}

TEST(MkElementTest, WriteThenReadGivesTheSameElement) {
  MkElement element(1003, new MkHandle("sect"));
  element.SetModel(MkConnector::kSequence, MkContentType::kModelGroup, MkOccurrence::kOneOrMore);
  element.AddContentToken(1003, 1004);
  element.AddContentToken(1002, 1005);
  element.AddInclusion(1006);
  element.AddExclusion(1007);
  element.AddExclusion(1008);
  element.SetTransient(1);
  element.SetHasAttributes(1);
  // The two flags differ on purpose, so that swapping start and end on either side would show.
  element.SetTagOmission(0, 1);
  element.SetAlias(MkMake<MkHandle>("Section"));
  element.SetAttachment(MkMake<MkHandle>("x"));

  std::string bytes = Stored(&element);
  auto back = ReadElement(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetElementId(), 1003);
  EXPECT_EQ(ElementText(back->GetName()), "sect");
  EXPECT_EQ(ElementText(back->GetAttachment()), "x");
  EXPECT_EQ(back->GetConnector(), MkConnector::kSequence);
  EXPECT_EQ(back->GetContentType(), MkContentType::kModelGroup);
  EXPECT_EQ(back->GetOccurrence(), MkOccurrence::kOneOrMore);
  EXPECT_EQ(back->GetContentColour(), 100);
  EXPECT_EQ(back->IsNamed(), 1);
  EXPECT_EQ(back->IsTransient(), 1);
  EXPECT_EQ(back->HasAttributes(), 1);
  EXPECT_EQ(back->IsStartTagOmissible(), 0);
  EXPECT_EQ(back->IsEndTagOmissible(), 1);
  EXPECT_EQ(TokensOf(*back), TokensOf(element));
  EXPECT_EQ(NumbersOf(back->GetInclusions()), (std::vector<std::int32_t>{1006}));
  EXPECT_EQ(NumbersOf(back->GetExclusions()), (std::vector<std::int32_t>{1007, 1008}));
  EXPECT_EQ(ElementText(back->GetAlias()), "Section");
  // Writing the element again must give the same bytes, which also covers stored values that have
  // no check of their own above.
  EXPECT_EQ(Stored(back.get()), bytes);
}

TEST(MkElementTest, ReadWithoutListsAndWithUnsetColour) {
  MkElement element(1000, new MkHandle("e"));
  element.SetGroupModel(MkConnector::kSingle, MkContentType::kEmpty);
  // 9999 in the stream means that no colour was set, so reading works it out from the content
  // type, here 105 for EMPTY.
  element.SetContentColour(9999);
  auto back = ReadElement(Stored(&element));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetContentColour(), 105);  // recomputed from type 7
  // A stored count of 0 comes back as a null list, not an empty one, just as in a fresh element.
  EXPECT_EQ(back->GetContentTokens(), nullptr);
  EXPECT_EQ(back->GetInclusions(), nullptr);
  EXPECT_EQ(back->GetExclusions(), nullptr);
  EXPECT_EQ(back->GetAlias(), nullptr);

  // EMPTY would give 105, so getting 103 back proves that a set colour isn't recomputed.
  element.SetContentColour(103);  // a stored colour other than 9999 stays
  back = ReadElement(Stored(&element));
  EXPECT_EQ(back->GetContentColour(), 103);
}

// Byte offsets of the three counts in the stored form of an element named "a" without lists.
constexpr std::size_t kTokenCountAt = 6 + 13 + 12 + 20 + 5;
// The token count stands at 56: 6 bytes of tag and class id, 13 for the fourth value, name and
// attachment, 12 for three values, 20 for id to colour, 5 flags. An empty list stores only its
// four-byte count, so the next counts follow at 60 and 64.
constexpr std::size_t kInclusionCountAt = kTokenCountAt + 4;
constexpr std::size_t kExclusionCountAt = kInclusionCountAt + 4;

TEST(MkElementTest, DamagedCountsAreRefused) {
  struct Case {
    const char* what;
    std::size_t at;
    const char* count;
  };
  // Counts are checked against the bytes left. Two tokens need 16 bytes, but only 12 follow the
  // token count; three inclusions need 12, but only 8 follow theirs. 00 00 00 80 is the lowest
  // 32-bit number and FF FF FF 7F the highest, where multiplying by the entry size could overflow.
  const Case cases[] = {
      {"negative token count", kTokenCountAt, "FF FF FF FF"},
      {"huge token count", kTokenCountAt, "FF FF FF 7F"},
      {"token count past the data", kTokenCountAt, "02 00 00 00"},
      {"negative inclusion count", kInclusionCountAt, "00 00 00 80"},
      {"inclusion count past the data", kInclusionCountAt, "03 00 00 00"},
      {"negative exclusion count", kExclusionCountAt, "FE FF FF FF"},
      {"exclusion count past the data", kExclusionCountAt, "00 00 01 00"},
  };
  MkElement element(1000, new MkHandle("a"));
  const std::string good = Stored(&element);
  // Twelve zero bytes confirm that the three offsets really point at the counts. If the layout
  // changes, the test stops here and doesn't damage some other field.
  ASSERT_EQ(good.substr(kTokenCountAt, 12), std::string(12, '\0'));
  // The undamaged bytes must read well, so that each refusal below is due to the changed count
  // alone.
  ASSERT_NE(ReadElement(good), nullptr);
  for (const Case& c : cases) {
    std::string bytes = good;
    bytes.replace(c.at, 4, FromHex(c.count));
    try {
      ReadElement(bytes);
      // Reached only if the damaged bytes were read without an exception.
      ADD_FAILURE() << c.what << " was read";
    } catch (const vargumentError& error) {
      EXPECT_EQ(error.Code(), 777) << c.what;
      EXPECT_NE(error.Text().find("MkElement::Read - damaged"), std::string::npos) << error.Text();
    }
  }
}

TEST(MkElementTest, AnAliasThatIsNotAStringIsDropped) {
  MkElement element(1000, new MkHandle("a"));
  std::string bytes = Stored(&element);
  // Swap the null alias for a stored element: the stream stays in step, the alias is dropped.
  MkElement other(1001, nullptr);
  // The last four bytes are the null alias. A whole stored object takes their place, which must be
  // read to its end before it is rejected.
  bytes.replace(bytes.size() - 4, 4, Stored(&other));
  // The extra byte behind the element shows that following data doesn't make the read fail.
  auto back = ReadElement(bytes + FromHex("AA"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetAlias(), nullptr);
}

// A stored id is taken as the 16-bit value every other place uses, as a made element's is.
TEST(MkElementTest, AStoredIdIsKeptInSixteenBits) {
  MkElement element(1000, new MkHandle("a"));
  const std::string good = Stored(&element);
  // The id follows the 6, 13 and 12 bytes counted above, so it starts at offset 31; the next line
  // checks this against id 1000.
  constexpr std::size_t kIdAt = 6 + 13 + 12;
  ASSERT_EQ(good.substr(kIdAt, 4), FromHex("E8 03 00 00"));
  // Only the low 16 bits count. 66536 is 65536 + 1000 and reads as 1000. 40000 is 0x9C40, whose
  // top bit is set, so it reads as 40000 - 65536 = -25536.
  const struct {
    const char* stored;
    std::int32_t id;
    const char* written;
  } cases[] = {
      {"E8 03 00 00", 1000, "E8 03 00 00"},
      {"E8 03 01 00", 1000, "E8 03 00 00"},    // 66536
      {"40 9C 00 00", -25536, "40 9C FF FF"},  // 40000
      {"FF FF FF FF", -1, "FF FF FF FF"},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    bytes.replace(kIdAt, 4, FromHex(c.stored));
    auto back = ReadElement(bytes);
    ASSERT_NE(back, nullptr) << c.stored;
    EXPECT_EQ(back->GetElementId(), c.id) << c.stored;
    // The id is written back as 32 bits with its sign extended, so the stored bytes change where
    // the read cut something off: 40 9C 00 00 becomes 40 9C FF FF.
    EXPECT_EQ(Hex(Stored(back.get()).substr(kIdAt, 4)), c.written) << c.stored;
  }
}
