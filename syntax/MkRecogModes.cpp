/*
 * Answers whether a delimiter role counts at the current point of a parse, by looking the role up
 * in the table row of the mode on top of a stack. Init builds the stack and fills the table
 * through the virtual SetDefaultModes, so a derived class chooses its rows; pushes, pops and
 * changes of the top entry then move the parse between rows. An empty stack reads as kNoMode,
 * where every role counts. The links to delimiter sets are not owned, so each side has to tell the
 * other before it goes.
 */
#include "syntax/MkRecogModes.h"

#include <algorithm>
#include <vector>

#include "foundation/base/MkListExt.h"
#include "kit/core/vassert.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesXML.h"

VK_DEFINE_CLASS(MkRecogModes, MkSharedData)

namespace {

// The roles of each mode, from the row's first cell; 500 leaves a cell empty.
struct Row {
  std::int32_t mode;
  std::vector<std::uint16_t> roles;
};

// Built once, on first use, and shared by all objects. Modes 10, 11 and 33 have no row here, so
// their table rows stay empty and hold no role.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows{
      {0, {503, 508, 509, 515, 532, 518, 523, 535, 529}},
      {1, {502, 505, 511, 514, 530}},
      {2, {504, 515, 532, 517, 521, 523}},
      {3, {515, 517, 521, 533, 523}},
      {4, {501, 506, 507, 510, 511, 512, 513, 519, 520, 521, 524, 526, 527, 528}},
      {5, {503, 512, 521}},
      {6, {502, 504, 505, 511, 512, 513, 514, 516, 521, 533, 524, 527, 526, 519}},
      {7, {522}},
      {8, {525}},
      {9, {509, 512, 513, 518, 529, 530, 531}},
      {12, {502}},
      {13, {503, 513, 521}},
      {14, {503, 508, 509, 515, 532, 523, 535, 529}},
      {15, {503, 508, 509, 529}},
      {16, {509, 529}},
      {17, {503, 508, 509, 515, 532, 518, 523, 535, 529}},
      {18, {503, 508, 509, 518, 529}},
      {19, {509, 518, 529}},
      {20, {505, 515, 532, 517, 521, 523}},
      {21, {503, 504, 505, 510, 511, 512, 513, 515, 516, 517, 519, 520, 521,
            522, 523, 524, 525, 526, 527, 528, 529, 530, 531, 532, 534}},
      {22, {503, 513, 521}},
      {23, {503, 512, 521}},
      {24, {529, 508, 503, 509, 532, 523, 500, 534}},
      {25, {512, 513, 530, 518, 531}},
      {26, {508, 503, 513}},
      {27, {508, 503, 512}},
      {28, {517}},
      {29, {522}},
      {30, {535}},
      {31, {525}},
      {32, {505}},
  };
  return rows;
}

}  // namespace

MkRecogModes::MkRecogModes(MkSharedData* owner) {
  Init();
  SetOwner(owner);
}

void MkRecogModes::Init() {
  MkSharedData::Init();
  m_stack = MkMake<MkListExt, MkEnd::WithObjects>();
  m_delimiters = nullptr;
  m_followers.clear();
  m_context = nullptr;
  ClearTable();
  // In a constructor this virtual call reaches only the class being constructed, so a derived
  // class has to run Init from its own constructor to get its own rows.
  SetDefaultModes();
}

void MkRecogModes::Destroy() {
  // The list is moved out first, so a follower that calls Unfollow from ModesGone changes the
  // emptied member and not the vector being walked.
  std::vector<MkDelimiters*> followers;
  followers.swap(m_followers);
  for (MkDelimiters* follower : followers) {
    VAREK_ASSERT(follower->GetModes() == this);
    follower->ModesGone(this);
  }
  m_stack.reset();
  m_delimiters = nullptr;
  m_context = nullptr;
  MkSharedData::Destroy();
}

void MkRecogModes::ClearTable() {
  // An empty cell is 500, not the 0 the array starts with; CurrentRowChars would take zeros for
  // roles.
  for (auto& row : m_table) row.fill(kEmptyCell);
}

// Both ends are included. Only the listed cells are written, so ClearTable has to run before the
// first fill.
void MkRecogModes::FillRows(std::int32_t first, std::int32_t last) {
  for (const Row& row : Rows()) {
    if (row.mode < first || row.mode > last) continue;
    for (std::size_t i = 0; i < row.roles.size() && i < static_cast<std::size_t>(kCells); ++i)
      m_table[row.mode][i] = row.roles[i];
  }
}

void MkRecogModes::SetDefaultModes() {
  ClearTable();
  FillRows(0, 20);
  // The value modes of the XML rows serve an SGML tag's literals too.
  FillRows(MkRecogModesXML::kLitaValue, MkRecogModesXML::kLitValue);
}

MkRecogModeEntry* MkRecogModes::Top() {
  // Asked at every delimiter and rewind: the stack's array is read in place.
  if (!m_stack || m_stack->GetObjectCount() == 0) return nullptr;
  return static_cast<MkRecogModeEntry*>(m_stack->ArrayEnd()[-1]);
}

std::int32_t MkRecogModes::CurrentMode() {
  MkRecogModeEntry* top = Top();
  return top ? top->GetMode() : kNoMode;
}

void MkRecogModes::PushMode(std::int32_t mode, std::int16_t delimiter, std::int32_t level) {
  PushEntry(NewEntry(mode, delimiter, level));
}

void MkRecogModes::PushEntry(MkOwner<MkRecogModeEntry> entry) {
  // The list takes the entry over; without a stack the entry is deleted when its owner goes out of
  // scope.
  if (entry && m_stack) m_stack->Append(entry.release());
}

bool MkRecogModes::IsMarkupMode() { return true; }

MkOwner<MkRecogModeEntry> MkRecogModes::NewEntry(std::int32_t mode, std::int16_t delimiter, std::int32_t level) {
  return MkMake<MkRecogModeEntry>(mode, delimiter, level);
}

bool MkRecogModes::RowHolds(std::int32_t row, std::int16_t role) const {
  if (row < 0 || row >= kModes) return false;  // no row: nothing is recognised
  for (std::uint16_t cell : m_table[row])
    if (cell == static_cast<std::uint16_t>(role)) return true;
  return false;
}

bool MkRecogModes::IsRecognised(std::int16_t role) {
  std::int32_t mode = CurrentMode();
  // kNoMode has to be tested first: row 33 exists but is empty, so RowHolds would recognise
  // nothing.
  return mode == kNoMode || RowHolds(mode, role);
}

void MkRecogModes::BindDelimiters(MkDelimiters* delimiters) { m_delimiters = delimiters; }

std::int16_t MkRecogModes::CurrentRowChars(std::uint8_t* buffer) {
  if (!buffer) return -1;
  std::int32_t written = 0;
  std::int32_t mode = CurrentMode();
  if (m_delimiters && mode >= 0 && mode < kModes) {
    for (; written < kCells; ++written) {
      std::uint16_t role = m_table[mode][written];
      // Unlike RowHolds, this stops at the first 500. Row 24 has six roles, a 500 and then 534:
      // six bytes are written, the answer is 5, and 534 is recognised without giving a character.
      if (role == kEmptyCell) break;
      buffer[written] = m_delimiters->FirstCharOf(role);
    }
  }
  for (std::int32_t i = written; i < kCells; ++i) buffer[i] = 0;
  return static_cast<std::int16_t>(written - 1);
}

void MkRecogModes::SetContext(MkOpenElementContext* context) { m_context = context; }

MkOwner<MkRecogModeEntry> MkRecogModes::PopMode() {
  if (!m_stack || m_stack->Count() == 0) return nullptr;
  return MkAdopt(static_cast<MkRecogModeEntry*>(m_stack->RemoveLast()));
}

// Undoes the modes entered from an input position on: with levels -1, 10, 25 and 40,
// PopToLevel(25) leaves -1 and 10. It stops at the first lower level, and an initial entry (-1)
// survives every level from 0 up.
void MkRecogModes::PopToLevel(std::int32_t level) {
  for (MkRecogModeEntry* top = Top(); top && top->GetLevel() >= level; top = Top())
    PopMode();
}

void MkRecogModes::SetTop(std::int32_t mode, std::int16_t delimiter, std::int32_t level) {
  if (MkRecogModeEntry* top = Top()) top->Set(mode, delimiter, level);
}

void MkRecogModes::SetTopModeDelimiter(std::int32_t mode, std::int16_t delimiter) {
  if (MkRecogModeEntry* top = Top()) top->SetModeDelimiter(mode, delimiter);
}

void MkRecogModes::SetTopMode(std::int32_t mode) {
  if (MkRecogModeEntry* top = Top()) top->SetMode(mode);
}

void MkRecogModes::ToggleMode(std::int32_t mode, std::int16_t delimiter, std::int32_t level) {
  if (CurrentMode() != mode)
    PushMode(mode, delimiter, level);
  else
    PopMode();
}

std::int16_t MkRecogModes::GetModeDelimiter() {
  MkRecogModeEntry* top = Top();
  return top ? top->GetDelimiter() : static_cast<std::int16_t>(kEmptyCell);
}

std::int32_t MkRecogModes::Depth() { return m_stack ? m_stack->Count() : 0; }

std::uint16_t MkRecogModes::Cell(std::int32_t mode, std::int32_t cell) const {
  if (mode < 0 || mode >= kModes || cell < 0 || cell >= kCells) return kEmptyCell;
  return m_table[mode][cell];
}

void MkRecogModes::Follow(MkDelimiters* delimiters) {
  // Only a set that points at these modes may follow them: it is told when they go.
  VAREK_ASSERT(!delimiters || delimiters->GetModes() == this);
  // A set is listed once, so Destroy calls its ModesGone once however often it attached.
  if (delimiters && std::find(m_followers.begin(), m_followers.end(), delimiters) == m_followers.end())
    m_followers.push_back(delimiters);
}

void MkRecogModes::Unfollow(MkDelimiters* delimiters) {
  m_followers.erase(std::remove(m_followers.begin(), m_followers.end(), delimiters), m_followers.end());
}

void MkRecogModes::DelimitersGone(MkDelimiters* delimiters) {
  Unfollow(delimiters);
  // Being bound and following are separate links, so both are cleared; CurrentRowChars would
  // otherwise read through the old pointer.
  if (m_delimiters == delimiters) m_delimiters = nullptr;
}
