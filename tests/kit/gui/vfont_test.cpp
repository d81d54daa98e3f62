// Fonts from specification texts: the family and size the text says, never
// the installed font's, one shared object per text, and fixed metrics.
#include <gtest/gtest.h>

#include "kit/gui/vcolor.h"
#include "kit/gui/vfont.h"

namespace {

// The first field is the text given to the font; the others are what the font must answer for it.
// An empty face means that the text names none.
struct SpecCase {
  const char* spec;
  const char* family;
  const char* face;
  double size;
  bool bold;
  bool italic;
};

class vfontSpecs : public testing::TestWithParam<SpecCase> {};

TEST_P(vfontSpecs, AnswerWhatTheTextSays) {
  const SpecCase& c = GetParam();
  const vfont* font = vfont::FindFromSpec(c.spec);
  EXPECT_EQ(font->GetFamily(), c.family);
  EXPECT_EQ(font->GetFace(), c.face);
  EXPECT_DOUBLE_EQ(font->GetSize(), c.size);
  EXPECT_EQ(font->IsBold(), c.bold);
  EXPECT_EQ(font->IsItalic(), c.italic);
  // The text comes back exactly as it was given, even when it is empty or its size could not be
  // read.
  EXPECT_EQ(font->GetSpec(), c.spec);
}

// Fields may come in either order. A hyphen inside a value does not end it: "Semi-Bold Sans" stays
// whole and does not make the font bold, since bold and italic come from the face. What is missing
// or unreadable falls back to helvetica and 12, so "size:huge" gives 12.
INSTANTIATE_TEST_SUITE_P(
    Specs, vfontSpecs,
    testing::Values(SpecCase{"family:helvetica-size:12", "helvetica", "", 12, false, false},
                    SpecCase{"family:Arial-face:medium italic-size:9", "Arial", "medium italic", 9, false, true},
                    SpecCase{"family:chicago-size:12", "chicago", "", 12, false, false},
                    SpecCase{"size:9.5-family:Times New Roman-face:bold", "Times New Roman", "bold", 9.5, true, false},
                    SpecCase{"family:Semi-Bold Sans-size:8", "Semi-Bold Sans", "", 8, false, false},
                    SpecCase{"", "helvetica", "", 12, false, false},
                    SpecCase{"family:x-size:huge", "x", "", 12, false, false}));

TEST(vfont, OneTextGivesOneSharedFont) {
  // Pointers are compared, not values: equal texts must give the very same object.
  EXPECT_EQ(vfont::FindFromSpec("family:Arial-size:9"), vfont::FindFromSpec("family:Arial-size:9"));
  EXPECT_NE(vfont::FindFromSpec("family:Arial-size:9"), vfont::FindFromSpec("family:Arial-size:10"));
  EXPECT_EQ(vfont::FindFromSpec("family:Arial-size:9")->GetDisplayName(), "Arial 9");
}

TEST(vfont, FixedMetricsAreTheSameEverywhere) {
  // The switch is not tied to one font, so it has to be turned off again before the test ends, or
  // later text measurements would use the fixed numbers.
  vfont::SetFixedMetrics(true);
  const vfont* font = vfont::FindFromSpec("family:helvetica-size:12");
  EXPECT_EQ(font->GetAscent(), 12);
  EXPECT_EQ(font->GetDescent(), 3);
  // The line height is the ascent and descent together, 12 + 3.
  EXPECT_EQ(font->GetLineHeight(), 15);
  EXPECT_EQ(font->TextWidth("abc"), 3 * 7);
  // The text is 5 bytes of UTF-8 but 3 characters, so the width is 21 and not 35.
  EXPECT_EQ(font->TextWidth("\xC3\xA9t\xC3\xA9"), 3 * 7) << "characters, not bytes";
  vfont::SetFixedMetrics(false);
  // The font found while the metrics were fixed now answers with real ones. Those differ between
  // machines, so only their sign is checked.
  EXPECT_GT(font->GetLineHeight(), 0);
  EXPECT_GT(font->TextWidth("abc"), 0);
}

TEST(vcolor, SharedObjectsAndTheirText) {
  vcolorSpec red{0xFFFF, 0, 0};
  EXPECT_EQ(vcolor::Find(red), vcolor::Find(red));
  // Each channel has 16 bits and is written as four hex digits.
  EXPECT_EQ(vcolor::ToText(red), "#ffff00000000");
  EXPECT_EQ(vcolor::FromText("#ffff00000000"), red);
  // Two digits a channel are read too and widened to the full range, so ff becomes 0xFFFF and not
  // 0x00FF or 0xFF00.
  EXPECT_EQ(vcolor::FromText("#00ff00"), (vcolorSpec{0, 0xFFFF, 0}));
  // Text that is no colour gives an empty result, not black: names are not read, nor is a wrong
  // number of digits such as five.
  EXPECT_EQ(vcolor::FromText("red"), std::nullopt);
  EXPECT_EQ(vcolor::FromText("#12345"), std::nullopt);
}

}  // namespace
