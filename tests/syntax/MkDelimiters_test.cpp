// Delimiter sets of both languages: defaults, lookups, longest-match recognition under the
// recognition modes, the SGML context test, and the stored form.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkOwner.h"
#include "syntax/MkCharVerifySGML.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkDelimitersSGML.h"
#include "syntax/MkDelimitersXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkRecogModesSGML.h"
#include "syntax/MkRecogModesXML.h"
#include "syntax/MkSGMLDelimiter.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

namespace R = MkDelimRole;

// Recognises exactly the roles it is given.
class OnlyRoles : public MkRecogModes {
 public:
  // Init here is matched by DestroyIfInitialised in the destructor below. Both run while the
  // object is still an OnlyRoles, so virtual calls made from them reach this class.
  explicit OnlyRoles(std::initializer_list<std::int16_t> roles) : m_roles(roles) { Init(); }
  ~OnlyRoles() override { DestroyIfInitialised(); }
  bool IsRecognised(std::int16_t role) override { return m_roles.count(role) != 0; }

 private:
  std::set<std::int16_t> m_roles;
};

// Turns "no entry" into role 0, so a failed match can stand in the same tables of expected values
// as a real role.
std::int32_t RoleOf(MkSGMLDelimiter* entry) { return entry ? entry->GetRole() : 0; }

std::string DelimitersText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// The role LongestMatchAfter finds when `c` follows `held`.
std::int32_t After(MkDelimiters& set, const std::string& held, char c) {
  // The match is sought in held alone, and c is merely what follows it: "<!" followed by '-' gives
  // kMdo. The call also appends c to the handle, so each call needs a new one.
  MkHandle text{std::string_view(held)};
  std::int32_t role = RoleOf(set.LongestMatchAfter(&text, static_cast<std::uint8_t>(c)));
  EXPECT_EQ(DelimitersText(&text), held + c) << "the character is appended";
  return role;
}

class XMLDelimiters : public ::testing::Test {
 protected:
  XMLDelimiters() { set.AttachModes(&modes); }
  MkDelimitersXML set{nullptr};
  // Declared after set and therefore destroyed before it, while still attached. This relies on the
  // set dropping its pointer when its modes go, which a test further down checks.
  MkRecogModesXML modes{nullptr};  // empty stack: every role counts
};

TEST_F(XMLDelimiters, TheLongestDelimiterHeldInFrontOfOneMoreCharacter) {
  const struct {
    const char* held;
    char next;
    std::int32_t role;
  } cases[] = {
      {"<", '!', R::kStago},        // "<!" is not held in front of a further character yet
      {"<!", '-', R::kMdo},
      {"<!-", '-', R::kMdo},        // n = 3 < 4
      {"<!--", 'x', R::kCommentOpen},
      {"<![", 'C', R::kMarkedSectionStart},
      {"]]>", 'a', R::kMsc},
      {"]]", '>', R::kDsc},
      {"/>", ' ', R::kNet},
      {"&#", 'x', R::kCro},
      {"x", '<', 0},
      {"", '<', 0},
  };
  // Matching starts at the front of the held text and ignores the next character. "]]>" before 'a'
  // is kMsc, but "]]" before '>' is still kDsc, from the single "]". With "x" or nothing held, a
  // following '<' does not count and the role is 0.
  for (const auto& c : cases) EXPECT_EQ(After(set, c.held, c.next), c.role) << c.held << c.next;
}

TEST_F(XMLDelimiters, TheModesDecideWhichRolesCount) {
  MkHandle text{std::string_view("]]>")};
  // With this mode on the stack kMsc counts, so all three characters of "]]>" match. Once kDsc is
  // the sole recognised role, the same text matches by its first "]" alone.
  modes.PushMode(MkRecogModesXML::kMarkedSection, R::kMsc, 0);
  EXPECT_EQ(RoleOf(set.LongestMatch(&text)), R::kMsc);

  OnlyRoles dscOnly{R::kDsc};
  set.AttachModes(&dscOnly);
  EXPECT_EQ(RoleOf(set.LongestMatch(&text)), R::kDsc);
  // dscOnly ends with this test body while the set lives on in the fixture, so it is detached
  // first.
  set.DetachModes();
}

TEST_F(XMLDelimiters, LookupsByRoleStringAndPosition) {
  EXPECT_EQ(set.FirstCharOf(R::kTagc), '>');
  // kAnd and kMdc have no entry in the XML set. A lookup of a missing role gives 0 for a character
  // and null for an entry, so callers must be ready for both.
  EXPECT_EQ(set.FirstCharOf(R::kAnd), 0);
  EXPECT_EQ(set.FindByRole(R::kMdc), nullptr);
  EXPECT_EQ(DelimitersText(set.StringOf(R::kLit)), "\"");
  EXPECT_EQ(DelimitersText(set.StringOf(R::kOr)), "|");
  EXPECT_EQ(set.RoleAt(0), R::kCro);
  // The defaults fill slots 0 to 28. A free slot reports role 0, and a position outside the slots,
  // such as -1 or 36, gives null.
  EXPECT_EQ(set.RoleAt(28), R::kCommentClose);
  EXPECT_EQ(set.RoleAt(29), 0);
  EXPECT_EQ(set.At(36), nullptr);
  EXPECT_EQ(set.At(-1), nullptr);
  MkHandle gt{std::string_view(">")};
  EXPECT_EQ(RoleOf(set.FindByString(&gt)), R::kTagc);
  // The copy belongs to the caller and has to be freed, unlike the handle from StringOf, which
  // stays with the set. The last check makes sure that they are two different objects.
  std::unique_ptr<MkHandle> copy(set.CopyStringOf(R::kPic));
  EXPECT_EQ(DelimitersText(copy.get()), "?>");
  EXPECT_NE(copy.get(), set.StringOf(R::kPic));
}

TEST_F(XMLDelimiters, AnUnchangedSetStoresTheCountAlone) {
  MemoryStream out;
  out.WriteObject(&set);
  // Default entries are left out of the stored form. A set that is read back starts from its own
  // defaults and then takes over the stored changes, as the next test shows.
  EXPECT_EQ(Hex(out.Bytes()), "21 00 00 00 9D 00 00 00 00 00");
}

TEST_F(XMLDelimiters, AReplacedStringIsStoredAndReadBackInItsPlace) {
  MkHandle old{std::string_view("<!")};
  EXPECT_TRUE(set.ReplaceString(&old, MkMake<MkHandle>(std::string_view("<%"))));
  MemoryStream out;
  out.WriteObject(&set);
  EXPECT_EQ(Hex(out.Bytes()),
            "21 00 00 00 9D 00 01 00 00 00 "   // the set, one entry
            "21 00 00 00 D7 00 "               // MkSGMLDelimiter 215
            "21 00 00 00 BA 00 02 00 00 00 3C 25 "  // its string "<%"
            "03 02 00 00");                    // role 515

  MemoryStream in(out.Bytes());
  std::unique_ptr<MkDelimiters> read(vcast<MkDelimiters>(in.ReadObject()));
  ASSERT_TRUE(vcast<MkDelimitersXML>(read.get()));
  EXPECT_EQ(DelimitersText(read->StringOf(R::kMdo)), "<%");
  EXPECT_TRUE(read->FindByRole(R::kMdo)->IsChanged());
  // The stored entry carries a role but no position. It lands in slot 9 because the reader looks
  // up its role, while "<" and the other unchanged strings come from the defaults.
  EXPECT_EQ(read->RoleAt(9), R::kMdo);  // the slot of its role
  EXPECT_EQ(DelimitersText(read->StringOf(R::kStago)), "<");
  EXPECT_EQ(read->RoleAt(29), 0);
  MemoryStream again;
  again.WriteObject(read.get());
  // Writing the set again must give the same bytes. This works only if the entry is still marked
  // as changed after reading; otherwise the count would fall to 0 and "<%" would be lost.
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(XMLDelimiters, AStoredEntryOfARoleTheSetLacksIsDiscarded) {
  std::string bytes = FromHex(
      "21 00 00 00 9D 00 02 00 00 00 "
      "21 00 00 00 D7 00 21 00 00 00 BA 00 01 00 00 00 26 F5 01 00 00 "  // role 501 "&"
      "21 00 00 00 BA 00 01 00 00 00 78");                                // not a delimiter
  MemoryStream in(bytes);
  std::unique_ptr<MkDelimiters> read(vcast<MkDelimiters>(in.ReadObject()));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->FindByRole(R::kAnd), nullptr);
  // Two entries are announced: one has a role the XML set does not hold, the other is no delimiter
  // at all. Both are read past and dropped, the last default stays in slot 28, and the set then
  // counts as unchanged when written.
  EXPECT_EQ(read->RoleAt(28), R::kCommentClose);
  MemoryStream out;
  out.WriteObject(read.get());
  EXPECT_EQ(Hex(out.Bytes()), "21 00 00 00 9D 00 00 00 00 00");
}

// The longest match and the longest length follow strings replaced after a match was asked,
// through the set and on an entry itself.
TEST_F(XMLDelimiters, MatchesFollowStringsReplacedAfterAMatch) {
  // This match and the length are asked before anything is replaced, so that a result remembered
  // from here would show up as a wrong answer below.
  EXPECT_EQ(After(set, "<", '%'), R::kStago);
  const std::int32_t longest = set.LongestLength();
  MkHandle old{std::string_view("<!")};
  ASSERT_TRUE(set.ReplaceString(&old, MkMake<MkHandle>(std::string_view("<%%%%%%%"))));
  // "<" and seven "%" make 8 characters, longer than every default. The old "<!" then matches by
  // its "<" alone and gives kStago.
  EXPECT_EQ(set.LongestLength(), 8);
  EXPECT_GT(set.LongestLength(), longest);
  EXPECT_EQ(After(set, "<%%%%%%%", 'x'), R::kMdo);
  EXPECT_EQ(After(set, "<!", 'x'), R::kStago) << "the old string is no delimiter any more";

  // This change goes to the entry directly and not through the set, yet the set must still notice
  // it. "#!" has 2 characters, so the longest length falls back to its first value.
  set.FindByRole(R::kMdo)->SetString(MkMake<MkHandle>(std::string_view("#!")));
  EXPECT_EQ(After(set, "#!", 'x'), R::kMdo);
  EXPECT_EQ(After(set, "<%%%%%%%", 'x'), R::kStago);
  EXPECT_EQ(set.LongestLength(), longest);
}

TEST_F(XMLDelimiters, ReplacingAStringNoEntryHoldsChangesNothing) {
  MkHandle absent{std::string_view("<<")};
  EXPECT_FALSE(set.ReplaceString(&absent, MkMake<MkHandle>(std::string_view("x"))));
  MemoryStream out;
  // Write is called on the set itself here, without the object header that WriteObject puts in
  // front, so the count of 0 is all that appears.
  set.Write(out);
  EXPECT_EQ(Hex(out.Bytes()), "00 00 00 00");
}

TEST_F(XMLDelimiters, TheSetLetsGoOfModesThatAreDestroyed) {
  // Made with new so that the modes can be destroyed while they are still attached. Their end must
  // clear the pointer in the set, or the match that follows would ask a dead object.
  auto* parseModes = new MkRecogModesXML(nullptr);
  set.AttachModes(parseModes);
  EXPECT_EQ(set.GetModes(), parseModes);
  delete parseModes;
  EXPECT_EQ(set.GetModes(), nullptr);
  EXPECT_EQ(After(set, "<", 'a'), R::kStago);  // no modes: every role counts again
}

TEST(DelimiterSet, AddIntoAFullSetIsRefused) {
  MkDelimiters set;
  set.Init();
  // Roles run from 501 upwards, one for each slot, so slot 34 holds 501 + 34 = 535. The next Add
  // finds no room and answers false, leaving the filled slots as they are.
  for (int i = 0; i < MkDelimiters::kSlots; ++i) EXPECT_TRUE(set.Add(MkMake<MkSGMLDelimiter>("x", 501 + i, 0)));
  EXPECT_FALSE(set.Add(MkMake<MkSGMLDelimiter>("y", 600, 0)));
  EXPECT_EQ(set.RoleAt(34), 535);
  EXPECT_EQ(set.At(35), nullptr);
}

// ---- SGML -------------------------------------------------------------------------------------

class SGMLDelimiters : public ::testing::Test {
 protected:
  SGMLDelimiters() {
    syntax = std::make_unique<MkDocSyntaxSGML>(1);
    // The set belongs to the syntax and is merely borrowed here. modes is declared last and goes
    // first, while the set it is attached to still exists.
    set = vcast<MkDelimitersSGML>(syntax->GetDelimiters());
    set->AttachModes(&modes);
  }
  syntaxtest::ProgramResources resources;
  std::unique_ptr<MkDocSyntaxSGML> syntax;
  MkDelimitersSGML* set = nullptr;
  MkRecogModesSGML modes{nullptr};
};

TEST_F(SGMLDelimiters, TheReferenceStringsOfList1202) {
  const struct {
    std::int16_t role;
    const char* text;
  } cases[] = {{R::kAnd, "&"},    {R::kCom, "--"},   {R::kCro, "&#"},  {R::kMdc, ">"},
               {R::kMsc, "]]"},   {R::kNet, "/"},    {R::kPic, ">"},   {R::kVi, "="},
               {R::kMarkedSectionStart, "<!["},      {R::kEntityPero, "%"}};
  for (const auto& c : cases) EXPECT_EQ(DelimitersText(set->StringOf(c.role)), c.text) << c.role;
  EXPECT_EQ(set->RoleAt(32), R::kEntityPero);
  // The SGML defaults take slots 0 to 32, and slot 33 is the first free one.
  EXPECT_EQ(set->RoleAt(33), 0);
}

TEST_F(SGMLDelimiters, OfEqualLengthTheEarlierSlotWins) {
  // Slot order is part of the behaviour: moving a default to another slot would change which of
  // several equal strings is reported.
  EXPECT_EQ(After(*set, "]", 'x'), R::kDsc);  // DSC and DTGC are both "]"
  EXPECT_EQ(After(*set, ">", 'x'), R::kMdc);  // MDC, PIC and TAGC are all ">"
}

TEST_F(SGMLDelimiters, ReferenceAndTagOpenNeedANameStartAfterThem) {
  modes.PushMode(0, R::kTagc, -1);  // content: CRO ERO ETAGO MDO ... STAGO
  const struct {
    const char* held;
    char next;
    std::int32_t role;
  } cases[] = {
      {"&", 'a', R::kEro},   {"&", ' ', 0},  {"&", '1', 0},
      {"<", 'a', R::kStago}, {"<", ' ', 0},  {"<", '/', 0},
      {"</", 'a', R::kEtago}, {"&#", '1', R::kCro},
  };
  // "<" before a blank or "/" gives 0 since no name begins there, although the string itself
  // matches. "&#" before "1" passes because kCro asks for no name start.
  for (const auto& c : cases) EXPECT_EQ(After(*set, c.held, c.next), c.role) << c.held << c.next;

  // The new mode lies on top of the first and is the one that counts now. "%" follows the same
  // rule as "&": it needs a name start behind it.
  modes.PushMode(2, R::kDso, 0);  // declaration subset: PERO counts
  EXPECT_EQ(After(*set, "%", 'e'), R::kPero);
  EXPECT_EQ(After(*set, "%", ' '), 0);
}

TEST_F(SGMLDelimiters, ARejectedDelimiterLeavesAShorterOneThatMatchesOnItsOwn) {
  // With every role recognised "&" is also AND, which needs no name after it.
  modes.PopToLevel(-1);
  // kEro is turned down because a blank follows, and the search goes on to kAnd with the same
  // string. In content mode above, the same input gave 0 because kAnd was not recognised there.
  EXPECT_EQ(After(*set, "&", ' '), R::kAnd);
}

TEST_F(SGMLDelimiters, FirstCharactersOfTheRoles) {
  EXPECT_EQ(set->FirstCharOf(R::kTagc), '>');
  EXPECT_EQ(set->FirstCharOf(R::kCom), '-');
  EXPECT_EQ(set->FirstCharOf(R::kCommentOpen), 0);  // no such delimiter in SGML
}

}  // namespace
