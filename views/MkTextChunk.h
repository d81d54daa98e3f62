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
  // Shows the text's store in its text style; commands go to `control`.
  void Setup(MkTextVCtrl* control, MkDataText* text);

  bool HandleKey(const vkeystroke& key) override;
  // Undo is the edit manager's, and so is every cut, copy and paste of the text's: a cut or
  // copy of a selection tells it the clipboard holds text.
  int IssueSelector(int selector, vcommandContext& context) override;
  void Focus() override;
  // The edit manager records the change before it is made: the chunk keeps no undo of its own.
  void TextWillChange(bool fromKey) override;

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
  MkDataText* GetDataText() const { return m_text; }

  // The modes its view control passes on: 4 and 10 show the text, 5 hides it; any other value
  // counts as 5. Leaving 5 has the next placement take the full size again. Answers 1.
  static constexpr std::int16_t kModeShown = 4;
  static constexpr std::int16_t kModeHidden = 5;
  static constexpr std::int16_t kModeExpanded = 10;
  std::int32_t SetMode(std::int16_t mode);
  std::int16_t GetMode() const { return m_mode; }
  // Nonzero while its view control is held by an owning control: the chunk takes no room.
  void SetUserValue(std::int32_t value) { m_owned = value; }
  std::int32_t GetUserValue() const { return m_owned; }

  // The layout: at (x, y) with y down from the view's top, it takes the size Extent gives, and
  // restyles first when its view control asks for it.
  vsize Place(std::int32_t x, std::int32_t y);
  // The room it takes now: none while hidden, owned or below the printed page's end; an empty
  // text only while it is its container's current item; one line in the outline view; cut at
  // the page's end while printing.
  vsize Extent();
  // The width the owner offers less the style's inset; the text wrapped to it and its height.
  std::int32_t AvailableWidth() const;
  vsize NaturalSize();
  vsize FullSize() { return NaturalSize(); }
  // Nothing for a width of 0 or less; else the lines are laid out 8 inside it.
  void SetWrapWidth(std::int32_t width);
  // The height of the line that holds the position while shown; else 0.
  std::int32_t LineHeightAt(std::int32_t position) const;
  // The first line that holds more than blank space; 0 for a text of blank space only.
  std::int32_t FirstLineWithCharacters() const;
  // Where it was placed (view coordinates) and its place in the kit's, y counted up.
  const vrect& GetPlace() const { return m_place; }
  void ApplyBounds(std::int32_t containerHeight);
  void RegisterBounds();
  std::int32_t GetLastHeight() const { return m_lastHeight; }
  // 1 when the kit item's height is not the last one, which it then takes.
  std::int32_t HeightChanged();
  // Placed again where it is, restyled first.
  void RelayoutInPlace();
  // The store's default style is the text style's kit style; with `checkHeight`, a new height
  // is reported, else the chunk is redrawn.
  void Restyle(bool checkHeight);
  void ApplyDefaultStyle();

  // Printing: when the end of the page whose top is `pageTop` falls inside the chunk, the
  // break after its last whole line on that page; else 0.
  std::int32_t PageBreakIn(std::int32_t a, std::int32_t b, std::int32_t pageTop);
  std::int32_t PageBreakBelow(std::int32_t a, std::int32_t b, std::int32_t pageTop);

  // The border shows while it is the active text, or always with the preference 0x0100.
  void SetHighlight(bool on);
  void HighlightOn() { SetHighlight(true); }
  void HighlightOff() { SetHighlight(false); }
  void ReapplyHighlight() { SetHighlight(m_highlighted); }
  bool IsHighlighted() const { return m_highlighted; }
  // Its container's current item, highlighted (the view control's 1102).
  void MakeCurrent();
  // 1 when its top-left corner is in the container's visible part.
  std::int32_t IsVisible() const;
  // The container scrolls to it when it is not visible; 1 when it scrolled.
  std::int32_t ScrollIntoView();
  void Unfocus() override;
  // The measured height is stale: the text changed.
  void ForgetMeasure() { m_measuredWidth = -1; }
  // Whether the place the last Place gave holds until the chunk is told of a change: a text
  // measured at the width it is offered now (an empty one only while it is current), with
  // nothing pending, placed in the normal or outline view.
  bool HoldsItsPlace() const;
  // Hidden at (x, y): it takes no room, and the paging pass sees no rectangle a layout from
  // before it was hidden left.
  void PlaceHidden(std::int32_t x, std::int32_t y) { m_place = {x, y, 0, 0}; }
  // The place moves by (dx, dy), its size kept.
  void MovePlace(std::int32_t dx, std::int32_t dy) {
    m_place.x += dx;
    m_place.y += dy;
  }

 protected:
  virtual bool KeyToCommand(const vkeystroke& key);
  // True when a command took the key.
  virtual bool CommandKeyToCommand(const vkeystroke& key);
  void Send(std::int32_t command);

 private:
  void SendWithCharacter(std::int32_t command, std::uint8_t character);
  std::int32_t Offer(std::int32_t command);
  void Refuse();

  MkTextVCtrl* m_control = nullptr;
  MkDataText* m_text = nullptr;
  std::int32_t m_lastHeight = -1;
  bool m_typed = false;
  std::int16_t m_mode = kModeShown;
  bool m_replacePending = false;
  bool m_highlighted = false;
  std::int32_t m_owned = 0;
  vrect m_place;
  // The text's height at the wrap width it was last measured at (-1: none).
  std::int32_t m_measuredWidth = -1;
  std::int32_t m_measuredHeight = 0;
};
