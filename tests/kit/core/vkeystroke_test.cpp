// Key bindings as the resource file writes them, and how presses match them.
#include <gtest/gtest.h>

#include "kit/core/vkeystroke.h"

namespace {

// The text read and the text written may differ: "Cmd+6" comes back as "Ctrl+6", and modifiers are
// put in a fixed order.
struct TextCase {
  const char* text;
  std::uint32_t code;
  std::uint32_t modifiers;
  const char* shown;  // ToText
};

class VKeystrokeText : public testing::TestWithParam<TextCase> {};

TEST_P(VKeystrokeText, ReadsAndWritesTheBinding) {
  const TextCase& c = GetParam();
  auto key = vkeystroke::FromText(c.text);
  ASSERT_TRUE(key.has_value()) << c.text;
  EXPECT_EQ(key->code, c.code) << c.text;
  EXPECT_EQ(key->modifiers, c.modifiers) << c.text;
  EXPECT_EQ(key->ToText(), c.shown);
  EXPECT_TRUE(key->text.empty()) << "a binding names a key, not what it types";
}

// Ctrl and Cmd in a binding both set these two bits together, so either spelling gives the same
// keystroke.
constexpr std::uint32_t kCtrl = vkey::kCommand | vkey::kControl;

// In "Ctrl++" the last plus is the key and not a separator. Function keys count up from kF1, so F5
// is kF1 + 4. Names are read in any case, as "ctrl+backspace" shows.
INSTANTIATE_TEST_SUITE_P(
    Bindings, VKeystrokeText,
    testing::Values(TextCase{"Ctrl+N", 'n', kCtrl, "Ctrl+N"}, TextCase{"Cmd+6", '6', kCtrl, "Ctrl+6"},
                    TextCase{"Shift+Ctrl+Left", vkey::kLeft, kCtrl | vkey::kShift, "Ctrl+Shift+Left"},
                    TextCase{"Alt+Down", vkey::kDown, vkey::kAlt, "Alt+Down"},
                    TextCase{"F5", vkey::kF1 + 4, 0, "F5"}, TextCase{"Return", vkey::kReturn, 0, "Return"},
                    TextCase{"Ctrl+\\", '\\', kCtrl, "Ctrl+\\"}, TextCase{"Ctrl++", '+', kCtrl, "Ctrl++"},
                    TextCase{"Enter", vkey::kEnter, 0, "Enter"},
                    TextCase{"ctrl+backspace", vkey::kBackspace, kCtrl, "Ctrl+Backspace"}));

// Refused are an empty text, a modifier without a key, an unknown modifier, two characters for one
// key, and function keys numbered 0 or 13.
TEST(VKeystroke, RefusesTextsThatNameNoKey) {
  for (const char* text : {"", "Ctrl+", "Hyper+X", "F13", "Ctrl+ab", "Ctrl+F0"})
    EXPECT_FALSE(vkeystroke::FromText(text).has_value()) << text;
}

TEST(VKeystroke, APressMatchesItsBindingWhateverTheCaseOfItsLetter) {
  vkeystroke binding = *vkeystroke::FromText("Ctrl+N");
  vkeystroke press = vkeystroke::ForChar('n', vkey::kCommand | vkey::kControl);
  EXPECT_TRUE(press.Matches(binding));
  // This press has a capital N and lacks the kControl bit, yet matches: the letter's case is
  // ignored.
  vkeystroke commandOnly = vkeystroke::ForChar('N', vkey::kCommand);
  EXPECT_TRUE(commandOnly.Matches(binding)) << "the command bit implies Control";
  EXPECT_FALSE(vkeystroke::ForChar('n').Matches(binding));
  // Shift is compared even though case is not, so Ctrl+Shift+N can be bound apart from Ctrl+N.
  EXPECT_FALSE(vkeystroke::ForChar('N', vkey::kCommand | vkey::kShift).Matches(binding));
  EXPECT_TRUE(vkeystroke::ForChar('N', vkey::kCommand | vkey::kShift)
                  .Matches(*vkeystroke::FromText("Shift+Ctrl+N")));
}

TEST(VKeystroke, ACharacterTypesItsUtf8UnlessACommandModifierIsHeld) {
  EXPECT_EQ(vkeystroke::ForChar(U'é').code, 0xE9u);
  EXPECT_EQ(vkeystroke::ForChar(U'é').text, "\xC3\xA9");
  // The code for é is its plain character value, but the euro sign's is offset by kUnicodeBase.
  // The text is UTF-8 in both cases.
  EXPECT_EQ(vkeystroke::ForChar(U'€').code, vkey::kUnicodeBase + 0x20AC);
  EXPECT_EQ(vkeystroke::ForChar(U'€').text, "\xE2\x82\xAC");
  EXPECT_EQ(vkeystroke::ForChar('x', vkey::kCommand).text, "");
  EXPECT_EQ(vkeystroke::ForChar('x', vkey::kAlt).text, "");
}

}  // namespace
