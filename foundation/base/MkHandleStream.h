// An object stream that reads the bytes of a persistent string, with the character reads the
// parsers step through a buffer with.
#pragma once

#include "foundation/base/MkStream.h"

class MkHandle;

// What the character reads answer when there is no byte.
inline constexpr std::uint8_t kMkNoChar = 255;

class MkHandleStream : public MkStream {
  VK_DECLARE_CLASS(MkHandleStream)
 public:
  MkHandleStream() = default;
  // Over `handle`, which the stream does not own; Init included.
  explicit MkHandleStream(MkHandle* handle);

  void Init() override;
  void Destroy() override;

  // 1-based: the index of the next byte read.
  std::int64_t GetPosition() override;
  // The string's length; 0 without a string.
  std::int64_t GetSize() override;
  // Copies from the position and moves it on, so typed values can be read from a string.
  std::int32_t ReadBytes(void* buffer, std::int32_t count) override;
  void Seek(std::int64_t position) override;
  std::int64_t BytesLeft() override;

  // The byte at the position, which moves on; 255 at the end (the position stays).
  virtual std::uint8_t ReadNextChar();
  // The same; `atEnd` is 1 when 255 was answered for lack of data, else 0.
  virtual std::uint8_t ReadNextCharChecked(int& atEnd);
  // The byte at the 1-based `index`, the position unchanged; 255 with `atEnd` 1 when the
  // position is beyond the length or the index is outside 1 to the length.
  virtual std::uint8_t CharAtChecked(std::int64_t index, int& atEnd);
  // The byte in front of the position, which stays; 255 with `atEnd` 1 at the start.
  virtual std::uint8_t PreviousChar(int& atEnd);

  MkHandle* GetHandle() const { return m_handle; }

 private:
  MkHandle* m_handle = nullptr;  // not owned
  std::int64_t m_position = 1;
};
