#include "dtd/MkEntityBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kit/core/vassert.h"

std::string_view MkEntityBuffer::RunAt(std::int32_t position, std::int32_t length) const {
  if (position < 1 || length <= 0 || position > Length()) return {};
  auto index = static_cast<std::size_t>(position - 1);
  std::size_t end = std::min<std::size_t>(index + static_cast<std::size_t>(length), static_cast<std::size_t>(Length()));
  if (index < m_gapStart) return {m_data.data() + index, std::min(end, m_gapStart) - index};
  return {m_data.data() + index + m_gapLength, end - index};
}

std::int32_t MkEntityBuffer::Find(std::int32_t from, std::string_view text) {
  if (text.empty() || from > Length()) return 0;
  // Behind the gap the text is one run, and the gap is where the parse reads.
  MoveGap(static_cast<std::size_t>(std::max(from, 1) - 1));
  std::string_view after(m_data.data() + m_gapStart + m_gapLength, m_data.size() - m_gapStart - m_gapLength);
  std::size_t at = after.find(text);
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(m_gapStart + at + 1);
}

void MkEntityBuffer::Replace(std::int32_t position, std::int32_t count, std::string_view text) {
  const auto length = static_cast<std::size_t>(Length());
  std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(position, 1) - 1), length);
  std::size_t removed = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), length - index);
  ++m_version;
  MoveGap(index);
  m_gapLength += removed;
  Reserve(text.size());
  std::memcpy(m_data.data() + m_gapStart, text.data(), text.size());
  m_gapStart += text.size();
  m_gapLength -= text.size();
}

void MkEntityBuffer::Adopt(std::string text) {
  VAREK_ASSERT(Length() == 0);
  ++m_version;
  m_data = std::move(text);
  // No gap: the first change grows the buffer as any change does that finds no room.
  m_gapStart = m_data.size();
  m_gapLength = 0;
}

std::string MkEntityBuffer::Copy(std::int32_t position, std::int32_t length) const {
  std::string out;
  CopyInto(out, position, length);
  return out;
}

void MkEntityBuffer::CopyInto(std::string& out, std::int32_t position, std::int32_t length) const {
  out.clear();
  if (position < 1 || length <= 0 || position > Length()) return;
  auto from = static_cast<std::size_t>(position - 1);
  std::size_t to = std::min<std::size_t>(from + static_cast<std::size_t>(length), static_cast<std::size_t>(Length()));
  if (from < m_gapStart) out.append(m_data, from, std::min(to, m_gapStart) - from);
  if (to > m_gapStart) {
    std::size_t begin = std::max(from, m_gapStart);
    out.append(m_data, begin + m_gapLength, to - begin);
  }
}

void MkEntityBuffer::Clear() {
  ++m_version;
  m_data.clear();
  m_gapStart = 0;
  m_gapLength = 0;
}

void MkEntityBuffer::MoveGap(std::size_t index) {
  VAREK_ASSERT(index <= static_cast<std::size_t>(Length()));
  char* data = m_data.data();
  if (index < m_gapStart) {
    std::size_t n = m_gapStart - index;
    std::memmove(data + index + m_gapLength, data + index, n);
  } else if (index > m_gapStart) {
    std::size_t n = index - m_gapStart;
    std::memmove(data + m_gapStart, data + m_gapStart + m_gapLength, n);
  }
  m_gapStart = index;
}

void MkEntityBuffer::Reserve(std::size_t needed) {
  if (m_gapLength >= needed) return;
  // A gap of a quarter of the text keeps the copies a growing buffer makes in proportion to
  // what was inserted.
  const std::size_t length = static_cast<std::size_t>(Length());
  const std::size_t gap = needed + std::max<std::size_t>(length / 4, 4096);
  const std::size_t tail = m_data.size() - m_gapStart - m_gapLength;
  std::string grown(length + gap, '\0');
  std::memcpy(grown.data(), m_data.data(), m_gapStart);
  std::memcpy(grown.data() + m_gapStart + gap, m_data.data() + m_gapStart + m_gapLength, tail);
  m_data.swap(grown);
  m_gapLength = gap;
}
