// Kit keystrokes: a key code, modifier bits and the text a key types, as the
// views and the key bindings of the resource file read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Codes below 256 are characters (Latin-1); special keys are 0xfcNN, the X
// Window System's 0xffNN key symbols moved down; a character beyond Latin-1
// is kUnicodeBase plus its code point. The views compare these numbers.
namespace vkey {
inline constexpr std::uint32_t kAlt = 0x0001;
inline constexpr std::uint32_t kControl = 0x0002;
inline constexpr std::uint32_t kShift = 0x0004;
// The command key. Ctrl is the command key here, so a Ctrl press carries
// both kControl and kCommand.
inline constexpr std::uint32_t kCommand = 0x0008;

inline constexpr std::uint32_t kBackspace = 0xfc08;
inline constexpr std::uint32_t kTab = 0xfc09;
inline constexpr std::uint32_t kReturn = 0xfc0d;
inline constexpr std::uint32_t kEscape = 0xfc1b;
inline constexpr std::uint32_t kHome = 0xfc50;
inline constexpr std::uint32_t kLeft = 0xfc51;
inline constexpr std::uint32_t kUp = 0xfc52;
inline constexpr std::uint32_t kRight = 0xfc53;
inline constexpr std::uint32_t kDown = 0xfc54;
inline constexpr std::uint32_t kPageUp = 0xfc55;
inline constexpr std::uint32_t kPageDown = 0xfc56;
inline constexpr std::uint32_t kEnd = 0xfc57;
inline constexpr std::uint32_t kInsert = 0xfc63;
inline constexpr std::uint32_t kEnter = 0xfc8d;  // the keypad's Enter
inline constexpr std::uint32_t kF1 = 0xfcbe;     // F2 to F12 follow
inline constexpr std::uint32_t kShiftL = 0xfce1;
inline constexpr std::uint32_t kShiftR = 0xfce2;
inline constexpr std::uint32_t kControlL = 0xfce3;
inline constexpr std::uint32_t kControlR = 0xfce4;
inline constexpr std::uint32_t kCapsLock = 0xfce5;
inline constexpr std::uint32_t kShiftLock = 0xfce6;
inline constexpr std::uint32_t kMetaL = 0xfce7;
inline constexpr std::uint32_t kMetaR = 0xfce8;
inline constexpr std::uint32_t kAltL = 0xfce9;
inline constexpr std::uint32_t kAltR = 0xfcea;
inline constexpr std::uint32_t kSuperL = 0xfceb;
inline constexpr std::uint32_t kSuperR = 0xfcec;
inline constexpr std::uint32_t kDelete = 0xfcff;
inline constexpr std::uint32_t kUnicodeBase = 0x01000000;
}  // namespace vkey

struct vkeystroke {
  std::uint32_t code = 0;
  std::uint32_t modifiers = 0;
  // The UTF-8 characters the key types; empty for special keys and for
  // keys pressed with Alt or the command key.
  std::string text;

  bool Has(std::uint32_t bits) const { return (modifiers & bits) == bits; }

  // The same key with the same modifiers. Letters match in either case (the
  // Shift bit tells them apart) and the command bit implies Control, so a
  // binding read as "Cmd+6" matches a Ctrl+6 press.
  bool Matches(const vkeystroke& other) const;

  // The key a character types, with the modifiers given.
  static vkeystroke ForChar(char32_t character, std::uint32_t modifiers = 0);

  // The form the resource file and the menus use: modifiers first, joined
  // by '+' ("Ctrl+N", "Shift+Ctrl+Left", "Alt+Down", "F5", "Return", "Ctrl+\\").
  // "Ctrl" and "Cmd" both name the command key. Nothing for a text that
  // names no key.
  static std::optional<vkeystroke> FromText(std::string_view text);
  std::string ToText() const;
};
