// An object stream over an open kit file. Reads come from a block the stream reads ahead, so a
// value costs a copy out of memory instead of a trip through the file's locked buffer; writes
// go straight to the file's own buffered handle.
#pragma once

#include <cstddef>
#include <memory>

#include "foundation/base/MkStream.h"

class vfile;

// Only this stream touches the file while it lives (its size and its read-ahead depend on
// that); when it ends, or before it writes or seeks, the file is put back where the reader
// stopped, so whoever reads the file next finds its place.
class MkFileStream : public MkStream {
  VK_DECLARE_CLASS(MkFileStream)
 public:
  // Bytes read ahead at a time; a read of at least this many goes straight to the file.
  static constexpr std::size_t kReadAhead = 64 * 1024;
  // The least block read ahead, where the file is smaller than a full one.
  static constexpr std::size_t kLeastBlock = 1024;

  MkFileStream() = default;
  // Over `file`, which the stream does not own; Init included.
  explicit MkFileStream(vfile* file);

  void Init() override;
  // Gives back what was read ahead.
  void Destroy() override;

  // 0-based: the number of bytes in front of the next byte read.
  std::int64_t GetPosition() override;
  std::int64_t GetSize() override;
  std::int32_t ReadBytes(void* buffer, std::int32_t count) override;
  // 1-based, as the file seeks.
  void Seek(std::int64_t position) override;
  void WriteBytes(const void* buffer, std::int32_t count) override;
  std::int64_t BytesLeft() override;

  vfile* GetFile() const { return m_file; }

 private:
  // Reads the next block; false at the end of the data.
  bool Refill();
  // Puts the file back at the reader's position and forgets the block.
  void GiveBackReadAhead();
  std::size_t AheadCount() const { return static_cast<std::size_t>(m_aheadEnd - m_ahead); }
  void ForgetAhead() { m_ahead = m_aheadEnd = nullptr; }

  vfile* m_file = nullptr;  // not owned
  // The size, learnt once while reading.
  std::int64_t m_size = -1;
  // The block read ahead; the base's window [m_ahead, m_aheadEnd) is what is left of it.
  std::unique_ptr<char[]> m_block;
  // What m_block holds: a small file's size, so that opening one costs no full block.
  std::size_t m_blockSize = 0;
  // The file's own 0-based position just after the block, while there is one.
  std::int64_t m_blockEnd = 0;
};
