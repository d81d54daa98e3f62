// Keystroke matching and the text form of key bindings.
#include "kit/core/vkeystroke.h"

#include <array>
#include <cctype>

namespace {

struct NamedKey {
  const char* name;
  std::uint32_t code;
};

// Order matters: ToText writes the first name whose code fits, so the full names stand before
// their short aliases. "Del" is read as kDelete and written back as "Delete".
constexpr std::array<NamedKey, 21> kNamedKeys{{
    {"Backspace", vkey::kBackspace}, {"Tab", vkey::kTab},       {"Return", vkey::kReturn},
    {"Escape", vkey::kEscape},       {"Home", vkey::kHome},     {"Left", vkey::kLeft},
    {"Up", vkey::kUp},               {"Right", vkey::kRight},   {"Down", vkey::kDown},
    {"PageUp", vkey::kPageUp},       {"PageDown", vkey::kPageDown}, {"End", vkey::kEnd},
    {"Insert", vkey::kInsert},       {"Enter", vkey::kEnter},   {"Delete", vkey::kDelete},
    {"Space", ' '},                  {"Esc", vkey::kEscape},    {"Del", vkey::kDelete},
    {"Ins", vkey::kInsert},          {"PgUp", vkey::kPageUp},   {"PgDown", vkey::kPageDown},
}};

constexpr int kFunctionKeys = 12;

// Letters of either case fold to lower case: Latin-1 capitals are 0xC0-0xDE
// without the multiplication sign.
std::uint32_t Fold(std::uint32_t code) {
  if (code >= 'A' && code <= 'Z') return code + 0x20;
  // 0xC9 becomes 0xE9. Folding 0xD7 would give 0xF7, the division sign, which is a different key.
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 0x20;
  return code;
}

// Command alone, 0x8, becomes 0xA and so equals a Ctrl press that carries both bits. Control alone
// stays 0x2 and does not match them.
std::uint32_t Normalised(std::uint32_t modifiers) {
  return (modifiers & vkey::kCommand) ? (modifiers | vkey::kControl) : modifiers;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::optional<std::uint32_t> ModifierNamed(std::string_view name) {
  if (EqualsNoCase(name, "Ctrl") || EqualsNoCase(name, "Cmd") || EqualsNoCase(name, "Control") ||
      EqualsNoCase(name, "Command"))
    return vkey::kCommand | vkey::kControl;
  if (EqualsNoCase(name, "Alt")) return vkey::kAlt;
  if (EqualsNoCase(name, "Shift")) return vkey::kShift;
  return std::nullopt;
}

// Decodes one UTF-8 character that must fill the whole text.
std::optional<char32_t> SingleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  unsigned char lead = static_cast<unsigned char>(text[0]);
  // The lead byte's high bits give the sequence length. A continuation byte or a lead from 0xF8 up
  // gives 0 and is refused.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length != text.size()) return std::nullopt;
  if (length == 1) return lead;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // C3 A9 the value starts as 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  return value;
}

// The reverse of SingleCharacter: 0x20AC takes the three-byte branch and becomes E2 82 AC.
std::string Utf8(char32_t character) {
  std::string out;
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (character >> 18));
    out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
  return out;
}

}  // namespace

bool vkeystroke::Matches(const vkeystroke& other) const {
  return Fold(code) == Fold(other.code) && Normalised(modifiers) == Normalised(other.modifiers);
}

vkeystroke vkeystroke::ForChar(char32_t character, std::uint32_t modifiers) {
  vkeystroke key;
  // The base keeps characters beyond Latin-1 apart from the special keys: without it, character
  // 0xFC08 would have the code of kBackspace.
  key.code = character < 0x100 ? static_cast<std::uint32_t>(character) : vkey::kUnicodeBase + character;
  key.modifiers = modifiers;
  // Control characters and DEL type nothing. kControl without kCommand does not suppress the text.
  if ((modifiers & (vkey::kAlt | vkey::kCommand)) == 0 && character >= 0x20 && character != 0x7F)
    key.text = Utf8(character);
  return key;
}

std::optional<vkeystroke> vkeystroke::FromText(std::string_view text) {
  std::uint32_t modifiers = 0;
  // Split at '+', but a trailing "+" (as in "Ctrl++") names the plus key.
  while (true) {
    std::size_t plus = text.find('+');
    // "Ctrl++" first loses "Ctrl+"; the "+" left is last, so the loop ends and it is read as the
    // key. "Ctrl+" stops at once with its whole text, which names no key and is refused further
    // down.
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    auto modifier = ModifierNamed(text.substr(0, plus));
    if (!modifier) return std::nullopt;
    modifiers |= *modifier;
    text.remove_prefix(plus + 1);
  }
  // Only an empty argument gets here empty, as the loop leaves at least one character. The test
  // must precede the reads of text[0].
  if (text.empty()) return std::nullopt;
  for (const NamedKey& named : kNamedKeys) {
    if (EqualsNoCase(text, named.name)) {
      vkeystroke key;
      key.code = named.code;
      key.modifiers = modifiers;
      return key;
    }
  }
  // A lone "F" is the letter and falls through to the character case. "F5" gives 0xfcbe + 4 =
  // 0xfcc2, while "F13" falls through and is refused there as more than one character.
  if ((text[0] == 'F' || text[0] == 'f') && text.size() > 1) {
    int number = 0;
    bool digits = true;
    for (char c : text.substr(1)) {
      if (c < '0' || c > '9') digits = false;
      else number = number * 10 + (c - '0');
    }
    if (digits && number >= 1 && number <= kFunctionKeys) {
      vkeystroke key;
      key.code = vkey::kF1 + static_cast<std::uint32_t>(number - 1);
      key.modifiers = modifiers;
      return key;
    }
  }
  auto character = SingleCharacter(text);
  if (!character) return std::nullopt;
  // ForChar may also fill in the text: "A" gives code 'a' after folding, but text "A".
  vkeystroke key = ForChar(*character, modifiers);
  // A binding names the key, not what it types.
  key.code = key.code < 0x100 ? Fold(key.code) : key.code;
  return key;
}

std::string vkeystroke::ToText() const {
  std::string out;
  // Either bit writes "Ctrl+", and the order is fixed, so "Shift+Ctrl+Left" comes back as
  // "Ctrl+Shift+Left".
  if (modifiers & (vkey::kCommand | vkey::kControl)) out += "Ctrl+";
  if (modifiers & vkey::kAlt) out += "Alt+";
  if (modifiers & vkey::kShift) out += "Shift+";
  // Searched before the Latin-1 case, so that code 0x20 is written "Space" and not as a blank.
  for (const NamedKey& named : kNamedKeys) {
    if (named.code == code) return out + named.name;
  }
  if (code >= vkey::kF1 && code < vkey::kF1 + kFunctionKeys) return out + "F" + std::to_string(code - vkey::kF1 + 1);
  if (code < 0x100) {
    std::uint32_t shown = code;
    // Only a to z are raised, undoing FromText's folding for display; 0xE9 is shown in lower case.
    if (shown >= 'a' && shown <= 'z') shown -= 0x20;
    return out + Utf8(shown);
  }
  if (code >= vkey::kUnicodeBase) return out + Utf8(static_cast<char32_t>(code - vkey::kUnicodeBase));
  // Reached by special keys without a name here, such as kShiftL.
  return out + "?";
}
