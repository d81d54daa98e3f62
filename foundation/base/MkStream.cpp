/*
 * Converts numbers, strings, whole objects and delimited text fields to bytes and back, using a
 * few virtual primitives that subclasses supply. Binary reads try the window between m_ahead and
 * m_aheadEnd first and fall back to ReadBytes; the writers end in WriteBytes. An object is read as
 * a tag, a class id and then its own Read, which may call back into this stream for its children,
 * with m_depth counting the levels. The stored fields carry no names or types, so reads must
 * follow the order and widths of the writes. The text layers share ReadField and differ in
 * separator and comment rule.
 */
#include "foundation/base/MkStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkReadUnits.h"
#include "foundation/base/MkStringMethods.h"
#include "foundation/base/MkTextChars.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkStream, MkObject)

namespace {

constexpr std::uint8_t kStreamCR = 13;
constexpr std::uint8_t kStreamLF = 10;

// Counts one level of object nesting for as long as it lives.
class StreamDepthGuard {
 public:
  explicit StreamDepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
  // Runs during exception unwinding too, so a failed read leaves the stream's depth as it was
  // before.
  ~StreamDepthGuard() { --m_depth; }
  // A copy would count down a second time for a single count up.
  StreamDepthGuard(const StreamDepthGuard&) = delete;
  StreamDepthGuard& operator=(const StreamDepthGuard&) = delete;

 private:
  int& m_depth;
};

// The length of a text that is to be stored: the format counts in 32 bits, so a text of 2 GiB
// or more is refused, never cut.
std::int32_t StoredLength(std::string_view text, const char* operation) {
  // Compared before narrowing: 4294967295 bytes would turn into -1, the stored mark of a null
  // string.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    vraise(std::string(operation) + " - text of " + std::to_string(text.size()) + " bytes is too long to store");
  return static_cast<std::int32_t>(text.size());
}

// Damaged data is rare: its message is made out of line, which keeps the frames of the
// functions that read every object small.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseAtOffset(const char* what, std::int64_t value,
                                                          std::int64_t offset) {
  vraise(what + std::to_string(value) + " at offset " + std::to_string(offset));
}

// `left` is raised to at least 0 for the message, since a position beyond the size makes BytesLeft
// negative.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseLengthBeyondData(std::int32_t length, std::int64_t offset,
                                                                  std::int64_t left) {
  vraise("MkStream::ReadString - length " + std::to_string(length) + " at offset " + std::to_string(offset) +
         " exceeds the " + std::to_string(std::max<std::int64_t>(left, 0)) + " bytes left");
}

// Why a value cannot be stored as a record, or null when it can.
const char* RecordRefusal(std::string_view text) {
  // These tests mirror what ReadField does for records. It skips empty fields, so an empty value
  // would make the next record's code the text of this one. A value "a,b" would come back as "a",
  // with "b" taken for the next code.
  if (text.empty()) return "its value is empty";
  // Only the front matters: "a*b" reads back whole, because a comment is recognised only before a
  // field has started.
  if (text.front() == '*') return "its value begins with '*', which marks a comment";
  if (text.find(',') != std::string_view::npos) return "its value holds a comma";
  if (text.find_first_of("\r\n") != std::string_view::npos) return "its value holds a line end";
  return nullptr;
}

}  // namespace

void MkStream::Init() {
  MkObject::Init();
  // Any flag other than kMkSwappedOrder reads the stored bytes as little-endian.
  m_byteOrder = 0;
  m_depth = 0;
  m_readUnits = nullptr;
}

// ---- primitives: the base stream holds no data --------------------------------------------

std::int64_t MkStream::GetPosition() { return 0; }
std::int64_t MkStream::GetSize() { return 0; }
// Answering 0 makes the base act as a stream at its end: ReadByteValue gives 255, and ReadExactly
// raises for any positive count.
std::int32_t MkStream::ReadBytes(void*, std::int32_t) { return 0; }
void MkStream::Seek(std::int64_t) {}
void MkStream::Reserved4(std::int32_t) {}
void MkStream::WriteBytes(const void*, std::int32_t) {}
bool MkStream::AtEnd() { return BytesLeft() <= 0; }
// Built on the virtual size and position, so a subclass that overrides those two gets AtEnd and
// the length checks with them.
std::int64_t MkStream::BytesLeft() { return GetSize() - GetPosition(); }

std::int64_t MkStream::Offset() { return GetSize() - BytesLeft(); }

void MkStream::ReadExactly(void* buffer, std::int32_t count, const char* operation) {
  // The window is what is left of the block read ahead: it never runs backwards.
  VAREK_ASSERT(m_ahead <= m_aheadEnd);
  // A stored string of length 0 needs no bytes, so it must not reach the end-of-data check.
  if (count <= 0) return;
  if (count <= m_aheadEnd - m_ahead) {
    std::memcpy(buffer, m_ahead, static_cast<std::size_t>(count));
    m_ahead += count;
    return;
  }
  // Nothing has been taken from the window at this point: with 4 bytes wanted and 2 held, all 4
  // are asked of ReadBytes. A subclass's ReadBytes must therefore begin with the bytes still at
  // m_ahead and move the window on.
  std::int32_t got = ReadBytes(buffer, count);
  // Offset is taken after the short read, so the message names the place where the data stopped,
  // not where the value began.
  if (got < count)
    vraise(std::string(operation) + " - data ends at offset " + std::to_string(Offset()) + ": " +
           std::to_string(count) + " bytes wanted, " + std::to_string(got) + " left");
}

bool MkStream::NextTextByte(std::uint8_t& byte) { return ReadBytes(&byte, 1) == 1; }

// ---- binary reads ---------------------------------------------------------------------------

int MkStream::ReadByteValue() {
  std::uint8_t byte = 0;
  // The end gives the same answer as a stored byte 255; a caller that must tell them apart has to
  // ask AtEnd first.
  if (ReadBytes(&byte, 1) < 1) return 255;
  return byte;
}

char MkStream::ReadChar() { return static_cast<char>(ReadByteValue()); }

// Reached when the window holds fewer than 4 bytes or the order is swapped. Swapped bytes 0, 0, 1,
// 2 are reversed to 2, 1, 0, 0 and give 2 + 1 * 256 = 258.
std::int32_t MkStream::ReadInt32Slow() {
  std::uint8_t b[4];
  ReadExactly(b, 4, "MkStream::ReadInt32");
  if (m_byteOrder == kMkSwappedOrder) {
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
  }
  // Shifts put the lowest byte first whatever the machine's own order, and unsigned operands keep
  // the top byte from shifting into a sign bit.
  std::uint32_t value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                        std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  return static_cast<std::int32_t>(value);
}

std::int16_t MkStream::ReadInt16Slow() {
  std::uint8_t b[2];
  ReadExactly(b, 2, "MkStream::ReadInt16");
  if (m_byteOrder == kMkSwappedOrder) std::swap(b[0], b[1]);
  return static_cast<std::int16_t>(std::uint16_t(b[0]) | std::uint16_t(b[1]) << 8);
}

std::unique_ptr<std::string> MkStream::ReadString() {
  auto text = std::make_unique<std::string>();
  // A stored length of -1 gives null, while a stored length of 0 gives an empty string, so the two
  // stay distinct.
  if (!ReadStringInto(*text)) return nullptr;
  return text;
}

template <class String>
bool MkStream::ReadStringAs(String& text) {
  // Cleared before the length is read, so the null string and a bad length both leave it empty.
  text.clear();
  std::int32_t length = ReadInt();
  if (length == kMkNullStringLength) return false;
  // Reached only by negatives other than -1. The offset is lowered by 4 because ReadInt has
  // already passed the length.
  if (length < 0)
    RaiseAtOffset("MkStream::ReadString - bad length ", length, Offset() - 4);
  // A text the block in memory holds whole is copied once, with no check of what is left.
  if (length <= m_aheadEnd - m_ahead) {
    // Made whole rather than assigned: assigning to the empty string goes the long way.
    text = String(m_ahead, static_cast<std::size_t>(length), text.get_allocator());
    m_ahead += length;
    return true;
  }
  // Checked before anything is allocated: a damaged length must not ask for gigabytes.
  std::int64_t left = BytesLeft();
  if (length > left) RaiseLengthBeyondData(length, Offset() - 4, left);
  text.resize(static_cast<std::size_t>(length));
  ReadExactly(text.data(), length, "MkStream::ReadString");
  return true;
}

bool MkStream::ReadStringInto(std::string& text) { return ReadStringAs(text); }

bool MkStream::ReadStringInto(vpool::String& text) { return ReadStringAs(text); }

// Repeats the steps of ReadStringAs for a type with its own Assign and Resize; a change to the
// length checks belongs in both.
bool MkStream::ReadStringInto(MkTextChars& text) {
  text.Clear();
  std::int32_t length = ReadInt();
  if (length == kMkNullStringLength) return false;
  if (length < 0)
    RaiseAtOffset("MkStream::ReadString - bad length ", length, Offset() - 4);
  // A length of 0 fits even an empty window, so the steps below see only positive lengths.
  if (length <= m_aheadEnd - m_ahead) {
    text.Assign(m_ahead, static_cast<std::size_t>(length));
    m_ahead += length;
    return true;
  }
  std::int64_t left = BytesLeft();
  if (length > left) RaiseLengthBeyondData(length, Offset() - 4, left);
  char* room = text.Resize(static_cast<std::size_t>(length));
  try {
    ReadExactly(room, length, "MkStream::ReadString");
  } catch (...) {
    // Not left holding bytes nobody wrote.
    text.Clear();
    throw;
  }
  return true;
}

MkBasicData* MkStream::ReadNewObject(std::int16_t* id) {
  std::int16_t classId = ReadInt16();
  // Stored before the check, so the caller has the id even when it is refused.
  if (id) *id = classId;
  // The format carries no length to skip an unknown object by: reading on would build garbage.
  if (!MkBuildsClassId(classId))
    RaiseAtOffset("MkStream::ReadNewObject - unknown class id ", classId, Offset() - 2);
  // The object has no stored values yet; ReadTaggedObject calls its Read next.
  MkBasicData* object = MkCreateObjectById(classId);
  if (!object)
    RaiseAtOffset("MkStream::ReadNewObject - no object made for class id ", classId, Offset() - 2);
  return object;
}

MkBasicData* MkStream::ReadObject() {
  MkReadUnits* units = m_readUnits;
  if (!units) return ReadTaggedObject();
  // Units recorded beyond this mark come from inside the object about to be read.
  std::size_t mark = units->Mark();
  MkBasicData* object = ReadTaggedObject();
  // An object that is not a tree node's child takes the units read inside it out of the tree.
  units->DropAfter(mark);
  return object;
}

MkBasicData* MkStream::ReadChildObject() { return ReadTaggedObject(); }

MkBasicData* MkStream::ReadTaggedObject() {
  // The tag stands alone for a null object; otherwise a 2-byte class id and the object's own
  // fields follow it.
  std::int32_t tag = ReadInt();
  if (tag == kMkNullObjectTag) return nullptr;
  if (tag != kMkObjectTag)
    RaiseAtOffset("MkStream::ReadObject - unknown tag ", tag, Offset() - 4);
  // Tested before the level is counted: depths 0 to 2047 pass, so 2048 objects can be nested and
  // the next one raises.
  if (m_depth >= kMkMaxObjectDepth)
    RaiseAtOffset("MkStream::ReadObject - objects nested deeper than ", kMkMaxObjectDepth, Offset() - 4);
  StreamDepthGuard guard(m_depth);
  MkBasicData* object = ReadNewObject();
  try {
    // Children are read from in here, through this same stream, and see the depth the guard has
    // raised.
    object->Read(*this);
  } catch (...) {
    // What was read of it (children included) goes with it; nobody else holds it yet.
    object->DeleteTree(0);
    throw;
  }
  return object;
}

// ---- the text layers ------------------------------------------------------------------------

std::string MkStream::ReadField(char separator, char comment, bool commentToLineEnd) {
  // Each round reads one field; a comment or an empty field starts another round instead of being
  // answered.
  for (;;) {
    std::string field;
    bool started = false;  // a byte other than LF was taken for this field
    bool comment_field = false;
    bool ended = false;  // the data ended, not a terminator
    for (;;) {
      std::uint8_t byte;
      if (!NextTextByte(byte)) {
        ended = true;
        break;
      }
      // Dropped without marking the field as started, so a comment sign right after CR LF is still
      // recognised. A lone LF ends nothing: "ab", LF, "cd" gives "abcd".
      if (byte == kStreamLF) continue;
      if (byte == kStreamCR) break;
      // Must come before the separator test. In the map layer "@note?5" is skipped up to CR, while
      // in the record layer "*note,5" ends its comment at the comma and answers "5".
      if (comment_field && commentToLineEnd) continue;
      if (byte == static_cast<std::uint8_t>(separator)) break;
      if (!started && byte == static_cast<std::uint8_t>(comment)) {
        started = true;
        comment_field = true;
        continue;
      }
      started = true;
      if (!comment_field) field.push_back(static_cast<char>(byte));
    }
    // Tested before `ended`, so a last field without a terminator is still answered; the next call
    // then finds no bytes and answers empty.
    if (!comment_field && !field.empty()) return field;
    if (ended) return {};
  }
}

std::string MkStream::ReadRecordText() { return ReadField(',', '*', false); }

std::int32_t MkStream::ReadRecordInt() {
  std::string text = ReadRecordText();
  return text.empty() ? kMkBadNumber : MkStringToInt(text);
}

// Fields are paired purely by order, with the comma and CR treated alike: "7,abc" and CR give code
// 7 and text "abc".
bool MkStream::ReadRecord(MkRecord& record) {
  std::string code = ReadRecordText();
  record.code = code.empty() ? kMkBadNumber : MkStringToInt(code);
  record.text = ReadRecordText();
  return !code.empty() && !record.text.empty();
}

std::string MkStream::ReadMapField() { return ReadField('?', '@', true); }

std::int32_t MkStream::ReadMapInt() {
  std::string text = ReadMapField();
  return text.empty() ? kMkBadNumber : MkStringToInt(text);
}

bool MkStream::ReadMapRecord(MkMapRecord& record) {
  std::string first = ReadMapField();
  record.first = first.empty() ? kMkBadNumber : MkStringToInt(first);
  record.second = ReadMapField();
  std::string third = ReadMapField();
  record.third = third.empty() ? kMkBadNumber : MkStringToInt(third);
  record.fourth = ReadMapField();
  std::string fifth = ReadMapField();
  record.fifth = fifth.empty() ? kMkBadNumber : MkStringToInt(fifth);
  // The last field speaks for all five: an earlier one comes back empty only when the data has
  // ended, and then the fifth is empty too.
  return !fifth.empty();
}

// ---- binary writes --------------------------------------------------------------------------

void MkStream::WriteByte(std::uint8_t value) { WriteBytes(&value, 1); }

void MkStream::WriteChar(char value) { WriteBytes(&value, 1); }

// The counterpart of ReadInt32 in its unswapped order: 258 is written as the bytes 2, 1, 0, 0. The
// byte order flag is not consulted.
void MkStream::WriteInt32(std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                       std::uint8_t(v >> 24)};
  WriteBytes(b, 4);
}

void MkStream::WriteInt(std::int32_t value) { WriteInt32(value); }

void MkStream::WriteInt16(std::int16_t value) {
  auto v = static_cast<std::uint16_t>(value);
  std::uint8_t b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
  WriteBytes(b, 2);
}

void MkStream::WriteString(const std::string* text) {
  if (!text) {
    WriteInt32(kMkNullStringLength);
    return;
  }
  WriteString(std::string_view(*text));
}

void MkStream::WriteString(std::string_view text) {
  // Measured first, so a refused text leaves no length behind without its bytes.
  std::int32_t length = StoredLength(text, "MkStream::WriteString");
  WriteInt32(length);
  WriteBytes(text.data(), length);
}

void MkStream::WriteClassId(const MkBasicData* object) {
  WriteInt16(object ? object->GetClassId() : kMkNone);
}

void MkStream::WriteObject(MkBasicData* object) {
  // The same test ReadNewObject makes, so an id that would raise on reading is not stored here.
  if (!object || !MkBuildsClassId(object->GetClassId())) {
    WriteInt32(kMkNullObjectTag);
    return;
  }
  // Tag, class id, fields: the order ReadTaggedObject expects.
  WriteInt32(kMkObjectTag);
  WriteClassId(object);
  object->Write(*this);
}

void MkStream::WriteIntField(std::int32_t value, std::int32_t terminator) {
  WriteIntText(value);
  WriteTerminator(terminator);
}

void MkStream::WriteIntText(std::int32_t value) { WriteTextOnly(MkStringMethods::FromInt(value)); }

bool MkStream::WriteRecord(std::int32_t code, std::string_view text) {
  // Checked before the code goes out, so a refusal leaves no half record in the stream.
  if (const char* reason = RecordRefusal(text)) {
    vinteract().Message("VAREK", "The record " + MkStringMethods::FromInt(code) +
                                     " was not written: " + reason + ".");
    return false;
  }
  WriteIntField(code, kMkTermComma);
  WriteTextField(text, kMkTermCRLF);
  return true;
}

// Codes other than these two, kMkTermNone among them, write no bytes.
void MkStream::WriteTerminator(std::int32_t terminator) {
  static const char kCRLF[2] = {'\r', '\n'};
  if (terminator == kMkTermCRLF) WriteBytes(kCRLF, 2);
  else if (terminator == kMkTermComma) WriteBytes(",", 1);
}

void MkStream::WriteTextField(std::string_view text, std::int32_t terminator) {
  WriteTextOnly(text);
  WriteTerminator(terminator);
}

void MkStream::WriteTextOnly(std::string_view text) {
  std::int32_t length = StoredLength(text, "MkStream::WriteTextOnly");
  if (length > 0) WriteBytes(text.data(), length);
}

// A null text still gets its terminator, so the field is written as an empty one.
void MkStream::WriteTextField(const std::string* text, std::int32_t terminator) {
  WriteTextField(text ? std::string_view(*text) : std::string_view(), terminator);
}

void MkStream::WriteTextOnly(const std::string* text) {
  if (text) WriteTextOnly(std::string_view(*text));
}
