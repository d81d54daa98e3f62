// The recognition modes of one parse: which delimiter roles count in each of 34 modes, and the
// stack of the modes the parse has entered.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/base/MkListExt.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkDelimiters;
class MkOpenElementContext;
class MkRecogModeEntry;

// Never stored (it answers the shared-data class id). Made per parse with the parse coordinator
// as owner; its table never changes after the fill. A delimiter set that follows these modes is
// told when they are destroyed, so it never reaches a parse that has ended.
class MkRecogModes : public MkSharedData {
  VK_DECLARE_CLASS(MkRecogModes)
 public:
  static constexpr std::int32_t kModes = 34;
  static constexpr std::int32_t kCells = 35;
  // The mode of the empty stack: every role is recognised.
  static constexpr std::int32_t kNoMode = 33;
  static constexpr std::uint16_t kEmptyCell = 500;

  // For a plain object; Init builds the stack and the table.
  MkRecogModes() = default;
  explicit MkRecogModes(MkSharedData* owner);

  // An empty stack, no links, the table filled.
  void Init() override;
  // Deletes every entry and the stack; a delimiter set following these modes lets go.
  void Destroy() override;

  // The mode of the top entry; 33 when the stack is empty.
  std::int32_t CurrentMode();
  void PushMode(std::int32_t mode, std::int16_t delimiter, std::int32_t level);
  virtual void PushEntry(MkOwner<MkRecogModeEntry> entry);
  virtual bool IsMarkupMode();
  // A new entry, not yet on the stack.
  virtual MkOwner<MkRecogModeEntry> NewEntry(std::int32_t mode, std::int16_t delimiter, std::int32_t level);
  virtual bool IsRecognised(std::int16_t role);
  // The delimiter set whose first characters CurrentRowChars gives: the one of the parse's
  // document syntax, which the parse manager hands over (its document syntax manager's).
  virtual void BindDelimiters(MkDelimiters* delimiters);
  // The first characters of the roles of the current row up to its first empty cell, the rest
  // of the 35 bytes zero; answers their count minus one. Without a bound delimiter set every
  // byte is zero and the answer is -1.
  virtual std::int16_t CurrentRowChars(std::uint8_t* buffer);
  virtual void SetContext(MkOpenElementContext* context);
  // The top entry, off the stack; null when the stack is empty.
  MkOwner<MkRecogModeEntry> PopMode();
  // Pops and deletes every top entry whose level is `level` or more.
  void PopToLevel(std::int32_t level);
  // The three changes of the top entry do nothing on an empty stack.
  void SetTop(std::int32_t mode, std::int16_t delimiter, std::int32_t level);
  virtual void SetTopModeDelimiter(std::int32_t mode, std::int16_t delimiter);
  virtual void SetTopMode(std::int32_t mode);
  // Pops when `mode` is the current mode, else pushes it.
  void ToggleMode(std::int32_t mode, std::int16_t delimiter, std::int32_t level);
  // The rows of the SGML modes (0-9, 12-20); every other cell empty.
  virtual void SetDefaultModes();

  // The delimiter of the top entry; 500 when the stack is empty.
  std::int16_t GetModeDelimiter();
  std::int32_t Depth();
  // The role in a cell of the table; 500 outside it.
  std::uint16_t Cell(std::int32_t mode, std::int32_t cell) const;

  // A delimiter set starts or stops following these modes (its AttachModes and DetachModes).
  void Follow(MkDelimiters* delimiters);
  void Unfollow(MkDelimiters* delimiters);
  // A delimiter set being destroyed: nothing here refers to it any more.
  void DelimitersGone(MkDelimiters* delimiters);

 protected:
  // Whether the row holds the role in any of its cells (an empty cell does not end the scan).
  bool RowHolds(std::int32_t row, std::int16_t role) const;
  void ClearTable();
  void FillRows(std::int32_t first, std::int32_t last);
  MkRecogModeEntry* Top();
  MkOpenElementContext* GetContext() const { return m_context; }

 private:
  MkOwner<MkListExt, MkEnd::WithObjects> m_stack;  // the top is the last
  std::array<std::array<std::uint16_t, kCells>, kModes> m_table{};
  MkDelimiters* m_delimiters = nullptr;       // not owned
  std::vector<MkDelimiters*> m_followers;     // not owned: the sets attached to these modes
  MkOpenElementContext* m_context = nullptr;  // not owned
};
