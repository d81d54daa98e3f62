/*
 * Reads the bytes of a string handle as a stream, through one 1-based position that the reads
 * share: position p stands for offset p - 1, and the length + 1 for the end. Bulk and
 * next-character reads move it, while the indexed and previous-character reads only look. The text
 * is fetched from the handle at each read, so the handle must stay alive while the stream is read.
 */
#include "foundation/base/MkHandleStream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "foundation/base/MkHandle.h"

VK_DEFINE_CLASS(MkHandleStream, MkStream)

MkHandleStream::MkHandleStream(MkHandle* handle) {
  // Init clears the handle, so it must run before the assignment.
  Init();
  m_handle = handle;
}

void MkHandleStream::Init() {
  MkStream::Init();
  m_handle = nullptr;
  m_position = 1;
}

void MkHandleStream::Destroy() {
  m_handle = nullptr;  // not owned: the string outlives the stream
  MkStream::Destroy();
}

std::int64_t MkHandleStream::GetPosition() { return m_position; }

std::int64_t MkHandleStream::GetSize() { return m_handle ? m_handle->Length() : 0; }

// A position below 1 (a Seek can set one) has nothing to read.
std::int64_t MkHandleStream::BytesLeft() {
  if (m_position < 1) return 0;
  // With 5 bytes and position 3, three are left; a position past the end would give a negative
  // count and is raised to 0.
  return std::max<std::int64_t>(GetSize() - m_position + 1, 0);
}

std::int32_t MkHandleStream::ReadBytes(void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  std::int64_t n = std::min<std::int64_t>(count, BytesLeft());
  if (n <= 0) {
    // At the end the first byte gets the same marker the character reads answer. The count check
    // above ensures the buffer has room for it.
    static_cast<unsigned char*>(buffer)[0] = kMkNoChar;
    return 0;
  }
  std::memcpy(buffer, m_handle->GetText()->data() + (m_position - 1), static_cast<std::size_t>(n));
  m_position += n;
  return static_cast<std::int32_t>(n);
}

void MkHandleStream::Seek(std::int64_t position) { m_position = position; }

std::uint8_t MkHandleStream::ReadNextChar() {
  int atEnd = 0;
  // The end flag is dropped here, so a stored byte of 255 looks like the end; ReadNextCharChecked
  // tells them apart.
  return ReadNextCharChecked(atEnd);
}

std::uint8_t MkHandleStream::ReadNextCharChecked(int& atEnd) {
  // A parse reads every character here: the text is looked up once, not three times.
  const std::string* text = m_handle ? std::as_const(*m_handle).GetText() : nullptr;
  if (!text || m_position < 1 || m_position > static_cast<std::int64_t>(text->size())) {
    atEnd = 1;
    return kMkNoChar;
  }
  atEnd = 0;
  return static_cast<std::uint8_t>((*text)[static_cast<std::size_t>(m_position++ - 1)]);
}

std::uint8_t MkHandleStream::CharAtChecked(std::int64_t index, int& atEnd) {
  std::int64_t size = GetSize();
  if (m_position > size || index < 1 || index > size) {
    atEnd = 1;
    return kMkNoChar;
  }
  atEnd = 0;
  return static_cast<std::uint8_t>((*m_handle->GetText())[index - 1]);
}

std::uint8_t MkHandleStream::PreviousChar(int& atEnd) {
  std::int64_t size = GetSize();
  // Position length + 1 is still valid here: with 4 bytes and position 5, the answer is the last
  // byte, at offset 3.
  if (m_position <= 1 || m_position - 1 > size) {
    atEnd = 1;
    return kMkNoChar;
  }
  atEnd = 0;
  return static_cast<std::uint8_t>((*m_handle->GetText())[m_position - 2]);
}
