// The one reader and writer of stored data: typed binary values, whole persistent objects by
// class id, the "code,value" record layer and the five-field map layer. Subclasses move the bytes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkObject.h"
#include "kit/core/vpool.h"
#include "kit/core/vsentinel.h"

class MkBasicData;
class MkReadUnits;
class MkTextChars;

// Tags of the object stream.
inline constexpr std::int32_t kMkObjectTag = 33;
inline constexpr std::int32_t kMkNullObjectTag = 22;
// The fewest bytes a stored child takes: its tag alone, when it is the null object.
inline constexpr std::int64_t kMkSmallestStoredChild = 4;
// The stored length of a null string.
inline constexpr std::int32_t kMkNullStringLength = -1;
// The byte-order flag that makes 16- and 32-bit reads swap.
inline constexpr std::uint8_t kMkSwappedOrder = 'X';

// Terminator codes of the text writers.
inline constexpr std::int32_t kMkTermNone = 2000;
inline constexpr std::int32_t kMkTermCRLF = 2001;
inline constexpr std::int32_t kMkTermComma = 2002;

// The integer a text field gives when it is not a number, and at the end of the data.

// Objects nest no deeper than this on reading: a damaged stream must not exhaust the stack.
inline constexpr int kMkMaxObjectDepth = 2048;

// One record of the record layer. The caller owns it.
struct MkRecord {
  std::int32_t code = kMkBadNumber;
  std::string text;
};

// One record of the map layer: integer, text, integer, text, integer, in stored order.
struct MkMapRecord {
  std::int32_t first = kMkBadNumber;
  std::string second;
  std::int32_t third = kMkBadNumber;
  std::string fourth;
  std::int32_t fifth = kMkBadNumber;
};

class MkStream : public MkObject {
  VK_DECLARE_CLASS(MkStream)
 public:
  MkStream() = default;

  void Init() override;

  // Binary reads. Single bytes read 255 at the end of the data; every wider read that finds too
  // few bytes, a damaged length, an unknown tag or class id raises vargumentError (777) naming
  // the operation and the offset, so a damaged stream never reads on from the wrong place.
  virtual int ReadByteValue();
  virtual char ReadChar();
  // Inline: a document read calls these a few times per object.
  std::int32_t ReadInt() { return ReadInt32(); }
  std::int32_t ReadInt32() {
    if (m_byteOrder != kMkSwappedOrder && m_aheadEnd - m_ahead >= 4) {
      std::uint32_t value;
      std::memcpy(&value, m_ahead, 4);
      m_ahead += 4;
      return static_cast<std::int32_t>(FromLittleEndian(value));
    }
    return ReadInt32Slow();
  }

  // The map layer: fields end at CR, '?' or the end of the data; '@' starts a comment line.
  // An empty field answers only at the end of the data.
  virtual std::string ReadMapField();
  virtual std::int32_t ReadMapInt();
  // False when the data ended before the record was complete.
  virtual bool ReadMapRecord(MkMapRecord& record);

  std::int16_t ReadInt16() {
    if (m_byteOrder != kMkSwappedOrder && m_aheadEnd - m_ahead >= 2) {
      std::uint16_t value;
      std::memcpy(&value, m_ahead, 2);
      m_ahead += 2;
      return static_cast<std::int16_t>(FromLittleEndian(value));
    }
    return ReadInt16Slow();
  }
  // A counted string; null for a stored -1. The caller owns it.
  virtual std::unique_ptr<std::string> ReadString();
  // The same into `text`; false (and `text` empty) for the null string.
  bool ReadStringInto(std::string& text);
  bool ReadStringInto(vpool::String& text);
  bool ReadStringInto(MkTextChars& text);
  // The class id and a new empty object of that class; `id` receives the id when given.
  // The caller owns the object. An id the factory does not build raises.
  virtual MkBasicData* ReadNewObject(std::int16_t* id = nullptr);
  // A whole object (null for the null object). The caller owns it. On a raise, whatever was
  // built of the object has been deleted.
  virtual MkBasicData* ReadObject();
  // ReadObject for a child a tree node reads: the units read inside it stay in the record.
  MkBasicData* ReadChildObject();
  // The record of units read into the unit tree being read, if any; not owned.
  MkReadUnits* GetReadUnits() const { return m_readUnits; }
  void SetReadUnits(MkReadUnits* units) { m_readUnits = units; }

  // The record layer: fields end at CR, ',' or the end of the data; LF is skipped; comment
  // ('*') and empty fields are skipped, so an empty answer means the end of the data.
  virtual std::string ReadRecordText();
  virtual std::int32_t ReadRecordInt();
  // False at the end of the data (the record is then incomplete).
  virtual bool ReadRecord(MkRecord& record);

  // Binary writes, always in the machine's own order (little-endian).
  virtual void WriteByte(std::uint8_t value);
  virtual void WriteChar(char value);
  virtual void WriteInt32(std::int32_t value);
  virtual void WriteInt(std::int32_t value);
  virtual void WriteInt16(std::int16_t value);
  // Null writes the length -1. A text of 2 GiB or more is refused (777): nothing is written.
  virtual void WriteString(const std::string* text);
  void WriteString(std::string_view text);
  // 9999 for a null object.
  virtual void WriteClassId(const MkBasicData* object);
  // An object whose class id the factory does not build is written as the null object: it
  // would read back as no object anyway, and this way what follows stays readable.
  virtual void WriteObject(MkBasicData* object);

  virtual void WriteIntField(std::int32_t value, std::int32_t terminator);
  virtual void WriteIntText(std::int32_t value);
  // Writes "code,value" CR LF. A value that would read back differently (empty, holding ',',
  // CR or LF, or beginning with '*') is refused: nothing is written, the user is told and
  // the answer is false.
  virtual bool WriteRecord(std::int32_t code, std::string_view text);
  virtual void WriteTerminator(std::int32_t terminator);
  // The text writers, as WriteString, refuse a text of 2 GiB or more (777) and write nothing:
  // the stream counts bytes in 32 bits.
  virtual void WriteTextField(std::string_view text, std::int32_t terminator);
  virtual void WriteTextOnly(std::string_view text);
  // Null texts write no bytes.
  void WriteTextField(const std::string* text, std::int32_t terminator);
  void WriteTextOnly(const std::string* text);

  // The primitives; the base stream holds no data.
  virtual std::int64_t GetPosition();
  virtual std::int64_t GetSize();
  // Answers how many bytes were read: fewer than `count` only at the end of the data.
  virtual std::int32_t ReadBytes(void* buffer, std::int32_t count);
  virtual void Seek(std::int64_t position);
  virtual void Reserved4(std::int32_t argument);
  virtual void WriteBytes(const void* buffer, std::int32_t count);
  virtual bool AtEnd();
  // How many bytes are left to read; what a length field is checked against.
  virtual std::int64_t BytesLeft();
  // True when at least `count` bytes are surely left, the block in memory holding them; false
  // says nothing, and BytesLeft answers then.
  bool HoldsAhead(std::int64_t count) const { return count <= m_aheadEnd - m_ahead; }

  void SetByteOrder(std::uint8_t flag) { m_byteOrder = flag; }
  std::uint8_t GetByteOrder() const { return m_byteOrder; }

 protected:
  // The 0-based offset of the next byte read, for messages.
  std::int64_t Offset();
  // Reads exactly `count` bytes or raises, naming `operation`.
  void ReadExactly(void* buffer, std::int32_t count, const char* operation);
  // One byte of a text layer; false at the end of the data.
  bool NextTextByte(std::uint8_t& byte);

  // Bytes a stream already holds in memory ahead of the reader, kept current by its own
  // primitives: the fixed-size reads take them from here without a call through the stream.
  const char* m_ahead = nullptr;
  const char* m_aheadEnd = nullptr;

 private:
  // The stored bytes are little-endian unless the byte order says swapped.
  template <class T>
  static T FromLittleEndian(T value) {
    if constexpr (std::endian::native == std::endian::little) {
      return value;
    } else {
      T swapped = 0;
      for (std::size_t i = 0; i < sizeof(T); ++i) swapped = T(swapped << 8 | ((value >> (8 * i)) & 0xff));
      return swapped;
    }
  }
  // Reads that cross the block in memory or a swapped byte order.
  std::int32_t ReadInt32Slow();
  std::int16_t ReadInt16Slow();

  MkBasicData* ReadTaggedObject();
  template <class String>
  bool ReadStringAs(String& text);
  // A text field of either layer.
  std::string ReadField(char separator, char comment, bool commentToLineEnd);

  std::uint8_t m_byteOrder = 0;
  int m_depth = 0;
  MkReadUnits* m_readUnits = nullptr;
};
