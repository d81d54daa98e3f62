// The quantity set of an SGML declaration: the quantities it names take effect for the checks
// that follow; an unknown name ends the parse; a value too large for 32 bits keeps the default.
#include <gtest/gtest.h>

#include <string>

#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkXQuantitySet.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"
#include "tests/parser/DeclarationParseSupport.h"
#include "tests/parser/SGMLDeclarationSupport.h"

namespace {

class QuantitySet : public decltest::SGMLDeclParse {
 protected:
  std::int32_t Quantity(std::int32_t index) {
    auto* syntax = vcast<MkDocSyntaxMgr>(parse->FindDocControl(MkParseControl::kDocSyntaxMgr));
    return syntax ? syntax->GetQuantity(index) : -1;
  }
  std::int32_t Default(std::int32_t index) {
    MkQuantitySet defaults(nullptr);
    return defaults.GetQuantity(index);
  }
};

// A document whose element name has 20 characters, beyond the reference name length of 8.
constexpr const char* kLongNamesDocument =
    "<!DOCTYPE abcdefghijklmnopqrst [<!ELEMENT abcdefghijklmnopqrst - - ANY>]>\n"
    "<abcdefghijklmnopqrst></abcdefghijklmnopqrst>\n";

TEST_F(QuantitySet, TheQuantitiesNamedTakeEffectAndTheOthersKeepTheirDefaults) {
  const std::int32_t namelen = MkQuantitySet::kNAMELEN;
  const std::int32_t litlen = MkQuantitySet::kLITLEN;
  const std::int32_t grpcnt = MkQuantitySet::kGRPCNT;
  const struct {
    const char* quantities;
    std::int32_t index;
    std::int32_t value;  // -1: the default
    bool nameTooLong;  // the later name checks still hold the name to 8 characters
    bool tooLarge;     // error 145
  } cases[] = {
      {"NAMELEN 32 LITLEN 1024", namelen, 32, false, false},
      {"NAMELEN 32 LITLEN 1024", litlen, 1024, false, false},
      {"GRPCNT 10 GRPCNT 40", grpcnt, 40, true, false},
      {"ATTCNT 60", namelen, -1, true, false},
      {"", litlen, -1, true, false},
      // Written as the limit of 32 bits allows, and one past it. A number is held to the name
      // length in force where it stands, so ten digits are reported as too long.
      {"NAMELEN 2147483647", namelen, 2147483647, true, false},
      {"NAMELEN 2147483648", namelen, -1, true, true},
      {"NAMELEN 99999999999999999999 LITLEN 1024", namelen, -1, true, true},
      {"NAMELEN 99999999999999999999 LITLEN 1024", litlen, 1024, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(sgmltest::SGMLDeclaration(c.quantities) + kLongNamesDocument))
        << c.quantities << "\n" << shell.Reports() << raised;
    const std::int32_t expected = c.value < 0 ? Default(c.index) : c.value;
    EXPECT_EQ(Quantity(c.index), expected) << c.quantities;
    const std::string errors = Errors();
    EXPECT_EQ(errors.find("2@1") != std::string::npos, c.nameTooLong) << c.quantities << "\n" << errors;
    EXPECT_EQ(errors.find("145@1") != std::string::npos, c.tooLarge) << c.quantities << "\n" << errors;
    EXPECT_EQ(Fatal(), nullptr) << c.quantities;
  }
}

TEST_F(QuantitySet, AQuantityNameTheSyntaxDoesNotKnowEndsTheParse) {
  for (const char* quantities : {"namelen 32", "NAMELENGTH 32", "NAMELEN 32 FOO 7"}) {
    EXPECT_FALSE(Run(sgmltest::SGMLDeclaration(quantities) + kLongNamesDocument)) << quantities;
    ASSERT_TRUE(Fatal()) << quantities;
    EXPECT_EQ(Fatal()->GetNumber(), MkDeclError::kUnknownQuantity) << quantities;
    EXPECT_NE(shell.Reports().find("The quantity name is not known"), std::string::npos) << shell.Reports();
  }
}

TEST_F(QuantitySet, HTMLsDeclarationGivesNoQuantityError) {
  EXPECT_TRUE(Run(std::string(sgmltest::kHTMLDeclaration) + kLongNamesDocument)) << shell.Reports() << raised;
  EXPECT_EQ(Errors(), "") << shell.Reports();
  EXPECT_EQ(Quantity(MkQuantitySet::kNAMELEN), 65536);
  EXPECT_EQ(Quantity(MkQuantitySet::kGRPCNT), 64);
  EXPECT_EQ(Quantity(MkQuantitySet::kATTCNT), 60);
}

TEST(MkXQuantitySet, ADecimalValueFitsThirtyTwoBitsOrIsNone) {
  EXPECT_EQ(MkXQuantitySet::ValueOf("0"), 0);
  EXPECT_EQ(MkXQuantitySet::ValueOf("65536"), 65536);
  EXPECT_EQ(MkXQuantitySet::ValueOf("2147483647"), 2147483647);
  EXPECT_EQ(MkXQuantitySet::ValueOf("2147483648"), std::nullopt);
  EXPECT_EQ(MkXQuantitySet::ValueOf(""), std::nullopt);
  EXPECT_EQ(MkXQuantitySet::ValueOf("12a"), std::nullopt);
}

}  // namespace
