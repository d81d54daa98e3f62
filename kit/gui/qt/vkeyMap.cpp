/*
 * Translates Qt key and mouse events into kit values. A key is tried as a special key, then as a
 * function key, then by the text it typed, and last by its Qt key code; the first match wins. Both
 * kinds of event share one modifier translation.
 */
#include "kit/gui/qt/vkeyMap.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

struct SpecialKey {
  int qt;
  std::uint32_t code;
};

constexpr SpecialKey kSpecial[] = {
    {Qt::Key_Backspace, vkey::kBackspace}, {Qt::Key_Tab, vkey::kTab},         {Qt::Key_Backtab, vkey::kTab},
    {Qt::Key_Return, vkey::kReturn},       {Qt::Key_Enter, vkey::kEnter},     {Qt::Key_Escape, vkey::kEscape},
    {Qt::Key_Home, vkey::kHome},           {Qt::Key_Left, vkey::kLeft},       {Qt::Key_Up, vkey::kUp},
    {Qt::Key_Right, vkey::kRight},         {Qt::Key_Down, vkey::kDown},       {Qt::Key_PageUp, vkey::kPageUp},
    {Qt::Key_PageDown, vkey::kPageDown},   {Qt::Key_End, vkey::kEnd},         {Qt::Key_Insert, vkey::kInsert},
    {Qt::Key_Delete, vkey::kDelete},       {Qt::Key_Shift, vkey::kShiftL},    {Qt::Key_Control, vkey::kControlL},
    {Qt::Key_Alt, vkey::kAltL},            {Qt::Key_Meta, vkey::kSuperL},     {Qt::Key_CapsLock, vkey::kCapsLock},
    {Qt::Key_Super_L, vkey::kSuperL},      {Qt::Key_Super_R, vkey::kSuperR},
};

// X key symbols of the modifier keys, which tell left from right.
constexpr std::uint32_t kXModifierFirst = 0xffe1;
constexpr std::uint32_t kXModifierLast = 0xffee;
// Subtracted from an X symbol to get the kit's code: 0xffe2 becomes 0xfce2.
constexpr std::uint32_t kXToKit = 0x0300;

}  // namespace

std::uint32_t vkeyModifiersFromQt(int qtModifiers) {
  std::uint32_t modifiers = 0;
  if (qtModifiers & Qt::ShiftModifier) modifiers |= vkey::kShift;
  // Ctrl sets both bits, so the kCommand test in vkeyFromQt also catches Ctrl.
  if (qtModifiers & Qt::ControlModifier) modifiers |= vkey::kControl | vkey::kCommand;
  if (qtModifiers & Qt::AltModifier) modifiers |= vkey::kAlt;
  return modifiers;
}

vkeystroke vkeyFromQt(const QKeyEvent& event) {
  vkeystroke key;
  key.modifiers = vkeyModifiersFromQt(event.modifiers());
  int qt = event.key();
  // Backtab shares Tab's code, so the Shift bit is what tells the two apart.
  if (qt == Qt::Key_Backtab) key.modifiers |= vkey::kShift;
  for (const SpecialKey& special : kSpecial) {
    if (special.qt != qt) continue;
    key.code = special.code;
    std::uint32_t native = event.nativeVirtualKey();
    // Qt gives one key value for both Shift keys, and the table maps it to the left one. A native
    // symbol in the modifier range replaces that with the side really pressed.
    if (native >= kXModifierFirst && native <= kXModifierLast) key.code = native - kXToKit;
    return key;
  }
  if (qt >= Qt::Key_F1 && qt <= Qt::Key_F35) {
    key.code = vkey::kF1 + static_cast<std::uint32_t>(qt - Qt::Key_F1);
    return key;
  }
  QString text = event.text();
  char32_t typed = 0;
  if (!text.isEmpty()) {
    // A character above 0xFFFF comes as two UTF-16 units, which are joined here into one code
    // point.
    typed = text.at(0).isHighSurrogate() && text.size() > 1 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                                           : text.at(0).unicode();
  }
  bool printable = typed >= 0x20 && typed != 0x7F;
  if (printable && (key.modifiers & (vkey::kCommand | vkey::kAlt)) == 0) {
    key = vkeystroke::ForChar(typed, key.modifiers);
    return key;
  }
  // With Ctrl or Alt the text is a control character or missing: the key
  // names the character, lower case unless Shift is held.
  char32_t named = printable ? typed : 0;
  // The upper bound keeps out Qt's non-character keys, whose values lie above Unicode. Ctrl+A
  // types 0x01, which is not printable, so the key value 0x41 is used and becomes 'a' (0x61); with
  // Shift it stays 'A'.
  if (!named && qt > 0 && qt < 0x110000 && qt != Qt::Key_unknown) {
    named = static_cast<char32_t>(qt);
    if (named >= 'A' && named <= 'Z' && !(key.modifiers & vkey::kShift)) named += 0x20;
  }
  // No character could be found: the result carries the modifiers but no code set here.
  if (!named) return key;
  return vkeystroke::ForChar(named, key.modifiers);
}

vbuttonEvent vbuttonFromQt(const QMouseEvent& event, int clicks) {
  vbuttonEvent out;
  switch (event.button()) {
    case Qt::MiddleButton: out.button = 2; break;
    case Qt::RightButton: out.button = 3; break;
    // Any button other than middle or right counts as button 1.
    default: out.button = 1; break;
  }
  out.clicks = clicks;
  out.modifiers = vkeyModifiersFromQt(event.modifiers());
  return out;
}
