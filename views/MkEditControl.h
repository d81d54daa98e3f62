// What the edit manager asks of the control that holds the caret (a text view control, a
// reference or picture view control, the element chooser): where the caret is and how much text
// there is, the unit whose view holds it, and the caret or a character put in. A control without
// text answers -1 for the positions and refuses characters.
#pragma once

#include <cstdint>
#include <utility>

class MkDataDSU;
class MkEditMgrVCtrl;

class MkEditControl {
 public:
  virtual ~MkEditControl() = default;

  virtual void SetEditManager(MkEditMgrVCtrl* manager) = 0;
  virtual std::int32_t TextLength() const { return -1; }
  virtual std::int32_t CaretPosition(std::int32_t flag) const {
    (void)flag;
    return -1;
  }
  // Whether what it shows holds something: a text that is not empty. A control without text
  // that shows something of its own (a reference, a picture) answers 1.
  virtual std::int32_t ShowsContent() const { return TextLength() > 0 ? 1 : 0; }
  // The selected range (start, end); (-1, -1) without text.
  virtual std::pair<std::int32_t, std::int32_t> Selection() const { return {-1, -1}; }
  // The segment of a compound text that holds the caret; 1 for a plain control.
  virtual std::int32_t SegmentIndex() const { return 1; }
  virtual void SetCaret(std::int32_t offset) { (void)offset; }
  virtual void SelectRange(std::int32_t from, std::int32_t to) {
    (void)from;
    (void)to;
  }
  // 1 when the character went in.
  virtual std::int32_t InsertCharacter(std::int32_t character) {
    (void)character;
    return 0;
  }
  // The item unit whose view holds the control; null when none.
  virtual MkDataDSU* OwnerModel() const = 0;
};
