// The text chunk of a compound text: the store holds a run of items, so a click or a key goes by
// the piece under the caret. In a text piece it is the text chunk's, except that the arrows and
// Backspace first ask the view control whether they may act there; in an embedded reference's
// piece nothing is typed, and the keys and clicks go to the reference's own control.
#pragma once

#include <cstdint>

#include "views/MkTextChunk.h"

class MkCompoundTag;
class MkSharedData;

class MkCompoundChunk : public MkTextChunk {
  VK_DECLARE_CLASS(MkCompoundChunk)
 public:
  // The piece types: a text, and the two kinds of embedded item.
  static constexpr std::int32_t kTextPiece = 11;
  static constexpr std::int32_t kItemPiece = 17;
  static constexpr std::int32_t kReferencePiece = 32;

  MkCompoundChunk() = default;

  void Focus() override;
  // Inside a frame that beeps for anything raised.
  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleKey(const vkeystroke& key) override;

  // A click on an embedded piece: 1913 to its control for a single one, 1915 for a double one.
  virtual std::int32_t ItemClick(const vbuttonEvent& event, MkCompoundTag* piece);
  // The command keys of an embedded piece; 0 for a key it does not take.
  virtual std::int32_t ItemKeyWithModifier(const vkeystroke& key, MkCompoundTag* piece);
  // Backspace and Return on an embedded piece; 0 for any other key.
  virtual std::int32_t ItemKey(const vkeystroke& key, MkCompoundTag* piece);
  // The piece of `data` in the text style's kit style, or in its display variant.
  virtual void ApplyFirstPieceStyle(MkSharedData* data);
  virtual void ApplySecondPieceStyle(MkSharedData* data);

  // The piece at the selection's start; null when none (a plain text).
  MkCompoundTag* PieceAtSelection() const;
  // Its type; a text piece when there is none.
  std::int32_t PieceTypeAtSelection() const;

 protected:
  bool KeyToCommand(const vkeystroke& key) override;

 private:
  bool HandleKeyInFrame(const vkeystroke& key);
  bool HandleButtonDownInFrame(const vbuttonEvent& event);
};
