#include "foundation/files/MkGIFDecoder.h"

MkGIFDecoder::Outcome MkGIFDecoder::Decode(const std::uint8_t* data, std::size_t size,
                                           std::int64_t pixelCount, void* target, PutPixel put) {
  m_decoded = 0;
  if (!data || size == 0) return Outcome::DataEnded;
  int min = data[0];
  if (min < kMinCodeSize || min > kMaxCodeSize) return Outcome::BadCodeSize;

  m_data = data;
  m_size = size;
  m_position = 1;
  m_bits = 0;
  m_bitCount = 0;
  m_minSize = min;
  m_clear = std::int32_t{1} << min;
  m_pixelCount = pixelCount;
  m_target = target;
  m_put = put;
  // The whole table once; later resets only need the entries defined since.
  m_next = kTableSize;
  ResetTable();

  const std::int32_t end = m_clear + 1;
  std::int32_t previous = kRoot;
  std::int32_t code = ReadCode();
  while (code != end && m_decoded < m_pixelCount) {
    if (code < 0) return Outcome::DataEnded;
    if (code == m_clear) {
      ResetTable();
      previous = kRoot;
      code = ReadCode();
      continue;
    }
    if (m_prefix[code] == kUndefined) {
      // The one undefined code a sound stream sends is the entry about to be made from the
      // previous string and its own first byte.
      if (previous < 0) return Outcome::Corrupt;
      AddEntry(previous, m_first[previous]);
    } else if (previous >= 0) {
      AddEntry(previous, m_first[code]);
    }
    if (!PutString(code)) return Outcome::Corrupt;
    previous = code;
    code = ReadCode();
  }
  return Outcome::Ended;
}

void MkGIFDecoder::ResetTable() {
  for (std::int32_t i = 0; i < m_clear; ++i) {
    m_prefix[i] = kRoot;
    m_suffix[i] = static_cast<std::uint8_t>(i);
    m_first[i] = static_cast<std::uint8_t>(i);
  }
  for (std::int32_t i = m_clear; i < m_next && i < kTableSize; ++i) m_prefix[i] = kUndefined;
  m_next = m_clear + 2;
  m_limit = 2 * m_clear;
  m_codeSize = m_minSize + 1;
}

std::int32_t MkGIFDecoder::ReadCode() {
  while (m_bitCount < m_codeSize) {
    if (m_position >= m_size) return -1;
    m_bits |= static_cast<std::uint32_t>(m_data[m_position++]) << m_bitCount;
    m_bitCount += 8;
  }
  auto code = static_cast<std::int32_t>(m_bits & ((std::uint32_t{1} << m_codeSize) - 1));
  m_bits >>= m_codeSize;
  m_bitCount -= m_codeSize;
  return code;
}

void MkGIFDecoder::AddEntry(std::int32_t previous, std::uint8_t suffix) {
  // A full table takes no entry; the codes stay 12 bits wide until the next clear code.
  if (m_next >= kTableSize) return;
  m_prefix[m_next] = previous;
  m_suffix[m_next] = suffix;
  m_first[m_next] = m_first[previous];
  ++m_next;
  if (m_next >= m_limit && m_codeSize < kMaxCodeBits) {
    ++m_codeSize;
    m_limit *= 2;
  }
}

bool MkGIFDecoder::PutString(std::int32_t code) {
  // Every entry's prefix was defined before it, so the chain falls to a root within the table's
  // size; the bound only guards the stack.
  int depth = 0;
  for (std::int32_t c = code;;) {
    if (m_prefix[c] == kUndefined || depth == kTableSize) return false;
    m_stack[depth++] = m_suffix[c];
    if (m_prefix[c] == kRoot) break;
    c = m_prefix[c];
  }
  while (depth > 0) {
    std::uint8_t index = m_stack[--depth];
    if (m_decoded < m_pixelCount) m_put(m_target, index);
    ++m_decoded;
  }
  return true;
}
