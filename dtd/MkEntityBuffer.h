// The expanded text of a parse, held with a gap at the place of the last change: the parse
// replaces each reference at its reading position by the entity's text, so a change costs the
// length of the text and the distance read since the last one, never the length of the buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A plain value of the entity stack, never stored. Positions are 1-based, as the stack's.
class MkEntityBuffer {
 public:
  MkEntityBuffer() = default;
  MkEntityBuffer(const MkEntityBuffer&) = delete;
  MkEntityBuffer& operator=(const MkEntityBuffer&) = delete;

  std::int32_t Length() const { return static_cast<std::int32_t>(m_data.size() - m_gapLength); }
  // The byte at the position; 0 outside 1 to the length.
  char CharAt(std::int32_t position) const {
    if (position < 1 || position > Length()) return 0;
    auto index = static_cast<std::size_t>(position - 1);
    return m_data[index < m_gapStart ? index : index + m_gapLength];
  }
  // The bytes from the position that lie in one piece, up to `length` of them: they end at the
  // gap or at the end of the text. Valid until the next change.
  std::string_view RunAt(std::int32_t position, std::int32_t length) const;
  // The first position at or after `from` where `text` stands; 0 when it stands nowhere there.
  std::int32_t Find(std::int32_t from, std::string_view text);
  // `count` bytes at the position give way to `text`.
  void Replace(std::int32_t position, std::int32_t count, std::string_view text);
  // An empty buffer's whole text becomes `text`, taken over without a copy.
  void Adopt(std::string text);
  // Up to `length` bytes from the position.
  std::string Copy(std::int32_t position, std::int32_t length) const;
  // The same into `out`, whose storage is reused.
  void CopyInto(std::string& out, std::int32_t position, std::int32_t length) const;
  std::string Text() const { return Copy(1, Length()); }
  void Clear();
  // Grows with every change of the text, so that what was found in it can be known stale.
  std::uint64_t Version() const { return m_version; }

 private:
  // The gap moves to lie before the 0-based index of the text.
  void MoveGap(std::size_t index);
  void Reserve(std::size_t needed);

  std::string m_data;
  std::size_t m_gapStart = 0;
  std::size_t m_gapLength = 0;
  std::uint64_t m_version = 0;
};
