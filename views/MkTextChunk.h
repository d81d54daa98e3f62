// The text view of one text unit in the editing view: it edits the unit's own store in place,
// turns the editing keys into commands for its view control, and offers the kit's Undo, Cut,
// Copy and Paste to the edit manager first, so that they act on whole units when there is no
// text selection or the clipboard holds a unit.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/gui/vtextview.h"

class MkDataText;
class MkTextVCtrl;

class MkTextChunk : public vtextview {
  VK_DECLARE_CLASS(MkTextChunk)
 public:
  // What IsTextAllowed answers.
  static constexpr std::int32_t kTextAllowed = 1;
  static constexpr std::int32_t kTextRefused = 102;

  MkTextChunk() = default;
  void Init() override;
  // Shows the text's store; commands go to `control`.
  void Setup(MkTextVCtrl* control, MkDataText* text);

  bool HandleKey(const vkeystroke& key) override;
  int IssueSelector(int selector, vcommandContext& context) override;
  void Focus() override;

  // 1 when the document's syntax takes every byte of the character; a text without a syntax
  // takes everything.
  std::int32_t IsCharacterAllowed(std::string_view character) const;
  std::int32_t IsTextAllowed(std::string_view text) const;
  std::int32_t TextLength() const;
  // The height of all lines with the frame around them.
  std::int32_t TextHeight() const;
  // The text was changed: counted, a paste reported, a new height reported once.
  void NoteTextChanged(bool pasted);
  // When characters were typed since: the view control gets 1948 (commit) or 1900 (flush).
  void CommitTyping();
  void FlushTyping();
  bool IsTyped() const { return m_typed; }
  MkTextVCtrl* GetViewControl() const { return m_control; }

 private:
  bool KeyToCommand(const vkeystroke& key);
  // True when a command took the key.
  bool CommandKeyToCommand(const vkeystroke& key);
  void Send(std::int32_t command);
  void SendWithCharacter(std::int32_t command, std::uint8_t character);
  std::int32_t Offer(std::int32_t command);
  void Refuse();

  MkTextVCtrl* m_control = nullptr;
  MkDataText* m_text = nullptr;
  std::int32_t m_lastHeight = -1;
  bool m_typed = false;
};
