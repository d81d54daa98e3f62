/*
 * Checks the conversion between 32-bit integers and their decimal or hexadecimal text. One table
 * drives both parsers, the strict one that raises vargumentError and the guarded one that answers
 * kMkBadNumber, so the two must agree on what a number is. Further tests look at the error's code
 * and text, at the formatting, and at decimal text being read back to the value it came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "kit/core/vexception.h"
#include "kit/core/vnumber.h"
#include "kit/core/vsentinel.h"

namespace {

struct ParseCase {
  // A std::string and not a char pointer, so that a row can hold a zero byte inside its text.
  std::string text;
  vdigitSet digits;
  bool valid;
  std::int32_t value;  // when valid
};

// GoogleTest finds this overload by the argument's type and uses it to name a failing row.
// PrintToString escapes bytes that would not show, such as the carriage return.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << (c.digits == vdigitSet::Decimal ? "decimal " : "hex ") << testing::PrintToString(c.text);
}

constexpr auto D = vdigitSet::Decimal;
constexpr auto H = vdigitSet::Hexadecimal;

// The whole text must be an optional single sign and then digits, without blanks, point or 0x
// prefix. Leading zeros do not count towards the range. Hexadecimal is a signed magnitude and not
// a bit pattern: "-1a" is -(16 + 10) = -26, and "80000000" is out of range while "-80000000" is
// the minimum.
const ParseCase kParseCases[] = {
    {"12", D, true, 12},
    {"0", D, true, 0},
    {"007", D, true, 7},
    {"-45", D, true, -45},
    {"+45", D, true, 45},
    {"-0", D, true, 0},
    {"2147483647", D, true, std::numeric_limits<std::int32_t>::max()},
    {"-2147483648", D, true, std::numeric_limits<std::int32_t>::min()},
    {"00000000000000000002147483647", D, true, 2147483647},
    {"-7777", D, true, -7777},
    {"2147483648", D, false, 0},
    {"-2147483649", D, false, 0},
    {"99999999999999999999999999", D, false, 0},
    {"", D, false, 0},
    {"-", D, false, 0},
    {"+", D, false, 0},
    {"abc", D, false, 0},
    {"12a", D, false, 0},
    {"1.5", D, false, 0},
    {"1.", D, false, 0},
    {"1e3", D, false, 0},
    {" 12", D, false, 0},
    {"12 ", D, false, 0},
    {"1 2", D, false, 0},
    {"12\r", D, false, 0},
    {std::string("12\0" "3", 4), D, false, 0},
    {"--1", D, false, 0},
    {"+-1", D, false, 0},
    {"1-", D, false, 0},
    {"ff", D, false, 0},
    {"ff", H, true, 255},
    {"FF", H, true, 255},
    {"aBcD", H, true, 0xABCD},
    {"01234567", H, true, 0x1234567},
    {"89", H, true, 0x89},
    {"0123456789", H, false, 0},
    {"41", H, true, 0x41},
    {"-1a", H, true, -26},
    {"7FFFFFFF", H, true, std::numeric_limits<std::int32_t>::max()},
    {"-80000000", H, true, std::numeric_limits<std::int32_t>::min()},
    {"80000000", H, false, 0},
    {"FFFFFFFF", H, false, 0},
    {"100000000", H, false, 0},
    {"x41", H, false, 0},
    {"0x41", H, false, 0},
    {"g", H, false, 0},
    {"", H, false, 0},
    {"1.8", H, false, 0},
};

class VNumberParse : public testing::TestWithParam<ParseCase> {};

TEST_P(VNumberParse, StrictRaisesAndGuardedAnswersMinus7777) {
  const ParseCase& c = GetParam();
  if (c.valid) {
    EXPECT_EQ(vnumberParse(c.text, c.digits), c.value);
    EXPECT_EQ(vnumberParseGuarded(c.text, c.digits), c.value);
    // Valid rows end here, since the checks below expect a failure.
    return;
  }
  EXPECT_THROW(vnumberParse(c.text, c.digits), vargumentError);
  EXPECT_EQ(vnumberParseGuarded(c.text, c.digits), kMkBadNumber);
}

INSTANTIATE_TEST_SUITE_P(Table, VNumberParse, testing::ValuesIn(kParseCases));

// Both kinds of failure carry the same code, so only the text tells a malformed number from one
// out of range.
TEST(VNumberParse, ErrorCarriesCode777AndNamesTheReason) {
  try {
    vnumberParse("12.5");
    FAIL() << "no error";
  } catch (const vargumentError& e) {
    EXPECT_EQ(e.Code(), 777);
    EXPECT_NE(e.Text().find("not an integer"), std::string::npos) << e.Text();
    EXPECT_NE(e.Text().find("12.5"), std::string::npos) << e.Text();
  }
  try {
    vnumberParse("2147483648");
    FAIL() << "no error";
  } catch (const vargumentError& e) {
    EXPECT_EQ(e.Code(), 777);
    EXPECT_NE(e.Text().find("out of range"), std::string::npos) << e.Text();
  }
}

TEST(VNumberParse, ErrorTextOfALongRecordIsCutShort) {
  std::string text(5000, 'z');
  try {
    vnumberParse(text);
    FAIL() << "no error";
  } catch (const vargumentError& e) {
    // The message quotes its input, so without a limit these 5000 characters would all land in it.
    EXPECT_LT(e.Text().size(), 100u);
  }
}

TEST(VNumberFormat, DecimalAndHexadecimal) {
  EXPECT_EQ(vnumberFormat(0), "0");
  EXPECT_EQ(vnumberFormat(-45), "-45");
  EXPECT_EQ(vnumberFormat(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  // The formatter takes 64-bit values, wider than the parser returns. The minimum is the hard
  // case, as its magnitude does not fit the signed type.
  EXPECT_EQ(vnumberFormat(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(vnumberFormatHex(0), "0");
  EXPECT_EQ(vnumberFormatHex(0xa0000000u, 8), "a0000000");
  EXPECT_EQ(vnumberFormatHex(0x1Fu, 8), "0000001f");
  EXPECT_EQ(vnumberFormatHex(0xFFFFFFFFu), "ffffffff");
  // The second argument is a least width: 0x1F is padded to eight digits, but eight digits are not
  // cut to four.
  EXPECT_EQ(vnumberFormatHex(static_cast<std::uint32_t>(-1), 4), "ffffffff");
}

TEST(VNumberFormat, DecimalTextParsesBack) {
  // The values stay within 32 bits because the parser refuses anything wider.
  for (std::int32_t v : {0, 1, -1, 7777, std::numeric_limits<std::int32_t>::max(),
                         std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(vnumberParse(vnumberFormat(v)), v);
  }
}

}  // namespace
